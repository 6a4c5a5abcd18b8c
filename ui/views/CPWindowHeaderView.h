// The small ready-made views windows are assembled from: the header strip at the top
// of a window, the bottom strip, and the placard (a small framed area, typically at the
// bottom left of a list). They draw through the drawing environment's stock looks and
// redraw when their window's active state changes.
#pragma once

#include "ui/views/CPView.h"

class CPWindowHeaderView : public CPView {
public:
    CPWindowHeaderView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                       SInt32 width, SInt32 height, UInt32 autoresize);
    void Activate() override;
    void Deactivate() override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
};

// Draws the image "window_bottom.tiff" over its area.
class CPWindowBottomView : public CPView {
public:
    CPWindowBottomView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                       SInt32 width, SInt32 height, UInt32 autoresize);
    void Activate() override;
    void Deactivate() override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
};

class CPPlacardView : public CPView {
public:
    CPPlacardView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                  SInt32 height, UInt32 autoresize);
    void Activate() override;
    void Deactivate() override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
};
