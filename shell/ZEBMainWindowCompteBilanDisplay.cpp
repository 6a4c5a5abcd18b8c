#include "shell/ZEBMainWindowCompteBilanDisplay.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "reports/account/ZEBCompteBilan.h"
#include "reports/account/ZEBCompteSubBilan.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"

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
    void ShowCategoriesSettings() override { mPage.ShowCategoriesSettings(); }
    CPPopUpButton* GetCurrencyPopUp() override
    {
        return mPage.mFrame && mPage.mFrame->GetCurrencyPopUp() ? mPage.mFrame->GetCurrencyPopUp() : nullptr;
    }
    void TableSelectionChanged() override { mPage.TableSelectionChanged(); }

private:
    ZEBMainWindowCompteBilanDisplay& mPage;
};

namespace {
// The sub-reports' kinds by page: 2102 revenue (2), 2103 expenses (1), 2104 savings (3).
UInt8 SubKindOf(SInt32 page)
{
    return page == kZEBCompteBilanRecettesPage ? 2 : page == kZEBCompteBilanDepensesPage ? 1 : 3;
}
}  // namespace

ZEBMainWindowCompteBilanDisplay::ZEBMainWindowCompteBilanDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document))
{
    ZEBCompte& account = GetAccount();
    // The account deletes its modules with itself; the page knows by the broadcaster.
    if (request.pageId == kZEBCompteBilanPage)
        mReport = new PageReport<ZEBCompteBilan>(*this, account, UInt8(0),
                                                 static_cast<CPResourceSet*>(account.GetCategories()), true);
    else
        mReport = new PageReport<ZEBCompteSubBilan>(*this, account, SubKindOf(request.pageId), true);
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
        model.tableId = kZEBCompteBilanModuleID;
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
    ZEBCompteBilan* report = GetReport();
    if (report)
        report->AttachTableView(nullptr);
    mFrame.reset();
    if (report) {
        // The window is the main window's: the module leaves it without closing it.
        report->SetWindow(nullptr);
        delete report;
    }
}

ZEBCompteBilan* ZEBMainWindowCompteBilanDisplay::GetReport()
{
    return mReport && IsListeningTo(static_cast<CPBroadcaster*>(mReport)) ? mReport : nullptr;
}

ZEBModule* ZEBMainWindowCompteBilanDisplay::GetModule() { return GetReport(); }

void ZEBMainWindowCompteBilanDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    mFrame->InstallReportMenus(2501, 2500);
}

void ZEBMainWindowCompteBilanDisplay::RemoveMenus()
{
    mFrame->RemoveReportMenus();
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

void ZEBMainWindowCompteBilanDisplay::InitState()
{
    mFrame->InitState();
    PeriodChanged();
}

void ZEBMainWindowCompteBilanDisplay::RestoreState(ZEBDisplayState& state)
{
    mFrame->RestoreState(state);
    PeriodChanged();
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteBilanDisplay::SaveDisplayState()
{
    return mFrame->SaveState(GetDocumentId(), GetPageId(), &GetAccount());
}

void ZEBMainWindowCompteBilanDisplay::BottomPaneCollapsed() { mFrame->FollowSelection(); }
void ZEBMainWindowCompteBilanDisplay::BottomPaneExpanding() { mFrame->FollowSelection(); }

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowCompteBilanDisplay::CreateSubDisplay(SInt32 subId,
                                                                                        CPContainerView& holder)
{
    return mFrame->CreateSubDisplay(subId, holder);
}

void ZEBMainWindowCompteBilanDisplay::DisplayModeChanged()
{
    if (mFrame)
        if (ZEBCompteBilan* report = GetReport())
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

void ZEBMainWindowCompteBilanDisplay::ShowCategoriesSettings()
{
    ZEBMainWindow& window = GetMainWindow();
    SInt32 documentId = 0;
    if (!window.FindAccountTreeId(&GetAccount(), documentId))
        return;
    window.SelectDocument(documentId);
    window.ShowPage(kZEBCompteCategoriesPage);
}

bool ZEBMainWindowCompteBilanDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return true;
    ZEBCompteBilan* report = GetReport();
    return report && report->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteBilanDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowCompteDisplay::RunCommand(command);
    ZEBCompteBilan* report = GetReport();
    return report && report->GetCommandState(command, enabled, marked) && report->RunCommand(command);
}

bool ZEBMainWindowCompteBilanDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    ZEBCompteBilan* report = GetReport();
    return report && report->HandleKey(character, modifiers);
}

void ZEBMainWindowCompteBilanDisplay::Register()
{
    for (SInt32 page = kZEBCompteBilanPage; page <= kZEBCompteBilanEpargnePage; ++page)
        ZEBPageFactory::Register(kZEBAccountKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteBilanDisplay>(request));
        });
}
