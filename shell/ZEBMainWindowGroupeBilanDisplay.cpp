#include "shell/ZEBMainWindowGroupeBilanDisplay.h"

#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "reports/group/ZEBUserSubBilan.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"

// A report with the page's answers to its hooks; the group's currencies changed, the
// pop-up is filled again first.
template <class Report>
class ZEBMainWindowGroupeReportDisplay::PageReport : public Hooked<Report> {
public:
    using Hooked<Report>::Hooked;
    void RefreshCurrency() override
    {
        this->mPage.RefillCurrencies();
        Report::RefreshCurrency();
    }
};

class ZEBMainWindowGroupeReportDisplay::Bilan : public PageReport<ZEBUserBilan> {
public:
    using PageReport::PageReport;
    void EditCategories() override { mPage.ShowSettings(kZEBGroupCategoriesPage); }
};

class ZEBMainWindowGroupeReportDisplay::SubBilan : public PageReport<ZEBUserSubBilan> {
public:
    using PageReport::PageReport;
    void EditCategories() override { mPage.ShowSettings(kZEBGroupCategoriesPage); }
};

class ZEBMainWindowGroupeReportDisplay::Affectations : public PageReport<ZEBUserAffectations> {
public:
    using PageReport::PageReport;
    void EditAllocations() override { mPage.ShowSettings(kZEBGroupAllocationsPage); }
};

class ZEBMainWindowGroupeReportDisplay::Croise : public PageReport<ZEBUserBilanCroise> {
public:
    using PageReport::PageReport;
    void EditCategories() override { mPage.ShowSettings(kZEBGroupCategoriesPage); }
    void EditAllocations() override { mPage.ShowSettings(kZEBGroupAllocationsPage); }
};

namespace {
// The sub-reports' kinds by page: 1202 revenue (2), 1203 expenses (1), 1204 savings (3).
UInt8 SubKindOf(SInt32 page) { return page == kZEBGroupBilanRecettesPage ? 2 : page == kZEBGroupBilanDepensesPage ? 1 : 3; }
}  // namespace

ZEBMainWindowGroupeReportDisplay::ZEBMainWindowGroupeReportDisplay(const ZEBPageRequest& request)
    : ZEBMonthReportPage(request.window, request.documentId, request.pageId, request.holder,
                         static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document))
{
    const SInt32 page = request.pageId;
    SInt16 tableId = kZEBBilanModuleID;
    ZEBUserReport* report = nullptr;
    // The group deletes its modules with itself; the page knows by the broadcaster.
    if (page == kZEBGroupBilanPage) {
        report = new Bilan(*this, mGroup, UInt8(0), static_cast<CPResourceSet*>(mGroup->GetCategories()), true);
    } else if (page >= kZEBGroupBilanRecettesPage && page <= kZEBGroupBilanEpargnePage) {
        report = new SubBilan(*this, mGroup, SubKindOf(page), true);
    } else if (page == kZEBGroupBilanAffectationsPage) {
        report = new Affectations(*this, mGroup, true);
        tableId = kZEBAffectationsModuleID;
    } else {
        report = new Croise(*this, mGroup, true);
        tableId = kZEBBilanCroiseModuleID;
    }
    CPWindow* window = request.window.GetWindow();
    BuildOver(report, [&] {
        BuildReportFrame(window, *mGroup, tableId, mGroup);
        if (auto* bilan = dynamic_cast<ZEBUserBilan*>(report))
            bilan->SetUpWindow(window);
        else if (auto* allocations = dynamic_cast<ZEBUserAffectations*>(report))
            allocations->SetUpWindow(window);
        else if (auto* cross = dynamic_cast<ZEBUserBilanCroise*>(report))
            cross->SetUpWindow(window);
        report->SetTableView(mFrame->GetTableView());
    });
}

ZEBMainWindowGroupeReportDisplay::~ZEBMainWindowGroupeReportDisplay() { ReleaseModule(); }

SInt16 ZEBMainWindowGroupeReportDisplay::GetReportMenuID() const
{
    switch (GetPageId()) {
    case kZEBGroupBilanAffectationsPage: return 6500;
    case kZEBGroupBilanCroisePage: return 6600;
    default: return 5100;
    }
}

SInt16 ZEBMainWindowGroupeReportDisplay::GetEditMenuID() const { return SInt16(GetReportMenuID() + 1); }

void ZEBMainWindowGroupeReportDisplay::RefillCurrencies()
{
    if (mFrame && mFrame->GetCurrencyPopUp())
        mFrame->GetCurrencyPopUp()->FillItems();
}

void ZEBMainWindowGroupeReportDisplay::ShowSettings(SInt32 pageId) { GetMainWindow().ShowPage(pageId); }

// "Catégories" on the allocations page, while the report lives.
bool ZEBMainWindowGroupeReportDisplay::IsAllocationsCommand(CPCommand command)
{
    return command == 4110 && GetPageId() == kZEBGroupBilanAffectationsPage && GetReport();
}

bool ZEBMainWindowGroupeReportDisplay::GetPageCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (!IsAllocationsCommand(command))
        return false;
    enabled = true;
    marked = false;
    return true;
}

bool ZEBMainWindowGroupeReportDisplay::RunPageCommand(CPCommand command)
{
    if (!IsAllocationsCommand(command))
        return false;
    ShowSettings(kZEBGroupAllocationsPage);
    return true;
}

CPCommand ZEBMainWindowGroupeReportDisplay::ModuleCommand(CPCommand command)
{
    return command == 4111 && GetPageId() == kZEBGroupBilanAffectationsPage ? CPCommand(kZEBAffectationsSortCommand)
                                                                             : command;
}

void ZEBMainWindowGroupeReportDisplay::Register()
{
    for (SInt32 page = kZEBGroupBilanPage; page <= kZEBGroupBilanCroisePage; ++page)
        ZEBPageFactory::Register(kZEBGroupKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeReportDisplay>(request));
        });
}
