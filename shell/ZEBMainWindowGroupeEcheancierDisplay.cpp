#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"

#include "core/CPDate.h"
#include "group/ZEBUserPreferences.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt32 kPanePaneId = 1, kToolbarId = 1, kCalendarId = 2;
constexpr SInt32 kNavigatorId = 1, kExportId = 2, kMonthTextId = 4;
constexpr SInt32 kToolbarHeight = 34;
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
} // namespace

ZEBMainWindowGroupeEcheancier::ZEBMainWindowGroupeEcheancier(ZEBUserPreferences* group,
                                                             ZEBMainWindowGroupeEcheancierDisplay& page)
    : ZEBUserEcheancier(group, true), mPage(page)
{
}

void ZEBMainWindowGroupeEcheancier::UpdateTitle() { mPage.MonthChanged(); }

ZEBMainWindowGroupeEcheancierDisplay::ZEBMainWindowGroupeEcheancierDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowGroupeDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document)),
      mModule(new ZEBMainWindowGroupeEcheancier(mGroup, *this))
{
    // The group deletes the module with itself; the page knows it by the broadcaster.
    mModule->AttachListener(this);
    CPWindow* window = request.window.GetWindow();
    mPane = std::make_unique<CPContainerView>(window, &request.holder, kPanePaneId, 0, 0, -1, -1,
                                              kCPFlexibleWidth | kCPFlexibleHeight);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mPane.get(), kToolbarId, 0, 0, -1, kToolbarHeight,
                                                   kCPFlexibleWidth, false);
    mCalendar = std::make_unique<ZEBUserEcheancierView>(mModule, window, mPane.get(), kCalendarId, 0, kToolbarHeight,
                                                        -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    FillToolbar();
    mModule->SetUpWindow(window);
    MonthChanged();
}

ZEBMainWindowGroupeEcheancierDisplay::~ZEBMainWindowGroupeEcheancierDisplay()
{
    ZEBUserEcheancier* module = GetSchedule();
    mCalendar.reset();
    mToolbar.reset();
    mPane.reset();
    if (module) {
        // The window is the main window's: the module leaves it without closing it.
        module->SetWindow(nullptr);
        delete module;
    }
}

ZEBUserEcheancier* ZEBMainWindowGroupeEcheancierDisplay::GetSchedule()
{
    return IsListeningTo(static_cast<CPBroadcaster*>(mModule)) ? mModule : nullptr;
}

void ZEBMainWindowGroupeEcheancierDisplay::FillToolbar()
{
    if (!mToolbar || mNavigator)
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    CPCommandHandler* target = this;
    // Three segments of a third each, wide enough for "Mois courant" (fitted, the
    // label would share the arrows' width).
    mNavigator = new CPSegmentedControl(target, nullptr, window, mToolbar.get(), kNavigatorId, 0, 5, 300, 26,
                                        kKeepPlace, 0, 0);
    mNavigator->AddImageSegment(Text("vtb_nav_previous.png"), kEcheancierCmdPreviousMonth, false);
    mNavigator->AddLabelSegment(Text("Mois courant"), kEcheancierCmdThisMonth, false);
    mNavigator->AddImageSegment(Text("vtb_nav_next.png"), kEcheancierCmdNextMonth, false);
    mToolbar->AddSegmentedControl(mNavigator, kCPToolbarLeft);
    mExport = new CPImageButton(Text("vtb_calendar.tiff"), Text("Synchroniser avec le calendrier"), target, nullptr,
                                kEcheancierCmdExport, window, mToolbar.get(), kExportId, 0, 3, 50, 26, kKeepPlace);
    mToolbar->AddButton(mExport, kCPToolbarLeft);
    const PString empty;
    mMonthText = new CPStaticText(nullptr, nullptr, 0, window, mToolbar.get(), kMonthTextId, 0, 7, 200, 26,
                                  kKeepPlace, &empty);
    mToolbar->AddStaticText(mMonthText, kCPToolbarRight);
}

void ZEBMainWindowGroupeEcheancierDisplay::MonthChanged()
{
    const CPDate month = mCalendar ? mCalendar->GetMonth() : CPGetCurrentDate();
    PString text = CPGetMonthName(SInt16(CPGetMonth(month)));   // clipped at 255
    text += ' ';
    text += CPIntToString(CPGetYear(month));
    mMonthLabel = text;
    if (mMonthText)
        mMonthText->SetTextAndFit(text, true);   // measured in the strip's font
    if (mToolbar)
        mToolbar->LayoutItems();
}

void ZEBMainWindowGroupeEcheancierDisplay::GetTitle(PString& title)
{
    title = PString();
    if (mGroup) {
        Str255 name;
        mGroup->GetFileName(name);
        title = ZEBDisplayName(name);
    }
}

void ZEBMainWindowGroupeEcheancierDisplay::InstallMenus()
{
    ZEBMainWindowGroupeDisplay::InstallMenus();
    if (mScheduleMenu == 0)
        mScheduleMenu = InsertPageMenu(kZEBScheduleMenuID);
}

void ZEBMainWindowGroupeEcheancierDisplay::RemoveMenus()
{
    RemovePageMenu(mScheduleMenu);
    ZEBMainWindowGroupeDisplay::RemoveMenus();
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowGroupeEcheancierDisplay::SaveDisplayState()
{
    if (!mCalendar)
        return nullptr;
    auto state = std::make_unique<ZEBDisplayState>();
    state->page.dateStart = mCalendar->GetMonth();
    state->page.dateEnd = mCalendar->GetSelectedDay();
    return state;
}

void ZEBMainWindowGroupeEcheancierDisplay::RestoreState(ZEBDisplayState& state)
{
    if (!mCalendar)
        return;
    if (state.page.dateStart != 0)
        mCalendar->SetMonth(state.page.dateStart);
    if (state.page.dateEnd != 0)
        mCalendar->SetSelectedDay(state.page.dateEnd);
    MonthChanged();
    mCalendar->Invalidate();
}

bool ZEBMainWindowGroupeEcheancierDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBUserEcheancier* module = GetSchedule())
        if (module->GetCommandState(command, enabled, marked))
            return true;
    return ZEBMainWindowGroupeDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowGroupeEcheancierDisplay::RunCommand(CPCommand command)
{
    if (ZEBUserEcheancier* module = GetSchedule()) {
        bool enabled = false, marked = false;
        if (module->GetCommandState(command, enabled, marked))
            return module->RunCommand(command);
    }
    return ZEBMainWindowGroupeDisplay::RunCommand(command);
}

void ZEBMainWindowGroupeEcheancierDisplay::Register()
{
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupSchedulePage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowGroupeEcheancierDisplay>(request));
    });
}
