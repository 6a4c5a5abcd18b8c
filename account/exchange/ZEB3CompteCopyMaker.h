// ZEB3CompteCopyMaker: the copy maker over the source's 'CPT3' file. Its walks read
// the source's data fork from the first slot on (history slots included) and give the
// records' file positions as ids; each copied operation is counted with the sums of
// its amount by status, and those dated on or after the history date apart.
//
// CopyWithHistory then cuts the destination's history at that date (the operations
// before it become history slots), balances the destination's carried-forward amounts
// so that its balances are those of the source (converted), asks the destination to
// recompute its totals at its next opening, and marks a converted source.
#pragma once

#include "account/exchange/ZEBCompteCopyMaker.h"
#include "records/Montant.h"

class ZEB3Compte;

class ZEB3CompteCopyMaker : public ZEBMacCompteCopyMaker {
public:
    ZEB3CompteCopyMaker(ZEB3Compte& source, CPDialDialog* progress);
    ~ZEB3CompteCopyMaker() override;

    bool FirstSourceOperation(Operation& out, SInt32& id) override;
    bool NextSourceOperation(Operation& out, SInt32& id) override;
    bool FirstSourceSousOperation(DataID operationNumber, SousOperation& out, SInt32& id) override;
    bool NextSourceSousOperation(DataID operationNumber, SousOperation& out, SInt32& id) override;
    void GetSourceOperation(SInt32 id, Operation& out) override;
    void GetSourceSousOperation(SInt32 id, SousOperation& out) override;
    void AddDestOperation(Operation& op, UInt32& outId) override;
    void AddDestSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId) override;
    // The report balancing and the source's converted mark, without history.
    void CopyIntoAccount(ZEBCompte& destination, DeviseCode target) override;

    virtual void CopyWithHistory(ZEB3Compte& destination, DeviseCode target, CPDate historyDate);

    // Bookkeeping of the last copy.
    UInt32 CopiedCount() const { return mCount; }
    UInt32 RecentCount() const { return mRecentCount; }

private:
    void LoadSource();
    bool Scan(SInt32 id, bool sousOperations, DataID number, SInt32& found) const;
    void ResetBookkeeping();
    void BalanceReport(const MontantSet& sourceTotals);

    ZEB3Compte& mSource3;
    std::vector<unsigned char> mRecords;   // the source's slots from offset 512 on
    bool mLoaded = false;
    bool mBookkeeping = false;
    UInt32 mCount = 0;
    MontantSet mSums;
    UInt32 mRecentCount = 0;
    MontantSet mRecentSums;
    UInt32 mFirstRecent = 0;     // destination position of the first recent operation
    UInt32 mAfterLast = 0;       // destination position after the last record copied
};
