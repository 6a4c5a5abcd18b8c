#include "shell/ZEBMainWindowCompteBilanDisplay.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "reports/account/ZEBCompteAffectations.h"
#include "reports/account/ZEBCompteBilan.h"
#include "reports/account/ZEBCompteBilanCroise.h"
#include "reports/account/ZEBCompteSubBilan.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "ui/menus/CPMenuBar.h"

class ZEBMainWindowCompteBilanDisplay::Bilan : public Hooked<ZEBCompteBilan> {
public:
    using Hooked::Hooked;
    void ShowCategoriesSettings() override { mPage.ShowSettings(kZEBCompteCategoriesPage); }
};

class ZEBMainWindowCompteBilanDisplay::SubBilan : public Hooked<ZEBCompteSubBilan> {
public:
    using Hooked::Hooked;
    void ShowCategoriesSettings() override { mPage.ShowSettings(kZEBCompteCategoriesPage); }
};

class ZEBMainWindowCompteBilanDisplay::Affectations : public Hooked<ZEBCompteAffectations> {
public:
    using Hooked::Hooked;
    void ShowAllocationsSettings() override { mPage.ShowSettings(kZEBCompteAllocationsPage); }
};

class ZEBMainWindowCompteBilanDisplay::Croise : public Hooked<ZEBCompteBilanCroise> {
public:
    using Hooked::Hooked;
    void ShowCategoriesSettings() override { mPage.ShowSettings(kZEBCompteCategoriesPage); }
    void ShowAllocationsSettings() override { mPage.ShowSettings(kZEBCompteAllocationsPage); }
};

namespace {
// The sub-reports' kinds by page: 2102 revenue (2), 2103 expenses (1), 2104 savings (3).
UInt8 SubKindOf(SInt32 page)
{
    return page == kZEBCompteBilanRecettesPage ? 2 : page == kZEBCompteBilanDepensesPage ? 1 : 3;
}
}  // namespace

ZEBMainWindowCompteBilanDisplay::ZEBMainWindowCompteBilanDisplay(const ZEBPageRequest& request)
    : ZEBMonthReportPage(request.window, request.documentId, request.pageId, request.holder,
                         *static_cast<ZEBCompte*>(request.document))
{
    ZEBCompte& account = GetAccount();
    SInt16 tableId = kZEBCompteBilanModuleID;
    ZEBCompteReport* report = nullptr;
    // The account deletes its modules with itself; the page knows by the broadcaster.
    if (request.pageId == kZEBCompteBilanPage) {
        report = new Bilan(*this, account, UInt8(0), static_cast<CPResourceSet*>(account.GetCategories()), true);
    } else if (request.pageId == kZEBCompteBilanAffectationsPage) {
        report = new Affectations(*this, account, true);
        tableId = kZEBCompteAffectationsModuleID;
    } else if (request.pageId == kZEBCompteBilanCroisePage) {
        report = new Croise(*this, account, true);
        tableId = kZEBCompteBilanCroiseModuleID;
    } else {
        report = new SubBilan(*this, account, SubKindOf(request.pageId), true);
    }
    CPWindow* window = request.window.GetWindow();
    BuildOver(report, [&] {
        // The general report's table is pane 2 of the top pane, the others' pane 1.
        BuildReportFrame(window, account, tableId, ZEBUserPreferences::GetCurrent(),
                         request.pageId == kZEBCompteBilanPage ? 2 : 1);
        report->AttachWindow(window);
        report->AttachTableView(mFrame->GetTableView());
    });
}

ZEBMainWindowCompteBilanDisplay::~ZEBMainWindowCompteBilanDisplay() { ReleaseModule(); }

SInt16 ZEBMainWindowCompteBilanDisplay::GetReportMenuID() const
{
    return GetPageId() == kZEBCompteBilanCroisePage ? 3000 : 2500;
}

SInt16 ZEBMainWindowCompteBilanDisplay::GetEditMenuID() const { return SInt16(GetReportMenuID() + 1); }

void ZEBMainWindowCompteBilanDisplay::InstallMenus()
{
    ZEBReportFramePage::InstallMenus();
    if (GetPageId() == kZEBCompteBilanAffectationsPage)
        if (CPMenuBar* bar = CPMenuBar::Get(); bar && mFrame->GetReportMenu() != 0) {
            bar->SetItemText(mFrame->GetReportMenu(), 10, PString("Affectations").Data());
            bar->SetItemText(mFrame->GetReportMenu(), 11, PString::FromUTF8("Trier les affectations").Data());
        }
}

void ZEBMainWindowCompteBilanDisplay::ShowSettings(SInt32 pageId)
{
    // Only an account of the group: one merely open in the window has no settings page.
    ZEBMainWindow& window = GetMainWindow();
    ZEBUserPreferences* group = window.GetUserPreferences();
    auto* member = dynamic_cast<ZEBGroupAccount*>(&GetAccount());
    ResID entry = 0;
    if (!group || !member || !group->GetAccounts().GetAccountIdOf(member, entry))
        return;
    SInt32 documentId = 0;
    if (!window.FindAccountTreeId(&GetAccount(), documentId))
        return;
    window.SelectDocument(documentId);
    window.ShowPage(pageId);
}

void ZEBMainWindowCompteBilanDisplay::Register()
{
    for (SInt32 page = kZEBCompteBilanPage; page <= kZEBCompteBilanCroisePage; ++page)
        ZEBPageFactory::Register(kZEBAccountKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteBilanDisplay>(request));
        });
}
