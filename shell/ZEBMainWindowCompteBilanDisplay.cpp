#include "shell/ZEBMainWindowCompteBilanDisplay.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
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

// A report with the page's answers to its hooks.
template <class Base>
class ZEBMainWindowCompteBilanDisplay::PageReport : public Base {
public:
    template <class... Args>
    PageReport(ZEBMainWindowCompteBilanDisplay& page, Args&&... args)
        : Base(std::forward<Args>(args)...), mPage(page)
    {
    }
    void DisplayModeChanged() override
    {
        Base::DisplayModeChanged();
        mPage.DisplayModeChanged();
    }
    void PeriodChanged() override
    {
        Base::PeriodChanged();
        mPage.PeriodChanged();
    }
    CPPopUpButton* GetCurrencyPopUp() override
    {
        return mPage.mFrame && mPage.mFrame->GetCurrencyPopUp() ? mPage.mFrame->GetCurrencyPopUp() : nullptr;
    }
    void TableSelectionChanged() override { mPage.TableSelectionChanged(); }

protected:
    ZEBMainWindowCompteBilanDisplay& mPage;
};

class ZEBMainWindowCompteBilanDisplay::Bilan : public PageReport<ZEBCompteBilan> {
public:
    using PageReport::PageReport;
    void ShowCategoriesSettings() override { mPage.ShowSettings(kZEBCompteCategoriesPage); }
};

class ZEBMainWindowCompteBilanDisplay::SubBilan : public PageReport<ZEBCompteSubBilan> {
public:
    using PageReport::PageReport;
    void ShowCategoriesSettings() override { mPage.ShowSettings(kZEBCompteCategoriesPage); }
};

class ZEBMainWindowCompteBilanDisplay::Affectations : public PageReport<ZEBCompteAffectations> {
public:
    using PageReport::PageReport;
    void ShowAllocationsSettings() override { mPage.ShowSettings(kZEBCompteAllocationsPage); }
};

class ZEBMainWindowCompteBilanDisplay::Croise : public PageReport<ZEBCompteBilanCroise> {
public:
    using PageReport::PageReport;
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
    : ZEBReportFramePage(request.window, request.documentId, request.pageId, request.holder,
                         *static_cast<ZEBCompte*>(request.document))
{
    ZEBCompte& account = GetAccount();
    SInt16 tableId = kZEBCompteBilanModuleID;
    // The account deletes its modules with itself; the page knows by the broadcaster.
    if (request.pageId == kZEBCompteBilanPage) {
        mReport = new Bilan(*this, account, UInt8(0), static_cast<CPResourceSet*>(account.GetCategories()), true);
    } else if (request.pageId == kZEBCompteBilanAffectationsPage) {
        mReport = new Affectations(*this, account, true);
        tableId = kZEBCompteAffectationsModuleID;
    } else if (request.pageId == kZEBCompteBilanCroisePage) {
        mReport = new Croise(*this, account, true);
        tableId = kZEBCompteBilanCroiseModuleID;
    } else {
        mReport = new SubBilan(*this, account, SubKindOf(request.pageId), true);
    }
    try {
        mReport->AttachListener(this);
        mReport->SetWindow(request.window.GetWindow());
        ZEBReportFrameModel model;
        model.module = mReport;
        model.table = mReport->GetReportTable();
        model.corner = mReport->GetReportTopLeft();
        model.columns = mReport->GetReportColumns();
        model.rows = mReport->GetReportRows();
        model.tableSettings = account.GetTablePrefs();
        model.tableId = tableId;
        model.context = &account;
        model.splitRecords = account.GetModuleDisplayPrefs();
        mFrame = std::make_unique<ZEBMainWindowReportFrame>(*this, model);
        CPCommandHandler* target = static_cast<CPWindowOwner*>(mReport);
        mFrame->FillReportStrip(target, mReport->GetPeriod(), mReport->GetDisplayMode(), mReport->CountMonths(),
                                ZEBUserPreferences::GetCurrent());
        mFrame->GetCurrencyPopUp()->ShowCurrency(mReport->GetCurrency());
        mReport->AttachWindow(request.window.GetWindow());
        mReport->AttachTableView(mFrame->GetTableView());
        mBuilt = true;
        TableSelectionChanged();
    } catch (...) {
        mFrame.reset();
        if (GetReport()) {
            mReport->SetWindow(nullptr);
            delete mReport;
        }
        throw;
    }
}

ZEBMainWindowCompteBilanDisplay::~ZEBMainWindowCompteBilanDisplay()
{
    ZEBCompteReport* report = GetReport();
    if (report)
        report->AttachTableView(nullptr);
    mFrame.reset();
    if (report) {
        // The window is the main window's: the module leaves it without closing it.
        report->SetWindow(nullptr);
        delete report;
    }
}

ZEBCompteReport* ZEBMainWindowCompteBilanDisplay::GetReport()
{
    return mReport && IsListeningTo(static_cast<CPBroadcaster*>(mReport)) ? mReport : nullptr;
}

ZEBModule* ZEBMainWindowCompteBilanDisplay::GetModule() { return GetReport(); }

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

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowCompteBilanDisplay::CreateSubDisplay(SInt32 subId,
                                                                                        CPContainerView& holder)
{
    return mFrame->CreateSubDisplay(subId, holder);
}

void ZEBMainWindowCompteBilanDisplay::DisplayModeChanged()
{
    if (mFrame)
        if (ZEBCompteReport* report = GetReport())
            mFrame->ShowDisplayMode(report->GetDisplayMode());
}

void ZEBMainWindowCompteBilanDisplay::PeriodChanged()
{
    if (mFrame)
        mFrame->ShowPeriod();
}

void ZEBMainWindowCompteBilanDisplay::TableSelectionChanged()
{
    if (mFrame && mBuilt)
        mFrame->FollowSelection();
}

void ZEBMainWindowCompteBilanDisplay::ShowSettings(SInt32 pageId)
{
    ZEBMainWindow& window = GetMainWindow();
    SInt32 documentId = 0;
    if (!window.FindAccountTreeId(&GetAccount(), documentId))
        return;
    window.SelectDocument(documentId);
    window.ShowPage(pageId);
}

bool ZEBMainWindowCompteBilanDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return true;
    ZEBCompteReport* report = GetReport();
    return report && report->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteBilanDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowCompteDisplay::RunCommand(command);
    ZEBCompteReport* report = GetReport();
    return report && report->GetCommandState(command, enabled, marked) && report->RunCommand(command);
}

bool ZEBMainWindowCompteBilanDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    ZEBCompteReport* report = GetReport();
    return report && report->HandleKey(character, modifiers);
}

void ZEBMainWindowCompteBilanDisplay::Register()
{
    for (SInt32 page = kZEBCompteBilanPage; page <= kZEBCompteBilanCroisePage; ++page)
        ZEBPageFactory::Register(kZEBAccountKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteBilanDisplay>(request));
        });
}
