// ZEBSmallNoteWindow: the floating window of the small note of an operation ('repo') or
// of a sub-operation ('poss'), or of a group's note (a budget cell's, 'budg'). Titled
// with the owner's label, placed at the note's stored frame and tinted with its colour,
// it holds a text view filling the window. The application keeps one per key (account
// or group, kind, owner, sub-key): opening it again brings it to the front.
//
// The text view shows the note's styled runs ('styl' record); an untouched note gives
// back its text and record byte for byte, a malformed record is shown plain and kept.
// When it closes it writes the note back (ZEBSetSmallNote) if its text or styles
// changed, or if the note exists and the window moved; an emptied text removes the
// note. Closed for a note that was removed, it writes nothing (Discard).
#pragma once

#include <memory>
#include <string>

#include "core/CPMemory.h"
#include "core/text/PString.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "ui/CPWindowOwner.h"

class CPTextView;
class ZEBCocoaApplication;
class ZEBCompte;
class ZEBUserPreferences;
struct ZEBSmallNote;

// The note colours by their stored value; any other value is the first (128, yellow).
RGBColor ZEBSmallNoteColor(SInt32 value);

class ZEBSmallNoteWindow : public CPWindowOwner {
public:
    static constexpr UInt32 kAttributes = 6;   // resizable, closable
    static constexpr SInt16 kMinWidth = 120;
    static constexpr SInt16 kMinHeight = 80;

    // text and style: the note's (none for an owner without a note); copied.
    ZEBSmallNoteWindow(ZEBCocoaApplication& application, ZEBCompte& account, OSType kind, UInt32 operationId,
                       UInt32 sousId, ResID noteId, ConstStr255Param label, Handle text, Handle style);
    // A group's note of a kind, owner record and key, written back through the group.
    ZEBSmallNoteWindow(ZEBCocoaApplication& application, ZEBUserPreferences& group, OSType kind, ResID owner,
                       UInt32 key, ResID noteId, ConstStr255Param label, const ZEBSmallNote& note,
                       const ZEBSmallNoteInfos& frame);
    // Writes the note back unless discarded, then forgets its key.
    ~ZEBSmallNoteWindow() override;

    CPTextView* GetTextView() const { return mText.get(); }
    const ZEBSmallNoteInfos& GetInfos() const { return mInfos; }
    // The account of an operation's note; null for a group's note.
    ZEBCompte* GetAccount() const { return mAccount; }
    ZEBUserPreferences* GetGroup() const { return mGroup; }
    // Shows the window and brings it to the front.
    void Select();
    // The next close writes nothing.
    void Discard() { mDiscard = true; }
    // Writes the note back now when it changed (see above).
    void WriteBack();

private:
    // The window, its text view and the saved reference of what it shows.
    void Build(ConstStr255Param label, const std::string& text, Handle style);

    ZEBCocoaApplication& mApplication;
    ZEBCompte* mAccount = nullptr;
    ZEBUserPreferences* mGroup = nullptr;
    OSType mKind;
    UInt32 mOperationId;
    UInt32 mSousId;
    bool mHasNote;
    ZEBSmallNoteInfos mInfos;
    std::string mSavedText;    // the text as last written (Mac Roman)
    std::string mSavedStyle;   // its 'styl' record, as the text view gives it back
    std::unique_ptr<CPTextView> mText;
    bool mDiscard = false;
};
