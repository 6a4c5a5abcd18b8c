// ZEB3CompteList: the row building of an account's operations list that reuses the
// rows the list had when it was last closed, which the account totals keep with the
// account file (ZEBCompteTotaux::SetListRows and TakeListRows). The operations list
// module builds on it; here it holds the rows and their totals, and builds them from
// the operations (one operation row per live operation, in file order) when no saved
// rows are there.
//
// A row's reference is the operation's id in the store. Saved rows are used once; rows
// that no longer match the account (a row naming an operation that is gone) are
// dropped and the rows built again from the operations.
#pragma once

#include "core/CPArray_T.h"
#include "records/ListDataItem.h"
#include "records/Montant.h"
#include "records/Operation.h"

class ZEBCompte;

class ZEB3CompteList {
public:
    explicit ZEB3CompteList(ZEBCompte& account);
    // Hands the current rows to the account totals.
    virtual ~ZEB3CompteList();
    ZEB3CompteList(const ZEB3CompteList&) = delete;
    ZEB3CompteList& operator=(const ZEB3CompteList&) = delete;

    // The saved rows when the totals hand some over, else the operations.
    virtual void BuildRows();

    const CPArray_T<ListDataItem>& GetRows() const { return mRows; }
    const ExtMontantSet& GetTotals() const { return mTotals; }
    const TvaMontant& GetVatTotals() const { return mVat; }
    UInt32 GetOperationCount() const { return mOperationCount; }
    // True when the last build took the saved rows.
    bool UsedSavedRows() const { return mUsedSaved; }

protected:
    // The list's own building from the operations.
    virtual void BuildRowsFromOperations();
    // After a build: the list refreshes its view and announces itself; nothing here.
    virtual void RowsBuilt() {}

    void ClearRows();
    void CountOperation(const Operation& op);

    ZEBCompte& mAccount;
    CPArray_T<ListDataItem> mRows{5};
    ExtMontantSet mTotals;
    TvaMontant mVat;
    UInt32 mOperationCount = 0;
    bool mUsedSaved = false;
};
