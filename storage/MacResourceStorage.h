// MacResourceStorage: the live store of the documents, over an open resource file of
// our Resource Manager (core/CPResourceManager.h). Records are resources (type, id,
// name, data); their bytes are held big-endian {2, 1, 1}. Every change, renames
// included, is on disk when the call returns; a change the file refused is undone in
// memory and thrown, so the store never answers for a record the file lacks. A record
// replaced by the bytes it already holds writes nothing. Inside a
// batch the changes stay in memory and the file is written once, when the outermost
// batch ends; when that write fails, every change of the batch is undone in memory
// (the file, written whole or not at all, is as before the batch) and the failure thrown.
//
// The storage neither opens nor closes its file: its owner does (CMacFileStream).
#pragma once

#include <string>
#include <vector>

#include "core/files/CPResourceManager.h"
#include "storage/CPResourceStorage.h"

// Resource Manager helpers. Each makes the given file current for the call and puts the
// previous one back, except CPGetResourceInChain, which searches the chain of open
// files from the current one. A file that is not open answers resFNotFound.
ResID CPGetUniqueResourceId(SInt32 file, ResType type);       // never 0; 0 on failure
SInt16 CPCountResources(SInt32 file, ResType type);
OSErr CPAddResource(SInt32 file, Handle h, ResType type, ResID id, ConstStr255Param name);
OSErr CPRemoveResource(SInt32 file, Handle h);
OSErr CPGetResourceInChain(ResType type, ResID id, StringPtr outName);
// The name is written only when the resource is found.
OSErr CPGetResourceInfo(SInt32 file, ResType type, ResID id, StringPtr outName);
Handle CPGetResourceFromFile(SInt32 file, ResType type, ResID id);
Handle CPGetNamedResource(SInt32 file, ResType type, ConstStr255Param name);
Handle CPGetIndexedResource(SInt32 file, ResType type, SInt16 index);

class MacResourceStorage : public CPResourceStorage {
public:
    explicit MacResourceStorage(SInt32 refNum = kResFileNotOpened) : mRefNum(refNum) {}
    ~MacResourceStorage() override;

    SInt32 GetRefNum() const { return mRefNum; }
    void SetRefNum(SInt32 refNum) { mRefNum = refNum; }

    // The type code is the key. A resource of the type with id 0 is dropped from the
    // file's map (it reaches the disk with the next change).
    CPResTypeKey OpenType(OSType type) override;
    void CloseType(CPResTypeKey key) override;
    void GetFormat(CPDataEncoding& context) override;   // {2, 1, 1}
    ResID UniqueID(CPResTypeKey key) override;
    bool Exists(CPResTypeKey key, ResID id) override;
    bool ExistsNamed(CPResTypeKey key, ConstStr255Param name) override;
    // Bare code 2 for an id that exists. The context is not stored. The position is the
    // new count of the type (the record is last).
    void Add(CPResTypeKey key, ResID id, const CPDataEncoding& context, ConstStr255Param name,
             const void* bytes, UInt32 size, SInt16* outPosition) override;
    // A missing record throws CPException with the look-up's status.
    void Remove(CPResTypeKey key, ResID id) override;
    SInt16 Count(CPResTypeKey key) override;
    UInt32 Size(CPResTypeKey key, ResID id) override;
    UInt32 Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer, UInt32 bufferSize) override;
    // A missing record leaves the name as it was.
    StringPtr GetName(CPResTypeKey key, ResID id, StringPtr outName) override;
    ResID IdByName(CPResTypeKey key, ConstStr255Param name) override;
    // CPException 1 when there is no record at the index.
    ResID IdAt(CPResTypeKey key, SInt16 index) override;
    void Replace(CPResTypeKey key, ResID id, const CPDataEncoding& context, const void* bytes,
                 UInt32 size) override;
    void Rename(CPResTypeKey key, ResID id, ConstStr255Param name) override;
    void BeginBatch() override;
    void EndBatch() override;
    bool InBatch() const { return mBatchDepth > 0; }

private:
    // How a change of a batch is undone.
    struct Undo {
        enum Kind { kAdded, kRemoved, kReplaced, kRenamed } kind;
        Handle h;              // the resource
        ResType type;
        ResID id;
        Handle old;            // kReplaced: the previous bytes (owned)
        std::string name;      // kRemoved, kRenamed: the previous name (Pascal bytes)
        ResAttributes attrs;   // kRemoved
    };
    // Undoes the batch's changes, the last first, and forgets them.
    void RollBack();
    // Forgets the batch's changes, kept.
    void Forget();

    // The resource, or the bare code 1 when missing (CPException for another status).
    Handle Find(CPResTypeKey key, ResID id);
    // UpdateResFile; its status (0 when written).
    OSErr Update();

    SInt32 mRefNum;
    int mBatchDepth = 0;
    std::vector<Undo> mUndo;
};
