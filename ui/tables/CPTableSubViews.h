// The four panes of a table view: the corner (CPTableTopLeftView), the row and column
// strips (CPTableHeaderView, kind 0 and 1) and the cells (CPTableCellsView). They draw
// the grid, turn clicks into selections, resizing, opening and menus, and measure the
// texts for fitting; figures and titles are read through the table's row header.
//
// A click is tracked on the pane's press, its later kinds (3 held 60 ticks, 4 moved
// 3 pixels), the moves with the button down and the release: a held entry or cell opens
// its menu, a move onto another one selects it, a pointer outside the visible part
// scrolls one cell towards it on every move. Coordinates are the content's.
#pragma once

#include "core/CPListener.h"
#include <vector>

#include "core/CPRect.h"
#include "ui/menus/CPMenu.h"
#include "ui/views/CPScrollingView.h"
#include "ui/tables/CPTableSelection.h"

class CPMenu;
class CPTable;
class CPTableHeader;
class CPTableTopLeft;
class CPTableView;

// The grid's colours.
constexpr RGBColor kCPTableGridGrey{52428, 52428, 52428};
constexpr RGBColor kCPTableDarkGrey{34734, 34734, 34734};
constexpr RGBColor kCPTableWhite{65535, 65535, 65535};
constexpr RGBColor kCPTableBlack{0, 0, 0};
constexpr RGBColor kCPTableMarkerYellow{64512, 62333, 1327};

// The menus of the table's panes: every item is shown with the state it was added with.
class CPTableMenu : public CPMenu {
public:
    SInt16 AppendItem(ConstStr255Param text, bool enabled, bool checked, bool fixed) override;
    void AppendSeparator(bool fixed) override;
    SInt16 AppendSubMenu(ConstStr255Param title, bool enabled, CPMenu& subMenu) override;
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override;

private:
    struct State {
        bool enabled, checked;
    };
    std::vector<State> mStates;
};

// What a press started, kept until the release.
struct CPTableClickTrack {
    bool active = false;
    SInt16 button = 1;
    UInt32 modifiers = 0;
    CPTableSelectionItem clicked;   // the entry (as a row or column) or the cell pressed
    bool holdBroken = false;        // the pointer left the clicked entry or cell
    bool wasSelected = false;       // cells: the pressed cell was selected already
};

class CPTableTopLeftView : public CPView, public CPListener {
public:
    // Registers itself with the table view and listens to it and to the corner model.
    CPTableTopLeftView(CPTableView* tableView, CPTableTopLeft* corner, CPWindow* window, CPPaneContainer* container,
                       SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPTableTopLeftView() override;

    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void Activate() override;
    void Deactivate() override;
    void UpdateCursor(Point where, Rect& area) override;
    bool HandleKey(UInt16, UInt32) override { return false; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    CPTableView* GetTableView() const { return mTableView; }

private:
    CPTableView* mTableView;
    CPTableTopLeft* mCorner;
};

// The strips and the cells: a scrolling view that tracks a press through the later
// click kinds, the moves with the button down and the release.
class CPTableTrackingView : public CPScrollingView, public CPListener {
public:
    using CPScrollingView::CPScrollingView;
    ~CPTableTrackingView() override;

    bool HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    const CPTableClickTrack& GetTracking() const { return mTrack; }

protected:
    void StartTracking(SInt16 button, UInt32 modifiers, const CPTableSelectionItem& clicked, bool wasSelected);
    // One pass of the tracking at the pointer; held: the 60 ticks went by.
    virtual void TrackPass(Point where, bool held) = 0;
    // The button went up while tracking.
    virtual void TrackingReleased() {}
    // Scrolls the table view one cell towards a pointer outside the visible part.
    void ScrollTowards(CPTableView& tableView, Point where, bool horizontal, bool vertical);

    CPTableClickTrack mTrack;
};

class CPTableHeaderView : public CPTableTrackingView {
public:
    // kind 0 the row strip, 1 the column strip; registers itself with the table view.
    CPTableHeaderView(SInt16 kind, CPTableView* tableView, CPTableHeader* header, CPWindow* window,
                      CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                      UInt32 autoresize);
    ~CPTableHeaderView() override;

    SInt16 GetKind() const { return mKind; }
    CPTable* GetTable();
    CPTableHeader* GetHeader() const { return mHeader; }
    // The header shown (rows and columns exchanged); listens to the new one.
    void SetHeader(CPTableHeader* header);
    virtual SInt16 Count();
    virtual SInt16 GetEntrySize(SInt16 index);
    virtual SInt16 GetThickness();
    virtual bool HasDivider(SInt16 index);
    // The entry whose span holds the position along the strip.
    virtual bool EntryAtPosition(SInt32 position, SInt16& index);
    virtual SInt32 PositionOfEntry(SInt16 index);
    // The cursor kind (6 the arrow, 7 or 8 an edge) at a position of an entry; area
    // becomes where it holds.
    virtual SInt16 CursorAt(SInt16 index, SInt32 start, SInt32 size, SInt32 position, Rect& area);
    // 0 nothing near an edge, 1 the entry's start, 2 its end (only when the strip's
    // size limits differ).
    SInt16 EdgeAt(SInt32 start, SInt32 size, SInt32 position);
    virtual SInt16 HandleEntryClick(Point where, SInt16 index, SInt32 start, SInt32 size, SInt32 position,
                                    UInt32 modifiers, SInt16 clicks, SInt16 button);
    virtual SInt16 ShowEntryMenu(SInt16 index, Point where);
    virtual void ResetTracking() { mLastEntry = 0; }
    virtual void StartResize(SInt16 index, SInt32 position);
    virtual void ResizeEntry(SInt16 index, SInt16 size);
    virtual void MeasureTitles(CPGraphicEnv& env, SInt16& width, SInt16& height);
    virtual void MeasureTitle(CPGraphicEnv& env, SInt16 index, SInt16& width, SInt16& height);
    virtual void SelectionDone() {}
    virtual SInt16 OpenEntry(SInt16 index);
    // The entry is painted again from the selection.
    virtual void DrawEntry(SInt16 index, bool selected);
    virtual void DrawEntryContent(CPGraphicEnv& env, SInt16 index, const Rect& r, bool colour);
    virtual SInt16 AddCornerMenuItems(CPMenu&) { return 0; }
    virtual void HandleCornerMenuItem(SInt16) {}
    virtual SInt16 BuildEntryMenu(CPMenu& menu, SInt16 index);
    virtual void HandleEntryMenuItem(SInt16 index, SInt16 item);
    // The entry's rectangle across the strip.
    Rect EntryRect(SInt16 index);
    SInt16 GetLastEntry() const { return mLastEntry; }

    bool HandleKey(UInt16 key, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void UpdateCursor(Point where, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void Activate() override;
    void Deactivate() override;

protected:
    void TrackPass(Point where, bool held) override;
    void TrackingReleased() override;

private:
    SInt32 Along(Point where) const { return mKind == 1 ? where.h : where.v; }
    void Select(SInt16 index, UInt32 modifiers);

    SInt16 mKind;
    CPTableView* mTableView;
    CPTableHeader* mHeader;
    SInt16 mLastEntry = 0;
    SInt16 mResizeIndex = 0;
    SInt32 mResizeStart = 0;
};

class CPTableCellsView : public CPTableTrackingView {
public:
    CPTableCellsView(CPTable* table, CPTableView* tableView, CPWindow* window, CPPaneContainer* container, SInt32 id,
                     SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPTableCellsView() override;

    virtual SInt16 CountRows();
    virtual SInt16 CountColumns();
    virtual SInt16 GetNbOfLines();
    SInt16 GetContentHeight() override;
    SInt16 GetContentWidth() override;
    virtual SInt16 GetRowHeight(SInt16 row);
    virtual SInt16 GetColumnWidth(SInt16 column);
    virtual bool HasColumnDivider(SInt16 column);
    virtual bool HasRowDivider(SInt16 row);
    // The displayed cell under a point; false outside every cell.
    bool CellAt(Point where, SInt16& column, SInt16& row);
    Rect CellRect(SInt16 column, SInt16 row);
    virtual SInt32 HandleCellClick(Point where, SInt16 column, SInt16 row, SInt16 button, SInt16 clicks,
                                   UInt32 modifiers);
    virtual void ShowCellMenu(SInt16 column, SInt16 row, Point where);
    virtual void ResetTracking() { mLastCell = CPTableSelectionItem{}; }
    virtual bool GetCellToolTip(Point where, SInt16 column, SInt16 row, PString& text, Rect& area);
    virtual bool GetCellName(PString& text);
    virtual SInt32 OpenCell(SInt16 column, SInt16 row, SInt16 line, SInt16 options);
    virtual SInt16 BuildCellMenu(CPMenu& menu, SInt16 column, SInt16 row);
    virtual void HandleCellMenuItem(SInt16 column, SInt16 row, bool inMenu, CPMenu& menu, SInt16 menuId, SInt16 item);
    virtual void PrepareRow(CPTableHeader* rowHeader, SInt16 index);
    virtual void FinishRow(CPTableHeader* rowHeader, SInt16 index);
    virtual void DrawOneCell(CPGraphicEnv& env, SInt16 column, SInt16 row, bool highlighted);
    // Table row and column.
    virtual void DrawCell(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column, const Rect& r,
                          bool colour);
    virtual void DrawCellLine(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column, SInt16 line,
                              const Rect& r, bool colour);
    virtual bool HasCellMarker(CPTableHeader* rowHeader, SInt16 row, SInt16 column);
    virtual void MeasureContents(CPGraphicEnv& env, SInt16& width, SInt16& height);
    virtual void MeasureCell(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column, SInt16& width,
                             SInt16& height);
    virtual void MeasureCellLine(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column, SInt16 line,
                                 SInt16& width, SInt16& height);
    // No drag here: dragged stays false.
    virtual void DragSelectedCell(Point where, SInt16 column, SInt16 row, bool& dragged);
    const CPTableSelectionItem& GetLastCell() const { return mLastCell; }

    bool HandleKey(UInt16 key, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void UpdateCursor(Point where, Rect& area) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool GetPointInfo(Point where, SInt32& value, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;

protected:
    CPTableView* GetTableView() const { return mTableView; }
    void TrackPass(Point where, bool held) override;

private:
    CPTable* mTable;
    CPTableView* mTableView;
    CPTableSelectionItem mLastCell;
};
