// The OFX fixtures read twice: by the statement reader and by libofx, an independent
// reader of the format. Dates (the day), amounts, names, memos (libofx's as far as Mac
// Roman holds their characters), cheque numbers, the ledger balance and the banks'
// statuses must agree. Where a field does not read, our
// reader says so and libofx makes a value up (a date of 1970, an amount of 0, a month
// carried into the next year): the test holds both to that. libofx's transactions of an
// investment account are none of ours: the file says it holds such a statement.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <libofx/libofx.h>

#include "core/CPDate.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/CPMacRoman.h"
#include "core/text/PString.h"
#include "statements/ZEBOFXReader.h"
#include "statements/ZEBStatementReader.h"
#include "tests/core/TempFolder.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct Transaction {
    int year = 0, month = 0, day = 0;
    double amount = 0;
    std::string name, memo, number;
    SInt16 fault = kOFXFieldsRead;   // ours: the field that did not read
    std::string faultText;
    long long posted = -1;           // libofx: the instant it gives
};

struct Statement {
    std::vector<Transaction> transactions;
    bool balanceGiven = false;
    bool balanceEmpty = false;   // ours: a <BALAMT> without text
    double balance = 0;
    std::vector<std::string> statuses;   // the sign-on's and the statement responses' codes, in order
    bool investment = false;             // an investment statement in the file
    std::vector<int> ends;               // each bank statement's <DTEND> as yyyymmdd, in order
};

// libofx's text (UTF-8) as the account can show it: in Mac Roman, a character it lacks
// as its nearest, runs of blanks made one.
std::string Shown(const char* utf8)
{
    std::string text = PString::FromUTF8(CPMacRomanToUTF8(CPUTF8ToNearestMacRoman(utf8))).ToUTF8();
    for (size_t at; (at = text.find("  ")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

Statement ReadWithLibofx(const std::string& path)
{
    Statement out;
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(
        context,
        [](const OfxTransactionData data, void* user) -> int {
            auto* statement = static_cast<Statement*>(user);
            if (data.account_ptr && data.account_ptr->account_type_valid &&
                data.account_ptr->account_type == OfxAccountData::OFX_INVESTMENT) {
                statement->investment = true;
                return 0;
            }
            Transaction t;
            if (data.date_posted_valid) {
                std::tm local{};
                const time_t when = data.date_posted;
                localtime_r(&when, &local);
                t.year = local.tm_year + 1900;
                t.month = local.tm_mon + 1;
                t.day = local.tm_mday;
                t.posted = static_cast<long long>(when);
            }
            t.amount = data.amount_valid ? data.amount : 0;
            t.name = data.name_valid ? Shown(data.name) : "";
            t.memo = data.memo_valid ? Shown(data.memo) : "";
            t.number = data.check_number_valid ? data.check_number : "";
            statement->transactions.push_back(t);
            return 0;
        },
        &out);
    ofx_set_statement_cb(
        context,
        [](const OfxStatementData data, void* user) -> int {
            auto* statement = static_cast<Statement*>(user);
            if (data.account_ptr && data.account_ptr->account_type_valid &&
                data.account_ptr->account_type == OfxAccountData::OFX_INVESTMENT)
                return 0;
            if (data.ledger_balance_valid) {
                statement->balanceGiven = true;
                statement->balance = data.ledger_balance;
            }
            if (data.date_end_valid && data.account_ptr && data.account_ptr->account_type_valid &&
                data.account_ptr->account_type != OfxAccountData::OFX_CREDITCARD) {
                std::tm local{};
                const time_t when = data.date_end;
                localtime_r(&when, &local);
                statement->ends.push_back((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
            }
            return 0;
        },
        &out);
    ofx_set_account_cb(
        context,
        [](const OfxAccountData data, void* user) -> int {
            if (data.account_type_valid && data.account_type == OfxAccountData::OFX_INVESTMENT)
                static_cast<Statement*>(user)->investment = true;
            return 0;
        },
        &out);
    ofx_set_status_cb(
        context,
        [](const OfxStatusData data, void* user) -> int {
            const std::string element = data.ofx_element_name_valid ? data.ofx_element_name : "";
            if (element == "SONRS" || element == "STMTTRNRS" || element == "CCSTMTTRNRS")
                static_cast<Statement*>(user)->statuses.push_back(data.code_valid ? std::to_string(data.code) : "");
            return 0;
        },
        &out);
    libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    return out;
}

Transaction Read(const OFXRecord& record)
{
    Transaction t;
    t.year = CPGetYear(record.date);
    t.month = CPGetMonth(record.date);
    t.day = CPGetDay(record.date);
    t.amount = record.amount;
    t.name = PString(record.name).ToUTF8();
    t.memo = PString(record.memo).ToUTF8();
    t.number = PString(record.number).ToStdString();
    t.fault = record.fault;
    t.faultText = PString(record.faultText).ToStdString();
    return t;
}

// The file's bytes, with the streams and the reader the import builds over them.
struct OurReading {
    explicit OurReading(const std::string& bytes)
        : file(Filled(handle, bytes)), streams(file), reader(streams.tab, streams.named)
    {
    }
    static CPStream& Filled(CPHandleBytesStream& handle, const std::string& bytes)
    {
        CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
        handle.SetPosition(0, kCPFromStart);
        return handle;
    }
    CPHandleBytesStream handle;
    CPStream& file;
    ZEBStatementStreams streams;
    ZEBOFXReader reader;
};

// As the import reads a file: the sign-on's status, every statement response of every
// message set, the transactions and the ledger balance of those that hold a statement.
Statement ReadWithOurs(const std::string& bytes)
{
    Statement out;
    OurReading reading(bytes);
    ZEBOFXReader& reader = reading.reader;
    if (!CheckOFXHeader(reader))
        return out;
    OFXStatus signOn;
    if (reader.ReadSignOnStatus(signOn))
        out.statuses.push_back(PString(signOn.code).ToStdString());
    out.investment = reader.HoldsInvestmentStatements();
    for (const OFXStatementResponse& response : reader.ReadStatementResponses()) {
        if (response.status.given)
            out.statuses.push_back(PString(response.status.code).ToStdString());
        if (!response.holdsStatement)
            continue;
        reader.EnterResponse(response);
        OFXStatementHeader header;
        if (reader.ReadStatementHeader(response.kind, header)) {
            OFXRecord record;
            while (ReadOFXRecord(reader, record))
                out.transactions.push_back(Read(record));
        }
        CPDate end = 0;
        if (response.kind == kOFXBankStatement && reader.ReadStatementEnd(response, end))
            out.ends.push_back(CPGetYear(end) * 10000 + CPGetMonth(end) * 100 + CPGetDay(end));
        SInt16 read = kOFXBalanceEmpty;
        if (response.kind == kOFXBankStatement && reader.ReadLedgerBalance(out.balance, &read)) {
            out.balanceGiven = read == kOFXBalanceRead;
            out.balanceEmpty = read == kOFXBalanceEmpty;
        }
        reader.LeaveResponse(response);
    }
    return out;
}

// In the calling order of the message sets and the statement headers.
std::vector<Transaction> ReadByHeaders(const std::string& bytes)
{
    std::vector<Transaction> out;
    OurReading reading(bytes);
    ZEBOFXReader& reader = reading.reader;
    if (!CheckOFXHeader(reader))
        return out;
    SInt16 kind = 0;
    while (reader.FindMessageSet(kind)) {
        OFXStatementHeader header;
        while (reader.ReadStatementHeader(kind, header)) {
            OFXRecord record;
            while (ReadOFXRecord(reader, record))
                out.push_back(Read(record));
            double balance = 0;
            if (kind == kOFXBankStatement)
                reader.ReadLedgerBalance(balance);
            reader.FindStatementEnd(kind);
        }
    }
    return out;
}

// Our reader's lines and balance are libofx's; a field ours could not read is one that
// libofx made up.
void ExpectSameLines(const Statement& ours, const Statement& oracle)
{
    ASSERT_EQ(ours.transactions.size(), oracle.transactions.size());
    for (size_t i = 0; i < ours.transactions.size(); ++i) {
        SCOPED_TRACE(i);
        const Transaction& a = ours.transactions[i];
        const Transaction& b = oracle.transactions[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.memo, b.memo);
        EXPECT_EQ(a.number, b.number);
        switch (a.fault) {
        case kOFXDateMissing: EXPECT_EQ(b.posted, 0); break;   // 1 January 1970
        case kOFXDateUnreadable: {
            // The text's month or day is not the one libofx gives.
            ASSERT_GE(a.faultText.size(), 8u);
            EXPECT_NE(std::to_string(b.year * 10000 + b.month * 100 + b.day), a.faultText.substr(0, 8));
            break;
        }
        case kOFXAmountMissing:
        case kOFXAmountUnreadable: EXPECT_EQ(b.amount, 0); break;
        default: break;
        }
        if (a.fault != kOFXDateMissing && a.fault != kOFXDateUnreadable) {
            EXPECT_EQ(a.year, b.year);
            EXPECT_EQ(a.month, b.month);
            EXPECT_EQ(a.day, b.day);
        }
        if (a.fault != kOFXAmountMissing && a.fault != kOFXAmountUnreadable) {
            EXPECT_NEAR(a.amount, b.amount, 1e-9);
        }
    }
    if (ours.balanceEmpty) {
        // An empty balance is none: libofx makes up 0.
        EXPECT_TRUE(!oracle.balanceGiven || oracle.balance == 0) << oracle.balance;
    } else {
        EXPECT_EQ(ours.balanceGiven, oracle.balanceGiven);
        if (oracle.balanceGiven) {
            EXPECT_NEAR(ours.balance, oracle.balance, 1e-9);
        }
    }
    EXPECT_EQ(ours.statuses, oracle.statuses);
    EXPECT_EQ(ours.investment, oracle.investment);
    // The end each bank statement says it runs to, which the filter date does not pass.
    EXPECT_EQ(ours.ends, oracle.ends);
}

class OFXOracleTest : public ServicesTest {};

struct Fixture {
    std::string name;
    std::string bytes;
    size_t transactions;                  // libofx's of a bank or card account
    std::vector<SInt16> faults = {};      // ours, by transaction, when a field does not read
    // The statement with its elements in the order of the OFX DTD, for libofx: in SGML a
    // MEMO written before the other elements of its transaction (as banks write it) loses
    // libofx that transaction's fields, and the reader reads it as in that order.
    std::string inOrder = {};
};

// Every OFX fixture of the tests and the fuzz seeds.
std::vector<Fixture> Fixtures()
{
    return {
        {"sgml-crlf.ofx", OFXBankSGML("\r\n", false), 3},
        {"sgml-lf.ofx", OFXBankSGML("\n", false), 3},
        {"sgml-crlf-memo-first.ofx", OFXBankSGML("\r\n"), 3, {}, OFXBankSGML("\r\n", false)},
        {"sgml-cr.ofx", OFXBankSGML("\r"), 3, {}, OFXBankSGML("\r", false)},
        {"xml.ofx", OFXBankXML("\n", 0, false), 3},
        {"xml-memo-first.ofx", OFXBankXML("\n"), 3},
        {"xml-one-line.ofx", OFXBankXML("", 0, false), 3},
        {"xml-one-line-padded.ofx", OFXBankXML("", 300), 3},
        {"two.ofx", OFXTwoStatements(), 2},
        {"two-other-accounts.ofx", OFXTwoOtherAccounts(), 2},
        {"card.ofx", OFXCard(), 2},
        {"card-xml.ofx", OFXCardXML(), 2},
        {"savings.ofx", OFXSavings(), 2},
        {"no-balance.ofx", OFXNoBalance(), 1},
        {"cdata-sgml.ofx", OFXCData(false), 2},
        {"cdata-xml.ofx", OFXCData(true), 2},
        {"entities-sgml.ofx", OFXEntities(false), 3},
        {"entities-xml.ofx", OFXEntities(true), 3},
        {"investment.ofx", OFXInvestment(false), 0},
        {"investment-cash.ofx", OFXInvestment(true), 0},
        {"signon-error.ofx", OFXSignOnError(), 1},
        {"statement-error.ofx", OFXStatementError(), 0},
        {"bare-signon.ofx", OFXBareSignOn(), 0},
        {"account-list.ofx", OFXAccountList(), 0},
        {"no-date.ofx", OFXBrokenField("no-date"), 3, {0, kOFXDateMissing, 0}},
        {"no-amount.ofx", OFXBrokenField("no-amount"), 3, {0, kOFXAmountMissing, 0}},
        {"dollar.ofx", OFXBrokenField("dollar"), 3, {0, kOFXAmountUnreadable, 0}},
        {"month-20.ofx", OFXBrokenField("month-20"), 3, {0, kOFXDateUnreadable, 0}},
        {"two-lists.ofx", OFXTwoLists(), 3},
        {"windows-1252.ofx", OFXWindows1252(), 2},
        {"empty-balance-sgml.ofx", OFXEmptyBalance(false), 2},
        {"empty-balance-xml.ofx", OFXEmptyBalance(true), 2},
        {"dollars.ofx", OFXInCurrency("USD"), 3},
        {"lost-character.ofx", OFXLostCharacter(true), 1},
        // Banks' files: a header written indented, two statements that meet within a day.
        {"ofx-entete-indente-1252.ofx", ReadSeed("ofx", "ofx-entete-indente-1252.ofx"), 2},
        {"ofx-releve-1-finit-en-cours-de-journee.ofx", ReadSeed("ofx", "ofx-releve-1-finit-en-cours-de-journee.ofx"), 3},
        {"ofx-releve-2-chevauche.ofx", ReadSeed("ofx", "ofx-releve-2-chevauche.ofx"), 4},
    };
}

TEST_F(OFXOracleTest, BothReadersAgreeOnEveryFixture)
{
    TempFolder folder;
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        folder.Write(fixture.name, fixture.inOrder.empty() ? fixture.bytes : fixture.inOrder);
        const Statement oracle = ReadWithLibofx(folder.Path(fixture.name));
        if (!fixture.inOrder.empty()) {
            folder.Write("unordered-" + fixture.name, fixture.bytes);
            const Statement lost = ReadWithLibofx(folder.Path("unordered-" + fixture.name));
            ASSERT_EQ(lost.transactions.size(), fixture.transactions);
            EXPECT_EQ(lost.transactions[1].amount, 0);
            EXPECT_EQ(lost.transactions[1].number, "");
        }
        const Statement ours = ReadWithOurs(fixture.bytes);
        ASSERT_EQ(oracle.transactions.size(), fixture.transactions);
        ExpectSameLines(ours, oracle);
        std::vector<SInt16> faults;
        for (const Transaction& t : ours.transactions)
            faults.push_back(t.fault);
        if (fixture.faults.empty()) {
            EXPECT_EQ(faults, std::vector<SInt16>(ours.transactions.size(), kOFXFieldsRead));
            // The message sets and statement headers read in their order give the same lines.
            const std::vector<Transaction> byHeaders = ReadByHeaders(fixture.bytes);
            ASSERT_EQ(byHeaders.size(), ours.transactions.size());
            for (size_t i = 0; i < byHeaders.size(); ++i) {
                EXPECT_EQ(byHeaders[i].name, ours.transactions[i].name);
                EXPECT_EQ(byHeaders[i].amount, ours.transactions[i].amount);
            }
        } else {
            EXPECT_EQ(faults, fixture.faults);
        }
    }
}

// What the fixtures that hold nothing to read say of themselves, as libofx reads them.
TEST_F(OFXOracleTest, FilesWithoutAStatementToReadSayWhatTheyHold)
{
    TempFolder folder;
    struct Case {
        std::string name, bytes;
        std::vector<std::string> statuses;
        bool investment;
    };
    const std::vector<Case> cases = {
        {"investment.ofx", OFXInvestment(false), {"0"}, true},
        {"investment-cash.ofx", OFXInvestment(true), {"0"}, true},
        {"signon-error.ofx", OFXSignOnError(), {"15500", "0"}, false},
        {"statement-error.ofx", OFXStatementError(), {"0", "2000"}, false},
        {"bare-signon.ofx", OFXBareSignOn(), {"0"}, false},
        {"account-list.ofx", OFXAccountList(), {"0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.name, c.bytes);
        const Statement oracle = ReadWithLibofx(folder.Path(c.name));
        EXPECT_EQ(oracle.statuses, c.statuses);
        EXPECT_EQ(oracle.investment, c.investment);
        ExpectSameLines(ReadWithOurs(c.bytes), oracle);
    }
    // The bank's own words.
    CPHandleBytesStream handle;
    const std::string bytes = OFXStatementError();
    CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
    handle.SetPosition(0, kCPFromStart);
    CPTabCrStream tab(handle, true);
    ZEBOFXReader reader(tab);
    ASSERT_TRUE(CheckOFXHeader(reader));
    SInt16 kind = 0;
    ASSERT_TRUE(reader.FindMessageSet(kind));
    OFXStatementResponse response;
    ASSERT_TRUE(reader.ReadStatementResponse(kind, response));
    EXPECT_FALSE(response.holdsStatement);
    EXPECT_FALSE(response.status.Succeeded());
    EXPECT_EQ(PString(response.status.message).ToStdString(), "General error");
    EXPECT_FALSE(reader.ReadStatementResponse(kind, response));
}

// The elements of a fixture's body, from "<OFX>" on, one a piece: "<TAG>value" and
// "</TAG>" (an XML leaf gives both); the header before it, as it stands.
struct Pieces {
    std::string header;
    std::vector<std::string> elements;
};

Pieces Split(const std::string& bytes)
{
    Pieces out;
    const size_t body = bytes.find("<OFX>");
    out.header = bytes.substr(0, body);
    std::string piece;
    for (size_t i = body; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n')
            continue;
        // A CDATA section is text of its element.
        if (bytes.compare(i, 9, "<![CDATA[") == 0) {
            const size_t end = bytes.find("]]>", i);
            piece += bytes.substr(i, end + 3 - i);
            i = end + 2;
            continue;
        }
        if (c == '<' && !piece.empty()) {
            out.elements.push_back(piece);
            piece.clear();
        }
        piece.push_back(c);
    }
    if (!piece.empty())
        out.elements.push_back(piece);
    return out;
}

// What goes between two elements: the previous and next ones, the place of the next,
// and whether both lie inside one transaction.
using Separator = std::function<std::string(const std::string& previous, const std::string& next, size_t index,
                                            bool inTransaction)>;

std::string Lay(const Pieces& pieces, const Separator& separator)
{
    std::string out = pieces.header;
    bool inTransaction = false;
    for (size_t i = 0; i < pieces.elements.size(); ++i) {
        const std::string& element = pieces.elements[i];
        if (i)
            out += separator(pieces.elements[i - 1], element, i, inTransaction);
        if (element == "<STMTTRN>")
            inTransaction = true;
        else if (element == "</STMTTRN>")
            inTransaction = false;
        out += element;
    }
    return out + "\r\n";
}

bool Closes(const std::string& element) { return element.size() > 1 && element[1] == '/'; }

void ExpectSameAsLibofx(const std::string& name, const std::string& bytes, size_t expected, TempFolder& folder)
{
    SCOPED_TRACE(name);
    SCOPED_TRACE(bytes);
    folder.Write("layout.ofx", bytes);
    const Statement oracle = ReadWithLibofx(folder.Path("layout.ofx"));
    const Statement ours = ReadWithOurs(bytes);
    ASSERT_EQ(oracle.transactions.size(), expected);
    ExpectSameLines(ours, oracle);
}

// Every way of breaking the lines between elements, in SGML and XML, reads as libofx reads it.
TEST_F(OFXOracleTest, EveryLayoutOfTheElementsReadsAsLibofxReadsIt)
{
    std::vector<ofxfixtures::Transaction> five = ofxfixtures::MainTransactions(false);
    five.push_back({"DEBIT", "20240319", "-7.80", "BOULANGERIE", "PAIN", ""});
    five.push_back({"CHECK", "20240319", "-250.00", "CHEQUE", "", "1234568"});
    const std::vector<std::pair<std::string, std::string>> files = {
        {"SGML", ofxfixtures::SGML({ofxfixtures::BankStatement("00012345678", five, "2345.67", false)}, "\r\n")},
        {"XML", OFXBankXML("\n", 0, false)},
        {"SGML card", OFXCard()},
        {"SGML two statements", OFXTwoStatements()},
        {"XML card", OFXCardXML()},
        {"SGML savings", OFXSavings()},
        {"SGML CDATA", OFXCData(false)},
        {"XML CDATA", OFXCData(true)},
    };
    const std::vector<size_t> counts = {5, 3, 2, 2, 2, 2, 2, 2};
    std::mt19937 random(126);
    const std::vector<std::pair<std::string, Separator>> layouts = {
        {"one element a line", [](auto&, auto&, size_t, bool) { return std::string("\r\n"); }},
        {"LF", [](auto&, auto&, size_t, bool) { return std::string("\n"); }},
        {"CR", [](auto&, auto&, size_t, bool) { return std::string("\r"); }},
        {"all on one line", [](auto&, auto&, size_t, bool) { return std::string(); }},
        {"a transaction a line",
         [](auto&, auto&, size_t, bool inTransaction) { return std::string(inTransaction ? "" : "\r\n"); }},
        {"a transaction a line, LF",
         [](auto&, auto&, size_t, bool inTransaction) { return std::string(inTransaction ? "" : "\n"); }},
        {"everything but the transactions on one line",
         [](auto&, auto&, size_t, bool inTransaction) { return std::string(inTransaction ? "\r\n" : ""); }},
        {"an aggregate a line",
         [](const std::string&, const std::string& next, size_t, bool) {
             return std::string(next.find('>') + 1 == next.size() && !Closes(next) ? "\r\n" : "");
         }},
        {"indented with blanks and tabs",
         [](auto&, auto&, size_t index, bool) { return std::string(index % 2 ? "\r\n  " : "\n\t\t"); }},
        {"closing tags on their own line",
         [](auto&, const std::string& next, size_t, bool) { return std::string(Closes(next) ? "\n" : ""); }},
        {"broken anywhere", [&random](auto&, auto&, size_t, bool) {
             static const char* const kBreaks[] = {"", "\r\n", "\n", "\r", "", " \r\n", "\t\n", ""};
             return std::string(kBreaks[random() % 8]);
         }},
    };
    TempFolder folder;
    for (size_t f = 0; f < files.size(); ++f) {
        for (const auto& [layout, separator] : layouts)
            ExpectSameAsLibofx(files[f].first + ", " + layout, Lay(Split(files[f].second), separator), counts[f],
                               folder);
    }
}

} // namespace
