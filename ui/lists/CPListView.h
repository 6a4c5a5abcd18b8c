// CPListView: the pane that shows a CPList through the platform's table (CPListPeer),
// which owns the row count and the selection and calls back to draw each line, report
// clicks and keys and move dragged lines. It adds the selection, scrolling, the
// keyboard rules, line drawing hooks, reordering, select-all and page printing.
//
// Selection, scrolling and hit tests use the table's 0-based rows; the drawing and
// printing operations receive lines counted from 1 (row + 1).
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "ui/CPDraggable.h"
#include "ui/CPDroppable.h"
#include "ui/lists/CPList.h"
#include "ui/views/CPPane.h"

class CPGraphicEnv;
class CPListHeader;

using CPRowArray = CPArray_T<SInt64>;

// Commands of the lists.
constexpr CPCommand kCPListSelectAllCommand = 16;
constexpr CPCommand kCPListDefaultColumnsCommand = 600;

// Key codes the bridge gives and the shift modifier.
enum : UInt16 {
    kCPListKeyHome = 1,
    kCPListKeyEnd = 4,
    kCPListKeyPageUp = 11,
    kCPListKeyPageDown = 12,
    kCPListKeyUp = 30,
    kCPListKeyDown = 31,
};
constexpr UInt32 kCPListShiftKey = 0x0200;

// The kinds of click the bridge reports to HandleLineClick and HandleCellClick: the
// press of a single click, and the second click of a double click.
constexpr SInt16 kCPListClick = 0;
constexpr SInt16 kCPListDoubleClick = 1;

class CPPlatformListView {};

class CPListView : public CPPlatformListView,
                   public CPList,
                   public CPPane,
                   public CPCommandHandler,
                   public CPDroppable,
                   public CPDraggable,
                   public CPBroadcaster {
public:
    CPListView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
               SInt32 height, UInt32 autoresize, CPListHeader* header = nullptr);
    ~CPListView() override;

    CPListPeer* GetListController() const { return mListPeer; }

    // CPList on the table.
    SInt32 CountLines() override;
    SInt32 SetLineCount(SInt32 count) override;
    // Within a batch (BeginUpdate to EndUpdate) the changes of lines count at once, and
    // the table shows them once, when the batch ends.
    SInt32 AddLines(SInt32 count, SInt32 at) override;
    SInt32 RemoveLines(SInt32 count, SInt32 at) override;
    bool BeginUpdate() override;
    bool EndUpdate() override;
    void LineChanged(SInt32 line) override;
    void LinesChanged() override;

    virtual SInt32 GetLineHeight();
    virtual void SetLineHeight(SInt32 height);
    virtual void SetOption(bool flag) { mActiveSelectionLook = flag; }
    virtual bool GetOption() { return mActiveSelectionLook; }
    void Refresh() override;
    virtual void SelectLine(SInt32 row, bool state);
    virtual void SelectOneLine(SInt32 row);
    virtual void SelectAllLines(bool all);
    virtual bool IsLineSelected(SInt32 row);
    virtual void ShowSelection();
    // Broadcasts 'CMDN' 1: command states may have changed.
    virtual void SelectionChanged();
    virtual SInt32 GetFirstVisibleLine();
    virtual SInt32 GetLastVisibleLine();
    // An empty hook around BeginUpdate and EndUpdate: the peer repaints on refresh.
    virtual void DrawingEnabled(bool) {}
    virtual void SetFocusRing(bool shown);
    // Full-width table style: nothing on this platform.
    virtual void UseFullWidthStyle() {}
    // Source-list style: nothing on this platform.
    virtual void UseSourceListStyle() {}
    virtual void SetLineSeparator(bool on);
    virtual bool HasLineSeparator() { return mLineSeparator; }
    virtual void SetAlternatingRows(bool on);
    virtual bool HasAlternatingRows() { return mAlternatingRows; }
    virtual void SetReorderMargin(bool on) { mReorderMargin = on; }
    bool HasReorderMargin() const { return mReorderMargin; }
    virtual void PrepareLine(SInt32) {}
    virtual void DrawLineBackground(CPGraphicEnv&, SInt32, const Rect&, bool) {}
    virtual void DrawLine(CPGraphicEnv&, SInt32, const Rect&, bool) {}
    virtual void HighlightLine(CPGraphicEnv& env, const Rect& r);
    virtual void SetSingleSelection(bool single);
    virtual bool HasSelection();
    virtual bool HasOneSelected();
    virtual bool GetFirstSelected(SInt32& row);
    virtual bool GetNextSelected(SInt32& row);
    virtual void GetSelection(CPRowArray& rows);
    virtual void GetUnselectedLines(CPRowArray& rows);
    virtual void SetSelection(const CPRowArray& rows);
    virtual SInt64 LineToItem(SInt64 line) { return line; }
    virtual SInt64 ItemToLine(SInt64 item) { return item; }
    virtual void GetSelectedItems(CPRowArray& items);
    virtual void SetSelectedItems(const CPRowArray& items);
    virtual bool LineAtPoint(Point where, SInt32& row);
    virtual void GetLineRect(SInt32 row, Rect& r);
    // A single click (kCPListClick) or a double click (kCPListDoubleClick); true lets the
    // table go on.
    virtual bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers);
    virtual void HandleContextualClick(SInt32 row, Point where);
    virtual void ScrollToTop();
    virtual void ScrollToBottom();
    virtual void ScrollBy(SInt32 lines);
    virtual void ScrollTo(SInt32 row);
    virtual SInt32 GetScrollLine() { return GetFirstVisibleLine(); }
    virtual void SetDragOut(bool allowed) { mDragOut = allowed; }
    virtual bool CanDragOut() { return mDragOut; }
    virtual void MoveSelectedLinesTo(SInt32 row);
    // Rows of this same list dropped on row: rows past the line count, repeated or out
    // of order refuse the drop (DropRefused, nothing moved); answers whether it moved.
    virtual bool MoveDroppedLines(const CPRowArray& rows, SInt32 row);
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    virtual void SetWholeSelectionDrag(bool flag) { mWholeSelectionDrag = flag; }
    virtual void SetDragFlag(bool flag) { mDragFlag = flag; }
    void AddDragItems(CPDragSession* drag, SInt32 count) override;
    virtual void DropRefused();
    bool AcceptsDrag(CPDragSession* drag) override;
    void DragLeft(CPDragSession* drag) override;
    virtual bool HandleDrop(CPDragSession*) { return false; }
    // The 8 bytes that name this list in its drags.
    UInt64 DragIdentity() const { return UInt64(reinterpret_cast<uintptr_t>(this)); }

    // Printing.
    virtual SInt32 LinesPerPage(const Rect& r);
    bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    virtual SInt32 FirstLineOfPage(SInt32 page);
    virtual SInt32 LastLineOfPage(SInt32 page, SInt32 first, const Rect& r);
    // DrawPrintPage between the pane's begin and end of page; a failure inside the
    // drawing leaves the page as far as it got.
    bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    // The lines of the page (its number), only while printing.
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta) override;
    void CursorChanged() override;

    SInt32 GetTextInset() const { return mTextInset; }
    SInt32 GetTextOffset() const { return mTextOffset; }
    bool GetDropHighlight() const { return mDropHighlight; }
    void SetDropHighlight(bool on) { mDropHighlight = on; }

protected:
    CPListPeer* mListPeer = nullptr;

private:
    // The table refreshed at once, or once at the end of the batch under way (it does
    // not draw until then); lines: lines were added or taken out.
    void RefreshOrHold(bool lines);
    // Moves the rows (increasing) to just above target.
    void MoveRows(const CPRowArray& rows, SInt32 target, bool deselect);

    bool mLineSeparator = false;
    bool mAlternatingRows = true;
    bool mReorderMargin = false;
    bool mActiveSelectionLook = false;
    bool mDragOut = false;
    bool mDragFlag = true;
    bool mWholeSelectionDrag = false;
    bool mDropHighlight = false;
    SInt32 mTextInset = 4;
    SInt32 mTextOffset = 0;
    SInt32 mNextPrintLine = 0;
    bool mRefreshHeld = false;
    bool mLinesHeld = false;
};
