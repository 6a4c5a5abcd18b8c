// A resource storage in memory for the record-set tests: records in the order they were
// added, bytes held in the format the store declares, and a log of the changes.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/text/PString.h"
#include "storage/CPResourceStorage.h"

class MemoryStorage : public CPResourceStorage {
public:
    struct Record {
        OSType type;
        ResID id;
        std::string name;                  // Mac Roman bytes
        std::vector<unsigned char> bytes;  // as stored
    };

    explicit MemoryStorage(CPDataEncoding format = CPDataEncoding::BigEndian()) : mFormat(format) {}

    std::vector<Record> records;
    std::vector<std::string> log;   // "add WPOS 1015", "replace ...", "rename ...", "remove ..."

    const Record* Find(OSType type, ResID id) const
    {
        for (const Record& r : records)
            if (r.type == type && r.id == id)
                return &r;
        return nullptr;
    }
    std::string NameOf(OSType type, ResID id) const
    {
        const Record* r = Find(type, id);
        return r ? StringWithPString(PString(r->name.c_str(), 255)) : "?";
    }

    CPResTypeKey OpenType(OSType type) override { return CPResTypeKey(type); }
    void GetFormat(CPDataEncoding& context) override { context = mFormat; }
    ResID UniqueID(CPResTypeKey key) override
    {
        for (ResID id = 128;; ++id)
            if (!Exists(key, id))
                return id;
    }
    bool Exists(CPResTypeKey key, ResID id) override { return Find(Type(key), id) != nullptr; }
    bool ExistsNamed(CPResTypeKey key, ConstStr255Param name) override
    {
        const std::string n = Text(name);
        return std::any_of(records.begin(), records.end(),
                           [&](const Record& r) { return r.type == Type(key) && r.name == n; });
    }
    void Add(CPResTypeKey key, ResID id, const CPDataEncoding&, ConstStr255Param name, const void* bytes,
             UInt32 size, SInt16* outPosition) override
    {
        if (Exists(key, id))
            throw SInt16(2);
        const auto* b = static_cast<const unsigned char*>(bytes);
        records.push_back({Type(key), id, Text(name), std::vector<unsigned char>(b, b + size)});
        log.push_back("add " + Code(key) + " " + std::to_string(id));
        if (outPosition)
            *outPosition = Count(key);
    }
    void Remove(CPResTypeKey key, ResID id) override
    {
        Record& r = Get(key, id);
        records.erase(records.begin() + (&r - records.data()));
        log.push_back("remove " + Code(key) + " " + std::to_string(id));
    }
    SInt16 Count(CPResTypeKey key) override
    {
        return SInt16(std::count_if(records.begin(), records.end(), [&](const Record& r) { return r.type == Type(key); }));
    }
    UInt32 Size(CPResTypeKey key, ResID id) override { return UInt32(Get(key, id).bytes.size()); }
    UInt32 Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer, UInt32 bufferSize) override
    {
        const Record& r = Get(key, id);
        const UInt32 n = std::min<UInt32>(bufferSize, UInt32(r.bytes.size()));
        std::copy_n(r.bytes.begin(), n, static_cast<unsigned char*>(buffer));
        outContext = mFormat;
        return n;
    }
    StringPtr GetName(CPResTypeKey key, ResID id, StringPtr outName) override
    {
        if (const Record* r = Find(Type(key), id))
            CPSetPString(outName, r->name);
        return outName;
    }
    ResID IdByName(CPResTypeKey key, ConstStr255Param name) override
    {
        for (const Record& r : records)
            if (r.type == Type(key) && r.name == Text(name))
                return r.id;
        throw SInt16(1);
    }
    ResID IdAt(CPResTypeKey key, SInt16 index) override
    {
        SInt16 n = 0;
        for (const Record& r : records)
            if (r.type == Type(key) && ++n == index)
                return r.id;
        throw SInt16(1);
    }
    void Replace(CPResTypeKey key, ResID id, const CPDataEncoding&, const void* bytes, UInt32 size) override
    {
        const auto* b = static_cast<const unsigned char*>(bytes);
        Get(key, id).bytes.assign(b, b + size);
        log.push_back("replace " + Code(key) + " " + std::to_string(id));
    }
    void Rename(CPResTypeKey key, ResID id, ConstStr255Param name) override
    {
        Get(key, id).name = Text(name);
        log.push_back("rename " + Code(key) + " " + std::to_string(id));
    }

private:
    static OSType Type(CPResTypeKey key) { return OSType(key); }
    static std::string Code(CPResTypeKey key) { return PString::FromCode(Type(key)).ToStdString(); }
    static std::string Text(ConstStr255Param s) { return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : ""; }
    Record& Get(CPResTypeKey key, ResID id)
    {
        for (Record& r : records)
            if (r.type == Type(key) && r.id == id)
                return r;
        throw SInt16(1);
    }

    CPDataEncoding mFormat;
};
