// The OFX fixtures read twice: by the statement reader and by libofx, an independent
// reader of the format. Dates (the day), amounts, names, memos, cheque numbers and the
// ledger balance must agree.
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
#include "core/text/PString.h"
#include "statements/ZEBOFXReader.h"
#include "tests/core/TempFolder.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct Transaction {
    int year = 0, month = 0, day = 0;
    double amount = 0;
    std::string name, memo, number;
};

struct Statement {
    std::vector<Transaction> transactions;
    bool balanceGiven = false;
    double balance = 0;
};

std::string Collapse(std::string text)
{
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
            Transaction t;
            if (data.date_posted_valid) {
                std::tm local{};
                const time_t when = data.date_posted;
                localtime_r(&when, &local);
                t.year = local.tm_year + 1900;
                t.month = local.tm_mon + 1;
                t.day = local.tm_mday;
            }
            t.amount = data.amount_valid ? data.amount : 0;
            t.name = data.name_valid ? Collapse(data.name) : "";
            t.memo = data.memo_valid ? Collapse(data.memo) : "";
            t.number = data.check_number_valid ? data.check_number : "";
            statement->transactions.push_back(t);
            return 0;
        },
        &out);
    ofx_set_statement_cb(
        context,
        [](const OfxStatementData data, void* user) -> int {
            auto* statement = static_cast<Statement*>(user);
            if (data.ledger_balance_valid) {
                statement->balanceGiven = true;
                statement->balance = data.ledger_balance;
            }
            return 0;
        },
        &out);
    libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
    return out;
}

Statement ReadWithOurs(const std::string& bytes)
{
    Statement out;
    CPHandleBytesStream handle;
    CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
    handle.SetPosition(0, kCPFromStart);
    CPTabCrStream tab(handle, true);
    ZEBOFXReader reader(tab);
    if (!CheckOFXHeader(reader))
        return out;
    SInt16 kind = 0;
    while (reader.FindMessageSet(kind)) {
        OFXStatementHeader header;
        while (reader.ReadStatementHeader(kind, header)) {
            OFXRecord record;
            while (ReadOFXRecord(reader, record)) {
                Transaction t;
                t.year = CPGetYear(record.date);
                t.month = CPGetMonth(record.date);
                t.day = CPGetDay(record.date);
                t.amount = record.amount;
                t.name = PString(record.name).ToStdString();
                t.memo = PString(record.memo).ToStdString();
                t.number = PString(record.number).ToStdString();
                out.transactions.push_back(t);
            }
            if (kind == kOFXBankStatement && reader.ReadLedgerBalance(out.balance))
                out.balanceGiven = true;
            reader.FindStatementEnd(kind);
        }
    }
    return out;
}

// Our reader's lines and balance are libofx's.
void ExpectSameLines(const Statement& ours, const Statement& oracle)
{
    ASSERT_EQ(ours.transactions.size(), oracle.transactions.size());
    for (size_t i = 0; i < ours.transactions.size(); ++i) {
        SCOPED_TRACE(i);
        const Transaction& a = ours.transactions[i];
        const Transaction& b = oracle.transactions[i];
        EXPECT_EQ(a.year, b.year);
        EXPECT_EQ(a.month, b.month);
        EXPECT_EQ(a.day, b.day);
        EXPECT_NEAR(a.amount, b.amount, 1e-9);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.memo, b.memo);
        EXPECT_EQ(a.number, b.number);
    }
    EXPECT_EQ(ours.balanceGiven, oracle.balanceGiven);
    if (oracle.balanceGiven) {
        EXPECT_NEAR(ours.balance, oracle.balance, 1e-9);
    }
}

class OFXOracleTest : public ServicesTest {};

TEST_F(OFXOracleTest, BothReadersAgreeOnEveryFixture)
{
    const std::vector<std::pair<std::string, std::string>> fixtures = {
        {"sgml-crlf.ofx", OFXBankSGML("\r\n", false)}, {"sgml-lf.ofx", OFXBankSGML("\n", false)},
        {"xml.ofx", OFXBankXML("\n", 0, false)},      {"xml-one-line.ofx", OFXBankXML("", 0, false)},
        {"two.ofx", OFXTwoStatements()},        {"card.ofx", OFXCard()},
        {"no-balance.ofx", OFXNoBalance()},
    };
    TempFolder folder;
    for (const auto& [name, bytes] : fixtures) {
        SCOPED_TRACE(name);
        folder.Write(name, bytes);
        const Statement oracle = ReadWithLibofx(folder.Path(name));
        const Statement ours = ReadWithOurs(bytes);
        ASSERT_FALSE(oracle.transactions.empty());
        ExpectSameLines(ours, oracle);
    }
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
    };
    const std::vector<size_t> counts = {5, 3, 2, 2};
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
