#include "account/ZEB3CompteList.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTotaux.h"

ZEB3CompteList::ZEB3CompteList(ZEBCompte& account) : mAccount(account) {}

ZEB3CompteList::~ZEB3CompteList()
{
    if (ZEBCompteTotaux* totals = mAccount.GetTotaux())
        totals->SetListRows(mRows);
}

void ZEB3CompteList::ClearRows()
{
    mRows.RemoveAll();
    mTotals.Init();
    mVat.Init();
    mOperationCount = 0;
}

void ZEB3CompteList::CountOperation(const Operation& op)
{
    mTotals.AddByStatus(op.status, op.montant > 0, op.montant);
    mVat.Add(op.montant - op.montantTva, op.montantTva);
    ++mOperationCount;
}

void ZEB3CompteList::BuildRowsFromOperations()
{
    ClearRows();
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        ListDataItem row;
        row.type = kListDataOperation;
        row.data.op.op = id;
        mRows.AddItem(row);
        CountOperation(op);
    }
}

void ZEB3CompteList::BuildRows()
{
    mUsedSaved = false;
    CPArray_T<ListDataItem> saved;
    ZEBCompteTotaux* totals = mAccount.GetTotaux();
    bool behind = false;
    if (totals && totals->TakeListRows(saved, &behind) && !behind) {
        ClearRows();
        bool whole = true;
        for (UInt32 i = 1; i <= saved.GetCount() && whole; ++i) {
            ListDataItem row = saved.GetItem(i);
            if (row.type == kListDataOperation) {
                Operation op;
                try {
                    mAccount.GetOperation(row.data.op.op, op);
                    whole = op.header.type == 2 && !op.header.deleted;
                } catch (...) {
                    whole = false;
                }
                if (whole)
                    CountOperation(op);
            }
            mRows.AddItem(row);
        }
        mUsedSaved = whole;
    }
    if (!mUsedSaved)
        BuildRowsFromOperations();
    RowsBuilt();
}
