#include "ui/views/CPTabView.h"

#include "ui/CPPlatform.h"

namespace {
const unsigned char kNoLabel[] = "";
}

CPTabView::CPTabView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                     SInt32 width, SInt32 height, UInt32 autoresize)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPTabView(*this, CPRectFromFrame(left, top, width, height)),
                        mTabPeer, window, container, id, left, top, width, height, autoresize);
}

CPTabView::~CPTabView()
{
    mTabPeer = nullptr;
    ReleasePeer();
}

Rect CPTabView::GetContainerRect()
{
    return mTabPeer ? mTabPeer->contentRect() : Rect{0, 0, 0, 0};
}

CPNativeView* CPTabView::GetContentView(SInt32 id)
{
    return mTabPeer ? mTabPeer->tabItemViewWithID(id) : nullptr;
}

void CPTabView::AddPane(CPPane* pane, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                        UInt32 autoresize)
{
    if (!pane)
        return;
    AddTab(id, kNoLabel);
    CPPane::AddPane(pane, id, left, top, width, height, autoresize);
}

void CPTabView::AddTab(SInt32 id, ConstStr255Param label)
{
    if (mTabPeer)
        mTabPeer->addTabItem(label ? label : kNoLabel, id);
}

void CPTabView::InsertTab(SInt32 id, SInt32 before, ConstStr255Param label)
{
    if (mTabPeer)
        mTabPeer->insertTabItem(label ? label : kNoLabel, id, before);
}

void CPTabView::RemoveTab(SInt32 id)
{
    if (mTabPeer)
        mTabPeer->removeTabItemWithID(id);
}

void CPTabView::SetTabTitle(SInt32 id, ConstStr255Param label)
{
    if (mTabPeer)
        mTabPeer->setTabItemTitle(label ? label : kNoLabel, id);
}

SInt32 CPTabView::CountTabs()
{
    return mTabPeer ? mTabPeer->nbOfTabItems() : 0;
}

SInt32 CPTabView::GetTabIdAt(SInt32 n)
{
    return mTabPeer ? mTabPeer->nthTabItemID(n) : 0;
}

SInt32 CPTabView::GetTabIndex(SInt32 id)
{
    return mTabPeer ? mTabPeer->tabItemIndexWithID(id) : 0;
}

void CPTabView::SelectTab(SInt32 id)
{
    if (mTabPeer)
        mTabPeer->selectTabItemWithID(id);
}

SInt32 CPTabView::GetSelectedTabId()
{
    return mTabPeer ? mTabPeer->selectedTabItemID() : 0;
}

void CPTabView::TabSelected() {}
