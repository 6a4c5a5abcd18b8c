#include "ui/views/CPSplitView.h"

#include "ui/CPPlatform.h"

CPSplitView::CPSplitView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                         SInt32 width, SInt32 height, UInt32 autoresize, UInt8 direction)
    : mDirection(direction)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPSplitView(*this, CPRectFromFrame(left, top, width, height), direction),
                        mSplitPeer, window, container, id, left, top, width, height, autoresize);
}

CPSplitView::~CPSplitView()
{
    ReleasePeer();
    mSplitPeer = nullptr;
}

SInt32 CPSplitView::GetDividerPosition(SInt32 divider)
{
    if (divider != 1 || !mSplitPeer)
        return -1;
    return mSplitPeer->dividerPositionAtIndex(0);
}

void CPSplitView::SetDividerPosition(SInt32 divider, SInt32 position)
{
    if (divider != 1 || !mSplitPeer)
        return;
    mSplitPeer->setDividerPositionAtIndex(position, 0);
    mSplitPeer->repositionSubViews();
}

void CPSplitView::CollapseSubView(SInt32 side, bool animate)
{
    if (IsSide(side) && mSplitPeer)
        mSplitPeer->collapseSubView(side - 1, animate);
}

void CPSplitView::UncollapseSubView(SInt32 side, bool animate)
{
    if (IsSide(side) && mSplitPeer)
        mSplitPeer->uncollapseSubView(side - 1, animate);
}

bool CPSplitView::IsSubViewCollapsed(SInt32 side)
{
    return IsSide(side) && mSplitPeer && mSplitPeer->isSubviewCollapsed(side - 1);
}

void CPSplitView::SetCollapsing(bool collapsing)
{
    if (mSplitPeer)
        mSplitPeer->setCollapsing(collapsing);
}

SInt16 CPSplitView::GetMinSubViewSize(SInt32) { return 100; }
SInt16 CPSplitView::GetMaxSubViewSize(SInt32) { return 10000; }

void CPSplitView::AnimateCollapse(SInt32 side, bool collapse)
{
    if (IsSide(side) && mSplitPeer)
        mSplitPeer->startCollapseAnimation(side - 1, collapse, kCollapseDuration);
}

void CPSplitView::StopCollapseAnimation()
{
    if (mSplitPeer)
        mSplitPeer->stopCollapseAnimation();
}
