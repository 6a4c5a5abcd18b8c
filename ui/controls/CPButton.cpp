#include "ui/controls/CPButton.h"

#include "ui/CPPlatform.h"

namespace {
PString TitleOrEmpty(const PString* title)
{
    return title ? *title : PString();
}

// The small rounded buttons of a view's header: 10-point text, bezel 12.
void HeaderLook(CPButtonPeer* button)
{
    if (button) {
        button->setFont(false, 10);
        button->setBezelStyle(12);
    }
}
} // namespace

CPButton::CPButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                   CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                   UInt32 autoresize, SInt16 toggleKind, const PString* title)
    : CPControl(target, broadcaster)
{
    MakePeer(command, window, container, id, left, top, width, height, autoresize, title);
    SetButtonType(toggleKind);
}

CPButton::CPButton(CPCommandHandler* target, CPBroadcaster* broadcaster, Deferred) : CPControl(target, broadcaster) {}

void CPButton::MakePeer(CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                        SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, const PString* title)
{
    auto peer = CPGetPlatform().initWithCPButton(*this, CPControlFrame(left, top, width, height), TitleOrEmpty(title));
    mButton = peer.get();
    AttachControlPeer(std::move(peer), mButton, command, window, container, id, left, top, width, height, autoresize);
}

CPButton::~CPButton()
{
    mButton = nullptr;
    ReleaseControlPeer();
}

void CPButton::SetButtonType(SInt16 kind)
{
    if (mButton && (kind == kCPMomentaryButton || kind == kCPPushOnPushOffButton))
        mButton->setButtonType(kind);
}

void CPButton::SetToolTip(ConstStr255Param text)
{
    if (mButton)
        mButton->setToolTip(text);
}

void CPButton::Click()
{
    Perform();
}

void CPButton::SetText(ConstStr255Param text)
{
    if (mButton)
        mButton->setStringValue(text);
}

void CPButton::SetChecked(SInt16 state)
{
    if (mButton && state >= 0 && state <= 2)
        mButton->setState(state);
}

SInt16 CPButton::IsChecked()
{
    if (!mButton)
        return 0;
    SInt16 state = mButton->state();
    return state == 2 ? 2 : state == 1 ? 1 : 0;
}

void CPButton::SetDefault(bool isDefault)
{
    if (mButton)
        mButton->setKeyEquivalent(isDefault ? 13 : 0);
}

void CPButton::SetCancel(bool isCancel)
{
    if (mButton)
        mButton->setKeyEquivalent(isCancel ? 27 : 0);
}

void CPButton::SetColor(UInt16 red, UInt16 green, UInt16 blue)
{
    if (mButton)
        mButton->setColor(red, green, blue);
}

CPImageButton::CPImageButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                             CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                             SInt32 height, UInt32 autoresize)
    : CPButton(target, broadcaster, Deferred{})
{
    MakePeer(command, window, container, id, left, top, width, height, autoresize, nullptr);
    SetButtonType(kCPMomentaryButton);
    if (GetNSButton()) {
        GetNSButton()->setImageName(imageName);
        GetNSButton()->setToolTip(toolTip);
    }
}

void CPImageButton::SetBordered(bool bordered)
{
    if (GetNSButton())
        GetNSButton()->setIsBordered(bordered);
}

CPPushOnPushOffImageButton::CPPushOnPushOffImageButton(ConstStr255Param imageName, ConstStr255Param toolTip,
                                                       CPCommandHandler* target, CPBroadcaster* broadcaster,
                                                       CPCommand command, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPImageButton(imageName, toolTip, target, broadcaster, command, window, container, id, left, top, width,
                    height, autoresize)
{
    SetButtonType(kCPPushOnPushOffButton);
    UpdateStatus();
}

CPPictureButton::CPPictureButton(ConstStr255Param imageName, ConstStr255Param toolTip, CPCommandHandler* target,
                                 CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                 SInt32 height, UInt32 autoresize)
    : CPButton(target, broadcaster, Deferred{})
{
    MakePeer(command, window, container, id, left, top, width, height, autoresize, nullptr);
    if (CPButtonPeer* b = GetNSButton()) {
        b->setImageName(imageName);
        b->setToolTip(toolTip);
        b->setButtonType(2);
        b->setIsBordered(false);
    }
}

CPViewHeaderButton::CPViewHeaderButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                                       CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                       SInt16 toggleKind, const PString* title)
    : CPButton(target, broadcaster, command, window, container, id, left, top, width, height, autoresize, toggleKind,
               title)
{
    HeaderLook(GetNSButton());
}

CPViewHeaderImageButton::CPViewHeaderImageButton(ConstStr255Param imageName, ConstStr255Param toolTip,
                                                 CPCommandHandler* target, CPBroadcaster* broadcaster,
                                                 CPCommand command, CPWindow* window, CPPaneContainer* container,
                                                 SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                 UInt32 autoresize)
    : CPImageButton(imageName, toolTip, target, broadcaster, command, window, container, id, left, top, width,
                    height, autoresize)
{
    HeaderLook(GetNSButton());
}

CPCheckBox::CPCheckBox(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                       UInt32 autoresize, const PString* title, bool value)
    : CPControl(target, broadcaster)
{
    auto peer = CPGetPlatform().initWithCPCheckBox(*this, CPControlFrame(left, top, width, height),
                                                   TitleOrEmpty(title), value);
    CPControlPeer* control = peer.get();
    AttachControlPeer(std::move(peer), control, command, window, container, id, left, top, width, height, autoresize);
}

CPCheckBox::~CPCheckBox()
{
    ReleaseControlPeer();
}

void CPCheckBox::Click()
{
    Perform();
}

void CPCheckBox::SetText(ConstStr255Param text)
{
    CPControl::SetText(text);
}

CPRadioButton::CPRadioButton(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                             CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                             SInt32 width, SInt32 height, UInt32 autoresize, SInt16 group, const PString* title,
                             bool value)
    : CPControl(target, broadcaster), mGroup(group)
{
    auto peer = CPGetPlatform().initWithCPRadioButton(*this, CPControlFrame(left, top, width, height), group,
                                                      TitleOrEmpty(title), value);
    CPControlPeer* control = peer.get();
    AttachControlPeer(std::move(peer), control, command, window, container, id, left, top, width, height, autoresize);
}

CPRadioButton::~CPRadioButton()
{
    ReleaseControlPeer();
}

void CPRadioButton::Click()
{
    Perform();
}

void CPRadioButton::SetText(ConstStr255Param text)
{
    CPControl::SetText(text);
    if (CPControlPeer* peer = GetControlPeer())
        peer->sizeToFit();
}
