#include "ui/views/CPView.h"

#include <algorithm>

#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"

CPView::CPView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
               SInt32 height, UInt32 autoresize)
{
    // The peer gets the frame as asked; AddPane resolves -1 extents.
    AttachPeer(CPGetPlatform().initWithCPCustomView(*this, CPRectFromFrame(left, top, width, height)));
    try {
        InsertInto(window, container, id, left, top, width, height, autoresize);
    } catch (...) {
        ReleasePeer();
        throw;
    }
}

CPView::CPView(NoPeer) {}

CPView::~CPView()
{
    ReleasePeer();
}

void CPView::FrameChanged(SInt16 width, SInt16 height)
{
    CPPane::FrameChanged(width, height);
}

void CPView::Draw(CPGraphicEnv&, const Rect&) {}

bool CPView::SetHilited(bool on)
{
    bool previous = mHilited;
    if (on && !mHilited)
        mHilited = HiliteOn();
    else if (!on && mHilited) {
        mHilited = false;
        HiliteOff();
    }
    return previous;
}

bool CPView::RunWhenReady(SInt32 a, SInt32, SInt32)
{
    if (!IsReady())
        GetReady(a);
    if (IsReady())
        return CanScroll();
    return false;
}

bool CPView::HiliteOn() { return true; }
void CPView::HiliteOff() {}
bool CPView::IsReady() { return false; }
bool CPView::GetReady(SInt32) { return true; }
bool CPView::CanScroll() { return true; }
void CPView::LayoutHook() {}

Rect& CPView::GetVisibleRect(Rect& r)
{
    return r;
}

bool CPView::IsPointVisible(Point where)
{
    Rect r{0, 0, 0, 0};
    GetVisibleRect(r);
    return CPPointStrictlyInRect(where, r);
}

void CPView::PinPointToVisible(Point& where)
{
    Rect r{0, 0, 0, 0};
    GetVisibleRect(r);
    where.h = std::min(r.right, std::max(r.left, where.h));
    where.v = std::min(r.bottom, std::max(r.top, where.v));
}

bool CPView::StartDrag(void* startData, SInt32 a, SInt32 b, bool& started)
{
    started = CPDraggable::StartDrag(startData, a, b);
    return started;
}

void CPView::AddDragData(SInt32, SInt32) {}

bool CPView::DrawPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& rect)
{
    try {
        Draw(env, rect);
    } catch (...) {
        return false;
    }
    return true;
}

void CPView::PrepareDraw(SInt16&, SInt16&) {}

CPViewHiliteSaver::CPViewHiliteSaver(CPView* view) : mView(view), mSaved(view ? view->SetHilited(false) : false) {}

CPViewHiliteSaver::~CPViewHiliteSaver()
{
    if (mView)
        mView->SetHilited(mSaved);
}

CPContainerView::CPContainerView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                 SInt32 width, SInt32 height, UInt32 autoresize)
{
    AttachPeer(CPGetPlatform().initWithCPContainerView(*this, CPRectFromFrame(left, top, width, height)));
    try {
        InsertInto(window, container, id, left, top, width, height, autoresize);
    } catch (...) {
        ReleasePeer();
        throw;
    }
}

CPContainerView::~CPContainerView()
{
    ReleasePeer();
}
