// The QIF reader's fast paths against the straightforward reading: lines taken in place
// from the buffer through the reader's own position (against the tab reader's fields),
// the usual amount converted from its digits (against CleanQIFAmount), lines left
// unconverted when no byte changes (against the conversion of every line).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/text/CPCharacterSet.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"
#include "statements/ZEBQIFReader.h"
#include "statements/ZEBStatementReader.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct QIFBuffer {
    QIFBuffer(const std::string& bytes, bool inMemory)
        : stream(inMemory ? std::make_unique<CPHandleBytesStream>() : std::make_unique<CPHandleStream>()),
          tab(*stream, true)
    {
        if (!bytes.empty())
            CPStreamWriteBytes(*stream, bytes.data(), UInt32(bytes.size()));
        stream->SetPosition(0, kCPFromStart);
    }
    std::unique_ptr<CPHandleStream> stream;
    CPTabCrStream tab;
};

std::string Bytes(ConstStr255Param s)
{
    std::string out;
    for (int i = 1; i <= s[0]; ++i) {
        const unsigned char c = s[i];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return "\"" + out + "\"";
}

std::string Exact(double d)
{
    unsigned long long bits;
    std::memcpy(&bits, &d, sizeof bits);
    char text[64];
    std::snprintf(text, sizeof text, "%.17g/%016llX", d, bits);
    return text;
}

// Every call of the importers' order, with what it answered and where it left the
// stream; an exception ends the log.
std::string Log(QIFBuffer& file, SInt16 layout, SInt16 encoding, bool monthFirst)
{
    std::string out;
    const auto at = [&] { return " @" + std::to_string(file.stream->GetPosition()) + "\n"; };
    ZEBQIFReader reader(file.tab, layout, encoding, monthFirst);
    SInt16 typeCode = kQIFTypeUnknown;
    try {
        SInt16 kind = 0;
        for (;;) {
            const bool more = reader.ReadLineKind(kind);
            out += "kind " + std::to_string(more) + " " + std::to_string(kind) + at();
            if (!more)
                break;
            if (kind == kQIFLineHeader) {
                Str255 text = {};
                const SInt16 header = reader.ReadHeader(text);
                out += "header " + std::to_string(header) + " " + Bytes(text) + at();
                if (header == kQIFHeaderType)
                    typeCode = ZEBQIFReader::AccountTypeCode(text);
                if (header == kQIFHeaderAccount) {
                    QIFAccountBlock b;
                    const bool ended = reader.ReadAccountBlock(b);
                    out += "block " + std::to_string(ended) + " " + Bytes(b.name) + " " + std::to_string(b.balanceDate) +
                           " " + std::to_string(b.balanceGiven) + " " + Exact(b.balance) + at();
                }
            } else if (kind == kQIFLineOption) {
                reader.SkipLine();
                out += "option" + at();
            } else {
                QIFTransaction t;
                bool hasSplits = false, opening = false;
                const bool ended = reader.ReadTransaction(typeCode, t, hasSplits, opening);
                out += "transaction " + std::to_string(ended) + " " + std::to_string(hasSplits) + " " +
                       std::to_string(opening) + " " + std::to_string(t.date) + " " + Bytes(t.payee) + " " +
                       Bytes(t.memo) + " " + Exact(t.amount) + " " + Bytes(t.number) + " " + Bytes(t.address) + " " +
                       Bytes(t.category) + " " + std::to_string(t.cleared) + " " + std::to_string(t.investment) + " " +
                       std::to_string(t.action) + " " + Bytes(t.security) + " " + Exact(t.quantity) + " " +
                       Exact(t.price) + " " + Exact(t.commission) + at();
                while (hasSplits) {
                    QIFSplit s;
                    bool next = false;
                    const bool read = reader.ReadSplits(s, next);
                    out += "split " + std::to_string(read) + " " + std::to_string(next) + " " + Bytes(s.category) + " " +
                           Bytes(s.memo) + " " + Exact(s.amount) + at();
                    if (!read)
                        break;
                    hasSplits = next;
                }
            }
        }
    } catch (const CPException& e) {
        out += "error " + std::to_string(e.GetCode()) + " " + Bytes(PString(e.GetMessage())) + at();
    }
    return out;
}

std::string Probe(QIFBuffer& file, SInt16& layout, SInt16& encoding, bool& monthFirst)
{
    SInt16 type = -1;
    bool investment = false;
    const bool answer = ProbeQIF(file.tab, &type, &layout, &encoding, &monthFirst, &investment);
    return "probe " + std::to_string(answer) + " " + std::to_string(type) + " " + std::to_string(layout) + " " +
           std::to_string(encoding) + " " + std::to_string(monthFirst) + " " + std::to_string(investment) + " @" +
           std::to_string(file.stream->GetPosition()) + "\n";
}

std::string Join(const std::vector<std::string>& lines, const std::string& end, bool lastEnd = true)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        if (i + 1 < lines.size() || lastEnd)
            out += lines[i] + end;
        else
            out += lines[i];
    return out;
}

class QIFFastPathTest : public ServicesTest {};

// The French separators with the point as decimal mark instead.
class PointServices : public ScriptedServices {
public:
    char DecimalSeparator() override { return '.'; }
    char GroupSeparator() override { return ','; }
};

} // namespace

TEST_F(QIFFastPathTest, BufferReadingMatchesTheFieldReading)
{
    const std::string longText(300, 'x');
    const std::vector<std::vector<std::string>> files = {
        // Splits, numbers, addresses, a cleared opening balance.
        {"!Type:Bank", "D01/02/2024", "T-40,00", "N1234", "PSuper", "MCourses", "AAdresse 1", "AAdresse 2", "CX",
         "LAlimentation", "SAlim", "ESoir", "$-30", "SLoisirs", "$-10", "^", "D2/2/2024", "CX", "POpening Balance",
         "T100", "^"},
        // Tabs, empty lines, lines of 254 to 256 bytes and longer.
        {"!Type:Bank", "", "D1/2/2024\tT-3", "PCaf\xE9\t^\tsuite", "Ma\t\tb", "", "P" + std::string(253, 'a'),
         "M" + std::string(254, 'b'), "A" + std::string(255, 'c'), "L" + longText, "T-1", "^"},
        // Windows text: accents, ellipsis, no-break space, euro sign.
        {"!Type:Bank", "D01/02/2024", "PCaf\xE9 \x85", "MPain...fin", "A...", "LD\xE9j\xE0 vu", "T-1\xA0" "000,50",
         "N\x80", "^"},
        // UTF-8 text, a combining accent, one after the code letter.
        {"!Type:Bank", "D01/02/2024", "PCaf\xC3\xA9", "Me\xCC\x81t\xC3\xA9", "N\xCC\x83o", "L\xE2\x82\xAC", "T-5",
         "SAlim", "E\xC3\xA0 midi", "$-5", "^"},
        // Month-first dates, the apostrophe form, odd amounts.
        {"!Type:CCard", "D12/25/2023", "T1.234,56", "^", "D1/15' 2004", "T-1 234,56", "^", "D 3/4/2024 ", "T+5", "^",
         "D3/4/2024", "T,5", "^", "D3/4/2024", "T5,", "^", "D3/4/2024", "T12,3456", "^", "D3/4/2024", "T1,23456", "^",
         "D3/4/2024", "T-0", "^", "D3/4/2024", "T007,10", "^", "D3/4/2024", "T1234567890123456", "^", "D3/4/2024",
         "T 12;5 ", "^"},
        // Investments, options, account blocks, a last line without its end.
        {"!Option:AutoSwitch", "!Account", "NCompte titres", "/31/12/2023", "$1 000,00", "^", "!Clear:AutoSwitch",
         "!Type:Invst", "D02/01/2024", "NBuy", "YACME", "Q10", "I12,5", "O1,5", "T-126,5", "^", "!Type:Bank",
         "D3/1/2024", "PFin", "T2", "^"},
        // A bad amount in a split, then more.
        {"!Type:Bank", "D01/02/2024", "T-5", "SX", "$cinq", "^", "D01/02/2024", "T-1", "^"},
        // A bad date.
        {"!Type:Bank", "D01/02/2024", "T-5", "^", "D31/02/2024", "T-1", "^"},
        // The label in N after a payment word in M, then the label in P with the word in N,
        // accented words converted (Windows text).
        {"!Type:Bank", "D01/02/2024", "T-5", "MCarte", "NCB SUPER 31/01", "^", "D01/02/2024", "T-5", "MCh\xE8que",
         "N0012345", "^"},
        {"!Type:Bank", "D01/02/2024", "PLOYER FEVRIER", "M", "NPr\xE9lvmt", "T-700", "^", "D2/2/2024", "PAutre",
         "M", "NCarte", "T-1", "^"},
        {"!Type:Bank", "D01/02/2024", "PLOYER", "M  ", "N Ch\xC3\xA8que ", "T-700", "^"},
        // Lines ending at every place of a word, with control bytes, points and bytes above
        // 0x7F next to their ends.
        {"!Type:Bank", "D1/2/2024", "PA", "PAB.", "Pa\x0B" "b", "MA...", "MAB...", "MABC...", "MABCD...", "MABCDE...",
         "MABCDEF...", "MABCDEFG...", "PCaf\xE9", "PCafe\xE9", "PCafes\xE9", "PCafess\xE9", "PCafesss\xE9",
         "A\x01\x02\x03\x04\x05\x06\x07\x08", "A12345678\x0C", "A1234567\x00" "8", "L...", "T-1", "^"},
        // The same about the sixteenth and thirty-second bytes, a tab and a carriage return
        // in the bytes after a line's end.
        {"!Type:Bank", "D1/2/2024", "PABCDEFGHIJKL...", "PABCDEFGHIJKLM...", "PABCDEFGHIJKLMN...",
         "PABCDEFGHIJKLMNOPQRSTUVWXYZ01...", "PABCDEFGHIJKLMNOPQRSTUVWXYZ012...", "MABCDEFGHIJKLMNOPQRSTUVWXYZ0123...",
         "MABCDEFGHIJKLMN\xE9", "MABCDEFGHIJKLMNO\xE9", "MABCDEFGHIJKLMNOPQRSTUVWXYZ0123\xE9",
         "MABCDEFGHIJKLMNOPQRSTUVWXYZ01234\xE9", "AABCDEFGHIJKLMNOPQRSTUVWXYZ012345678\tsuite", "A\xE9\t...",
         "A...\t\xE9", "L" + std::string(31, 'l'), "L" + std::string(32, 'l'), "L" + std::string(33, 'l'), "T-1",
         "^"},
    };
    for (const auto& lines : files) {
        for (const char* end : {"\r\n", "\n", "\r"}) {
            for (bool lastEnd : {true, false}) {
                const std::string text = Join(lines, end, lastEnd);
                SCOPED_TRACE(testing::Message() << text.substr(0, 60) << " / " << int(end[0]) << int(end[1]) << lastEnd);
                QIFBuffer fields(text, false), bytes(text, true);
                SInt16 layoutA = 0, encodingA = 0, layoutB = 0, encodingB = 0;
                bool monthA = false, monthB = false;
                services.beeps = 0;
                const std::string probeA = Probe(fields, layoutA, encodingA, monthA);
                const std::string logA = Log(fields, layoutA, encodingA, monthA);
                const int beepsA = services.beeps;
                services.beeps = 0;
                const std::string probeB = Probe(bytes, layoutB, encodingB, monthB);
                const std::string logB = Log(bytes, layoutB, encodingB, monthB);
                EXPECT_EQ(probeA, probeB);
                EXPECT_EQ(logA, logB);
                EXPECT_EQ(beepsA, services.beeps);
                EXPECT_NE(logB.find("transaction 1"), std::string::npos) << logB;
            }
        }
    }
}

TEST_F(QIFFastPathTest, DatesReadAsTheirConversion)
{
    // Texts of every length around the two words of a kept date, with blanks and
    // apostrophes that the cleaning removes or changes, and texts differing only there.
    const char* const dates[] = {
        "1/2/24", "1/2/2024", "01/2/2024", "1/02/2024", "01/02/2024", "1/2' 2024", "1/2'2024", "01/02' 2024",
        " 1/2/2024", "1/2/2024 ", "1 /2/2024", "01/02/20 24", "12/31/2024", "31/12/2024", "2/1/2024", "1/2/2025",
        "01/02/2024'", "1/2//2024", "001/002/2024", "0001/0002/2024", "00001/00002/2024", "1/2/ 2024",
        // Texts differing in one byte at each place of the key.
        "01/02/2034", "01/02/2124", "01/02/3024", "01/03/2024", "01/12/2024", "21/02/2024", "1/02/2034",
        "1/02/2124", "1/12/2024", "1/12/2124", "001/002/2124", "001/002/2025", "0001/002/002024", "0001/002/002025",
        "0001/002/012024", "0001/012/002024",
    };
    for (bool monthFirst : {false, true}) {
        std::string file = "!Type:Bank\r\n";
        for (const char* d : dates)
            file += std::string("D") + d + "\r\nT-1\r\n^\r\n";
        // Twice, so that the second reading of each text comes from the dates kept.
        file += file.substr(12);
        QIFBuffer bytes(file, true);
        ZEBQIFReader reader(bytes.tab, kQIFLayoutStandard, kQIFEncodingWindows, monthFirst);
        SInt16 kind = 0;
        Str255 header;
        ASSERT_TRUE(reader.ReadLineKind(kind));
        reader.ReadHeader(header);
        for (int round = 0; round < 2; ++round) {
            for (const char* d : dates) {
                SCOPED_TRACE(testing::Message() << d << " / " << monthFirst << " / " << round);
                // The straightforward conversion: blanks dropped, the first apostrophe made
                // a slash, day and month swapped when the months come first.
                std::string text;
                bool apostrophe = false;
                for (const char* c = d; *c; ++c) {
                    if (*c == ' ')
                        continue;
                    if (*c == '\'' && !apostrophe) {
                        text += '/';
                        apostrophe = true;
                    } else {
                        text += *c;
                    }
                }
                Str255 raw;
                raw[0] = UInt8(text.size());
                std::memcpy(raw + 1, text.data(), text.size());
                if (monthFirst)
                    CPNormalizeDateText(raw);
                CPDate expected = 0;
                const bool converts = CPStringToDate(raw, expected);

                ASSERT_TRUE(reader.ReadLineKind(kind));
                QIFTransaction t;
                bool hasSplits = false, opening = false;
                try {
                    reader.ReadTransaction(kQIFTypeBank, t, hasSplits, opening);
                    EXPECT_TRUE(converts);
                    EXPECT_EQ(t.date, expected);
                } catch (const CPException&) {
                    EXPECT_FALSE(converts);
                    // The rest of the transaction.
                    reader.ReadTransaction(kQIFTypeBank, t, hasSplits, opening);
                }
            }
        }
    }
}

TEST_F(QIFFastPathTest, ProbedMonthOrderAsTheDatesRead)
{
    // Each text alone, then after texts read day first: month first only when the
    // cleaned text reads only that way.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12/31/2024", "12/31/2024"}, {"31/12/2024", "31/12/2024"}, {"1/2/2024", "1/2/2024"},
        {"1/13' 2024", "1/13/2024"},  {" 12/31/2024 ", "12/31/2024"}, {"12/3 1/2024", "12/31/2024"},
        {"13/12/2024", "13/12/2024"}, {"2/29/2023", "2/29/2023"},     {"12/31'2024", "12/31/2024"},
    };
    for (const auto& [date, cleaned] : cases) {
        const PString text(cleaned.c_str());
        const bool monthFirst = CPIsValidMonthDay(text) && !CPIsValidDayMonth(text);
        for (bool after : {false, true}) {
            SCOPED_TRACE(testing::Message() << date << " / " << after);
            std::string file = "!Type:Bank\r\n";
            if (after)
                for (int i = 1; i <= 12; ++i)
                    file += "D" + std::to_string(i) + "/" + std::to_string(i) + "/2024\r\nT-1\r\n^\r\n";
            file += "D" + date + "\r\nT-1\r\n^\r\n";
            QIFBuffer bytes(file, true);
            SInt16 layout = 0, encoding = 0;
            bool probed = !monthFirst;
            Probe(bytes, layout, encoding, probed);
            EXPECT_EQ(probed, monthFirst);
        }
    }
    EXPECT_TRUE(CPIsValidMonthDay(PString("12/31/2024")) && !CPIsValidDayMonth(PString("12/31/2024")));
}

TEST_F(QIFFastPathTest, AmountsReadAsTheirCleaning)
{
    const char* const amounts[] = {
        "-10,25", "10.5", "1;5", "-0", "-0,00", "007", "0,1", "0,3", "-0,07", "123456789012,345", "999999999999999",
        "1234567890123456", "12345678901,2345", "9007199254740993", "1,23456", "12,3456", "1.234,56", "1 234,56",
        "1\xCA" "234,56", "+5", "-,5", ",5", "5,", "--5", "5-", "-", "abc", "", "1,2,3", "1e5", "0x10", "\xA0" "12",
        "12\xC2\xA0" "000,00", "1'000.50",
    };
    const auto check = [](ScriptedServices& installed, const char* text) {
        SCOPED_TRACE(text);
        const std::string file = std::string("!Type:Bank\r\nT") + text + "\r\n^\r\n";
        QIFBuffer bytes(file, true);
        ZEBQIFReader reader(bytes.tab, kQIFLayoutStandard, kQIFEncodingWindows, false);
        SInt16 kind = 0;
        ASSERT_TRUE(reader.ReadLineKind(kind));
        Str255 header;
        reader.ReadHeader(header);
        ASSERT_TRUE(reader.ReadLineKind(kind));

        // What the straightforward cleaning gives of the trimmed text.
        PString trimmed = PString::FromUTF8("");
        {
            std::string t = text;
            while (!t.empty() && t.front() == ' ')
                t.erase(t.begin());
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            Str255 raw;
            raw[0] = UInt8(t.size());
            std::memcpy(raw + 1, t.data(), t.size());
            trimmed = PString(raw);
        }
        installed.beeps = 0;
        double expected = 0;
        const bool converts = CleanQIFAmount(trimmed, expected);
        const int expectedBeeps = installed.beeps;

        installed.beeps = 0;
        QIFTransaction t;
        bool hasSplits = false, opening = false;
        try {
            reader.ReadTransaction(kQIFTypeBank, t, hasSplits, opening);
            EXPECT_TRUE(converts);
            EXPECT_EQ(Exact(t.amount), Exact(expected));
        } catch (const CPException& e) {
            EXPECT_FALSE(converts);
            EXPECT_EQ(e.GetMessage(), PString(258, 11));
        }
        EXPECT_EQ(installed.beeps, expectedBeeps);
    };
    for (const char* text : amounts)
        check(services, text);
    // The point as decimal mark, the comma grouping.
    PointServices point;
    for (const char* text : amounts)
        check(point, text);
}

TEST_F(QIFFastPathTest, TextsReadAsTheConversionOfTheirLine)
{
    const char* const payees[] = {
        "Boulangerie", "  Blancs autour  ", "Caf\xE9", "Pain...fin", "fin...", "..", "a.b.c", "D\xE9j\xE0 vu \x85",
        "Caf\xC3\xA9", "e\xCC\x81t\xC3\xA9", "\xE2\x82\xAC 5", "\xE0\x82\xAC", "\xC3", "\xA0nbsp",
    };
    for (SInt16 encoding : {kQIFEncodingWindows, kQIFEncodingUTF8}) {
        for (const char* payee : payees) {
            SCOPED_TRACE(testing::Message() << payee << " / " << encoding);
            // The whole line converted, the code dropped, the blanks around trimmed.
            Str255 line;
            const std::string raw = std::string("P") + payee;
            line[0] = UInt8(raw.size());
            std::memcpy(line + 1, raw.data(), raw.size());
            if (encoding == kQIFEncodingUTF8)
                CPUTF8ToMacText(line);
            else
                CPWinToMacText(line);
            std::string expected(reinterpret_cast<const char*>(line + 2), line[0] - 1);
            while (!expected.empty() && expected.front() == ' ')
                expected.erase(expected.begin());
            while (!expected.empty() && expected.back() == ' ')
                expected.pop_back();

            QIFBuffer bytes("!Type:Bank\r\n" + raw + "\r\n^\r\n", true);
            ZEBQIFReader reader(bytes.tab, kQIFLayoutStandard, encoding, false);
            SInt16 kind = 0;
            Str255 header;
            ASSERT_TRUE(reader.ReadLineKind(kind));
            reader.ReadHeader(header);
            ASSERT_TRUE(reader.ReadLineKind(kind));
            QIFTransaction t;
            bool hasSplits = false, opening = false;
            EXPECT_TRUE(reader.ReadTransaction(kQIFTypeBank, t, hasSplits, opening));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.payee + 1), t.payee[0]), expected.substr(0, 127));
        }
    }
}
