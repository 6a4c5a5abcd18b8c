#include "ui/controls/CPStaticText.h"

#include "ui/CPPlatform.h"

CPStaticText::CPStaticText(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                           CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                           SInt32 height, UInt32 autoresize, const PString* text)
    : CPControl(target, broadcaster)
{
    auto peer = CPGetPlatform().initWithCPStaticText(*this, CPControlFrame(left, top, width, height));
    mText = peer.get();
    AttachControlPeer(std::move(peer), mText, command, window, container, id, left, top, width, height, autoresize);
    if (text)
        SetTextAndFit(*text, true);
}

CPStaticText::~CPStaticText()
{
    mText = nullptr;
    ReleaseControlPeer();
}

void CPStaticText::SetTextAndFit(ConstStr255Param text, bool fit)
{
    SetText(text);
    if (fit && mText)
        mText->sizeToFit();
}

void CPStaticText::SetWraps(bool wraps)
{
    if (mText)
        mText->setWraps(wraps);
}

void CPStaticText::SetFontSize(SInt16 size, bool fit)
{
    if (!mText)
        return;
    mText->setFontSize(size);
    if (fit)
        mText->sizeToFit();
}

void CPStaticText::SetTextColor(UInt16 red, UInt16 green, UInt16 blue)
{
    if (mText)
        mText->setTextColor(red, green, blue);
}

void CPStaticText::SetSelectable(bool selectable)
{
    if (mText)
        mText->setSelectable(selectable);
}

bool CPStaticText::IsSelectable()
{
    return mText && mText->isSelectable();
}
