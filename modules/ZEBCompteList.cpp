#include "modules/ZEBCompteList.h"

#include <algorithm>
#include <cmath>

#include "core/CPAlerts.h"
#include "core/CPFileSpec.h"
#include "modules/ZEBCompteListDropAction.h"
#include "modules/ZEBCompteListHeader.h"
#include "modules/ZEBCompteListImportFileAction.h"
#include "modules/ZEBCompteListPasteAction.h"
#include "modules/ZEBCompteListSelection.h"
#include "account/ZEBCompteOrdering.h"
#include "records/OperationOrdering.h"
#include "storage/CPResourceSet.h"

ZEBCompteListSelection::~ZEBCompteListSelection()
{
    if (mListModel && mListModel->GetView() == this)
        mListModel->SetView(nullptr);
}

void ZEBCompteListSelection::SaveSelection(std::vector<ListDataItem>& out)
{
    if (mListModel == nullptr)
        return;
    std::vector<long> lines;
    GetSelectedLines(lines);
    for (long line : lines)
        if (line >= 0 && UInt32(line) < mListModel->CountRows())
            out.push_back(mListModel->GetRow(UInt32(line) + 1));
}

void ZEBCompteListSelection::RestoreSelection(const std::vector<ListDataItem>& rows)
{
    DeselectAll();
    if (mListModel == nullptr || rows.empty())
        return;
    const UInt32 count = mListModel->CountRows();
    for (UInt32 r = 1; r <= count; ++r) {
        const ListDataItem row = mListModel->GetRow(r);
        for (const ListDataItem& saved : rows) {
            if (saved.type == row.type && ListDataItem::IsSame(saved, row)) {
                SelectLine(long(r) - 1);
                break;
            }
        }
    }
}

namespace {

bool gImportInProgress = false;

// Sets the flag for the life of the scope.
class ImportFlag {
public:
    ImportFlag() : mWas(gImportInProgress) { gImportInProgress = true; }
    ~ImportFlag() { gImportInProgress = mWas; }

private:
    bool mWas;
};

bool IsZero(double x) { return std::fabs(x) < 0.0001; }

} // namespace

// The account's sets as the ordering of operations asks for them.
ZEBCompteList::ZEBCompteList(ZEBCompte& account) : mAccount(account), mOrdering(std::make_unique<ZEBCompteOrdering>(&account))
{
    ZEBCompteListPrefs::Init(mPrefs);
    mAccount.GetListPrefs(mPrefs);
    mAccount.GetListGroupPrefs(mGroupPrefs);
    mAccount.AttachListener(this);
    mAccount.AddModule(this);
    mAccount.SetModule(ZEBCompteModuleKind::List, this);
}

ZEBCompteList::~ZEBCompteList()
{
    // Only informs: nothing is refused.
    try {
        const MontantSet balances = mAccount.GetBalances();
        Str255 name = {};
        mAccount.GetName(name);
        const UInt8 type = mAccount.GetAccountType();
        if (type == kCompteCaisse && balances.pointe < -0.0001) {
            PString message(437, 34);
            CPReplacePlaceholders(message, name);
            CPAlert(message);
        } else if (type == kCompteNonBancaire &&
                   !(IsZero(balances.prevu) && IsZero(balances.engage) && IsZero(balances.pointe))) {
            PString message(437, 35);
            CPReplacePlaceholders(message, name);
            CPAlert(message);
        }
    } catch (...) {
    }
    try {
        mAccount.SetListPrefs(mPrefs);
        mAccount.SetListGroupPrefs(mGroupPrefs);
    } catch (...) {
    }
    mUndo.ClearAction();
    SetView(nullptr);
    StopListeningToAll();
    if (mAccount.GetModule(ZEBCompteModuleKind::List) == this)
        mAccount.SetModule(ZEBCompteModuleKind::List, nullptr);
    mAccount.RemoveModule(this);
}

void ZEBCompteList::SetView(ZEBCompteListSelection* view)
{
    if (mView && mView != view && mView->mListModel == this)
        mView->mListModel = nullptr;
    mView = view;
    if (view)
        view->mListModel = this;
}

bool ZEBCompteList::PostAction(CPAction* action) { return mUndo.SubmitAction(action); }

// --- Rows ---------------------------------------------------------------------------------

ListDataItem ZEBCompteList::OperationRow(UInt32 id)
{
    ListDataItem row;
    row.type = kListDataOperation;
    row.data.op.op = id;
    return row;
}

ListDataItem ZEBCompteList::SousOperationRow(UInt32 operationId, UInt32 sousId)
{
    ListDataItem row;
    row.type = kListDataSousOperation;
    row.data.sousOp.sousOp = sousId;
    row.data.sousOp.op = operationId;
    return row;
}

ListDataItem ZEBCompteList::RemainderRow(UInt32 operationId)
{
    ListDataItem row;
    row.type = kListDataOperationRow;
    row.data.sousOp.op = operationId;
    return row;
}

const std::vector<ListDataItem>& ZEBCompteList::Snapshot() const
{
    mSnapshot.resize(mRows.GetCount());
    if (!mSnapshot.empty())
        mRows.CopyItemsTo(mSnapshot.data());
    return mSnapshot;
}

bool ZEBCompteList::FindRow(UInt32 operationId, UInt32& outRow) const
{
    auto matches = [operationId](const ListDataItem& row) {
        return row.type == kListDataOperation && row.data.op.op == operationId;
    };
    // An operation has one row: the last one inserted or found is the likeliest.
    if (mRowHint >= 1 && mRowHint <= mRows.GetCount() && matches(mRows.GetItem(mRowHint))) {
        outRow = mRowHint;
        return true;
    }
    const std::vector<ListDataItem>& rows = Snapshot();
    for (UInt32 r = 0; r < rows.size(); ++r) {
        if (matches(rows[r])) {
            outRow = mRowHint = r + 1;
            return true;
        }
    }
    return false;
}

bool ZEBCompteList::FindRemainderRow(UInt32 operationId, UInt32& outRow) const
{
    for (UInt32 r = 1; r <= mRows.GetCount(); ++r) {
        const ListDataItem row = mRows.GetItem(r);
        if (row.type == kListDataOperationRow && row.data.sousOp.op == operationId) {
            outRow = r;
            return true;
        }
    }
    return false;
}

SInt32 ZEBCompteList::CompareRows(const ListDataItem& a, const ListDataItem& b)
{
    return CompareRows(a, nullptr, b, nullptr);
}

SInt32 ZEBCompteList::CompareRows(const ListDataItem& a, const Operation* opA, const ListDataItem& b,
                                  const Operation* opB)
{
    if (a.type == 0 || a.type >= 5 || b.type == 0 || b.type >= 5)
        return SInt32(a.type) - SInt32(b.type);
    auto reference = [](const ListDataItem& row) {
        return row.type == kListDataOperation || row.type == kListDataGroup ? row.data.op.op : row.data.sousOp.op;
    };
    const UInt32 refA = reference(a), refB = reference(b);
    if (refA == refB) {
        if (a.type == kListDataGroup || b.type == kListDataGroup)
            return SInt32(b.type) - SInt32(a.type);
        if (a.type != b.type)
            return SInt32(a.type) - SInt32(b.type);
        if (a.data.op.op == b.data.op.op)
            return 0;
        return a.data.op.op < b.data.op.op ? -1 : 1;
    }
    Operation readA, readB;
    if (opA == nullptr) {
        mAccount.GetOperation(refA, readA);
        opA = &readA;
    }
    if (opB == nullptr) {
        mAccount.GetOperation(refB, readB);
        opB = &readB;
    }
    return CompareOperations(*opA, refA, *opB, refB);
}

SInt32 ZEBCompteList::CompareOperations(const Operation& opA, UInt32 refA, const Operation& opB, UInt32 refB)
{
    SInt32 result = ::CompareOperations(mOrdering.get(), opA, mOrdering.get(), opB, mPrefs.classement1);
    if (result != 0)
        return mPrefs.ascendant1 ? result : -result;
    result = ::CompareOperations(mOrdering.get(), opA, mOrdering.get(), opB, mPrefs.classement2);
    if (result != 0)
        return mPrefs.ascendant2 ? result : -result;
    result = ::CompareOperations(mOrdering.get(), opA, mOrdering.get(), opB, kSortDate);
    if (result != 0)
        return result;
    return refA < refB ? -1 : 1;
}

namespace {

SInt32 CompareRowsCallback(const void* key, const ListDataItem* item, UInt32, void* context)
{
    return static_cast<ZEBCompteList*>(context)->CompareRows(*static_cast<const ListDataItem*>(key), *item);
}

// The row being inserted, its operation read once for the whole search.
struct InsertedRow {
    ZEBCompteList* list;
    ZEBCompte* account;
    ListDataItem row;
    Operation op;
    bool read = false;
};

SInt32 CompareInsertedCallback(const void*, const ListDataItem* item, UInt32, void* context)
{
    auto* inserted = static_cast<InsertedRow*>(context);
    const ListDataItem& row = inserted->row;
    const bool ownOperation = row.type == kListDataOperation || row.type == kListDataGroup;
    if (ownOperation && !inserted->read && row.type < 5) {
        const UInt32 ref = item->type == kListDataOperation || item->type == kListDataGroup ? item->data.op.op
                                                                                          : item->data.sousOp.op;
        if (item->type == 0 || item->type >= 5 || ref == row.data.op.op)
            return inserted->list->CompareRows(row, *item);
        inserted->account->GetOperation(row.data.op.op, inserted->op);
        inserted->read = true;
    }
    return inserted->list->CompareRows(row, inserted->read ? &inserted->op : nullptr, *item, nullptr);
}

} // namespace

UInt32 ZEBCompteList::InsertRow(const ListDataItem& row)
{
    UInt32 index = 0;
    InsertedRow inserted{this, &mAccount, row, Operation{}};
    mRows.InsertSorted(row, &inserted, &CompareInsertedCallback, &index);
    mRowHint = index;
    return index;
}

void ZEBCompteList::Rebuild()
{
    CPBusyCursor cursor;
    CPStackArrayLoad load(mRows);
    mRows.RemoveAll();
    // Each operation read once, sorted, then the rows in one go.
    struct Entry {
        UInt32 id;
        Operation op;
    };
    std::vector<Entry> entries;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (!op.header.deleted)
            entries.push_back({id, op});
    }
    std::vector<const Entry*> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(&e);
    std::sort(order.begin(), order.end(),
              [this](const Entry* a, const Entry* b) { return CompareOperations(a->op, a->id, b->op, b->id) < 0; });
    std::vector<ListDataItem> rows;
    rows.reserve(order.size());
    for (const Entry* e : order)
        rows.push_back(OperationRow(e->id));
    if (!rows.empty())
        mRows.AppendItems(UInt32(rows.size()), rows.data());
}

bool ZEBCompteList::RemoveSousOperationRows(UInt32 row)
{
    bool removed = false;
    while (row + 1 <= mRows.GetCount()) {
        const ListDataType type = mRows.GetItem(row + 1).type;
        if (type != kListDataSousOperation && type != kListDataOperationRow)
            break;
        mRows.RemoveItemAt(row + 1);
        removed = true;
    }
    return removed;
}

bool ZEBCompteList::SetOperationDeployed(UInt32 row, bool deploy)
{
    if (row > mRows.GetCount())
        row = mRows.GetCount();
    while (row >= 1 && mRows.GetItem(row).type != kListDataOperation)
        --row;
    if (row < 1)
        return false;
    CPStackArrayLoad load(mRows);
    ListDataItem item = mRows.GetItem(row);
    const bool was = item.data.op.extended != 0;
    RemoveSousOperationRows(row);
    item.data.op.extended = deploy ? 1 : 0;
    mRows.SetItem(row, item);
    if (!deploy)
        return was;
    Operation op;
    mAccount.GetOperation(item.data.op.op, op);
    if (op.sousOpsNbr <= 0)
        return was;
    SousOperation sop;
    UInt32 sousId = 0;
    UInt32 at = row;
    double sum = 0, sumTva = 0;
    for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
         more = mAccount.NextSousOperationOf(op, sop, sousId)) {
        if (sop.header.deleted)
            continue;
        mRows.InsertItemAt(++at, SousOperationRow(item.data.op.op, sousId));
        sum += sop.montant;
        sumTva += sop.montantTva;
    }
    if (!IsZero(sum - op.montant) || !IsZero(sumTva - op.montantTva))
        mRows.InsertItemAt(++at, RemainderRow(item.data.op.op));
    return was;
}

bool ZEBCompteList::RemoveOperationRows(UInt32 operationId)
{
    // One pass from the end: the operation's rows with the sub-operation rows that
    // follow them, and rows of its sub-operations left anywhere else.
    bool shown = false;
    const std::vector<ListDataItem>& rows = Snapshot();   // nothing below takes another
    for (UInt32 r = UInt32(rows.size()); r >= 1; --r) {
        const ListDataItem& item = rows[r - 1];
        if (item.type == kListDataOperation && item.data.op.op == operationId) {
            shown = item.data.op.extended != 0 || shown;
            RemoveSousOperationRows(r);
            mRows.RemoveItemAt(r);
        } else if ((item.type == kListDataSousOperation || item.type == kListDataOperationRow) &&
                   item.data.sousOp.op == operationId) {
            mRows.RemoveItemAt(r);
        }
    }
    return shown;
}

void ZEBCompteList::SelectRow(UInt32 row)
{
    if (mView && row >= 1)
        mView->SelectOneLine(long(row) - 1);
}

// --- Settings --------------------------------------------------------------------------------

void ZEBCompteList::SetListPrefs(const ZEBCompteListPrefs& prefs)
{
    mPrefs = prefs;
    mAccount.SetListPrefs(mPrefs);
}

void ZEBCompteList::SetSortKeys(UInt8 key1, bool ascending1, UInt8 key2, bool ascending2)
{
    mPrefs.classement1 = key1;
    mPrefs.ascendant1 = ascending1 ? 1 : 0;
    mPrefs.classement2 = key2;
    mPrefs.ascendant2 = ascending2 ? 1 : 0;
    CPBusyCursor cursor;
    CPStackArrayLoad load(mRows);
    mRows.Sort(this, &CompareRowsCallback);
}

void ZEBCompteList::GetSortKeys(UInt8& key1, bool& ascending1, UInt8& key2, bool& ascending2) const
{
    key1 = mPrefs.classement1;
    ascending1 = mPrefs.ascendant1 != 0;
    key2 = mPrefs.classement2;
    ascending2 = mPrefs.ascendant2 != 0;
}

bool ZEBCompteList::GetLiveListPrefs(ZEBCompteListPrefs& out)
{
    out = mPrefs;
    return true;
}

bool ZEBCompteList::RevealOperation(UInt32 id, bool)
{
    UInt32 row = 0;
    if (!FindRow(id, row))
        return false;
    SelectRow(row);
    return true;
}

// --- Imports ---------------------------------------------------------------------------------

bool ZEBCompteList::ImportFile(const CPFileSpec& file, bool updatePrices)
{
    ImportFlag flag;
    return PostAction(new ZEBCompteListImportFileAction(*this, file, updatePrices));
}

bool ZEBCompteList::PostDropAction(CPStream& stream) { return PostAction(new ZEBCompteListDropAction(*this, stream)); }

bool ZEBCompteList::Paste() { return PostAction(new ZEBCompteListPasteAction(*this)); }

bool ZEBCompteList::IsImportInProgress() { return gImportInProgress; }

// --- The account's changes ------------------------------------------------------------------

void ZEBCompteList::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind != kZEBCompteMessage || broadcaster != static_cast<CPBroadcaster*>(&mAccount))
        return;
    switch (code) {
    case kCompteListPrefsSet:
        if (param)
            mPrefs = *static_cast<const ZEBCompteListPrefs*>(param);
        break;
    case kCompteOperationAdded: {
        const auto* m = static_cast<const ZEBCompteOperationMessage*>(param);
        OperationAdded(m->id, m->operation);
        break;
    }
    case kCompteOperationModified: {
        const auto* m = static_cast<const ZEBCompteOperationChangeMessage*>(param);
        OperationModified(m->id, m->before, m->after);
        break;
    }
    case kCompteOperationDeleted: {
        const auto* m = static_cast<const ZEBCompteOperationMessage*>(param);
        OperationRemoved(m->id, m->operation);
        break;
    }
    case kCompteSousOperationAdded: {
        const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param);
        SousOperationAdded(m->operationId, m->operation, m->sousOperationId);
        break;
    }
    case kCompteSousOperationModified: {
        const auto* m = static_cast<const ZEBCompteSousOperationChangeMessage*>(param);
        SousOperationModified(m->operationId, m->operation, m->sousOperationId, m->before, m->after);
        break;
    }
    case kCompteSousOperationDeleted: {
        const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param);
        SousOperationRemoved(m->operationId, m->operation, m->sousOperationId);
        break;
    }
    case kCompteBeginChanges:
        if (!mInBatch) {
            mInBatch = true;
            mBatchOpened = !mRows.BeginChanges();
        }
        break;
    case kCompteEndChanges:
        if (mInBatch) {
            mInBatch = false;
            if (mBatchOpened && mRows.IsInBatch())
                mRows.EndChanges();
            mBatchOpened = false;
        }
        break;
    default:
        break;
    }
}

void ZEBCompteList::OperationAdded(UInt32 id, const Operation&)
{
    if (mInBatch) {
        InsertRow(OperationRow(id));
        return;
    }
    // Listed already when the search of its place finds it.
    UInt32 row = 0;
    {
        CPStackArrayLoad load(mRows);
        const ListDataItem item = OperationRow(id);
        InsertedRow inserted{this, &mAccount, item, Operation{}};
        bool found = false;
        const bool within = mRows.BinarySearch(&item, &inserted, &CompareInsertedCallback, row, found);
        if (within && found)
            return;
        if (within)
            mRows.InsertItemAt(row, item);
        else
            mRows.AddItem(item, &row);
        mRowHint = row;
    }
    SelectRow(row);
}

void ZEBCompteList::OperationModified(UInt32 id, const Operation&, const Operation&)
{
    UInt32 row = 0;
    {
        CPStackArrayLoad load(mRows);
        const bool shown = RemoveOperationRows(id);
        row = InsertRow(OperationRow(id));
        if (shown)
            SetOperationDeployed(row, true);
    }
    if (!mInBatch)
        SelectRow(row);
}

void ZEBCompteList::OperationRemoved(UInt32 id, const Operation&)
{
    CPStackArrayLoad load(mRows);
    RemoveOperationRows(id);
}

void ZEBCompteList::SousOperationAdded(UInt32 operationId, const Operation&, UInt32)
{
    UInt32 row = 0;
    if (FindRow(operationId, row))
        SetOperationDeployed(row, true);
}

void ZEBCompteList::SousOperationModified(UInt32 operationId, const Operation& op, UInt32 sousId,
                                          const SousOperation& before, const SousOperation& after)
{
    UInt32 row = 0;
    if (!FindRow(operationId, row))
        return;
    CPStackArrayLoad load(mRows);
    mRows.SetItem(row, mRows.GetItem(row));
    bool shown = false;
    for (UInt32 r = row + 1; r <= mRows.GetCount(); ++r) {
        const ListDataItem item = mRows.GetItem(r);
        if (item.type != kListDataSousOperation)
            break;
        if (item.data.sousOp.sousOp == sousId) {
            mRows.SetItem(r, item);
            shown = true;
        }
    }
    if (!shown)
        return;
    const double remainder = op.montant - (op.montantSousOp - before.montant + after.montant);
    const double remainderTva = op.montantTva - (op.montantTvaSousOp - before.montantTva + after.montantTva);
    UInt32 remainderRow = 0;
    if (FindRemainderRow(operationId, remainderRow)) {
        if (IsZero(remainder) && IsZero(remainderTva))
            mRows.RemoveItemAt(remainderRow);
        else
            mRows.SetItem(remainderRow, mRows.GetItem(remainderRow));
    } else if (!IsZero(remainder) || !IsZero(remainderTva)) {
        InsertRow(RemainderRow(operationId));
    }
}

void ZEBCompteList::SousOperationRemoved(UInt32 operationId, const Operation& op, UInt32 sousId)
{
    CPStackArrayLoad load(mRows);
    for (UInt32 r = mRows.GetCount(); r >= 1; --r) {
        const ListDataItem item = mRows.GetItem(r);
        if (item.type == kListDataSousOperation && item.data.sousOp.sousOp == sousId &&
            item.data.sousOp.op == operationId)
            mRows.RemoveItemAt(r);
    }
    UInt32 remainderRow = 0;
    const bool covered = IsZero(op.montant - op.montantSousOp) && IsZero(op.montantTva - op.montantTvaSousOp);
    UInt32 row = 0;
    if (FindRemainderRow(operationId, remainderRow)) {
        if (op.sousOpsNbr <= 0 || covered)
            mRows.RemoveItemAt(remainderRow);
    } else if (op.sousOpsNbr > 0 && !covered && FindRow(operationId, row) &&
               mRows.GetItem(row).data.op.extended) {
        // The sub-operations left no longer cover the operation.
        InsertRow(RemainderRow(operationId));
    }
}
