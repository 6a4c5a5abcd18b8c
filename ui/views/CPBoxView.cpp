#include "ui/views/CPBoxView.h"

#include "ui/CPPlatform.h"

CPBoxView::CPBoxView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                     SInt32 width, SInt32 height, UInt32 autoresize, SInt16 type, ConstStr255Param title)
{
    std::unique_ptr<CPBoxPeer> peer =
        CPGetPlatform().initWithCPBoxView(*this, CPRectFromFrame(left, top, width, height), type);
    mBoxPeer = peer.get();
    AttachPeer(std::move(peer));
    try {
        SetContentView(mBoxPeer->contentView());
        if (title)
            SetTitle(title);
        InsertInto(window, container, id, left, top, width, height, autoresize);
    } catch (...) {
        mBoxPeer = nullptr;
        ReleasePeer();
        throw;
    }
}

CPBoxView::~CPBoxView()
{
    mBoxPeer = nullptr;
    ReleasePeer();
}

SInt16 CPBoxView::PlatformBoxType(SInt16 type)
{
    if (type == 0 || type == 1)
        return 0;
    if (type == 2)
        return 1;
    return -1;
}

void CPBoxView::SetTitle(ConstStr255Param title)
{
    if (mBoxPeer)
        mBoxPeer->setTitle(title ? title : PString().Data());
}

void CPBoxView::SetFontSize(UInt16 size)
{
    if (mBoxPeer)
        mBoxPeer->setFontSize(size);
}

Rect CPBoxView::GetContainerRect()
{
    CPNativeView* content = GetContentView();
    return content ? content->frame() : Rect{0, 0, 0, 0};
}
