// ZEBMainWindowCompteNotesDisplay: the "Notes" page of an account in the main window: a
// toolbar strip with the note pop-up and the notes' buttons over the note's text
// view, on the account's notes module, which the page makes and deletes. Menu 2700
// "Notes" is in the menu bar while the page is current.
#pragma once

#include <memory>

#include "shell/ZEBMainWindowCompteDisplay.h"

class ZEBCompte;
class ZEBCompteNotes;
class ZEBNotesPanes;

class ZEBMainWindowCompteNotesDisplay : public ZEBMainWindowCompteDisplay {
public:
    explicit ZEBMainWindowCompteNotesDisplay(const ZEBPageRequest& request);
    // The note shown is written back first.
    ~ZEBMainWindowCompteNotesDisplay() override;

    // "Groupe", "Compte", then "Notes"; the plain "Édition".
    void InstallMenus() override;
    void RemoveMenus() override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    ZEBCompteNotes* GetNotes() const { return mNotes; }
    ZEBNotesPanes* GetPanes() const { return mPanes.get(); }

    // Registers the page for account documents (kZEBAccountNotesPage).
    static void Register();

private:
    bool NotesAlive() const;

    ZEBCompte* mAccount;
    ZEBCompteNotes* mNotes;
    std::unique_ptr<ZEBNotesPanes> mPanes;
    SInt32 mNotesMenu = 0;
};
