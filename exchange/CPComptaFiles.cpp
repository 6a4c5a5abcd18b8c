#include "exchange/CPComptaFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPStream.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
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

// Reads lines until one that begins with the prefix; false at the end of the stream.
bool ReadLineBeginning(CPStream& stream, std::string& line, const std::string& prefix, bool whole = false)
{
    while (ReadLine(stream, line))
        if (whole ? line == prefix : line.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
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
    // The date and the movement number are 4 bytes in fields given as 8.
    const UInt32 bytes = row->id == 'mvnt' || row->id == 'date' ? 4 : row->size;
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
    const UInt32 bytes = row->id == 'mvnt' || row->id == 'date' ? 4 : row->size;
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
            if (!ReadLineBeginning(stream, line, "P"))
                return false;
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

// Journal entries ----------------------------------------------------------------------

namespace {

std::string Pad(std::string s, size_t width) { return Fixed(std::move(s), width, ' '); }

// Right-aligned in width: completed on the left, or its last width characters.
std::string Right(const std::string& s, size_t width, char padding = ' ')
{
    if (s.size() >= width)
        return s.substr(s.size() - width);
    return std::string(width - s.size(), padding) + s;
}

std::string Cut(const std::string& s, size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string W(const std::string& s) { return Converted(s, CPMacToWinText); }
std::string P(const std::string& s) { return Converted(s, CPMacToDosText); }

std::string Two(unsigned v) { return Right(std::to_string(v % 100), 2, '0'); }
std::string Four(unsigned v) { return Right(std::to_string(v), 4, '0'); }

bool InEuros(const CPComptaEcriture& e)
{
    const std::string c = Bytes(e.currency);
    return c == "E" || c == "EUR" || c == "XEU";
}

std::string NumberText(double v) { return CPNumberToString(2, false, v).ToStdString(); }

std::string WithPoint(std::string s)
{
    for (char& c : s)
        if (c == '.')
            c = ' ';
    for (char& c : s)
        if (c == ',')
            c = '.';
    return s;
}

std::string Digits(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out.push_back(c);
    return out;
}

// The entry's fields as the layouts take them.
struct EntryTexts {
    std::string dateText, dd, mm, yy, yyyy, amount, debit, credit, sense, movement;
    std::string journal, number, accountLabel, label, piece, currency;

    explicit EntryTexts(const CPComptaEcriture& e)
    {
        dateText = Bytes(CPDateToString(e.date));
        dd = Two(CPGetDay(e.date));
        mm = Two(CPGetMonth(e.date));
        yy = Two(CPGetYear(e.date));
        yyyy = Four(CPGetYear(e.date));
        amount = NumberText(e.debit + e.credit);
        debit = NumberText(e.debit);
        credit = NumberText(e.credit);
        sense = e.credit == 0 ? "D" : "C";
        movement = std::to_string(e.movement);
        journal = Bytes(e.journal);
        number = Bytes(e.account.number);
        accountLabel = Bytes(e.account.title);
        label = Bytes(e.label);
        piece = Bytes(e.voucher);
        currency = Bytes(e.currency);
    }
    // The piece number, " - " and the label, together at most 31 characters.
    std::string PieceAndLabel() const { return Cut(piece + " - " + label, 31); }
};

enum class Form { Tab, Csv, CsvQuoted };

// One delimited line: every value cleaned so that it cannot split its field or line.
void PutLine(CPStream& stream, const std::vector<std::string>& fields, Form form, char separator,
             const char* lineEnd)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += form == Form::Tab ? '\t' : separator;
        if (form == Form::Tab)
            line += Clean(fields[i]);
        else if (form == Form::Csv)
            line += Clean(fields[i], separator);
        else {
            line += '"';
            for (char c : Clean(fields[i]))
                line += c == '"' ? std::string("\"\"") : std::string(1, c);
            line += '"';
        }
    }
    Put(stream, line + lineEnd);
}

// A field quoted by hand inside a tab or unquoted line: the inner quotes doubled, and the
// separator kept (the quotes hold it).
std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : Clean(s))
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Writes a cleaned value (TAB, CR, LF as spaces) for the fixed layouts.
std::string F(const std::string& s) { return Clean(s); }

void PutColumns(const void* record, const CPDataStructure& structure, const CPImExStructure* columns,
                CPStream& stream, bool windows, const char* lineEnd)
{
    if (!columns)
        return;
    std::vector<std::string> fields;
    for (SInt16 i = 1; i <= columns->GetColumnCount(); ++i) {
        Str255 name = {};
        bool used = false;
        columns->GetColumnName(i, name, used);
        SInt16 n = 0;
        std::string text;
        if (name[0] && structure.FindFieldByName(name, n)) {
            Str255 value = {};
            structure.FieldToText(record, n, value);
            text = Bytes(value);
        }
        fields.push_back(windows ? W(Clean(text)) : text);
    }
    if (!fields.empty())
        PutLine(stream, fields, Form::Tab, '\t', lineEnd);
}

const std::vector<std::string> kFecNames = {
    "JournalCode", "JournalLib", "EcritureNum", "EcritureDate", "CompteNum",   "CompteLib",
    "CompAuxNum",  "CompAuxLib", "PieceRef",    "PieceDate",    "EcritureLib", "Debit",
    "Credit",      "EcritureLet", "DateLet",    "ValidDate",    "Montantdevise", "Idevise"};

// UTF-8 names as Mac Roman bytes.
std::vector<std::string> MacNames(const std::vector<const char*>& utf8)
{
    std::vector<std::string> out;
    for (const char* s : utf8)
        out.push_back(PString::FromUTF8(s).ToStdString());
    return out;
}

} // namespace

void CPComptaWriteEntriesHeader(UInt8 layout, CPStream& stream, const CPImExStructure* columns)
{
    switch (layout) {
    case 3:
        Put(stream, "##Transfert\r\n##Section\tMvt\r\n");
        break;
    case 9:
        Put(stream, "#VER 2\r");
        break;
    case 12:
        PutLine(stream,
                MacNames({"Date", "Journal", "Compte", "Pièce", "Libellé", "Débit", "Crédit", "Devise"}),
                Form::Tab, '\t', "\r\n");
        break;
    case 14:
        PutLine(stream,
                MacNames({"Type d'écriture", "Code ligne", "Date de l'écriture", "Libellé de l'écriture",
                          "Mode de paiement", "Référence", "Code du poste", "Intitulé du poste", "Montant",
                          "Code TVA", "Montant de la TVA", "Pourcentage prof.", "Montant HT pro",
                          "Code analytique", "Nombre de titres"}),
                Form::Tab, '\t', "\r");
        break;
    case 16:
    case 17: {
        if (!columns || !columns->HasColumnNames() || columns->GetColumnCount() < 1)
            break;
        std::vector<std::string> names;
        for (SInt16 i = 1; i <= columns->GetColumnCount(); ++i) {
            Str255 name = {};
            bool used = false;
            columns->GetColumnName(i, name, used);
            names.push_back(layout == 17 ? W(Clean(Bytes(name))) : Bytes(name));
        }
        PutLine(stream, names, Form::Tab, '\t', layout == 16 ? "\r" : "\r\n");
        break;
    }
    case 18:
        PutLine(stream, kFecNames, Form::Tab, '\t', "\r\n");
        break;
    case 19: {
        std::vector<std::string> names = kFecNames;
        for (const char* s : {"DateRglt", "ModeRglt", "NatOp", "IdClient"})
            names.push_back(s);
        PutLine(stream, names, Form::Tab, '\t', "\r\n");
        break;
    }
    default:
        break;
    }
}

void CPComptaWriteEntry(const CPComptaEcriture& entry, UInt8 layout, CPStream& stream,
                        const CPImExStructure* columns)
{
    const EntryTexts t(entry);
    const std::string analytic = Bytes(entry.analytic.number);
    switch (layout) {
    case 1:
        PutLine(stream,
                {t.dateText, t.number, Cut(t.accountLabel, 32), t.debit, t.credit, Cut(t.label, 32), t.journal,
                 "", "", t.piece, "", "", ""},
                Form::Tab, '\t', "\r");
        break;
    case 2: {
        std::string digits = Right(Digits(t.amount), std::max<size_t>(Digits(t.amount).size(), 3), '0');
        digits.insert(digits.size() - 2, ".");
        Put(stream, Right(F(t.movement), 5) + Pad(F(t.journal), 2) + t.yyyy + t.mm + t.dd + std::string(8, ' ') +
                        Pad(F(t.piece), 12) + Pad(F(t.number), 11) + Pad(P(F(t.label)), 25) + Right(digits, 13) +
                        t.sense + std::string(18, ' ') + Pad(P(F(t.accountLabel)), 34) +
                        (InEuros(entry) ? "N" : "O") + "\r\n");
        break;
    }
    case 3: {
        std::string line = Quoted(W(F(t.movement))) + '\t' + Quoted(W(F(t.journal))) + '\t' +
                           Quoted(W(F(t.dateText))) + '\t' + Quoted(W(F(t.number))) + '\t' +
                           Quoted(W(F(t.accountLabel))) + '\t' + Quoted(W(t.amount)) + '\t' + t.sense + "\tB\t" +
                           Quoted(W(F(t.label))) + '\t' + Quoted(W(F(t.piece))) + "\t\"10\"";
        if (!analytic.empty())
            line += "\t\t\t" + Quoted(W(F(analytic))) + '\t' + Quoted(W(F(Bytes(entry.analytic.title))));
        Put(stream, line + "\r\n");
        break;
    }
    case 4: {
        const auto c = [](const std::string& s) { return Clean(s, ','); };
        Put(stream, c(t.movement) + ',' + t.dd + t.mm + t.yyyy + ',' + c(Cut(t.journal, 4)) + ',' +
                        c(Cut(t.number, 15)) + ",," + Quoted(W(Cut(t.label, 38))) + ',' + Quoted(Cut(t.piece, 8)) +
                        ',' + c(WithPoint(t.amount)) + ',' + (entry.debit != 0 ? "D" : "C") + ",,,\r\n");
        break;
    }
    case 5: {
        const std::string first = !t.number.empty() && t.number[0] == '6'   ? "d "
                                  : !t.number.empty() && t.number[0] == '7' ? "c "
                                                                            : "dc";
        const std::string blank(12, ' ');
        Put(stream, first + ' ' + Pad(F(t.journal), 3) + ' ' + t.dd + '/' + t.mm + '/' + t.yy + ' ' +
                        Pad(F(t.number), 9) + ' ' + Pad(F(t.accountLabel), 24) + ' ' +
                        Pad(W(F(t.PieceAndLabel())), 25) + ' ' + Pad(Cut(t.movement, 5), 5) + ' ' + "  " + ' ' +
                        (entry.debit != 0 ? Right(Cut(t.amount, 12), 12) : blank) + ' ' +
                        (entry.credit != 0 ? Right(Cut(t.amount, 12), 12) : blank) + "\r");
        break;
    }
    case 6:
        PutLine(stream,
                {t.dd + t.mm + t.yyyy, t.journal, t.number, "", entry.credit != 0 ? "C" : "D", t.amount, W(F(t.label))},
                Form::CsvQuoted, ';', "\r\n");
        break;
    case 7:
        PutLine(stream,
                {t.dd + "/" + t.mm + "/" + t.yyyy, t.journal, Bytes(entry.centralising.number),
                 Bytes(entry.auxiliary.number), entry.credit != 0 ? "C" : "D", t.amount, W(F(t.label))},
                Form::CsvQuoted, ';', "\r\n");
        break;
    case 8: {
        const std::string debit = entry.debit != 0 ? t.debit : "";
        const std::string credit = entry.credit != 0 ? t.credit : "";
        PutLine(stream,
                {t.journal, t.dateText, t.number, "", "", debit, credit, InEuros(entry) ? "EUR" : "FRF", debit, credit,
                 t.piece, W(F(t.label)), "", "", "", "", ""},
                Form::CsvQuoted, ';', "\r\n");
        break;
    }
    case 9: {
        const std::vector<std::string> lines = {"#ECG", t.journal, t.dateText, t.piece, t.number, "", t.label, "",
                                                "0", t.amount, entry.credit != 0 ? "1" : "0", "", "", "", "0", "0"};
        for (const std::string& l : lines)
            Put(stream, Clean(l) + "\r");
        break;
    }
    case 10: {
        const std::string digits = Right(Digits(t.amount), 12, '0');
        const std::string piece = F(t.piece);
        Put(stream, "M" + Fixed(F(Cut(t.number, 8)), 8, '0') + (t.journal.size() <= 2 ? Pad(F(t.journal), 2) : "  ") +
                        "000" + t.dd + t.mm + t.yy + " " + Pad(P(F(Cut(t.label, 30))), 20) + t.sense + "+" + digits +
                        std::string(8, ' ') + "000000" + std::string(5, ' ') + Pad(piece, 5) +
                        std::string(20, ' ') + Pad(piece, 8) + Pad(F(t.currency), 3) + Pad(F(t.journal), 3) +
                        std::string(3, ' ') + Pad(P(F(t.label)), 30) + "  " + Pad(piece, 8) +
                        std::string(25, ' ') + "\r");
        break;
    }
    case 11:
        Put(stream, "E " + t.yy + t.mm + Pad(F(t.journal), 3) + t.dd + " " + Fixed(F(t.number), 8, '0') +
                        std::string(11, ' ') + Pad(P(F(t.PieceAndLabel())), 23) + t.sense +
                        Right(Digits(t.amount), 12, '0') + "\r\n");
        break;
    case 12:
        PutLine(stream,
                {t.dateText, t.journal, t.number, t.piece, Cut(t.label, 40), t.debit, t.credit,
                 t.currency.empty() ? std::string("E") : t.currency.substr(0, 1)},
                Form::Tab, '\t', "\r\n");
        break;
    case 13: {
        const auto side = [&](double v) { return Right(v != 0 ? WithPoint(NumberText(v)) : std::string(), 15); };
        PutLine(stream,
                {Pad(t.journal, 2), Pad(t.number, 7), std::string(6, ' '), Pad(W(Clean(t.PieceAndLabel())), 16),
                 Pad(W(Clean(t.accountLabel)), 16), t.dd + "/" + t.mm + "/" + t.yyyy, side(entry.debit),
                 side(entry.credit)},
                Form::Csv, ';', "\r\n");
        break;
    }
    case 16: {
        const CPComptaEcritureStructure structure;
        PutColumns(&entry, structure, columns, stream, false, "\r");
        break;
    }
    case 17: {
        const CPComptaEcritureStructure structure;
        PutColumns(&entry, structure, columns, stream, true, "\r\n");
        break;
    }
    case 18: {
        const std::string day = t.yyyy + t.mm + t.dd;
        PutLine(stream,
                {t.journal, t.journal, t.movement, day, t.number, W(F(t.accountLabel)), "", "",
                 t.piece.empty() ? t.movement : t.piece, day, W(F(t.label)), t.debit, t.credit,
                 W(F(Bytes(entry.lettering))), "", day, "", ""},
                Form::Tab, '\t', "\r\n");
        break;
    }
    default:
        break;
    }
}

namespace {

// One line and what ended it: 'R' for CR LF, '\r', '\n', or 0 at the end of the stream.
bool ReadLineEnd(CPStream& stream, std::string& line, char& end)
{
    line.clear();
    end = 0;
    unsigned char c = 0;
    bool any = false;
    while (GetByte(stream, c)) {
        any = true;
        if (c == '\n') {
            end = '\n';
            return true;
        }
        if (c == '\r') {
            end = '\r';
            if (GetByte(stream, c)) {
                if (c == '\n')
                    end = 'R';
                else
                    stream.SetPosition(-1, kCPFromMark);
            }
            return true;
        }
        line.push_back(char(c));
    }
    return any;
}

bool ReadNumber(const std::string& text, double& value)
{
    Str255 s;
    CPSetPString(s, Trimmed(text, true));
    return CPStringToNumber(s, value);
}

bool ReadDate(const std::string& text, CPDate& date)
{
    Str255 s;
    CPSetPString(s, Trimmed(text, true));
    return CPStringToDate(s, date);
}

bool AllDigits(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The day, month and year texts of a date; false when they make none.
bool MakeDate(const std::string& day, const std::string& month, const std::string& year, CPDate& date)
{
    if (!AllDigits(day) || !AllDigits(month) || !AllDigits(year))
        return false;
    const int d = std::stoi(day), m = std::stoi(month), y = std::stoi(year);
    if (d < 1 || d > 31 || m < 1 || m > 12)
        return false;
    date = CPMakeDate(SInt16(d), SInt16(m), SInt16(y));
    return date != kCPNoDate;
}

void SetTrimmed(unsigned char* to, const std::string& text, size_t cut)
{
    SetPText(to, Trimmed(text, true), cut);
}

void SetAmount(CPComptaEcriture& entry, double amount, bool credit)
{
    entry.debit = credit ? 0 : amount;
    entry.credit = credit ? amount : 0;
}

bool ReadTabEntry(CPStream& stream, CPComptaEcriture& entry)
{
    std::string line;
    if (!ReadLine(stream, line))
        return false;
    const std::vector<std::string> f = Split(line, '\t');
    CPComptaEcriture e = entry;
    if (f.size() == 11) {
        if (!ReadDate(f[2], e.date) || !ReadNumber(f[4], e.debit) || !ReadNumber(f[5], e.credit))
            return false;
        SetTrimmed(e.journal, f[0], 4);
        SetTrimmed(e.label, f[3], 255);
        SetTrimmed(e.voucher, f[7], 14);
    } else if (f.size() == 13 || f.size() == 14 || f.size() == 17) {
        if (!ReadDate(f[0], e.date) || !ReadNumber(f[3], e.debit) || !ReadNumber(f[4], e.credit))
            return false;
        SetTrimmed(e.account.number, f[1], 14);
        SetTrimmed(e.account.title, f[2], 255);
        SetTrimmed(e.label, f[5], 255);
        SetTrimmed(e.journal, f[6], 4);
        SetTrimmed(e.voucher, f[9], 14);
    } else
        return false;
    entry = e;
    return true;
}

// "   1234.50": cents with a point before the last two digits.
bool ReadPointAmount(const std::string& text, double& value)
{
    const std::string s = Trimmed(text, true);
    if (s.size() < 4 || s[s.size() - 3] != '.')
        return false;
    const std::string whole = s.substr(0, s.size() - 3), cents = s.substr(s.size() - 2);
    if (!AllDigits(whole) || !AllDigits(cents) || whole.size() > 15)
        return false;
    value = std::stod(whole) + std::stod(cents) / 100.0;
    return true;
}

std::string FromPC(const std::string& s)
{
    Str255 text;
    CPSetPString(text, s);
    CPDosToMacText(text);
    return Bytes(text);
}

bool ReadFixedEntry(CPStream& stream, CPComptaEcriture& entry)
{
    std::string line;
    char end = 0;
    if (!ReadLineEnd(stream, line, end))
        return false;
    if (end != 'R' || line.size() != 138)
        return false;
    CPComptaEcriture e = entry;
    double amount = 0;
    if (!MakeDate(line.substr(13, 2), line.substr(11, 2), line.substr(7, 4), e.date) ||
        !ReadPointAmount(line.substr(71, 13), amount))
        return false;
    SetTrimmed(e.journal, line.substr(5, 2), 4);
    SetTrimmed(e.voucher, line.substr(23, 12), 14);
    SetTrimmed(e.account.number, line.substr(35, 11), 14);
    SetTrimmed(e.label, FromPC(line.substr(46, 25)), 255);
    SetAmount(e, amount, line[84] == 'C');
    SetTrimmed(e.account.title, FromPC(line.substr(103, 34)), 255);
    SetPText(e.currency, line[137] == 'O' ? "FRF" : "EUR", 3);
    entry = e;
    return true;
}

bool ReadLineEntry(CPStream& stream, CPComptaEcriture& entry)
{
    std::string line;
    if (!ReadLineBeginning(stream, line, "#ECG", true))
        return false;
    std::vector<std::string> l(15);
    for (std::string& s : l)
        if (!ReadLine(stream, s))
            return false;
    CPComptaEcriture e = entry;
    double amount = 0;
    if (!ReadDate(l[1], e.date) || !ReadNumber(l[8], amount))
        return false;
    SetTrimmed(e.journal, l[0], 4);
    SetTrimmed(e.voucher, l[2], 14);
    SetTrimmed(e.account.number, l[3], 14);
    SetTrimmed(e.label, l[5], 255);
    SetAmount(e, amount, Trimmed(l[9], true) == "1");
    entry = e;
    return true;
}

bool ReadELineEntry(CPStream& stream, CPComptaEcriture& entry)
{
    std::string line;
    if (!ReadLineBeginning(stream, line, "E"))
        return false;
    if (line.size() < 67)
        return false;
    CPComptaEcriture e = entry;
    const std::string cents = line.substr(55, 12);
    if (!MakeDate(line.substr(9, 2), line.substr(4, 2), line.substr(2, 2), e.date) || !AllDigits(cents))
        return false;
    SetTrimmed(e.journal, line.substr(6, 3), 4);
    std::string number = line.substr(12, 8);
    number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
    SetTrimmed(e.account.number, number, 14);
    SetTrimmed(e.label, FromPC(line.substr(31, 23)), 255);
    SetAmount(e, std::stod(cents) / 100.0, line[54] == 'C');
    entry = e;
    return true;
}

} // namespace

bool CPComptaProbeEntries(UInt8 layout, CPStream& stream)
{
    try {
        stream.SetPosition(0, kCPFromStart);
        std::string line;
        switch (layout) {
        case 1: {
            ReadLine(stream, line);
            const size_t n = Split(line, '\t').size();
            return n == 11 || n == 13 || n == 14 || n == 17;
        }
        case 3:
            ReadLine(stream, line);
            return Split(line, '\t').size() == 1;
        case 2:
        case 4:
        case 5:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

bool CPComptaReadEntry(UInt8 layout, CPStream& stream, CPComptaEcriture& entry)
{
    try {
        switch (layout) {
        case 1:
            return ReadTabEntry(stream, entry);
        case 2:
            return ReadFixedEntry(stream, entry);
        case 3:
            return ReadLineEntry(stream, entry);
        case 4:
            return ReadELineEntry(stream, entry);
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

// Operations with VAT and analysis ------------------------------------------------------

namespace {

// yyyymmdd, empty for no date.
std::string DayDigits(CPDate date)
{
    if (date == kCPNoDate)
        return std::string();
    return Four(CPGetYear(date)) + Two(CPGetMonth(date)) + Two(CPGetDay(date));
}

std::string PointText(double v) { return WithPoint(NumberText(v)); }

} // namespace

void CPComptaWriteOperation(const CPComptaOperation& op, UInt8 layout, CPStream& stream)
{
    const std::string number = std::to_string(op.number);
    const std::string account = Bytes(op.accountNumber);
    const std::string reference = Bytes(op.reference);
    const double amount = op.amount, vat = op.vatAmount;
    const SInt16 percent = op.professionalPercent;
    switch (layout) {
    case 14: {
        const std::string t = account.empty() ? "3" : amount > 0.0001 ? "2" : "1";
        const std::string e;
        PutLine(stream,
                {t, "0", Bytes(CPDateToString(op.operationDate)), Bytes(op.label), Bytes(op.paymentMode), reference,
                 Bytes(op.postCode), Bytes(op.postLabel), NumberText(std::fabs(amount)), e, e, e, e, e, e},
                Form::Tab, '\t', "\r");
        if (!account.empty() && percent > 0)
            PutLine(stream,
                    {t, "1", e, e, e, e, account, Bytes(op.accountLabel), NumberText(std::fabs(amount)),
                     Bytes(op.vatCode), NumberText(std::fabs(vat)), std::to_string(percent),
                     NumberText(std::fabs((amount - vat) * percent / 100)), e, e},
                    Form::Tab, '\t', "\r");
        if (!account.empty() && percent < 100)
            PutLine(stream,
                    {t, percent < 1 ? "1" : "2", e, e, e, e, account, Bytes(op.accountLabel),
                     NumberText(std::fabs((100 - percent) * amount / 100)), e, e, std::to_string(100 - percent), e, e,
                     e},
                    Form::Tab, '\t', "\r");
        if (op.analyticCode[0])
            PutLine(stream,
                    {t, "101", e, e, e, e, Bytes(op.analyticCode), Bytes(op.analyticLabel),
                     NumberText(std::fabs(amount)), e, e, e, e, e, e},
                    Form::Tab, '\t', "\r");
        break;
    }
    case 15: {
        const bool withVat = std::fabs(vat) >= 0.0001;
        PutLine(stream,
                {number, amount < 0 ? "D" : "R", DayDigits(op.operationDate), account, W(Clean(Cut(Bytes(op.label), 32))),
                 withVat ? W(Clean(Cut(Bytes(op.vatCode), 8))) : "", withVat ? PointText(op.vatRate) : "",
                 PointText(std::fabs(amount - vat)), PointText(std::fabs(vat)), PointText(std::fabs(amount)),
                 PointText(percent), "", Bytes(op.postCode), W(Clean(Cut(Bytes(op.paymentMode), 8))),
                 Cut(reference, 12), Bytes(op.analyticCode), "", op.securities ? "T" : "F", ""},
                Form::Tab, '\t', "\r");
        break;
    }
    case 19: {
        const std::string journal = Bytes(op.journal);
        const std::string day = DayDigits(op.operationDate);
        PutLine(stream,
                {journal, journal, number, DayDigits(op.firstDate), account, W(Clean(Bytes(op.accountLabel))), "", "",
                 reference.empty() ? number : reference, day, W(Clean(Bytes(op.label))),
                 NumberText(amount < 0 ? -amount : 0), NumberText(amount > 0 ? amount : 0), "", "", day, "", "",
                 DayDigits(op.secondDate), "", "", Bytes(op.clientID)},
                Form::Tab, '\t', "\r\n");
        break;
    }
    default:
        break;
    }
}
