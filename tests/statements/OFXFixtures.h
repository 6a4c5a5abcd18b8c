// OFX statements as banks write them, built in their real bytes: SGML (version 1, leaf
// elements without closing tags) with a chosen line end, XML (version 2) on several
// lines or on one, two statements of two accounts, a statement without ledger balance,
// credit-card and savings statements, labels in CDATA sections; and what banks send
// that holds no statement to read: a broker's investment statement, a bank's error at
// the sign-on or instead of the statement, a bare sign-on, an account list, fields that
// do not read. The bank account is 00012345678.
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

// A <STATUS> aggregate: its code, severity and, when given, its message.
inline std::vector<std::string> Status(const std::string& code, const std::string& severity,
                                       const std::string& message, bool xml)
{
    std::vector<std::string> lines = {"<STATUS>", Leaf("CODE", code, xml), Leaf("SEVERITY", severity, xml)};
    if (!message.empty())
        lines.push_back(Leaf("MESSAGE", message, xml));
    lines.push_back("</STATUS>");
    return lines;
}

inline std::vector<std::string> SignOn(bool xml, const std::string& code = "0", const std::string& message = "")
{
    std::vector<std::string> lines = {"<SIGNONMSGSRSV1>", "<SONRS>"};
    for (const std::string& line : Status(code, code == "0" ? "INFO" : "ERROR", message, xml))
        lines.push_back(line);
    for (const std::string& line :
         {Leaf("DTSERVER", "20240320120000", xml), Leaf("LANGUAGE", "FRA", xml), std::string("</SONRS>"),
          std::string("</SIGNONMSGSRSV1>")})
        lines.push_back(line);
    return lines;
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
                                              const std::string& balance, bool xml,
                                              const std::string& type = "CHECKING")
{
    std::vector<std::string> lines = {"<STMTTRNRS>", Leaf("TRNUID", "1", xml), "<STATUS>", Leaf("CODE", "0", xml),
                                      Leaf("SEVERITY", "INFO", xml), "</STATUS>", "<STMTRS>",
                                      Leaf("CURDEF", "EUR", xml), "<BANKACCTFROM>", Leaf("BANKID", "30004", xml),
                                      Leaf("BRANCHID", "00123", xml), Leaf("ACCTID", account, xml),
                                      Leaf("ACCTTYPE", type, xml), "</BANKACCTFROM>", "<BANKTRANLIST>",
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

// The sign-on, then the statements in their message set (none without a set's name).
inline std::string SGML(const std::vector<std::vector<std::string>>& statements, const std::string& end,
                        const std::string& messageSet = "BANKMSGSRSV1",
                        const std::vector<std::string>& signOn = SignOn(false))
{
    std::vector<std::string> lines = {"<OFX>"};
    for (const std::string& line : signOn)
        lines.push_back(line);
    if (!messageSet.empty())
        lines.push_back("<" + messageSet + ">");
    for (const auto& statement : statements)
        for (const std::string& line : statement)
            lines.push_back(line);
    if (!messageSet.empty())
        lines.push_back("</" + messageSet + ">");
    lines.push_back("</OFX>");
    return SGMLHeader(end) + Join(lines, end);
}

inline std::string XMLHeader()
{
    return Join({"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
                 "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>"},
                "\n");
}

// The same in XML.
inline std::string XML(const std::vector<std::vector<std::string>>& statements,
                       const std::string& messageSet = "BANKMSGSRSV1")
{
    std::vector<std::string> lines = {"<OFX>"};
    for (const std::string& line : SignOn(true))
        lines.push_back(line);
    lines.push_back("<" + messageSet + ">");
    for (const auto& statement : statements)
        for (const std::string& line : statement)
            lines.push_back(line);
    lines.push_back("</" + messageSet + ">");
    lines.push_back("</OFX>");
    return XMLHeader() + Join(lines, "\n");
}

// A credit-card statement of the card 4970111122223333.
inline std::vector<std::string> CardStatement(const std::vector<Transaction>& transactions, bool xml)
{
    std::vector<std::string> statement = {"<CCSTMTTRNRS>", Leaf("TRNUID", "1", xml), "<STATUS>",
                                          Leaf("CODE", "0", xml), Leaf("SEVERITY", "INFO", xml), "</STATUS>",
                                          "<CCSTMTRS>", Leaf("CURDEF", "EUR", xml), "<CCACCTFROM>",
                                          Leaf("ACCTID", "4970111122223333", xml), "</CCACCTFROM>",
                                          "<BANKTRANLIST>", Leaf("DTSTART", "20240301", xml),
                                          Leaf("DTEND", "20240320", xml)};
    int id = 1;
    for (const Transaction& t : transactions)
        for (const std::string& line : TransactionLines(t, id++, xml))
            statement.push_back(line);
    for (const char* line : {"</BANKTRANLIST>", "</CCSTMTRS>", "</CCSTMTTRNRS>"})
        statement.push_back(line);
    return statement;
}

inline std::vector<Transaction> CardTransactions()
{
    return {{"DEBIT", "20240310", "-29.99", "AMAZON EU", "MARKETPLACE", ""}, {"DEBIT", "20240312", "-45.00", "SNCF", "", ""}};
}

// Labels in CDATA sections, as some banks write every text.
inline std::vector<Transaction> CDataTransactions()
{
    return {{"POS", "20240314", "-23.45", "<![CDATA[EFTPOS WDL HANDYWAY ALDI STORE]]>", "<![CDATA[ALDI 14/03]]>", ""},
            {"CREDIT", "20240318", "1500.00", "<![CDATA[VIR SALAIRE ACME]]>", "MARS", ""}};
}

// A broker's statement: its cash account's bank transactions inside <INVBANKTRAN>, or
// a trade alone.
inline std::vector<std::string> InvestmentStatement(bool bankTransactions)
{
    std::vector<std::string> lines = {"<INVSTMTTRNRS>", Leaf("TRNUID", "1", false)};
    for (const std::string& line : Status("0", "INFO", "", false))
        lines.push_back(line);
    for (const std::string& line :
         {std::string("<INVSTMTRS>"), Leaf("DTASOF", "20240320", false), Leaf("CURDEF", "EUR", false),
          std::string("<INVACCTFROM>"), Leaf("BROKERID", "courtier.example", false),
          Leaf("ACCTID", "00012345678", false), std::string("</INVACCTFROM>"), std::string("<INVTRANLIST>"),
          Leaf("DTSTART", "20240301", false), Leaf("DTEND", "20240320", false)})
        lines.push_back(line);
    if (bankTransactions) {
        int id = 1;
        for (const Transaction& t : std::vector<Transaction>{{"CREDIT", "20240305", "500.00", "DEPOT ESPECES", "", ""},
                                                             {"DEBIT", "20240311", "-12.00", "FRAIS DE GARDE", "", ""}}) {
            lines.push_back("<INVBANKTRAN>");
            for (const std::string& line : TransactionLines(t, id++, false))
                lines.push_back(line);
            lines.push_back(Leaf("SUBACCTFUND", "CASH", false));
            lines.push_back("</INVBANKTRAN>");
        }
    } else {
        for (const std::string& line :
             {std::string("<BUYSTOCK>"), std::string("<INVBUY>"), std::string("<INVTRAN>"), Leaf("FITID", "B1", false),
              Leaf("DTTRADE", "20240306", false), std::string("</INVTRAN>"), std::string("<SECID>"),
              Leaf("UNIQUEID", "FR0000120271", false), Leaf("UNIQUEIDTYPE", "ISIN", false), std::string("</SECID>"),
              Leaf("UNITS", "10", false), Leaf("UNITPRICE", "55.10", false), Leaf("TOTAL", "-551.00", false),
              Leaf("SUBACCTSEC", "CASH", false), Leaf("SUBACCTFUND", "CASH", false), std::string("</INVBUY>"),
              Leaf("BUYTYPE", "BUY", false), std::string("</BUYSTOCK>")})
            lines.push_back(line);
    }
    for (const std::string& line :
         {std::string("</INVTRANLIST>"), std::string("<INVBAL>"), Leaf("AVAILCASH", "488.00", false),
          Leaf("MARGINBALANCE", "0", false), Leaf("SHORTBALANCE", "0", false), std::string("</INVBAL>"),
          std::string("</INVSTMTRS>"), std::string("</INVSTMTTRNRS>")})
        lines.push_back(line);
    return lines;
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
    return SGML({CardStatement(CardTransactions(), false)}, "\r\n", "CREDITCARDMSGSRSV1");
}

inline std::string OFXCardXML()
{
    using namespace ofxfixtures;
    return XML({CardStatement(CardTransactions(), true)}, "CREDITCARDMSGSRSV1");
}

inline std::string OFXSavings()
{
    using namespace ofxfixtures;
    return SGML({BankStatement("00012345678", {{"INT", "20240315", "12.40", "INTERETS", "LIVRET A", ""},
                                               {"XFER", "20240318", "-200.00", "VIREMENT", "VERS COURANT", ""}},
                               "5210.40", false, "SAVINGS")},
                "\r\n");
}

// Names and memos in CDATA sections, SGML or XML.
inline std::string OFXCData(bool xml)
{
    using namespace ofxfixtures;
    const std::vector<std::string> statement = BankStatement("00012345678", CDataTransactions(), "2104.68", xml);
    return xml ? XML({statement}) : SGML({statement}, "\r\n");
}

// Labels with the character references libofx reads too (&amp; &lt; &gt;, decimal
// references of ASCII characters), and one inside a CDATA section (text as it stands).
inline std::vector<ofxfixtures::Transaction> EntityTransactions()
{
    return {{"DEBIT", "20240314", "-23.45", "AT&amp;T &lt;MOBILE&gt;", "PRLV &#65;&#66;C", ""},
            {"DEBIT", "20240315", "-7.10", "CAFE&#32;DU&#32;PORT", "<![CDATA[R&amp;D &#233;]]>", ""},
            {"CREDIT", "20240318", "1500.00", "VIR SALAIRE &amp;&amp; PRIME", "MARS", ""}};
}

inline std::string OFXEntities(bool xml)
{
    using namespace ofxfixtures;
    const std::vector<std::string> statement = BankStatement("00012345678", EntityTransactions(), "1469.45", xml);
    return xml ? XML({statement}) : SGML({statement}, "\r\n");
}

// A broker's investment statement, with or without its cash account's bank transactions.
inline std::string OFXInvestment(bool bankTransactions)
{
    using namespace ofxfixtures;
    return SGML({InvestmentStatement(bankTransactions)}, "\r\n", "INVSTMTMSGSRSV1");
}

// The bank refused the sign-on (15500 "Signon invalid"), and sent a statement anyway.
inline std::string OFXSignOnError()
{
    using namespace ofxfixtures;
    return SGML({BankStatement("00012345678", {{"DEBIT", "20240317", "-5.00", "FRAIS", "", ""}}, "100.00", false)},
                "\r\n", "BANKMSGSRSV1", SignOn(false, "15500", "Signon invalid"));
}

// The bank's error instead of the statement (2000 "General error").
inline std::string OFXStatementError()
{
    using namespace ofxfixtures;
    std::vector<std::string> response = {"<STMTTRNRS>", Leaf("TRNUID", "1", false)};
    for (const std::string& line : Status("2000", "ERROR", "General error", false))
        response.push_back(line);
    response.push_back("</STMTTRNRS>");
    return SGML({response}, "\r\n");
}

// A sign-on and nothing else.
inline std::string OFXBareSignOn()
{
    using namespace ofxfixtures;
    return SGML({}, "\r\n", "");
}

// The list of the customer's accounts, no statement.
inline std::string OFXAccountList()
{
    using namespace ofxfixtures;
    std::vector<std::string> list = {"<ACCTINFOTRNRS>", Leaf("TRNUID", "1", false)};
    for (const std::string& line : Status("0", "INFO", "", false))
        list.push_back(line);
    for (const std::string& line :
         {std::string("<ACCTINFORS>"), Leaf("DTACCTUP", "20240320", false), std::string("<ACCTINFO>"),
          Leaf("DESC", "Compte courant", false), std::string("<BANKACCTINFO>"), std::string("<BANKACCTFROM>"),
          Leaf("BANKID", "30004", false), Leaf("BRANCHID", "00123", false), Leaf("ACCTID", "00012345678", false),
          Leaf("ACCTTYPE", "CHECKING", false), std::string("</BANKACCTFROM>"), Leaf("SUPTXDL", "Y", false),
          Leaf("XFERSRC", "Y", false), Leaf("XFERDEST", "Y", false), Leaf("SVCSTATUS", "ACTIVE", false),
          std::string("</BANKACCTINFO>"), std::string("</ACCTINFO>"), std::string("</ACCTINFORS>"),
          std::string("</ACCTINFOTRNRS>")})
        list.push_back(line);
    return SGML({list}, "\r\n", "SIGNUPMSGSRSV1");
}

// Two bank statements, neither of the account 00012345678.
inline std::string OFXTwoOtherAccounts()
{
    using namespace ofxfixtures;
    return SGML({BankStatement("99999999", {{"DEBIT", "20240317", "-5.00", "AUTRE", "", ""}}, "111.11", false),
                 BankStatement("88888888", {{"DEBIT", "20240318", "-6.00", "ENCORE", "", ""}}, "222.22", false)},
                "\r\n");
}

// One transaction whose field does not read among two that do: "no-date" (no
// <DTPOSTED>), "dollar" (<TRNAMT>$120), "month-20" (<DTPOSTED>20122005), "no-amount".
inline std::string OFXBrokenField(const std::string& which)
{
    using namespace ofxfixtures;
    std::vector<Transaction> transactions = {{"DEBIT", "20240315", "-12.34", "CB CARREFOUR", "", ""},
                                             {"DEBIT", "20240316", "-7.80", "BOULANGERIE", "", ""},
                                             {"CREDIT", "20240318", "1500.00", "VIR SALAIRE", "", ""}};
    Transaction& broken = transactions[1];
    if (which == "dollar")
        broken.amount = "$120";
    else if (which == "month-20")
        broken.date = "20122005";
    else if (which == "no-amount")
        broken.amount.clear();
    else
        broken.date.clear();
    std::string bytes = SGML({BankStatement("00012345678", transactions, "100.00", false)}, "\r\n");
    // An empty field is left out whole.
    for (const char* empty : {"<DTPOSTED>\r\n", "<TRNAMT>\r\n"})
        for (size_t at; (at = bytes.find(empty)) != std::string::npos;)
            bytes.erase(at, std::string(empty).size());
    return bytes;
}

// One statement holding two transaction lists, as a bank wrote it: three lines, the
// first in the first list, the other two in the second; balance 570.00.
inline std::string OFXTwoLists()
{
    return
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
           "<DTSERVER>20261210</DTSERVER><LANGUAGE>FRA</LANGUAGE></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>"
           "<STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS><STMTRS>"
           "<CURDEF>EUR</CURDEF><BANKACCTFROM><BANKID>30004</BANKID><ACCTID>00012345678</ACCTID>"
           "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST><DTSTART>20261201</DTSTART><DTEND>20261205"
           "</DTEND><STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20261202</DTPOSTED><TRNAMT>-10.00</TRNAMT>"
           "<FITID>B1</FITID><NAME>BOULANGERIE</NAME></STMTTRN></BANKTRANLIST><BANKTRANLIST><DTSTART>20261206"
           "</DTSTART><DTEND>20261210</DTEND><STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20261207</DTPOSTED>"
           "<TRNAMT>-20.00</TRNAMT><FITID>B2</FITID><NAME>PHARMACIE</NAME></STMTTRN><STMTTRN><TRNTYPE>CREDIT"
           "</TRNTYPE><DTPOSTED>20261208</DTPOSTED><TRNAMT>100.00</TRNAMT><FITID>B3</FITID><NAME>REMBOURSEMENT"
           "</NAME></STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>570.00</BALAMT><DTASOF>20261210</DTASOF>"
           "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// An OFX 1 file in Windows-1252, as its CHARSET:1252 says: "Facturette CB débitée",
// "N°4589 café", "CHEQUE N°8582011"; balance 1203,45.
inline std::string OFXWindows1252()
{
    return
           "OFXHEADER:100\r\n"
           "DATA:OFXSGML\r\n"
           "VERSION:102\r\n"
           "SECURITY:NONE\r\n"
           "ENCODING:USASCII\r\n"
           "CHARSET:1252\r\n"
           "COMPRESSION:NONE\r\n"
           "OLDFILEUID:NONE\r\n"
           "NEWFILEUID:NONE\r\n"
           "\r\n"
           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20261208<LANGUAGE>FRA"
           "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
           "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>30004<BRANCHID>00001<ACCTID>00012345678<ACCTTYPE>CHECKING"
           "</BANKACCTFROM><BANKTRANLIST><DTSTART>20261201<DTEND>20261208<STMTTRN><TRNTYPE>DEBIT"
           "<DTPOSTED>20261202<TRNAMT>-23,90<FITID>A1<NAME>Facturette CB d\xE9" "bit\xE9" "e"
           "<MEMO>N\xB0" "4589 caf\xE9" "</STMTTRN><STMTTRN><TRNTYPE>CHECK<DTPOSTED>20261203<TRNAMT>-80,00"
           "<FITID>A2<NAME>CHEQUE N\xB0" "8582011</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>1203,45"
           "<DTASOF>20261208</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// A statement whose ledger balance is empty, in SGML or XML.
inline std::string OFXEmptyBalance(bool xml)
{
    using namespace ofxfixtures;
    std::vector<std::string> statement = BankStatement("00012345678",
                                                       {{"DEBIT", "20240317", "-5.00", "FRAIS", "", ""},
                                                        {"CREDIT", "20240318", "20.00", "REMISE", "", ""}},
                                                       "", xml);
    // <LEDGERBAL><BALAMT></BALAMT><DTASOF>... before the statement's end.
    statement.insert(statement.end() - 2, {"<LEDGERBAL>", Leaf("BALAMT", "", xml), Leaf("DTASOF", "20240320", xml),
                                           "</LEDGERBAL>"});
    return xml ? XML({statement}) : SGML({statement}, "\r\n");
}

// The main statement with its <CURDEF> in that currency.
inline std::string OFXInCurrency(const std::string& currency)
{
    std::string bytes = OFXBankSGML("\r\n", false);
    const size_t at = bytes.find("<CURDEF>EUR");
    bytes.replace(at, 11, "<CURDEF>" + currency);
    return bytes;
}

// The bank's error instead of the statement, with the long message it gave.
inline std::string OFXStatementErrorSaying(const std::string& message)
{
    using namespace ofxfixtures;
    std::vector<std::string> response = {"<STMTTRNRS>", Leaf("TRNUID", "1", false)};
    for (const std::string& line : Status("2000", "ERROR", message, false))
        response.push_back(line);
    response.push_back("</STMTTRNRS>");
    return SGML({response}, "\r\n");
}

// A label holding the mark of a character the bank lost (U+FFFD), in a file that names
// UTF-8 (its XML declaration) or one that names nothing (an SGML file without header).
inline std::string OFXLostCharacter(bool named)
{
    using namespace ofxfixtures;
    const std::vector<std::string> statement = BankStatement(
        "00012345678", {{"DEBIT", "20240317", "-5.00", "CB CAF\xEF\xBF\xBD PARIS", "", ""}}, "95.00", named);
    if (named)
        return XML({statement});
    const std::string sgml = SGML({statement}, "\r\n");
    return sgml.substr(sgml.find("<OFX>"));
}
