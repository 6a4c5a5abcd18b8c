// ZEBSlidingPanels: a horizontal strip of equally wide panels showing one at a time,
// moved from panel to panel with an eased slide, by dragging the strip at a gap
// between panels or with the wheel. Subclasses give the panels, draw their content
// and handle the cursor, clicks and tool tips inside them.
//
// Geometry: W the pane's width, S = W - panel spacing (the strip step); the content is
// spacing + count x S wide; panel n lies from (n - 1) x S + horizontal margin to n x S
// and is in view at scroll offset (n - 1) x S; content position h is in a gap when
// h mod S < spacing. A strip whose S is 0 or less only draws its background.
//
// The slide runs to its end inside the call (each step scrolls and repaints at once,
// paced by the step delay); the gap drag follows press, move and release.
#pragma once

#include <optional>

#include "core/text/PString.h"
#include "ui/views/CPScrollingView.h"

class ZEBSlidingPanels : public CPScrollingView {
public:
    static constexpr SInt16 kVerticalMargin = 6;
    static constexpr SInt16 kHorizontalMargin = 8;
    static constexpr SInt16 kPanelSpacing = 8;
    static constexpr SInt16 kGapCursor = 3;

    // Subclasses call LayoutPanels at the end of their constructor.
    ZEBSlidingPanels(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                     SInt32 height, UInt32 autoresize);
    ~ZEBSlidingPanels() override;

    virtual SInt16 CountPanels() = 0;
    virtual SInt16 GetFirstShownPanel() = 0;
    // Remember the panel and bring it into view.
    virtual void SetFirstShownPanel(SInt16 panel) = 0;
    virtual void LayoutPanels();
    virtual void SlideToPanel(SInt16 panel, SInt16 speed);
    virtual void DrawPanelContent(CPGraphicEnv& env, SInt16 panel, const Rect* r) = 0;
    // where: {v - vertical margin, h - horizontal margin} of the view point.
    virtual void AdjustPanelCursor(SInt16 panel, const Rect* bounds, Point where, Rect& area) = 0;
    // where: {v, h - (panel - 1) x S}.
    virtual SInt32 HandlePanelClick(const Point* click, SInt16 panel, const Rect* bounds, Point where, SInt16 button,
                                    SInt16 clicks, UInt32 modifiers) = 0;
    // where: {v - vertical margin, h - (panel - 1) x S - horizontal margin}.
    virtual bool GetPanelToolTip(const Point* mouse, SInt16 panel, const Rect* bounds, Point where, PString& text,
                                 Rect& area) = 0;

    void Activate() override;
    void Deactivate() override;
    void FrameChanged(SInt16 width, SInt16 height) override;
    void UpdateCursor(Point where, Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    bool HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    // The drag text as a 'TEXT' flavour (nothing when it is empty).
    void AddDragData(SInt32 a, SInt32 b) override;
    void AddDragItems(CPDragSession* drag, SInt32 item) override;
    // The drag outline: the rectangle framed.
    void DrawDragFrame(const Rect& r, CPGraphicEnv& env);

    // Box n of count in area, 10 pixels apart; answers the box width.
    SInt16 GetPanelRect(const Rect* area, SInt16 n, SInt16 count, Rect& box);
    // The background of box n of count: the raised frame in print, the nine-part
    // "slidingPanel.png" on screen.
    void DrawPanel(CPGraphicEnv& env, Rect area, SInt16 n, SInt16 count);

    // S, the strip step.
    SInt32 GetStripStep() { return SInt32(GetWidth()) - kPanelSpacing; }
    bool IsInGap(SInt32 h);
    bool IsGapDragging() const { return mDragging; }
    void SetDragText(ConstStr255Param text) { mDragText = text; }
    const PString& GetDragText() const { return mDragText; }

    // The pause after each slide step, in milliseconds (tests set 0).
    static void SetStepDelay(int milliseconds);
    static int GetStepDelay();

private:
    void DragTo(SInt16 h);
    void EndGapDrag();
    void PanelBounds(Rect& bounds);

    PString mDragText;
    bool mDragging = false;
    SInt16 mDragH = 0;
    SInt16 mDragStartOffset = 0;
    std::optional<CPViewHiliteSaver> mDragHilite;
};
