// The lines the column-mapping dialog steps through: the same lines, with the same
// fields, as the text import reads with its line counting and positioning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportTextLines.h"

namespace {

void Fill(CPHandleStream& stream, const std::string& bytes)
{
    UInt32 count = UInt32(bytes.size());
    stream.Write(bytes.data(), count);
    stream.SetPosition(0, kCPFromStart);
}

std::vector<std::string> Texts(const std::vector<PString>& fields)
{
    std::vector<std::string> out;
    for (const PString& f : fields)
        out.emplace_back(f.Bytes());
    return out;
}

// Line n as the import reaches it: from the start, line end by line end.
std::vector<std::string> ImportLine(CPHandleStream& stream, UInt16 line)
{
    CPTabCrStream text(stream);
    if (!text.GoToLine(line))
        return {};
    return Texts(CPImportTextLines::ReadFields(stream));
}

std::string ManyLines(int count)
{
    std::string out;
    for (int i = 1; i <= count; ++i)
        out += "ligne " + std::to_string(i) + "\t" + std::to_string(i * 3) + "\r\n";
    return out;
}

} // namespace

TEST(ImportTextLines, LinesAreThoseTheImportReads)
{
    const std::string longField(300, 'x');
    struct Case {
        const char* name;
        std::string text;
        SInt32 lines;
    } cases[] = {
        {"CR LF, final end", "a\tb\r\nc\td\r\n", 2},
        {"CR alone, no final end", "a\tb\rc\td", 2},
        {"empty lines inside", "a\r\n\r\nb\r\n", 3},
        {"empty text", "", 1},
        {"a field past 255 bytes", "a\t" + longField + "\tz\r\nsuite\r\n", 2},
        {"LF, final end", "a\tb\nc\td\n", 2},
        {"LF, empty lines inside, no final end", "a\n\n\tb\nc", 4},
        {"CR, LF and CR LF in one text", "a\rb\nc\r\nd", 4},
        {"across the kept starts", ManyLines(3 * CPImportTextLines::kStep + 5), 3 * CPImportTextLines::kStep + 5},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        Fill(stream, c.text);
        CPImportTextLines lines(stream);
        ASSERT_EQ(lines.CountLines(), c.lines) << c.name;
        CPTabCrStream text(stream);
        EXPECT_EQ(SInt32(text.CountLines(true)), c.lines) << c.name;
        for (SInt32 n = 1; n <= c.lines; ++n)
            EXPECT_EQ(Texts(lines.ReadLine(n)), ImportLine(stream, UInt16(n))) << c.name << ", line " << n;
        EXPECT_TRUE(lines.ReadLine(0).empty()) << c.name;
        EXPECT_TRUE(lines.ReadLine(c.lines + 1).empty()) << c.name;
    }
}

// Out of order, and without moving the stream the import goes on reading.
TEST(ImportTextLines, AnyLineInAnyOrderLeavesTheStreamWhereItWas)
{
    CPHandleStream stream;
    Fill(stream, ManyLines(100));
    CPImportTextLines lines(stream);
    ASSERT_EQ(lines.CountLines(), 100);
    stream.SetPosition(7, kCPFromStart);
    EXPECT_EQ(Texts(lines.ReadLine(100)), (std::vector<std::string>{"ligne 100", "300"}));
    EXPECT_EQ(Texts(lines.ReadLine(33)), (std::vector<std::string>{"ligne 33", "99"}));
    EXPECT_EQ(Texts(lines.ReadLine(32)), (std::vector<std::string>{"ligne 32", "96"}));
    EXPECT_EQ(Texts(lines.ReadLine(1)), (std::vector<std::string>{"ligne 1", "3"}));
    EXPECT_EQ(stream.GetPosition(), 7u);
}

// A text to import in Mac Roman: UTF-8 as the exports write it converted, other texts
// (Mac Roman, Windows-1252, ASCII) byte for byte.
TEST(ImportTextLines, UTF8TextsAreReadAsMacRomanAndOthersAsTheyStand)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Libell\xC3\xA9\tCat\xC3\xA9gorie\r\n", "Libell\x8E\tCat\x8Egorie\r\n"},
        {"\xEF\xBB\xBF\"Libell\xC3\xA9\";\"Montant\"\r\n", "\"Libell\x8E\";\"Montant\"\r\n"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF" "caf\xC3", "caf?"},                        // cut after its mark
        {"\xC5\xA0koda \xE2\x82\xAC", "Skoda \xDB"},                 // Š nearest, € in Mac Roman
        {"Libell\x8E\tPoint\x8E\r\n", "Libell\x8E\tPoint\x8E\r\n"},   // Mac Roman
        {"Libell\xE9\r\n", "Libell\xE9\r\n"},                       // Windows-1252
        {"Plain\ttext\r\n", "Plain\ttext\r\n"},
        {"", ""},
    };
    for (const auto& [bytes, macRoman] : cases)
        EXPECT_EQ(CPImportTextAsMacRoman(bytes), macRoman) << bytes;
}
