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
    OperationSortKeys keys;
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
    std::vector<Place> places;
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
    std::vector<Keys> keyed;
    keyed.reserve(places.size());
    std::vector<UInt32> rowKey(rows.size(), 0);
    Operation op;
    for (size_t p = 0; p < places.size(); ++p) {
        const Place& place = places[p];
        if (p == 0 || place.account != places[p - 1].account || place.operation != places[p - 1].operation) {
            ZEBCompte* account = accounts[place.account];
            account->GetOperation(place.operation, op);
            ZEBCompteOrdering* ordering = orderings[place.account].get();
            keyed.push_back({keys.Make(ordering, op, nullptr, sort.key1), keys.Make(ordering, op, nullptr, sort.key2),
                             days.Of(op.date)});
        }
        rowKey[place.row] = UInt32(keyed.size() - 1);
    }
    std::vector<UInt32> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = UInt32(i);
    // CompareSortKeys' order.
    std::stable_sort(order.begin(), order.end(), [&](UInt32 i, UInt32 j) {
        const ZEBStdListData& a = rows[i];
        const ZEBStdListData& b = rows[j];
        if (!valid(a.kind) || !valid(b.kind) || (a.account == b.account && a.operationId == b.operationId) ||
            !a.account || !b.account)
            return SInt32(a.kind) - SInt32(b.kind) < 0;
        const Keys& ka = keyed[rowKey[i]];
        const Keys& kb = keyed[rowKey[j]];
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
    std::vector<ZEBStdListData> sorted;
    sorted.reserve(rows.size());
    for (UInt32 i : order)
        sorted.push_back(rows[i]);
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
