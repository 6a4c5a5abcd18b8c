#include "shell/ZEBSmallNoteWindow.h"

#include <algorithm>
#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteAttachments.h"
#include "core/CPServices.h"
#include "core/text/CPText.h"
#include "group/ZEBUserPreferences.h"
#include "shell/ZEBCocoaApplication.h"
#include "ui/views/CPTextView.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt32 kTextPaneId = 1;
constexpr UInt32 kFillWindow = 48;

std::string HandleBytes(Handle h)
{
    const UInt32 size = GetHandleSize(h);
    return size == 0 ? std::string() : std::string(*h, size);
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
    : CPWindowOwner(nullptr), mApplication(application), mAccount(&account), mKind(kind), mOperationId(operationId),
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
    Build(label, HandleBytes(text), GetHandleSize(style) > 0 ? style : nullptr);
    mApplication.RegisterSmallNote({&account, kind, SInt32(operationId), SInt32(sousId)}, this);
}

ZEBSmallNoteWindow::ZEBSmallNoteWindow(ZEBCocoaApplication& application, ZEBUserPreferences& group, OSType kind,
                                       ResID owner, UInt32 key, ResID noteId, ConstStr255Param label,
                                       const ZEBSmallNote& note, const ZEBSmallNoteInfos& frame)
    : CPWindowOwner(nullptr), mApplication(application), mGroup(&group), mKind(kind), mOperationId(UInt32(owner)),
      mSousId(key), mHasNote(noteId != 0), mInfos(frame)
{
    Handle style = nullptr;
    if (!note.style.empty()) {
        style = NewHandle(UInt32(note.style.size()));
        std::memcpy(*style, note.style.data(), note.style.size());
    }
    try {
        Build(label, note.text, style);
    } catch (...) {
        if (style)
            DisposeHandle(style);
        throw;
    }
    if (style)
        DisposeHandle(style);
    mApplication.RegisterSmallNote({&group, kind, SInt32(owner), SInt32(key)}, this);
}

void ZEBSmallNoteWindow::Build(ConstStr255Param label, const std::string& bytes, Handle style)
{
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
    const CPText note(bytes.data(), UInt32(bytes.size()));
    mText->SetTextAndStyles(note, style);
    // What the view gives back is the reference, so an untouched note is not rewritten.
    Handle shownStyle = nullptr;
    CPText shown;
    mText->GetTextAndStyles(shown, shownStyle);
    mSavedText = HandleBytes(shown.GetTextHandle());
    mSavedStyle = HandleBytes(shownStyle);
    if (shownStyle)
        DisposeHandle(shownStyle);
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
    Handle style = nullptr;
    mText->GetTextAndStyles(current, style);
    const std::string text = HandleBytes(current.GetTextHandle());
    const std::string styleBytes = HandleBytes(style);
    Rect frame{0, 0, 0, 0};
    if (CPWindow* window = GetWindow())
        window->GetFrame(frame);
    const bool changed = text != mSavedText || styleBytes != mSavedStyle;
    const bool moved = CPRectWidth(frame) > 0 && !SameFrame(mInfos.position, frame);
    const bool exists = mHasNote || !mSavedText.empty();
    if (changed || (moved && exists)) {
        if (CPRectWidth(frame) > 0)
            mInfos.position = CPRect{frame.top, frame.left, frame.bottom, frame.right};
        // Notes keep CR line ends; the view gives LF for what was typed.
        std::string stored = text;
        if (changed)
            std::replace(stored.begin(), stored.end(), '\n', '\r');
        const CPText note(stored.data(), UInt32(stored.size()));
        try {
            if (mGroup) {
                // An emptied text removes the note.
                mGroup->SetSmallNote(mKind, ResID(mOperationId), mSousId, ZEBSmallNote{stored, styleBytes}, mInfos);
            } else if (mAccount) {
                ZEBSetSmallNote(*mAccount, mOperationId, mSousId, stored.empty() ? nullptr : note.GetTextHandle(),
                                style, mInfos);
            }
        } catch (...) {
            if (style)
                DisposeHandle(style);
            throw;
        }
        mSavedText = text;
        mSavedStyle = styleBytes;
        mHasNote = !text.empty();
    }
    if (style)
        DisposeHandle(style);
}
