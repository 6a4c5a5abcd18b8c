// ZEBTresorSource: what the cash-flow views draw and what both cash-flow modules (the
// group's and an account's) share: the settings record, the period of whole months,
// the scale, the cursor and range of the curve view, the zooms, the period commands
// and the printing of the rule and the curve. The module supplies its totals, its
// currency and its broadcaster; it may add curves (forecasts) drawn over the three.
#pragma once

#include "core/CPBroadcaster.h"
#include "core/CPCommandMenuBar.h"
#include "core/CPPeriod.h"
#include "records/Montant.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "ui/CPGeometry.h"
#include "reports/group/ZEBTresorLayout.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;
class TresorCumul;
class ZEBTotaux;
class ZEBUserTresorHeaderView;
class ZEBUserTresorRuleView;
class ZEBUserTresorScrollView;
class ZEBUserTresorView;

constexpr OSType kZEBTresorMessage = 'TRES';
enum : SInt32 {
    kTresorPeriodChanged = 1,
    kTresorGridChanged = 2,
    kTresorSelectionChanged = 3,
};

constexpr SInt16 kZEBTresorDefaultVertZoom = 50;
// The forecast's extra curve (the final balance with the automatic operations to come):
// its group colour.
constexpr SInt16 kZEBTresorForecastColor = 6;

// Commands shared by the cash-flow modules.
enum : CPCommand {
    kTresorCmdGrid = 3300,
    kTresorCmdDayBack = 3301,
    kTresorCmdDayForward = 3302,
    kTresorCmdWiden = 3303,
    kTresorCmdNarrow = 3304,
    kTresorCmdRaise = 3305,
    kTresorCmdLower = 3306,
    kTresorCmdPeriodStart = 9105,
    kTresorCmdMonthCount = 9106,
    kTresorCmdPeriodBack = 9108,
    kTresorCmdPeriodForward = 9109,
    kTresorCmdMonths3 = 9110,
    kTresorCmdMonths6 = 9111,
    kTresorCmdMonths24 = 9114,
    kTresorCmdCurrency = 9200,
};

// A further curve drawn over the three balances, with its colour of the group.
struct ZEBTresorExtraCurve {
    const TresorCumul* curve = nullptr;
    SInt16 colorID = 0;
};

class ZEBTresorSource {
public:
    ZEBTresorSource();
    virtual ~ZEBTresorSource();
    ZEBTresorSource(const ZEBTresorSource&) = delete;
    ZEBTresorSource& operator=(const ZEBTresorSource&) = delete;

    // --- What the module supplies ---------------------------------------------------------
    // The broadcaster of the 'TRES' messages and of the currency changes ('MODU' 1).
    virtual CPBroadcaster& GetTresorBroadcaster() = 0;
    // The totals, their cash-flow part switched on; null without any.
    virtual ZEBTotaux* GetTotals() = 0;
    virtual DeviseCode GetTresorCurrency() = 0;
    // An amount of the totals in the shown currency.
    virtual double TresorFromReference(double amount) = 0;
    // Whether the shown currency is not the totals' own.
    virtual bool ShowsForeignCurrency() = 0;
    // Curves drawn after the three balances (none by default); those counted in the
    // scale are set into the scale parameters by PrepareScale.
    virtual SInt16 CountExtraCurves() { return 0; }
    // The balances the header shows at a day: the totals' (final, real, bank); a
    // forecast puts its own final balance in.
    virtual void GetShownBalances(CPDate date, double& final, double& real, double& bank);
    virtual ZEBTresorExtraCurve GetExtraCurve(SInt16) { return {}; }
    // The latent gains of the securities of the accounts counted, by status, in the
    // totals' currency: what the accounts' balances hold beyond the curves, which count
    // the operations alone; none by default.
    virtual MontantSet GetLatentGains() { return {}; }

    // --- Display --------------------------------------------------------------------------
    virtual bool IsPlannedShown() const { return mPrefs.showPrevu != 0; }
    virtual bool IsCommittedShown() const { return mPrefs.showEngage != 0; }
    virtual bool IsReconciledShown() const { return mPrefs.showPointe != 0; }
    virtual void SetShowGrid(bool on);
    virtual bool GetShowGrid() const { return mPrefs.showGrid != 0; }
    virtual void PeriodChanged() {}
    // The scale computed again; the views take their new sizes and redraw.
    virtual void UpdateLayout();
    // The totals changed: the scale computed again at once by default; a module may
    // leave it to its next use (the views asked to redraw meanwhile).
    virtual void TotalsChanged() { UpdateLayout(); }
    // 'TRES' 3.
    virtual void SelectionChanged();
    // The cursor's date, and the range's other end when there is a range (the two in
    // order); false and last 0 without a range.
    virtual bool GetSelectionDates(CPDate& first, CPDate& last);
    virtual void SetSelectionDates(CPDate first, CPDate last);
    // The arrows: the cursor without the command key, the zooms with it.
    virtual bool HandleKey(UInt16 character, UInt32 modifiers);
    virtual void CountPrintPages(const Rect& page, SInt16& across, SInt16& down);
    // Printing between the module strips: the pages the curves take, and a page drawn
    // (the header with the title, the footer, the rule's and the curve's slices).
    void CountTresorPages(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst);
    bool DrawTresorPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect, const PString& title);
    // The pattern's "^1" replaced by the name, then " - " and the period: "Famille
    // (Trésorerie globale) - Janvier/Décembre 2026".
    PString TresorTitle(const PString& pattern, ConstStr255Param name) const;

    // --- State ------------------------------------------------------------------------------
    const ZEBCompteTresorPrefs& GetPrefs() const { return mPrefs; }
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    // Brought up to date first when a change of the totals left it to its next use.
    const ZEBTresorLayout& GetLayout();
    // Whether a change of the totals waits for that use.
    bool IsLayoutStale() const { return mLayoutStale; }
    const ZEBTresorScaleParams& GetScaleParams() const { return mParams; }
    // The zooms shown: the settings' own, or those that frame the curves.
    SInt16 GetHorizZoom() const { return mFramed ? mFramedHoriz : mPrefs.horizZoom; }
    SInt16 GetVertZoom() const { return mFramed ? mFramedVert : mPrefs.vertZoom; }
    // Asked by a page: while the settings hold the default zooms and the user has not
    // zoomed, the day width and the vertical zoom shown are those that frame the curves
    // in the scroller's visible area (refitted at every layout), the settings left as
    // they are; the first zoom command starts from them and keeps them in the settings.
    void SetFramesDefaultZoom(bool on) { mFramesDefaultZoom = on; }
    bool IsFramingCurves() const;
    // Left free within the visible area by the framed drawing.
    static constexpr SInt32 kFrameMargin = 4;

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

protected:
    // The parameters of the scale for these settings (the extra curves the module counts
    // in it set by the module's PrepareScale).
    virtual void PrepareScale(ZEBTresorScaleParams& params) { params.extra = nullptr; }
    // Whether the drawing would stay within 16-bit coordinates with these settings.
    bool Fits(SInt16 horizZoom, SInt16 vertZoom, const CPMonthPeriod& period);
    // The period commands of the reports, refused with a beep when the drawing would not
    // fit; the cursor kept within a resized period. False for another command.
    bool RunPeriodCommand(CPCommand command);
    void AfterPeriodChange();
    bool Widen(SInt16 delta);
    bool ChangeVertZoom(bool up);
    bool MoveCursorBy(SInt32 days);
    // The shared commands (the period, grid, cursor and zoom ones); false for another.
    bool GetTresorCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunTresorCommand(CPCommand command);
    // The cursor commands of the arrow keys, through the module's command handling.
    virtual bool RunKeyCommand(CPCommand command) { return RunTresorCommand(command); }
    // The rule's and the curve's slices of a printed page's body.
    void PrintSlices(CPPrintPage& page, CPGraphicEnv& env, const Rect& body);
    // The zooms that frame the curves in the scroller's visible area.
    void FrameCurves();
    // The zooms shown become the settings' (before a zoom command changes them).
    void KeepShownZooms();

    ZEBCompteTresorPrefs mPrefs;
    CPMonthPeriod mPeriod;
    ZEBTresorLayout mLayout;
    ZEBTresorScaleParams mParams;
    ZEBUserTresorHeaderView* mHeader = nullptr;
    ZEBUserTresorRuleView* mRule = nullptr;
    ZEBUserTresorScrollView* mScroller = nullptr;
    ZEBUserTresorView* mCurve = nullptr;
    // The zooms that frame the curves, shown while framed.
    bool mFramed = false;
    SInt16 mFramedHoriz = 1;
    SInt16 mFramedVert = kZEBTresorDefaultVertZoom;
    bool mFramesDefaultZoom = false;
    bool mZoomed = false;
    // A change of the totals waits for the next use of the layout (LayoutLater).
    bool mLayoutStale = false;
    bool mLayingOutLate = false;   // inside that late layout: the views' sizes kept when the same

    // The layout left to its next use; the views asked to redraw.
    void LayoutLater();
};
