#include "shell/ZEBMainWindowReportDisplay.h"

#include <algorithm>
#include <optional>

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGraphSubDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBReportStripStore.h"
#include "ui/controls/CPButton.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt32 kStripHeight = 34;
constexpr UInt32 kFollowBoth = kCPFlexibleWidth | kCPFlexibleHeight;   // 48
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12
constexpr SInt32 kMinDivider = 50;
constexpr SInt16 kMessageStyle = 30;

// The segments share the control's width rather than each taking its label's.
void KeepWidth(CPPane& pane, SInt32 width)
{
    Rect frame{};
    pane.GetFrame(frame);
    pane.SetFrame(CPMakeRect(frame.top, frame.left, frame.bottom, SInt16(frame.left + width)), false);
}
}  // namespace

PString ZEBReportFrameHint()
{
    return PString::FromUTF8("Cliquez sur une cellule pour afficher\rle détail et sur un en-tête de ligne ou de "
                             "colonne\rpour afficher un graphique.");
}

ZEBMainWindowReportFrame::ZEBMainWindowReportFrame(ZEBMainWindowDisplay& page, const ZEBReportFrameModel& model)
    : mPage(page), mModel(model), mHint(ZEBReportFrameHint())
{
    CPWindow* window = page.GetMainWindow().GetWindow();
    ZEBMainWindowSplitView* split = page.MakeSplitView(window, &page.GetHolder(), 1, 0, 0, -1, -1, kFollowBoth);
    mTop = std::make_unique<CPContainerView>(window, split, 2, 0, 0, -1, -1, kCPFlexibleWidth);
    mStrip = std::make_unique<CPViewToolbarView>(window, mTop.get(), 21, 0, 0, -1, kStripHeight, kCPFlexibleWidth,
                                                 false);
    mTable = std::make_unique<ZEBMainWindowTableView>(
        this, model.module, model.table, model.tableSettings, model.tableId, model.resources, model.context,
        model.corner, model.columns, model.rows, window, mTop.get(), model.tablePaneId, 0, kStripHeight, -1, -1,
        kFollowBoth);
    CPContainerView* lower = page.MakeLowerPane(window, 4);
    // The first holder stands until the first switch replaces it.
    (void)lower;
    const Rect content = split->GetContainerRect();
    split->SetDividerPosition(1, SInt32(CPRectHeight(content)) * 2 / 3);
    mTable->CreateSubViews();
}

ZEBMainWindowReportFrame::~ZEBMainWindowReportFrame()
{
    mPending.reset();
    // The sub-page stands on the table view (its chart, its detail's table).
    mPage.ClearSubPage();
    ZEBDropPane(mTable);
    // The report strip as it was filled waits for the window's next report page.
    if (mLines) {
        ZEBReportStripStore::Strip strip;
        strip.view = std::move(mStrip);
        strip.lines = mLines;
        strip.period = mPeriod;
        strip.periodText = mPeriodText;
        strip.currency = mCurrency;
        strip.fit = mFit;
        mPage.GetMainWindow().GetReportStrips().Keep(std::move(strip));
        mLines = nullptr;
        mPeriod = nullptr;
        mPeriodText = nullptr;
        mCurrency = nullptr;
        mFit = nullptr;
    }
    ZEBDropPane(mStrip);
    ZEBDropPane(mTop);
}

// --- The report strip ------------------------------------------------------------------------

void ZEBMainWindowReportFrame::FillReportStrip(CPCommandHandler* target, const CPMonthPeriod& period,
                                               SInt16 displayMode, SInt32 months, ZEBUserPreferences* currencies)
{
    if (mLines)
        return;
    if (TakeKeptStrip(target, period, displayMode, months, currencies))
        return;
    CPWindow* window = mPage.GetMainWindow().GetWindow();
    mLines = new ZEBBilanLinesSegmentedControl(target, nullptr, window, mStrip.get(), 1, 0, 5, 250, 26, kKeepPlace);
    KeepWidth(*mLines, 250);
    mStrip->AddSegmentedControl(mLines, kCPToolbarLeft);
    ShowDisplayMode(displayMode);
    mPeriod = new ZEBPeriodSegmentedControl(target, nullptr, window, mStrip.get(), 2, 0, 5, 250, 26, kKeepPlace);
    KeepWidth(*mPeriod, 250);
    mStrip->AddSegmentedControl(mPeriod, kCPToolbarLeft);
    mPeriod->SetPeriodMonths(months);
    const PString empty;
    mPeriodText = new CPMainWindowPeriodStaticText(period, nullptr, nullptr, 0, window, mStrip.get(), 3, 0, 7, 1024,
                                                   26, kKeepPlace, &empty);
    mStrip->AddStaticText(mPeriodText, kCPToolbarFlexible);
    mCurrency = new ZEBDevisesPopUpButton(currencies, target, nullptr, 9200, window, mStrip.get(), 4, 0, 3, 80, 26,
                                          kKeepPlace);
    mStrip->AddPopUpButton(mCurrency, kCPToolbarRight);
    mFit = new CPImageButton(PString("vtb_table_default_presentation.tiff").Data(),
                             PString("Ajuster les colonnes et les lignes").Data(), mTable.get(), nullptr, 909, window,
                             mStrip.get(), 5, 0, 3, 50, 26, kKeepPlace);
    mStrip->AddButton(mFit, kCPToolbarRight);
}

bool ZEBMainWindowReportFrame::TakeKeptStrip(CPCommandHandler* target, const CPMonthPeriod& period,
                                             SInt16 displayMode, SInt32 months, ZEBUserPreferences* currencies)
{
    ZEBReportStripStore& store = mPage.GetMainWindow().GetReportStrips();
    if (store.CountKept(ZEBReportStripStore::Kind::kReport) == 0 || !mStrip || mStrip->CountItems() != 0)
        return false;
    std::optional<ZEBReportStripStore::Strip> kept = store.Take();
    // A fresh lines control has no segment selected for a mode it has none for.
    if (!(displayMode >= 1 && displayMode <= 5) && kept->lines->GetSelectedSegment() != 0) {
        store.Keep(std::move(*kept));
        return false;
    }
    PlaceStrip(std::move(kept->view));
    mLines = kept->lines;
    mPeriod = kept->period;
    mPeriodText = kept->periodText;
    mCurrency = kept->currency;
    mFit = kept->fit;
    // Bound to this page, each item as a fresh one.
    mLines->SetTarget(target);
    ZEBReportStripStore::EnableAll(*mLines);
    ShowDisplayMode(displayMode);
    ZEBReportStripStore::ShowShared(*kept, *mStrip, target, mTable.get(), period, months, currencies);
    return true;
}

void ZEBMainWindowReportFrame::PlaceStrip(std::unique_ptr<CPViewToolbarView> strip)
{
    if (!strip)
        return;
    ZEBDropPane(mStrip);
    mStrip = std::move(strip);
    mTop->AddPane(mStrip.get(), 21, 0, 0, -1, kStripHeight, kCPFlexibleWidth);
    // Before the table, where a strip made with the frame stands.
    if (CPNativeView* view = mStrip->GetView())
        view->moveToBack();
}

std::unique_ptr<CPViewToolbarView> ZEBMainWindowReportFrame::ReleaseStrip()
{
    // The report strip goes with the frame, kept by the window.
    if (mLines)
        return nullptr;
    return std::move(mStrip);
}

void ZEBMainWindowReportFrame::ShowDisplayMode(SInt16 mode)
{
    if (mLines && mode >= 1 && mode <= 5)
        mLines->SelectSegment(mode);
}

void ZEBMainWindowReportFrame::ShowPeriod()
{
    if (mPeriodText)
        mPeriodText->UpdateText();
    if (!mStrip)
        return;
    // The text takes the room between the period control and the right-hand items (so
    // these never give way to it), refitted to it at every new width.
    mStrip->LayoutItems();
    // The lower pane shows what the selected cells hold in the new period.
    if (mPage.GetSubId() != 0)
        FollowSelection();
}

// --- The lower pane ------------------------------------------------------------------------

void ZEBMainWindowReportFrame::FollowSelection()
{
    CPTableSelection* selection = mTable ? mTable->GetSelection() : nullptr;
    if (mPage.IsBottomPaneShown() && selection && selection->CountItems() > 0) {
        switch (selection->GetKind()) {
        case CPTableSelection::kRows: mPage.SwitchSubPage(3, true); return;
        case CPTableSelection::kColumns: mPage.SwitchSubPage(2, true); return;
        case CPTableSelection::kCells: mPage.SwitchSubPage(1, true); return;
        default: break;
        }
    }
    // The message already standing stays.
    const auto* message = dynamic_cast<const ZEBMainWindowMessageSubDisplay*>(mPage.GetSubDisplay());
    if (mPage.GetSubId() == 0 && message && message->ShowsOnly(mHint, kMessageStyle))
        return;
    mPage.SwitchSubPage(0, mPage.IsShown());
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowReportFrame::CreateSubDisplay(SInt32 subId,
                                                                                 CPContainerView& holder)
{
    if (subId >= 1 && subId <= 3 && mTable) {
        mPending.reset();
        struct Building {
            CPContainerView*& slot;
            ~Building() { slot = nullptr; }
        } building{mBuilding};
        mBuilding = &holder;
        mTable->ShowInPage(subId);
        if (mPending)
            return std::move(mPending);
        // A figure with nothing behind it: the message rather than an empty pane.
    }
    ZEBMainWindow& window = mPage.GetMainWindow();
    return std::make_unique<ZEBMainWindowMessageSubDisplay>(window, mPage.GetDocumentId(), 0, holder, mHint.Data(),
                                                            kMessageStyle, 1024);
}

void ZEBMainWindowReportFrame::ShowCellDetail(ZEBMainWindowTableView&, std::unique_ptr<ZEBDetailFilter> filter)
{
    if (!mBuilding || !filter)
        return;
    ZEBMainWindow& window = mPage.GetMainWindow();
    if (auto* own = dynamic_cast<ZEBUserDetailFilter*>(filter.get())) {
        filter.release();
        mPending = std::make_unique<ZEBMainWindowDetailSubDisplay>(window, mPage.GetDocumentId(), 0, *mBuilding,
                                                                   std::unique_ptr<ZEBUserDetailFilter>(own));
    } else if (auto* account = dynamic_cast<ZEBCompteOperationFilter*>(filter.get())) {
        filter.release();
        mPending = std::make_unique<ZEBMainWindowDetailSubDisplay>(
            window, mPage.GetDocumentId(), 0, *mBuilding, std::unique_ptr<ZEBCompteOperationFilter>(account),
            account->GetShowRunningTotal());
    }
}

bool ZEBMainWindowReportFrame::ShowCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index)
{
    if (!mBuilding)
        return false;
    mPending = std::make_unique<ZEBMainWindowGraphSubDisplay>(mPage.GetMainWindow(), mPage.GetDocumentId(), 0,
                                                              *mBuilding, view, kind, index);
    return true;
}

// --- State ---------------------------------------------------------------------------------

void ZEBMainWindowReportFrame::PlaceSplit()
{
    bool shown = true;
    SInt32 divider = -1;
    ZEBMainWindowSplitView* split = mPage.GetSplitView();
    if (!split || !mModel.splitRecords || !mModel.splitRecords->ReadPageDisplay(mModel.tableId, shown, divider))
        return;
    // A record of another size is none.
    if (mModel.splitRecords->GetSize(mModel.tableId) != sizeof(ZEBModuleDisplayPrefs))
        return;
    const SInt32 height = CPRectHeight(split->GetContainerRect());
    const SInt32 highest = std::max<SInt32>(kMinDivider, height - std::max<SInt32>(split->GetMinSubViewSize(2), 0));
    split->SetDividerPosition(1, std::clamp<SInt32>(divider, kMinDivider, highest));
    if (!shown)
        mPage.CollapseBottomPane(false);
}

void ZEBMainWindowReportFrame::InitState()
{
    PlaceSplit();
    if (CPTableSelection* selection = mTable ? mTable->GetSelection() : nullptr)
        selection->Clear();
    FollowSelection();
}

void ZEBMainWindowReportFrame::RestoreState(ZEBDisplayState& state)
{
    PlaceSplit();
    if (!mTable)
        return;
    const SInt32 scroll = state.page.scroll;
    Point where;
    where.h = SInt16((scroll >> 16) & 0xFFFF);
    where.v = SInt16(scroll & 0xFFFF);
    mTable->ScrollTo(where);
    if (CPTableSelection* selection = mTable->GetSelection()) {
        std::vector<CPTableSelectionItem> items;
        for (const auto& [column, row] : state.page.tableSelection)
            items.push_back(CPTableSelectionItem{SInt16(column), SInt16(row)});
        const CPTableSelectionItem anchor{SInt16(state.page.tableLastAdded.first),
                                          SInt16(state.page.tableLastAdded.second)};
        selection->Clear();
        if (!items.empty())
            selection->SetItems(items, anchor);
    }
    FollowSelection();
}

namespace {
// The split record as stored: its size, whether the lower pane shows, the divider.
std::optional<std::tuple<UInt32, bool, SInt32>> StoredSplit(ZEBModuleDisplayPrefsSet* records, ResID id)
{
    bool shown = false;
    SInt32 divider = 0;
    if (!records || !records->ReadPageDisplay(id, shown, divider, false))
        return std::nullopt;
    return std::make_tuple(UInt32(records->GetSize(id)), shown, divider);
}
}  // namespace

void ZEBMainWindowReportFrame::StoreForKeeping()
{
    if (mTable)
        mTable->SaveDisplayInfos();
    mKeptSplit = StoredSplit(mModel.splitRecords, mModel.tableId);
}

bool ZEBMainWindowReportFrame::IsAsStored()
{
    return (!mTable || mTable->IsAsStored()) && StoredSplit(mModel.splitRecords, mModel.tableId) == mKeptSplit;
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowReportFrame::SaveState(SInt32 documentId, SInt32 pageId,
                                                                     const void* document)
{
    if (mModel.splitRecords && mPage.GetSplitView()) {
        try {
            mModel.splitRecords->WritePageDisplay(mModel.tableId, mPage.IsBottomPaneShown(),
                                                  mPage.GetSplitView()->GetLeftWidth());
        } catch (...) {
            // the page goes without its split record
        }
    }
    auto state = std::make_unique<ZEBDisplayState>(documentId, pageId, document);
    if (!mTable)
        return state;
    const Point scroll = mTable->GetScrollPosition();
    state->page.scroll = (SInt32(UInt16(scroll.h)) << 16) | SInt32(UInt16(scroll.v));
    if (CPTableSelection* selection = mTable->GetSelection()) {
        std::vector<CPTableSelectionItem> items;
        CPTableSelectionItem anchor;
        selection->CopyItems(items, anchor);
        state->page.tableSelectionKind = selection->GetKind();
        for (const CPTableSelectionItem& item : items)
            state->page.tableSelection.emplace_back(item.column, item.row);
        state->page.tableLastAdded = {anchor.column, anchor.row};
    }
    return state;
}

// --- Menus ---------------------------------------------------------------------------------

void ZEBMainWindowReportFrame::InstallReportMenus(SInt16 editMenu, SInt16 reportMenu)
{
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, editMenu);
    if (mReportMenu == 0)
        mReportMenu = ZEBMainWindowDisplay::InsertPageMenu(reportMenu);
}

void ZEBMainWindowReportFrame::RemoveReportMenus()
{
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, 130);
    ZEBMainWindowDisplay::RemoveMenuRef(mReportMenu);
    mPage.RemoveExtraMenu();
}
