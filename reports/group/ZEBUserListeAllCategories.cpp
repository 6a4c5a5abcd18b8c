#include "reports/group/ZEBUserListeAllCategories.h"

#include "core/CPAlerts.h"
#include "group/ZEBUserColorsSet.h"
#include "records/Categorie.h"
#include "storage/CPResourceSet.h"
#include "ui/CPGraphicEnv.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/ZEBUserReport.h"
#include "ui/CPWindow.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"

ZEBUserListeAllCategories::ZEBUserListeAllCategories(ZEBUserPreferences* group)
    : ZEBUserCategoriesListe(group, 1036, 1046, 10006)
{
    if (group)
        group->SetCategoriesList(this);
}

ZEBUserListeAllCategories::~ZEBUserListeAllCategories()
{
    if (ZEBUserPreferences* group = GetGroup(); group && group->GetCategoriesList() == this)
        group->SetCategoriesList(nullptr);
}

std::unique_ptr<CPDataViewerListView> ZEBUserListeAllCategories::MakeListView(CPWindow* window,
                                                                             CPPaneContainer* container, SInt32 id,
                                                                             SInt32 left, SInt32 top, SInt32 width,
                                                                             SInt32 height, UInt32 autoresize)
{
    return std::make_unique<ZEBUserCategoriesListView>(GetGroup(), this, window, container, id, left, top, width,
                                                       height, autoresize);
}

void ZEBUserListeAllCategories::GetListTitle(PString& out)
{
    out = ZEBReportGroupTitle(GetGroup(), 59);
}

void ZEBUserListeAllCategories::Install(CPPane* container)
{
    ZEBUserCategoriesListe::Install(container);
    if (CPWindow* window = GetWindow()) {
        PString title;
        GetListTitle(title);
        window->SetTitle(title);
    }
}

ZEBUserDetail* ZEBUserListeAllCategories::OpenCategoryDetail(UInt32 row)
{
    ZEBUserPreferences* group = GetGroup();
    CPDataViewerDataProvider* rows = GetDataProvider();
    if (!group || !rows || row < 1 || row > rows->RowCount())
        return nullptr;
    const ResID id = ResID(SInt16(rows->IdAtRow(row)));
    if (!group->AreModuleAccountsOpen(2) && CPAskYesNoFromList(353, 90))
        group->OpenModuleAccounts(2);
    auto filter = std::make_unique<ZEBUserCategorieDetailFilter>(group, id);
    filter->SetShowRunningTotal(true);
    return ZEBUserDetail::Open(group, std::move(filter));
}

// --- The list pane --------------------------------------------------------------------------

namespace {
constexpr SInt16 kColourField = 5;
} // namespace

ZEBUserCategoriesListView::ZEBUserCategoriesListView(ZEBUserPreferences* group, CPDataViewer* viewer,
                                                     CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                     SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                     UInt32 autoresize)
    : CPDataViewerListView(viewer, window, container, id, left, top, width, height, autoresize), mGroup(group),
      mColors(group ? group->GetColors() : nullptr)
{
    SetFocusRing(false);
    SetAlternatingRows(group && group->GetAlternatingRows());
}

bool ZEBUserCategoriesListView::LineColour(SInt32 line, CPRGBColor& out)
{
    CPDataViewer* viewer = GetViewer();
    CPDataViewerDataProvider* rows = viewer ? viewer->GetDataProvider() : nullptr;
    auto* resources = dynamic_cast<CPDataViewerResourceProvider*>(rows);
    CPResourceSet* set = resources ? resources->GetSet() : nullptr;
    if (!mGroup || !mColors || !set || line < 1)
        return false;
    const UInt32 row = viewer->GetRowItem(UInt32(line));
    if (row < 1 || row > UInt32(set->Count()))
        return false;
    Categorie record;
    if (!set->SafeRead(set->IdAt(SInt16(row)), &record, sizeof record))
        return false;
    return record.colorID >= 0 && record.colorID <= 31 && mGroup->GetColor(ResID(record.colorID), out);
}

void ZEBUserCategoriesListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                         CPListHeaderStyle style, bool selected)
{
    CPDataViewer* viewer = GetViewer();
    CPDataViewerDataProvider* rows = viewer ? viewer->GetDataProvider() : nullptr;
    SInt16 field = 0;
    CPRGBColor colour{0, 0, 0};
    if (!rows || !rows->GetColumnField(SInt16(id), field) || field != kColourField || !LineColour(line, colour)) {
        CPDataViewerListView::DrawCell(env, line, id, r, style, selected);
        return;
    }
    env.SaveState();
    env.RGBForeColor(RGBColor{colour.red, colour.green, colour.blue});
    env.PaintRoundRect(Rect{SInt16(r.top + 1), SInt16(r.left + 2), SInt16(r.bottom - 3), SInt16(r.left + 27)}, 4);
    env.RestoreState();
    Rect text = r;
    text.left = SInt16(r.left + 27);
    CPDataViewerListView::DrawCell(env, line, id, text, style, selected);
}
