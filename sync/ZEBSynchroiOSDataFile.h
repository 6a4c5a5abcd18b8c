// data.plist: the snapshot from which a phone builds its copy of a group, and the
// same layout uploaded by a phone ("Upload/data.plist") read back into new accounts.
//
//   {"name", "devise", "parametres": {"devi", "colo", "cate", "affe", "geoloc"},
//    "comptes": [{"id", "name", "type", "contact", "tel", "banque", "num", "devise",
//                 "solF", "solR", "solE", "enCB", "para": {"mode", "auto"},
//                 "oper": [{... "ssop": [...]}], "repP", "repE", "repT"}]}
//
// Operations older than the window ("months" of the account list) are left out and
// added to the carried-forward amounts. Writing only reads the documents.
//
// An upload is outside data: every value is checked against its field, a dictionary
// that fails is skipped and logged, at most 32,000 operations per account and 99
// sub-operations per operation are taken; reading changes only the new account and
// the group's sets it names.
#pragma once

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/formats/CPPlistObject.h"

class ZEBCompte;
class ZEBSynchroiOSExchangeFile;
class ZEBSynchroiOSSynchronizer;

constexpr UInt32 kZEBSyncMaxSousOperations = 99;

// Writes data.plist (a progress dialog meanwhile); true when it was saved.
bool ZEBSyncWriteDataFile(ZEBSynchroiOSSynchronizer* synchronizer, const CPFileSpec& file);

void WriteDevises(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void WriteColors(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void WriteCategories(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void WriteAffectations(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void WriteGeolocs(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
// Appends the account's dictionary; name null: the account's own name.
void WriteCompte(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& comptes, SInt16 accountId, ZEBCompte& account,
                 ConstStr255Param name, CPDate start);

// Into the group's sets: a record of that id replaced (its name kept), else added.
void ReadDevises(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void ReadColors(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void ReadCategories(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
void ReadAffectations(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& parametres);
// Fills a new account from its dictionary, recording the ids it gets; the number of its
// operations left out because the account is full (ZEBCompte::HasRoomForOperation).
UInt32 ReadCompte(ZEBSynchroiOSExchangeFile& file, const CPPlistRef& compte, SInt16 localId, SInt64 distantId,
                  ZEBCompte& account);
