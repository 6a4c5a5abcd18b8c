// ZEBCompteNotes: the notes module of an account. It shows one of the account's named
// notes at a time (text in the 'TEXT' set, style runs in 'styl', one record of each
// under the note's id) in its text view, picks, creates, deletes and renames notes,
// inserts the date or the time and prints the note shown. The window that shows it
// (the account's notes page, or the module's own window "^1 (Notes)") gives it its
// note pop-up and text view. The note shown is written back before another is shown,
// before printing and when the module goes.
#pragma once

#include <memory>
#include <vector>

#include "core/text/PString.h"
#include "modules/base/ZEBCompteModule.h"
#include "records/prefs/ZEBComptePrefs.h"

class CPPopUpButton;
class CPResourceSet;
class ZEBNotesPanes;
class ZEBNotesView;

constexpr SInt16 kZEBNotesModuleID = 1002;
constexpr OSType kZEBNotesKind = 'eNot';
constexpr SInt16 kZEBNotesMenuID = 2700;

enum : CPCommand {
    kZEBFirstNotesCommand = 3500,
    kZEBNotesPopUpCommand = 3505,
    kZEBInsertDateCommand = 3506,
    kZEBInsertTimeCommand = 3507,
    kZEBNewNoteCommand = 3508,
    kZEBDeleteNoteCommand = 3509,
    kZEBRenameNoteCommand = 3510,
    kZEBNotesPageCommand = 1108,
};

class ZEBCompteNotes : public ZEBCompteModule {
public:
    explicit ZEBCompteNotes(ZEBCompte& account);
    ~ZEBCompteNotes() override;

    OSType GetKind() override { return kZEBNotesKind; }

    // Attaches to the window, or makes a window of its own "^1 (Notes)" holding the
    // pop-up, the buttons and the text view (shown); then listens to the notes set,
    // fills the pop-up and shows the default note.
    virtual void OpenNotes(CPWindow* window);
    // A new empty note (text and style records) under a new id.
    virtual ResID NewNote(ConstStr255Param name);
    // The note last shown, else the first in the set's order, else a new "Note".
    virtual void ShowDefaultNote();
    virtual void ShowNote(ResID id);
    virtual void SaveCurrentNote();
    virtual void RebuildNoteMenu();
    // The window's pop-up (none before the window gives one).
    virtual CPPopUpButton* GetNotePopUp() { return mPopUp; }
    void SetNotePopUp(CPPopUpButton* popUp) { mPopUp = popUp; }

    virtual void Cut();
    virtual void Copy();
    virtual void Clear();
    virtual void Paste();
    virtual void SelectAll();
    virtual void InsertDate();
    virtual void InsertTime();
    virtual void ChooseNoteFromPopUp();
    virtual void AskNewNote();
    virtual void DeleteCurrentNote();
    virtual void RenameCurrentNote();
    // The notes by name (ties by id): the pop-up's order.
    std::vector<ResID> NoteOrder() const;
    // 1-based place in NoteOrder, 0 for none.
    SInt16 PositionOf(ResID id) const;
    // 1-based, in NoteOrder; other positions do nothing.
    virtual void ShowNoteAt(SInt16 position);

    // Printing: the note is saved, then laid out in the page's body between the
    // header and footer strips.
    virtual void PreparePrint();
    // "Courant (Notes)", whatever window shows them.
    void GetPrintTitle(PString& title) override { title = AccountTitle(14); }
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // The text view registers itself (ZEBNotesView) and leaves with null.
    void SetTextView(ZEBNotesView* view) { mView = view; }
    ZEBNotesView* GetTextView() const { return mView; }

    ResID GetCurrentNote() const { return mCurrent; }
    const PString& GetCurrentName() const { return mCurrentName; }
    const ZEBCompteNotesPrefs& GetPrefs() const { return mPrefs; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // 'RSRC' of the notes set rebuilds the pop-up.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    CPResourceSet& Texts() const;
    CPResourceSet& Styles() const;
    // Asks a name until it is new and not empty; false when cancelled. current: the
    // name the note has (accepted unchanged on a rename).
    bool AskName(SInt16 prompt, PString& name, const PString* current);

    ZEBCompteNotesPrefs mPrefs;
    ResID mCurrent = 0;
    PString mCurrentName;
    ZEBNotesView* mView = nullptr;
    CPPopUpButton* mPopUp = nullptr;
    bool mListening = false;
    bool mMain = false;
    std::unique_ptr<ZEBNotesPanes> mOwnPanes;   // in a window of its own
};
