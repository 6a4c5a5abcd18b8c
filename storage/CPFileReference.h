// Links from a document to outside files (attachments, other documents), stored in the
// document's resources under a 16-bit id, in one of two layouts:
//   1  'FILR' (CPAliasResource, 82 bytes) plus an 'alis' record;
//   2  'FSPC'.
// Both payloads are CPFileReferenceData: a path relative to the base folder when the
// file is inside it, and the absolute path. The base is a folder, or a file's folder.
//
// Only names are handled here: nothing opens or reads the target, and the user is asked
// to locate a lost file only when the caller permits it.
#pragma once

#include "core/files/CPFileSpec.h"
#include "storage/CPResourceStorage.h"

constexpr OSType kCPFileURLType = 'FSPC';
constexpr SInt32 kCPFileReferenceAlias = 1;   // any version other than 2
constexpr SInt32 kCPFileReferenceURL = 2;

// A new id of the version's set, then WriteFileReference under it. False when the
// reference could not be stored (outId is still the id tried).
bool AddFileReference(const CPFileSpec* base, const CPFileSpec& file, CPResourceStorage& storage, ResID& outId,
                      SInt32 version);
// Writes (or adds) the reference under the id. Version 1 keeps the 'alis' id of a
// reference that already has one. True when the record was stored.
bool WriteFileReference(const CPFileSpec* base, const CPFileSpec& file, CPResourceStorage& storage, ResID id,
                        SInt32 version);
bool FileReferenceExists(CPResourceStorage& storage, ResID id, SInt32 version);
// Brings an existing reference up to date for the file's current place; false when
// there was no reference under the id.
bool UpdateFileReference(CPResourceStorage& storage, ResID id, const CPFileSpec* base, const CPFileSpec& file,
                         SInt32 version);
// True with the file when it is found, or when the user points to it (ask set):
//   version 2: "Impossible de trouver le ficher ^1, cliquez sur OK et indiquez où il se
//   trouve." (^1 the name of outFile as given, else the reference's name), then the
//   open panel; the record is not rewritten;
//   version 1: the caller's prompt, then the select panel limited to types (or to the
//   type kept in the record); the record is rewritten for the file found or chosen.
// outFormerPlace (when given): found at its former absolute place only, the file named
// under the base being missing; the record is then left as it is for the caller to judge.
bool ResolveFileReference(CPResourceStorage& storage, ResID id, bool ask, ConstStr255Param prompt,
                          const OSType* types, SInt16 typeCount, const CPFileSpec* base, CPFileSpec& outFile,
                          SInt32 version, bool* outFormerPlace = nullptr);
// Removes the reference, with its 'alis' record for version 1.
void RemoveFileReference(CPResourceStorage& storage, ResID id, SInt32 version);

// One reference: the storage (not owned), its id (0 until stored) and its version.
class CPFileReference {
public:
    CPFileReference(CPResourceStorage& storage, SInt32 kind) : mStorage(&storage), mKind(kind) {}
    CPFileReference(CPResourceStorage& storage, ResID id, SInt32 kind) : mStorage(&storage), mId(id), mKind(kind) {}

    void SetId(ResID id) { mId = id; }
    ResID GetId() const { return mId; }
    SInt32 GetKind() const { return mKind; }

    bool Exists() const;
    // Rewrites the reference under its id, or adds one and keeps its new id.
    bool Store(const CPFileSpec* base, const CPFileSpec& file);
    bool Update(const CPFileSpec* base, const CPFileSpec& file);
    // Asks the user to locate a missing file.
    bool Resolve(ConstStr255Param prompt, const OSType* types, SInt16 typeCount, const CPFileSpec* base,
                 CPFileSpec& out);
    // Removes the stored reference; the id becomes 0.
    void Remove();

private:
    CPResourceStorage* mStorage;
    ResID mId = 0;
    SInt32 mKind;
};
