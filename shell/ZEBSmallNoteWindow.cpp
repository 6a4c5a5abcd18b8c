#include "shell/ZEBSmallNoteWindow.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteAttachments.h"
#include "core/CPServices.h"
#include "core/CPText.h"
#include "shell/ZEBCocoaApplication.h"
#include "ui/CPTextView.h"
#include "ui/CPView.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt32 kTextPaneId = 1;
constexpr UInt32 kFillWindow = 48;

std::string HandleBytes(Handle h)
{
    const UInt32 size = GetHandleSize(h);
    return size == 0 ? std::string() : std::string(*h, size);
}

Handle CopyHandle(Handle h)
{
    const UInt32 size = GetHandleSize(h);
    if (size == 0)
        return nullptr;
    Handle copy = NewHandle(size);
    BlockMove(*h, *copy, size);
    return copy;
}

bool SameFrame(const CPRect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

RGBColor ZEBSmallNoteColor(SInt32 value)
{
    // 128 and up: yellow, blue, green, pink, purple, grey.
    static constexpr RGBColor kColors[] = {
        {0xFFFF, 0xF8F8, 0xB0B0}, {0xC8C8, 0xE4E4, 0xFFFF}, {0xD0D0, 0xF4F4, 0xC8C8},
        {0xFFFF, 0xD8D8, 0xE4E4}, {0xE4E4, 0xD4D4, 0xFFFF}, {0xE8E8, 0xE8E8, 0xE8E8},
    };
    const SInt32 index = value - 128;
    if (index < 0 || index >= SInt32(std::size(kColors)))
        return kColors[0];
    return kColors[index];
}

ZEBSmallNoteWindow::ZEBSmallNoteWindow(ZEBCocoaApplication& application, ZEBCompte& account, OSType kind,
                                       UInt32 operationId, UInt32 sousId, ResID noteId, ConstStr255Param label,
                                       Handle text, Handle style)
    : CPWindowOwner(nullptr), mApplication(application), mAccount(account), mKind(kind), mOperationId(operationId),
      mSousId(sousId), mHasNote(noteId != 0)
{
    // The frame and colour are the note's own; a new note takes the defaults.
    if (noteId != 0) {
        Handle readText = NewHandle(0);
        Handle readStyle = NewHandle(0);
        ZEBGetSmallNote(account, operationId, sousId, &readText, &readStyle, mInfos);
        DisposeHandle(readText);
        DisposeHandle(readStyle);
    }
    mSavedText = HandleBytes(text);
    mStyle = CopyHandle(style);

    PString title(label);
    Rect frame{mInfos.position.top, mInfos.position.left, mInfos.position.bottom, mInfos.position.right};
    if (CPRectWidth(frame) < kMinWidth || CPRectHeight(frame) < kMinHeight)
        frame = Rect{0, 0, 200, 250};
    auto* window = new CPWindow(this, kCPFloatingPanelWindow, &title, kAttributes, nullptr);
    window->SetMinSize(kMinWidth, kMinHeight);
    const bool placed = mInfos.position.top != 0 || mInfos.position.left != 0;
    window->ConstrainToScreen(frame);
    window->SetFrame(frame);
    if (!placed)
        window->Center();
    SetWindow(window);
    SetOwnsWindow(true);

    mText = std::make_unique<CPTextView>(nullptr, window, nullptr, kTextPaneId, 0, 0, -1, -1, kFillWindow);
    mText->SetBackgroundColor(ZEBSmallNoteColor(mInfos.color));
    if (!mSavedText.empty())
        mText->SetTextBytes(mSavedText.data(), UInt32(mSavedText.size()));
    // What the view reads back is the reference, so an untouched note is not rewritten.
    CPText shown;
    mText->GetText(shown);
    mSavedText = HandleBytes(shown.GetTextHandle());
    mApplication.RegisterSmallNote({&account, kind, SInt32(operationId), SInt32(sousId)}, this);
}

ZEBSmallNoteWindow::~ZEBSmallNoteWindow()
{
    mApplication.ForgetSmallNote(this);
    if (!mDiscard) {
        try {
            WriteBack();
        } catch (...) {
            CPLog("small note: the note was not written back");
        }
    }
    if (mStyle)
        DisposeHandle(mStyle);
    // The text view goes before the window the base closes.
    mText.reset();
}

void ZEBSmallNoteWindow::Select()
{
    if (CPWindow* window = GetWindow())
        window->Show();
}

void ZEBSmallNoteWindow::WriteBack()
{
    if (!mText)
        return;
    CPText current;
    mText->GetText(current);
    const std::string text = HandleBytes(current.GetTextHandle());
    Rect frame{0, 0, 0, 0};
    if (CPWindow* window = GetWindow())
        window->GetFrame(frame);
    const bool textChanged = text != mSavedText;
    const bool moved = CPRectWidth(frame) > 0 && !SameFrame(mInfos.position, frame);
    const bool exists = mHasNote || !mSavedText.empty();
    if (!textChanged && !(moved && exists))
        return;
    if (CPRectWidth(frame) > 0)
        mInfos.position = CPRect{frame.top, frame.left, frame.bottom, frame.right};
    if (textChanged && mStyle) {
        // The runs described the former text.
        DisposeHandle(mStyle);
        mStyle = nullptr;
    }
    ZEBSetSmallNote(mAccount, mOperationId, mSousId, current.GetTextHandle(), mStyle, mInfos);
    mSavedText = text;
    mHasNote = !text.empty();
}
