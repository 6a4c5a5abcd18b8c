#include "storage/CPFileReference.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "storage/CPAliasResourceSet.h"
#include "storage/CPFileReferenceData.h"

namespace {

bool IsURLVersion(SInt32 version)
{
    return version == kCPFileReferenceURL;
}

PString FileName(const CPFileSpec& file)
{
    Str255 name = {0};
    CPGetFileName(file, name, true);
    return PString(name);
}

// The bytes of a variable-size record; false when it is missing or does not read.
bool ReadBytes(CPResourceSet& set, ResID id, std::string& bytes)
{
    if (id == 0)
        return false;
    try {
        if (!set.Exists(id))
            return false;
        const UInt32 size = set.GetSize(id);
        std::vector<unsigned char> buffer(size ? size : 1);
        set.Read(id, buffer.data(), SInt32(size));
        bytes.assign(reinterpret_cast<const char*>(buffer.data()), size);
        return true;
    } catch (...) {
        return false;
    }
}

bool ReadReference(CPResourceSet& set, ResID id, CPFileReferenceData& data, std::string* bytes = nullptr)
{
    std::string raw;
    if (!ReadBytes(set, id, raw) || !CPFileReferenceData::Decode(raw.data(), raw.size(), data))
        return false;
    if (bytes)
        *bytes = std::move(raw);
    return true;
}

bool WriteBytes(CPResourceSet& set, ResID id, const CPFileSpec& file, const std::string& bytes)
{
    return set.WriteOrAdd(id, FileName(file), bytes.data(), SInt32(bytes.size()));
}

bool SafeReadFILR(CPAliasResourceSet& set, ResID id, CPAliasResource& record)
{
    std::memset(&record, 0, sizeof record);
    return id != 0 && set.SafeReadRecord(id, record);
}

// The alias of the record for file: written under the record's 'alis' id, or a new one
// when it has none, and marked present. With onlyWhenChanged, an alias whose stored
// bytes are already those of file is left alone. False when it could not be stored.
bool StoreAlias(CPResourceSet& aliases, CPAliasResource& record, const CPFileSpec* base, const CPFileSpec& file,
                bool onlyWhenChanged)
{
    const std::string bytes = CPFileReferenceData::Make(base, file).Encode();
    if (record.hasAlias && record.aliasId != 0 && onlyWhenChanged) {
        std::string old;
        if (ReadBytes(aliases, record.aliasId, old) && old == bytes)
            return true;
    }
    ResID aliasId = record.aliasId;
    try {
        if (aliasId == 0)
            aliasId = aliases.UniqueID();
    } catch (...) {
        return false;
    }
    if (!WriteBytes(aliases, aliasId, file, bytes))
        return false;
    record.aliasId = aliasId;
    record.hasAlias = 1;
    return true;
}

void SetFileInfo(CPAliasResource& record, const CPFileSpec& file)
{
    std::memset(record.reserved, 0, sizeof record.reserved);
    record.creator = CPGetFileCreator(file);
    record.type = CPGetFileTypeOrKind(file);
}

}  // namespace

bool AddFileReference(const CPFileSpec* base, const CPFileSpec& file, CPResourceStorage& storage, ResID& outId,
                      SInt32 version)
{
    try {
        if (IsURLVersion(version)) {
            CPResourceSet set(&storage, kCPFileURLType, -1);
            outId = set.UniqueID();
        } else {
            CPAliasResourceSet set(&storage);
            outId = set.UniqueID();
        }
    } catch (...) {
        return false;
    }
    return WriteFileReference(base, file, storage, outId, version);
}

bool WriteFileReference(const CPFileSpec* base, const CPFileSpec& file, CPResourceStorage& storage, ResID id,
                        SInt32 version)
{
    if (id == 0 || CPIsEmptyFileSpec(file))
        return false;
    if (IsURLVersion(version)) {
        CPResourceSet set(&storage, kCPFileURLType, -1);
        return WriteBytes(set, id, file, CPFileReferenceData::Make(base, file).Encode());
    }
    CPAliasResourceSet set(&storage);
    CPResourceSet aliases(&storage, kCPAliasDataType, -1);
    CPAliasResource old;
    CPAliasResource record;
    std::memset(&record, 0, sizeof record);
    // A reference rewritten keeps its 'alis' record rather than leaving it behind.
    if (SafeReadFILR(set, id, old) && old.hasAlias && old.aliasId != 0 && aliases.Exists(old.aliasId))
        record.aliasId = old.aliasId;
    SetFileInfo(record, file);
    if (!StoreAlias(aliases, record, base, file, false)) {
        // Kept without alias: a later resolution asks the user.
        record.hasAlias = 0;
        record.aliasId = 0;
    }
    return set.WriteOrAddRecord(id, FileName(file), record);
}

bool FileReferenceExists(CPResourceStorage& storage, ResID id, SInt32 version)
{
    if (id == 0)
        return false;
    try {
        if (IsURLVersion(version)) {
            CPResourceSet set(&storage, kCPFileURLType, -1);
            return set.Exists(id);
        }
        CPAliasResourceSet set(&storage);
        return set.Exists(id);
    } catch (...) {
        return false;
    }
}

bool UpdateFileReference(CPResourceStorage& storage, ResID id, const CPFileSpec* base, const CPFileSpec& file,
                         SInt32 version)
{
    if (IsURLVersion(version)) {
        if (!FileReferenceExists(storage, id, version))
            return false;
        WriteFileReference(base, file, storage, id, version);
        return true;
    }
    CPAliasResourceSet set(&storage);
    CPResourceSet aliases(&storage, kCPAliasDataType, -1);
    CPAliasResource record;
    if (!SafeReadFILR(set, id, record))
        return false;
    SetFileInfo(record, file);
    CPFileReferenceData data;
    const bool aliasReads = record.hasAlias && ReadReference(aliases, record.aliasId, data);
    StoreAlias(aliases, record, base, file, aliasReads);
    set.WriteOrAddRecord(id, FileName(file), record);
    return true;
}

bool ResolveFileReference(CPResourceStorage& storage, ResID id, bool ask, ConstStr255Param prompt,
                          const OSType* types, SInt16 typeCount, const CPFileSpec* base, CPFileSpec& outFile,
                          SInt32 version, bool* outFormerPlace)
{
    if (outFormerPlace)
        *outFormerPlace = false;
    if (IsURLVersion(version)) {
        CPResourceSet set(&storage, kCPFileURLType, -1);
        CPFileReferenceData data;
        if (ReadReference(set, id, data) && data.Find(base, outFile, outFormerPlace))
            return true;
        if (!ask)
            return false;
        PString name;
        if (!CPIsEmptyFileSpec(outFile)) {
            name = FileName(outFile);
        } else if (id != 0) {
            try {
                if (set.Exists(id)) {
                    Str255 stored = {0};
                    set.GetName(id, stored);
                    name = PString(stored);
                }
            } catch (...) {
            }
        }
        PString message = PString::FromUTF8(
            "Impossible de trouver le ficher ^1, cliquez sur OK et indiquez où il se trouve.");
        CPReplacePlaceholders(message, name);
        if (!CPConfirm(message))
            return false;
        CPFileSpec start;
        const bool hasStart = !CPIsEmptyFileSpec(outFile) && CPGetParentFolder(outFile, start);
        CPFileSpec chosen;
        if (!CPChooseOpenFile(PString::FromUTF8("Veuillez indiquer où se trouve ?"), hasStart ? &start : nullptr,
                              nullptr, 0, 0, chosen))
            return false;
        outFile = chosen;
        return true;
    }

    CPAliasResourceSet set(&storage);
    CPResourceSet aliases(&storage, kCPAliasDataType, -1);
    CPAliasResource record;
    const bool exists = SafeReadFILR(set, id, record);
    CPFileReferenceData data;
    std::string stored;
    const bool aliasReads = exists && record.hasAlias && ReadReference(aliases, record.aliasId, data, &stored);
    CPFileSpec found;
    bool ok = aliasReads && data.Find(base, found, outFormerPlace);
    if (!ok) {
        if (!ask || !CPConfirm(prompt ? prompt : PString().Data()))
            return false;
        const std::string baseFolder = CPFileReferenceBaseFolder(base);
        CPFileSpec start;
        const bool hasStart = !baseFolder.empty() && StringToFileSpec(baseFolder, start);
        const OSType recordType = record.type;
        const OSType* filter = types;
        SInt16 count = typeCount;
        if (types == nullptr || typeCount <= 0) {
            // The type kept in the record; none when it is unknown.
            filter = recordType != 0 ? &recordType : nullptr;
            count = recordType != 0 ? 1 : 0;
        }
        if (!CPChooseFileToSelect(prompt ? prompt : PString().Data(), hasStart ? &start : nullptr, filter, count,
                                  0, found))
            return false;
    }
    outFile = found;
    if (id == 0 || (ok && outFormerPlace && *outFormerPlace))
        return true;   // nowhere to keep the place, or the caller judges the former one
    // Keep the alias up to date for the file found or chosen (rewritten only when its
    // bytes change), and the record's creator and type.
    StoreAlias(aliases, record, base, found, aliasReads);
    SetFileInfo(record, found);
    set.WriteOrAddRecord(id, FileName(found), record);
    return true;
}

void RemoveFileReference(CPResourceStorage& storage, ResID id, SInt32 version)
{
    if (id == 0)
        return;
    if (IsURLVersion(version)) {
        CPResourceSet set(&storage, kCPFileURLType, -1);
        if (set.Exists(id))
            set.Remove(id);
        return;
    }
    CPAliasResourceSet set(&storage);
    CPResourceSet aliases(&storage, kCPAliasDataType, -1);
    CPAliasResource record;
    if (!SafeReadFILR(set, id, record))
        return;
    set.Remove(id);
    if (record.hasAlias && record.aliasId != 0 && aliases.Exists(record.aliasId))
        aliases.Remove(record.aliasId);
}

bool CPFileReference::Exists() const
{
    return mId != 0 && FileReferenceExists(*mStorage, mId, mKind);
}

bool CPFileReference::Store(const CPFileSpec* base, const CPFileSpec& file)
{
    if (mId != 0)
        return WriteFileReference(base, file, *mStorage, mId, mKind);
    ResID id = 0;
    if (!AddFileReference(base, file, *mStorage, id, mKind))
        return false;
    mId = id;
    return true;
}

bool CPFileReference::Update(const CPFileSpec* base, const CPFileSpec& file)
{
    return UpdateFileReference(*mStorage, mId, base, file, mKind);
}

bool CPFileReference::Resolve(ConstStr255Param prompt, const OSType* types, SInt16 typeCount,
                              const CPFileSpec* base, CPFileSpec& out)
{
    return ResolveFileReference(*mStorage, mId, true, prompt, types, typeCount, base, out, mKind);
}

void CPFileReference::Remove()
{
    RemoveFileReference(*mStorage, mId, mKind);
    mId = 0;
}
