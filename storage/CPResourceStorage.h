// CPResourceStorage: the back end a resource set sits on. It stores, per four-character
// type and non-zero 16-bit id, a Mac Roman name (up to 255 bytes), raw bytes and the
// context those bytes were written in; record layouts, messages and orderings belong to
// the set.
//
// Calls take the key OpenType returned (the type itself for resource files). Missing is
// bare code 1, duplicate bare code 2, anything else a CPException (list 258 item 2 for
// memory, item 4 for resources). Add, Remove, Replace and Rename are durable on return
// wherever the back end persists, except inside a batch (BeginBatch .. EndBatch): there
// a back end may keep the changes until the outermost batch ends, and write them then
// at once, with the same bytes the calls one by one would have left.
#pragma once

#include <cstdint>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"

using CPResTypeKey = std::uintptr_t;

class CPResourceStorage {
public:
    CPResourceStorage() = default;
    CPResourceStorage(const CPResourceStorage&) = delete;
    CPResourceStorage& operator=(const CPResourceStorage&) = delete;
    virtual ~CPResourceStorage();

    // Called once when a resource set is built, and when it goes.
    virtual CPResTypeKey OpenType(OSType type);              // 0 here
    virtual void CloseType(CPResTypeKey key);                // nothing here
    // The context of the bytes this store holds: {1, 1, 1} here.
    virtual void GetFormat(CPDataEncoding& context);

    virtual ResID UniqueID(CPResTypeKey key) = 0;            // never 0
    virtual bool Exists(CPResTypeKey key, ResID id) = 0;
    virtual bool ExistsNamed(CPResTypeKey key, ConstStr255Param name) = 0;
    // outPosition, when given, receives where the record stands in the store's order.
    virtual void Add(CPResTypeKey key, ResID id, const CPDataEncoding& context, ConstStr255Param name,
                     const void* bytes, UInt32 size, SInt16* outPosition) = 0;
    virtual void Remove(CPResTypeKey key, ResID id) = 0;
    virtual SInt16 Count(CPResTypeKey key) = 0;
    virtual UInt32 Size(CPResTypeKey key, ResID id) = 0;
    // Copies at most bufferSize bytes; returns the count copied.
    virtual UInt32 Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer,
                        UInt32 bufferSize) = 0;
    virtual StringPtr GetName(CPResTypeKey key, ResID id, StringPtr outName) = 0;
    virtual ResID IdByName(CPResTypeKey key, ConstStr255Param name) = 0;
    virtual ResID IdAt(CPResTypeKey key, SInt16 index) = 0;  // 1-based, the store's order
    virtual void Replace(CPResTypeKey key, ResID id, const CPDataEncoding& context, const void* bytes,
                         UInt32 size) = 0;
    virtual void Rename(CPResTypeKey key, ResID id, ConstStr255Param name) = 0;

    // Batches nest; only the outermost end writes. An end whose write fails throws, and
    // the batch's changes are then undone in memory as well. Nothing here.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// A batch for the life of the object (a null storage: none). End() ends it and throws
// the write's failure; the destructor ends it when End() was not called, throwing only
// when no exception is on its way (one that is goes on, the batch's changes written).
class CPResourceStorageBatch {
public:
    explicit CPResourceStorageBatch(CPResourceStorage* storage);
    CPResourceStorageBatch(const CPResourceStorageBatch&) = delete;
    CPResourceStorageBatch& operator=(const CPResourceStorageBatch&) = delete;
    ~CPResourceStorageBatch() noexcept(false);
    void End();

private:
    CPResourceStorage* mStorage;
    int mExceptions;
};

// Forwards every operation, unchanged, to another storage (kept, not owned).
class CPResourceStoragePatcher : public CPResourceStorage {
public:
    explicit CPResourceStoragePatcher(CPResourceStorage* inner) : mInner(inner) {}

    CPResourceStorage* GetInner() const { return mInner; }

    CPResTypeKey OpenType(OSType type) override { return mInner->OpenType(type); }
    void CloseType(CPResTypeKey key) override { mInner->CloseType(key); }
    void GetFormat(CPDataEncoding& context) override { mInner->GetFormat(context); }
    ResID UniqueID(CPResTypeKey key) override { return mInner->UniqueID(key); }
    bool Exists(CPResTypeKey key, ResID id) override { return mInner->Exists(key, id); }
    bool ExistsNamed(CPResTypeKey key, ConstStr255Param name) override { return mInner->ExistsNamed(key, name); }
    void Add(CPResTypeKey key, ResID id, const CPDataEncoding& context, ConstStr255Param name, const void* bytes,
             UInt32 size, SInt16* outPosition) override
    {
        mInner->Add(key, id, context, name, bytes, size, outPosition);
    }
    void Remove(CPResTypeKey key, ResID id) override { mInner->Remove(key, id); }
    SInt16 Count(CPResTypeKey key) override { return mInner->Count(key); }
    UInt32 Size(CPResTypeKey key, ResID id) override { return mInner->Size(key, id); }
    UInt32 Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer, UInt32 bufferSize) override
    {
        return mInner->Read(key, id, outContext, buffer, bufferSize);
    }
    StringPtr GetName(CPResTypeKey key, ResID id, StringPtr outName) override
    {
        return mInner->GetName(key, id, outName);
    }
    ResID IdByName(CPResTypeKey key, ConstStr255Param name) override { return mInner->IdByName(key, name); }
    ResID IdAt(CPResTypeKey key, SInt16 index) override { return mInner->IdAt(key, index); }
    void Replace(CPResTypeKey key, ResID id, const CPDataEncoding& context, const void* bytes,
                 UInt32 size) override
    {
        mInner->Replace(key, id, context, bytes, size);
    }
    void Rename(CPResTypeKey key, ResID id, ConstStr255Param name) override { mInner->Rename(key, id, name); }
    void BeginBatch() override { mInner->BeginBatch(); }
    void EndBatch() override { mInner->EndBatch(); }

private:
    CPResourceStorage* mInner;
};
