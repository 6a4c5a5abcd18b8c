// New groups made in new folders, for the application object: the first accounts with
// their default lists, a folder of QIF files, an XMD file, an empty group. Each checks
// the target place first: a non-empty folder there is never deleted. Each is made whole
// or not at all: built in a hidden folder beside its place, renamed into place once
// whole; a make cut short leaves only that hidden folder, which the next make removes.
#pragma once

#include <functional>

#include "account/ZEBContainer.h"
#include "core/files/CPFileSpec.h"

class CPDataStructure;
class CPResourceSet;
class ZEBGroupContainer;
class ZEBUserPreferences;

// A typed folder or file name as one path component: no "/", NUL or control character,
// not beginning with ".", at most 255 bytes as the file system writes it.
bool ZEBIsFileNameComponent(const PString& name);

// A default list of the models subfolder of that kind ("<name>.txt") imported into the
// set; false when the list is not there.
bool ZEBImportDefaultList(CPResourceSet& set, const CPDataStructure& structure, SInt16 modelsKind,
                          const PString& listName);

// Nothing at the folder's place (a file or an empty folder there is removed), or the
// alerts: a non-empty folder "Un dossier portant le nom ^1 existe déjà !", a removal
// that fails "Impossible de supprimer le fichier ^1." / "... le dossier ^1.".
bool ZEBClearNewGroupPlace(const CPFileSpec& folder);
// The place cleared, then the folder built aside: a group file named like it opened in it
// as the current group (not remembered) and given to build; once build answered true,
// its documents closed, the folder renamed into place and the group opened there as the
// current group, with the accounts that were open. Null (alerted) on failure, or when
// build answers false: nothing is made then and the group open before is opened again.
ZEBUserPreferences* ZEBMakeGroupAside(ZEBGroupContainer& groups, const CPFileSpec& folder,
                                     const std::function<bool(ZEBUserPreferences&)>& build);
// An empty group made so.
ZEBUserPreferences* ZEBMakeGroupInNewFolder(ZEBGroupContainer& groups, const CPFileSpec& folder);

// The container's services over the two halves of the application object.
bool ZEBMakeFirstAccounts(ZEBContainer& accounts, ZEBGroupContainer& groups, const CPFileSpec& folder,
                          const ZEBUserNewCompteEntry (&entries)[kZEBFirstAccountsCount]);
// Every regular file (no link, no folder) ending ".qif" beside the chosen file, one
// account each (the group made with those that could be read).
bool ZEBMakeGroupFromQIFFolder(ZEBGroupContainer& groups, const CPFileSpec& chosen, const CPFileSpec& folder);
// The group of an XMD file; nothing made when the file is not read whole.
bool ZEBMakeGroupFromXMD(ZEBGroupContainer& groups, const CPFileSpec& file, const CPFileSpec& folder);
