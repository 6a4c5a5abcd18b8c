#include "ui/views/CPWindowHeaderView.h"

#include "ui/CPGraphicEnv.h"

namespace {
const unsigned char kWindowBottomImage[] = "\x12window_bottom.tiff";
} // namespace

CPWindowHeaderView::CPWindowHeaderView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize)
{
}

void CPWindowHeaderView::Activate() { Invalidate(); }
void CPWindowHeaderView::Deactivate() { Invalidate(); }

void CPWindowHeaderView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.DrawHeaderBackground(area, UseColors(env), IsActive());
}

CPWindowBottomView::CPWindowBottomView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize)
{
}

void CPWindowBottomView::Activate() { Invalidate(); }
void CPWindowBottomView::Deactivate() { Invalidate(); }

void CPWindowBottomView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.DrawImageNamed(kWindowBottomImage, CPRectFromFrame(0, 0, CPRectWidth(area), CPRectHeight(area)));
}

CPPlacardView::CPPlacardView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize)
{
}

void CPPlacardView::Activate() { Invalidate(); }
void CPPlacardView::Deactivate() { Invalidate(); }

void CPPlacardView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.DrawPlacardBackground(area, UseColors(env), IsActive(), IsPrinting());
}
