#include "ui/controls/CPTextField.h"

#include <algorithm>

#include "core/CPServices.h"
#include "ui/CPPlatform.h"

namespace {
PString Cut(std::string_view text, size_t limit)
{
    PString out;
    CPSetPString(out, text.substr(0, std::min<size_t>(text.size(), std::min<size_t>(limit, 255))));
    return out;
}
} // namespace

CPTextControl::CPTextControl(CPCommandHandler* target, CPBroadcaster* broadcaster) : CPControl(target, broadcaster) {}

void CPTextControl::Setup(const PString* text, bool selectAll, SInt16 maxLength)
{
    if (selectAll)
        SelectAll();
    if (maxLength >= 0)
        SetMaxLength(UInt16(maxLength));
    if (text)
        SetText(*text, -1, false);
}

std::string CPTextControl::WholeText()
{
    return mText ? mText->text() : std::string();
}

void CPTextControl::SetMaxLength(UInt16 length)
{
    mMaxLength = length;
    // One-line fields stop typing and pasting at it.
    if (mText && dynamic_cast<CPTextFieldPeer*>(mText))
        mText->setMaxLength(length);
}

void CPTextControl::SetMustNotBeEmpty(bool mustNotBeEmpty)
{
    mMustNotBeEmpty = mustNotBeEmpty;
}

void CPTextControl::SetCommandOnAction(bool onAction)
{
    mCommandOnAction = onAction;
}

void CPTextControl::Clear()
{
    SetText(PString(), -1, false);
}

void CPTextControl::SetText(ConstStr255Param text, SInt16 maxLength, bool selectAll)
{
    if (mText)
        mText->setText(PString(text).ToStdString());
    if (maxLength != -1)
        SetMaxLength(UInt16(std::max<SInt16>(maxLength, 0)));
    if (selectAll)
        SelectAll();
}

void CPTextControl::GetText(PString& text, SInt16 limit)
{
    text = Cut(WholeText(), size_t(std::max<SInt16>(limit, 0)));
}

void CPTextControl::InsertText(ConstStr255Param text)
{
    if (mText)
        mText->insertText(PString(text).ToStdString());
}

void CPTextControl::InsertChar(UInt8 character)
{
    InsertText(PString(character));
}

bool CPTextControl::GetSelection(SInt16& start, SInt16& end)
{
    start = end = 0;
    if (mText)
        mText->selectionPos(start, end);
    return true;
}

void CPTextControl::GetSelectedText(PString& text)
{
    text = Cut(mText ? mText->selectedText() : std::string(), 255);
}

void CPTextControl::SetSelection(SInt16 start, SInt16 end)
{
    if (mText)
        mText->selectText(start, end);
}

void CPTextControl::SelectAll()
{
    if (mText)
        mText->selectAllText();
}

bool CPTextControl::IsFirstResponder()
{
    return mText && mText->isFirstResponder();
}

bool CPTextControl::FilterKey(UInt32, ConstStr255Param)
{
    return true;
}

bool CPTextControl::KeyTyped(UInt32 modifiers, ConstStr255Param keyText)
{
    if (FilterKey(modifiers, keyText))
        return true;
    CPGetServices().Beep();
    return false;
}

void CPTextControl::BecameFirstResponder() {}

void CPTextControl::HandleAction()
{
    if (mCommandOnAction)
        Perform();
}

void CPTextControl::EditingBegan()
{
    mEditing = true;
}

void CPTextControl::TextChanged(ConstStr255Param)
{
    if (!mCommandOnAction)
        Perform();
}

void CPTextControl::EditingEnded(ConstStr255Param)
{
    mEditing = false;
}

bool CPTextControl::Validate(PString& message)
{
    if (!mMustNotBeEmpty)
        return true;
    PString text;
    GetText(text, 255);
    std::string_view s = text.Bytes();
    if (s.find_first_not_of(' ') != std::string_view::npos)
        return true;
    message = CPGetIndString(260, 1);
    return false;
}

// ---- one-line fields ----------------------------------------------------------------------

CPTextField::CPTextField(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                         CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                         UInt32 autoresize, const PString* text, bool selectAll, SInt16 maxLength)
    : CPTextField(false, target, broadcaster, command, window, container, id, left, top, width, height, autoresize,
                  text, selectAll, maxLength)
{
}

CPTextField::CPTextField(bool secure, CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                         CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                         SInt32 width, SInt32 height, UInt32 autoresize, const PString* text, bool selectAll,
                         SInt16 maxLength)
    : CPTextControl(target, broadcaster)
{
    auto peer = CPGetPlatform().initWithCPTextField(*this, CPControlFrame(left, top, width, height), secure);
    mField = peer.get();
    SetTextPeer(mField);
    AttachControlPeer(std::move(peer), mField, command, window, container, id, left, top, width, height, autoresize);
    mField->setMaxLength(GetMaxLength());
    Setup(text, selectAll, maxLength);
}

CPTextField::~CPTextField()
{
    SetTextPeer(nullptr);
    mField = nullptr;
    ReleaseControlPeer();
}

CPSecureTextField::CPSecureTextField(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                                     CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                     SInt32 width, SInt32 height, UInt32 autoresize, const PString* text,
                                     bool selectAll, SInt16 maxLength)
    : CPTextField(true, target, broadcaster, command, window, container, id, left, top, width, height, autoresize,
                  text, selectAll, maxLength)
{
}

// ---- the edit field -----------------------------------------------------------------------

CPEditField::CPEditField(CPCommandHandler* target, CPBroadcaster* broadcaster, SInt32, CPWindow* window,
                         CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                         UInt32 autoresize, const PString* text, bool selectAll, SInt16 maxLength)
    : CPTextControl(target, broadcaster)
{
    auto peer = CPGetPlatform().initWithCPEditField(*this, CPControlFrame(left, top, width, height));
    mEdit = peer.get();
    SetTextPeer(mEdit);
    AttachPanePeer(std::move(peer), window, container, id, left, top, width, height, autoresize);
    Setup(text, selectAll, maxLength);
}

CPEditField::~CPEditField()
{
    SetTextPeer(nullptr);
    mEdit = nullptr;
    ReleaseControlPeer();
}

void CPEditField::SetTextFromHandle(Handle text, SInt16 maxLength, bool selectAll)
{
    std::string bytes;
    if (text && *text)
        bytes.assign(*text, GetHandleSize(text));
    if (mEdit)
        mEdit->setText(bytes);
    if (maxLength != -1)
        SetMaxLength(UInt16(std::max<SInt16>(maxLength, 0)));
    if (selectAll)
        SelectAll();
}

Handle CPEditField::GetTextAsHandle()
{
    std::string bytes = WholeText();
    Handle h = nullptr;
    PtrToHand(bytes.data(), &h, UInt32(bytes.size()));
    return h;
}
