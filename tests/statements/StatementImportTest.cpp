// Statement files through the probes and the converters, on a small fake of the module:
// OFX (SGML, XML, one line, several statements, card statements) and QIF, each fixture
// in its real bytes, with the store text it gives, the balance and the filter date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/CPCharacterSet.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/PString.h"
#include "statements/ZEBOFXReader.h"
#include "statements/ZEBStatementImport.h"
#include "tests/statements/FakeStatementSink.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct File {
    explicit File(const std::string& bytes) : streams(handle)
    {
        if (!bytes.empty())
            CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
        handle.SetPosition(0, kCPFromStart);
    }
    CPHandleBytesStream handle;
    ZEBStatementStreams streams;
};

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
        EXPECT_EQ(e.GetCode(), 1);
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Date incorrecte\u00A0!");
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

} // namespace
