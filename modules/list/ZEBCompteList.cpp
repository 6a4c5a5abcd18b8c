#include "modules/list/ZEBCompteList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/files/CPFileSpec.h"
#include "modules/list/actions/ZEBCompteListDropAction.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/actions/ZEBCompteListImportFileAction.h"
#include "modules/list/actions/ZEBCompteListPasteAction.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "account/ZEBCompteOrdering.h"
#include "modules/base/ZEBCompteModule.h"
#include "modules/base/ZEBWindow.h"
#include "account/ZEBCompteModelObject.h"
#include "records/models/ZEBOperationModelObject.h"
#include "account/ZEBCompteTotaux.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "core/CPDate.h"
#include "core/CPDateParts.h"
#include "core/CPMemory.h"
#include "core/text/CPNumberText.h"
#include "records/OperationOrdering.h"
#include "records/OperationFields.h"
#include "records/OperationSortKeys.h"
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

// Stored settings out of range read as the defaults of those fields.
void ClampPrefs(ZEBCompteListPrefs& prefs)
{
    if (prefs.classement1 > 26)
        prefs.classement1 = 0;
    if (prefs.classement2 > 26)
        prefs.classement2 = 0;
    if (prefs.clickMode > 4)
        prefs.clickMode = 0;
    if (prefs.soldesMode < 1 || prefs.soldesMode > 5)
        prefs.soldesMode = 1;
}

// The status totals of one operation counted.
void Count(ExtMontantSet& totals, TvaMontant& vat, const Operation& op)
{
    totals.AddByStatus(op.status, op.montant > 0, op.montant);
    vat.Add(op.montant - op.montantTva, op.montantTva);
}

} // namespace

// The account's sets as the ordering of operations asks for them.
ZEBCompteList::ZEBCompteList(ZEBCompte& account)
    : ZEBCompteModule(account, kModuleID), mOrdering(std::make_unique<ZEBCompteOrdering>(&account))
{
    ZEBCompteListPrefs::Init(mPrefs);
    mAccount.GetListPrefs(mPrefs);
    ClampPrefs(mPrefs);
    mAccount.GetListGroupPrefs(mGroupPrefs);
    mPreviousClickMode = mPrefs.clickMode;
    // The display currency the list's record keeps is the module's: its figures, its
    // column and its pop-up show the same one.
    if (mPrefs.devise != 0)
        ZEBCompteModule::SetCurrency(mPrefs.devise);
    mAccount.AttachListener(this);
    mAccount.SetModule(ZEBCompteModuleKind::List, this);
}

ZEBCompteList::~ZEBCompteList()
{
    try {
        mAccount.SetListPrefs(mPrefs);
        mAccount.SetListGroupPrefs(mGroupPrefs);
    } catch (...) {
    }
    // The actions kept for undo go before the rest of the list.
    GetUndoHandler().ClearAction();
    SetView(nullptr);
    StopListeningToAll();
    if (mAccount.GetModule(ZEBCompteModuleKind::List) == this)
        mAccount.SetModule(ZEBCompteModuleKind::List, nullptr);
}

void ZEBCompteList::Open(CPWindow* window)
{
    ZEBCompteModule::Open(window);
    if (window == nullptr) {
        if (auto* own = dynamic_cast<ZEBWindow*>(GetWindow())) {
            Str255 name = {};
            mAccount.GetName(name);
            PString title(360, 3);
            CPReplacePlaceholders(title, name);
            own->SetTitle(title);
            own->RestorePosition();
            own->Show();
        }
    }
    Rebuild();
}

bool ZEBCompteList::CloseWindow()
{
    WarnOfBalances();
    return ZEBCompteModule::CloseWindow();
}

void ZEBCompteList::SetCurrency(DeviseCode code)
{
    mPrefs.devise = code;
    ZEBCompteModule::SetCurrency(code);
    ShowCurrencyInControl(code);
}

DeviseCode ZEBCompteList::GetCurrency() { return mPrefs.devise != 0 ? mPrefs.devise : ZEBCompteModule::GetCurrency(); }

bool ZEBCompteList::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != 'Oper')
        return ZEBCompteModule::GetElement(classCode, index, element);
    Operation op;
    UInt32 id = 0, row = 0;
    for (SInt32 n = 1; GetNextRowOperation(op, id, row); ++n) {
        if (n == index) {
            element = std::make_unique<ZEBOperationModelObject>(this, mAccount.GetModelObject(),
                                                                 UInt32{op.header.dataID});
            return true;
        }
    }
    return false;
}

void ZEBCompteList::WarnOfBalances()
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
}

void ZEBCompteList::SetView(ZEBCompteListSelection* view)
{
    if (mView && mView != view && mView->mListModel == this)
        mView->mListModel = nullptr;
    mView = view;
    if (view)
        view->mListModel = this;
}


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
    PlaceRows();
    mSnapshot.resize(mRows.GetCount());
    if (!mSnapshot.empty())
        mRows.CopyItemsTo(mSnapshot.data());
    return mSnapshot;
}

bool ZEBCompteList::FindRow(UInt32 operationId, UInt32& outRow) const
{
    PlaceRows();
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
    PlaceRows();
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
        return row.type == kListDataOperation || row.type == kListDataGroup ? UInt32{row.data.op.op} : row.data.sousOp.op;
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

namespace {

// The list's order: its two keys, then the date, then the ids; byKey compares the two
// operations by one key.
template <class ByKey>
SInt32 CompareInListOrder(const ZEBCompteListPrefs& prefs, const ByKey& byKey, UInt32 refA, UInt32 refB)
{
    SInt32 result = byKey(prefs.classement1);
    if (result != 0)
        return prefs.ascendant1 ? result : -result;
    result = byKey(prefs.classement2);
    if (result != 0)
        return prefs.ascendant2 ? result : -result;
    result = byKey(kSortDate);
    if (result != 0)
        return result;
    return refA < refB ? -1 : 1;
}

} // namespace

namespace {

// An operation's keys under the list settings, made once for a sort: its two keys, its
// day, its reference.
struct ListKeys {
    OperationSortKeys::Cell first, second;
    UInt32 day;
    UInt32 ref;
};

// CompareInListOrder's order over keys made once.
SInt32 CompareListKeys(const OperationSortKeys& keys, const ZEBCompteListPrefs& prefs, const ListKeys& a,
                       const ListKeys& b)
{
    SInt32 result = keys.Compare(a.first, b.first);
    if (result != 0)
        return prefs.ascendant1 ? result : -result;
    result = keys.Compare(a.second, b.second);
    if (result != 0)
        return prefs.ascendant2 ? result : -result;
    if (a.day != b.day)
        return a.day < b.day ? -1 : 1;
    return a.ref < b.ref ? -1 : 1;
}

} // namespace

std::vector<UInt32> ZEBCompteList::StableOrder(const std::vector<Operation>& ops, const std::vector<UInt32>& ids)
{
    // Each operation's keys made once, side by side: the sort compares numbers and texts
    // taken apart already.
    CPDateZoneHold zone;
    OperationSortKeys keys;
    ZEBOrderingAccount* ordering = mOrdering.get();
    CPDayNumbers days;
    std::vector<ListKeys> keyed(ops.size());
    keys.Reserve(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        const Operation& op = ops[i];
        keyed[i] = {keys.Make(ordering, op, nullptr, mPrefs.classement1),
                    keys.Make(ordering, op, nullptr, mPrefs.classement2), days.Of(op.date), ids[i]};
    }
    std::vector<UInt32> order(ops.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = UInt32(i);
    // CompareInListOrder's order; equal ids (never listed twice) keep their order.
    std::stable_sort(order.begin(), order.end(), [&](UInt32 a, UInt32 b) {
        if (keyed[a].ref == keyed[b].ref)
            return false;
        return CompareListKeys(keys, mPrefs, keyed[a], keyed[b]) < 0;
    });
    return order;
}

void ZEBCompteList::SortRows()
{
    const UInt32 count = mRows.GetCount();
    if (count < 2)
        return;
    // The sort's working rooms, kept from one sort to the next: a large list sorted again
    // reuses them rather than faulting fresh pages in.
    static thread_local std::vector<ListDataItem> rows;
    rows.resize(count);
    std::memcpy(static_cast<void*>(rows.data()), mRows.ItemsInPlace(), size_t(count) * sizeof(ListDataItem));
    // CompareRows' order, each operation's keys made once (the rows of an operation share
    // them), its record read once, in the account's order, not at every comparison.
    CPDateZoneHold zone;
    // Kept from one sort to the next with the rooms below (see them).
    static thread_local OperationSortKeys keys;
    keys.Clear();
    ZEBOrderingAccount* ordering = mOrdering.get();
    CPDayNumbers days;
    const auto reference = [](const ListDataItem& row) {
        return row.type == kListDataOperation || row.type == kListDataGroup ? UInt32{row.data.op.op} : row.data.sousOp.op;
    };
    const auto valid = [](const ListDataItem& row) { return row.type != 0 && row.type < 5; };
    constexpr UInt32 kNone = ~UInt32(0);
    static thread_local std::vector<UInt32> rowKey, place;
    rowKey.assign(count, kNone);
    static thread_local std::vector<ListKeys> keyed;
    keyed.clear();
    keyed.reserve(count);
    keys.Reserve(count);
    // Only the fields the keys read, taken from each record.
    const OperationFields fields{mPrefs.classement1, mPrefs.classement2};
    // The references to read, in the account's order (a key's place is its reference's).
    static thread_local std::vector<UInt32> refs;
    refs.clear();
    const auto make = [&](UInt32 ref) {
        refs.push_back(ref);
        return UInt32(refs.size() - 1);
    };
    // The operations in the account's order: by their references' places in their span
    // (references are slots, a power of two apart) when it holds no more than a few times the
    // rows, else sorted.
    UInt32 low = kNone, high = 0;
    for (const ListDataItem& row : rows)
        if (valid(row)) {
            low = std::min(low, reference(row));
            high = std::max(high, reference(row));
        }
    if (low == kNone)
        return;
    UInt32 apart = 0;
    for (const ListDataItem& row : rows)
        if (valid(row))
            apart |= reference(row) - low;
    const int shift = apart == 0 ? 0 : std::countr_zero(apart);   // the widest step of two's powers
    if (((high - low) >> shift) < UInt64(count) * 4 + 1024) {
        place.assign(size_t((high - low) >> shift) + 1, kNone);
        for (const ListDataItem& row : rows)
            if (valid(row))
                place[(reference(row) - low) >> shift] = 0;
        for (size_t p = 0; p < place.size(); ++p)
            if (place[p] != kNone)
                place[p] = make(UInt32(low + (p << shift)));
        for (UInt32 i = 0; i < count; ++i)
            if (valid(rows[i]))
                rowKey[i] = place[(reference(rows[i]) - low) >> shift];
    } else {
        std::vector<UInt64> byReference;
        byReference.reserve(count);
        for (UInt32 i = 0; i < count; ++i)
            if (valid(rows[i]))
                byReference.push_back(UInt64(reference(rows[i])) << 32 | i);
        std::sort(byReference.begin(), byReference.end());
        for (UInt64 entry : byReference) {
            const UInt32 ref = UInt32(entry >> 32);
            rowKey[UInt32(entry)] = refs.empty() || refs.back() != ref ? make(ref) : UInt32(refs.size() - 1);
        }
    }
    // Each record read once, the next ones foreseen meanwhile; its leading words taken
    // while its keys are at hand.
    const bool firstIsText = OperationSortKeys::IsTextKey(mPrefs.classement1);
    const bool secondIsText = OperationSortKeys::IsTextKey(mPrefs.classement2);
    static thread_local std::vector<OperationSortKeys::Lead> leads, room;
    leads.resize(refs.size());
    constexpr size_t kAhead = 16;
    Operation op{};   // the bytes past a label's end read (and masked) by its ranking
    for (size_t k = 0; k < refs.size(); ++k) {
        if (k + kAhead < refs.size())
            mAccount.ForeseeOperationFields(refs[k + kAhead], fields);
        const UInt32 ref = refs[k];
        mAccount.GetOperationFields(ref, fields, op);
        const OperationSortKeys::Cell first = keys.Make(ordering, op, nullptr, mPrefs.classement1),
                                      second = keys.Make(ordering, op, nullptr, mPrefs.classement2);
        keyed.push_back({first, second, OperationSortKeys::DayOf(op, first, mPrefs.classement1, second,
                                                                 mPrefs.classement2, days), ref});
        leads[k] = OperationSortKeys::LeadOf(first, firstIsText, mPrefs.ascendant1 != 0, second, secondIsText,
                                             mPrefs.ascendant2 != 0, UInt32(k));
    }
    // The operations in CompareInListOrder's order: their leading words sorted, the ties
    // by their whole keys (the keys were made in the references' order, so their places
    // order the references).
    OperationSortKeys::SortLeads(leads, room, [&](UInt32 a, UInt32 b) {
        return CompareListKeys(keys, mPrefs, keyed[a], keyed[b]) < 0;
    });
    // Each row's place: the rows of no operation of type 0 first, then the operations in
    // that order, then the rows of no operation by type; within one place in their order
    // (a stable counting sort), then one operation's rows as CompareRows orders them.
    const UInt32 places = UInt32(keyed.size()) + 1 + 256;
    static thread_local std::vector<UInt32> rank, start, order;
    rank.resize(keyed.size());
    for (UInt32 p = 0; p < UInt32(leads.size()); ++p)
        rank[leads[p].at] = 1 + p;
    const auto placeOf = [&](UInt32 i) {
        const UInt32 k = rowKey[i];
        if (k != kNone)
            return rank[k];
        return rows[i].type == 0 ? 0u : UInt32(keyed.size()) + 1 + rows[i].type;
    };
    start.assign(size_t(places) + 1, 0);
    for (UInt32 i = 0; i < count; ++i)
        ++start[placeOf(i) + 1];
    for (UInt32 p = 0; p < places; ++p)
        start[p + 1] += start[p];
    order.resize(count);
    {
        static thread_local std::vector<UInt32> fill;
        fill.assign(start.begin(), start.end() - 1);
        for (UInt32 i = 0; i < count; ++i)
            order[fill[placeOf(i)]++] = i;
    }
    for (UInt32 p = 1; p <= UInt32(keyed.size()); ++p)
        if (start[p + 1] - start[p] > 1)
            std::stable_sort(order.begin() + start[p], order.begin() + start[p + 1], [&](UInt32 x, UInt32 y) {
                const ListDataItem& a = rows[x];
                const ListDataItem& b = rows[y];
                if (a.type == kListDataGroup || b.type == kListDataGroup)
                    return SInt32(b.type) - SInt32(a.type) < 0;
                if (a.type != b.type)
                    return a.type < b.type;
                return UInt32{a.data.op.op} < UInt32{b.data.op.op};
            });
    // The rows rewritten once, in that order.
    mRows.RemoveAll();
    mRows.AppendItemsInOrder(count, rows.data(), order.data());
}

SInt32 ZEBCompteList::CompareOperations(const Operation& opA, UInt32 refA, const Operation& opB, UInt32 refB)
{
    const auto byKey = [&](int key) {
        return ::CompareOperations(mOrdering.get(), opA, mOrdering.get(), opB, key);
    };
    return CompareInListOrder(mPrefs, byKey, refA, refB);
}

namespace {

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
    PlacePendingRows();
    UInt32 index = 0;
    InsertedRow inserted{this, &mAccount, row, Operation{}};
    mRows.InsertSorted(row, &inserted, &CompareInsertedCallback, &index);
    mRowHint = index;
    return index;
}

UInt32 ZEBCompteList::InsertRowInto(CPArray_T<ListDataItem>& rows, const ListDataItem& row)
{
    UInt32 index = 0;
    InsertedRow inserted{this, &mAccount, row, Operation{}};
    rows.InsertSorted(row, &inserted, &CompareInsertedCallback, &index);
    return index;
}

bool ZEBCompteList::ListedWhileRemoving(UInt32 operationId) const
{
    if (!mWaitingIndexMade || mWaitingIndexCount != mRows.GetCount()) {
        mWaitingIndex.clear();
        const ListDataItem* rows = mRows.Items();
        for (UInt32 r = 0; rows && r < mRows.GetCount(); ++r)
            if (rows[r].type == kListDataOperation)
                mWaitingIndex.emplace(UInt32{rows[r].data.op.op}, r + 1);
        mWaitingIndexCount = mRows.GetCount();
        mWaitingIndexMade = true;
    }
    return mWaitingIndex.count(operationId) != 0 && mRemovedOperations.count(operationId) == 0;
}

bool ZEBCompteList::RemoveLater(UInt32 id, const Operation& op)
{
    if (!mInBatch || !mPendingRows.empty() || mPrefs.displayGroups)
        return false;
    const bool listed = ListedWhileRemoving(id);
    const bool shown = listed || IsHidden(id);
    if (listed)
        AddVAT(op, -1);
    mRemovedOperations.insert(id);
    if (shown) {
        ZEBCompteModule::OperationRemoved(id, op);
    } else {
        ZEBCompteOperationMessage message{id, op};
        NotifyListeners(kZEBCompteModuleMessage, kCModOperationRemoved, &message);
    }
    return true;
}

bool ZEBCompteList::RemoveSousOperationLater(UInt32 operationId, UInt32 sousId)
{
    if (!mInBatch || !mPendingRows.empty() || mPrefs.displayGroups)
        return false;
    mRemovedSousOperations[sousId] = operationId;
    mRemainderChecks.push_back(operationId);
    return true;
}

void ZEBCompteList::TakeOutRemovedRows()
{
    if (!HasPendingRemovals())
        return;
    // Taken out first: what runs below reads the rows without taking them out again.
    std::unordered_set<UInt32> operations;
    std::unordered_map<UInt32, UInt32> sousOperations;
    std::vector<UInt32> checks;
    operations.swap(mRemovedOperations);
    sousOperations.swap(mRemovedSousOperations);
    checks.swap(mRemainderChecks);
    mWaitingIndexMade = false;
    mWaitingIndex.clear();
    // As the removals one by one leave them: an operation's row goes with the rows of
    // sub-operations after it, and its sub-operations' rows anywhere else.
    std::vector<ListDataItem> kept;
    kept.reserve(mRows.GetCount());
    const ListDataItem* rows = mRows.Items();
    bool afterRemoved = false;
    for (UInt32 r = 0; rows && r < mRows.GetCount(); ++r) {
        const ListDataItem& item = rows[r];
        const bool sousRow = item.type == kListDataSousOperation || item.type == kListDataOperationRow;
        if (item.type == kListDataOperation && operations.count(UInt32{item.data.op.op})) {
            afterRemoved = true;
            continue;
        }
        if (sousRow && (afterRemoved || operations.count(UInt32{item.data.sousOp.op})))
            continue;
        afterRemoved = false;
        if (item.type == kListDataSousOperation) {
            auto removed = sousOperations.find(UInt32{item.data.sousOp.sousOp});
            if (removed != sousOperations.end() && removed->second == UInt32{item.data.sousOp.op})
                continue;
        }
        kept.push_back(item);
    }
    CPStackArrayLoad load(mRows);
    // The rows kept rewritten where they changed, then the end taken away: the lines
    // before the first removal stay as they are.
    for (UInt32 r = 0; r < kept.size(); ++r)
        if (std::memcmp(&kept[r], rows + r, sizeof(ListDataItem)) != 0) {
            mRows.SetItem(r + 1, kept[r]);
            rows = mRows.Items();
        }
    while (mRows.GetCount() > kept.size())
        mRows.RemoveItemAt(mRows.GetCount());
    mRowHint = 0;
    // The remainder line of each operation that kept its row, as its parts now leave it.
    std::sort(checks.begin(), checks.end());
    checks.erase(std::unique(checks.begin(), checks.end()), checks.end());
    for (UInt32 operationId : checks) {
        if (operations.count(operationId))
            continue;
        Operation op;
        mAccount.GetOperation(operationId, op);
        const bool covered = IsZero(op.montant - op.montantSousOp) && IsZero(op.montantTva - op.montantTvaSousOp);
        UInt32 remainderRow = 0;
        UInt32 row = 0;
        if (FindRemainderRow(operationId, remainderRow)) {
            if (op.sousOpsNbr <= 0 || covered)
                mRows.RemoveItemAt(remainderRow);
        } else if (op.sousOpsNbr > 0 && !covered && FindRow(operationId, row) && mRows.GetItem(row).data.op.extended) {
            InsertRow(RemainderRow(operationId));
        }
    }
}

void ZEBCompteList::PlacePendingRows()
{
    TakeOutRemovedRows();
    if (mPendingRows.empty())
        return;
    // Taken out first: what runs below reads the rows without placing them again.
    std::vector<ListDataItem> added;
    added.swap(mPendingRows);
    // Each unit starts with its operation's row.
    std::vector<UInt32> starts;
    for (UInt32 i = 0; i < added.size(); ++i)
        if (added[i].type == kListDataOperation)
            starts.push_back(i);
    auto unitEnd = [&](size_t u) { return u + 1 < starts.size() ? starts[u + 1] : UInt32(added.size()); };
    CPStackArrayLoad load(mRows);
    // Each unit put in its place as the insertion of its operation does.
    auto insertEach = [&] {
        for (size_t u = 0; u < starts.size(); ++u) {
            const UInt32 at = InsertRow(added[starts[u]]);
            for (UInt32 i = starts[u] + 1; i < unitEnd(u); ++i)
                mRows.InsertItemAt(at + (i - starts[u]), added[i]);
        }
    };
    const std::vector<ListDataItem> rows = Snapshot();
    // A few rows: inserting each costs less than a merge.
    if (starts.empty() || UInt64(added.size()) * 32 < rows.size()) {
        insertEach();
        return;
    }
    // A merge gives the places of the insertions' searches when the rows are sorted
    // operation rows, each with its sub-operation rows after it, and the added operations
    // are new to them; anything else goes one by one.
    std::vector<UInt32> ids;
    std::vector<Operation> ops;
    std::vector<UInt32> opOfRow(rows.size());
    ids.reserve(rows.size());
    ops.reserve(rows.size());
    bool mergeable = starts.front() == 0;
    for (UInt32 r = 0; r < rows.size() && mergeable; ++r) {
        const ListDataItem& row = rows[r];
        if (row.type == kListDataOperation) {
            Operation op;
            mAccount.GetOperation(row.data.op.op, op);
            if (!ops.empty() && CompareOperations(ops.back(), ids.back(), op, row.data.op.op) >= 0)
                mergeable = false;
            ids.push_back(UInt32{row.data.op.op});
            ops.push_back(op);
        } else if (row.type != kListDataSousOperation && row.type != kListDataOperationRow) {
            mergeable = false;
        } else if (ids.empty() || row.data.sousOp.op != ids.back()) {
            mergeable = false;
        }
        opOfRow[r] = UInt32(ids.size()) - 1;
    }
    std::vector<UInt32> addedIds(starts.size());
    for (size_t u = 0; u < starts.size(); ++u)
        addedIds[u] = added[starts[u]].data.op.op;
    if (mergeable) {
        std::vector<UInt32> known(ids);
        known.insert(known.end(), addedIds.begin(), addedIds.end());
        std::sort(known.begin(), known.end());
        mergeable = std::adjacent_find(known.begin(), known.end()) == known.end();
    }
    if (!mergeable) {
        insertEach();
        return;
    }
    std::vector<Operation> addedOps(starts.size());
    for (size_t u = 0; u < starts.size(); ++u)
        mAccount.GetOperation(addedIds[u], addedOps[u]);
    const std::vector<UInt32> order = StableOrder(addedOps, addedIds);
    // An added unit goes after every row of an operation before it.
    std::vector<ListDataItem> merged;
    merged.reserve(rows.size() + added.size());
    UInt32 next = 0;
    for (UInt32 u : order) {
        while (next < rows.size() &&
               CompareOperations(addedOps[u], addedIds[u], ops[opOfRow[next]], ids[opOfRow[next]]) > 0)
            merged.push_back(rows[next++]);
        merged.insert(merged.end(), added.begin() + starts[u], added.begin() + unitEnd(u));
    }
    merged.insert(merged.end(), rows.begin() + next, rows.end());
    // The rows grow at the end and the lines that changed are rewritten: the views keep
    // their lines and selection as they do through insertions.
    mRows.AppendItems(UInt32(added.size()), merged.data() + rows.size());
    for (UInt32 r = 0; r < rows.size(); ++r)
        if (std::memcmp(&rows[r], &merged[r], sizeof(ListDataItem)) != 0)
            mRows.SetItem(r + 1, merged[r]);
    mRowHint = 0;
}

void ZEBCompteList::CollectSousOperationRows(UInt32 operationId, std::vector<ListDataItem>& out)
{
    Operation op;
    mAccount.GetOperation(operationId, op);
    if (op.sousOpsNbr <= 0)
        return;
    SousOperation sop;
    UInt32 sousId = 0;
    double sum = 0, sumTva = 0;
    for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
         more = mAccount.NextSousOperationOf(op, sop, sousId)) {
        if (sop.header.deleted)
            continue;
        out.push_back(SousOperationRow(operationId, sousId));
        sum += sop.montant;
        sumTva += sop.montantTva;
    }
    if (!IsZero(sum - op.montant) || !IsZero(sumTva - op.montantTva))
        out.push_back(RemainderRow(operationId));
}

void ZEBCompteList::Rebuild()
{
    PlacePendingRows();
    // The sort and the groups compare days again and again: the zone read once.
    CPDateZoneHold zone;
    ExtMontantSet totals;
    TvaMontant vat;
    SInt64 count = 0;
    // The operations read, kept for the groups: their rows need not read them again.
    std::vector<UInt32> ids;
    std::vector<Operation> ops;
    std::vector<KnownRowOperation> known;
    {
        CPBusyCursor cursor;
        CPStackArrayLoad load(mRows);
        // The rows of collapsed groups back first: a mask may keep the rows or walk them.
        if (mPrefs.displayGroups && !mInBatch)
            RemoveGroups();
        // Each operation read once, sorted, then the rows in one go.
        ids.reserve(mAccount.CountOperations());
        ops.reserve(mAccount.CountOperations());
        bool replace = true;
        if (mSearchPending) {
            mSearchPending = false;
            BuildSearchRows(ids, ops);
        } else if (mShowAll) {
            Operation op;
            UInt32 id = 0;
            for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
                if (!op.header.deleted) {
                    ids.push_back(id);
                    ops.push_back(op);
                }
            }
        } else {
            replace = BuildMaskRows(ids, ops);
        }
        if (replace) {
            const std::vector<UInt32> order = StableOrder(ops, ids);
            std::vector<ListDataItem> rows;
            rows.reserve(order.size());
            known.reserve(order.size());
            for (UInt32 i : order) {
                rows.push_back(OperationRow(ids[i]));
                known.push_back({ids[i], &ops[i]});
                Count(totals, vat, ops[i]);
            }
            mRows.RemoveAll();
            if (!rows.empty())
                mRows.AppendItems(UInt32(rows.size()), rows.data());
            count = SInt64(rows.size());
        }
    }
    if (mPrefs.displayGroups && !mInBatch)
        BuildGroups(&known);
    if (mView)
        mView->ScrollToBottom();
    PublishTotals(totals, vat, count);
}

namespace {

// A mask's criteria list for the account, disposed with it; null when it cannot be
// encoded.
class EncodedMask {
public:
    EncodedMask(const ZEBSelectionMask& mask, ZEBCompte& account)
    {
        try {
            if (!mask.EncodeForAccount(mCriteria, format, account))
                mCriteria = nullptr;
        } catch (...) {
            mCriteria = nullptr;
        }
    }
    ~EncodedMask() { DisposeHandle(mCriteria); }
    EncodedMask(const EncodedMask&) = delete;
    EncodedMask& operator=(const EncodedMask&) = delete;
    Handle Get() const { return mCriteria; }
    static constexpr CPDataEncoding format = CPDataEncoding::Native();

private:
    Handle mCriteria = nullptr;
};

} // namespace

bool ZEBCompteList::BuildMaskRows(std::vector<UInt32>& outIds, std::vector<Operation>& outOps)
{
    const EncodedMask encoded(mMask, mAccount);
    Handle criteria = encoded.Get();
    if (criteria == nullptr)
        return false;
    const CPDataEncoding format = EncodedMask::format;
    mMaskMode = mMask.selectionMode >= 1 && mMask.selectionMode <= 4 ? mMask.selectionMode : 1;
    auto matches = [&](const Operation& op) {
        return ZEBSelectionMask::MatchOperation(mAccount, op, criteria, format);
    };
    Operation op;
    UInt32 id = 0;
    if (mMaskMode == 1) {
        for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
            if (!op.header.deleted && matches(op)) {
                outIds.push_back(id);
                outOps.push_back(op);
            }
        return true;
    }
    // Modes 2 to 4 start from the operations listed now.
    std::vector<UInt32> listed;
    for (UInt32 row = 0; GetNextRowOperation(op, id, row);) {
        const bool match = matches(op);
        listed.push_back(id);
        if (mMaskMode == 3 || (mMaskMode == 2 && match) || (mMaskMode == 4 && !match)) {
            outIds.push_back(id);
            outOps.push_back(op);
        }
    }
    if (mMaskMode == 3) {
        std::sort(listed.begin(), listed.end());
        for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
            if (!op.header.deleted && !std::binary_search(listed.begin(), listed.end(), id) && matches(op)) {
                outIds.push_back(id);
                outOps.push_back(op);
            }
    }
    return true;
}

void ZEBCompteList::PublishTotals(const ExtMontantSet& totals, const TvaMontant& vat, SInt64 count)
{
    ExtMontantSet sent = totals;
    SetTotals(&sent);
    SetVATTotals(vat);
    SetOperationCount(count);
    NotifyListeners(kZEBCompteModuleMessage, kCModRebuilt, nullptr);
}

void ZEBCompteList::SetVATTotals(const TvaMontant& totals)
{
    mVATTotals = totals;
    TvaMontant sent = mVATTotals;
    ListMessage(kListVATChanged, &sent);
}

void ZEBCompteList::AddVAT(const Operation& op, double sign)
{
    mVATTotals.Add(sign * (op.montant - op.montantTva), sign * op.montantTva);
}

void ZEBCompteList::SetListFont(SInt16 font, SInt16 size)
{
    mListFont = font;
    mListFontSize = size;
    ListMessage(kListDisplayChanged, &mPrefs);
}

void ZEBCompteList::SetOperationCount(SInt64 count)
{
    mShowAll = count == SInt64(mAccount.CountOperations());
    ZEBCompteModule::SetOperationCount(count);
}

void ZEBCompteList::ResetTotals()
{
    mPendingRows.clear();
    mGroupsBuilt = false;
    mSpread = false;
    mRows.RemoveAll();
    mHiddenRows.RemoveAll();
    ZEBCompteModule::ResetTotals();
}

// --- What is shown ----------------------------------------------------------------------------

void ZEBCompteList::ShowAllAndRebuild()
{
    mShowAll = true;
    Rebuild();
}

bool ZEBCompteList::EditSelectionMask()
{
    ZEBSelectionMask copy(mMask);
    PString name(271, 16);
    if (!ZEBEditCompteSelectionMask(&mAccount, name, copy, kZEBMaskKindList))
        return false;
    mShowAll = false;
    mMask = copy;
    Rebuild();
    return true;
}

void ZEBCompteList::SetSelectionMask(const ZEBSelectionMask& mask)
{
    mShowAll = false;
    mMask = mask;
    Rebuild();
}

bool ZEBCompteList::ApplySavedSelection(ResID id)
{
    auto* set = dynamic_cast<ZEBCompteSelectionsSet*>(mAccount.GetSelections());
    if (set == nullptr || !set->Exists(id))
        return false;
    ZEBSelectionMask mask;
    if (!set->SafeReadRecord(id, mask))
        return false;
    SetSelectionMask(mask);
    return true;
}

bool ZEBCompteList::GetSelectionMask(ZEBSelectionMask& out) const
{
    out = mMask;
    return !mShowAll;
}

void ZEBCompteList::SetSearchText(ConstStr255Param text)
{
    const UInt8 length = std::min<UInt8>(CPLength(text), kSearchTextMax);
    if (length > 0) {
        mSearchText[0] = length;
        std::memcpy(mSearchText + 1, text + 1, length);
        mSearchPending = true;
    } else {
        mSearchText[0] = 0;
        mSearchPending = false;
        mShowAll = true;
    }
    Rebuild();
    if (mView)
        mView->Refresh();
}

// What the search text is read as.
struct SearchTerms {
    const unsigned char* text = nullptr;
    bool isDate = false;
    CPDate date = 0;
    bool isAmount = false;
    bool isSigned = false;
    double amount = 0;
    ResID categorie = 0, affectation = 0, mode = 0;
};

namespace {

ResID IdNamed(CPResourceSet* set, ConstStr255Param name)
{
    try {
        if (set && set->ExistsNamed(name))
            return set->IdByName(name);
    } catch (...) {
    }
    return 0;
}

bool SameMonthName(CPMonth month, ConstStr255Param text)
{
    Str255 name = {};
    CPGetMonthName(SInt16(month), name);
    return name[0] > 0 && CPEqualStrings(name, text, true);
}

} // namespace

bool ZEBCompteList::MatchesSearch(const Operation& op, const SearchTerms& t)
{
    if (t.isDate && (CPSameDate(op.date, t.date, false) || (op.datePointe && CPSameDate(op.datePointe, t.date, false))))
        return true;
    if (t.isAmount) {
        if (t.isSigned ? IsZero(op.montant - t.amount) : IsZero(std::fabs(op.montant) - std::fabs(t.amount)))
            return true;
    }
    if ((t.categorie && op.categorie == t.categorie) || (t.affectation && op.affectation == t.affectation) ||
        (t.mode && op.mode == t.mode))
        return true;
    if (CPFindString(op.libelle, t.text, false) > 0 || CPFindString(op.noCheque, t.text, false) > 0)
        return true;
    if (SameMonthName(op.mois, t.text))
        return true;
    if (op.sousOpsNbr <= 0)
        return false;
    SousOperation sop;
    UInt32 sousId = 0;
    for (bool more = mAccount.FirstSousOperationOf(op, sop, sousId); more;
         more = mAccount.NextSousOperationOf(op, sop, sousId)) {
        if (sop.header.deleted)
            continue;
        if (t.isAmount && IsZero(sop.montant - t.amount))
            return true;
        if ((t.categorie && sop.categorie == t.categorie) || (t.affectation && sop.affectation == t.affectation))
            return true;
        if (CPFindString(sop.libelle, t.text, false) > 0 || SameMonthName(sop.mois, t.text))
            return true;
    }
    return false;
}

void ZEBCompteList::BuildSearchRows(std::vector<UInt32>& outIds, std::vector<Operation>& outOps)
{
    SearchTerms terms;
    terms.text = mSearchText;
    bool digit = false, slash = false, sign = false;
    for (int i = 1; i <= mSearchText[0]; ++i) {
        const unsigned char c = mSearchText[i];
        digit = digit || (c >= '0' && c <= '9');
        slash = slash || c == '/';
        sign = sign || c == '+' || c == '-';
    }
    // Read, never evaluated: a date, a plain number, names.
    if (digit && slash)
        terms.isDate = CPStringToDate(mSearchText, terms.date) && terms.date != 0;
    if (digit) {
        terms.isAmount = CPStringToNumber(mSearchText, terms.amount);
        terms.isSigned = sign;
    }
    terms.categorie = IdNamed(mAccount.GetCategories(), mSearchText);
    terms.affectation = IdNamed(mAccount.GetAffectations(), mSearchText);
    terms.mode = IdNamed(mAccount.GetModes(), mSearchText);
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (!op.header.deleted && MatchesSearch(op, terms)) {
            outIds.push_back(id);
            outOps.push_back(op);
        }
    }
}

bool ZEBCompteList::FindWithMask(const ZEBSelectionMask& mask)
{
    mFindMask = mask;
    mFindMaskSet = true;
    return FindFrom(0, true);
}

bool ZEBCompteList::FindFrom(UInt32 row, bool fromStart)
{
    const EncodedMask encoded(mFindMask, mAccount);
    if (Handle criteria = encoded.Get()) {
        const CPDataEncoding format = EncodedMask::format;
        Operation op;
        UInt32 id = 0;
        UInt32 at = fromStart ? 0 : row;
        while (GetNextRowOperation(op, id, at)) {
            if (ZEBSelectionMask::MatchOperation(mAccount, op, criteria, format)) {
                SelectRow(at);
                return true;
            }
        }
    }
    CPBeep();
    return false;
}

// --- Rows and what they stand for -------------------------------------------------------------

bool ZEBCompteList::FindGroupRow(UInt32 operationId, UInt32& outRow) const
{
    const std::vector<ListDataItem>& rows = Snapshot();
    for (UInt32 r = 0; r < rows.size(); ++r) {
        if (rows[r].type == kListDataGroup && rows[r].data.group.op == operationId) {
            outRow = r + 1;
            return true;
        }
    }
    return false;
}

bool ZEBCompteList::GetOperationRowAt(UInt32 row, ListDataItem& outItem, UInt32& outRow) const
{
    PlaceRows();
    row = std::min(row, mRows.GetCount());
    if (mSpread && row >= 1) {
        // A sub-operation row may sit in another group than its operation's.
        const ListDataItem item = mRows.GetItem(row);
        if (item.type == kListDataSousOperation || item.type == kListDataOperationRow) {
            if (!FindRow(item.data.sousOp.op, outRow))
                return false;
            outItem = mRows.GetItem(outRow);
            return true;
        }
    }
    for (; row >= 1; --row) {
        const ListDataItem item = mRows.GetItem(row);
        if (item.type == kListDataOperation) {
            outItem = item;
            outRow = row;
            return true;
        }
    }
    return false;
}

bool ZEBCompteList::GetRowData(UInt32 row, ListDataItem* outItem, Operation* outOp, UInt32* outId,
                               SousOperation* outSop, UInt32* outSousId, bool* outExtended, double* outGroupExpense,
                               double* outGroupIncome)
{
    PlacePendingRows();
    if (row < 1 || row > mRows.GetCount())
        return false;
    const ListDataItem item = mRows.GetItem(row);
    if (item.type < kListDataOperation || item.type > kListDataGroup)
        return false;
    if (outItem)
        *outItem = item;
    UInt32 opId = item.type == kListDataOperation || item.type == kListDataGroup ? item.data.op.op
                                                                               : item.data.sousOp.op;
    if (item.type == kListDataGroup) {
        Operation first;
        if (!GetGroupOperation(item, first, opId))
            opId = 0;
        if (outOp)
            *outOp = first;
    } else if (outOp) {
        mAccount.GetOperation(opId, *outOp);
    }
    if (outId)
        *outId = opId;
    if (item.type == kListDataSousOperation) {
        if (outSop)
            mAccount.GetSousOperation(item.data.sousOp.sousOp, *outSop);
        if (outSousId)
            *outSousId = item.data.sousOp.sousOp;
    }
    if (outExtended && (item.type == kListDataOperation || item.type == kListDataGroup))
        *outExtended = item.data.op.extended != 0;
    if (item.type == kListDataGroup && (outGroupExpense || outGroupIncome)) {
        double expense = 0, income = 0;
        GetGroupTotals(row, expense, income);
        if (outGroupExpense)
            *outGroupExpense = expense;
        if (outGroupIncome)
            *outGroupIncome = income;
    }
    return true;
}

bool ZEBCompteList::GetLineAmount(UInt32 row, double& out)
{
    PlacePendingRows();
    if (row < 1 || row > mRows.GetCount())
        return false;
    const ListDataItem item = mRows.GetItem(row);
    switch (item.type) {
    case kListDataOperation: {
        Operation op;
        mAccount.GetOperation(item.data.op.op, op);
        out = op.montant;
        return true;
    }
    case kListDataSousOperation: {
        SousOperation sop;
        mAccount.GetSousOperation(item.data.sousOp.sousOp, sop);
        out = sop.montant;
        return true;
    }
    case kListDataOperationRow: {
        Operation op;
        mAccount.GetOperation(item.data.sousOp.op, op);
        out = op.montant - op.montantSousOp;
        return true;
    }
    case kListDataGroup: {
        double expense = 0, income = 0;
        GetGroupTotals(row, expense, income);
        out = income - expense;
        return true;
    }
    default:
        return false;
    }
}

bool ZEBCompteList::GetFirstRowOperation(Operation& outOp, UInt32& outId, UInt32& inOutRow)
{
    inOutRow = 0;
    return GetNextRowOperation(outOp, outId, inOutRow);
}

bool ZEBCompteList::GetNextRowOperation(Operation& outOp, UInt32& outId, UInt32& inOutRow)
{
    PlacePendingRows();
    for (UInt32 row = inOutRow + 1; row <= mRows.GetCount(); ++row) {
        const ListDataItem item = mRows.GetItem(row);
        if (item.type != kListDataOperation)
            continue;
        mAccount.GetOperation(item.data.op.op, outOp);
        outId = item.data.op.op;
        inOutRow = row;
        return true;
    }
    return false;
}

void ZEBCompteList::AddOperationRow(UInt32 operationId, bool deploy)
{
    UInt32 row = 0;
    if (!FindRow(operationId, row)) {
        Operation op;
        mAccount.GetOperation(operationId, op);
        OperationAdded(operationId, op);
    }
    if (deploy && FindRow(operationId, row))
        SetOperationDeployed(row, true);
}

void ZEBCompteList::HideOperationRow(UInt32 operationId)
{
    UInt32 row = 0;
    if (FindRow(operationId, row)) {
        Operation op;
        mAccount.GetOperation(operationId, op);
        OperationRemoved(operationId, op);
    }
    mShowAll = false;
}

void ZEBCompteList::DeployAll(bool deploy)
{
    PlacePendingRows();
    if (mSpread) {
        const bool grouped = SuspendGroups();
        GatherSpreadRows();
        DeployAll(deploy);
        ResumeGroups(grouped);
        return;
    }
    CPStackArrayLoad load(mRows);
    for (UInt32 row = mRows.GetCount(); row >= 1; --row) {
        const ListDataType type = mRows.GetItem(row).type;
        if (type == kListDataSousOperation || type == kListDataOperationRow)
            mRows.RemoveItemAt(row);
    }
    for (UInt32 row = mRows.GetCount(); row >= 1; --row) {
        ListDataItem item = mRows.GetItem(row);
        if (item.type != kListDataOperation)
            continue;
        item.data.op.extended = deploy ? 1 : 0;
        mRows.SetItem(row, item);
        if (deploy)
            InsertSousOperationRows(row, item.data.op.op);
    }
}

void ZEBCompteList::SaveRows()
{
    ZEBCompteTotaux* totaux = mAccount.GetTotaux();
    if (totaux == nullptr)
        return;
    // Sub-operations spread under their categories are saved in their plain places.
    const bool spread = mSpread;
    if (spread)
        GatherSpreadRows();
    else if (mPrefs.displayGroups)
        ExpandCollapsedGroups();
    CPArray_T<ListDataItem> rows(mRows.GetCount() + 1);
    const std::vector<ListDataItem>& items = Snapshot();
    if (!items.empty())
        rows.AppendItems(UInt32(items.size()), items.data());
    totaux->SetListRows(rows);
    if (spread)
        BuildGroups();
}

bool ZEBCompteList::RestoreRows() { return RestoreRows(false, nullptr); }

bool ZEBCompteList::RestoreRows(bool changesFollow, const std::function<void()>& replay)
{
    PlacePendingRows();
    try {
        ZEBCompteTotaux* totaux = mAccount.GetTotaux();
        CPArray_T<ListDataItem> saved(50);
        bool behind = false;
        if (totaux == nullptr || !totaux->TakeListRows(saved, &behind) || (behind && !changesFollow))
            return false;
        ExtMontantSet totals;
        TvaMontant vat;
        SInt64 count = 0;
        std::vector<ListDataItem> rows;
        rows.reserve(saved.GetCount());
        // Changes to replay in groups: the rows taken back plain, the headers' states
        // recorded, the operations read kept for the one grouping after the replay.
        const bool regroup = replay && MakesGroups();
        std::vector<UInt32> keptIds;
        std::vector<Operation> keptOps;
        if (regroup) {
            keptIds.reserve(saved.GetCount());
            keptOps.reserve(saved.GetCount());
        }
        const ListDataItem* header = nullptr;
        ListDataItem headerRow{};
        // Rows of unknown types, and rows of an operation that is gone, are dropped.
        std::vector<UInt32> kept;
        for (UInt32 i = 1; i <= saved.GetCount(); ++i) {
            const ListDataItem item = saved.GetItem(i);
            if (item.type == kListDataOperation) {
                Operation op;
                bool live = false;
                try {
                    mAccount.GetOperation(item.data.op.op, op);
                    live = !op.header.deleted;
                } catch (...) {
                    live = false;
                }
                if (!live)
                    continue;
                kept.push_back(UInt32{item.data.op.op});
                Count(totals, vat, op);
                ++count;
                rows.push_back(item);
                if (regroup) {
                    if (header && mPrefs.classement1 != 4)
                        StoreGroupState(mPrefs.classement1, header->data.group.extended != 0, op);
                    keptIds.push_back(UInt32{item.data.op.op});
                    keptOps.push_back(op);
                }
            } else if (item.type == kListDataSousOperation || item.type == kListDataOperationRow) {
                if (!kept.empty() && kept.back() == item.data.sousOp.op)
                    rows.push_back(item);
            } else if (item.type == kListDataGroup) {
                if (!regroup)
                    rows.push_back(item);
                headerRow = item;
                header = &headerRow;
                continue;
            }
            header = nullptr;
        }
        {
            CPStackArrayLoad load(mRows);
            mRows.RemoveAll();
            mHiddenRows.RemoveAll();
            mSpread = false;
            if (!rows.empty())
                mRows.AppendItems(UInt32(rows.size()), rows.data());
            // Headers without operations after them stand for nothing.
            for (UInt32 r = mRows.GetCount(); r >= 1 && !regroup; --r) {
                if (mRows.GetItem(r).type != kListDataGroup)
                    continue;
                if (r == mRows.GetCount() || mRows.GetItem(r + 1).type != kListDataOperation)
                    mRows.RemoveItemAt(r);
            }
        }
        if (regroup) {
            // Plain rows while the changes are placed, then grouped once.
            mGroupsBuilt = false;
            mPrefs.displayGroups = 0;
            PublishTotals(totals, vat, count);
            mReplayed.clear();
            mReplaying = true;
            try {
                ReplayChanges(replay);
            } catch (...) {
                mReplaying = false;
                mPrefs.displayGroups = 1;
                throw;
            }
            mReplaying = false;
            mPrefs.displayGroups = 1;
            // The operations read above for the rows the replay left as they were: the
            // plain rows are the saved ones in their order, less or plus those it changed.
            std::sort(mReplayed.begin(), mReplayed.end());
            auto replayed = [this](UInt32 id) { return std::binary_search(mReplayed.begin(), mReplayed.end(), id); };
            const std::vector<ListDataItem>& plain = Snapshot();
            std::vector<KnownRowOperation> known(plain.size(), KnownRowOperation{0, nullptr});
            size_t k = 0;
            for (size_t r = 0; r < plain.size(); ++r) {
                if (plain[r].type != kListDataOperation)
                    continue;
                const UInt32 id = plain[r].data.op.op;
                known[r].id = id + 1;   // read again unless found below
                if (replayed(id))
                    continue;
                while (k < keptIds.size() && replayed(keptIds[k]))
                    ++k;
                if (k < keptIds.size() && keptIds[k] == id) {
                    known[r] = {id, &keptOps[k]};
                    ++k;
                }
            }
            BuildGroups(&known);
        } else {
            if (mPrefs.displayGroups && mPrefs.classement1 == 4) {
                // Saved plain: the sub-operations spread under their categories again.
                RemoveHeaderRows();
                BuildGroups();
            } else if (mPrefs.displayGroups) {
                ApplySavedGroupStates();
            } else {
                RemoveHeaderRows();
            }
            PublishTotals(totals, vat, count);
            if (replay)
                ReplayChanges(replay);
        }
        if (mView)
            mView->ScrollToBottom();
        return true;
    } catch (...) {
        return false;
    }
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
    PlacePendingRows();
    if (row > mRows.GetCount())
        row = mRows.GetCount();
    if (mSpread) {
        // The operation's rows in their plain places, then spread again.
        ListDataItem item;
        UInt32 at = 0;
        if (!GetOperationRowAt(row, item, at))
            return false;
        const UInt32 id = item.data.op.op;
        bool was = false;
        if (RegroupByCategory([&](std::vector<ListDataItem>& plain) {
                const auto found = std::find_if(plain.begin(), plain.end(), [&](const ListDataItem& r) {
                    return r.type == kListDataOperation && r.data.op.op == id;
                });
                was = found != plain.end() && found->data.op.extended != 0;
                return RedeployPlain(plain, id, deploy ? 1 : 0);
            }))
            return was;
        const bool grouped = SuspendGroups();
        GatherSpreadRows();
        if (FindRow(id, at))
            was = SetOperationDeployed(at, deploy);
        ResumeGroups(grouped);
        return was;
    }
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
    InsertSousOperationRows(row, item.data.op.op);
    return was;
}

UInt32 ZEBCompteList::InsertSousOperationRows(UInt32 row, UInt32 operationId)
{
    std::vector<ListDataItem> rows;
    CollectSousOperationRows(operationId, rows);
    UInt32 at = row;
    for (const ListDataItem& item : rows)
        mRows.InsertItemAt(++at, item);
    return at - row;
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
    std::memcpy(static_cast<void*>(&mPrefs), &prefs, kListPrefsSignificant);
    mGroupsBuilt = false;
    ClampPrefs(mPrefs);
    mAccount.SetListPrefs(mPrefs);
}

void ZEBCompteList::SetSortKeys(UInt8 key1, bool ascending1, UInt8 key2, bool ascending2)
{
    PlacePendingRows();
    mGroupsBuilt = false;
    mPrefs.classement1 = key1 <= 26 ? key1 : 0;
    mPrefs.ascendant1 = ascending1 ? 1 : 0;
    mPrefs.classement2 = key2 <= 26 ? key2 : 0;
    mPrefs.ascendant2 = ascending2 ? 1 : 0;
    const bool grouped = mPrefs.displayGroups != 0 && !mInBatch;
    if (grouped)
        RemoveGroups();
    {
        CPBusyCursor cursor;
        CPStackArrayLoad load(mRows);
        SortRows();
    }
    if (grouped)
        BuildGroups();
    ListMessage(kListSortChanged, &mPrefs);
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

bool ZEBCompteList::IsHidden(UInt32 operationId) const
{
    for (UInt32 i = 1; i <= mHiddenRows.GetCount(); ++i) {
        const ListDataItem item = mHiddenRows.GetItem(i);
        if (item.type == kListDataOperation && item.data.op.op == operationId)
            return true;
    }
    return false;
}

void ZEBCompteList::ExpandGroupOf(UInt32 operationId)
{
    ListDataItem header;
    for (UInt32 i = 1; i <= mHiddenRows.GetCount(); ++i) {
        const ListDataItem item = mHiddenRows.GetItem(i);
        if (item.type == kListDataGroup)
            header = item;
        else if (item.type == kListDataOperation && item.data.op.op == operationId)
            break;
    }
    UInt32 row = 0;
    if (header.type == kListDataGroup && FindGroupRow(header.data.group.op, row))
        ExpandGroup(row, true);
}

bool ZEBCompteList::RevealOperation(UInt32 id, bool)
{
    UInt32 row = 0;
    // Under a collapsed group the group opens.
    if (!FindRow(id, row) && IsHidden(id))
        ExpandGroupOf(id);
    if (!FindRow(id, row) &&
        CPAskYesNo(PString::FromUTF8("L'opération est masquée, souhaitez-vous afficher toutes les opérations ?"))) {
        ShowAll();
        if (IsHidden(id))
            ExpandGroupOf(id);
    }
    if (!FindRow(id, row))
        return false;
    SelectRow(row);
    return true;
}

// --- Imports ---------------------------------------------------------------------------------

bool ZEBCompteList::ImportFile(const CPFileSpec& file, bool updatePrices)
{
    ImportFlag flag;
    mImportRefused = false;
    return PostAction(new ZEBCompteListImportFileAction(*this, file, updatePrices));
}

bool ZEBCompteList::ImportFailed() { return GetUndoHandler().LastSubmitFailed(); }

bool ZEBCompteList::PostDropAction(CPStream& stream) { return PostAction(new ZEBCompteListDropAction(*this, stream)); }

bool ZEBCompteList::Paste() { return PostAction(new ZEBCompteListPasteAction(*this)); }

bool ZEBCompteList::IsImportInProgress() { return gImportInProgress; }

// --- The account's changes ------------------------------------------------------------------

void ZEBCompteList::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBCompteMessage && broadcaster == static_cast<CPBroadcaster*>(&mAccount)) {
        switch (code) {
        case kCompteListPrefsSet:
            if (param) {
                const UInt8 clickMode = mPrefs.clickMode;
                std::memcpy(static_cast<void*>(&mPrefs), param, kListPrefsSignificant);
                mGroupsBuilt = false;
                ClampPrefs(mPrefs);
                if (mView && mPrefs.clickMode != clickMode)
                    mView->CursorChanged();
            }
            break;
        case kCompteBeginChanges: BeginBatch(); break;
        case kCompteEndChanges: EndBatch(); break;
        default:
            break;
        }
    }
    // The operations' changes come back through the overrides below.
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBCompteList::BeginBatch()
{
    if (mInBatch)
        return;
    mBatchOpened = !mRows.BeginChanges();
    mInBatch = true;
    mSavedFirstLine = mView ? mView->GetFirstVisibleLine() : 0;
    mGroupsWereOn = mPrefs.displayGroups != 0;
    if (mGroupsWereOn) {
        RemoveGroups();
        mPrefs.displayGroups = 0;
    }
}

void ZEBCompteList::EndBatch()
{
    if (!mInBatch)
        return;
    PlacePendingRows();
    if (mBatchOpened && mRows.IsInBatch())
        mRows.EndChanges();
    mBatchOpened = false;
    mInBatch = false;
    SetDisplayGroups(mGroupsWereOn);
    mGroupsWereOn = false;
    if (mView)
        mView->ScrollTo(mSavedFirstLine);
}

void ZEBCompteList::ReplayChanges(const std::function<void()>& replay)
{
    if (mInBatch) {
        replay();
        return;
    }
    BeginBatch();
    try {
        replay();
    } catch (...) {
        EndBatch();
        throw;
    }
    EndBatch();
}

bool ZEBCompteList::HasOperationRow(UInt32 operationId) const
{
    for (const ListDataItem& row : mPendingRows)
        if (row.type == kListDataOperation && row.data.op.op == operationId)
            return true;
    auto matches = [operationId](const ListDataItem& row) {
        return row.type == kListDataOperation && row.data.op.op == operationId;
    };
    if (mRemovedOperations.count(operationId))
        return false;
    const ListDataItem* rows = mRows.Items();
    return rows && std::any_of(rows, rows + mRows.GetCount(), matches);
}

bool ZEBCompteList::SuspendGroups()
{
    if (!mPrefs.displayGroups || mInBatch)
        return false;
    RemoveGroups();
    mPrefs.displayGroups = 0;
    return true;
}

void ZEBCompteList::ResumeGroups(bool wereOn)
{
    if (!wereOn)
        return;
    mPrefs.displayGroups = 1;
    BuildGroups();
}

void ZEBCompteList::OperationAdded(UInt32 id, const Operation& op)
{
    if (mInBatch) {
        // Placed with the others of the batch when the rows are next read or changed.
        mPendingRows.push_back(OperationRow(id));
        AddVAT(op, 1);
        ZEBCompteModule::OperationAdded(id, op);
        return;
    }
    // Listed already when the search of its place finds it (its group may be collapsed):
    // no second row.
    UInt32 row = 0;
    if (FindRow(id, row) || IsHidden(id))
        return;
    bool listed = false;
    if (ChangeGroupedOperation(id, false, true, listed)) {
        AddVAT(op, 1);
    } else {
        CPStackArrayLoad load(mRows);
        const bool grouped = SuspendGroups();
        row = InsertRow(OperationRow(id));
        AddVAT(op, 1);
        ResumeGroups(grouped);
    }
    if (FindRow(id, row))
        SelectRow(row);
    ZEBCompteModule::OperationAdded(id, op);
}

void ZEBCompteList::OperationModified(UInt32 id, const Operation& before, const Operation& after)
{
    PlacePendingRows();
    UInt32 row = 0;
    bool listed = false;
    if (ChangeGroupedOperation(id, true, true, listed)) {
        if (listed)
            AddVAT(before, -1);
        AddVAT(after, 1);
    } else {
        CPStackArrayLoad load(mRows);
        const bool grouped = SuspendGroups();
        UInt32 was = 0;
        if (FindRow(id, was))
            AddVAT(before, -1);
        const bool shown = RemoveOperationRows(id);
        row = InsertRow(OperationRow(id));
        if (shown)
            SetOperationDeployed(row, true);
        AddVAT(after, 1);
        ResumeGroups(grouped);
    }
    if (!mInBatch && FindRow(id, row))
        SelectRow(row);
    ZEBCompteModule::OperationModified(id, before, after);
}

void ZEBCompteList::OperationRemoved(UInt32 id, const Operation& op)
{
    if (RemoveLater(id, op))
        return;
    PlacePendingRows();
    UInt32 row = 0;
    const bool shown = FindRow(id, row) || IsHidden(id);
    bool listed = false;
    if (ChangeGroupedOperation(id, true, false, listed)) {
        if (listed)
            AddVAT(op, -1);
    } else {
        CPStackArrayLoad load(mRows);
        const bool grouped = SuspendGroups();
        if (FindRow(id, row))
            AddVAT(op, -1);
        RemoveOperationRows(id);
        ResumeGroups(grouped);
    }
    if (shown) {
        ZEBCompteModule::OperationRemoved(id, op);
        return;
    }
    // Never counted into what the list shows: only relayed.
    ZEBCompteOperationMessage message{id, op};
    NotifyListeners(kZEBCompteModuleMessage, kCModOperationRemoved, &message);
}

void ZEBCompteList::SousOperationAdded(UInt32 operationId, const Operation& op, UInt32 sousId,
                                       const SousOperation& sop)
{
    // An operation added in the batch and not placed yet gets its rows after its own, as
    // a deploy gives them.
    for (size_t i = mPendingRows.size(); i-- > 0;) {
        ListDataItem& pending = mPendingRows[i];
        if (pending.type != kListDataOperation || pending.data.op.op != operationId)
            continue;
        size_t end = i + 1;
        while (end < mPendingRows.size() && mPendingRows[end].type != kListDataOperation)
            ++end;
        pending.data.op.extended = 1;
        std::vector<ListDataItem> rows;
        CollectSousOperationRows(operationId, rows);
        mPendingRows.erase(mPendingRows.begin() + i + 1, mPendingRows.begin() + end);
        mPendingRows.insert(mPendingRows.begin() + i + 1, rows.begin(), rows.end());
        ZEBCompteModule::SousOperationAdded(operationId, op, sousId, sop);
        return;
    }
    // Grouped by category, the groups are set again around the new sub-operation.
    bool listed = false;
    if (RegroupByCategory([&](std::vector<ListDataItem>& plain) {
            return listed = RedeployPlain(plain, operationId, 1);
        })) {
        if (listed)
            ZEBCompteModule::SousOperationAdded(operationId, op, sousId, sop);
        return;
    }
    const bool grouped = SpreadsSousOperations() && SuspendGroups();
    UInt32 row = 0;
    listed = FindRow(operationId, row);
    if (listed)
        SetOperationDeployed(row, true);
    ResumeGroups(grouped);
    if (listed)
        ZEBCompteModule::SousOperationAdded(operationId, op, sousId, sop);
}

void ZEBCompteList::SousOperationModified(UInt32 operationId, const Operation& op, UInt32 sousId,
                                          const SousOperation& before, const SousOperation& after)
{
    if (!RegroupByCategory(
            [&](std::vector<ListDataItem>& plain) { return RedeployPlain(plain, operationId, -1); })) {
        const bool grouped = SpreadsSousOperations() && SuspendGroups();
        UpdateSousOperationRows(operationId, op, sousId, before, after);
        ResumeGroups(grouped);
    }
    ZEBCompteModule::SousOperationModified(operationId, op, sousId, before, after);
}

void ZEBCompteList::UpdateSousOperationRows(UInt32 operationId, const Operation& op, UInt32 sousId,
                                            const SousOperation& before, const SousOperation& after)
{
    PlacePendingRows();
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

void ZEBCompteList::SousOperationRemoved(UInt32 operationId, const Operation& op, UInt32 sousId,
                                         const SousOperation& sop)
{
    if (RemoveSousOperationLater(operationId, sousId)) {
        ZEBCompteModule::SousOperationRemoved(operationId, op, sousId, sop);
        return;
    }
    if (!RegroupByCategory(
            [&](std::vector<ListDataItem>& plain) { return RedeployPlain(plain, operationId, -1); })) {
        const bool grouped = SpreadsSousOperations() && SuspendGroups();
        RemoveSousOperationRow(operationId, op, sousId);
        ResumeGroups(grouped);
    }
    ZEBCompteModule::SousOperationRemoved(operationId, op, sousId, sop);
}

void ZEBCompteList::RemoveSousOperationRow(UInt32 operationId, const Operation& op, UInt32 sousId)
{
    PlacePendingRows();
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
