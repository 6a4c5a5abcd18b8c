// Side files of operations. Each operation may own a note (.plist), an image (.png) and
// a recording (.caf) in "<account file> (Tickets)", named only by the operation number,
// so nothing read from outside can steer a path. Enclosures (file references kept in
// the account) and the account's statement-line store are handled here as well.
#pragma once

#include <string>

#include "core/files/CPFileSpec.h"
#include "core/CPMemory.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class ZEBCompte;
struct ZEBOperationAttachments;
struct ZEBSmallNoteInfos;

// Note window kinds: the note of an operation and of a sub-operation.
constexpr OSType kZEBNoteOfOperation = 'repo';
constexpr OSType kZEBNoteOfSousOperation = 'poss';

// The folder name for an account file name (extension included): the name and
// " (Tickets)", the name cut so that the whole stays within 30 characters when it
// would pass 31.
void ZEBAttachmentsFolderName(ConstStr255Param fileName, StringPtr out);
// The folder beside the account file, made when missing and create is set; true
// when it exists at the end.
bool ZEBGetAttachmentsFolder(ZEBCompte& account, CPFileSpec& out, bool create);
// The file spec of the file's name in the application's caches folder, where the operation
// dialog copies an attachment to edit; a file already there is deleted (the answer is
// then that of the deletion).
bool ZEBGetAttachmentCacheFile(const CPFileSpec& file, CPFileSpec& outFolder, CPFileSpec& out);
// Copies each present kind into the folder as N.plist, N.png, N.caf; false for number
// 0, a clear any flag, or a failed copy.
bool ZEBSaveAttachments(ZEBCompte& account, DataID number, const ZEBOperationAttachments& attachments);
// Deletes the temporary copies the record points to.
void ZEBDeleteAttachmentTempFiles(const ZEBOperationAttachments& attachments);
// A new private folder (mkdtemp, 0700) in the user's temporary folder for the copies of a
// phone's receipt ticket; "" when none can be made. ZEBDeleteAttachmentTempFiles removes
// it with its copies.
std::string ZEBMakeTicketCopiesFolder();
// The record from the folder (untouched when there is no folder); answers the any
// flag: a picture or a sound.
bool ZEBLoadAttachments(ZEBCompte& account, DataID number, ZEBOperationAttachments& out);
void ZEBDeleteAttachments(ZEBCompte& account, DataID number);
// The files of one number renamed to another (an existing file of the new number is
// left in place).
void ZEBMoveAttachments(ZEBCompte& account, DataID from, DataID to);

// Enclosures: a stored file reference of the account, its id in the operation's pj.
bool ZEBSetOperationEnclosure(ZEBCompte& account, UInt32 operationId, const CPFileSpec& file);
bool ZEBResolveOperationEnclosure(ZEBCompte& account, UInt32 operationId, CPFileSpec& out, bool interactive);
bool ZEBOperationHasEnclosure(ZEBCompte& account, UInt32 operationId);
void ZEBDeleteOperationEnclosure(ZEBCompte& account, UInt32 operationId);

bool ZEBSetSousOperationEnclosure(ZEBCompte& account, UInt32 operationId, UInt32 sousId, const CPFileSpec& file);
bool ZEBResolveSousOperationEnclosure(ZEBCompte& account, UInt32 sousId, CPFileSpec& out, bool interactive);
bool ZEBSousOperationHasEnclosure(ZEBCompte& account, UInt32 sousId);
void ZEBDeleteSousOperationEnclosure(ZEBCompte& account, UInt32 operationId, UInt32 sousId);

// Small notes of operations (sousId 0) and sub-operations: text, style and window
// description under one id of the account's small-note sets, the id in the record's
// note field. An empty text removes the note; the record is stored when its id changes.
void ZEBSetSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sousId, Handle text, Handle style,
                     const ZEBSmallNoteInfos& infos);
// False when the record has no note; the handles are made or resized.
bool ZEBGetSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sousId, Handle* text, Handle* style,
                     ZEBSmallNoteInfos& infos);
void ZEBDeleteSmallNote(ZEBCompte& account, UInt32 operationId, UInt32 sousId);
// Removes a note's records (nothing for id 0).
void ZEBRemoveSmallNote(ZEBCompte& account, ResID noteId);

// The statement-line store file next to the account: "<name> (Tel)" within 31
// characters; a former "<name> (Minitel)" file is renamed to it (a failed rename
// throws CPException). The file spec always names the new file, which may not exist.
void ZEBGetStatementStoreFile(ZEBCompte& account, CPFileSpec& out);
