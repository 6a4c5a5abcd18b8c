#include "storage/CPDataStructure.h"

#include <algorithm>
#include <cstring>

#include "core/text/CPDataEncoding.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/text/CPMacRoman.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPStream.h"
#include "core/text/PString.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kButtonsList = 257;  // 1 "Oui", 2 "Non"

// Field values pass through buffers this large (a Str255 for texts).
struct Value {
    alignas(8) unsigned char bytes[256] = {};
};

template <class T>
T Load(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Store(void* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

void ReplaceFirst(PString& text, unsigned char letter, ConstStr255Param by)
{
    const auto bytes = text.Bytes();
    const auto at = bytes.find(char(letter));
    if (at == std::string_view::npos)
        return;
    PString result(text.Data(), 1, SInt16(at));
    result.SetCapacity(255);
    result += by;
    result += PString(text.Data(), SInt16(at + 2), SInt16(bytes.size() - at - 1));
    text = result;
}

bool Holds(const PString& text, char letter) { return text.Bytes().find(letter) != std::string_view::npos; }

// The date text with its placeholders replaced, parsed; false when it is no date.
bool ParseDateText(StringPtr text, CPDate& date)
{
    PString t(text);
    ReplaceFirst(t, 'M', CPIntToString(CPGetCurrentMonth()));
    if (Holds(t, 'A'))
        ReplaceFirst(t, 'A', CPIntToString(CPGetCurrentYear()));
    else
        ReplaceFirst(t, 'Y', CPIntToString(CPGetCurrentYear()));

    const auto bytes = t.Bytes();
    const auto dayAt = bytes.find_first_of("JDFE");
    if (dayAt == std::string_view::npos) {
        CPCopyPString(t, text);
        return CPStringToDate(t, date, false);
    }
    const unsigned char letter = UInt8(bytes[dayAt]);
    const bool lastDay = Holds(t, 'F') || Holds(t, 'E');
    for (int day = lastDay ? 31 : CPGetCurrentDay(); day >= 2; --day) {
        PString candidate(t);
        ReplaceFirst(candidate, letter, CPIntToString(day));
        CPDate parsed = 0;
        // The reader rolls 31/02 into March: a day that moved is no valid date.
        if (CPStringToDate(candidate, parsed, false) && parsed != kCPNoDate && CPGetDay(parsed) == day) {
            CPCopyPString(candidate, text);
            date = parsed;
            return true;
        }
    }
    return false;
}

constexpr OSType kPstr = 'pstr', kShrt = 'shrt', kLong = 'long', kNum = 'num ', kBool = 'bool', kChar = 'char',
                 kDate = 'date', kEnum = 'enum', kLink = 'link', kRsid = 'rsid', kColr = 'colr', kCode = 'code',
                 kFspc = 'fspc';

} // namespace

CPDataStructure::CPDataStructure(SInt16 fieldCount, SInt32 recordSize)
    : mFieldCount(fieldCount), mRecordSize(recordSize)
{
}

CPDataStructure::~CPDataStructure() = default;

SInt16 CPDataStructure::FieldCount() const { return mFieldCount; }

SInt32 CPDataStructure::RecordSize() const { return mRecordSize; }

void CPDataStructure::FieldName(SInt16, StringPtr name) const { name[0] = 0; }

void CPDataStructure::FieldInfo(SInt16, OSType& id, OSType& type, SInt32& offset, UInt32& size) const
{
    id = kCPUnknownField;
    type = kCPUnknownField;
    offset = 0;
    size = 0;
}

CPDataStructure::Extent CPDataStructure::FieldExtent(SInt16 n, OSType* typeOut, UInt32* sizeOut) const
{
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    FieldInfo(n, id, type, offset, size);
    if (typeOut)
        *typeOut = type;
    if (sizeOut)
        *sizeOut = size;
    Extent e;
    if (offset < 0 || n < 1 || n > FieldCount())
        return e;
    UInt64 count = std::min<UInt32>(size, 256);
    const SInt32 recordSize = RecordSize();
    if (recordSize > 0)
        count = offset >= recordSize ? 0 : std::min<UInt64>(count, UInt64(recordSize - offset));
    e.offset = offset;
    e.count = UInt32(count);
    return e;
}

void CPDataStructure::GetField(const void* record, SInt16 n, void* value, bool numeric) const
{
    OSType type = 0;
    UInt32 size = 0;
    const Extent e = FieldExtent(n, &type, &size);
    auto* out = static_cast<unsigned char*>(value);
    const auto* from = static_cast<const unsigned char*>(record) + e.offset;
    if (type == kLink && !numeric) {
        out[0] = 0;  // the linked record's name: only a descriptor that knows its set gives it
        return;
    }
    if (type == kPstr) {
        out[0] = 0;
        if (e.count == 0)
            return;
        const UInt8 length = std::min<UInt32>(from[0], e.count - 1);
        std::memcpy(out + 1, from + 1, length);
        out[0] = length;
        return;
    }
    std::memset(out, 0, std::min<UInt32>(size, 256));
    if (e.count)
        std::memcpy(out, from, e.count);
}

void CPDataStructure::SetField(void* record, SInt16 n, const void* value) const
{
    OSType type = 0;
    const Extent e = FieldExtent(n, &type);
    if (e.count == 0)
        return;
    const auto* in = static_cast<const unsigned char*>(value);
    auto* to = static_cast<unsigned char*>(record) + e.offset;
    if (type == kPstr) {
        const UInt8 length = std::min<UInt32>(in[0], e.count - 1);
        std::memmove(to + 1, in + 1, length);
        to[0] = length;
        return;
    }
    std::memmove(to, in, e.count);
}

void CPDataStructure::FieldToText(const void* record, SInt16 n, StringPtr text, bool numeric) const
{
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    FieldInfo(n, id, type, offset, size);
    text[0] = 0;
    Value v;
    switch (type) {
    case kPstr:
        GetField(record, n, text, numeric);
        return;
    case kLink:
        if (!numeric) {
            GetField(record, n, text, false);
            return;
        }
        [[fallthrough]];
    case kRsid:
    case kShrt:
        GetField(record, n, v.bytes, true);
        CPIntToString(Load<SInt16>(v.bytes), text);
        return;
    case kLong:
        GetField(record, n, v.bytes, numeric);
        CPIntToString(Load<SInt32>(v.bytes), text);
        return;
    case kEnum:
        GetField(record, n, v.bytes, numeric);
        CPIntToString(v.bytes[0], text);
        return;
    case kNum:
        GetField(record, n, v.bytes, numeric);
        CPNumberToString(text, -1, false, Load<double>(v.bytes));
        return;
    case kBool:
        GetField(record, n, v.bytes, numeric);
        CPGetIndString(kButtonsList, v.bytes[0] ? 1 : 2, text);
        return;
    case kChar:
        GetField(record, n, v.bytes, numeric);
        if (v.bytes[0]) {
            text[0] = 1;
            text[1] = v.bytes[0];
        }
        return;
    case kDate:
        GetField(record, n, v.bytes, numeric);
        CPDateToString(Load<UInt32>(v.bytes), text);
        return;
    default:
        return;  // 'colr', 'code', 'fspc' and unknown types have no text
    }
}

void CPDataStructure::FieldToValueText(const void* record, SInt16 n, StringPtr text) const
{
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    FieldInfo(n, id, type, offset, size);
    if (type == kNum) {
        Value v;
        GetField(record, n, v.bytes, false);
        CPNumberToString(text, 2, false, Load<double>(v.bytes));
        return;
    }
    FieldToText(record, n, text, type == kLink || type == kRsid);
}

void CPDataStructure::TextToField(void* record, SInt16 n, StringPtr text) const
{
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    FieldInfo(n, id, type, offset, size);
    Value v;
    switch (type) {
    case kBool:
        v.bytes[0] = (text[0] == 0 || CPEqualStrings(text, CPGetIndString(kButtonsList, 2), false)) ? 0 : 1;
        break;
    case kChar:
        v.bytes[0] = text[0] ? text[1] : 0;
        break;
    case kDate: {
        CPDate date = 0;
        if (!ParseDateText(text, date))
            throw SInt16(kCPBadFieldTextError);
        Store<UInt32>(v.bytes, date);
        break;
    }
    case kEnum:
        v.bytes[0] = UInt8(CPStringToInt(text));
        break;
    case kLink:
    case kRsid:
    case kShrt:
        Store<SInt16>(v.bytes, SInt16(CPStringToInt(text)));
        break;
    case kLong:
        Store<SInt32>(v.bytes, CPStringToInt(text));
        break;
    case kNum: {
        double number = 0;
        if (!CPStringToNumber(text, number))
            throw SInt16(kCPBadFieldTextError);
        Store<double>(v.bytes, number);
        break;
    }
    case kPstr:
        SetField(record, n, text);
        return;
    default:
        text[0] = 0;
        return;
    }
    SetField(record, n, v.bytes);
}

bool CPDataStructure::FindFieldByName(StringPtr name, SInt16& n) const
{
    const PString wanted(name);
    for (SInt16 i = 1; i <= FieldCount(); ++i) {
        Str255 fieldName;
        FieldName(i, fieldName);
        if (PString(fieldName) == wanted) {
            n = i;
            return true;
        }
    }
    return false;
}

bool CPDataStructure::FindFieldById(OSType wanted, SInt16& n) const
{
    for (SInt16 i = 1; i <= FieldCount(); ++i) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        FieldInfo(i, id, type, offset, size);
        if (id == wanted) {
            n = i;
            return true;
        }
    }
    return false;
}

void CPDataStructure::WriteRecord(const void* record, CPStream& stream, const CPDataEncoding& context) const
{
    const SInt16 count = FieldCount();
    CPStreamWriteInt32Swapped(stream, count, context);
    for (SInt16 n = 1; n <= count; ++n) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        FieldInfo(n, id, type, offset, size);
        CPStreamWriteBytes(stream, &id, 4);
        CPStreamWriteBytes(stream, &type, 4);
        Value v;
        switch (type) {
        case kBool:
            GetField(record, n, v.bytes);
            CPStreamWriteByte(stream, v.bytes[0] ? 1 : 0);
            break;
        case kEnum:
            GetField(record, n, v.bytes);
            CPStreamWriteByte(stream, v.bytes[0]);
            break;
        case kChar:
            GetField(record, n, v.bytes);
            CPStreamWriteByte(stream, EncodeChar(v.bytes[0], context));
            break;
        case kDate:
            GetField(record, n, v.bytes);
            CPStreamWriteInt32Swapped(stream, SInt32(EncodeDate(Load<UInt32>(v.bytes), context)), context);
            break;
        case kLink:
        case kRsid:
        case kShrt:
            GetField(record, n, v.bytes, true);
            CPStreamWriteInt16(stream, CPSwapIfNeeded(Load<SInt16>(v.bytes), context));
            break;
        case kLong:
            GetField(record, n, v.bytes);
            CPStreamWriteInt32Swapped(stream, Load<SInt32>(v.bytes), context);
            break;
        case kNum:
            GetField(record, n, v.bytes);
            CPStreamWriteDouble(stream, CPSwapIfNeeded(Load<double>(v.bytes), context));
            break;
        case kPstr:
            GetField(record, n, v.bytes);
            EncodeString(v.bytes, context);
            CPStreamWritePString(stream, static_cast<ConstStr255Param>(v.bytes));
            break;
        default:
            break;  // 'code', 'colr', 'fspc' and unknown types carry no value
        }
    }
}

void CPDataStructure::ReadRecord(CPStream& stream, void* record, const CPDataEncoding& context) const
{
    SInt32 count = 0;
    CPStreamReadInt32Swapped(stream, count, context);
    for (SInt32 i = 0; i < count; ++i) {
        if (stream.GetPosition() >= stream.GetLength())
            return;
        OSType id = 0, type = 0;
        CPStreamReadBytes(stream, &id, 4);
        CPStreamReadBytes(stream, &type, 4);
        Value v;
        switch (type) {
        case kBool:
        case kEnum:
            CPStreamReadByte(stream, v.bytes[0]);
            break;
        case kChar:
            CPStreamReadByte(stream, v.bytes[0]);
            v.bytes[0] = DecodeChar(v.bytes[0], context);
            break;
        case kDate: {
            UInt32 date = 0;
            CPStreamReadInt32Swapped(stream, date, context);
            Store<UInt32>(v.bytes, DecodeDate(date, context));
            break;
        }
        case kLink:
        case kRsid:
        case kShrt: {
            SInt16 number = 0;
            CPStreamReadInt16(stream, number);
            Store<SInt16>(v.bytes, CPSwapIfNeeded(number, context));
            break;
        }
        case kLong: {
            SInt32 number = 0;
            CPStreamReadInt32Swapped(stream, number, context);
            Store<SInt32>(v.bytes, number);
            break;
        }
        case kNum: {
            double number = 0;
            CPStreamReadDouble(stream, number);
            Store<double>(v.bytes, CPSwapIfNeeded(number, context));
            break;
        }
        case kPstr:
            CPStreamReadPString(stream, v.bytes);
            DecodeString(v.bytes, context);
            break;
        default:
            break;
        }
        SInt16 n = 0;
        if (!FindFieldById(id, n))
            continue;
        OSType knownId = 0, knownType = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        FieldInfo(n, knownId, knownType, offset, size);
        if (knownType == type)
            SetField(record, n, v.bytes);
    }
}

void CPDataStructure::SwapRecord(void* record) const
{
    auto* bytes = static_cast<unsigned char*>(record);
    for (SInt16 n = 1; n <= FieldCount(); ++n) {
        OSType type = 0;
        const Extent e = FieldExtent(n, &type);
        unsigned char* p = bytes + e.offset;
        switch (type) {
        case kDate:
        case kLong:
            if (e.count >= 4)
                CPSwapBytes(p, 4);
            break;
        case kLink:
        case kRsid:
        case kShrt:
            if (e.count >= 2)
                CPSwapBytes(p, 2);
            break;
        case kColr:
            for (UInt32 c = 0; c + 2 <= std::min<UInt32>(e.count, 6); c += 2)
                CPSwapBytes(p + c, 2);
            break;
        default:
            break;  // 'code' and 'enum' stay as they are; so do texts, doubles, bytes
        }
    }
}

void CPDataStructure::ToOtherOrder(void* record) const { SwapRecord(record); }

void CPDataStructure::ConvertTexts(void* record, UInt8 from, UInt8 to) const
{
    for (SInt16 n = 1; n <= FieldCount(); ++n) {
        OSType type = 0;
        const Extent e = FieldExtent(n, &type);
        if (type != kPstr || e.count < 2)
            continue;
        auto* text = static_cast<unsigned char*>(record) + e.offset;
        text[0] = UInt8(std::min<UInt32>(text[0], e.count - 1));
        ConvertString(text, from, to, UInt8(e.count - 1));
    }
}

void CPDataStructure::ToWindowsForm(void* record) const
{
    ToOtherOrder(record);
    ConvertTexts(record, kCPCharSetMacRoman, kCPCharSetWindows);
}

void CPDataStructure::FromWindowsForm(void* record) const
{
    ToOtherOrder(record);
    ConvertTexts(record, kCPCharSetWindows, kCPCharSetMacRoman);
}

void CPDataStructure::SqlColumnName(SInt16 n, StringPtr name) const
{
    Str255 fieldName;
    fieldName[0] = 0;
    FieldName(n, fieldName);
    CPFieldNameToColumnName(fieldName, name);
}

void CPFieldNameToColumnName(ConstStr255Param name, StringPtr out)
{
    Str255 result;
    result[0] = 0;
    const auto put = [&](unsigned char c) {
        if (result[0] < 255)
            result[++result[0]] = c;
    };
    for (int i = 1; i <= CPLength(name); ++i) {
        const unsigned char c = name[i];
        switch (CPMacRomanToUnicode(c)) {
        case U'!': case U'"': case U'$': case U'%': case U'(': case U')': case U'?': case U'€':
            break;
        case U' ': case U'&': case U'\'': case U'§':
            put('_');
            break;
        case U'Ä': case U'À': case U'Â':
            put('A');
            break;
        case U'É': case U'Ê': case U'Ë': case U'È':
            put('E');
            break;
        case U'Î': case U'Ï':
            put('I');
            break;
        case U'Ö': case U'Ô':
            put('O');
            break;
        case U'Ü': case U'Û':
            put('U');
            break;
        case U'à': case U'â': case U'ä':
            put('a');
            break;
        case U'é': case U'è': case U'ê': case U'ë':
            put('e');
            break;
        case U'î': case U'ï':
            put('i');
            break;
        case U'ô': case U'ö': case U'°':
            put('o');
            break;
        case U'ù': case U'ü':
            put('u');
            break;
        default:
            put(c);
        }
    }
    CPCopyPString(result, out);
}

void CPDataStructure::ResourceName(CPResourceSet& set, ResID id, StringPtr name) const
{
    name[0] = 0;
    if (set.Exists(id))
        set.GetName(id, name);
}

void CPDataStructure::ResourceIdFromName(CPResourceSet& set, ConstStr255Param name, ResID& id, bool create,
                                         const void* defaultBytes) const
{
    id = 0;
    if (CPLength(name) == 0)
        return;
    if (set.ExistsNamed(name)) {
        id = set.IdByName(name);
        return;
    }
    if (!create || !defaultBytes)
        return;
    const ResID newId = set.UniqueID();
    Str255 unique;
    CPCopyPString(name, unique);
    set.MakeUniqueName(unique);
    set.Add(newId, unique, defaultBytes, set.GetRecordSize(), nullptr);
    id = newId;
}
