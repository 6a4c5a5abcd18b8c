#include "reports/group/ZEBUserAffectationsListe.h"

#include "core/CPAlerts.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Affectation.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserAffectationDetailFilter.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt16 kAllocationTexts = 355;   // 1 the new name, 2 the merge question
constexpr SInt16 kOpenAllQuestion = 90;    // of list 353: open the group's accounts first?

} // namespace

// --- The rows -------------------------------------------------------------------------------

bool ZEBUserAffectationsProvider::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (!ZEBUserDataViewerResourceHandlerProvider::GetColumnInfo(column, info))
        return false;
    SInt16 field = 0;
    if (column == kCPUserOrderColumn || !GetColumnField(column, field))
        return true;   // the user-order column as the base gives it
    if (field == 1 || field == kZEBAffectationsListColorField) {
        info.visibleByDefault = true;
        info.width = field == 1 ? 250 : 100;
        if (field == kZEBAffectationsListColorField)
            info.alignment = 0;
    } else {
        info.visibleByDefault = false;
        info.alwaysVisible = false;
    }
    return true;
}

bool ZEBUserAffectationsProvider::GetRowColor(UInt32 row, CPRGBColor& out)
{
    CPResourceSet* set = GetSet();
    Affectation record;
    return set && row >= 1 && set->SafeRead(set->IdAt(SInt16(row)), &record, sizeof record) && mGroup &&
           mGroup->GetColor(record.colorID, out);
}

void ZEBUserAffectationsProvider::GetCellText(UInt32 row, SInt16 column, StringPtr out)
{
    ZEBUserDataViewerResourceHandlerProvider::GetCellText(row, column, out);
    SInt16 field = 0;
    if (!GetColumnField(column, field) || field != kZEBAffectationsListColorField)
        return;
    CPResourceSet* set = GetSet();
    Affectation record;
    if (!set || row < 1 || !set->SafeRead(set->IdAt(SInt16(row)), &record, sizeof record))
        return;
    CPRGBColor colour{0, 0, 0};
    Str255 name = {};
    if (mGroup && mGroup->GetColor(record.colorID, colour, name) && name[0] > 0)
        CPCopyPString(name, out);
}

// --- The list -------------------------------------------------------------------------------

ZEBUserAffectationsListe::ZEBUserAffectationsListe(ZEBUserPreferences* group)
    : ZEBUserDataViewer(group, true, 1038, 1051, 10011), mHandler(std::make_unique<ZEBUserAffectationHandler>(group))
{
    mStructure = std::make_unique<ZEBAffectationDataStructure>(mHandler->GetSet());
    SetDataProvider(new ZEBUserAffectationsProvider(group, mHandler.get(), mStructure.get()), true);
}

ZEBUserAffectationsListe::~ZEBUserAffectationsListe() { SetDataProvider(nullptr, false); }

void ZEBUserAffectationsListe::GetListTitle(PString& out)
{
    out = PString(360, 43);
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetShownName(name);
    CPReplacePlaceholders(out, name);
}

void ZEBUserAffectationsListe::Install(CPPane* container)
{
    ZEBUserDataViewer::Install(container);
    if (CPWindow* window = GetWindow()) {
        PString title;
        GetListTitle(title);
        window->SetTitle(title);
    }
}

ZEBUserDetail* ZEBUserAffectationsListe::OpenAllocationDetail(UInt32 row)
{
    ZEBUserPreferences* group = GetGroup();
    CPDataViewerDataProvider* rows = GetDataProvider();
    if (!group || !rows || row < 1 || row > rows->RowCount())
        return nullptr;
    const ResID id = ResID(SInt16(rows->IdAtRow(row)));
    if (!group->AreModuleAccountsOpen(2) && CPAskYesNoFromList(353, kOpenAllQuestion))
        group->OpenModuleAccounts(2);
    return ZEBUserDetail::Open(group, std::make_unique<ZEBUserAffectationDetailFilter>(group, id));
}

bool ZEBUserAffectationsListe::RenameAllocation(ResID id)
{
    return RenameMasterRecord(ZEBMasterKind::kAllocations, mHandler->GetSet(), id, kAllocationTexts);
}

void ZEBUserAffectationsListe::ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account,
                                                    bool add, bool copy)
{
    ApplyNamedRecord(*mHandler, account.GetAllocationSet(), id, name, account, add, copy,
                     [&](ResID own, ConstStr255Param now) { account.RenameAffectation(own, now); });
}

void ZEBUserAffectationsListe::RenameRecordInAccount(ResID, ConstStr255Param oldName, ConstStr255Param newName,
                                                     ZEBGroupAccount& account)
{
    ResID existing = 0;
    if (CPEqualStrings(oldName, newName, true) || !ZEBFindNamedRecord(account.GetAllocationSet(), oldName, existing))
        return;
    // The account merges into its allocation of the new name when it has one.
    account.RenameAffectation(existing, newName);
}

void ZEBUserAffectationsListe::RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account)
{
    CPResourceSet* own = account.GetAllocationSet();
    ResID existing = 0;
    if (ZEBFindNamedRecord(own, name, existing) && !account.IsAffectationUsed(existing, nullptr))
        own->Remove(existing);
}

void ZEBUserAffectationsListe::GetRecordName(ResID id, StringPtr outName)
{
    outName[0] = 0;
    if (CPResourceSet* set = mHandler->GetSet())
        set->GetName(id, outName);
}

std::unique_ptr<CPDataViewerListView> ZEBUserAffectationsListe::MakeListView(CPWindow* window,
                                                                            CPPaneContainer* container, SInt32 id,
                                                                            SInt32 left, SInt32 top, SInt32 width,
                                                                            SInt32 height, UInt32 autoresize)
{
    return std::make_unique<ZEBUserAffectationsListView>(this, window, container, id, left, top, width, height,
                                                         autoresize);
}

// --- The list pane --------------------------------------------------------------------------

ZEBUserAffectationsListView::ZEBUserAffectationsListView(ZEBUserAffectationsListe* list, CPWindow* window,
                                                         CPPaneContainer* container, SInt32 id, SInt32 left,
                                                         SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPDataViewerListView(list, window, container, id, left, top, width, height, autoresize), mList(list)
{
}

void ZEBUserAffectationsListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                           CPListHeaderStyle style, bool selected)
{
    auto* rows = mList ? dynamic_cast<ZEBUserAffectationsProvider*>(mList->GetDataProvider()) : nullptr;
    SInt16 field = 0;
    if (!rows || !rows->GetColumnField(id, field) || field != kZEBAffectationsListColorField) {
        CPDataViewerListView::DrawCell(env, line, id, r, style, selected);
        return;
    }
    CPRGBColor colour{0, 0, 0};
    if (rows->GetRowColor(mList->GetRowItem(UInt32(line)), colour)) {
        env.RGBForeColor(RGBColor{colour.red, colour.green, colour.blue});
        env.PaintRect(Rect{SInt16(r.top + 1), SInt16(r.left + 2), SInt16(r.bottom - 3), SInt16(r.left + 27)});
    }
    Rect text = r;
    text.left = SInt16(r.left + 27);
    CPDataViewerListView::DrawCell(env, line, id, text, style, selected);
}
