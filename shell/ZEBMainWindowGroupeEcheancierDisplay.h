// ZEBMainWindowGroupeEcheancierDisplay: the group's page "Echéancier" (page 1004): a
// strip with the month navigator (4300 to 4302), the calendar export button (4310) and
// the month shown on the right, over the schedule's month calendar. The group owns the
// schedule module (it deletes it with itself); the page makes it and deletes it when
// it goes first. Menu 6700 "Echéancier" is in the menu bar while the page is current;
// the window's history keeps the month shown and the day selected.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPImageButton;
class CPSegmentedControl;
class CPStaticText;
class ZEBMainWindowGroupeEcheancierDisplay;

constexpr SInt32 kZEBGroupSchedulePage = 1004;
constexpr SInt16 kZEBScheduleMenuID = 6700;

// The page's schedule: its month changes reach the page's strip. In another page's
// lower pane (hosted) it is not the group's registered schedule, and it opens no closed
// account: those show what the group's cache holds of them.
class ZEBMainWindowGroupeEcheancier : public ZEBUserEcheancier {
public:
    ZEBMainWindowGroupeEcheancier(ZEBUserPreferences* group, ZEBMainWindowGroupeEcheancierDisplay& page,
                                  bool hosted = false);
    void UpdateTitle() override;
    void LoadAccountItems(ResID id, bool openIfNeeded) override;
    bool OpensClosedAccounts() const override { return !mHosted; }

private:
    ZEBMainWindowGroupeEcheancierDisplay& mPage;
    bool mHosted;
};

class ZEBMainWindowGroupeEcheancierDisplay : public ZEBMainWindowGroupeDisplay, public CPListener {
public:
    // Page id 0: the lower pane of another page, in its holder.
    explicit ZEBMainWindowGroupeEcheancierDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeEcheancierDisplay() override;

    void GetTitle(PString& title) override;
    // The group's menus, the plain "Édition", then "Echéancier".
    void InstallMenus() override;
    void RemoveMenus() override;
    void FillToolbar() override;
    // The month shown and the day selected.
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    void RestoreState(ZEBDisplayState& state) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The month text: "Mars 2014", at most 255 characters; the strip laid out again.
    void MonthChanged();

    // None once the group deleted the module.
    ZEBUserEcheancier* GetSchedule();
    ZEBModule* GetModule() override { return GetSchedule(); }
    ZEBUserEcheancierView* GetCalendarView() const { return mCalendar.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPSegmentedControl* GetMonthNavigator() const { return mNavigator; }
    CPImageButton* GetExportButton() const { return mExport; }
    CPStaticText* GetMonthText() const { return mMonthText; }
    PString GetMonthLabel() const { return mMonthLabel; }

    // Registers the page for the group (kZEBGroupSchedulePage).
    static void Register();

private:
    ZEBUserPreferences* mGroup;
    ZEBMainWindowGroupeEcheancier* mModule;
    std::unique_ptr<CPContainerView> mPane;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ZEBUserEcheancierView> mCalendar;
    CPSegmentedControl* mNavigator = nullptr;   // the strip's
    CPImageButton* mExport = nullptr;
    CPStaticText* mMonthText = nullptr;
    PString mMonthLabel;
    SInt32 mScheduleMenu = 0;
};
