// ZEBMainWindowReportFrame: the frame of the main window's report pages. A split view
// (pane 1) holds above (pane 2) the strip (21, 34 high) and the report's table view
// (ZEBMainWindowTableView), below (pane 4) a holder (5) for the sub-page that follows
// the table's selection: the message (0), the first selected cell's operations (1),
// the chart of the first selected column (2) or row (3). The divider stands at two
// thirds at first; its place and whether the lower pane is open are kept per page in
// the document's 'MODD' set; the scroll and the selection in the window's history.
//
// A page owns one frame and forwards to it: CreateSubDisplay, BottomPaneCollapsed and
// BottomPaneExpanding (FollowSelection), its module's TableSelectionChanged
// (FollowSelection), InitState, RestoreState, SaveDisplayState, and its menus. The
// report strip (FillReportStrip) is optional: pages with strips of their own add their
// items to GetStrip(). A report strip left as filled is kept by the main window when the
// frame goes, and the next frame that fills one takes it. The frame is the table's cell viewer; a page may replace the
// hint (SetHint) or show its own sub-displays (override ShowCellDetail/ShowCellGraph
// and hand them over with SetPendingSubDisplay).
#pragma once

#include <memory>
#include <optional>
#include <tuple>

#include "core/CPPeriod.h"
#include "core/text/PString.h"
#include "shell/ZEBMainWindowCellViewer.h"
#include "shell/ZEBMainWindowDisplay.h"

class CPCommandHandler;
class CPImageButton;
class CPResourceSet;
class CPTable;
class CPTableHeader;
class CPTableTopLeft;
class CPContainerView;
class CPViewToolbarView;
class CPMainWindowPeriodStaticText;
class ZEBBilanLinesSegmentedControl;
class ZEBDevisesPopUpButton;
class ZEBModuleDisplayPrefsSet;
class ZEBModuleInterface;
class ZEBPeriodSegmentedControl;
class ZEBTablePrefsSet;
class ZEBUserPreferences;
class ZEBMainWindowTableView;

// What a frame shows: the report's table model and where its settings live.
struct ZEBReportFrameModel {
    ZEBModuleInterface* module = nullptr;   // the table view's module
    CPTable* table = nullptr;
    CPTableTopLeft* corner = nullptr;
    CPTableHeader* columns = nullptr;
    CPTableHeader* rows = nullptr;
    ZEBTablePrefsSet* tableSettings = nullptr;   // the document's
    SInt16 tableId = 0;                          // also the split record's id
    CPResourceSet* resources = nullptr;
    void* context = nullptr;
    ZEBModuleDisplayPrefsSet* splitRecords = nullptr;   // the document's
    SInt32 tablePaneId = 1;
};

// The hint of the lower pane while no figure or header is chosen.
PString ZEBReportFrameHint();

class ZEBMainWindowReportFrame : public ZEBMainWindowCellViewer {
public:
    // Builds the views in the page's holder (the split view and lower pane belong to
    // the page's display part), the divider at two thirds of the height, the table's
    // sub-views and its stored settings; no sub-page yet (FollowSelection makes it).
    ZEBMainWindowReportFrame(ZEBMainWindowDisplay& page, const ZEBReportFrameModel& model);
    ~ZEBMainWindowReportFrame() override;
    ZEBMainWindowReportFrame(const ZEBMainWindowReportFrame&) = delete;
    ZEBMainWindowReportFrame& operator=(const ZEBMainWindowReportFrame&) = delete;

    ZEBMainWindowTableView* GetTableView() const { return mTable.get(); }
    CPViewToolbarView* GetStrip() const { return mStrip.get(); }
    CPContainerView* GetTopPane() const { return mTop.get(); }
    // A page's own strip: the frame's strip replaced by one made before (at the strip's
    // place, the one it had gone); the strip out of the frame to keep (none with the
    // report strip, which the frame keeps itself).
    void PlaceStrip(std::unique_ptr<CPViewToolbarView> strip);
    std::unique_ptr<CPViewToolbarView> ReleaseStrip();

    // --- The report strip ---------------------------------------------------------------
    // Left: the display modes (9100-9104, the mode's segment), the period (9108, 9110-
    // 9114, 9106, 9109, the length's segment), the period text; right: the currency
    // pop-up over the group's currencies (9200), then "Ajuster les colonnes et les
    // lignes" (909, to the table view). Items 1 to 4 send to target.
    void FillReportStrip(CPCommandHandler* target, const CPMonthPeriod& period, SInt16 displayMode,
                         SInt32 months, ZEBUserPreferences* currencies);
    ZEBBilanLinesSegmentedControl* GetLinesControl() const { return mLines; }
    ZEBPeriodSegmentedControl* GetPeriodControl() const { return mPeriod; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const { return mCurrency; }
    CPImageButton* GetFitButton() const { return mFit; }
    // The lines control on the mode's segment; the period text rewritten.
    void ShowDisplayMode(SInt16 mode);
    void ShowPeriod();

    // --- The lower pane -----------------------------------------------------------------
    // The sub-page of the selection while the lower pane is open, else the message
    // (animated once the page is shown).
    void FollowSelection();
    // The sub-display of a sub-page: 1-3 what the table view opens in the page, the
    // message when it opens nothing; 0 the message.
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder);
    void SetHint(const PString& text) { mHint = text; }
    // For a page's own ShowCellDetail/ShowCellGraph: the holder being filled (none out
    // of a switch) and the sub-display made in it.
    CPContainerView* GetBuildingHolder() const { return mBuilding; }
    void SetPendingSubDisplay(std::unique_ptr<ZEBMainWindowDisplay> display) { mPending = std::move(display); }
    // For a page's own openings in place: the holder they fill, and what they made.
    void SetBuildingHolder(CPContainerView* holder) { mBuilding = holder; }
    std::unique_ptr<ZEBMainWindowDisplay> TakePendingSubDisplay() { return std::move(mPending); }

    void ShowCellDetail(ZEBMainWindowTableView& view, std::unique_ptr<ZEBDetailFilter> filter) override;
    bool ShowCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index) override;

    // --- State --------------------------------------------------------------------------
    // The stored split: the divider (at least 50, within the split), the pane collapsed
    // without animation when stored so; nothing without a record.
    void PlaceSplit();
    // PlaceSplit, then the selection cleared (the message below).
    void InitState();
    // PlaceSplit, the scroll and the selection of the state given back.
    void RestoreState(ZEBDisplayState& state);
    // Stores the split; the scroll and the selection in a new state.
    std::unique_ptr<ZEBDisplayState> SaveState(SInt32 documentId, SInt32 pageId, const void* document);
    // The page kept out of sight: the table's settings stored as when it goes (the split
    // is by SaveState), then whether both records still say what they said then.
    void StoreForKeeping();
    bool IsAsStored();

    // --- Menus --------------------------------------------------------------------------
    // Menu 2 refilled from editMenu, the report menu inserted before the application
    // menu; its reference (0 none).
    void InstallReportMenus(SInt16 editMenu, SInt16 reportMenu);
    // Menu 2 from 130 again; the report menu and the sub-page's menu out.
    void RemoveReportMenus();
    SInt32 GetReportMenu() const { return mReportMenu; }

private:
    // The strip the window kept last, bound to this page and showing its values as a
    // fresh one would; false when none is kept (or none fits: one with a segment selected
    // for a mode outside 1 to 5).
    bool TakeKeptStrip(CPCommandHandler* target, const CPMonthPeriod& period, SInt16 displayMode, SInt32 months,
                       ZEBUserPreferences* currencies);

    ZEBMainWindowDisplay& mPage;
    ZEBReportFrameModel mModel;
    std::unique_ptr<CPContainerView> mTop;
    std::unique_ptr<CPViewToolbarView> mStrip;
    std::unique_ptr<ZEBMainWindowTableView> mTable;
    ZEBBilanLinesSegmentedControl* mLines = nullptr;   // the strip's
    ZEBPeriodSegmentedControl* mPeriod = nullptr;
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;
    ZEBDevisesPopUpButton* mCurrency = nullptr;
    CPImageButton* mFit = nullptr;
    PString mHint;
    CPContainerView* mBuilding = nullptr;
    std::unique_ptr<ZEBMainWindowDisplay> mPending;
    SInt32 mReportMenu = 0;
    std::optional<std::tuple<UInt32, bool, SInt32>> mKeptSplit;   // the split record's size, pane, divider
};
