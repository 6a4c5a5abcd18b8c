#include "storage/CPXMDRecords.h"

#include <string>
#include <vector>

#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "storage/CPDataStructure.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStructure.h"

namespace {

bool Is(const PString& s, const char* text)
{
    return s == PString(text);
}

} // namespace

void XMDWriteData(CPStream& stream, SInt16& level, const void* record, const CPDataStructure& descriptor,
                  UInt8 charSet, UInt8 options)
{
    XMDWriteOpenTag(stream, level, PString("DATA"), charSet);
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        Str255 name = {}, text = {};
        descriptor.FieldName(n, name);
        descriptor.FieldToText(record, n, text, options != 0);
        XMDWriteTextElement(stream, level, name, text, charSet);
    }
    XMDWriteCloseTag(stream, level, PString("DATA"), charSet);
}

void XMDWriteResources(CPStream& stream, SInt16& level, OSType type, const CPResourceStructure& descriptor,
                       UInt8 charSet, UInt8 options)
{
    CPResourceSet* set = descriptor.GetSet();
    const SInt16 count = set ? set->Count() : 0;
    const PString typeName = PString::FromCode(type);
    // Each record is written aside first: one that cannot be read (a damaged file) is
    // left out, and the count says how many were written.
    std::vector<std::string> records;
    for (SInt16 position = 1; position <= count; ++position) {
        CPHandleStream aside;
        SInt16 inner = SInt16(level + 1);
        if (!CPFalseOnFailure([&] {
                ResID id = set->IdAt(position, true);
                XMDWriteOpenTag(aside, inner, PString("RESOURCE"), charSet);
                XMDWriteIntElement(aside, inner, PString("ID"), SInt16(id), charSet);
                XMDWriteData(aside, inner, &id, descriptor, charSet, options);
                XMDWriteCloseTag(aside, inner, PString("RESOURCE"), charSet);
                return true;
            }))
            continue;
        Handle h = aside.GetHandle();
        records.emplace_back(h ? std::string(*h, aside.GetLength()) : std::string());
    }
    XMDWriteOpenTagWithCount(stream, level, typeName, UInt32(records.size()), charSet);
    for (const std::string& record : records)
        if (!record.empty())
            CPStreamWriteBytes(stream, record.data(), UInt32(record.size()));
    XMDWriteCloseTag(stream, level, typeName, charSet);
}

bool XMDReadData(CPStream& stream, void* record, const CPDataStructure& descriptor, UInt8 charSet, bool* end)
{
    PString name, value;
    bool bare = false, close = false, atEnd = false;
    if (!XMDReadTag(stream, charSet, &name, &bare, &close, nullptr, &atEnd) || !bare || close || !Is(name, "DATA")) {
        if (end)
            *end = atEnd;
        return false;
    }
    while (!atEnd) {
        close = false;
        if (!XMDReadTag(stream, charSet, &name, &bare, &close, &value, &atEnd))
            continue;  // a line that does not read is passed over
        if (bare) {
            if (close && Is(name, "DATA"))
                break;
            continue;
        }
        SInt16 n = 0;
        if (!descriptor.FindFieldByName(name, n))
            continue;
        try {
            descriptor.TextToField(record, n, value);
        } catch (SInt16) {
            // a value that does not convert leaves its field as it was
        }
    }
    if (end)
        *end = atEnd;
    return true;
}

bool XMDReadResources(CPStream& stream, const CPResourceStructure& descriptor, UInt8 charSet, bool* end)
{
    CPResourceSet* set = descriptor.GetSet();
    bool atEnd = false;
    UInt32 count = 0;
    if (!set || !XMDReadCount(stream, charSet, &count, &atEnd)) {
        if (end)
            *end = atEnd;
        return false;
    }
    PString name, value;
    for (UInt32 i = 0; i < count && !atEnd; ++i) {
        bool bare = false, close = false;
        if (!XMDReadTag(stream, charSet, &name, &bare, &close, nullptr, &atEnd) || !bare || close ||
            !Is(name, "RESOURCE"))
            return false;
        if (!XMDReadTag(stream, charSet, &name, &bare, nullptr, &value, &atEnd) || bare || !Is(name, "ID"))
            return false;
        ResID id = ResID(CPStringToInt(value));
        if (id == 0)
            return false;
        if (!set->Exists(id)) {
            const SInt32 size = set->GetRecordSize();
            std::vector<unsigned char> bytes(size_t(size > 0 ? size : 0), 0);
            Str255 newName = {};
            set->GetDefaultName(newName);
            set->Add(id, newName, bytes.empty() ? nullptr : bytes.data(), size > 0 ? size : 0, nullptr);
        }
        if (!XMDReadData(stream, &id, descriptor, charSet, &atEnd))
            return false;
        if (!atEnd) {
            close = false;
            if (!XMDReadTag(stream, charSet, &name, &bare, &close, nullptr, &atEnd) || !bare || !close ||
                !Is(name, "RESOURCE"))
                return false;
        }
    }
    if (end)
        *end = atEnd;
    return true;
}
