#include "ui/views/CPPaneContainer.h"

#include <algorithm>

#include "ui/views/CPPane.h"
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

UInt32 CPBindingsOfAutoresizingMask(UInt32 mask)
{
    UInt32 bindings = 0;
    for (UInt32 bit = 1; bit <= kCPFlexibleHeight; bit <<= 1)
        if (mask & CPAutoresizingMaskOf(bit))
            bindings |= bit;
    return bindings;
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

CPNativeView* CPPaneContainer::GetContentView(SInt32)
{
    return GetContentView();
}

void CPPaneContainer::ResolveExtents(SInt32 left, SInt32 top, SInt32& width, SInt32& height)
{
    if (width != -1 && height != -1)
        return;
    // The child sits in the content view's coordinates, whose origin is the container
    // rectangle's top left: -1 reaches its right and bottom edges wherever it starts.
    Rect r = GetContainerRect();
    if (width == -1)
        width = SInt32(r.right) - (SInt32(r.left) + left);
    if (height == -1)
        height = SInt32(r.bottom) - (SInt32(r.top) + top);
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
    CPNativeView* content = GetContentView(id);
    ResolveExtents(left, top, width, height);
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

bool CPPaneContainer::FindPaneById(SInt32 id, CPPane*& pane) const
{
    for (const Child& c : mPanes)
        if (c.id == id) {
            pane = c.pane;
            return true;
        }
    return false;
}

bool CPPaneContainer::FindIdOfPane(const CPPane* pane, SInt32& id) const
{
    for (const Child& c : mPanes)
        if (c.pane == pane) {
            id = c.id;
            return true;
        }
    return false;
}

bool CPPaneContainer::FindIndexOfPane(const CPPane* pane, SInt32& index) const
{
    for (size_t i = 0; i < mPanes.size(); ++i)
        if (mPanes[i].pane == pane) {
            index = SInt32(i + 1);
            return true;
        }
    return false;
}

bool CPPaneContainer::GetPaneAt(SInt32 index, CPPane*& pane) const
{
    if (index < 1 || index > CountPanes())
        return false;
    pane = mPanes[size_t(index - 1)].pane;
    return true;
}

bool CPPaneContainer::FindIndexOfId(SInt32 id, SInt32& index) const
{
    for (size_t i = 0; i < mPanes.size(); ++i)
        if (mPanes[i].id == id) {
            index = SInt32(i + 1);
            return true;
        }
    return false;
}

bool CPPaneContainer::GetIdAt(SInt32 index, SInt32& id) const
{
    if (index < 1 || index > CountPanes())
        return false;
    id = mPanes[size_t(index - 1)].id;
    return true;
}

void CPPaneContainer::RemoveAllPanes()
{
    while (!mPanes.empty()) {
        CPPane* first = mPanes.front().pane;
        first->RemoveFromParent();
        // A child whose removal did not take it out of this list (another parent) goes.
        if (!mPanes.empty() && mPanes.front().pane == first)
            ForgetPane(first);
    }
}

void CPPaneContainer::SwapPanesAnimated(CPPane* oldPane, CPPane* newPane)
{
    CPNativeView* oldView = oldPane ? oldPane->GetView() : nullptr;
    CPNativeView* newView = newPane ? newPane->GetView() : nullptr;
    if (CPGetPlatform().animateFade(oldView, newView))
        return;
    if (oldPane)
        oldPane->Hide();
    if (newPane)
        newPane->Show();
}
