// OFX statements as banks write them, built in their real bytes: SGML (version 1, leaf
// elements without closing tags) with a chosen line end, XML (version 2) on several
// lines or on one, two statements of two accounts, a statement without ledger balance,
// a credit-card statement. The bank account is 00012345678.
#pragma once

#include <string>
#include <vector>

namespace ofxfixtures {

inline std::string Join(const std::vector<std::string>& lines, const std::string& end)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + end;
    return out;
}

// Leaf elements: "<TAG>value" in SGML, "<TAG>value</TAG>" in XML.
inline std::string Leaf(const std::string& tag, const std::string& value, bool xml)
{
    return "<" + tag + ">" + value + (xml ? "</" + tag + ">" : "");
}

struct Transaction {
    std::string type, date, amount, name, memo, number;
    bool memoFirst = false;
};

inline std::vector<std::string> SignOn(bool xml)
{
    return {"<SIGNONMSGSRSV1>", "<SONRS>", "<STATUS>", Leaf("CODE", "0", xml), Leaf("SEVERITY", "INFO", xml),
            "</STATUS>", Leaf("DTSERVER", "20240320120000", xml), Leaf("LANGUAGE", "FRA", xml), "</SONRS>",
            "</SIGNONMSGSRSV1>"};
}

inline std::vector<std::string> TransactionLines(const Transaction& t, int id, bool xml)
{
    std::vector<std::string> lines = {"<STMTTRN>", Leaf("TRNTYPE", t.type, xml)};
    if (t.memoFirst && !t.memo.empty())
        lines.push_back(Leaf("MEMO", t.memo, xml));
    lines.push_back(Leaf("DTPOSTED", t.date, xml));
    lines.push_back(Leaf("TRNAMT", t.amount, xml));
    lines.push_back(Leaf("FITID", "T" + std::to_string(id), xml));
    if (!t.number.empty())
        lines.push_back(Leaf("CHECKNUM", t.number, xml));
    lines.push_back(Leaf("NAME", t.name, xml));
    if (!t.memoFirst && !t.memo.empty())
        lines.push_back(Leaf("MEMO", t.memo, xml));
    lines.push_back("</STMTTRN>");
    return lines;
}

inline std::vector<std::string> BankStatement(const std::string& account, const std::vector<Transaction>& transactions,
                                              const std::string& balance, bool xml)
{
    std::vector<std::string> lines = {"<STMTTRNRS>", Leaf("TRNUID", "1", xml), "<STATUS>", Leaf("CODE", "0", xml),
                                      Leaf("SEVERITY", "INFO", xml), "</STATUS>", "<STMTRS>",
                                      Leaf("CURDEF", "EUR", xml), "<BANKACCTFROM>", Leaf("BANKID", "30004", xml),
                                      Leaf("BRANCHID", "00123", xml), Leaf("ACCTID", account, xml),
                                      Leaf("ACCTTYPE", "CHECKING", xml), "</BANKACCTFROM>", "<BANKTRANLIST>",
                                      Leaf("DTSTART", "20240301", xml), Leaf("DTEND", "20240320", xml)};
    int id = 1;
    for (const Transaction& t : transactions)
        for (const std::string& line : TransactionLines(t, id++, xml))
            lines.push_back(line);
    lines.push_back("</BANKTRANLIST>");
    if (!balance.empty())
        for (const std::string& line :
             {std::string("<LEDGERBAL>"), Leaf("BALAMT", balance, xml), Leaf("DTASOF", "20240320", xml),
              std::string("</LEDGERBAL>")})
            lines.push_back(line);
    lines.push_back("</STMTRS>");
    lines.push_back("</STMTTRNRS>");
    return lines;
}

// memoFirst: the cheque's MEMO before its other elements (which the OFX DTD does not
// allow, but banks write).
inline std::vector<Transaction> MainTransactions(bool memoFirst = true)
{
    return {
        {"DEBIT", "20240315", "-12.34", "CB  CARREFOUR", "CB CARREFOUR 14/03", ""},
        {"CHECK", "20240316120000[+1:CET]", "-12.5", "CHEQUE", "CHEQUE", "1234567", memoFirst},
        {"CREDIT", "20240318", "1500.00", "VIR SALAIRE", "MARS", ""},
    };
}

inline std::string SGMLHeader(const std::string& end)
{
    return Join({"OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE", "ENCODING:USASCII",
                 "CHARSET:1252", "COMPRESSION:NONE", "OLDFILEUID:NONE", "NEWFILEUID:NONE", ""},
                end);
}

inline std::string SGML(const std::vector<std::vector<std::string>>& statements, const std::string& end,
                        const std::string& messageSet = "BANKMSGSRSV1")
{
    std::vector<std::string> lines = {"<OFX>"};
    for (const std::string& line : SignOn(false))
        lines.push_back(line);
    lines.push_back("<" + messageSet + ">");
    for (const auto& statement : statements)
        for (const std::string& line : statement)
            lines.push_back(line);
    lines.push_back("</" + messageSet + ">");
    lines.push_back("</OFX>");
    return SGMLHeader(end) + Join(lines, end);
}

} // namespace ofxfixtures

inline std::string OFXBankSGML(const std::string& end, bool memoFirst = true)
{
    using namespace ofxfixtures;
    return SGML({BankStatement("00012345678", MainTransactions(memoFirst), "2345.67", false)}, end);
}

// padding: the length of a comment put before "<OFX>".
inline std::string OFXBankXML(const std::string& end, size_t padding = 0, bool memoFirst = true)
{
    using namespace ofxfixtures;
    std::vector<std::string> lines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
        "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>"};
    if (padding)
        lines.push_back("<!-- " + std::string(padding, 'x') + " -->");
    lines.push_back("<OFX>");
    for (const std::string& line : SignOn(true))
        lines.push_back(line);
    lines.push_back("<BANKMSGSRSV1>");
    for (const std::string& line : BankStatement("00012345678", MainTransactions(memoFirst), "2345.67", true))
        lines.push_back(line);
    lines.push_back("</BANKMSGSRSV1>");
    lines.push_back("</OFX>");
    return Join(lines, end);
}

inline std::string OFXTwoStatements()
{
    using namespace ofxfixtures;
    return SGML({BankStatement("99999999", {{"DEBIT", "20240317", "-5.00", "AUTRE", "", ""}}, "111.11", false),
                 BankStatement("00012345678", {{"ATM", "20240317", "-40.00", "RETRAIT DAB", "", ""}}, "2345.67", false)},
                "\r\n");
}

inline std::string OFXNoBalance()
{
    using namespace ofxfixtures;
    return SGML({BankStatement("00012345678", {{"DEBIT", "20240317", "-5.00", "FRAIS", "", ""}}, "", false)}, "\r\n");
}

inline std::string OFXCard()
{
    using namespace ofxfixtures;
    std::vector<std::string> statement = {"<CCSTMTTRNRS>", Leaf("TRNUID", "1", false), "<STATUS>",
                                          Leaf("CODE", "0", false), Leaf("SEVERITY", "INFO", false), "</STATUS>",
                                          "<CCSTMTRS>", Leaf("CURDEF", "EUR", false), "<CCACCTFROM>",
                                          Leaf("ACCTID", "4970111122223333", false), "</CCACCTFROM>",
                                          "<BANKTRANLIST>", Leaf("DTSTART", "20240301", false),
                                          Leaf("DTEND", "20240320", false)};
    int id = 1;
    for (const Transaction& t : std::vector<Transaction>{{"DEBIT", "20240310", "-29.99", "AMAZON EU", "MARKETPLACE", ""},
                                                         {"DEBIT", "20240312", "-45.00", "SNCF", "", ""}})
        for (const std::string& line : TransactionLines(t, id++, false))
            statement.push_back(line);
    for (const char* line : {"</BANKTRANLIST>", "</CCSTMTRS>", "</CCSTMTTRNRS>"})
        statement.push_back(line);
    return SGML({statement}, "\r\n", "CREDITCARDMSGSRSV1");
}
