#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "storage/CPDataStructure.h"
#include "core/CPDate.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/PString.h"
#include "tests/support/ScriptedServices.h"

namespace {

#pragma pack(push, 2)
struct Sample {
    unsigned char name[32];  // 'pstr' 32
    SInt16 count;
    SInt32 total;
    double amount;
    UInt8 flag;
    UInt8 letter;
    UInt32 date;
    UInt8 kind;
    UInt8 spare;
    SInt16 link;
    UInt16 color[3];
    OSType code;
};
#pragma pack(pop)
static_assert(sizeof(Sample) == 66);
static_assert(offsetof(Sample, amount) == 38);
static_assert(offsetof(Sample, color) == 56);

struct Field {
    OSType id, type;
    SInt32 offset;
    UInt32 size;
    const char* name;
};

const Field kSampleFields[] = {
    {'name', 'pstr', 0, 32, "Nom"},
    {'cnt ', 'shrt', 32, 2, "Nombre"},
    {'totl', 'long', 34, 4, "Total"},
    {'mont', 'num ', 38, 8, "Montant"},
    {'flag', 'bool', 46, 1, "Actif"},
    {'lett', 'char', 47, 1, "Lettre"},
    {'date', 'date', 48, 4, "Date d'opération"},
    {'kind', 'enum', 52, 1, "Type"},
    {'link', 'link', 54, 2, "Lien"},
    {'colr', 'colr', 56, 6, "Couleur"},
    {'code', 'code', 62, 4, "Code"},
};

// A descriptor over a table; recordSize bounds the copies when given.
class TableStructure : public CPDataStructure {
public:
    TableStructure(std::vector<Field> fields, SInt32 recordSize = 0)
        : CPDataStructure(SInt16(fields.size()), recordSize), mFields(std::move(fields))
    {
    }
    void FieldName(SInt16 n, StringPtr name) const override
    {
        name[0] = 0;
        if (n >= 1 && n <= SInt16(mFields.size()))
            StringToPString(mFields[n - 1].name, name);
    }
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override
    {
        if (n < 1 || n > SInt16(mFields.size()))
            return CPDataStructure::FieldInfo(n, id, type, offset, size);
        const Field& f = mFields[n - 1];
        id = f.id;
        type = f.type;
        offset = f.offset;
        size = f.size;
    }

private:
    std::vector<Field> mFields;
};

TableStructure SampleStructure()
{
    return TableStructure(std::vector<Field>(std::begin(kSampleFields), std::end(kSampleFields)), sizeof(Sample));
}

Sample MakeSample()
{
    Sample s{};
    StringToPString("Loyer", s.name);
    s.count = -12;
    s.total = 70000;
    s.amount = 1234.5;
    s.flag = 1;
    s.letter = 'Z';
    s.date = CPMakeDate(5, 3, 2024);
    s.kind = 3;
    s.link = 1001;
    s.color[0] = 0x1122;
    s.color[1] = 0x3344;
    s.color[2] = 0x5566;
    s.code = 'EUR ';
    return s;
}

std::string Text(const CPDataStructure& d, const void* record, SInt16 n, bool numeric = false)
{
    Str255 t;
    d.FieldToText(record, n, t, numeric);
    return StringWithPString(t);
}

void SetText(const CPDataStructure& d, void* record, SInt16 n, const std::string& text)
{
    Str255 t;
    StringToPString(text, t);
    d.TextToField(record, n, t);
}

class CPDataStructureTest : public ServicesTest {};

} // namespace

TEST_F(CPDataStructureTest, TextOfEachType)
{
    const TableStructure d = SampleStructure();
    const Sample s = MakeSample();
    const char* expected[] = {"Loyer", "-12", "70000", "1234,5", "Oui", "Z", "05/03/24", "3", "", "", ""};
    for (SInt16 n = 1; n <= d.FieldCount(); ++n)
        EXPECT_EQ(Text(d, &s, n), expected[n - 1]) << n;
    EXPECT_EQ(Text(d, &s, 9, true), "1001");
    EXPECT_EQ(Text(d, &s, 12), "");  // beyond the count

    Str255 v;
    d.FieldToValueText(&s, 4, v);
    EXPECT_EQ(StringWithPString(v), "1234,50");
    d.FieldToValueText(&s, 9, v);
    EXPECT_EQ(StringWithPString(v), "1001");

    Sample off = s;
    off.flag = 0;
    off.letter = 0;
    off.date = 0;
    EXPECT_EQ(Text(d, &off, 5), "Non");
    EXPECT_EQ(Text(d, &off, 6), "");
    EXPECT_EQ(Text(d, &off, 7), "");
}

TEST_F(CPDataStructureTest, TextsClipToTheFieldAndTheRecord)
{
    const TableStructure d = SampleStructure();
    Sample s = MakeSample();
    s.name[0] = 40;
    std::memset(s.name + 1, 'x', 31);
    Str255 v;
    d.GetField(&s, 1, v);
    EXPECT_EQ(v[0], 31);

    // A 256-byte text declared over the last 4 bytes of a record passes 3 characters.
    struct Small {
        SInt16 id;
        unsigned char tail[4];
        unsigned char guard[300];
    } small{};
    std::memset(small.guard, 0xEE, sizeof small.guard);
    const TableStructure wide({{'wide', 'pstr', 2, 256, "Large"}, {'gone', 'long', 6, 4, "Dehors"}}, 6);
    Str255 longText;
    std::string letters(200, 'k');
    StringToPString(letters, longText);
    wide.SetField(&small, 1, longText);
    EXPECT_EQ(small.tail[0], 3);
    for (unsigned char b : small.guard)
        ASSERT_EQ(b, 0xEE);
    small.tail[0] = 250;
    wide.GetField(&small, 1, v);
    EXPECT_EQ(StringWithPString(v), "kkk");
    SInt32 outside = 77;
    wide.SetField(&small, 2, &outside);
    for (unsigned char b : small.guard)
        ASSERT_EQ(b, 0xEE);
}

TEST_F(CPDataStructureTest, BoolTextIsFalseForNonInAnyCase)
{
    const TableStructure d = SampleStructure();
    const struct {
        const char* text;
        UInt8 flag;
    } cases[] = {{"Non", 0}, {"non", 0}, {"NON", 0}, {"", 0}, {"Oui", 1}, {"x", 1}, {"0", 1}};
    for (const auto& c : cases) {
        Sample s = MakeSample();
        s.flag = 9;
        SetText(d, &s, 5, c.text);
        EXPECT_EQ(s.flag, c.flag) << c.text;
    }
}

TEST_F(CPDataStructureTest, TextToFieldByType)
{
    const TableStructure d = SampleStructure();
    Sample s{};
    SetText(d, &s, 1, "Électricité");
    SetText(d, &s, 2, "-300");
    SetText(d, &s, 3, "123456");
    SetText(d, &s, 4, "1 234,56");
    SetText(d, &s, 6, "Quoi");
    SetText(d, &s, 7, "14/07/2023");
    SetText(d, &s, 8, "258");
    SetText(d, &s, 9, "42");
    EXPECT_EQ(StringWithPString(s.name), "Électricité");
    EXPECT_EQ(s.count, -300);
    EXPECT_EQ(+s.total, 123456);
    EXPECT_DOUBLE_EQ(double(s.amount), 1234.56);
    EXPECT_EQ(s.letter, 'Q');
    EXPECT_EQ(s.date, CPMakeDate(14, 7, 2023));
    EXPECT_EQ(s.kind, 2);  // one byte of 258
    EXPECT_EQ(s.link, 42);

    Str255 t;
    StringToPString("ignoré", t);
    d.TextToField(&s, 10, t);  // colours have no text form
    EXPECT_EQ(t[0], 0);
}

TEST_F(CPDataStructureTest, BadNumbersAndDatesThrowNineAndChangeNothing)
{
    const TableStructure d = SampleStructure();
    const Sample before = MakeSample();
    for (const auto& [n, text] : std::vector<std::pair<SInt16, std::string>>{{4, "12x"}, {7, "pas une date"}}) {
        Sample s = before;
        try {
            SetText(d, &s, n, text);
            ADD_FAILURE() << text;
        } catch (SInt16 code) {
            EXPECT_EQ(code, 9);
        }
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    }
}

TEST_F(CPDataStructureTest, DatePlaceholders)
{
    const TableStructure d = SampleStructure();
    const struct {
        int year, month, day;
        const char* text;
        int y, m, dd;
    } cases[] = {
        {2024, 2, 15, "F/M/A", 2024, 2, 29}, {2023, 2, 15, "F/M/A", 2023, 2, 28}, {2024, 4, 10, "E/M/Y", 2024, 4, 30},
        {2024, 2, 15, "J/M/A", 2024, 2, 15}, {2024, 2, 15, "1/M/A", 2024, 2, 1},  {2024, 2, 15, "D/12/A", 2024, 12, 15},
    };
    for (const auto& c : cases) {
        services.SetNow(c.year, c.month, c.day);
        Sample s{};
        SetText(d, &s, 7, c.text);
        EXPECT_EQ(s.date, CPMakeDate(SInt16(c.dd), SInt16(c.m), SInt16(c.y))) << c.text << " " << c.year;
    }
}

TEST_F(CPDataStructureTest, StreamFormRoundTripsAndSkipsUnknownFields)
{
    const TableStructure d = SampleStructure();
    const Sample s = MakeSample();
    for (const CPDataEncoding context : {CPDataEncoding::Native(), CPDataEncoding::BigEndian(), CPDataEncoding::Windows()}) {
        CPHandleStream stream;
        d.WriteRecord(&s, stream, context);
        // 4 + 11 * 8 for the headers; values: 6 + 2 + 4 + 8 + 1 + 1 + 4 + 1 + 2 (colour and code: none).
        EXPECT_EQ(stream.GetLength(), 4u + 88u + 29u);

        // A reader that lacks the amount field and sees the count field as a 'long'.
        std::vector<Field> fewer(std::begin(kSampleFields), std::end(kSampleFields));
        fewer.erase(fewer.begin() + 3);
        fewer[1].type = 'long';
        const TableStructure reader(fewer, sizeof(Sample));
        Sample back{};
        back.count = 5;
        back.amount = 7.5;
        stream.SetPosition(0, kCPFromStart);
        reader.ReadRecord(stream, &back, context);
        EXPECT_EQ(StringWithPString(back.name), "Loyer");
        EXPECT_EQ(back.count, 5);
        EXPECT_EQ(+back.total, +s.total);
        EXPECT_DOUBLE_EQ(double(back.amount), 7.5);
        EXPECT_EQ(back.flag, 1);
        EXPECT_EQ(back.letter, 'Z');
        EXPECT_EQ(back.date, s.date);
        EXPECT_EQ(back.kind, 3);
        EXPECT_EQ(back.link, 1001);
        EXPECT_EQ(stream.GetPosition(), stream.GetLength());
    }
}

TEST_F(CPDataStructureTest, BigEndianStreamBytes)
{
    const TableStructure d({{'kind', 'enum', 52, 1, "Type"}, {'cnt ', 'shrt', 32, 2, "Nombre"}}, sizeof(Sample));
    const Sample s = MakeSample();
    CPHandleStream stream;
    d.WriteRecord(&s, stream, CPDataEncoding::BigEndian());
    Handle h = stream.GetHandle();
    const auto* b = reinterpret_cast<const unsigned char*>(*h);
    ASSERT_EQ(stream.GetLength(), 4u + 8u + 1u + 8u + 2u);
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{0, 0, 0, 2}));
    OSType id = 0;
    std::memcpy(&id, b + 4, 4);
    EXPECT_EQ(id, OSType('kind'));  // ids keep their memory order
    EXPECT_EQ(b[12], 3);            // the enum: one byte
    EXPECT_EQ(b[21], 0xFF);         // -12 big-endian
    EXPECT_EQ(b[22], 0xF4);
}

TEST_F(CPDataStructureTest, SwapRecordSwapsNumbersAndEachColourComponent)
{
    const TableStructure d = SampleStructure();
    const Sample s = MakeSample();
    Sample w = s;
    d.SwapRecord(&w);
    EXPECT_EQ(w.count, SInt16(CPSwap16(UInt16(s.count))));
    EXPECT_EQ(UInt32(w.total), CPSwap32(UInt32(s.total)));
    EXPECT_EQ(w.date, CPSwap32(s.date));
    EXPECT_EQ(w.link, SInt16(CPSwap16(UInt16(s.link))));
    EXPECT_EQ(w.color[0], 0x2211);
    EXPECT_EQ(w.color[1], 0x4433);
    EXPECT_EQ(w.color[2], 0x6655);
    EXPECT_EQ(w.kind, s.kind);
    EXPECT_EQ(+w.code, +s.code);
    EXPECT_EQ(std::memcmp(&w.amount, &s.amount, 8), 0);
    d.ToOtherOrder(&w);
    EXPECT_EQ(std::memcmp(&w, &s, sizeof s), 0);

    Sample win = s;
    StringToPString("Été", win.name);
    const Sample mac = win;
    d.ToWindowsForm(&win);
    EXPECT_EQ(win.name[1], 0xC9);  // É in Windows-1252
    d.FromWindowsForm(&win);
    EXPECT_EQ(std::memcmp(&win, &mac, sizeof s), 0);
}

TEST_F(CPDataStructureTest, FieldLookupsAndColumnNames)
{
    const TableStructure d = SampleStructure();
    SInt16 n = 0;
    Str255 name;
    StringToPString("Montant", name);
    EXPECT_TRUE(d.FindFieldByName(name, n));
    EXPECT_EQ(n, 4);
    StringToPString("montant", name);
    EXPECT_FALSE(d.FindFieldByName(name, n));
    EXPECT_TRUE(d.FindFieldById('kind', n));
    EXPECT_EQ(n, 8);
    EXPECT_FALSE(d.FindFieldById('none', n));

    d.SqlColumnName(7, name);
    EXPECT_EQ(StringWithPString(name), "Date_d_operation");
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"Montant (€) ?", "Montant__"}, {"Côté & Âge", "Cote___Age"}, {"N° § ÉÈÊË", "No___EEEE"},
                 {"Ïlot Ü", "Ilot_U"}, {"où", "ou"}};
    for (const auto& c : cases) {
        Str255 from, to;
        StringToPString(c.from, from);
        CPFieldNameToColumnName(from, to);
        EXPECT_EQ(StringWithPString(to), c.to) << c.from;
    }

    const CPDataStructure base(3);
    OSType id = 0, type = 0;
    SInt32 offset = 5;
    UInt32 size = 5;
    base.FieldInfo(2, id, type, offset, size);
    EXPECT_EQ(id, kCPUnknownField);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 0u);
}
