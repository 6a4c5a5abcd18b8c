// CocoaResourceStorage: resources kept in a tree of property-list dictionaries instead
// of a resource fork: type -> id -> record. Built empty (the scratch store of the copy
// makers), over a dictionary, or from a property-list file it can write back, on
// request or after every change.
//
// Tree (also the layout of the file):
//   root:            the type's four characters -> type dictionary
//   type dictionary: the id in decimal ("-3" for negative ids) -> record dictionary
//   record:          "id" (integer), "name" (text), "data" (bytes), "size" (integer),
//                    "encoding" {"int", "str", "date"} (the bytes' data-format context)
// Keys keep the order in which records were first added; IdAt follows it.
//
// A missing record is no failure here: reads give 0 bytes, an empty name or id 0, and
// changes of it do nothing. The store reports {1, 1, 1} as its format.
//
// The type keys are the type codes: every call finds the type's dictionary in the
// current root, so a root replaced by SetDictionary or LoadFromURL never leaves a
// resource set holding a dictionary that is gone.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/files/CPFileSpec.h"
#include "core/formats/CPPlistObject.h"
#include "storage/CPResourceStorage.h"

class CocoaResourceStorage : public CPResourceStorage {
public:
    explicit CocoaResourceStorage(bool saveAtOnce = false);
    CocoaResourceStorage(CPPlistRef dictionary, bool saveAtOnce);
    // Loads the file at the path (UTF-8) and keeps it as where Save writes.
    CocoaResourceStorage(const std::string& path, bool saveAtOnce);
    ~CocoaResourceStorage() override;

    // The root: the dictionary given, or a new empty one when null (or not a dictionary).
    void SetDictionary(CPPlistRef dictionary);
    const CPPlistRef& GetDictionary() const { return mRoot; }

    // Keeps the path as the location and loads the root from the file there. A missing
    // file gives an empty root (true); a file that cannot be read or is no property list
    // also gives an empty root, is logged and answers false.
    bool LoadFromURL(const std::string& path);
    bool LoadFromFileSpec(const CPFileSpec& file);
    const std::optional<std::string>& GetLocation() const { return mLocation; }

    // Writes the root atomically to the location. A failure is logged ("CocoaResourceStorage
    // / save error") and answered false, and the store stays dirty; without a location
    // nothing is written and false is answered. The dirty flag is cleared on success.
    bool Save();
    bool SaveToFileSpec(const CPFileSpec& file);
    // Sets "save at once"; when it becomes set while the store is dirty, saves at once.
    // Answers the previous setting.
    bool SetAutoSave(bool saveAtOnce);
    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    // Storage operations.
    CPResTypeKey OpenType(OSType type) override;
    void CloseType(CPResTypeKey key) override;
    void GetFormat(CPDataEncoding& context) override;
    // From the last id handed out for the type, the next one whose key is free.
    ResID UniqueID(CPResTypeKey key) override;
    bool Exists(CPResTypeKey key, ResID id) override;
    bool ExistsNamed(CPResTypeKey key, ConstStr255Param name) override;
    // Replaces a record with the same id (keeping its place).
    void Add(CPResTypeKey key, ResID id, const CPDataEncoding& context, ConstStr255Param name, const void* bytes,
             UInt32 size, SInt16* outPosition) override;
    void Remove(CPResTypeKey key, ResID id) override;
    SInt16 Count(CPResTypeKey key) override;
    UInt32 Size(CPResTypeKey key, ResID id) override;
    // Copies at most the buffer size of the stored bytes and answers how many it copied.
    // A stored size that differs from the bytes held is logged ("Erreur de taille de
    // resource").
    UInt32 Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer, UInt32 bufferSize) override;
    StringPtr GetName(CPResTypeKey key, ResID id, StringPtr outName) override;
    ResID IdByName(CPResTypeKey key, ConstStr255Param name) override;
    ResID IdAt(CPResTypeKey key, SInt16 index) override;  // 0 outside 1 to Count
    void Replace(CPResTypeKey key, ResID id, const CPDataEncoding& context, const void* bytes,
                 UInt32 size) override;
    void Rename(CPResTypeKey key, ResID id, ConstStr255Param name) override;

    // The last id UniqueID handed out for the type (0 before the first).
    ResID GetLastId(CPResTypeKey key) const;
    void SetLastId(CPResTypeKey key, ResID id);
    // Marks the store changed; saves when "save at once" is set.
    virtual void Changed();

private:
    CPPlistRef TypeDictionary(CPResTypeKey key, bool create);
    CPPlistRef Record(CPResTypeKey key, ResID id);

    CPPlistRef mRoot;
    std::optional<std::string> mLocation;
    std::map<OSType, ResID> mLastIds;
    bool mSaveAtOnce = false;
    bool mDirty = false;
};

// A stub of the platform layer: does nothing and answers 0 (called with 128 where the
// quote and currency updates end with nothing to do).
SInt16 CompatStub(SInt16 value);
