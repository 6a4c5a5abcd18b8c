#include "ui/views/CPScrollerLayout.h"

#include <algorithm>

#include "ui/CPPlatform.h"
#include "ui/views/CPScrollerView.h"

void CPScrollerLayout::SetAllViews(CPScrollerView& scroller, const CPScrollerViews& v)
{
    if (!v.clip || !v.background || !v.main)
        return;
    SInt64 contentWidth = 0, viewHeight = 0, hStep = 0, contentHeight = 0, viewWidth = 0, vStep = 0;
    scroller.GetHorizontalScrollInfo(contentWidth, viewHeight, hStep);
    scroller.GetVerticalScrollInfo(contentHeight, viewWidth, vStep);
    Rect clip = v.clip->frame();
    SInt64 W = std::max<SInt64>(contentWidth + v.mainX, CPRectWidth(clip));
    SInt64 H = std::max<SInt64>(contentHeight + v.mainY, CPRectHeight(clip));
    auto resize = [](CPNativeView* view, SInt64 width, SInt64 height) {
        Rect f = view->frame();
        view->setFrame(CPRectFromFrame(f.left, f.top, width, height));
    };
    resize(v.background, W, H);
    resize(v.main, W, H);
    for (const CPScrollerViews::Other& o : v.others)
        resize(o.view, CPRectWidth(o.view->frame()), H);
    RepositionViews(v);
}

void CPScrollerLayout::RepositionViews(const CPScrollerViews& v)
{
    if (!v.clip || !v.main)
        return;
    const SInt32 x0 = v.clip->bounds().left;
    auto place = [](CPNativeView* view, SInt32 x, SInt32 y) {
        Rect f = view->frame();
        view->setFrame(CPRectFromFrame(x, y, CPRectWidth(f), CPRectHeight(f)));
    };
    place(v.main, v.mainX + x0, 0);
    v.main->setBoundsOrigin(x0, 0);
    for (const CPScrollerViews::Other& o : v.others) {
        place(o.view, o.x + x0, 0);
        o.view->setBoundsOrigin(0, 0);
    }
    if (v.background)
        v.background->setNeedsDisplay();
}
