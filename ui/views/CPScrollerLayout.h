// CPScrollerLayout: how every scroller peer sizes and places the views of its document.
// The background and the main scrolling view get the content size (at least the clip
// area); the main view stays in place horizontally and shows its content shifted by the
// horizontal scroll; the other views are pinned horizontally and scroll vertically only.
#pragma once

#include <vector>

#include "ui/CPGeometry.h"

class CPNativeView;
class CPScrollerView;

struct CPScrollerViews {
    CPNativeView* clip = nullptr;
    CPNativeView* background = nullptr;
    CPNativeView* main = nullptr;
    SInt32 mainX = 0, mainY = 0;
    struct Other {
        CPNativeView* view;
        SInt32 x, y;
    };
    std::vector<Other> others;
};

class CPScrollerLayout {
public:
    // Sizes, then RepositionViews.
    static void SetAllViews(CPScrollerView& scroller, const CPScrollerViews& views);
    static void RepositionViews(const CPScrollerViews& views);
};
