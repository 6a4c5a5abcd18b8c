#include "ui/lists/ZEBStdListOwner.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/CPDateParts.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "account/sets/ZEBCompteTauxTVASet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "account/ZEBCompteOrdering.h"
#include "records/OperationOrdering.h"
#include "records/OperationFields.h"
#include "records/OperationSortKeys.h"
#include "ui/tables/CPTableView.h"
#include "ui/lists/ZEBStdListHeader.h"
#include "ui/lists/ZEBStdListView.h"

ZEBStdListOwner::ZEBStdListOwner() = default;

ZEBStdListOwner::~ZEBStdListOwner() = default;

void ZEBStdListOwner::SetSort(SInt16, bool, SInt16, bool)
{
    NotifyListeners(kZEBStdListMessage, kZEBStdListSortChanged, nullptr);
}

void ZEBStdListOwner::SetFontId(UInt16 fontId)
{
    mFontId = fontId;
    if (mHeader) {
        PString name;
        CPFontNameFromID(SInt16(fontId), name);
        mHeader->SetListFont(name, mHeader->GetListFontSize(11));
    }
    NotifyListeners(kZEBStdListMessage, kZEBStdListFontChanged, nullptr);
}

void ZEBStdListOwner::SetFontName(ConstStr255Param name) { SetFontId(UInt16(CPFontIDFromName(name))); }

void ZEBStdListOwner::SetFontSize(UInt16 size)
{
    mFontSize = size;
    if (mHeader) {
        PString name;
        mHeader->GetListFontName(name);
        if (name.IsEmpty())
            name = PString("Lucida Grande");
        mHeader->SetListFont(name, size);
    }
    if (mList)
        mList->SetLineHeight(size + 5);
    NotifyListeners(kZEBStdListMessage, kZEBStdListFontChanged, nullptr);
}

SInt32 ZEBStdListOwner::CompareSortKeys(const ZEBStdListData& a, const ZEBStdListData& b, const ZEBStdListSort& sort)
{
    auto valid = [](UInt8 kind) { return kind >= 1 && kind <= 3; };
    if (!valid(a.kind) || !valid(b.kind))
        return SInt32(a.kind) - SInt32(b.kind);
    if (a.account == b.account && a.operationId == b.operationId)
        return SInt32(a.kind) - SInt32(b.kind);
    if (!a.account || !b.account)
        return SInt32(a.kind) - SInt32(b.kind);
    Operation opA, opB;
    a.account->GetOperation(UInt32(a.operationId), opA);
    b.account->GetOperation(UInt32(b.operationId), opB);
    ZEBCompteOrdering ordA(a.account), ordB(b.account);
    SInt32 result = CompareOperations(&ordA, opA, &ordB, opB, sort.key1);
    if (result != 0)
        return sort.ascending1 ? result : -result;
    result = CompareOperations(&ordA, opA, &ordB, opB, sort.key2);
    if (result != 0)
        return sort.ascending2 ? result : -result;
    result = CompareOperations(&ordA, opA, &ordB, opB, 0);
    if (result != 0)
        return result;
    return a.operationId < b.operationId ? -1 : (a.operationId > b.operationId ? 1 : 0);
}

const std::vector<UInt32>& ZEBStdListOwner::SortOrder(const ZEBStdListData* rows, size_t count,
                                                     const ZEBStdListSort& sort)
{
    // The sort's working rooms, kept from one sort to the next: a large list sorted again
    // reuses them rather than faulting fresh pages in.
    static thread_local std::vector<UInt32> order;
    order.resize(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = UInt32(i);
    if (count < 2)
        return order;
    auto valid = [](UInt8 kind) { return kind >= 1 && kind <= 3; };
    const auto read = [&](const ZEBStdListData& row) { return valid(row.kind) && row.account; };
    CPDateZoneHold zone;
    // Kept from one sort to the next with the rooms below.
    static thread_local OperationSortKeys keys;
    keys.Clear();
    keys.Reserve(count);
    CPDayNumbers days;
    // The rows' accounts (a few), each read through one ordering for the whole sort.
    std::vector<ZEBCompte*> accounts;
    std::vector<std::unique_ptr<ZEBCompteOrdering>> orderings;
    // Each operation read once, in its account's order: the rows by account, operation.
    struct Place {
        UInt32 account;
        UInt32 operation;
        UInt32 row;
    };
    static thread_local std::vector<Place> places;
    places.clear();
    places.reserve(count);
    bool unread = false;   // a row of an operation kind without its account
    for (size_t i = 0; i < count; ++i) {
        const ZEBStdListData& row = rows[i];
        if (!read(row)) {
            unread = unread || valid(row.kind);
            continue;
        }
        auto known = std::find(accounts.begin(), accounts.end(), row.account);
        if (known == accounts.end()) {
            accounts.push_back(row.account);
            orderings.push_back(std::make_unique<ZEBCompteOrdering>(row.account));
            known = accounts.end() - 1;
        }
        places.push_back({UInt32(known - accounts.begin()), UInt32(row.operationId), UInt32(i)});
    }
    // By account, operation, row: a stable radix pass on the first two.
    static thread_local std::vector<OperationSortKeys::Lead> byOperation, room;
    byOperation.resize(places.size());
    for (size_t p = 0; p < places.size(); ++p)
        byOperation[p] = {UInt64(places[p].account) << 32 | places[p].operation, 0, UInt32(p)};
    OperationSortKeys::SortLeadWords(byOperation, room);
    {
        static thread_local std::vector<Place> inOrder;
        inOrder.resize(places.size());
        for (size_t p = 0; p < places.size(); ++p)
            inOrder[p] = places[byOperation[p].at];
        places.swap(inOrder);
    }
    struct Keys {
        OperationSortKeys::Cell first, second;
        UInt32 day;
        SInt32 operation;
        UInt32 firstRow;   // the first of its rows
    };
    static thread_local std::vector<Keys> keyed;
    keyed.clear();
    keyed.reserve(places.size());
    constexpr UInt32 kNone = ~UInt32(0);
    static thread_local std::vector<UInt32> rowKey;
    rowKey.assign(count, kNone);
    // Each operation's leading words, taken while its keys are at hand.
    const bool firstIsText = OperationSortKeys::IsTextKey(sort.key1);
    const bool secondIsText = OperationSortKeys::IsTextKey(sort.key2);
    static thread_local std::vector<OperationSortKeys::Lead> leads;
    leads.clear();
    // Only the fields the keys read, taken from each record, the next ones foreseen.
    const OperationFields fields{sort.key1, sort.key2};
    constexpr size_t kAhead = 16;
    Operation op{};   // the bytes past a label's end read (and masked) by its ranking
    for (size_t p = 0; p < places.size(); ++p) {
        const Place& place = places[p];
        if (p == 0 || place.account != places[p - 1].account || place.operation != places[p - 1].operation) {
            if (p + kAhead < places.size())
                accounts[places[p + kAhead].account]->ForeseeOperationFields(places[p + kAhead].operation, fields);
            ZEBCompte* account = accounts[place.account];
            account->GetOperationFields(place.operation, fields, op);
            ZEBCompteOrdering* ordering = orderings[place.account].get();
            const OperationSortKeys::Cell first = keys.Make(ordering, op, nullptr, sort.key1),
                                          second = keys.Make(ordering, op, nullptr, sort.key2);
            keyed.push_back({first, second, OperationSortKeys::DayOf(op, first, sort.key1, second, sort.key2, days),
                             SInt32(place.operation), place.row});
            leads.push_back(OperationSortKeys::LeadOf(first, firstIsText, sort.ascending1 != 0, second, secondIsText,
                                                      sort.ascending2 != 0, UInt32(keyed.size() - 1)));
        }
        keyed.back().firstRow = std::min(keyed.back().firstRow, place.row);
        rowKey[place.row] = UInt32(keyed.size() - 1);
    }
    // CompareSortKeys' order of two operations; those it finds equal (in two accounts) in
    // the order of their first rows, as a stable sort leaves them.
    const auto compare = [&](UInt32 x, UInt32 y) {
        const Keys& a = keyed[x];
        const Keys& b = keyed[y];
        SInt32 result = keys.Compare(a.first, b.first);
        if (result != 0)
            return sort.ascending1 ? result : -result;
        result = keys.Compare(a.second, b.second);
        if (result != 0)
            return sort.ascending2 ? result : -result;
        if (a.day != b.day)
            return a.day < b.day ? -1 : 1;
        return a.operation == b.operation ? 0 : (a.operation < b.operation ? -1 : 1);
    };
    const auto before = [&](UInt32 x, UInt32 y) {
        const SInt32 result = compare(x, y);
        return result != 0 ? result < 0 : keyed[x].firstRow < keyed[y].firstRow;
    };
    if (unread) {
        // Rows that compare by kind alone with every other: the comparison itself, kept stable.
        std::stable_sort(order.begin(), order.end(), [&](UInt32 x, UInt32 y) {
            const ZEBStdListData& a = rows[x];
            const ZEBStdListData& b = rows[y];
            if (!read(a) || !read(b) || rowKey[x] == rowKey[y])
                return SInt32(a.kind) - SInt32(b.kind) < 0;
            return compare(rowKey[x], rowKey[y]) < 0;
        });
        return order;
    }
    OperationSortKeys::SortLeads(leads, room, before);
    // Each row's place: kind 0 first, then the operations in that order, then the other
    // kinds in theirs; within a place in their order (a stable counting sort), then one
    // operation's rows by kind.
    const UInt32 operations = UInt32(keyed.size());
    const UInt32 placesCount = operations + 1 + 256;
    static thread_local std::vector<UInt32> rank, start, fill;
    rank.resize(operations);
    for (UInt32 p = 0; p < operations; ++p)
        rank[leads[p].at] = 1 + p;
    const auto placeOf = [&](size_t i) {
        const UInt32 k = rowKey[i];
        if (k != kNone)
            return rank[k];
        return rows[i].kind == 0 ? 0u : operations + 1 + rows[i].kind;
    };
    start.assign(size_t(placesCount) + 1, 0);
    for (size_t i = 0; i < count; ++i)
        ++start[placeOf(i) + 1];
    for (UInt32 p = 0; p < placesCount; ++p)
        start[p + 1] += start[p];
    fill.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < count; ++i)
        order[fill[placeOf(i)]++] = UInt32(i);
    for (UInt32 p = 1; p <= operations; ++p)
        if (start[p + 1] - start[p] > 1)
            std::stable_sort(order.begin() + start[p], order.begin() + start[p + 1],
                             [&](UInt32 x, UInt32 y) { return rows[x].kind < rows[y].kind; });
    return order;
}

void ZEBStdListOwner::SortRows(std::vector<ZEBStdListData>& rows, const ZEBStdListSort& sort)
{
    if (rows.size() < 2)
        return;
    const std::vector<UInt32>& order = SortOrder(rows.data(), rows.size(), sort);
    static thread_local std::vector<ZEBStdListData> sorted;   // the rows sorted before, once swapped
    sorted.resize(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = rows[order[i]];
    rows.swap(sorted);
}

void ZEBStdListOwner::SortRows(CPBroadcastArray_T<ZEBStdListData>& rows, const ZEBStdListSort& sort)
{
    const UInt32 count = rows.GetCount();
    // The rows read where they lie, rewritten once in their order (in one batch, however
    // few).
    static thread_local std::vector<ZEBStdListData> copy;
    copy.resize(count);
    if (count > 0)
        std::memcpy(static_cast<void*>(copy.data()), rows.ItemsInPlace(), size_t(count) * sizeof(ZEBStdListData));
    const std::vector<UInt32>& order = SortOrder(copy.data(), count, sort);
    CPStackArrayLoad batch(rows);
    rows.RemoveAll();
    if (count > 0)
        rows.AppendItemsInOrder(count, copy.data(), order.data());
}

bool ZEBStdListOwner::EqualKeys(const ZEBStdListData& a, const ZEBStdListData& b)
{
    if (a.kind != b.kind || a.account != b.account)
        return false;
    if (a.kind == 1 || a.kind == 3)
        return a.operationId == b.operationId;
    if (a.kind == 2)
        return a.sousOperationId == b.sousOperationId;
    return true;
}
