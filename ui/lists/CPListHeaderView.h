// CPListHeaderView: a strip of column titles drawn by the framework over a column set
// (CPListHeader). It draws the titles, resizes a column by dragging its edge, moves a
// column by dragging its title (press, drag and release states with an overlay line
// or frame), passes title clicks to the column set and keeps the widths fitted to its
// own width.
#pragma once

#include "core/CPListener.h"
#include "ui/lists/CPListHeader.h"
#include "ui/views/CPView.h"

class CPListHeaderView : public CPListener, public CPView {
public:
    CPListHeaderView(CPListHeader* header, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                     SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPListHeaderView() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    virtual CPListHeader* GetHeader() { return mHeader; }
    // The list pane the strip belongs to, or none.
    virtual CPPane* GetList() = 0;
    virtual void InvalidateList();
    virtual void PrepareTitleFont(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                                  CPListHeaderStyle style, bool zeroId, bool second);
    virtual void DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                            CPListHeaderStyle style, bool zeroId, bool second, const Rect& r);
    virtual void InvalidateColumn(UInt32 index);
    virtual SInt32 ColumnTitleClicked(CPPane* pane, UInt32 index, Point where, UInt32 modifiers);
    virtual SInt32 ColumnTitleMenuClicked(CPPane* pane, UInt32 index, Point where, UInt32 modifiers);
    // Start the resize and move drags of column index from where.
    virtual void ResizeColumnDrag(CPGraphicEnv& env, UInt32 index, Point where);
    virtual void MoveColumnDrag(CPGraphicEnv& env, UInt32 index, Point where);
    virtual bool GetColumnToolTip(CPListHeaderColumnID id, PString& text);
    virtual void Redraw();
    // Prints the strip fitted to r, framed in black.
    virtual void PrintHeader(CPGraphicEnv& env, const Rect& r);
    bool DrawPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& rect) override
    {
        PrintHeader(env, rect);
        return true;
    }
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void Activate() override { Invalidate(); }
    void Deactivate() override { Invalidate(); }
    void UpdateCursor(Point where, Rect& area) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    bool HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    virtual void FitToWidth(SInt32 width, SInt32 height);
    void FrameChanged(SInt16 width, SInt16 height) override;

    // The drag in progress: 0 none, 1 resizing, 2 moving.
    int GetDragState() const { return int(mDrag); }
    // Column n can be resized by dragging its edges.
    bool IsResizable(UInt32 n);
    // The title a strip shows for a column title.
    static PString ShownTitle(const PString& title) { return CPListShortTitle(title); }

private:
    enum class Drag { None, Resize, Move };
    // The strip's rectangle: its bounds, or the page's while printing.
    Rect StripRect();
    void EndDrag();

    CPListHeader* mHeader;
    Drag mDrag = Drag::None;
    UInt32 mDragColumn = 0;
    UInt32 mPendingTitle = 0;   // a press inside a title, waiting for its kind
    Point mPressPoint{0, 0};
    SInt16 mDragStartX = 0, mDragX = 0;
    bool mHasPrintRect = false;
    Rect mPrintRect{0, 0, 0, 0};
};
