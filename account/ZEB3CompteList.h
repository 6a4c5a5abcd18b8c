// ZEB3CompteList: list rows for an account's operations list, reusing the rows saved by
// the account totals when the file was last closed (ZEBCompteTotaux::SetListRows,
// TakeListRows). The list module derives from it. Without saved rows it makes one row
// per live operation in file order.
//
// Rows refer to operations by store id. Saved rows serve once; if any row points at an
// operation that no longer exists, or an operation was added or changed since they were
// saved, all of them are discarded and rebuilt.
#pragma once

#include "core/collections/CPArray_T.h"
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
