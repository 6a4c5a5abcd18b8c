#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"
#include "statements/ZEBQIFReader.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Lines joined by CR LF, the last one too.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// A QIF text in memory, read through the tab reader, field by field; or, with inMemory,
// from the bytes of the buffer as the import does.
struct QIFFile {
    explicit QIFFile(const std::string& bytes, bool inMemory = false)
        : stream(inMemory ? std::make_unique<CPHandleBytesStream>() : std::make_unique<CPHandleStream>()),
          handle(*stream)
    {
        if (!bytes.empty())
            CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
        handle.SetPosition(0, kCPFromStart);
    }
    std::unique_ptr<CPHandleStream> stream;
    CPHandleStream& handle;
    CPTabCrStream tab{handle, true};
};

std::string Text(ConstStr255Param s) { return StringWithPString(s); }

struct Split {
    QIFSplit split;
    bool more;
};

struct Entry {
    SInt16 typeCode;
    QIFTransaction transaction;
    bool complete;
    bool openingBalance;
    std::vector<Split> splits;
};

struct Contents {
    std::vector<Entry> entries;
    std::vector<QIFAccountBlock> blocks;
};

// The calling order of both importers.
Contents ReadAll(QIFFile& file, SInt16 layout = kQIFLayoutStandard, SInt16 encoding = kQIFEncodingWindows,
                 bool monthFirst = false)
{
    Contents out;
    ZEBQIFReader reader(file.tab, layout, encoding, monthFirst);
    SInt16 typeCode = kQIFTypeUnknown;
    SInt16 kind = 0;
    while (reader.ReadLineKind(kind)) {
        if (kind == kQIFLineHeader) {
            Str255 text;
            const SInt16 header = reader.ReadHeader(text);
            if (header == kQIFHeaderType)
                typeCode = ZEBQIFReader::AccountTypeCode(text);
            else if (header == kQIFHeaderAccount) {
                QIFAccountBlock block;
                reader.ReadAccountBlock(block);
                out.blocks.push_back(block);
            }
        } else if (kind == kQIFLineOption) {
            reader.SkipLine();
        } else {
            Entry e{typeCode, {}, false, false, {}};
            bool hasSplits = false;
            e.complete = reader.ReadTransaction(typeCode, e.transaction, hasSplits, e.openingBalance);
            while (hasSplits) {
                Split s{};
                if (!reader.ReadSplits(s.split, s.more))
                    break;
                e.splits.push_back(s);
                hasSplits = s.more;
            }
            out.entries.push_back(e);
        }
    }
    return out;
}

// One transaction of a bank account, its lines given.
Entry ReadOne(std::initializer_list<std::string> lines, SInt16 layout = kQIFLayoutStandard,
              SInt16 encoding = kQIFEncodingWindows, bool monthFirst = false)
{
    std::string text = Lines({"!Type:Bank"});
    for (const std::string& line : lines)
        text += line + "\r\n";
    text += "^\r\n";
    QIFFile file(text);
    Contents c = ReadAll(file, layout, encoding, monthFirst);
    EXPECT_EQ(c.entries.size(), 1u);
    return c.entries.empty() ? Entry{} : c.entries.front();
}

struct Dialect {
    bool answer = false;
    SInt16 typeCode = -1, layout = -1, encoding = -1;
    bool monthFirst = false, investment = false;
};

Dialect Probe(const std::string& bytes)
{
    QIFFile file(bytes);
    Dialect d;
    d.answer = ProbeQIF(file.tab, &d.typeCode, &d.layout, &d.encoding, &d.monthFirst, &d.investment);
    EXPECT_EQ(file.handle.GetPosition(), 0u);  // rewound
    return d;
}

class QIFReaderTest : public ServicesTest {};

} // namespace

// --- The probe ---------------------------------------------------------------------

TEST_F(QIFReaderTest, ProbeFindsTheDialect)
{
    struct Case {
        const char* name;
        std::string text;
        bool answer;
        SInt16 typeCode, layout, encoding;
        bool monthFirst, investment;
    };
    const std::string bank = "!Type:Bank\r\n";
    const Case cases[] = {
        {"standard", bank + Lines({"D01/02/2024", "T-12,50", "PBoulangerie", "MPain", "^"}), true, 1, 1, 1, false,
         false},
        {"label in N", bank + Lines({"D01/02/2024", "T-12,50", "MCarte", "NCB SUPER 31/01", "^"}), true, 1, 3, 1,
         false, false},
        {"label in P", bank + Lines({"D01/02/2024", "T-80", "PLOYER", "NCh\xE8que", "M", "^"}), true, 1, 4, 1, false,
         false},
        {"label in P, UTF-8", bank + Lines({"D01/02/2024", "T-80", "PLOYER", "NCh\xC3\xA8que", "M", "^"}), true, 1, 4,
         2, false, false},
        {"UTF-8 text", bank + Lines({"D01/02/2024", "T-8", "PCaf\xC3\xA9", "^"}), true, 1, 1, 2, false, false},
        {"UTF-8 in splits only",
         bank + Lines({"D01/02/2024", "T-8", "PSuper", "SAlim", "ECaf\xC3\xA9", "$-8", "^"}), true, 1, 1, 2, false,
         false},
        {"category only", bank + Lines({"D01/02/2024", "T-8", "LCarte", "^"}), true, 1, 1, 1, false, false},
        {"month first", bank + Lines({"D12/25/2023", "T-8", "PX", "^"}), true, 1, 1, 1, true, false},
        {"ambiguous date", bank + Lines({"D05/06/2023", "T-8", "PX", "^"}), true, 1, 1, 1, false, false},
        {"month first later on",
         bank + Lines({"D05/06/2023", "T-8", "PX", "^", "D12/25/2023", "T-8", "PX", "^"}), true, 1, 1, 1, true, false},
        {"apostrophe date", bank + Lines({"D1/15' 2004", "T-8", "^"}), true, 1, 1, 1, true, false},
        {"investment", Lines({"!Type:Invst", "D01/02/2024", "NBuy", "YACME", "Q10", "T-100", "^"}), true, 4, 1, 1,
         false, true},
        {"splits before the layout",
         bank + Lines({"D01/02/2024", "T-50", "PSuper", "SAlim", "$-30", "SMaison", "$-20", "^", "D02/02/2024",
                       "T-5", "MCarte", "NCB FOO", "^"}),
         true, 1, 3, 1, false, false},
        {"option before type", Lines({"!Option:AutoSwitch", "!Type:Bank", "D01/02/2024", "T-1", "MCarte", "NCB X",
                                      "^"}),
         true, 1, 3, 1, false, false},
        {"lower-case option", Lines({"!option:AutoSwitch", "D01/02/2024", "T-1", "MCarte", "NCB X", "^"}), true, 0, 1,
         1, false, false},
        {"no type header", Lines({"!Account", "NCompte", "^", "D01/02/2024", "T-1", "MCarte", "NCB X", "^"}), true, 0,
         1, 1, false, false},
        // The account block's date cannot be read day-first; the scan goes on past it.
        {"month-first account block",
         Lines({"!Account", "NCompte", "/12/31/2023", "^", "!Type:Bank", "D12/25/2023", "T-1", "^"}), true, 1, 1, 1,
         true, false},
        {"not beginning with !", Lines({"D01/02/2024", "T-1", "^"}), false, 0, 1, 1, false, false},
        {"empty", "", false, 0, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dialect d = Probe(c.text);
        EXPECT_EQ(d.answer, c.answer);
        EXPECT_EQ(d.typeCode, c.typeCode);
        EXPECT_EQ(d.layout, c.layout);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.monthFirst, c.monthFirst);
        EXPECT_EQ(d.investment, c.investment);
    }
}

TEST_F(QIFReaderTest, ProbeWithoutOutputsLooksAtTheFirstLineOnly)
{
    QIFFile file(Lines({"!Type:Bank", "D01/02/2024", "T-1", "^"}));
    EXPECT_TRUE(ProbeQIF(file.tab));
    EXPECT_EQ(file.handle.GetPosition(), 0u);
    QIFFile other(Lines({"Type:Bank"}));
    EXPECT_FALSE(ProbeQIF(other.tab));
    EXPECT_EQ(services.beeps, 0);
}

// Records without their "!Type:" line, as some programs write them: every line that
// holds more than blanks a field line, a D line and a "^" among them. The dialect is
// probed as in a bank section.
TEST_F(QIFReaderTest, RecordsWithoutAHeaderAreKnownByTheirLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool records;
        bool monthFirst;
    };
    const Case cases[] = {
        {"a phone's file", ReadSeed("qif", "qif-sans-type.qif"), true, false},
        {"blank lines, LF, the end-of-file byte", "\n  \nD01/02/2027\nT-1\nPA\n^\n\x1A", true, false},
        {"month first", Lines({"D12/25/2026", "T-1", "PA", "^"}), true, true},
        {"splits", Lines({"D01/02/2027", "T-3", "SA", "$-1", "SB", "$-2", "^"}), true, false},
        {"no end of record", Lines({"D01/02/2027", "T-1", "PA"}), false, false},
        {"no date", Lines({"T-1", "PA", "^"}), false, false},
        {"a bank's CSV", "Date;Libell\xE9;Montant\r\n01/02/2027;A;-1\r\n^\r\n", false, false},
        {"a QIF with its header", Lines({"!Type:Bank", "D01/02/2027", "T-1", "^"}), false, false},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QIFFile file(c.bytes);
        SInt16 layout = 0, encoding = 0;
        bool monthFirst = false, investment = false;
        EXPECT_EQ(ZEBProbeHeaderlessQIF(file.tab, &layout, &encoding, &monthFirst, &investment), c.records);
        EXPECT_EQ(monthFirst, c.monthFirst);
        EXPECT_EQ(file.handle.GetPosition(), 0u);   // rewound
    }
}

TEST_F(QIFReaderTest, ProbeNeverThrows)
{
    // A stream that fails once a number of bytes have been read.
    struct FailingStream : CPHandleStream {
        UInt32 budget;
        explicit FailingStream(UInt32 b) : budget(b) {}
        UInt32 Read(void* destination, UInt32& count) override
        {
            if (count > budget)
                throw SInt16(-36);
            budget -= count;
            return CPHandleStream::Read(destination, count);
        }
    };
    const std::string text = Lines({"!Type:Bank", "D01/02/2024", "T-1", "MCarte", "NCB X", "^"});
    struct Case {
        UInt32 budget;
        bool answer;
    };
    // Failing on the first line refuses the file; failing during the scan (the first
    // line reads the whole short text) keeps the answer yes with the outputs as they got.
    for (const Case c : {Case{0, false}, Case{UInt32(text.size()) + 20, true}}) {
        FailingStream bytes(1 << 20);
        CPStreamWriteBytes(bytes, text.data(), UInt32(text.size()));
        bytes.budget = c.budget;
        CPTabCrStream tab(bytes);
        SInt16 type = -1, layout = -1, encoding = -1;
        bool monthFirst = true, investment = true;
        bool answer = false;
        EXPECT_NO_THROW(answer = ProbeQIF(tab, &type, &layout, &encoding, &monthFirst, &investment));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(layout, kQIFLayoutStandard);
        EXPECT_FALSE(monthFirst);
    }
}

// --- Headers -----------------------------------------------------------------------

TEST_F(QIFReaderTest, LineKindsAndHeaders)
{
    struct Case {
        const char* line;
        SInt16 kind;
        SInt16 header;
        const char* text;
    };
    const Case cases[] = {
        {"!Type:Bank", kQIFLineHeader, kQIFHeaderType, "Bank"},
        {"!TYPE:Cash ", kQIFLineHeader, kQIFHeaderType, "Cash "},
        {"!Type\xA0:CCard", kQIFLineHeader, kQIFHeaderType, "CCard"},
        {"!Option:AutoSwitch", kQIFLineOption, kQIFHeaderType, "AutoSwitch"},
        {"!option:AutoSwitch", kQIFLineHeader, kQIFHeaderType, "AutoSwitch"},
        {"!Option", kQIFLineHeader, kQIFHeaderOther, ""},
        {"!Type", kQIFLineHeader, kQIFHeaderOther, ""},
        {"!Type\xA0", kQIFLineHeader, kQIFHeaderOther, ""},
        {"!Account", kQIFLineHeader, kQIFHeaderAccount, ""},
        {"!compte", kQIFLineHeader, kQIFHeaderAccount, ""},
        {"!Account list", kQIFLineHeader, kQIFHeaderOther, ""},
        {"!Clear:AutoSwitch", kQIFLineHeader, kQIFHeaderOther, ""},
        {"!", kQIFLineHeader, kQIFHeaderBang, ""},
        {"D01/02/2024", kQIFLineData, kQIFHeaderNone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QIFFile file(Lines({"", c.line, "^"}));
        ZEBQIFReader reader(file.tab, kQIFLayoutStandard, kQIFEncodingWindows, false);
        SInt16 kind = -1;
        ASSERT_TRUE(reader.ReadLineKind(kind));
        EXPECT_EQ(kind, c.kind);
        ASSERT_TRUE(reader.ReadLineKind(kind));  // not consumed
        EXPECT_EQ(kind, c.kind);
        Str255 text;
        EXPECT_EQ(reader.ReadHeader(text), c.header);
        EXPECT_EQ(Text(text), c.text);
        ASSERT_TRUE(reader.ReadLineKind(kind));  // the whole line was consumed
        EXPECT_EQ(kind, kQIFLineData);
        reader.SkipLine();
        EXPECT_FALSE(reader.ReadLineKind(kind));
        EXPECT_EQ(kind, kQIFLineEnd);
    }
}

TEST_F(QIFReaderTest, AccountTypeCodesAndInvestmentActions)
{
    const std::pair<const char*, SInt16> types[] = {
        {"Bank", 1}, {" banque ", 1}, {"B\x89nk", 1}, {"CASH", 2}, {"CCard", 3}, {"Invst", 4}, {"Oth A", 5},
        {"oth l", 6}, {"Cat", 7}, {"Class", 8}, {"Memorized", 9}, {"Security", 10}, {"OthA", 0}, {"Prix", 0},
        {"", 0}};
    for (const auto& [text, code] : types)
        EXPECT_EQ(ZEBQIFReader::AccountTypeCode(PString(text)), code) << text;

    const std::pair<const char*, SInt16> actions[] = {
        {"Buy", 1},       {"BuyX", 1},     {"SellX", 2},   {"Div", 3},      {"DivX", 3},    {"StkSplit", 4},
        {"RtrnCapX", 5},  {"ShrsIn", 6},   {"ShrsOutX", 7}, {"MiscInc", 8}, {"MiscExpX", 9}, {"buy", 0},
        {"Buyx", 0},      {"BuyXX", 0},    {"Bu", 0},       {"", 0},         {"X", 0}};
    for (const auto& [text, code] : actions)
        EXPECT_EQ(ZEBQIFReader::InvestmentAction(PString(text)), code) << text;
}

// --- Transactions --------------------------------------------------------------------

TEST_F(QIFReaderTest, LabelFieldsFollowTheLayout)
{
    struct Case {
        const char* name;
        SInt16 layout;
        std::initializer_list<std::string> lines;
        const char* payee;
        const char* memo;
        const char* number;
    };
    const Case cases[] = {
        {"standard", kQIFLayoutStandard, {"PBoulangerie", "P Du Coin ", "MPain", "N1234567890"},
         "Boulangerie Du Coin", "Pain", "1234567"},
        {"label in N", kQIFLayoutLabelInN, {"MCarte", "NCB SUPER 31/01", "PMagasin"}, "Magasin", "CB SUPER 31/01",
         ""},
        {"label in P", kQIFLayoutLabelInP, {"PLOYER FEVRIER", "NCh\xE8que", "M"}, "", "LOYER FEVRIER", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entry e = ReadOne(c.lines, c.layout);
        EXPECT_TRUE(e.complete);
        EXPECT_EQ(Text(e.transaction.payee), c.payee);
        EXPECT_EQ(Text(e.transaction.memo), c.memo);
        EXPECT_EQ(Text(e.transaction.number), c.number);
    }
}

TEST_F(QIFReaderTest, StandardTransactionFields)
{
    const Entry e = ReadOne({"D01/02/2024", "T-1 234,56", "LAlimentation", "AAdresse 1", "A75000 Paris", "CX",
                             "UNot kept", "PCaf\xE9"});
    ASSERT_TRUE(e.complete);
    const QIFTransaction& t = e.transaction;
    EXPECT_EQ(t.date, CPMakeDate(1, 2, 2024));
    EXPECT_DOUBLE_EQ(t.amount, -1234.56);
    EXPECT_EQ(Text(t.category), "Alimentation");
    EXPECT_EQ(Text(t.address), "Adresse 1 75000 Paris");
    EXPECT_EQ(Text(t.payee), "Café");
    EXPECT_TRUE(t.cleared);
    EXPECT_FALSE(t.investment);
    EXPECT_FALSE(e.openingBalance);
    EXPECT_TRUE(e.splits.empty());
}

TEST_F(QIFReaderTest, DatesDayFirstAndMonthFirst)
{
    struct Case {
        const char* line;
        bool monthFirst;
        CPDate expected;
    };
    const Case cases[] = {
        {"D25/12/2023", false, CPMakeDate(25, 12, 2023)},
        {"D 25 / 12 / 2023 ", false, CPMakeDate(25, 12, 2023)},
        {"D25/12'23", false, CPMakeDate(25, 12, 2023)},
        {"D12/25/2023", true, CPMakeDate(25, 12, 2023)},
        {"D1/15' 2004", true, CPMakeDate(15, 1, 2004)},
        {"D05/06/2023", true, CPMakeDate(6, 5, 2023)},
        {"D", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Entry e = ReadOne({c.line}, kQIFLayoutStandard, kQIFEncodingWindows, c.monthFirst);
        EXPECT_EQ(e.transaction.date, c.expected);
    }
}

TEST_F(QIFReaderTest, OpeningBalanceNeedsAClearedPayeeOfThatName)
{
    struct Case {
        std::initializer_list<std::string> lines;
        bool opening;
    };
    const Case cases[] = {
        {{"CX", "POpening Balance"}, true},
        {{"CX", "PSolde initial"}, true},
        {{"POpening Balance", "CX"}, false},
        {{"C*", "POpening Balance"}, false},
        {{"Cx", "POpening Balance"}, false},
        {{"CX", "Popening balance"}, false},
    };
    for (const Case& c : cases) {
        const Entry e = ReadOne(c.lines);
        EXPECT_EQ(e.openingBalance, c.opening) << *(c.lines.begin() + 1);
    }
}

TEST_F(QIFReaderTest, SplitsFollowTheirTransaction)
{
    QIFFile file(Lines({"!Type:Bank", "D01/02/2024", "T-50,00", "PSupermarch\xE9", "LCourses", "SAlimentation",
                        "$-30,00", "EPain et lait", "SMaison", "$-20,00", "^", "D02/02/2024", "T-5", "^"}));
    const Contents c = ReadAll(file);
    ASSERT_EQ(c.entries.size(), 2u);
    const Entry& e = c.entries[0];
    EXPECT_TRUE(e.complete);
    EXPECT_DOUBLE_EQ(e.transaction.amount, -50);
    ASSERT_EQ(e.splits.size(), 2u);
    EXPECT_EQ(Text(e.splits[0].split.category), "Alimentation");
    EXPECT_EQ(Text(e.splits[0].split.memo), "Pain et lait");
    EXPECT_DOUBLE_EQ(e.splits[0].split.amount, -30);
    EXPECT_TRUE(e.splits[0].more);
    EXPECT_EQ(Text(e.splits[1].split.category), "Maison");
    EXPECT_EQ(Text(e.splits[1].split.memo), "");
    EXPECT_DOUBLE_EQ(e.splits[1].split.amount, -20);
    EXPECT_FALSE(e.splits[1].more);
    EXPECT_DOUBLE_EQ(c.entries[1].transaction.amount, -5);  // the next transaction is whole
    EXPECT_TRUE(c.entries[1].splits.empty());
}

TEST_F(QIFReaderTest, InvestmentLines)
{
    QIFFile file(Lines({"!Type:Invst", "D01/02/2024", "NBuy", "YACME", "I12,50", "Q10", "T-126,50", "O1,50",
                        "$-126,50", "^", "!Type:Bank", "D02/02/2024", "I5", "NDivX", "YACME", "T30", "^",
                        "D03/02/2024", "PAchat", "T-3", "^"}));
    const Contents c = ReadAll(file);
    ASSERT_EQ(c.entries.size(), 3u);

    const QIFTransaction& buy = c.entries[0].transaction;
    EXPECT_TRUE(c.entries[0].complete);
    EXPECT_TRUE(c.entries[0].splits.empty());  // "$" is no split line in an investment account
    EXPECT_TRUE(buy.investment);
    EXPECT_EQ(buy.action, kQIFActionBuy);
    EXPECT_EQ(Text(buy.security), "ACME");
    EXPECT_DOUBLE_EQ(buy.price, 12.5);
    EXPECT_DOUBLE_EQ(buy.quantity, 10);
    EXPECT_DOUBLE_EQ(buy.amount, -126.5);
    EXPECT_DOUBLE_EQ(buy.commission, 1.5);

    // In a bank account the Y line makes it an investment; a price seen before is ignored.
    const QIFTransaction& dividend = c.entries[1].transaction;
    EXPECT_EQ(c.entries[1].typeCode, kQIFTypeBank);
    EXPECT_TRUE(dividend.investment);
    EXPECT_EQ(dividend.action, kQIFActionDiv);
    EXPECT_DOUBLE_EQ(dividend.price, 0);
    EXPECT_EQ(Text(dividend.number), "DivX");

    EXPECT_FALSE(c.entries[2].transaction.investment);
    EXPECT_EQ(c.entries[2].transaction.action, kQIFActionNone);
}

TEST_F(QIFReaderTest, AccountBlocks)
{
    QIFFile file(Lines({"!Account", "NMon compte ", "TBank", "/31/12/2023", "$1 500,00", "^", "!Account",
                        "NLivret", "^", "!Account", "NCoupe"}));
    const Contents c = ReadAll(file);
    ASSERT_EQ(c.blocks.size(), 3u);
    EXPECT_EQ(Text(c.blocks[0].name), "Mon compte ");  // block texts are kept as they are
    EXPECT_EQ(c.blocks[0].balanceDate, CPMakeDate(31, 12, 2023));
    EXPECT_TRUE(c.blocks[0].balanceGiven);
    EXPECT_DOUBLE_EQ(c.blocks[0].balance, 1500);
    EXPECT_EQ(Text(c.blocks[1].name), "Livret");
    EXPECT_FALSE(c.blocks[1].balanceGiven);
    EXPECT_EQ(c.blocks[1].balanceDate, 0u);

    // A block cut off by the end of the file answers false.
    QIFFile cut(Lines({"NLivret", "$10"}));
    ZEBQIFReader reader(cut.tab, kQIFLayoutStandard, kQIFEncodingWindows, false);
    QIFAccountBlock block;
    EXPECT_FALSE(reader.ReadAccountBlock(block));
    EXPECT_TRUE(block.balanceGiven);

    // A month-first reader reads the balance date month first too.
    QIFFile american(Lines({"N1", "/12/31/2023", "^"}));
    ZEBQIFReader monthFirst(american.tab, kQIFLayoutStandard, kQIFEncodingWindows, true);
    ASSERT_TRUE(monthFirst.ReadAccountBlock(block));
    EXPECT_EQ(block.balanceDate, CPMakeDate(31, 12, 2023));
}

TEST_F(QIFReaderTest, BadDatesAndAmountsThrowTheStatementExceptions)
{
    struct Case {
        std::string text;  // after "!Type:Bank"
        SInt16 index;      // in list 258
        int beeps;
    };
    const Case cases[] = {
        {Lines({"DXX", "^"}), 9, 0},
        {Lines({"D13/13/2023", "^"}), 9, 0},
        {Lines({"T12abc", "^"}), 11, 1},
        {Lines({"YACME", "Qdix", "^"}), 11, 1},
        {Lines({"O1x", "^"}), 11, 1},
        {Lines({"YACME", "Iprix", "^"}), 11, 1},
        {Lines({"T-5", "SX", "$cinq", "^"}), 11, 1},
        {Lines({"!Account", "/hier", "^"}), 9, 0},
        {Lines({"!Account", "$beaucoup", "^"}), 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        services.beeps = 0;
        QIFFile file("!Type:Bank\r\n" + c.text);
        try {
            ReadAll(file);
            ADD_FAILURE() << "nothing thrown";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 1);
            EXPECT_EQ(e.GetMessage(), PString(258, c.index));
            EXPECT_FALSE(e.GetMessage().IsEmpty());
        }
        EXPECT_EQ(services.beeps, c.beeps);
    }
}

// --- Lines that must not upset the reader --------------------------------------------------

TEST_F(QIFReaderTest, LongLinesAndTabsStayInTheirLine)
{
    const std::string longText(300, 'a');
    const Entry e = ReadOne({"P" + longText, "T-5", "M" + std::string(100, 'b'), "M" + std::string(100, 'c'),
                             "A" + std::string(200, 'd')});
    EXPECT_TRUE(e.complete);
    EXPECT_EQ(Text(e.transaction.payee), std::string(127, 'a'));
    EXPECT_DOUBLE_EQ(e.transaction.amount, -5);  // the rest of the long line is no line of its own
    EXPECT_EQ(Text(e.transaction.memo), std::string(100, 'b') + " " + std::string(26, 'c'));
    EXPECT_EQ(Text(e.transaction.address), std::string(127, 'd'));

    // A tab inside a line does not start another line.
    const Entry tabbed = ReadOne({"PCaf\xE9\tT99", "T-5", "MPain\t^\tsuite"});
    EXPECT_TRUE(tabbed.complete);
    EXPECT_EQ(Text(tabbed.transaction.payee), "Café T99");
    EXPECT_EQ(Text(tabbed.transaction.memo), "Pain ^ suite");
    EXPECT_DOUBLE_EQ(tabbed.transaction.amount, -5);
}

TEST_F(QIFReaderTest, ShortEmptyAndLastLines)
{
    // Lines holding a code alone, empty lines, and a last line without its line end.
    QIFFile file("!Type:Bank\r\n\r\nD\r\n\r\nN\r\nC\r\nP\r\nL\r\nT-5\r\n\r\n^");
    Contents c = ReadAll(file);
    ASSERT_EQ(c.entries.size(), 1u);
    EXPECT_TRUE(c.entries[0].complete);
    EXPECT_EQ(c.entries[0].transaction.date, 0u);
    EXPECT_EQ(Text(c.entries[0].transaction.number), "");
    EXPECT_EQ(Text(c.entries[0].transaction.payee), "");
    EXPECT_FALSE(c.entries[0].transaction.cleared);
    EXPECT_DOUBLE_EQ(c.entries[0].transaction.amount, -5);

    // A transaction cut off by the end of the file.
    QIFFile cut(Lines({"!Type:Bank", "D01/02/2024", "T-5"}));
    c = ReadAll(cut);
    ASSERT_EQ(c.entries.size(), 1u);
    EXPECT_FALSE(c.entries[0].complete);
}

TEST_F(QIFReaderTest, TextEncodings)
{
    struct Case {
        const char* line;
        SInt16 encoding;
        const char* payee;
    };
    const Case cases[] = {
        {"PCaf\xE9 \x85", kQIFEncodingWindows, "Café …"},
        {"PCaf\xC3\xA9 \xE2\x82\xAC", kQIFEncodingUTF8, "Café €"},
        {"PCaf\xE9", kQIFEncodingUTF8, "Café"},  // stray Windows bytes in a UTF-8 file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payee);
        const Entry e = ReadOne({c.line}, kQIFLayoutStandard, c.encoding);
        EXPECT_EQ(Text(e.transaction.payee), c.payee);
    }
}

// The reading from the bytes in memory gives what the field-by-field reading gives.
TEST_F(QIFReaderTest, InMemoryReadingMatchesTheFieldReading)
{
    const std::string longPayee(300, 'p');
    const std::vector<std::string> texts = {
        "!Type:Bank\r\nD10/02/2024\r\nT-12,50\r\nPBoulangerie\r\nMPain\r\nLAlimentation\r\n^\r\n",
        "!Type:Bank\nD10/02/2024\nT-12,50\nPBoulangerie\n^\n",                 // LF alone
        "!Type:Bank\rD10/02/2024\rT-12,50\rPBoulangerie\r^\r",                 // CR alone
        "!Type:Bank\r\n\r\n\r\nD1/2/2024\r\n\r\nT5\r\n^",                  // empty lines, no last end
        "!Type:Bank\r\nD1/2/2024\r\nP" + longPayee + "\r\nT-1\r\n^\r\n",       // a line past 255 bytes
        "!Type:Bank\r\nD1/2/2024\tT-3\r\nPCaf\xE9\t^\tsuite\r\nMa\t\tb\r\n^\r\n",  // tabs inside lines
        "!Type:Bank\r\nD01/02/2024\r\nT-40,00\r\nPSplit\r\nSLoisirs\r\n$-30\r\nSAlim\r\nESoir\r\n$-10\r\n^\r\n",
        "!Type:Bank\r\nD02/13/2024\r\nT1\r\nPCaf\xC3\xA9\r\n^\r\n",             // month first, UTF-8
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        QIFFile fields(text), bytes(text, true);
        Dialect a, b;
        a.answer = ProbeQIF(fields.tab, &a.typeCode, &a.layout, &a.encoding, &a.monthFirst, &a.investment);
        b.answer = ProbeQIF(bytes.tab, &b.typeCode, &b.layout, &b.encoding, &b.monthFirst, &b.investment);
        EXPECT_EQ(std::tie(a.answer, a.typeCode, a.layout, a.encoding, a.monthFirst, a.investment),
                  std::tie(b.answer, b.typeCode, b.layout, b.encoding, b.monthFirst, b.investment));
        const Contents x = ReadAll(fields, a.layout, a.encoding, a.monthFirst);
        const Contents y = ReadAll(bytes, b.layout, b.encoding, b.monthFirst);
        ASSERT_EQ(x.entries.size(), y.entries.size());
        EXPECT_FALSE(x.entries.empty());
        for (size_t i = 0; i < x.entries.size(); ++i) {
            const QIFTransaction& t = x.entries[i].transaction;
            const QIFTransaction& u = y.entries[i].transaction;
            EXPECT_EQ(t.date, u.date);
            EXPECT_EQ(t.amount, u.amount);
            EXPECT_EQ(Text(t.payee), Text(u.payee));
            EXPECT_EQ(Text(t.memo), Text(u.memo));
            EXPECT_EQ(Text(t.category), Text(u.category));
            EXPECT_EQ(x.entries[i].complete, y.entries[i].complete);
            ASSERT_EQ(x.entries[i].splits.size(), y.entries[i].splits.size());
            for (size_t k = 0; k < x.entries[i].splits.size(); ++k) {
                EXPECT_EQ(Text(x.entries[i].splits[k].split.category), Text(y.entries[i].splits[k].split.category));
                EXPECT_EQ(x.entries[i].splits[k].split.amount, y.entries[i].splits[k].split.amount);
            }
        }
    }
}
