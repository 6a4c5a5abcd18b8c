#include "reports/group/ZEBUserListeAllCategories.h"

#include "core/CPAlerts.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "ui/CPWindow.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"

ZEBUserListeAllCategories::ZEBUserListeAllCategories(ZEBUserPreferences* group)
    : ZEBUserCategoriesListe(group, 1036, 1046, 10006)
{
}

void ZEBUserListeAllCategories::GetListTitle(PString& out)
{
    out = PString(360, 59);
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetFileName(name);
    CPReplacePlaceholders(out, name);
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
