// The note and attachment commands of the operations list: each works on the
// operations and sub-operations selected when it was given, changes the account
// directly and cannot be undone (Do answers false, which also ends the undoability of
// the previous action).
#pragma once

#include "core/files/CPFileSpec.h"
#include "core/CPTypes.h"
#include "modules/list/actions/ZEBCompteListAction.h"

#include <vector>

class ZEBCompte;

// An operation (sous 0) or a sub-operation that a note or an attachment belongs to.
struct ZEBNoteOwner {
    UInt32 op = 0;
    UInt32 sous = 0;
};

// The work of the actions below on the owners given, in order (also the detail's).
void ZEBShowNotes(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
void ZEBRemoveNotes(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
// True when a file was chosen and given to the owners.
bool ZEBSetEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
void ZEBShowEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
void ZEBOpenEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
void ZEBRemoveEnclosures(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
// Whether one of the owners has an enclosure / a small note: what showing, opening or
// deleting them needs.
bool ZEBAnyHasEnclosure(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);
bool ZEBAnyHasNote(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners);

// Shows the small-note window of each owner (beeps when the container refuses).
class ZEBCompteListShowNoteAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListShowNoteAction(ZEBCompteList& list);
    bool Do() override;
};

// Removes the notes, after one confirmation when any owner has one.
class ZEBCompteListRemoveNoteAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListRemoveNoteAction(ZEBCompteList& list);
    bool Do() override;
};

// Asks once for a file and attaches it to every owner; the list's attachment column is
// shown then, so that the lines show their clip.
class ZEBCompteListSetEnclosureAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListSetEnclosureAction(ZEBCompteList& list);
    bool Do() override;
};

// Reveals each attached file in the file manager; an owner whose file cannot be found
// is offered to locate it (attached then, not revealed).
class ZEBCompteListShowEnclosureAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListShowEnclosureAction(ZEBCompteList& list);
    bool Do() override;
};

// Opens each attached file through the desktop (a program is opened only when confirmed).
class ZEBCompteListOpenEnclosureAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListOpenEnclosureAction(ZEBCompteList& list);
    bool Do() override;
};

// Forgets the attachments; the files stay on disk.
class ZEBCompteListRemoveEnclosureAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListRemoveEnclosureAction(ZEBCompteList& list);
    bool Do() override;
};

// The small-note window of an operation (sousId 0) or of a sub-operation; beeps and
// answers false when the container refuses it.
bool ZEBShowNoteWindow(ZEBCompte& account, UInt32 operationId, UInt32 sousId);
// True for a file the desktop would run rather than open: an executable regular file
// or a ".desktop" launcher.
bool ZEBIsProgramFile(const CPFileSpec& file);
// Opens the file through the desktop; a program only after "Ce fichier est un
// programme. L'ouvrir quand même ?" is answered yes.
bool ZEBOpenFileSafely(const CPFileSpec& file);
