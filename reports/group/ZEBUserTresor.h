// ZEBUserTresor: the group cash flow ("Trésorerie globale"), module 4 of the group: the
// bank, real and final balance curves of the group's totals over a period of whole
// months, in one currency, with a cursor day or a range of days. The views that show it
// (ZEBUserTresorHeaderView, ZEBUserTresorRuleView, ZEBUserTresorScrollView,
// ZEBUserTresorView) register themselves in it. The display record is the group's one
// ZEBCompteTresorPrefs, read when the module is made and written back by the main
// instance when it goes.
//
// 'TRES' messages: 1 the period changed (the period), 2 the grid was switched, 3 the
// cursor or the range changed.
#pragma once

#include <memory>

#include "core/CPPeriod.h"
#include "modules/base/ZEBUserModule.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "reports/group/ZEBTresorLayout.h"

class CPControl;
class CPPopUpButton;
class ZEBUserDetailFilter;
class ZEBUserTresorHeaderView;
class ZEBUserTresorRuleView;
class ZEBUserTresorScrollView;
class ZEBUserTresorView;
class ZEBUserTresorViewDivider;

constexpr OSType kZEBTresorMessage = 'TRES';
enum : SInt32 {
    kTresorPeriodChanged = 1,
    kTresorGridChanged = 2,
    kTresorSelectionChanged = 3,
};

constexpr UInt8 kZEBTresorModuleNumber = 4;
constexpr SInt16 kZEBTresorModuleID = 1016;
constexpr OSType kZEBTresorKind = 'eTre';
constexpr SInt16 kZEBTresorDefaultVertZoom = 50;

// Commands of the module.
enum : CPCommand {
    kTresorCmdGrid = 3300,
    kTresorCmdDayBack = 3301,
    kTresorCmdDayForward = 3302,
    kTresorCmdWiden = 3303,
    kTresorCmdNarrow = 3304,
    kTresorCmdRaise = 3305,
    kTresorCmdLower = 3306,
    kTresorCmdDetail = 1050,
    kTresorCmdPage = 2011,
    kTresorCmdPeriodStart = 9105,
    kTresorCmdMonthCount = 9106,
    kTresorCmdPeriodBack = 9108,
    kTresorCmdPeriodForward = 9109,
    kTresorCmdMonths3 = 9110,
    kTresorCmdMonths6 = 9111,
    kTresorCmdMonths24 = 9114,
    kTresorCmdCurrency = 9200,
};

// Balance kinds of the detail: their status masks.
constexpr SInt16 kZEBTresorFinalBalance = 7;
constexpr SInt16 kZEBTresorRealBalance = 6;
constexpr SInt16 kZEBTresorBankBalance = 4;

class ZEBUserTresor : public ZEBUserModule {
public:
    // main: the page's instance, registered with the group (which it writes back to).
    ZEBUserTresor(ZEBUserPreferences* group, bool main);
    ~ZEBUserTresor() override;

    // --- Display -------------------------------------------------------------------------
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;
    bool ShowsPlanned() override { return IsPlannedShown(); }
    bool ShowsCommitted() override { return IsCommittedShown(); }
    bool ShowsReconciled() override { return IsReconciledShown(); }
    virtual bool IsPlannedShown() const { return mPrefs.showPrevu != 0; }
    virtual bool IsCommittedShown() const { return mPrefs.showEngage != 0; }
    virtual bool IsReconciledShown() const { return mPrefs.showPointe != 0; }
    // Stores the code (0 stands for the reference currency), 'MODU' 1, the pop-up.
    void SetCurrency(DeviseCode code) override;
    OSType GetKind() override { return kZEBTresorKind; }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    // --- Its own operations ----------------------------------------------------------------
    // Opens the window (its own one when none is given), lays out, puts the cursor on today.
    virtual void OpenDisplay(CPWindow* window);
    virtual void SetShowGrid(bool on);
    virtual bool GetShowGrid() const { return mPrefs.showGrid != 0; }
    virtual void PeriodChanged() {}
    // The scale computed again; the views take their new sizes and redraw.
    virtual void UpdateLayout();
    virtual void SelectionChanged();
    // The cursor's date, and the range's other end when there is a range (the two in
    // order); false and last 0 without a range.
    virtual bool GetSelectionDates(CPDate& first, CPDate& last);
    virtual void SetSelectionDates(CPDate first, CPDate last);
    // The page's control of a command (the currency pop-up for 9200); none here.
    virtual CPControl* GetControl(CPCommand command) = 0;
    virtual DeviseCode ReadCurrencyPopup(CPCommand command);
    virtual void UpdateCurrencyPopup(DeviseCode code);
    virtual void OpenDetail(bool singleDay);
    // The arrows: the cursor without the command key, the zooms with it.
    virtual bool HandleKey(UInt16 character, UInt32 modifiers);
    // The pop-up that chooses the detail's balance; none here.
    virtual CPPopUpButton* GetCurvePopup() = 0;
    // A group detail window over the filter, in the module's currency.
    virtual void ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter);
    virtual void CountPrintPages(const Rect& page, SInt16& across, SInt16& down);
    virtual bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);

    // Printing through the window owner.
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // --- State -------------------------------------------------------------------------------
    const ZEBCompteTresorPrefs& GetPrefs() const { return mPrefs; }
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    const ZEBTresorLayout& GetLayout() const { return mLayout; }
    const ZEBTresorScaleParams& GetScaleParams() const { return mParams; }
    SInt16 GetHorizZoom() const { return mPrefs.horizZoom; }
    SInt16 GetVertZoom() const { return mPrefs.vertZoom; }
    // The group's totals, their cash-flow part switched on; null without a group.
    ZEBTotaux* GetTotals();
    // Whether the module shows another currency than the reference one.
    bool ShowsForeignCurrency();

    // The views set and clear their pointer.
    void SetHeaderView(ZEBUserTresorHeaderView* view) { mHeader = view; }
    void SetRuleView(ZEBUserTresorRuleView* view) { mRule = view; }
    void SetScrollView(ZEBUserTresorScrollView* view) { mScroller = view; }
    void SetCurveView(ZEBUserTresorView* view) { mCurve = view; }
    ZEBUserTresorHeaderView* GetHeaderView() const { return mHeader; }
    ZEBUserTresorRuleView* GetRuleView() const { return mRule; }
    ZEBUserTresorScrollView* GetScrollView() const { return mScroller; }
    ZEBUserTresorView* GetCurveView() const { return mCurve; }

    // A damaged record: zooms outside their ranges and a period of a negative length
    // take their defaults.
    static void Repair(ZEBCompteTresorPrefs& prefs);

    // The balance kind the detail lists (the curve pop-up's choice; final without one).
    SInt16 DetailBalanceKind();

protected:
    // The window's panes, built by OpenDisplay once the window is there; none here.
    virtual void MakePanes() {}
    // Whether the drawing would stay within 16-bit coordinates with these settings.
    bool Fits(SInt16 horizZoom, SInt16 vertZoom, const CPMonthPeriod& period);
    // The period commands of the reports, refused with a beep when the drawing would not
    // fit; the cursor kept within a resized period. False for another command.
    bool RunPeriodCommand(CPCommand command);
    void AfterPeriodChange();
    bool Widen(SInt16 delta);
    bool ChangeVertZoom(bool up);
    bool MoveCursorBy(SInt32 days);

private:
    bool mMain;
    ZEBCompteTresorPrefs mPrefs;
    CPMonthPeriod mPeriod;
    ZEBTresorLayout mLayout;
    ZEBTresorScaleParams mParams;
    ZEBUserTresorHeaderView* mHeader = nullptr;
    ZEBUserTresorRuleView* mRule = nullptr;
    ZEBUserTresorScrollView* mScroller = nullptr;
    ZEBUserTresorView* mCurve = nullptr;
    ZEBUserTresorViewDivider* mDivider = nullptr;   // never built
};
