#include "ui/lists/ZEBStdListOwner.h"

#include <algorithm>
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

void ZEBStdListOwner::SortRows(std::vector<ZEBStdListData>& rows, const ZEBStdListSort& sort)
{
    if (rows.size() < 2)
        return;
    CPDateZoneHold zone;
    // Kept from one sort to the next with the rooms below (see them).
    static thread_local OperationSortKeys keys;
    keys.Clear();
    keys.Reserve(rows.size());
    CPDayNumbers days;
    auto valid = [](UInt8 kind) { return kind >= 1 && kind <= 3; };
    // The rows' accounts (a few), each read through one ordering for the whole sort.
    std::vector<ZEBCompte*> accounts;
    std::vector<std::unique_ptr<ZEBCompteOrdering>> orderings;
    // Each operation read once, in its account's order: the rows by account, operation.
    struct Place {
        UInt32 account;
        UInt32 operation;
        UInt32 row;
    };
    // The sort's working rooms, kept from one sort to the next: a large list sorted again
    // reuses them rather than faulting fresh pages in.
    static thread_local std::vector<Place> places;
    places.clear();
    places.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ZEBStdListData& row = rows[i];
        if (!valid(row.kind) || !row.account)
            continue;
        auto known = std::find(accounts.begin(), accounts.end(), row.account);
        if (known == accounts.end()) {
            accounts.push_back(row.account);
            orderings.push_back(std::make_unique<ZEBCompteOrdering>(row.account));
            known = accounts.end() - 1;
        }
        places.push_back({UInt32(known - accounts.begin()), UInt32(row.operationId), UInt32(i)});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.account != b.account ? a.account < b.account : a.operation < b.operation;
    });
    struct Keys {
        OperationSortKeys::Cell first, second;
        UInt32 day;
    };
    static thread_local std::vector<Keys> keyed;
    keyed.clear();
    keyed.reserve(places.size());
    static thread_local std::vector<UInt32> rowKey;
    rowKey.assign(rows.size(), 0);
    // Only the fields the keys read, taken from each record.
    const OperationFields fields{sort.key1, sort.key2};
    Operation op;
    for (size_t p = 0; p < places.size(); ++p) {
        const Place& place = places[p];
        if (p == 0 || place.account != places[p - 1].account || place.operation != places[p - 1].operation) {
            ZEBCompte* account = accounts[place.account];
            account->GetOperationFields(place.operation, fields, op);
            ZEBCompteOrdering* ordering = orderings[place.account].get();
            const OperationSortKeys::Cell first = keys.Make(ordering, op, nullptr, sort.key1),
                                          second = keys.Make(ordering, op, nullptr, sort.key2);
            keyed.push_back({first, second, OperationSortKeys::DayOf(op, first, sort.key1, second, sort.key2, days)});
        }
        rowKey[place.row] = UInt32(keyed.size() - 1);
    }
    // What a comparison reads, side by side: the first key's number and first sixteen
    // characters, the second's number, the day; most comparisons read nothing else.
    struct Entry {
        UInt64 number, head, next, second;
        UInt32 length, day;
        UInt32 row;
    };
    static thread_local std::vector<Entry> entries;
    entries.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Keys own = keyed.empty() ? Keys{} : keyed[rowKey[i]];
        entries[i] = {own.first.number, own.first.head, own.first.next, own.second.number,
                      own.first.length, own.day, UInt32(i)};
    }
    const bool up = sort.ascending1, up2 = sort.ascending2;
    const bool secondIsNumber = !OperationSortKeys::IsTextKey(sort.key2);
    // CompareSortKeys' order.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& x, const Entry& y) {
        const ZEBStdListData& a = rows[x.row];
        const ZEBStdListData& b = rows[y.row];
        if (!valid(a.kind) || !valid(b.kind) || (a.account == b.account && a.operationId == b.operationId) ||
            !a.account || !b.account)
            return SInt32(a.kind) - SInt32(b.kind) < 0;
        if (x.number != y.number)
            return (x.number < y.number) == up;
        if (x.head != y.head)
            return (x.head < y.head) == up;
        if (x.next != y.next)
            return (x.next < y.next) == up;
        if (secondIsNumber && (x.length <= 16 || y.length <= 16)) {
            // The first keys equal but for their lengths; the second a number.
            if (x.length != y.length)
                return (x.length < y.length) == up;
            if (x.second != y.second)
                return (x.second < y.second) == up2;
            if (x.day != y.day)
                return x.day < y.day;
            return a.operationId < b.operationId;
        }
        const Keys& ka = keyed[rowKey[x.row]];
        const Keys& kb = keyed[rowKey[y.row]];
        SInt32 result = keys.Compare(ka.first, kb.first);
        if (result != 0)
            return (sort.ascending1 ? result : -result) < 0;
        result = keys.Compare(ka.second, kb.second);
        if (result != 0)
            return (sort.ascending2 ? result : -result) < 0;
        if (ka.day != kb.day)
            return ka.day < kb.day;
        return a.operationId < b.operationId;
    });
    static thread_local std::vector<ZEBStdListData> sorted;   // the rows sorted before, once swapped
    sorted.clear();
    sorted.reserve(rows.size());
    for (const Entry& e : entries)
        sorted.push_back(rows[e.row]);
    rows.swap(sorted);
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
