// CPSplitView: two child panes side by side (direction 0) or one above the other
// (direction 1) with a movable divider, minimum sizes and collapsing of either side.
// Sides are 1 (left or top) and 2; other side numbers answer -1 or false and change
// nothing. CPOldSplitView is the same splitter under a type of its own.
#pragma once

#include "ui/views/CPPane.h"

class CPSplitPeer;

constexpr UInt8 kCPSplitSideBySide = 0;
constexpr UInt8 kCPSplitStacked = 1;

class CPSplitView : public CPPane {
public:
    CPSplitView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                SInt32 height, UInt32 autoresize, UInt8 direction);
    ~CPSplitView() override;

    CPSplitPeer* GetSplitController() const { return mSplitPeer; }
    UInt8 GetDirection() const { return mDirection; }

    virtual SInt32 GetDividerPosition(SInt32 divider);
    virtual void SetDividerPosition(SInt32 divider, SInt32 position);
    virtual void CollapseSubView(SInt32 side, bool animate);
    virtual void UncollapseSubView(SInt32 side, bool animate);
    virtual bool IsSubViewCollapsed(SInt32 side);
    // While set, minimum sizes are not applied.
    virtual void SetCollapsing(bool collapsing);
    virtual SInt16 GetMinSubViewSize(SInt32 side);
    virtual SInt16 GetMaxSubViewSize(SInt32 side);

    // Runs the collapse animation of side (2 seconds); returns when it has run.
    void AnimateCollapse(SInt32 side, bool collapse);
    void StopCollapseAnimation();

    static constexpr double kCollapseDuration = 2.0;

private:
    static bool IsSide(SInt32 side) { return side == 1 || side == 2; }
    CPSplitPeer* mSplitPeer = nullptr;
    UInt8 mDirection;
};

class CPOldSplitView : public CPSplitView {
public:
    using CPSplitView::CPSplitView;
};
