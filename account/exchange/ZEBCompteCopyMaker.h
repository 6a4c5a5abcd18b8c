// Copy makers: fill a new, empty account with the whole of another one, records,
// module settings, sets and their user order, operations with splits and small notes,
// optionally converting amounts into another currency.
//
// ZEBCompteCopyMaker reads through the account API; ZEBMacCompteCopyMaker also carries
// the resource types no set holds (note styles, aliases, file links) and the small
// notes; ZEB3CompteCopyMaker (its own header) reads the file directly and can drop the
// history.
//
// On failure the user has already been told ("Problème rencontré lors de la copie du
// compte !", plus the code if any) and CPException 0 is thrown.
#pragma once

#include <vector>

#include "core/CPDate.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class CPDialDialog;
class CPResourceStorage;
class ZEBCompte;

// One operation (sousOperation 0) or sub-operation to copy, with its source ids.
struct CompteCopyDataItem {
    CPDate date;
    SInt32 operation;
    SInt32 sousOperation;
};

// By calendar day, then operation id, then sub-operation id.
bool CompteCopyDataItemLess(const CompteCopyDataItem& a, const CompteCopyDataItem& b);

class ZEBCompteCopyMaker {
public:
    ZEBCompteCopyMaker(ZEBCompte& source, CPDialDialog* progress);
    virtual ~ZEBCompteCopyMaker();
    ZEBCompteCopyMaker(const ZEBCompteCopyMaker&) = delete;
    ZEBCompteCopyMaker& operator=(const ZEBCompteCopyMaker&) = delete;

    // target 0: no conversion.
    virtual void Copy(ZEBCompte& destination, DeviseCode target, CPDate historyDate);
    virtual void CopyInfos();
    virtual void CopyPrefs();
    virtual void CopyResources();
    virtual void CopyOperations();
    // The destination's reconciled carried-forward amount less the initial value of
    // each of its securities.
    virtual void AdjustReport();
    virtual void CollectOperations();
    virtual bool FirstSourceOperation(Operation& out, SInt32& id);
    virtual bool NextSourceOperation(Operation& out, SInt32& id);
    virtual void AddOperationItem(const Operation& op, SInt32 id);
    virtual bool FirstSourceSousOperation(DataID operationNumber, SousOperation& out, SInt32& id);
    virtual bool NextSourceSousOperation(DataID operationNumber, SousOperation& out, SInt32& id);
    virtual bool FirstSourceSousOperationOf(const Operation& op, SousOperation& out, SInt32& id);
    virtual bool NextSourceSousOperationOf(const Operation& op, SousOperation& out, SInt32& id);
    virtual void AddSousOperationItem(const Operation& op, SInt32 opId, SInt32 sopId);
    virtual void WriteOperations();
    virtual void GetSourceOperation(SInt32 id, Operation& out);
    // Adds the operation keeping its number; outId is its destination id.
    virtual void AddDestOperation(Operation& op, UInt32& outId);
    virtual void GetSourceSousOperation(SInt32 id, SousOperation& out);
    virtual void AddDestSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId);
    // Into the target currency through the group's reference currency; unchanged
    // without a target or when it is the source's own currency.
    virtual double ConvertAmount(double amount);

    DeviseCode GetSourceCurrency() const { return mSourceCurrency; }
    const std::vector<CompteCopyDataItem>& GetItems() const { return mItems; }

protected:
    void SetProgress(int percent);
    // "(" formula ")/" rate, or the formula as it was when the result would not fit
    // (the user is told). False when nothing changed.
    bool WrapFormula(StringPtr formula, ConstStr255Param rate, ConstStr255Param recordName);
    // The origin currency of a record about to be converted: kept when it has one, set
    // to the source currency and the amount before conversion when it has none and the
    // amounts change currency.
    void AdjustOrigin(DeviseCode& deviseOrigine, double& montantOrigine, double montant) const;
    bool Converts() const { return mTarget != 0 && mTarget != mSourceCurrency; }

    ZEBCompte& mSource;
    ZEBCompte* mDest = nullptr;
    DeviseCode mSourceCurrency = 0;
    DeviseCode mTarget = 0;
    CPDate mHistoryDate = 0;
    CPDialDialog* mProgress;
    std::vector<CompteCopyDataItem> mItems;
};

class ZEBMacCompteCopyMaker : public ZEBCompteCopyMaker {
public:
    using ZEBCompteCopyMaker::ZEBCompteCopyMaker;

    void CopyResources() override;
    void AddDestOperation(Operation& op, UInt32& outId) override;
    void AddDestSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId) override;

    // Copy with the destination file's storages as the destination of the resource
    // types the sets do not hold.
    virtual void CopyIntoFileAccount(ZEBCompte& destination, DeviseCode target, CPDate historyDate);
    // Copy with a scratch storage in their place: those records are not kept.
    virtual void CopyIntoAccount(ZEBCompte& destination, DeviseCode target);

protected:
    CPResourceStorage* mDestStorage = nullptr;
    CPResourceStorage* mDestReferenceStorage = nullptr;
};
