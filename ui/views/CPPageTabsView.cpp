#include "ui/views/CPPageTabsView.h"

#include "ui/CPPlatform.h"

CPPageTabsView::CPPageTabsView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                               SInt32 width, SInt32 height, UInt32 autoresize, void* owner)
    : mOwner(owner)
{
    AttachPeer(CPGetPlatform().initWithCPPageTabsView(*this, CPRectFromFrame(left, top, width, height)));
    try {
        InsertInto(window, container, id, left, top, width, height, autoresize);
    } catch (...) {
        ReleasePeer();
        throw;
    }
}

CPPageTabsView::~CPPageTabsView()
{
    ReleasePeer();
}
