// Statement files through the probes and the converters, on a small fake of the module:
// OFX (SGML, XML, one line, several statements, card statements) and QIF, each fixture
// in its real bytes, with the store text it gives, the balance and the filter date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPMacRoman.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/PString.h"
#include "statements/ZEBOFXReader.h"
#include "statements/ZEBStatementImport.h"
#include "tests/statements/FakeStatementSink.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/statements/StatementFiles.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedServices.h"

namespace {

// The file's bytes with the two readers the import builds over them.
struct File {
    explicit File(const std::string& bytes) : streams(Filled(handle, bytes)) {}
    static CPStream& Filled(CPHandleBytesStream& handle, const std::string& bytes)
    {
        if (!bytes.empty())
            CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
        handle.SetPosition(0, kCPFromStart);
        return handle;
    }
    CPHandleBytesStream handle;
    ZEBStatementStreams streams;
};

// The first transaction of a file of one statement, read as the import reads it; false
// when the reader does not reach it.
bool FirstOFXRecord(const std::string& bytes, OFXRecord& record)
{
    File f(bytes);
    ZEBOFXReader reader(f.streams.tab, f.streams.named);
    SInt16 kind = 0;
    OFXStatementHeader header;
    return CheckOFXHeader(reader) && reader.FindMessageSet(kind) && reader.ReadStatementHeader(kind, header) &&
           ReadOFXRecord(reader, record);
}

class StatementImportTest : public ServicesTest {
protected:
    FakeSink sink;
    void SetUp() override { services.SetNow(2024, 3, 20); }

    // The probe that takes the file, then its converter; the count of lines.
    SInt16 Import(const std::string& bytes, bool askBalance = false, UInt32* written = nullptr)
    {
        File file(bytes);
        ZEBQIFFindings findings;
        const SInt16 format = ZEBFindStatementFormat(CPFileSpec(), file.streams, findings);
        UInt32 count = 0;
        ZEBRunStatementConverter(format, sink, file.streams, findings, false, askBalance, count);
        if (written)
            *written = count;
        return format;
    }
};

const std::string kMainStore = "OPER\t15/03/24\tCB CARREFOUR 14/03\t-12,34\t\t\r"
                               "OPER\t16/03/24\tCHEQUE\t-12,50\t1234567\t\r"
                               "OPER\t18/03/24\tVIR SALAIRE MARS\t1500,00\t\t\r";

TEST_F(StatementImportTest, OFXFilesGiveTheirLinesBalanceAndFilterDate)
{
    struct Case {
        const char* name;
        std::string bytes;
        SInt16 format;
        std::string store;
    };
    const std::vector<Case> cases = {
        {"SGML, CR LF", OFXBankSGML("\r\n"), 11, kMainStore},
        {"SGML, LF", OFXBankSGML("\n"), 11, kMainStore},
        {"SGML, CR", OFXBankSGML("\r"), 11, kMainStore},
        {"XML", OFXBankXML("\n"), 11, kMainStore},
        {"XML on one line", OFXBankXML(""), 11, kMainStore},
        {"XML on one line, <OFX> past 255 bytes", OFXBankXML("", 300), 11, kMainStore},
        {"two statements, the first of another account", OFXTwoStatements(), 11,
         "OPER\t17/03/24\tRETRAIT DAB\t-40,00\t\t\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        sink.accountNumber = "12345678";
        sink.prefs.importDate = CPMakeDate(1, 3, 2024);
        EXPECT_EQ(Import(c.bytes), c.format);
        EXPECT_EQ(sink.store, c.store);
        ASSERT_EQ(sink.balances, 1);
        EXPECT_DOUBLE_EQ(sink.balance, 2345.67);
        EXPECT_EQ(sink.balanceDate, CPGetCurrentDate());
        EXPECT_EQ(sink.prefs.importDate, sink.lines.back().date);
        EXPECT_EQ(sink.asked, 0);
    }
}

TEST_F(StatementImportTest, OFXFieldsAsTheyStand)
{
    const std::string file = OFXBankSGML("\r\n");
    File f(file);
    ZEBOFXReader reader(f.streams.tab);
    ASSERT_TRUE(CheckOFXHeader(reader));
    SInt16 kind = 0;
    ASSERT_TRUE(reader.FindMessageSet(kind));
    EXPECT_EQ(kind, kOFXBankStatement);
    OFXStatementHeader header;
    ASSERT_TRUE(reader.ReadStatementHeader(kind, header));
    EXPECT_EQ(Text(header.accountId), "00012345678");
    EXPECT_EQ(Text(header.accountType), "CHECKING");
    std::vector<OFXRecord> records;
    OFXRecord record;
    while (ReadOFXRecord(reader, record))
        records.push_back(record);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].date, CPMakeDate(15, 3, 2024));
    EXPECT_DOUBLE_EQ(records[0].amount, -12.34);
    EXPECT_EQ(Text(records[0].name), "CB CARREFOUR");   // two blanks made one
    EXPECT_EQ(Text(records[0].memo), "CB CARREFOUR 14/03");
    EXPECT_DOUBLE_EQ(records[1].amount, -12.5);   // MEMO before TRNAMT
    EXPECT_EQ(Text(records[1].number), "1234567");
    EXPECT_EQ(Text(records[2].name), "VIR SALAIRE");
    double balance = 0;
    EXPECT_TRUE(reader.ReadLedgerBalance(balance));
    EXPECT_DOUBLE_EQ(balance, 2345.67);
}

// A transaction's date and amount as the file writes them, or the field that gives no
// day of the calendar or no number, with its text.
TEST_F(StatementImportTest, OFXDatesAndAmountsReadOrSaidUnreadable)
{
    struct Case {
        const char* name;
        const char* date;
        const char* amount;
        SInt16 fault;
        const char* text;
    };
    const Case cases[] = {
        {"29 February", "20240229", "-1.00", kOFXFieldsRead, ""},
        {"with its time and zone", "20240316120000[+1:CET]", "-1.00", kOFXFieldsRead, ""},
        {"a decimal comma", "20240316", "-12,50", kOFXFieldsRead, ""},
        {"31 February", "20240231", "-1.00", kOFXDateUnreadable, "20240231"},
        {"month 20", "20122005", "-1.00", kOFXDateUnreadable, "20122005"},
        {"month 0", "20240015", "-1.00", kOFXDateUnreadable, "20240015"},
        {"seven digits", "2024031", "-1.00", kOFXDateUnreadable, "2024031"},
        {"letters", "mars", "-1.00", kOFXDateUnreadable, "mars"},
        {"empty date", "", "-1.00", kOFXDateMissing, ""},
        {"blank date", "   ", "-1.00", kOFXDateMissing, ""},
        {"dollars", "20240316", "$120", kOFXAmountUnreadable, "$120"},
        {"grouping and point", "20240316", "1,234.56", kOFXAmountUnreadable, "1,234.56"},
        {"empty amount", "20240316", "", kOFXAmountMissing, ""},
        {"neither", "", "$1", kOFXDateMissing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        using namespace ofxfixtures;
        OFXRecord record;
        ASSERT_TRUE(FirstOFXRecord(
            SGML({BankStatement("00012345678", {{"DEBIT", c.date, c.amount, "X", "", ""}}, "1.00", false)}, "\r\n"),
            record));
        EXPECT_EQ(record.fault, c.fault);
        EXPECT_EQ(Text(record.faultText), c.text);
        if (c.fault == kOFXFieldsRead) {
            EXPECT_EQ(CPGetYear(record.date), 2024);
            EXPECT_LT(record.amount, 0);
        }
    }
}

// A transaction's tags in any case are its tags; a tag whose '<' or '>' is another byte
// is none, even one that differs from it by the bit of a capital.
TEST_F(StatementImportTest, OFXTransactionTagsInAnyCaseAndNoOtherBytes)
{
    auto replaced = [](std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
        for (const auto& [from, to] : changes)
            for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
                text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes;
        SInt16 fault;
        const char* label;   // none: the transaction does not end
    };
    const Case cases[] = {
        {"lower case",
         {{"STMTTRN>", "stmttrn>"}, {"<NAME>", "<name>"}, {"</NAME>", "</name>"}, {"<TRNAMT>", "<trnamt>"},
          {"<DTPOSTED>", "<dtposted>"}, {"<MEMO>", "<memo>"}},
         kOFXFieldsRead, "CB CARREFOUR"},
        {"mixed case", {{"<STMTTRN>", "<StmtTrn>"}, {"</STMTTRN>", "</sTMTtRN>"}, {"<NAME>", "<nAmE>"}}, kOFXFieldsRead,
         "CB CARREFOUR"},
        {"a name whose '>' is 0x1E", {{"<NAME>", "<NAME\x1E"}}, kOFXFieldsRead, ""},
        {"an amount whose '>' is 0x1E", {{"<TRNAMT>", "<TRNAMT\x1E"}}, kOFXAmountMissing, "CB CARREFOUR"},
        {"a date whose '>' is 0x1E", {{"<DTPOSTED>", "<DTPOSTED\x1E"}}, kOFXDateMissing, "CB CARREFOUR"},
        {"closing tags whose '>' is 0x1E", {{"</STMTTRN>", "</STMTTRN\x1E"}}, kOFXFieldsRead, nullptr},
    };
    for (const bool xml : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (xml ? " (XML)" : " (SGML)"));
            OFXRecord record;
            const bool read = FirstOFXRecord(replaced(xml ? OFXBankXML("\n") : OFXBankSGML("\r\n"), c.changes), record);
            ASSERT_EQ(read, c.label != nullptr);
            if (!read)
                continue;
            EXPECT_EQ(record.fault, c.fault);
            EXPECT_EQ(Text(record.name), c.label);
            if (c.fault == kOFXFieldsRead) {
                EXPECT_EQ(record.date, CPMakeDate(15, 3, 2024));
                EXPECT_DOUBLE_EQ(record.amount, -12.34);
                EXPECT_EQ(Text(record.memo), "CB CARREFOUR 14/03");
            }
        }
    }
}

// The reader keeps the days it made: each day of a statement is its own however many
// years the statement spans, in whatever order its days come and however often.
TEST_F(StatementImportTest, OFXDaysOfManyYearsInAnyOrderAreEachTheirOwn)
{
    using namespace ofxfixtures;
    struct Day {
        int year, month, day;
    };
    std::vector<Day> days;
    for (int year = 2000; year < 2080; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 15, 28, month == 2 ? 29 : 31})
                if (day <= CPDaysInMonth(SInt16(month), SInt16(year)))
                    days.push_back({year, month, day});
    std::vector<Day> order;
    std::vector<Transaction> transactions;
    for (size_t k = 0; k < 2 * days.size(); ++k) {
        const Day& d = days[(k * 7919) % days.size()];
        order.push_back(d);
        char date[9];
        std::snprintf(date, sizeof date, "%04d%02d%02d", d.year, d.month, d.day);
        transactions.push_back({"DEBIT", date, "-1.00", "X", "", ""});
    }
    File f(SGML({BankStatement("00012345678", transactions, "1.00", false)}, "\r\n"));
    ZEBOFXReader reader(f.streams.tab);
    SInt16 kind = 0;
    OFXStatementHeader header;
    ASSERT_TRUE(CheckOFXHeader(reader) && reader.FindMessageSet(kind) && reader.ReadStatementHeader(kind, header));
    OFXRecord record;
    size_t n = 0;
    for (; ReadOFXRecord(reader, record); ++n) {
        ASSERT_LT(n, order.size());
        ASSERT_EQ(record.fault, kOFXFieldsRead);
        ASSERT_EQ(record.date, CPMakeDate(SInt16(order[n].day), SInt16(order[n].month), SInt16(order[n].year)))
            << order[n].year << "-" << order[n].month << "-" << order[n].day;
    }
    EXPECT_EQ(n, order.size());
}

// A CDATA section is text of its element: whatever it holds, around text kept, its line
// ends made blanks; in the account's identifier too.
TEST_F(StatementImportTest, OFXCDataSectionsAreTheirElementsText)
{
    struct Case {
        const char* name;
        std::string value;
        const char* text;
    };
    const Case cases[] = {
        {"markup and ampersand", "<![CDATA[A <b> & C]]>", "A <b> & C"},
        {"text around", "  <![CDATA[PRE]]> POST ", "PRE POST"},
        {"two sections", "<![CDATA[UN]]> <![CDATA[DEUX]]>", "UN DEUX"},
        {"a line end inside", "<![CDATA[LIGNE 1\r\nLIGNE 2]]>", "LIGNE 1 LIGNE 2"},
        {"lower case", "<![cdata[bas]]>", "bas"},
        {"empty", "<![CDATA[]]>", ""},
    };
    for (const bool xml : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (xml ? ", XML" : ", SGML"));
            using namespace ofxfixtures;
            const std::vector<std::string> statement =
                BankStatement("<![CDATA[00012345678]]>", {{"DEBIT", "20240316", "-1.00", c.value, c.value, ""}}, "1.00",
                              xml);
            File f(xml ? XML({statement}) : SGML({statement}, "\r\n"));
            ZEBOFXReader reader(f.streams.tab);
            ASSERT_TRUE(CheckOFXHeader(reader));
            SInt16 kind = 0;
            ASSERT_TRUE(reader.FindMessageSet(kind));
            OFXStatementResponse response;
            ASSERT_TRUE(reader.ReadStatementResponse(kind, response));
            EXPECT_EQ(Text(response.accountId), "00012345678");
            reader.EnterResponse(response);
            OFXStatementHeader header;
            ASSERT_TRUE(reader.ReadStatementHeader(kind, header));
            OFXRecord record;
            ASSERT_TRUE(ReadOFXRecord(reader, record));
            EXPECT_EQ(Text(record.name), c.text);
            EXPECT_EQ(Text(record.memo), c.text);
            EXPECT_EQ(record.fault, kOFXFieldsRead);
            EXPECT_FALSE(ReadOFXRecord(reader, record));
        }
    }
}

// Character references name their characters in the text fields, then in the account's
// Mac Roman; not inside a CDATA section; others stay as written. The text around them
// is read in the encoding the file names: Windows-1252 in SGML (CHARSET:1252), UTF-8 in
// XML, where a byte that is no UTF-8 is the Windows byte it is.
TEST_F(StatementImportTest, OFXCharacterReferencesAreTheirCharacters)
{
    struct Case {
        std::string value;           // as the file writes it
        const char* text;            // as the account shows it (here in UTF-8)
        const char* sgml = nullptr;  // in SGML, when it differs
    };
    const Case cases[] = {
        {"AT&amp;T", "AT&T"},
        {"&lt;CB&gt; CARREFOUR", "<CB> CARREFOUR"},
        {"L&apos;EPICERIE &quot;BIO&quot;", "L'EPICERIE \"BIO\""},
        {"CAF&#201; &#233;T&#xE9; &#xe9;", "CAFÉ éTé é"},
        {"&#65;&#x42;&#0067;", "ABC"},
        {"PRIX &#x20AC;", "PRIX €"},
        {"&amp;lt;", "&lt;"},
        // In the file's encoding, the references in theirs; UTF-8 under CHARSET:1252 is UTF-8.
        {"CAF\xC3\x89 &#201;", "CAFÉ É"},
        {"CAF\xC9 &#201;", "CAFÉ É"},
        // Inside a CDATA section, the text as it stands.
        {"<![CDATA[R&amp;D &#233;]]>", "R&amp;D &#233;"},
        {"&amp;<![CDATA[&amp;]]>&amp;", "&&amp;&"},
        // Unknown, cut or malformed references.
        {"AT&T", "AT&T"},
        {"&nbsp;&AMP;&Amp;", "&nbsp;&AMP;&Amp;"},
        {"&amp &#233 &", "&amp &#233 &"},
        {"&#; &#x; &#xZZ; &#12a; &#X45;", "&#; &#x; &#xZZ; &#12a; &#X45;"},
        {"&#0; &#xD800; &#x110000; &#99999999999;", "&#0; &#xD800; &#x110000; &#99999999999;"},
        {"& amp;", "& amp;"},
    };
    for (const bool xml : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value + (xml ? ", XML" : ", SGML"));
            using namespace ofxfixtures;
            const std::vector<std::string> statement = BankStatement(
                "00012345678", {{"DEBIT", "20240316", "-1.00", c.value, "MEMO &amp; " + c.value, ""}}, "1.00", xml);
            OFXRecord record;
            ASSERT_TRUE(FirstOFXRecord(xml ? XML({statement}) : SGML({statement}, "\r\n"), record));
            const std::string text = !xml && c.sgml ? c.sgml : c.text;
            EXPECT_EQ(PString(record.name).ToUTF8(), text);
            EXPECT_EQ(PString(record.memo).ToUTF8(), "MEMO & " + text);
        }
    }
}

// The reader says why a file cannot be read whole: cut inside its transaction list, or
// without a sign-on after its "<OFX>"; the lines before the cut are still delivered.
TEST_F(StatementImportTest, OFXReaderTellsAFileCutShortOrNotOFX)
{
    const std::string whole = OFXBankSGML("\r\n");
    const size_t second = whole.find("<STMTTRN>", whole.find("<STMTTRN>") + 1);
    const size_t firstEnd = whole.find("</STMTTRN>") + 12;
    struct Case {
        const char* name;
        std::string bytes;
        SInt16 failure;
        size_t records;
    };
    const Case cases[] = {
        {"whole", whole, kOFXReadWhole, 3},
        {"cut inside the second transaction", whole.substr(0, second + 40), kOFXTruncated, 1},
        {"cut between two transactions", whole.substr(0, firstEnd), kOFXTruncated, 1},
        {"cut inside the first transaction's name", whole.substr(0, whole.find("<NAME>") + 8), kOFXTruncated, 0},
        {"binary bytes after the header",
         OFXBankXML("\n").substr(0, OFXBankXML("\n").find("<OFX>") + 6) +
             std::string("\x01\xff\x00\x7f<\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14\x15\x16", 24),
         kOFXNoSignOn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File f(c.bytes);
        ZEBOFXReader reader(f.streams.tab);
        size_t records = 0;
        if (CheckOFXHeader(reader)) {
            SInt16 kind = 0;
            while (reader.FindMessageSet(kind)) {
                OFXStatementHeader header;
                while (reader.ReadStatementHeader(kind, header)) {
                    OFXRecord record;
                    while (ReadOFXRecord(reader, record))
                        ++records;
                    if (!reader.FindStatementEnd(kind))
                        break;
                }
            }
        }
        EXPECT_EQ(reader.GetFailure(), c.failure);
        EXPECT_EQ(records, c.records);
    }
}

// The filter date's own day: a line an earlier statement brought is left out, each
// answering for one; the others of that day are new (a bank cuts a statement within a
// day), the days before are left out whole. The filter date then goes to the newest
// line, never past the end the statement says it runs to (<DTEND>).
TEST_F(StatementImportTest, TheFilterDatesDayTakesTheLinesNoEarlierStatementBrought)
{
    const std::string second = ReadSeed("ofx", "ofx-releve-2-chevauche.ofx");
    const std::string first = ReadSeed("ofx", "ofx-releve-1-finit-en-cours-de-journee.ofx");
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const auto line = [](int day, const char* label, double amount) {
        ZEBInternetDataItem item;
        item.kind = kZEBLineMainStatement;
        item.date = CPMakeDate(SInt16(day), 1, 2027);
        item.amount = amount;
        PString(label).CopyTo(item.label);
        return item;
    };
    const std::string twoCafes = "!Type:Bank\nD20/01/2027\nT-1\nPHIER\n^\nD21/01/2027\nT-4.20\nPCB CAFE\n^\n"
                                 "D21/01/2027\nT-4.20\nPCB CAFE\n^\nD22/01/2027\nT-2\nPDEMAIN\n^\n";
    struct Case {
        const char* name;
        std::string bytes;
        CPDate filter;
        std::vector<ZEBInternetDataItem> received;
        std::vector<std::string> written;
        CPDate filterAfter;
    };
    const std::vector<Case> cases = {
        {"the day's repeat left out", second, CPMakeDate(21, 1, 2027), {line(21, "CB KIOSQUE", -9.90)},
         {"CB BIO ANTONY", "CB CAFE", "VIR SALAIRE"}, CPMakeDate(24, 1, 2027)},
        {"nothing of that day received", second, CPMakeDate(21, 1, 2027), {},
         {"CB KIOSQUE", "CB BIO ANTONY", "CB CAFE", "VIR SALAIRE"}, CPMakeDate(24, 1, 2027)},
        {"a line of another day answers for none", second, CPMakeDate(21, 1, 2027), {line(20, "CB KIOSQUE", -9.90)},
         {"CB KIOSQUE", "CB BIO ANTONY", "CB CAFE", "VIR SALAIRE"}, CPMakeDate(24, 1, 2027)},
        {"another amount answers for none", second, CPMakeDate(21, 1, 2027), {line(21, "CB CAFE", -4.10)},
         {"CB KIOSQUE", "CB BIO ANTONY", "CB CAFE", "VIR SALAIRE"}, CPMakeDate(24, 1, 2027)},
        {"the whole day received", second, CPMakeDate(21, 1, 2027),
         {line(21, "CB CAFE", -4.20), line(21, "CB KIOSQUE", -9.90), line(21, "CB BIO ANTONY", -12.99)},
         {"VIR SALAIRE"}, CPMakeDate(24, 1, 2027)},
        {"one line received answers for one of two alike", twoCafes, CPMakeDate(21, 1, 2027),
         {line(21, "CB CAFE", -4.20)}, {"CB CAFE", "DEMAIN"}, CPMakeDate(22, 1, 2027)},
        {"a line past the statement's end", replaced(first, "<DTEND>20270121", "<DTEND>20270120"), 0, {},
         {"CB BOULANGERIE", "CB STATION", "CB KIOSQUE"}, CPMakeDate(20, 1, 2027)},
        {"an end past the newest line", replaced(first, "<DTEND>20270121", "<DTEND>20270125"), 0, {},
         {"CB BOULANGERIE", "CB STATION", "CB KIOSQUE"}, CPMakeDate(21, 1, 2027)},
        {"an end before the filter date", first, CPMakeDate(22, 1, 2027), {}, {}, CPMakeDate(22, 1, 2027)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        sink.prefs.importDate = c.filter;
        sink.received = c.received;
        Import(c.bytes);
        std::vector<std::string> written;
        for (const ZEBInternetDataItem& l : sink.lines)
            written.push_back(Text(l.label));
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(CPCompareDates(sink.prefs.importDate, c.filterAfter, false), 0)
            << CPDateToShortString(sink.prefs.importDate).ToUTF8();
    }
}

TEST_F(StatementImportTest, OFXTwiceAddsOnceAndAStatementWithoutBalanceAsks)
{
    sink.accountNumber = "12345678";
    UInt32 written = 0;
    Import(OFXBankSGML("\r\n"), true, &written);
    EXPECT_EQ(written, 3u);
    Import(OFXBankSGML("\r\n"), true, &written);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(sink.store, kMainStore);
    sink.prefs.importDate = 0;
    Import(OFXBankSGML("\r\n"), true, &written);
    EXPECT_EQ(written, 3u);

    sink = FakeSink();
    Import(OFXNoBalance(), true);
    EXPECT_EQ(sink.balances, 0);
    EXPECT_EQ(sink.asked, 1);
    sink.prefs.askImportSolde = 0;
    Import(OFXNoBalance(), true);
    EXPECT_EQ(sink.asked, 1);
}

TEST_F(StatementImportTest, AStatementWithoutLedgerBalanceDoesNotHideTheNextOne)
{
    using namespace ofxfixtures;
    const std::string file =
        SGML({BankStatement("00012345678", {{"DEBIT", "20240317", "-5.00", "FRAIS", "", ""}}, "", false),
              BankStatement("00012345678", {{"DEBIT", "20240318", "-6.00", "AGIOS", "", ""}}, "99.00", false)},
             "\r\n");
    Import(file);
    EXPECT_EQ(sink.store, "OPER\t17/03/24\tFRAIS\t-5,00\t\t\rOPER\t18/03/24\tAGIOS\t-6,00\t\t\r");
    EXPECT_DOUBLE_EQ(sink.balance, 99);
}

TEST_F(StatementImportTest, OFXCardStatementGivesCardLinesNumberedWithItsAccount)
{
    sink.prefs.importDate = CPMakeDate(31, 12, 2024);
    EXPECT_EQ(Import(OFXCard()), 11);
    EXPECT_EQ(sink.store, "ECCB\t10/03/24\tAMAZON EU MARKETPLACE\t-29,99\t4970111122223333\t\r"
                          "ECCB\t12/03/24\tSNCF\t-45,00\t4970111122223333\t\r");
    EXPECT_EQ(sink.purges, std::vector<std::string>{"4970111122223333"});
    EXPECT_EQ(sink.prefs.importDate, CPMakeDate(31, 12, 2024));   // neither filtered nor moved
    EXPECT_EQ(sink.balances, 0);
}

TEST_F(StatementImportTest, CardModeGivesNewCardLinesOfTheCurrentCard)
{
    sink.cardMode = true;
    sink.cardNumber = "4970 1111";
    sink.prefs.importDate = CPMakeDate(17, 3, 2024);
    Import(OFXBankSGML("\r\n"), true);
    Import(OFXBankSGML("\r\n"), true);
    EXPECT_EQ(sink.store, "ECCB\t15/03/24\tCB CARREFOUR 14/03\t-12,34\t4970 1111\t\r"
                          "ECCB\t16/03/24\tCHEQUE\t-12,50\t4970 1111\t\r"
                          "ECCB\t18/03/24\tVIR SALAIRE MARS\t1500,00\t4970 1111\t\r");
    EXPECT_EQ(sink.purges, (std::vector<std::string>{"*", "*"}));
    EXPECT_EQ(sink.prefs.importDate, CPMakeDate(17, 3, 2024));
    EXPECT_EQ(sink.asked, 0);   // no question in card mode
}

TEST_F(StatementImportTest, QIFFilesThroughTheirProbe)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string store;
    };
    const std::vector<Case> cases = {
        {"bank, CR LF, Windows text",
         "!Type:Bank\r\nD15/03/2024\r\nT-12,34\r\nPCarrefour\r\nMcourses\r\n^\r\n"
         "D16/03/2024\r\nT-50,00\r\nPCh\xE8que\r\nN7654321\r\n^\r\n",
         "OPER\t15/03/24\tCarrefour courses\t-12,34\t\t\rOPER\t16/03/24\tCh\x8Fque\t-50,00\t7654321\t\r"},
        {"UTF-8, LF", "!Type:Bank\nD15/03/2024\nT-1.5\nPCaf\xC3\xA9\n^\n", "OPER\t15/03/24\tCaf\x8E\t-1,50\t\t\r"},
        {"month first", "!Type:Bank\nD12/25/2023\nT-3\nPNoel\n^\nD03/15/2024\nT-4\nPLater\n^\n",
         "OPER\t25/12/23\tNoel\t-3,00\t\t\rOPER\t15/03/24\tLater\t-4,00\t\t\r"},
        {"opening balance, splits",
         "!Type:Bank\nD01/03/2024\nT100\nCX\nPOpening Balance\n^\nD02/03/2024\nT-10\nPSplit\nSA\n$-4\nSB\n$-6\n^\n",
         "OPER\t02/03/24\tSplit\t-10,00\t\t\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        EXPECT_EQ(Import(c.bytes), 10);
        EXPECT_EQ(sink.store, c.store);
    }
}

// QIF as Quicken, Money and the banks write it: blank lines before the header, split
// lines before the total (the T line is the amount, the payee kept, a part "$=" the rest
// of the total), Quicken's lists passed over, investment records no bank lines; a
// record whose parts do not add up, and a file of investment records alone, refused.
TEST_F(StatementImportTest, QIFAsQuickenAndMoneyWriteIt)
{
    const std::string investment =
        "il ne contient aucun relevé de compte bancaire ni de carte, seulement un relevé de compte titres.";
    struct Case {
        const char* seed;
        std::string bytes;
        std::string refusal;   // empty: read whole
        std::string store;
    };
    const std::vector<Case> cases = {
        {"qif-premiere-ligne-vide.qif", "", "",
         "OPER\t02/12/26\tCARTE MONOPRIX\t-45,10\t\t\rOPER\t03/12/26\tVIR SALAIRE\t1500,00\t\t\r"},
        {"", "\r\n  \r\n\t\r\n!Type:Bank\r\nD02/12/2026\r\nT-1\r\nPA\r\n^\r\n", "",
         "OPER\t02/12/26\tA\t-1,00\t\t\r"},
        {"qif-ventilation-avant-total.qif", "", "", "OPER\t07/12/26\tHYPERMARCHE\t-75,00\t\t\r"},
        {"qif-ventilation-reste.qif", "", "",
         "OPER\t05/12/26\tAGENCE DU PARC\t-746,36\t\t\rOPER\t06/12/26\tAGENCE DU PARC\t-746,36\t\t\r"},
        {"qif-ventilation-fausse.qif", "",
         "sa transaction n° 2 (« HYPERMARCHE », du 08/12/2026) a pour montant -75,00 mais ses ventilations font "
         "-70,00.",
         ""},
        {"", "!Type:Bank\nD08/12/2026\nSA\n$-5\nSB\n$=5\nSC\n$=1\nT-11\nPX\n^\n", "",
         "OPER\t08/12/26\tX\t-11,00\t\t\r"},
        {"", "!Type:Bank\nD08/12/2026\nT-11\nSA\n$=12\n^\n",
         "sa transaction n° 1 (du 08/12/2026) a pour montant -11,00 mais ses ventilations font -12,00.", ""},
        {"", "!Type:Bank\nD08/12/2026\nPSans total\nSA\n$-5\nSB\n$-2.5\n^\n", "",
         "OPER\t08/12/26\tSans total\t-7,50\t\t\r"},
        {"qif-listes-quicken.qif", "", "",
         "OPER\t15/12/26\tMarch\x8E\t-12,50\t\t\rOPER\t16/12/26\tCantine\t-8,00\t\t\r"},
        {"qif-placements.qif", "", investment, ""},
        {"", "!Type:Bank\nD12/01/2026\nT-3\nPPAIN\n^\n" + ReadSeed("qif", "qif-placements.qif"), "",
         "OPER\t01/12/26\tPAIN\t-3,00\t\t\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed[0] ? c.seed : c.bytes.c_str());
        sink = FakeSink();
        std::string refusal;
        try {
            EXPECT_EQ(Import(c.seed[0] ? ReadSeed("qif", c.seed) : c.bytes), 10);
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 0);
            refusal = e.GetMessage().ToUTF8();
        }
        EXPECT_EQ(refusal, c.refusal);
        // What a refusal leaves is the module's to take back.
        if (c.refusal.empty()) {
            EXPECT_EQ(sink.store, c.store);
        }
    }
}

// A date written year first reads as it is written whatever the order of the file's
// other dates; a field that does not convert is refused naming its record, its text and
// what it is.
TEST_F(StatementImportTest, QIFDatesYearFirstReadInAnyFileAndBadFieldsAreNamed)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string refusal;   // empty: read, the store as given
        std::string store;
    };
    const std::string monthFirst = "!Type:Bank\nD1/13/27\nT-1\nPA\n^\n";
    const std::string dayFirst = "!Type:Bank\nD13/01/27\nT-1\nPA\n^\n";
    const std::string a = "OPER\t13/01/27\tA\t-1,00\t\t\r";
    const std::vector<Case> cases = {
        {"the issue's file", ReadSeed("qif", "qif-mois-d-abord-date-iso.qif"), "",
         "OPER\t13/01/27\tBOULANGERIE\t-12,50\t\t\rOPER\t20/01/27\tPHARMACIE\t-40,00\t\t\r"},
        {"month first, hyphens", monthFirst + "D2027-02-03\nT-2\nPB\n^\n", "", a + "OPER\t03/02/27\tB\t-2,00\t\t\r"},
        {"day first, hyphens", dayFirst + "D2027-02-03\nT-2\nPB\n^\n", "", a + "OPER\t03/02/27\tB\t-2,00\t\t\r"},
        {"month first, slashes, one digit", monthFirst + "D2027/2/3\nT-2\nPB\n^\n", "",
         a + "OPER\t03/02/27\tB\t-2,00\t\t\r"},
        {"day first, points", dayFirst + "D2027.02.03\nT-2\nPB\n^\n", "", a + "OPER\t03/02/27\tB\t-2,00\t\t\r"},
        {"a year-first date of no month", monthFirst + "D2027-13-03\nT-2\nPB\n^\n",
         "la date « 2027-13-03 » de sa transaction n° 2 (« B ») n'est pas une date du calendrier.", ""},
        {"a day-first date in a month-first file", monthFirst + "D20/01/27\nT-2\nPB\n^\n",
         "la date « 20/01/27 » de sa transaction n° 2 (« B ») n'est pas une date du calendrier (ses dates mettent le "
         "mois avant le jour).",
         ""},
        {"letters for a date, the payee before", dayFirst + "PB\nDhier\nT-2\n^\n",
         "la date « hier » de sa transaction n° 2 (« B ») n'est pas une date du calendrier.", ""},
        {"an amount", dayFirst + "D14/01/27\nT12x\nPB\n^\n",
         "le montant « 12x » de sa transaction n° 2 (« B », du 14/01/2027) n'est pas un nombre.", ""},
        {"a part's amount", dayFirst + "D14/01/27\nT-3\nPB\nSX\n$-1\nSY\n$deux\n^\n",
         "le montant « deux » d'une ventilation de sa transaction n° 2 (« B », du 14/01/2027) n'est pas un nombre.", ""},
        {"a record without payee", dayFirst + "D14/01/27\nTtrois\n^\n",
         "le montant « trois » de sa transaction n° 2 (du 14/01/2027) n'est pas un nombre.", ""},
        {"an account's balance", "!Account\nNCourant\n$beaucoup\n^\n" + dayFirst,
         "le solde « beaucoup » de son compte « Courant » (!Account) n'est pas un nombre.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        std::string refusal;
        try {
            Import(c.bytes);
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 0);
            refusal = e.GetMessage().ToUTF8();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(sink.store, c.store);
        }
    }
}

TEST_F(StatementImportTest, AmericanDatesSettingReadsQIFMonthFirst)
{
    sink.prefs.americanDates = 1;
    Import("!Type:Bank\nD03/04/2024\nT-1\nPA\n^\n");
    EXPECT_EQ(sink.store, "OPER\t04/03/24\tA\t-1,00\t\t\r");
}

TEST_F(StatementImportTest, QIFBadDateStopsWithTheLinesBefore)
{
    const std::string file = "!Type:Bank\nD01/03/2024\nT-1\nPA\n^\nD02/03/2024\nT-2\nPB\n^\nDabc\nT-3\nPC\n^\n";
    try {
        Import(file);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        // Refused naming its record, as a reason the import shows after the file's name.
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().ToUTF8(), "la date « abc » de sa transaction n° 3 (« C ») n'est pas une date du "
                                           "calendrier.");
    }
    EXPECT_EQ(sink.store, "OPER\t01/03/24\tA\t-1,00\t\t\rOPER\t02/03/24\tB\t-2,00\t\t\r");
}

TEST_F(StatementImportTest, QIFAccountBlockOfAnotherAccountIsPassedOver)
{
    sink.accountNumber = "12345678";
    Import("!Account\nN99999\n$10\n^\n!Type:Bank\nD01/03/2024\nT-1\nPA\n^\n"
           "!Account\nN0012345678\n$250,5\n^\n!Type:Bank\nD02/03/2024\nT-2\nPB\n^\n");
    EXPECT_EQ(sink.store, "OPER\t02/03/24\tB\t-2,00\t\t\r");
    EXPECT_DOUBLE_EQ(sink.balance, 250.5);
}

TEST_F(StatementImportTest, FileNoProbeTakesGoesToTheQIFFallback)
{
    UInt32 written = 1;
    EXPECT_EQ(Import("Date;Libellé;Montant\r\n01/03/2024;X;-1\r\n", false, &written), 0);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(sink.store.empty());
    // A QIF file without its header still reads through the fallback.
    EXPECT_EQ(Import("D01/03/2024\nT-1\nPA\n^\n", false, &written), 0);
    EXPECT_EQ(written, 1u);
}

// A statement is read whole or refused whole with the reason: cut inside a record (a
// record without its end, a line the file stops in), bytes that are no text, a header
// with nothing after it. A last line without its line end is read like the others.
TEST_F(StatementImportTest, CutOrEmptyStatementsAreRefusedWithTheirReason)
{
    const std::string cutQIF = "son relevé QIF est incomplet : le fichier s'arrête au milieu d'une opération, avant sa "
                               "fin « ^ ».";
    const std::string cutLine = "son relevé est incomplet : sa dernière ligne s'arrête au milieu d'une opération.";
    const std::string nothing = "il ne contient aucune opération lisible.";
    const std::string dateOpTitles = FiftyDateOp().substr(0, FiftyDateOp().find("\r\n") + 2);
    const std::string debitCreditTitles =
        "Date d'op\xE9ration;Libell\xE9 de l'op\xE9ration;Date de valeur;D\xE9" "bit (EUR);Cr\xE9" "dit (EUR)\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        SInt16 format;
        std::string refusal;   // empty: read whole
        UInt32 written;
    };
    const std::vector<Case> cases = {
        {"QIF whole", FiftyQIF(), 10, "", 50},
        {"QIF cut inside a date", CutInside(FiftyQIF(), "D26/1/2024", 6), 10, cutQIF, 0},
        {"QIF cut after a whole line", CutInside(FiftyQIF(), "PCUT 25\r", 9), 10, cutQIF, 0},
        {"QIF cut inside its splits", "!Type:Bank\nD01/03/2024\nT-10\nPSplit\nSA\n$-4\nSB\n$-6", 10, cutQIF, 0},
        {"QIF header and binary bytes", "!Type:Bank\r\n" + kBinary, 10,
         "son contenu n'est pas du texte : il contient des octets nuls.", 0},
        {"QIF header alone", "!Type:Bank\r\n", 10, "son en-tête QIF n'est suivi d'aucune opération lisible.", 0},
        {"QIF without its last line end", "!Type:Bank\nD01/03/2024\nT-1\nPA\n^", 10, "", 1},
        {"QIF ended by the DOS end-of-file byte", "!Type:Bank\r\nD01/03/2024\r\nT-1\r\nPA\r\n^\r\n\x1A", 10, "", 1},
        {"dateOp whole", FiftyDateOp(), 6, "", 50},
        {"dateOp without its last line end", FiftyDateOp().substr(0, FiftyDateOp().size() - 2), 6, "", 50},
        {"dateOp cut inside an amount", CutInside(FiftyDateOp(), "CUT 24;", 16), 6, cutLine, 24},
        {"dateOp cut after a separator", CutInside(FiftyDateOp(), "CUT 24;", 7), 6, cutLine, 24},
        {"dateOp titles and binary bytes", dateOpTitles + kBinary, 6,
         "son contenu n'est pas du texte : il contient des octets nuls.", 0},
        {"dateOp whole but for a NUL byte in a label", WithNulInside(FiftyDateOp(), "CUT 24;", 4), 6,
         "son contenu n'est pas du texte : il contient des octets nuls.", 0},
        {"dateOp titles alone", dateOpTitles, 6, nothing, 0},
        {"DebitCreditEUR ending in its empty sixth field", debitCreditTitles + "15/03/2024;CB SHOP;15/03/2024;12,50;;",
         35, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        std::string refusal;
        UInt32 written = 0;
        SInt16 format = 0;
        try {
            format = Import(c.bytes, false, &written);
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 0);
            refusal = e.GetMessage().ToUTF8();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(format, c.format);
            EXPECT_EQ(written, c.written);
        }
        EXPECT_EQ(sink.lines.size(), c.written);
    }
}

// A card statement reads the same as QIF ("!Type:CCard") as it does as OFX: card lines,
// numbered with the card its account block names (else the current card), the card's
// earlier lines purged, neither filtered by the filter date nor moving it, no balance.
TEST_F(StatementImportTest, AQIFCardStatementGivesTheCardLinesOfItsOFXForm)
{
    sink.prefs.importDate = CPMakeDate(31, 12, 2024);
    Import(OFXCard());
    const std::string fromOFX = sink.store;
    ASSERT_FALSE(fromOFX.empty());

    const std::string transactions = "D10/03/2024\r\nT-29.99\r\nPAMAZON EU\r\nMMARKETPLACE\r\n^\r\n"
                                     "D12/03/2024\r\nT-45.00\r\nPSNCF\r\n^\r\n";
    for (const bool cardMode : {false, true}) {
        SCOPED_TRACE(cardMode ? "card mode" : "main statement");
        sink = FakeSink();
        sink.prefs.importDate = CPMakeDate(31, 12, 2024);
        sink.accountNumber = "12345678";
        sink.cardMode = cardMode;
        sink.cardNumber = "4970 1111";
        EXPECT_EQ(Import("!Account\r\nN4970111122223333\r\nTCCard\r\n$-500\r\n^\r\n!Type:CCard\r\n" + transactions),
                  10);
        EXPECT_EQ(sink.store, fromOFX);
        EXPECT_EQ(sink.purges, std::vector<std::string>{"4970111122223333"});
        EXPECT_EQ(sink.prefs.importDate, CPMakeDate(31, 12, 2024));
        EXPECT_EQ(sink.balances, 0);   // the card's balance is not the account's
    }
    // Without an account block: the current card's statement.
    sink = FakeSink();
    sink.cardNumber = "4970 1111";
    Import("!Type:CCard\r\n" + transactions);
    EXPECT_EQ(sink.store, "ECCB\t10/03/24\tAMAZON EU MARKETPLACE\t-29,99\t4970 1111\t\r"
                          "ECCB\t12/03/24\tSNCF\t-45,00\t4970 1111\t\r");
    EXPECT_EQ(sink.purges, std::vector<std::string>{"4970 1111"});
    EXPECT_EQ(sink.prefs.importDate, 0u);
    // The bank section of a file that holds both stays main lines.
    sink = FakeSink();
    Import("!Type:Bank\r\nD09/03/2024\r\nT-5\r\nPPAIN\r\n^\r\n!Type:CCard\r\n" + transactions);
    EXPECT_EQ(sink.store.substr(0, sink.store.find("ECCB")), "OPER\t09/03/24\tPAIN\t-5,00\t\t\r");
    EXPECT_EQ(sink.prefs.importDate, CPMakeDate(9, 3, 2024));
}

TEST_F(StatementImportTest, ProbesLeaveTheSemicolonReaderAsTheirFormatsDo)
{
    File file("nothing any probe takes\r\n");
    ZEBQIFFindings findings;
    for (const SInt16 n : {16, 27, 29}) {
        file.streams.csv.SetSeparator(';');
        EXPECT_FALSE(ZEBGetStatementFormat(n).probe(CPFileSpec(), file.streams, findings));
        EXPECT_EQ(file.streams.csv.GetSeparator(), ',') << n;
    }
    for (const SInt16 n : {31, 34}) {
        file.streams.csv.SetSeparator('|');
        file.streams.csv.SetQuoted(true);
        EXPECT_FALSE(ZEBGetStatementFormat(n).probe(CPFileSpec(), file.streams, findings));
        EXPECT_EQ(file.streams.csv.GetSeparator(), '|') << n;
        EXPECT_TRUE(file.streams.csv.IsQuoted()) << n;
    }
    file.streams.csv.SetSeparator(',');
    EXPECT_EQ(ZEBFindStatementFormat(CPFileSpec(), file.streams, findings), 0);
    EXPECT_EQ(file.streams.csv.GetSeparator(), ';');   // probe 35 set it last
    EXPECT_EQ(file.handle.GetPosition(), 0u);
    for (SInt16 n = 1; n <= kZEBStatementFormatCount; ++n)
        EXPECT_EQ(ZEBGetStatementFormat(n).number, n);
    EXPECT_STREQ(ZEBGetStatementFormat(10).name, "QIF");
    EXPECT_STREQ(ZEBGetStatementFormat(11).name, "OFX");
}

TEST_F(StatementImportTest, CopyCollapsingBlanksMakesEveryRunOneBlank)
{
    File file("a   b;c  d\r\n  e");
    file.streams.csv.SetSeparator(',');
    CPHandleStream copy;
    auto reader = CopyCollapsingBlanks(file.streams, copy);
    EXPECT_EQ(file.streams.csv.GetSeparator(), ';');
    Str255 field;
    bool endOfLine = false;
    reader->ReadField(field, endOfLine);
    EXPECT_EQ(Text(field), "a b");
    reader->ReadField(field, endOfLine);
    EXPECT_EQ(Text(field), "c d");
    reader->ReadField(field, endOfLine);
    EXPECT_EQ(Text(field), " e");
}

TEST(CharacterSets, LooksLikeUTF8ByItsLeadBytes)
{
    for (const auto& [text, utf8] : std::vector<std::pair<std::string, bool>>{
             {"Caf\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"Caf\xE9", false}, {"plain", false}, {"", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CPLooksLikeUTF8(PString(text.c_str())), utf8);
    }
}

// The labels of the lines written, in UTF-8.
std::vector<std::string> Labels(const FakeSink& sink)
{
    std::vector<std::string> out;
    for (const ZEBInternetDataItem& line : sink.lines)
        out.push_back(PString(line.label).ToUTF8());
    return out;
}

// Every transaction list of a statement is read, whether its ledger balance follows
// the last one or stands between them; a statement without its closing tag takes no
// list of the next statement.
TEST_F(StatementImportTest, EveryTransactionListOfAStatementIsRead)
{
    using namespace ofxfixtures;
    sink.accountNumber = "12345678";
    EXPECT_EQ(Import(OFXTwoLists()), 11);
    EXPECT_EQ(sink.store, "OPER\t02/12/26\tBOULANGERIE\t-10,00\t\t\r"
                          "OPER\t07/12/26\tPHARMACIE\t-20,00\t\t\r"
                          "OPER\t08/12/26\tREMBOURSEMENT\t100,00\t\t\r");
    EXPECT_DOUBLE_EQ(sink.balance, 570);

    const std::string secondList = "<BANKTRANLIST>\r\n<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240319\r\n"
                                   "<TRNAMT>-7.80\r\n<FITID>T9\r\n<NAME>BOULANGERIE\r\n</STMTTRN>\r\n"
                                   "</BANKTRANLIST>\r\n";
    std::string balanceBetween = OFXBankSGML("\r\n", false);
    balanceBetween.insert(balanceBetween.find("</STMTRS>"), secondList);
    sink = FakeSink();
    Import(balanceBetween);
    EXPECT_EQ(Labels(sink), (std::vector<std::string>{"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE MARS",
                                                      "BOULANGERIE"}));
    EXPECT_DOUBLE_EQ(sink.balance, 2345.67);

    std::string card = OFXCard();
    card.insert(card.find("</CCSTMTRS>"), secondList);
    sink = FakeSink();
    Import(card);
    EXPECT_EQ(Labels(sink), (std::vector<std::string>{"AMAZON EU MARKETPLACE", "SNCF", "BOULANGERIE"}));

    std::string unclosed =
        SGML({BankStatement("00012345678", {{"DEBIT", "20240317", "-5.00", "FRAIS", "", ""}}, "", false),
              BankStatement("00012345678", {{"DEBIT", "20240318", "-6.00", "AGIOS", "", ""}}, "99.00", false)},
             "\r\n");
    unclosed.erase(unclosed.find("</STMTRS>"), 9);
    sink = FakeSink();
    Import(unclosed);
    EXPECT_EQ(Labels(sink), (std::vector<std::string>{"FRAIS", "AGIOS"}));
}

// The bytes with the first place of each text replaced.
std::string Replaced(std::string bytes, std::initializer_list<std::pair<std::string, std::string>> changes)
{
    for (const auto& [from, to] : changes)
        bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
}

// UTF-16 little-endian with its mark, as spreadsheets save "Unicode text".
std::string UTF16WithMark(const std::string& utf8)
{
    std::string out = "\xFF\xFE";
    size_t at = 0;
    char32_t c = 0;
    while (CPDecodeUTF8(utf8, at, c)) {
        out.push_back(char(c & 0xFF));
        out.push_back(char(c >> 8));
    }
    return out;
}

// What the file says of its encoding decides, for every reader: an OFX 1 header's
// CHARSET or ENCODING, an XML declaration, a byte-order mark. A file that says nothing
// is read as each reader guesses. The mark of a character the bank lost (U+FFFD) is one
// '?'.
TEST_F(StatementImportTest, TheEncodingAFileNamesDecidesHowItsTextReads)
{
    using namespace ofxfixtures;
    const std::string xmlLatin1 = Replaced(OFXBankXML("\n", 0, false),
                                           {{"UTF-8", "ISO-8859-1"}, {"VIR SALAIRE", "VIR SALAIRE \xC9T\xC9"}});
    const std::string sgmlUTF8 =
        Replaced(OFXBankSGML("\r\n", false), {{"ENCODING:USASCII", "ENCODING:UTF-8"}, {"CHARSET:1252", "CHARSET:NONE"},
                                              {"VIR SALAIRE", "VIR SALAIRE \xC3\x89T\xC3\x89"}});
    const std::string sgmlLatin9 =
        Replaced(OFXBankSGML("\r\n", false),
                 {{"CHARSET:1252", "CHARSET:ISO-8859-15"}, {"VIR SALAIRE", "VIR SALAIRE 12\xA4 \xBD" "uvre"}});
    const std::string dateOp = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
                               "01/03/2024;01/03/2024;CAF\xC3\x89 CR\xC3\x88ME;Divers;-1,00;0012345;COMPTE;100,00\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        SInt16 format;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"OFX 1 in Windows-1252 as its CHARSET:1252 says", OFXWindows1252(), 11,
         {"Facturette CB débitée N°4589 café", "CHEQUE N°8582011"}},
        {"QIF in UTF-8 with its mark", QIFWithByteOrderMark(), 10, {"Chèque 1234567", "Prélèvement ÉDF"}},
        {"OFX 2 in ISO-8859-1 as its declaration says", xmlLatin1, 11,
         {"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE ÉTÉ MARS"}},
        {"OFX 1 in UTF-8 as its ENCODING says", sgmlUTF8, 11,
         {"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE ÉTÉ MARS"}},
        {"OFX 1 in ISO-8859-15", sgmlLatin9, 11,
         {"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE 12€ œuvre MARS"}},
        {"bank CSV in UTF-8 with its mark", "\xEF\xBB\xBF" + dateOp, 6, {"CAFÉ CRÈME"}},
        {"bank CSV in UTF-16 with its mark", UTF16WithMark(dateOp), 6, {"CAFÉ CRÈME"}},
        {"a lost character in OFX 2 (UTF-8)", OFXLostCharacter(true), 11, {"CB CAF? PARIS"}},
        {"a lost character in an OFX that names nothing", OFXLostCharacter(false), 11, {"CB CAF? PARIS"}},
        {"a lost character in a QIF with its mark", "\xEF\xBB\xBF!Type:Bank\nD01/03/2024\nT-1\nPCAF\xEF\xBF\xBD\n^\n",
         10, {"CAF?"}},
        {"a QIF with its mark whose first record is plain",
         "\xEF\xBB\xBF!Type:Bank\nD01/03/2024\nT-1\nPSANS ACCENT\n^\nD02/03/2024\nT-2\nPD\xC3\xA9j\xC3\xA0 vu\n^\n", 10,
         {"SANS ACCENT", "Déjà vu"}},
        {"a QIF that names nothing: UTF-8 as the probe finds it", "!Type:Bank\nD01/03/2024\nT-1\nPCaf\xC3\xA9\n^\n", 10,
         {"Café"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        EXPECT_EQ(Import(c.bytes), c.format);
        EXPECT_EQ(Labels(sink), c.labels);
    }
}

// A <BALAMT> without text, or a <LEDGERBAL> without it, is no balance: the lines are
// taken and the balance asked, as for a statement without one.
TEST_F(StatementImportTest, AnEmptyLedgerBalanceGivesTheLinesAndTheQuestion)
{
    std::string withoutAmount = OFXEmptyBalance(false);
    withoutAmount.erase(withoutAmount.find("<BALAMT>\r\n"), 10);
    for (const auto& [name, bytes] :
         {std::pair{"SGML", OFXEmptyBalance(false)}, std::pair{"XML", OFXEmptyBalance(true)},
          std::pair{"without its <BALAMT>", withoutAmount}}) {
        SCOPED_TRACE(name);
        sink = FakeSink();
        sink.prefs.askImportSolde = 1;
        UInt32 written = 0;
        EXPECT_EQ(Import(bytes, true, &written), 11);
        EXPECT_EQ(written, 2u);
        EXPECT_EQ(Labels(sink), (std::vector<std::string>{"FRAIS", "REMISE"}));
        EXPECT_EQ(sink.balances, 0);
        EXPECT_EQ(sink.asked, 1);
    }
}

// A statement whose <CURDEF> is not the account's currency is refused naming both, the
// account's number given or not; a card statement too.
TEST_F(StatementImportTest, AStatementInAnotherCurrencyIsRefusedNamingBoth)
{
    for (const char* number : {"", "12345678"}) {
        SCOPED_TRACE(number);
        for (const char* currency : {"USD", "CAD"}) {
            sink = FakeSink();
            sink.accountNumber = number;
            try {
                Import(OFXInCurrency(currency));
                ADD_FAILURE() << "read";
            } catch (const CPException& e) {
                EXPECT_EQ(e.GetCode(), 0);
                EXPECT_EQ(e.GetMessage().ToUTF8(), std::string("son relevé est en ") + currency +
                                                       " (<CURDEF>) et ce compte en EUR : ses montants ne sont pas "
                                                       "ceux de ce compte.");
            }
            EXPECT_TRUE(sink.lines.empty());
        }
        sink = FakeSink();
        sink.accountNumber = number;
        Import(OFXInCurrency("eur"));
        EXPECT_EQ(sink.lines.size(), 3u);
    }
    std::string card = OFXCard();
    card.replace(card.find("<CURDEF>EUR"), 11, "<CURDEF>USD");
    sink = FakeSink();
    EXPECT_THROW(Import(card), CPException);
    EXPECT_TRUE(sink.lines.empty());
}

// A file of card statements alone gives no question of the bank account's balance; a
// file with the bank account's lines does.
TEST_F(StatementImportTest, CardStatementsAloneAskNoBankBalance)
{
    const std::string cardQIF = "!Type:CCard\r\nD10/03/2024\r\nT-29.99\r\nPAMAZON EU\r\n^\r\n";
    const std::string bankQIF = "!Type:Bank\r\nD09/03/2024\r\nT-5\r\nPPAIN\r\n^\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int asked;
    };
    for (const Case& c : {Case{"OFX card", OFXCard(), 0}, Case{"OFX card, XML", OFXCardXML(), 0},
                          Case{"QIF card", cardQIF, 0}, Case{"QIF bank and card", bankQIF + cardQIF, 1},
                          Case{"OFX bank without balance", OFXNoBalance(), 1}}) {
        SCOPED_TRACE(c.name);
        sink = FakeSink();
        sink.prefs.askImportSolde = 1;
        Import(c.bytes, true);
        EXPECT_FALSE(sink.lines.empty());
        EXPECT_EQ(sink.asked, c.asked);
    }
}

// The bank's error text is given whole when the alert has room for it, else cut after
// a whole word with "…"; the refusal always ends its sentence.
TEST_F(StatementImportTest, TheBanksErrorIsShownWholeOrCutAtAWord)
{
    const std::string message = "The request could not be processed because the customer's account holds an invalid "
                                "identification number; please contact your branch";
    const std::string before = "la banque a répondu par une erreur au lieu du relevé (erreur 2000 : « ";
    auto refusal = [&](UInt8 room) {
        sink = FakeSink();
        sink.room = room;
        try {
            Import(OFXStatementErrorSaying(message));
        } catch (const CPException& e) {
            return e.GetMessage().ToUTF8();
        }
        return std::string();
    };
    EXPECT_EQ(refusal(255), before + message + " »).");
    const std::string cut = refusal(160);
    EXPECT_LE(PString::FromUTF8(cut).GetLength(), 160);
    EXPECT_EQ(cut,
              before + "The request could not be processed because the customer's account holds an invalid… »).");
    // No room for a few words: the code alone.
    EXPECT_EQ(refusal(80), "la banque a répondu par une erreur au lieu du relevé (erreur 2000).");
}

} // namespace
