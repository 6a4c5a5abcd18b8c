#include "ui/CPPaneContainer.h"

#include <algorithm>

#include "ui/CPPane.h"
#include "ui/CPPlatform.h"

UInt32 CPAutoresizingMaskOf(UInt32 bindings)
{
    UInt32 mask = 0;
    if (bindings & kCPFlexibleTopMargin)
        mask |= kCPViewMinYMargin;
    if (bindings & kCPFlexibleLeftMargin)
        mask |= kCPViewMinXMargin;
    if (bindings & kCPFlexibleBottomMargin)
        mask |= kCPViewMaxYMargin;
    if (bindings & kCPFlexibleRightMargin)
        mask |= kCPViewMaxXMargin;
    if (bindings & kCPFlexibleWidth)
        mask |= kCPViewWidthSizable;
    if (bindings & kCPFlexibleHeight)
        mask |= kCPViewHeightSizable;
    return mask;
}

CPPaneContainer::CPPaneContainer() = default;

CPPaneContainer::~CPPaneContainer()
{
    // The children are not destroyed; they forget this container.
    for (const Child& c : mPanes)
        if (c.pane->mParent == this)
            c.pane->mParent = nullptr;
}

Rect CPPaneContainer::GetContainerRect()
{
    return Rect{0, 0, 0, 0};
}

CPNativeView* CPPaneContainer::GetContentView()
{
    return nullptr;
}

void CPPaneContainer::ContentResized(SInt16, SInt16) {}

void CPPaneContainer::ResolveExtents(SInt32 left, SInt32 top, SInt32& width, SInt32& height)
{
    if (width != -1 && height != -1)
        return;
    Rect r = GetContainerRect();
    if (width == -1)
        width = std::max<SInt32>(0, CPRectWidth(r) - (left - r.left));
    if (height == -1)
        height = std::max<SInt32>(0, CPRectHeight(r) - (top - r.top));
}

void CPPaneContainer::RecordPane(CPPane* pane, SInt32 id)
{
    if (pane->mParent && pane->mParent != this)
        pane->mParent->RemovePane(pane);
    if (!Contains(pane))
        mPanes.push_back(Child{id, pane});
    pane->mParent = this;
}

void CPPaneContainer::AddPane(CPPane* pane, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                              SInt32 height, UInt32 autoresize)
{
    if (!pane)
        return;
    ResolveExtents(left, top, width, height);
    CPNativeView* content = GetContentView();
    CPNativeView* view = pane->GetView();
    if (content && view)
        content->addSubview(*view, CPRectFromFrame(left, top, width, height));
    pane->SetAutoresize(autoresize);
    RecordPane(pane, id);
}

void CPPaneContainer::RemovePane(CPPane* pane)
{
    if (!pane)
        return;
    if (CPNativeView* view = pane->GetView())
        view->removeFromSuperview();
    if (pane->mParent != this)
        return;
    ForgetPane(pane);
}

void CPPaneContainer::ForgetPane(CPPane* pane)
{
    mPanes.erase(std::remove_if(mPanes.begin(), mPanes.end(), [pane](const Child& c) { return c.pane == pane; }),
                 mPanes.end());
    if (pane->mParent == this)
        pane->mParent = nullptr;
}

CPPane* CPPaneContainer::GetPaneAt(SInt32 index) const
{
    if (index < 1 || index > CountPanes())
        return nullptr;
    return mPanes[size_t(index - 1)].pane;
}

CPPane* CPPaneContainer::FindPane(SInt32 id) const
{
    for (const Child& c : mPanes)
        if (c.id == id)
            return c.pane;
    return nullptr;
}

SInt32 CPPaneContainer::GetPaneID(const CPPane* pane) const
{
    for (const Child& c : mPanes)
        if (c.pane == pane)
            return c.id;
    return 0;
}

bool CPPaneContainer::Contains(const CPPane* pane) const
{
    return std::any_of(mPanes.begin(), mPanes.end(), [pane](const Child& c) { return c.pane == pane; });
}
