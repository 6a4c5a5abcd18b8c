#include "ui/lists/ZEBStdListOwner.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "account/sets/ZEBCompteTauxTVASet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "account/ZEBCompteOrdering.h"
#include "records/OperationOrdering.h"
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
