#include "exchange/CPComptaFiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/streams/CPStream.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/PString.h"
#include "storage/CPImExStructure.h"

namespace {

constexpr SInt16 kEntryNames = 281;
constexpr SInt16 kAccountNames = 282;
constexpr SInt16 kErrorList = 258;

struct FieldRow {
    OSType id;
    OSType type;
    SInt32 offset;
    UInt32 size;
    UInt32 room;   // bytes of the record field (length byte included) for a text
};

const FieldRow kAccountFields[] = {
    {'cpt ', 'pstr', 0, 15, 15},
    {'inti', 'pstr', 16, 256, 256},
};

const FieldRow kEntryFields[] = {
    {'date', 'date', 8, 8, 0},      {'libl', 'pstr', 12, 256, 5},    {'libl', 'pstr', 17, 256, 15},
    {'inti', 'pstr', 33, 256, 256}, {'libl', 'pstr', 289, 256, 256}, {'debi', 'num ', 552, 8, 0},
    {'cred', 'num ', 560, 8, 0},    {'devi', 'pstr', 568, 4, 4},     {'euro', 'num ', 576, 8, 0},
    {'no  ', 'pstr', 584, 15, 15},  {'mvnt', 'long', 4, 8, 0},       {'cent', 'pstr', 603, 15, 15},
    {'auxi', 'pstr', 875, 15, 15},  {'anal', 'pstr', 1147, 15, 15},
};

template <size_t N>
const FieldRow* Row(const FieldRow (&rows)[N], SInt16 n)
{
    return n >= 1 && size_t(n) <= N ? &rows[n - 1] : nullptr;
}

// A text field read within its room.
void GetText(const FieldRow& row, const void* record, void* value)
{
    const auto* from = static_cast<const unsigned char*>(record) + row.offset;
    auto* out = static_cast<unsigned char*>(value);
    const UInt8 length = std::min<UInt32>(from[0], row.room - 1);
    std::memmove(out + 1, from + 1, length);
    out[0] = length;
}

void SetText(const FieldRow& row, void* record, const void* value)
{
    const auto* in = static_cast<const unsigned char*>(value);
    auto* to = static_cast<unsigned char*>(record) + row.offset;
    const UInt8 length = std::min<UInt32>(in[0], row.room - 1);
    std::memmove(to + 1, in + 1, length);
    to[0] = length;
}

std::string Bytes(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// A value that cannot split its line or field: TAB, CR, LF (and the separator) as spaces.
std::string Clean(std::string s, char separator = 0)
{
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n' || (separator && c == separator))
            c = ' ';
    return s;
}

std::string Converted(const std::string& macRoman, void (*convert)(StringPtr, UInt8))
{
    Str255 text;
    CPSetPString(text, macRoman);
    convert(text, 255);
    return Bytes(text);
}

// Cut to width, or completed with the padding on the right.
std::string Fixed(std::string s, size_t width, char padding)
{
    s.resize(width, padding);
    return s;
}

void Put(CPStream& stream, const std::string& bytes)
{
    UInt32 count = UInt32(bytes.size());
    if (count)
        stream.Write(bytes.data(), count);
}

bool GetByte(CPStream& stream, unsigned char& c)
{
    UInt32 count = 1;
    stream.Read(&c, count);
    return count == 1;
}

// One line from the current position to its end (CR, LF or CR LF, taken); false when the
// stream was already at its end.
bool ReadLine(CPStream& stream, std::string& line)
{
    line.clear();
    unsigned char c = 0;
    bool any = false;
    while (GetByte(stream, c)) {
        any = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (GetByte(stream, c) && c != '\n')
                stream.SetPosition(-1, kCPFromMark);
            return true;
        }
        line.push_back(char(c));
    }
    return any;
}

std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

void SetPText(unsigned char* to, const std::string& bytes, size_t cut)
{
    CPSetPString(to, bytes.substr(0, std::min<size_t>(cut, 255)));
}

std::string Trimmed(const std::string& s, bool leading)
{
    size_t first = 0, last = s.size();
    while (leading && first < last && s[first] == ' ')
        ++first;
    while (last > first && s[last - 1] == ' ')
        --last;
    return s.substr(first, last - first);
}

void ReplaceParam(std::string& text, const char* param, const std::string& value)
{
    const size_t at = text.find(param);
    if (at != std::string::npos)
        text.replace(at, 2, value);
}

} // namespace

CPComptaCompteStructure::CPComptaCompteStructure() : CPDataStructure(2, SInt32(sizeof(CPComptaCompte))) {}

void CPComptaCompteStructure::FieldName(SInt16 n, StringPtr name) const
{
    if (Row(kAccountFields, n))
        CPGetIndString(kAccountNames, n, name);
}

void CPComptaCompteStructure::FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const
{
    if (const FieldRow* row = Row(kAccountFields, n)) {
        id = row->id;
        type = row->type;
        offset = row->offset;
        size = row->size;
    }
}

void CPComptaCompteStructure::GetField(const void* record, SInt16 n, void* value, bool numeric) const
{
    if (const FieldRow* row = Row(kAccountFields, n))
        GetText(*row, record, value);
    else
        CPDataStructure::GetField(record, n, value, numeric);
}

void CPComptaCompteStructure::SetField(void* record, SInt16 n, const void* value) const
{
    if (const FieldRow* row = Row(kAccountFields, n))
        SetText(*row, record, value);
}

CPComptaEcritureStructure::CPComptaEcritureStructure() : CPDataStructure(14, SInt32(sizeof(CPComptaEcriture))) {}

void CPComptaEcritureStructure::FieldName(SInt16 n, StringPtr name) const
{
    name[0] = 0;
    if (n >= 1 && n <= 13)
        CPGetIndString(kEntryNames, n, name);
}

void CPComptaEcritureStructure::FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset,
                                          UInt32& size) const
{
    if (const FieldRow* row = Row(kEntryFields, n)) {
        id = row->id;
        type = row->type;
        offset = row->offset;
        size = row->size;
    }
}

void CPComptaEcritureStructure::GetField(const void* record, SInt16 n, void* value, bool numeric) const
{
    const FieldRow* row = Row(kEntryFields, n);
    if (!row)
        return;
    if (row->room) {
        GetText(*row, record, value);
        return;
    }
    // The movement number is 4 bytes in a field given as 8.
    const UInt32 bytes = row->id == 'mvnt' ? 4 : row->size;
    std::memset(value, 0, row->size);
    std::memcpy(value, static_cast<const unsigned char*>(record) + row->offset, bytes);
    (void)numeric;
}

void CPComptaEcritureStructure::SetField(void* record, SInt16 n, const void* value) const
{
    const FieldRow* row = Row(kEntryFields, n);
    if (!row)
        return;
    if (row->room) {
        SetText(*row, record, value);
        return;
    }
    const UInt32 bytes = row->id == 'mvnt' ? 4 : row->size;
    std::memmove(static_cast<unsigned char*>(record) + row->offset, value, bytes);
}

SInt16 CPComptaAccountClass(ConstStr255Param number)
{
    const std::string n = number ? Bytes(number) : std::string();
    if (n.size() >= 2) {
        if (n[0] == '6')
            return 1;
        if (n[0] == '7')
            return 2;
        if (n[0] == '2')
            return 3;
    }
    if (n.size() >= 4) {
        if (n.compare(0, 3, "411") == 0)
            return 5;
        if (n.compare(0, 3, "401") == 0)
            return 6;
        if (n.compare(0, 3, "445") == 0)
            return 4;
    }
    return 0;
}

void CPComptaWriteAccountsHeader(UInt8 layout, CPStream& stream, const CPImExStructure* columns)
{
    if (layout != 6 || !columns || !columns->HasColumnNames())
        return;
    const SInt16 count = columns->GetColumnCount();
    std::string line;
    for (SInt16 i = 1; i <= count; ++i) {
        Str255 name = {};
        bool used = false;
        columns->GetColumnName(i, name, used);
        line += Clean(Bytes(name));
        line += i < count ? '\t' : '\r';
    }
    Put(stream, line);
}

void CPComptaWriteAccount(const CPComptaCompte& account, UInt8 layout, CPStream& stream,
                          const CPImExStructure* columns)
{
    const std::string number = Bytes(account.number);
    const std::string label = Bytes(account.title);
    switch (layout) {
    case 1:
        Put(stream, "\t" + Clean(number) + "\t" + Clean(label) + "\r");
        break;
    case 3:
        Put(stream, Clean(number, ',') + "," + Converted(Clean(label, ','), CPMacToWinText) + ",,,,,,,,\r\n");
        break;
    case 4:
        Put(stream, "P " + Fixed(Clean(number), 8, '0') + " " +
                        Fixed(Converted(Clean(label), CPMacToDosText), 24, ' ') + "\r\n");
        break;
    case 5:
        Put(stream, Clean(number) + "\t" + Clean(label).substr(0, 40) + "\r\n");
        break;
    case 6: {
        if (!columns)
            break;
        const CPComptaCompteStructure structure;
        const SInt16 count = columns->GetColumnCount();
        std::string line;
        for (SInt16 i = 1; i <= count; ++i) {
            Str255 name = {};
            bool used = false;
            columns->GetColumnName(i, name, used);
            SInt16 n = 0;
            if (name[0] && structure.FindFieldByName(name, n)) {
                Str255 text = {};
                structure.FieldToText(&account, n, text);
                line += Clean(Bytes(text));
            }
            line += i < count ? '\t' : '\r';
        }
        Put(stream, line);
        break;
    }
    default:
        break;
    }
}

bool CPComptaProbeAccounts(UInt8 layout, CPStream& stream)
{
    try {
        stream.SetPosition(0, kCPFromStart);
        std::string line;
        switch (layout) {
        case 1:
            ReadLine(stream, line);
            return Split(line, '\t').size() == 3;
        case 3:
            ReadLine(stream, line);
            return Split(line, ',').size() > 1;
        case 4:
        case 6:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

bool CPComptaReadAccount(UInt8 layout, CPStream& stream, CPComptaCompte& account,
                         const CPImExStructure* columns)
{
    try {
        std::string line;
        switch (layout) {
        case 1: {
            if (!ReadLine(stream, line))
                return false;
            const std::vector<std::string> fields = Split(line, '\t');
            if (fields.size() != 3)
                return false;
            SetPText(account.number, fields[1], 14);
            SetPText(account.title, fields[2], 255);
            return true;
        }
        case 3: {
            if (!ReadLine(stream, line))
                return false;
            const std::vector<std::string> fields = Split(line, ',');
            if (fields.size() < 2)
                return false;
            SetPText(account.number, fields[0], 14);
            SetPText(account.title, fields[1], 255);
            return true;
        }
        case 4: {
            do {
                if (!ReadLine(stream, line))
                    return false;
            } while (line.empty() || line[0] != 'P');
            const std::string number = line.size() > 2 ? line.substr(2, 8) : std::string();
            const std::string label = line.size() > 11 ? line.substr(11, 24) : std::string();
            SetPText(account.number, Trimmed(number, false), 14);
            SetPText(account.title, Trimmed(label, false), 255);
            return true;
        }
        case 6: {
            if (!ReadLine(stream, line))
                return false;
            const CPComptaCompteStructure structure;
            const std::vector<std::string> fields = Split(line, '\t');
            for (size_t i = 0; i < fields.size(); ++i) {
                Str255 name = {};
                bool used = false;
                if (columns && SInt16(i + 1) <= columns->GetColumnCount())
                    columns->GetColumnName(SInt16(i + 1), name, used);
                SInt16 n = 0;
                if (!name[0] || !structure.FindFieldByName(name, n))
                    continue;
                Str255 text;
                CPSetPString(text, Trimmed(fields[i], true));
                try {
                    structure.TextToField(&account, n, text);
                } catch (const CPException& e) {
                    CPErrorAlert(e.GetCode(), e.GetMessage());
                } catch (...) {
                    std::string message = CPGetIndString(kErrorList, 7).ToStdString();
                    ReplaceParam(message, "^1", Bytes(text));
                    ReplaceParam(message, "^2", Bytes(name));
                    Str255 alert;
                    CPSetPString(alert, message);
                    CPAlert(alert);
                }
            }
            return true;
        }
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}
