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

// A report with the page's answers to its hooks.
template <class Base>
class ZEBMainWindowGroupeReportDisplay::PageReport : public Base {
public:
    template <class... Args>
    PageReport(ZEBMainWindowGroupeReportDisplay& page, Args&&... args)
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
    void TableSelectionChanged() override { mPage.TableSelectionChanged(); }
    CPPopUpButton* GetCurrencyPopUp() override
    {
        return mPage.mFrame && mPage.mFrame->GetCurrencyPopUp() ? mPage.mFrame->GetCurrencyPopUp() : nullptr;
    }
    void RefreshCurrency() override
    {
        mPage.RefillCurrencies();
        Base::RefreshCurrency();
    }

protected:
    ZEBMainWindowGroupeReportDisplay& mPage;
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
    : ZEBReportFramePage(request.window, request.documentId, request.pageId, request.holder,
                         static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document))
{
    const SInt32 page = request.pageId;
    SInt16 tableId = kZEBBilanModuleID;
    // The group deletes its modules with itself; the page knows by the broadcaster.
    if (page == kZEBGroupBilanPage) {
        mReport = new Bilan(*this, mGroup, UInt8(0), static_cast<CPResourceSet*>(mGroup->GetCategories()), true);
    } else if (page >= kZEBGroupBilanRecettesPage && page <= kZEBGroupBilanEpargnePage) {
        mReport = new SubBilan(*this, mGroup, SubKindOf(page), true);
    } else if (page == kZEBGroupBilanAffectationsPage) {
        mReport = new Affectations(*this, mGroup, true);
        tableId = kZEBAffectationsModuleID;
    } else {
        mReport = new Croise(*this, mGroup, true);
        tableId = kZEBBilanCroiseModuleID;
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
        model.tableSettings = mGroup->GetTablePrefs();
        model.tableId = tableId;
        model.context = mGroup;
        model.splitRecords = mGroup->GetModuleDisplayPrefs();
        mFrame = std::make_unique<ZEBMainWindowReportFrame>(*this, model);
        CPCommandHandler* target = static_cast<CPWindowOwner*>(mReport);
        mFrame->FillReportStrip(target, mReport->GetPeriod(), mReport->GetDisplayMode(), mReport->CountMonths(),
                                mGroup);
        mFrame->GetCurrencyPopUp()->ShowCurrency(mReport->GetCurrency());
        if (auto* bilan = dynamic_cast<ZEBUserBilan*>(mReport))
            bilan->SetUpWindow(request.window.GetWindow());
        else if (auto* allocations = dynamic_cast<ZEBUserAffectations*>(mReport))
            allocations->SetUpWindow(request.window.GetWindow());
        else if (auto* cross = dynamic_cast<ZEBUserBilanCroise*>(mReport))
            cross->SetUpWindow(request.window.GetWindow());
        mReport->SetTableView(mFrame->GetTableView());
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

ZEBMainWindowGroupeReportDisplay::~ZEBMainWindowGroupeReportDisplay()
{
    ZEBUserReport* report = GetReport();
    if (report)
        report->SetTableView(nullptr);
    mFrame.reset();
    if (report) {
        // The window is the main window's: the module leaves it without closing it.
        report->SetWindow(nullptr);
        delete report;
    }
}

ZEBUserReport* ZEBMainWindowGroupeReportDisplay::GetReport()
{
    return mReport && IsListeningTo(static_cast<CPBroadcaster*>(mReport)) ? mReport : nullptr;
}

ZEBModule* ZEBMainWindowGroupeReportDisplay::GetModule() { return GetReport(); }

SInt16 ZEBMainWindowGroupeReportDisplay::GetReportMenuID() const
{
    switch (GetPageId()) {
    case kZEBGroupBilanAffectationsPage: return 6500;
    case kZEBGroupBilanCroisePage: return 6600;
    default: return 5100;
    }
}

SInt16 ZEBMainWindowGroupeReportDisplay::GetEditMenuID() const { return SInt16(GetReportMenuID() + 1); }

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowGroupeReportDisplay::CreateSubDisplay(SInt32 subId,
                                                                                         CPContainerView& holder)
{
    return mFrame->CreateSubDisplay(subId, holder);
}

void ZEBMainWindowGroupeReportDisplay::DisplayModeChanged()
{
    if (mFrame)
        if (ZEBUserReport* report = GetReport())
            mFrame->ShowDisplayMode(report->GetDisplayMode());
}

void ZEBMainWindowGroupeReportDisplay::PeriodChanged()
{
    if (mFrame)
        mFrame->ShowPeriod();
}

void ZEBMainWindowGroupeReportDisplay::TableSelectionChanged()
{
    if (mFrame && mBuilt)
        mFrame->FollowSelection();
}

void ZEBMainWindowGroupeReportDisplay::RefillCurrencies()
{
    if (mFrame && mFrame->GetCurrencyPopUp())
        mFrame->GetCurrencyPopUp()->FillItems();
}

void ZEBMainWindowGroupeReportDisplay::ShowSettings(SInt32 pageId) { GetMainWindow().ShowPage(pageId); }

namespace {
// The allocations page's menus carry the category commands of the category pages.
CPCommand AllocationCommand(CPCommand command)
{
    return command == 4111 ? CPCommand(kZEBAffectationsSortCommand) : command;
}
}  // namespace

bool ZEBMainWindowGroupeReportDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return true;
    ZEBUserReport* report = GetReport();
    if (!report)
        return false;
    if (GetPageId() == kZEBGroupBilanAffectationsPage) {
        if (command == 4110) {
            enabled = true;
            marked = false;
            return true;
        }
        command = AllocationCommand(command);
    }
    return report->GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGroupeReportDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return ZEBMainWindowGroupeDisplay::RunCommand(command);
    ZEBUserReport* report = GetReport();
    if (!report)
        return false;
    if (GetPageId() == kZEBGroupBilanAffectationsPage) {
        if (command == 4110) {
            ShowSettings(kZEBGroupAllocationsPage);
            return true;
        }
        command = AllocationCommand(command);
    }
    return report->GetCommandState(command, enabled, marked) && report->RunCommand(command);
}

bool ZEBMainWindowGroupeReportDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    ZEBUserReport* report = GetReport();
    return report && report->HandleKey(character, modifiers);
}

void ZEBMainWindowGroupeReportDisplay::Register()
{
    for (SInt32 page = kZEBGroupBilanPage; page <= kZEBGroupBilanCroisePage; ++page)
        ZEBPageFactory::Register(kZEBGroupKind, page, [](const ZEBPageRequest& request) {
            return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeReportDisplay>(request));
        });
}
