// The bank layouts of delimited statement files: each row a file in its real bytes and
// name, the probe that takes it when all 36 are asked in order, the store text its
// converter writes on the fake module, the bank balance with its date and the filter
// date after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/PString.h"
#include "statements/ZEBFixedWidthFormat.h"
#include "statements/ZEBGuardedFormats.h"
#include "statements/ZEBPaymentServiceFormat.h"
#include "statements/ZEBStatementImport.h"
#include "tests/core/TempFolder.h"
#include "tests/statements/FakeStatementSink.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::string Lines(const std::vector<std::string>& lines, const std::string& end)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + end;
    return out;
}

// NatureOperationCSV: é written as e9 (Windows Latin-1) or 8e (Mac Roman).
std::string NatureFile(const std::string& e, const std::string& end, const std::string& account = "FR76 0012345 COMPTE")
{
    return Lines({"BANQUE POPULAIRE;", account + ";M DUPONT", "CTE PART;", "Solde au;14/03/2024",
                  "Solde;1 234,56;EUR", "",
                  "Date;Nature de l'op" + e + "ration;D" + e + "bit;Cr" + e + "dit;Monnaie;Date de valeur;Libell" + e +
                      " interbancaire",
                  "15/03/2024;CB SHOP 14/03 ;-12,50;;EUR;15/03/2024;CB", ";;;;;;",
                  "16/03/2024;CHEQUE 1234567;-50,00;;EUR;16/03/2024;CHQ", "18/03/2024;VIR RECU;;100,00;EUR;18/03/2024;VIR",
                  "Total", "19/03/2024;APRES LE TOTAL;-1,00;;EUR;19/03/2024;X"},
                 end);
}

const std::string kNatureStore = "OPER\t15/03/24\tCB SHOP 14/03\t-12,50\t\t\r"
                                 "OPER\t16/03/24\tCHEQUE 1234567\t-50,00\t\t\r"
                                 "OPER\t18/03/24\tVIR RECU\t100,00\t\t\r";

std::string AncienSoldeFile(const std::string& second, const std::string& end, const std::string& label = "  CB SHOP  ")
{
    return Lines({"RELEVE DE COMPTE", second, "0012345 COMPTE CHEQUE", "", "Ancien Solde : 1000,00",
                  "du 01/03/2024 au 15/03/2024", "Solde au 15/03/2024 1 234,56 EUR", "",
                  "Date operation;Date de Valeur;Libelle;Montant;Devise", "----",
                  "15/03/2024;15/03/2024;" + label + ";-12,50;EUR", "16/03/2024;16/03/2024;PAIEMENT USA;-10,00;USD"},
                 end);
}

struct Row {
    const char* name;
    std::string file;      // its name
    std::string bytes;
    SInt16 probe;          // 0: none, the QIF fallback
    std::string store;
    bool balanceSet = false;
    double balance = 0;
    CPDate filterAfter = 0;
    std::string accountNumber = "0012345";
    bool cardMode = false;
    CPDate balanceDate = 0;   // 0: today
    CPDate filterBefore = 0;
    bool ask = false;         // the settings and the import ask for the balance
    int asked = 0;
    std::string refusal = "";   // the reason a file the probe took is refused, nothing read
};

// A file its probe takes that gives nothing: refused, with the reason.
Row Refused(Row row, const char* reason = "il ne contient aucune opération lisible.")
{
    row.refusal = reason;
    return row;
}

class StatementLayoutsTest : public ServicesTest {
protected:
    void SetUp() override { services.SetNow(2024, 3, 20); }

    void Check(const Row& row)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const CPFileSpec file = folder.Spec(row.file);
        CPHandleBytesStream handle;
        if (!row.bytes.empty())
            CPStreamWriteBytes(handle, row.bytes.data(), UInt32(row.bytes.size()));
        handle.SetPosition(0, kCPFromStart);
        ZEBStatementStreams streams(handle);
        FakeSink sink;
        sink.accountNumber = row.accountNumber;
        sink.cardMode = row.cardMode;
        sink.cardNumber = "4970 1111";
        sink.prefs.importDate = row.filterBefore;
        sink.prefs.askImportSolde = row.ask;
        ZEBQIFFindings findings;
        const SInt16 probe = ZEBFindStatementFormat(file, streams, findings);
        EXPECT_EQ(probe, row.probe);
        UInt32 written = 0;
        try {
            ZEBRunStatementConverter(probe, sink, streams, findings, false, row.ask, written);
            EXPECT_TRUE(row.refusal.empty()) << "not refused";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetMessage().ToUTF8(), row.refusal.empty() ? "(no refusal)" : row.refusal);
        }
        EXPECT_EQ(sink.asked, row.asked);
        if (row.probe != 0) {   // what the QIF fallback makes of another layout is its own
            EXPECT_EQ(sink.store, row.store);
        }
        EXPECT_EQ(sink.balances != 0, row.balanceSet);
        if (row.balanceSet) {
            EXPECT_DOUBLE_EQ(sink.balance, row.balance);
            EXPECT_EQ(sink.balanceDate, row.balanceDate ? row.balanceDate : CPGetCurrentDate());
        }
        EXPECT_EQ(sink.prefs.importDate, row.filterAfter);
    }
};

TEST_F(StatementLayoutsTest, BalanceHeaderLayouts)
{
    const CPDate march18 = CPMakeDate(18, 3, 2024), march16 = CPMakeDate(16, 3, 2024);
    const std::string longLabel(200, 'L');
    const std::vector<Row> rows = {
        {"NatureOperationCSV, Windows Latin-1, CR LF", "RELEVE.CSV", NatureFile("\xE9", "\r\n"), 1, kNatureStore, true,
         1234.56, march18},
        {"NatureOperationCSV, Mac Roman, LF", "releve.csv", NatureFile("\x8E", "\n"), 1, kNatureStore, true, 1234.56,
         march18},
        {"NatureOperationCSV, last line ends the file", "releve.csv",
         NatureFile("\xE9", "\r\n").substr(0, NatureFile("\xE9", "\r\n").find("Total")), 1, kNatureStore, true,
         1234.56, march18},
        {"NatureOperationCSV under another name", "releve.txt", NatureFile("\xE9", "\r\n"), 0, "", false, 0, 0},
        {"NatureOperationCSV of another account", "releve.csv", NatureFile("\xE9", "\r\n", "FR76 0099999 COMPTE"), 1,
         "", false, 0, 0},
        {"NatureOperationCSV in card mode", "releve.csv", NatureFile("\xE9", "\r\n"), 1,
         "ECCB\t15/03/24\tCB SHOP 14/03\t-12,50\t4970 1111\t\rECCB\t16/03/24\tCHEQUE 1234567\t-50,00\t4970 1111\t\r"
         "ECCB\t18/03/24\tVIR RECU\t100,00\t4970 1111\t\r",
         true, 1234.56, 0, "0012345", true},
        {"AncienSolde, CR LF", "releve.txt", AncienSoldeFile("", "\r\n"), 15,
         "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\rOPER\t16/03/24\tPAIEMENT USA\t-9,00\t\t\r", true, 1234.56, march16},
        {"AncienSolde, CR", "releve.txt", AncienSoldeFile("", "\r"), 15,
         "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\rOPER\t16/03/24\tPAIEMENT USA\t-9,00\t\t\r", true, 1234.56, march16},
        {"AncienSolde, a long label", "releve.txt", AncienSoldeFile("", "\n", longLabel), 15,
         "OPER\t15/03/24\t" + std::string(127, 'L') + "\t-12,50\t\t\rOPER\t16/03/24\tPAIEMENT USA\t-9,00\t\t\r", true,
         1234.56, march16},
        {"AncienSolde, a second line not empty", "releve.txt", AncienSoldeFile("x", "\r\n"), 0, "", false, 0, 0},
        {"AncienSolde of another account", "releve.txt", AncienSoldeFile("", "\r\n"), 15, "", false, 0, 0, "99999"},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST_F(StatementLayoutsTest, SingleTitleLineLayouts)
{
    const std::string dateOpTitles = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance";
    const std::string debitCreditTitles =
        "Date d'op\xE9ration;Libell\xE9 de l'op\xE9ration;Date de valeur;D\xE9" "bit (EUR);Cr\xE9" "dit (EUR)";
    const std::string categoryTitles = "Date operation\tDate de comptabilisation\tCategorie operation\t"
                                       "Libelle operation\tLibelle simplifie\tMontant operation\tPointage operation";
    const std::string categoryLines = Lines({"2023-11-05\t2023-11-06\tCourses\tCB SHOP\tSHOP\t-12,50\t0",
                                             "2023-11-07\t2023-11-07\tSalaire\tVIR SALAIRE\tSALAIRE\t1500,00\t0"},
                                            "\r\n");
    const CPDate march16 = CPMakeDate(16, 3, 2024), march17 = CPMakeDate(17, 3, 2024);
    const std::vector<Row> rows = {
        {"DateOpLabel, oldest first", "releve.csv",
         Lines({dateOpTitles, "15/03/2024;15/03/2024;CB SHOP;Courses;-12,50;0012345;COMPTE;987,50",
                " 16/03/2024 ;16/03/2024;CHEQUE 1234567;Divers; -50,00 ;0012345;COMPTE;937,50"},
               "\r\n"),
         6, "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\rOPER\t16/03/24\tCHEQUE 1234567\t-50,00\t\t\r", true, 937.5,
         march16, "", false, march16},
        {"DateOpLabel, newest first: the balance of the first line of the latest date", "releve.csv",
         Lines({dateOpTitles, "16/03/2024;16/03/2024;B;X;-50,00;1;C;937,50", "16/03/2024;16/03/2024;A;X;-12,50;1;C;950,00",
                "15/03/2024;15/03/2024;C;X;-1,00;1;C;962,50"},
               "\n"),
         6, "OPER\t16/03/24\tB\t-50,00\t\t\rOPER\t16/03/24\tA\t-12,50\t\t\rOPER\t15/03/24\tC\t-1,00\t\t\r", true,
         937.5, march16, "", false, march16},
        {"DateOpLabel, a balance that is no number", "r.csv",
         Lines({dateOpTitles, "15/03/2024;15/03/2024;A;X;-1,00;1;C;n/a"}, "\r\n"), 6,
         "OPER\t15/03/24\tA\t-1,00\t\t\r", false, 0, CPMakeDate(15, 3, 2024)},
        {"DateOpLabel, \"Label\" refused", "r.csv",
         Lines({"dateOp;dateVal;Label;category;amount;accountNum;accountLabel;accountBalance"}, "\r\n"), 0, "", false,
         0, 0},
        {"DebitCreditEUR", "releve.csv",
         Lines({debitCreditTitles, "15/03/2024;CB SHOP;15/03/2024;12,50;;", "16/03/2024;VIR RECU;16/03/2024;;100,00;",
                "17/03/2024;RIEN;17/03/2024;;;", "18/03/2024;SANS SIXIEME;18/03/2024;1,00;",
                "19/03/2024;APRES;19/03/2024;1,00;;"},
               "\r\n"),
         35,
         "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\rOPER\t16/03/24\tVIR RECU\t100,00\t\t\rOPER\t17/03/24\tRIEN\t0,00\t\t\r",
         false, 0, march17},
        {"DebitCreditEUR, last line ends the file", "r.txt",
         Lines({debitCreditTitles, "15/03/2024;CB SHOP;15/03/2024;12,50;;"}, "\n"), 35,
         "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\r", false, 0, CPMakeDate(15, 3, 2024)},
        {"DebitCreditEUR in Mac Roman refused", "r.txt",
         Lines({"Date d'op\x8Eration;Libell\x8E de l'op\x8Eration;Date de valeur;D\x8E" "bit (EUR);Cr\x8E" "dit (EUR)",
                "15/03/2024;CB SHOP;15/03/2024;12,50;;"},
               "\n"),
         0, "", false, 0, 0},
        {"CategorieOperation", "r.txt", Lines({categoryTitles}, "\r\n") + categoryLines, 36,
         "OPER\t05/11/23\tCB SHOP\t-12,50\t\t\rOPER\t07/11/23\tVIR SALAIRE\t1500,00\t\t\r", false, 0,
         CPMakeDate(7, 11, 2023)},
        {"CategorieOperation in card mode", "r.txt", Lines({categoryTitles}, "\r") + categoryLines, 36,
         "ECCB\t05/11/23\tCB SHOP\t-12,50\t4970 1111\t\rECCB\t07/11/23\tVIR SALAIRE\t1500,00\t4970 1111\t\r", false,
         0, 0, "", true},
        Refused({"CategorieOperation with six titles", "r.txt",
                 "Date operation\tDate de comptabilisation\tCategorie operation\tLibelle operation\tLibelle "
                 "simplifie\tMontant operation\r\n" +
                     categoryLines,
                 36, "", false, 0, 0}),
    };
    for (const Row& row : rows)
        Check(row);
}

std::string EncoursAccount(const std::string& title, const std::string& sep, const std::string& end, bool extra = false)
{
    std::vector<std::string> lines = {title + sep + "0012345", "Libell\xE9" + sep + "COMPTE CHEQUE", "Devise" + sep + "EUR",
                                      "", "Periode" + sep + "mars 2024", "Solde" + sep + "1 234,56 EUR"};
    if (extra) {
        lines.push_back("Info" + sep + "x");
        lines.push_back("Date" + sep + "Libell\xE9" + sep + "Montant" + sep + "Devise");
        lines.push_back("15/03/2024" + sep + "CB SHOP " + sep + "-12,50" + sep + "EUR");
        lines.push_back("16/03/2024" + sep + "VIR RECU" + sep + "1 000,00 EUR" + sep + "EUR");
    } else {
        lines.push_back("Date" + sep + "Libell\xE9" + sep + "Montant");
        lines.push_back("15/03/2024" + sep + "CB SHOP " + sep + "-12,50");
        lines.push_back("");
        lines.push_back("16/03/2024" + sep + "VIR RECU" + sep + "1 000,00 EUR");
    }
    return Lines(lines, end);
}

std::string CyberMUTFile(bool cut)
{
    std::string text = Lines({"CyberMUT->CMI", "Banque", "Export", "[Inconnu", "C0012345", "|", "D18/03/2024", "LSKIP",
                              "M-1", "]", "[CCourant", "LCompte cheque", "C0012345", "$EUR", "I100", "|", "D15/03/2024",
                              "LCB SHOP", "M-30", "|"},
                             "\r\n");
    if (cut)
        return text;
    return text + Lines({"D16/03/2024", "LVIR", "M10", "]", "", "[Encours", "E4970", "|", "D17/03/2024", "LCB GARE",
                         "M-5", "]"},
                        "\r\n");
}

TEST_F(StatementLayoutsTest, CardOutstandingAndTaggedAccountLayouts)
{
    const std::string accountStore = "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\rOPER\t16/03/24\tVIR RECU\t1000,00\t\t\r";
    const CPDate march16 = CPMakeDate(16, 3, 2024);
    const std::string card = Lines({"Num Compte\t0012345", "Libell\xE9\tEncours carte VISA", "Carte\t4970 XXXX",
                                    "Autre\tligne\tencore", "Date\tLibell\xE9\tMontant", "10/03/2024\tAMAZON\t29,99",
                                    "12/03/2024\tSNCF\t45,00"},
                                   "\n");
    const std::vector<Row> rows = {
        {"EncoursCarte, tabs, Windows Latin-1", "r.txt", EncoursAccount("Num\xE9ro Compte", "\t", "\r\n"), 12,
         accountStore, true, 1234.56, march16},
        {"EncoursCarte, ';', Windows Latin-1", "r.txt", EncoursAccount("Num\xE9ro Compte", ";", "\r\n"), 13,
         accountStore, true, 1234.56, march16},
        {"EncoursCarte, tabs, Mac Roman", "r.txt", EncoursAccount("Num\x8Ero Compte", "\t", "\n"), 12, accountStore,
         true, 1234.56, march16},
        {"EncoursCarte, ';', UTF-8", "r.txt", EncoursAccount("Num\xC3\xA9ro Compte", ";", "\r"), 13, accountStore,
         true, 1234.56, march16},
        {"EncoursCarte, four columns", "r.txt", EncoursAccount("Num Compte", "\t", "\r\n", true), 12, accountStore,
         true, 1234.56, march16},
        {"EncoursCarte, a card's outstanding payments", "r.txt", card, 12,
         "ECCB\t10/03/24\tAMAZON\t-29,99\t4970 1111\t\rECCB\t12/03/24\tSNCF\t-45,00\t4970 1111\t\r", false, 0, 0},
        {"EncoursCarte of another account", "r.txt", EncoursAccount("Num Compte", "\t", "\r\n"), 12, "", false, 0, 0,
         "999"},
        {"CyberMUT", "r.txt", CyberMUTFile(false), 14,
         "OPER\t15/03/24\tCB SHOP\t-30,00\t\t\rOPER\t16/03/24\tVIR\t10,00\t\t\rECCB\t17/03/24\tCB GARE\t-5,00\t4970\t\r",
         true, 80, march16},
        {"CyberMUT cut inside a block", "r.txt", CyberMUTFile(true), 14, "OPER\t15/03/24\tCB SHOP\t-30,00\t\t\r", false,
         0, CPMakeDate(15, 3, 2024)},
    };
    for (const Row& row : rows)
        Check(row);

    // The card block purges the lines of its own card only.
    const std::string file = CyberMUTFile(false);
    CPHandleBytesStream handle;
    CPStreamWriteBytes(handle, file.data(), UInt32(file.size()));
    ZEBStatementStreams streams(handle);
    FakeSink sink;
    UInt32 written = 0;
    ZEBRunStatementConverter(14, sink, streams, ZEBQIFFindings(), false, false, written);
    EXPECT_EQ(sink.purges, std::vector<std::string>{"4970"});
    EXPECT_EQ(written, 3u);
}

// A line of twenty columns: the given ones, the others empty.
std::string CodeLine(const std::vector<std::pair<int, std::string>>& columns, int count = 20)
{
    std::vector<std::string> all(static_cast<size_t>(count), std::string());
    for (const auto& [n, text] : columns)
        all[size_t(n - 1)] = text;
    std::string line;
    for (size_t i = 0; i < all.size(); ++i)
        line += std::string(i ? ";" : "") + all[i];
    return line;
}

std::string CodeFile(bool latestFirst, const std::string& end, const std::string& before = "")
{
    const std::string first = CodeLine({{1, "7"}, {5, "EUR"}, {8, "0012345"}, {10, "01/03/2024"}, {18, "1000,00"}});
    const std::string latest = CodeLine({{1, "7"}, {5, "EUR"}, {8, "0012345"}, {10, "31/03/2024"}, {18, "1 234,56"}});
    std::vector<std::string> lines = {CodeLine({{1, "Code Enregistrement"}, {2, "Banque"}})};
    lines.push_back(latestFirst ? latest : first);
    for (const std::string& line :
         {CodeLine({{1, "4"}, {5, "EUR"}, {10, "02/03/2024"}, {13, " CB SHOP "}, {15, "1234567890"}, {18, "-12,50"}}),
          CodeLine({{1, "5"}, {13, "MAGASIN"}}), CodeLine({{1, "5"}, {13, "PARIS"}}), CodeLine({{1, "9"}, {13, "AUTRE"}}),
          CodeLine({{1, "4"}, {10, "03/03/2024"}, {13, "VIR"}, {18, "100,00"}})})
        lines.push_back(line);
    lines.push_back(latestFirst ? first : latest);
    if (!before.empty())
        lines.push_back(before);
    lines.push_back(CodeLine({{1, "Fin du Relev\xE9"}}));
    lines.push_back("apr\xE8s la fin");
    return Lines(lines, end);
}

TEST_F(StatementLayoutsTest, RecordCodeLayout)
{
    const std::string store = "OPER\t02/03/24\tCB SHOP, MAGASIN, PARIS\t-12,50\t1234567\t\r"
                              "OPER\t03/03/24\tVIR\t100,00\t\t\r";
    const CPDate march3 = CPMakeDate(3, 3, 2024);
    const std::vector<Row> rows = {
        {"CodeEnregistrement, CR LF", "RELEVE.csv", CodeFile(false, "\r\n"), 9, store, true, 1234.56, march3},
        {"CodeEnregistrement, the latest balance first, LF", "releve.CSV", CodeFile(true, "\n"), 9, store, true,
         1234.56, march3},
        {"CodeEnregistrement without its end line", "releve.csv",
         CodeFile(false, "\r").substr(0, CodeFile(false, "\r").find("Fin du")), 9, store, true, 1234.56, march3},
        Refused({"CodeEnregistrement, a blank line before the end", "releve.csv", CodeFile(false, "\r\n", " "), 9, "",
                 false, 0, 0}),
        {"CodeEnregistrement under a .txt name", "releve.txt", CodeFile(false, "\r\n"), 0, "", false, 0, 0},
        {"CodeEnregistrement of another account", "releve.csv", CodeFile(false, "\r\n"), 9, "", false, 0, 0, "999"},
    };
    for (const Row& row : rows)
        Check(row);

    // A line of 21 columns stops the import before any line is written.
    std::string wide = CodeFile(false, "\r\n", CodeLine({{1, "4"}}, 21));
    CPHandleBytesStream handle;
    CPStreamWriteBytes(handle, wide.data(), UInt32(wide.size()));
    ZEBStatementStreams streams(handle);
    FakeSink sink;
    UInt32 written = 0;
    try {
        ZEBRunStatementConverter(9, sink, streams, ZEBQIFFindings(), false, false, written);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), 1);
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Problème d'importation\u00A0!");
    }
    EXPECT_EQ(sink.store, "");
}

std::string DeviseFile(const std::string& second, const std::string& end)
{
    return Lines({"Compte courant\t0012345", second, "Solde au 31/12/2009\t1 234,56\t", "Op\xE9ration du\t01/12/2009",
                  "Date d'op\xE9ration\tDate de valeur\tLibell\xE9\tDEBIT (EUR)\tCREDIT (EUR)",
                  "02/12/2009\t02/12/2009\tCB SHOP\t12,50\t", "03/12/2009\t03/12/2009\tVIR RECU\t\t100"},
                 end);
}

std::string DateHeureFile(bool sixteen)
{
    std::string titles = "date de l'op\xE9ration;heure de l'op\xE9ration;date de valeur;date d'\xE9" "criture;montant;"
                         "solde compte;description du type d'op\xE9ration;compte b\xE9n\xE9" "ficiaire;"
                         "BIC B\xE9n\xE9" "ficiaire;nom;rue;code postal;domicile;Pays;communication1;";
    if (sixteen)
        titles += "communication2;";
    return Lines({titles, "02/03/2024;10:00;02/03/2024;02/03/2024;-1,250,00;100,00;Virement;FR76;BIC;DUPONT;r;75;P;FR;a;b;",
                  " 05/03/2024 ;11:00;05/03/2024;05/03/2024;12,5;80,00;;FR76;BIC;X;r;75;P;FR;a;b;",
                  "03/03/2024;12:00;03/03/2024;03/03/2024; -3,00 ;90,00;Carte;FR76;BIC;;r;75;P;FR;a;b;"},
                 "\r\n");
}

std::string InfoFile(int emptyLines)
{
    std::vector<std::string> lines(size_t(emptyLines), "");
    for (const char* line : {"Compte;0012345 COMPTE CHEQUE", "", "DATE OPERATION;MONTANT;DEVISE;LIBELLE;INFO COMPLEMENTAIRE;DATE VALEUR",
                             "15/03/2024;-12,50;EUR;CB  SHOP;REF 12;15/03/2024", "",
                             "16/03/2024;100,00;EUR;VIR;\"LIGNE1\r\nLIGNE2\";16/03/2024", ";x;y",
                             "17/03/2024;-1,00;EUR;;COTISATION;17/03/2024"})
        lines.push_back(line);
    return Lines(lines, "\r\n");
}

const std::string kTexteComptable = Lines({"Date;Texte comptable;Devise;Montant;Valeur;Solde",
                                           "02.03.2024;CB SHOP;EUR;-1'234.50;02.03.2024;100.00",
                                           "05.03.2024;VIR;EUR;20.00;05.03.2024;80.00",
                                           "03.03.2024;ABC;EUR;abc;03.03.2024;90.00"},
                                          "\r\n");

TEST_F(StatementLayoutsTest, FrenchDatedLayouts)
{
    const CPDate march3 = CPMakeDate(3, 3, 2024), march4 = CPMakeDate(4, 3, 2024), march5 = CPMakeDate(5, 3, 2024);
    const CPDate december3 = CPMakeDate(3, 12, 2009), december31 = CPMakeDate(31, 12, 2009);
    const std::string deviseStore = "OPER\t02/12/09\tCB SHOP\t-12,50\t\t\rOPER\t03/12/09\tVIR RECU\t100,00\t\t\r";
    const std::string dateHeureStore = "OPER\t02/03/24\tVirement DUPONT\t-1250,00\t\t\rOPER\t05/03/24\tX\t12,50\t\t\r"
                                       "OPER\t03/03/24\tCarte \t-3,00\t\t\r";
    const std::string infoStore = "OPER\t15/03/24\tCB SHOP REF 12\t-12,50\t\t\rOPER\t16/03/24\tVIR LIGNE1 LIGNE2\t100,00\t\t\r"
                                  "OPER\t17/03/24\t COTISATION\t-1,00\t\t\r";
    std::vector<Row> rows = {
        {"DeviseDuCompte, CR LF", "releve.txt", DeviseFile("Devise du Compte : EUR", "\r\n"), 2, deviseStore, true,
         1234.56, december3, "", false, december31},
        {"DeviseDuCompte, every record older than the filter date", "releve.txt",
         DeviseFile("Devise du Compte : EUR", "\r\n"), 2, "", true, 1234.56, CPMakeDate(1, 1, 2010), "", false,
         december31, CPMakeDate(1, 1, 2010)},
        {"DeviseDuCompte in card mode, LF", "releve.txt", DeviseFile("Devise du Compte : EUR", "\n"), 2, deviseStore, true, 1234.56, december3, "", true, december31},
        {"DeviseDuCompte, \"compte\" in lower case refused", "releve.txt",
         DeviseFile("Devise du compte : EUR", "\r\n"), 0, "", false, 0, 0},
        {"DateHeureOperation", "releve.csv", DateHeureFile(true), 3, dateHeureStore, true, 80, march5, "", false,
         march5},
        {"DateHeureOperation without its sixteenth title", "releve.csv", DateHeureFile(false), 0, "", false, 0, 0},
        {"InfoComplementaire after two empty lines", "releve.csv", InfoFile(2), 5, infoStore, false, 0,
         CPMakeDate(17, 3, 2024)},
        {"InfoComplementaire, the balance asked", "releve.csv", InfoFile(0), 5, infoStore, false, 0,
         CPMakeDate(17, 3, 2024), "", false, 0, 0, true, 1},
        {"InfoComplementaire in card mode: not asked", "releve.csv", InfoFile(0), 5, infoStore, false, 0,
         CPMakeDate(17, 3, 2024), "", true, 0, 0, true, 0},
        Refused({"InfoComplementaire after three empty lines: left to the comma-separated probe", "releve.csv",
                 InfoFile(3), 27, "", false, 0, 0}),
        {"TexteComptable", "EXPORT.CSV", kTexteComptable, 7,
         "OPER\t02/03/24\tCB SHOP\t-1234,50\t\t\rOPER\t05/03/24\tVIR\t20,00\t\t\rOPER\t03/03/24\tABC\t0,00\t\t\r", true,
         80, march5},
        {"TexteComptable after the filter date", "export.csv", kTexteComptable, 7, "OPER\t05/03/24\tVIR\t20,00\t\t\r",
         true, 80, march5, "", false, 0, march4},
        {"TexteComptable in card mode", "export.csv", kTexteComptable, 7,
         "ECCB\t02/03/24\tCB SHOP\t-1234,50\t4970 1111\t\rECCB\t05/03/24\tVIR\t20,00\t4970 1111\t\r"
         "ECCB\t03/03/24\tABC\t0,00\t4970 1111\t\r",
         false, 0, march4, "", true, 0, march4},
        {"TexteComptable under a .txt name", "export.txt", kTexteComptable, 0, "", false, 0, 0},
    };
    // "Informations" as second title.
    std::string informations = kTexteComptable;
    informations.replace(informations.find("Texte comptable"), 15, "Informations");
    rows.push_back({"TexteComptable, \"Informations\"", "e.csv", informations, 7,
                    "OPER\t02/03/24\tCB SHOP\t-1234,50\t\t\rOPER\t05/03/24\tVIR\t20,00\t\t\rOPER\t03/03/24\tABC\t0,00\t\t\r",
                    true, 80, march5});
    for (const Row& row : rows)
        Check(row);
    (void)march3;
}

std::string NomRubriqueFile(const std::string& e, bool eleventh)
{
    const std::string more = eleventh ? ";" : "";
    return Lines({"Num" + e + "ro de compte;Nom rubrique;Nom;Devise;Num" + e +
                      "ro extrait;Date;Description;Date valeur;Montant;Solde" + more,
                  "0012345;Courant;DUPONT;EUR;1; 02/03/2024 ;CB SHOP;02/03/2024; -10,00 ;100,00" + more,
                  "0012345;Courant;DUPONT;EUR;1;05/03/2024;VIR;05/03/2024;20,00;80,00" + more,
                  "0012345;Courant;DUPONT;EUR;1;03/03/2024;CHQ;03/03/2024;-1,00;90,00" + more},
                 "\r\n");
}

std::string CommunicationFile()
{
    return Lines({"Num\xE9ro du compte :;BE12 3456;COMPTE;",
                  "Date valeur;R\xE9" "f\xE9rence de l'op\xE9ration;Description;Montant de l'op\xE9ration;Devise;"
                  "Date d'op\xE9ration;Compte de contrepartie;Nom de la contrepartie :;Communication 1 :;Communication 2 :",
                  "14/03/2024;123;PAIEMENT;-1.234,56;EUR;15/03/2024;;DUPONT;c1;c2",
                  "15/03/2024;;VIR;20;EUR; 16/03/2024 ;BE99;MARTIN;;"},
                 "\r\n");
}

const std::string kMovementLayout3 =
    "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;"
    "Montant dans la devise du compte;Devise du compte;Montant dans la devise de contre-valeur;"
    "Devise de contre-valeur;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;Date de comptabilisation en budget\r\n"
    "0012345;COMPTE;1;15/03/2024;15/03/2024;-1\xCA" "234,50;EUR;;;Divers;CB  SHOP;PARIS   NORD;;15/03/2024\r\n"
    "0012345;COMPTE;2;16/03/2024;16/03/2024;1.000,00;EUR;;;Divers;VIR;;;16/03/2024\r\n";

const std::string kMovementLayout2 =
    "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;Montant de l'attribution;"
    "Devise de l'attribution;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;Date de comptabilisation en budget;"
    "Montant total du mouvement dans la devise du compte;Devise du compte\r\n"
    "0012345;COMPTE;1;15/03/2024;15/03/2024;-1.234,50;EUR;Divers;CB SHOP;PARIS;;15/03/2024;-1.234,50;EUR\r\n"
    "0012345;COMPTE;2;16/03/2024;16/03/2024;20;EUR;Divers;;DON;;16/03/2024;20;EUR\r\n";

const std::string kMovementLayout1 =
    "NUMERO DE MOUVEMENT;Date comptable;Date valeur;D\xE9tail du mouvement;"
    "Montant total du mouvement dans la devise du compte\n"
    "1;15/03/2024;15/03/2024;CB  SHOP;-12,50\n2;16/03/2024;16/03/2024;;1.000,00\n";

TEST_F(StatementLayoutsTest, AccountAndHeadingColumnLayouts)
{
    const CPDate march5 = CPMakeDate(5, 3, 2024), march16 = CPMakeDate(16, 3, 2024);
    const std::string nomStore =
        "OPER\t02/03/24\tCB SHOP\t-10,00\t\t\rOPER\t05/03/24\tVIR\t20,00\t\t\rOPER\t03/03/24\tCHQ\t-1,00\t\t\r";
    std::string newestFirst = NomRubriqueFile("\xE9", true);
    {
        // The same lines written newest first, two of them on the latest date.
        const std::vector<std::string> lines = {
            "0012345;C;D;EUR;1;05/03/2024;VIR;05/03/2024;20,00;80,00;",
            "0012345;C;D;EUR;1;05/03/2024;CB;05/03/2024;-5,00;100,00;",
            "0012345;C;D;EUR;1;03/03/2024;CHQ;03/03/2024;-1,00;105,00;"};
        newestFirst = newestFirst.substr(0, newestFirst.find("\r\n") + 2) + Lines(lines, "\r\n");
    }
    const std::string movement3Store =
        "OPER\t15/03/24\tCB SHOP PARIS NORD\t-1234,50\t\t\rOPER\t16/03/24\tVIR\t1000,00\t\t\r";
    const std::vector<Row> rows = {
        {"NomRubrique", "r.csv", NomRubriqueFile("\xE9", true), 4, nomStore, true, 80, march5, "", false, march5},
        {"NomRubrique, newest first", "r.csv", newestFirst, 4,
         "OPER\t05/03/24\tVIR\t20,00\t\t\rOPER\t05/03/24\tCB\t-5,00\t\t\rOPER\t03/03/24\tCHQ\t-1,00\t\t\r", true, 80,
         march5, "", false, march5},
        {"NomRubrique in card mode", "r.csv", NomRubriqueFile("\xE9", true), 4, nomStore, true, 80, march5, "", true,
         march5},
        {"NomRubrique2, Mac Roman titles", "r.csv", NomRubriqueFile("\x8E", true), 20, nomStore, true, 80, march5, "",
         false, march5},
        {"NomRubrique2, ten columns", "r.csv", NomRubriqueFile("\xE9", false), 20, nomStore, true, 80,
         march5, "", false, march5},
        {"Communication", "r.csv", CommunicationFile(), 19,
         "OPER\t15/03/24\tPAIEMENT / 123 / DUPONT / \t-1234,56\t\t\rOPER\t16/03/24\tVIR /  / MARTIN / BE99\t20,00\t\t\r",
         false, 0, march16, "", false, 0, 0, true, 1},
        {"NumeroMouvement, layout 3", "r.csv", kMovementLayout3, 21, movement3Store, false, 0, march16},
        {"NumeroMouvement, layout 3 in card mode", "r.csv", kMovementLayout3, 21,
         "ECCB\t15/03/24\tCB SHOP PARIS NORD\t-1234,50\t4970 1111\t\rECCB\t16/03/24\tVIR\t1000,00\t4970 1111\t\r",
         false, 0, CPMakeDate(17, 3, 2024), "", true, 0, CPMakeDate(17, 3, 2024)},
        {"NumeroMouvement, layout 2", "r.csv", kMovementLayout2, 21,
         "OPER\t15/03/24\tCB SHOP PARIS\t-1234,50\t\t\rOPER\t16/03/24\tDON\t20,00\t\t\r", false, 0, march16},
        {"NumeroMouvement, layout 1", "r.csv", kMovementLayout1, 21,
         "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\rOPER\t16/03/24\t\t1000,00\t\t\r", false, 0, march16},
        Refused({"NumeroMouvement, another second title: left to the next probe", "r.csv",
                 "Num\xE9ro de compte;Compte partie adverse;Date comptable\r\n1;2;3\r\n", 22, "", false, 0, 0}),
    };
    for (const Row& row : rows)
        Check(row);
}

std::string RelationFile(bool subAmount, const std::string& end)
{
    const int count = subAmount ? 21 : 20;
    const int debit = subAmount ? 19 : 18;
    std::vector<std::pair<int, std::string>> header = {{1, "Date d'\xE9valuation"}, {2, "Portefeuille"}, {3, "x"}};
    if (subAmount)
        header.push_back({18, "Sous-montant"});
    return Lines({CodeLine(header, count),
                  CodeLine({{6, "CHF"}, {10, "05.03.2021"}, {15, "ACHAT"}, {16, "MAGASIN"}, {debit, "1'234.50"},
                            {debit + 2, "10'000.00"}},
                           count),
                  CodeLine({{10, "07.03.2021"}, {15, "VIR"}, {debit + 1, "-20"}, {debit + 2, "9'000"}}, count),
                  CodeLine({{10, "06.03.2021"}, {15, "BOTH"}, {16, ""}, {17, "X"}, {debit, "5"}, {debit + 1, "7"},
                            {debit + 2, "8000"}},
                           count),
                  CodeLine({{10, "xx.yy.zzzz"}, {15, "NOTHING"}, {debit, "abc"}, {debit + 2, "n/a"}}, count),
                  CodeLine({{1, "Cat\xE9gorie de placement comptes liste des mouvements du"}}, count),
                  CodeLine({{10, "08.03.2021"}, {15, "AFTER"}, {debit, "1"}}, count)},
                 end);
}

std::string RelationCardFile()
{
    const std::string card(25, '4');
    return Lines({"", "Compte/numero de carte;date d'achat;texte comptable;a;b;c;d;e;f;g",
                  card + ";14.03.2021;CB SHOP;;;EUR;;12.50;;15/03/2021", "",
                  card + ";15.03.2021;REMBOURSEMENT;;;EUR;;;3.00;16/03/2021", "Total",
                  card + ";16.03.2021;AFTER;;;EUR;;1;;17/03/2021"},
                 "\r\n");
}

const std::string kUnderscoreTitles =
    " NUM_RO DE COMPTE ;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie";
const std::string kCounterpartTitles =
    "Num\xE9ro de compte;Nom du compte;Compte partie adverse;Num\xE9ro de mouvement;Date comptable;Date valeur;"
    "Montant;Devise;Libell\xE9s;D\xE9tails du mouvement;Message";
const std::string kCounterpartLines = "0012345;COMPTE;BE99;1;15/03/2024;15/03/2024;-1.234,56;EUR;CB  SHOP;PARIS;MSG\r\n"
                                      "0012345;COMPTE;BE99;2;16/03/2024;16/03/2024;20;EUR; VIR ;;MERCI\r\n";

TEST_F(StatementLayoutsTest, JoinedLabelLayouts)
{
    const CPDate march7 = CPMakeDate(7, 3, 2021), march16 = CPMakeDate(16, 3, 2024);
    const std::string relationStore = "OPER\t05/03/21\tACHAT MAGASIN\t-1234,50\t\t\rOPER\t07/03/21\tVIR\t20,00\t\t\r"
                                      "OPER\t06/03/21\tBOTH X\t7,00\t\t\rOPER\t\tNOTHING\t0,00\t\t\r";
    const std::string card20(20, '4');
    const std::string counterpartStore = "OPER\t15/03/24\tCB SHOP PARIS MSG\t-1234,56\t\t\rOPER\t16/03/24\tVIR  MERCI\t20,00\t\t\r";
    const std::vector<Row> rows = {
        {"RelationBancaire", "EXPORT.CSV", RelationFile(false, "\r\n"), 8, relationStore, true, 9000, march7},
        {"RelationBancaire with \"Sous-montant\", LF", "export.csv", RelationFile(true, "\n"), 8, relationStore, true,
         9000, march7},
        {"RelationBancaire, older than the filter date", "export.csv", RelationFile(false, "\r\n"), 8, "", false, 0,
         CPMakeDate(1, 1, 2022), "", false, 0, CPMakeDate(1, 1, 2022)},
        {"RelationBancaire under a .txt name", "export.txt", RelationFile(false, "\r\n"), 0, "", false, 0, 0},
        {"RelationBancaire, card layout", "carte.csv", RelationCardFile(), 8,
         "ECCB\t15/03/21\tCB SHOP\t-12,50\t" + card20 + "\t\rECCB\t16/03/21\tREMBOURSEMENT\t3,00\t" + card20 + "\t\r",
         false, 0, CPMakeDate(1, 1, 2022), "", false, 0, CPMakeDate(1, 1, 2022)},
        {"LibelleUnderscore", "r.txt",
         Lines({kUnderscoreTitles, "0012345;12.03.2021;12.03.2021;CB;SHOP;; -12,50 ;EUR",
                "0012345;13.03.2021;13.03.2021;;VIR;RECU;100;EUR"},
               "\r\n"),
         17, "OPER\t12/03/21\tCB SHOP\t-12,50\t\t\rOPER\t13/03/21\tVIR RECU\t100,00\t\t\r", false, 0,
         CPMakeDate(13, 3, 2021), "", false, 0, 0, true, 1},
        {"LibelleUnderscore in card mode", "r.txt",
         Lines({kUnderscoreTitles, "0012345;12.03.2021;12.03.2021;CB;SHOP;; -12,50 ;EUR"}, "\n"), 17,
         "OPER\t12/03/21\tCB SHOP\t-12,50\t\t\r", false, 0, CPMakeDate(12, 3, 2021), "", true, 0, 0, true, 0},
        Refused({"LibelleUnderscore with the accent: the counterpart probe takes it, imports nothing", "r.txt",
                 Lines({"Num\xE9ro de compte;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie",
                        "0012345;12.03.2021;12.03.2021;CB;SHOP;; -12,50 ;EUR"},
                       "\r\n"),
                 22, "", false, 0, 0}),
        {"ComptePartieAdverse", "r.csv", kCounterpartTitles + "\r\n" + kCounterpartLines, 22, counterpartStore, false,
         0, march16},
        {"ComptePartieAdverse, titles in capitals without accents", "r.csv",
         "NUMERO DE COMPTE;NOM DU COMPTE;COMPTE PARTIE ADVERSE;NUMERO DE MOUVEMENT;DATE COMPTABLE;DATE VALEUR;"
         "MONTANT;DEVISE;LIBELLES;DETAILS DU MOUVEMENT;MESSAGE\r\n" +
             kCounterpartLines,
         22, counterpartStore, false, 0, march16},
        {"ComptePartieAdverse in card mode", "r.csv", kCounterpartTitles + "\r\n" + kCounterpartLines, 22,
         "ECCB\t15/03/24\tCB SHOP PARIS MSG\t-1234,56\t4970 1111\t\rECCB\t16/03/24\tVIR  MERCI\t20,00\t4970 1111\t\r",
         false, 0, CPMakeDate(17, 3, 2024), "", true, 0, CPMakeDate(17, 3, 2024)},
        Refused({"ComptePartieAdverse, another third title", "r.csv",
                 "Num\xE9ro de compte;Nom du compte;Compte adverse;Num\xE9ro de mouvement;Date comptable;Date valeur;"
                 "Montant;Devise;Libell\xE9s;D\xE9tails du mouvement;Message\r\n" +
                     kCounterpartLines,
                 22, "", false, 0, 0}),
    };
    for (const Row& row : rows)
        Check(row);
}

const std::string kPaymentLongTitles =
    "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Hors taxe,Commission,Net,De l'adresse email,A l'adresse email,"
    "Num\xC3\xA9ro de transaction,Statut de l'autre partie,Adresse de livraison,Etat de l'adresse,Titre de l'objet,"
    "Num\xC3\xA9ro d'objet,Montant de la livraison et du traitement,Montant de l'assurance,TVA,Nom Option 1,"
    "Valeur Option 1,Nom Option 2,Option 2 Valeur,Site d'ench\xC3\xA8res,Pseudo de l'acheteur,URL de l'objet,"
    "Date de cl\xC3\xB4ture,x,y,z,Num\xC3\xA9ro d'avis de r\xC3\xA9" "ception,Solde,"
    "Num\xC3\xA9ro de t\xC3\xA9l\xC3\xA9phone \xC3\xA0 contacter,Objet";

// A long-layout record: date, name, type, amount, fee, title, site, pseudonym, balance.
std::string PaymentLine(const std::vector<std::string>& v)
{
    std::vector<std::string> all(36, "");
    const int places[] = {1, 4, 5, 8, 9, 17, 26, 27, 34};
    for (size_t i = 0; i < v.size(); ++i)
        all[size_t(places[i] - 1)] = v[i];
    all[6] = "EUR";
    std::string line;
    for (size_t i = 0; i < all.size(); ++i)
        line += (i ? "," : "") + all[i];
    return line;
}

TEST_F(StatementLayoutsTest, PaymentServiceLayouts)
{
    const std::string longFile =
        Lines({kPaymentLongTitles, PaymentLine({"05/03/2024", " DUPONT ", "Paiement", "\"25,00\"", "\"-1,05\"", "Livre", "", "", "\"100,00\""}),
               PaymentLine({"03/03/2024", "MARTIN", "Don", "0", "\"-0,35\"", "Caf\xC3\xA9", "ebay", "", "\"90,00\""}),
               PaymentLine({"06/03/2024", "X", "Vente", "\"1\xC2\xA0" "234,56 \xE2\x82\xAC\"", "0", "Objet", "", "moi", "12.50"}),
               PaymentLine({"01/03/2024", "Y", "Paiement", "\"-5,00\"", "0", "Vieux", "", "", "999"})},
              "\r\n");
    const std::string longStore = "OPER\t05/03/24\tLivre - Paiement - DUPONT\t25,00\t\t\r"
                                  "OPER\t05/03/24\tCommission - Livre - Paiement - DUPONT\t-1,05\t\t\r"
                                  "OPER\t03/03/24\tCommission - Caf\x8E - ebay - Don - MARTIN\t-0,35\t\t\r"
                                  "OPER\t06/03/24\tObjet - moi - Vente - X\t1234,56\t\t\r";
    const std::string shortTitles = "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Montant,Num\xC3\xA9ro de re\xC3\xA7u,Solde,";
    const CPDate march6 = CPMakeDate(6, 3, 2024);
    std::string montantNet = shortTitles, lowerCase = longFile;
    montantNet.replace(montantNet.find("Montant"), 7, "Montant net");
    lowerCase.replace(lowerCase.find("Hors taxe"), 9, "hors taxe");
    const std::vector<Row> rows = {
        {"PaymentService, long layout", "r.csv", longFile, 29,
         longStore + "OPER\t01/03/24\tVieux - Paiement - Y\t-5,00\t\t\r", true, 12.5, march6, "", false, march6},
        {"PaymentService, older than the filter date", "r.csv", longFile, 29, longStore, true, 12.5, march6, "", false,
         march6, CPMakeDate(2, 3, 2024)},
        {"PaymentService, long layout in card mode", "r.csv", longFile, 29,
         longStore + "OPER\t01/03/24\tVieux - Paiement - Y\t-5,00\t\t\r", true, 12.5, march6, "", true, march6},
        {"PaymentService, short layout", "r.csv",
         Lines({shortTitles, "05/03/2024,10:00,CET, DUPONT ,Don,Termine,EUR,\"10,00\",123,,", "",
                "06/03/2024,10:00,CET,MARTIN,Paiement,Termine,EUR,-2.5,124,,"},
               "\r\n"),
         29, "OPER\t05/03/24\tDUPONT (Don)\t10,00\t\t\rOPER\t06/03/24\tMARTIN (Paiement)\t-2,50\t\t\r", false, 0,
         march6},
        {"PaymentService, \"Montant net\" refused", "r.csv", Lines({montantNet, "05/03/2024,1,2,A,B,C,EUR,1,2,3,"}, "\r\n"),
         0, "", false, 0, 0},
        {"PaymentService, \"hors taxe\" refused", "r.csv", lowerCase, 0, "", false, 0, 0},
    };
    for (const Row& row : rows)
        Check(row);

    const std::vector<std::pair<std::string, double>> amounts = {
        {"12.50", 12.5}, {"-3.5", -3.5}, {"1.234", 1234}, {"1.234.567", 1234567}, {"1.234,50", 1234.5},
        {"12,50 \xE2\x82\xAC", 12.5}, {"12.", 12}, {"7", 7}};
    for (const auto& [text, value] : amounts) {
        Str255 pascal;
        PString(text.c_str()).CopyTo(pascal);
        EXPECT_DOUBLE_EQ(PaymentServiceAmount(pascal), value) << text;
    }
}

std::string CustomerFile(const std::string& title, const std::string& balance, const std::string& after = "")
{
    return Lines({"0012345 COMPTE;x;y;" + title + " 123;", "Statement", "", "Period;01/03/2024",
                  "Date;Text;Label;Debit;Credit;Ccy", "03/15/2024;x;[CB SHOP];-1.234,56;;EUR",
                  "03/16/2024;x;[VIR];;1,234.56;EUR", "03/17/2024;x;A;;;EUR", balance + ";;;;1.000,00;EUR"},
                 "\r\n") +
           after;
}

std::string CommaFile(const std::string& third)
{
    return Lines({"", "Compte", "ACME,COMPTE,x,2011/03/25,1,CB  SHOP,x,-12.50,,,,,,100.00", "Compte",
                  third + ",compte,x,2011/03/27,2,VIR,x,20,,,,,,120.00", "Compte",
                  "ACME,COMPTE,x,2011/03/26,1,CHQ,x,-1,,,,,,119.00"},
                 "\r\n");
}

TEST_F(StatementLayoutsTest, CustomerNumberAndCommaSeparatedLayouts)
{
    const CPDate march17 = CPMakeDate(17, 3, 2024), march27 = CPMakeDate(27, 3, 2011);
    const std::string customerStore = "OPER\t15/03/24\tCB SHOP\t-1234,56\t\t\rOPER\t16/03/24\tVIR\t1234,56\t\t\r"
                                      "OPER\t17/03/24\t\t0,00\t\t\r";
    const std::vector<Row> rows = {
        {"CustomerNumber", "r.csv", CustomerFile("Customer number:", "Account balance"), 18, customerStore, true, 1000,
         march17, "", false, march17},
        {"CustomerNumber, German", "r.csv", CustomerFile("Kundennummer:", "Kontostand"), 18, customerStore, true, 1000,
         march17, "", false, march17},
        {"CustomerNumber, nothing after the filter date: the balance dated with it", "r.csv",
         CustomerFile("Customer number:", "Account balance"), 18, "", true, 1000, CPMakeDate(1, 4, 2024), "", true,
         CPMakeDate(1, 4, 2024), CPMakeDate(1, 4, 2024)},
        {"CustomerNumber, the balance line not the last", "r.csv",
         CustomerFile("Customer number:", "Account balance", "x;y\r\n"), 0, "", false, 0, 0},
        {"CommaSeparated", "r.csv", CommaFile("acme"), 27,
         "OPER\t25/03/11\tCB SHOP\t-12,50\t\t\rOPER\t27/03/11\tVIR\t20,00\t\t\rOPER\t26/03/11\tCHQ\t-1,00\t\t\r", true,
         120, march27, "", false, march27},
        {"CommaSeparated, another first column", "r.csv", CommaFile("OTHER"), 0, "", false, 0, 0},
        Refused({"CommaSeparated, only an empty first line", "r.csv", "\r\n", 27, "", false, 0, 0}),
    };
    for (const Row& row : rows)
        Check(row);
}

// A 120-character record: code, account, date (ddmmyy), label, amount (13 digits and the
// sign character), two decimals.
std::string Cfonb(const std::string& code, const std::string& account, const std::string& date,
                  const std::string& label, const std::string& amount)
{
    std::string r(120, ' ');
    auto put = [&](int from, const std::string& text) { r.replace(size_t(from - 1), text.size(), text); };
    put(1, code);
    put(3, "30004");
    put(12, "00123");
    put(17, "EUR");
    put(20, "2");
    put(22, account);
    put(35, date);
    put(43, date);
    put(49, label);
    put(82, "0000001");
    put(91, amount);
    return r;
}

std::string CfonbFile(const std::string& end, const std::string& account = "00012345678")
{
    return Lines({Cfonb("01", account, "010324", "", "0000000100000{"),
                  Cfonb("04", account, "020324", "CB SHOP", "0000000000012J"),
                  Cfonb("05", account, "020324", "MAGASIN", "0000000000000{"),
                  Cfonb("05", account, "020324", "PARIS", "0000000000000{"),
                  Cfonb("04", account, "030324", "VIR RECU", "0000000000100{"),
                  Cfonb("04", account, "040324", "PRLV", "0000000000250}"),
                  Cfonb("07", account, "040324", "", "0000000098765E")},
                 end);
}

TEST_F(StatementLayoutsTest, FixedWidthLayout)
{
    const std::string store = "OPER\t02/03/24\tCB SHOP, MAGASIN, PARIS\t-1,21\t\t\rOPER\t03/03/24\tVIR RECU\t10,00\t\t\r"
                              "OPER\t04/03/24\tPRLV\t-25,00\t\t\r";
    const CPDate march4 = CPMakeDate(4, 3, 2024);
    const std::vector<Row> rows = {
        {"FixedWidth120, CR", "releve.txt", CfonbFile("\r"), 28, store, true, 9876.55, march4, "00012345678"},
        {"FixedWidth120, CR LF", "releve.TXT", CfonbFile("\r\n"), 28, store, true, 9876.55, march4, "12345678"},
        {"FixedWidth120 in card mode", "releve.txt", CfonbFile("\r"), 28,
         "ECCB\t02/03/24\tCB SHOP, MAGASIN, PARIS\t-1,21\t4970 1111\t\rECCB\t03/03/24\tVIR RECU\t10,00\t4970 1111\t\r"
         "ECCB\t04/03/24\tPRLV\t-25,00\t4970 1111\t\r",
         true, 9876.55, 0, "", true},
        {"FixedWidth120, LF refused", "releve.txt", CfonbFile("\n"), 0, "", false, 0, 0},
        {"FixedWidth120 under a .dat name", "releve.dat", CfonbFile("\r"), 0, "", false, 0, 0},
        {"FixedWidth120 of another account", "releve.txt", CfonbFile("\r", "00099999999"), 28, "", false, 0, 0},
    };
    for (const Row& row : rows)
        Check(row);

    // Cut inside its last record: the read error ends the import, the lines before stay.
    std::string cut = CfonbFile("\r");
    cut.resize(cut.size() - 30);
    CPHandleBytesStream handle;
    CPStreamWriteBytes(handle, cut.data(), UInt32(cut.size()));
    ZEBStatementStreams streams(handle);
    FakeSink sink;
    UInt32 written = 0;
    TempFolder folder;
    ZEBQIFFindings findings;
    ASSERT_EQ(ZEBFindStatementFormat(folder.Spec("r.txt"), streams, findings), 28);
    EXPECT_THROW(ZEBRunStatementConverter(28, sink, streams, findings, false, false, written), CPException);
    EXPECT_EQ(sink.store, "OPER\t02/03/24\tCB SHOP, MAGASIN, PARIS\t-1,21\t\t\rOPER\t03/03/24\tVIR RECU\t10,00\t\t\r");

    Str255 text;
    for (const auto& [amount, value] : std::vector<std::pair<std::string, double>>{
             {"0000000000012J", -1.21}, {"0000000000100{", 10}, {"0000000000010A", 1.01}, {"0000000000010R", -1.09},
             {"00000000000105", -1.05}}) {
        PString(amount.c_str()).CopyTo(text);
        EXPECT_DOUBLE_EQ(FixedWidth120Amount(text, 2), value) << amount;
    }
}

TEST_F(StatementLayoutsTest, CardAndStatementNumberLayouts)
{
    const std::string carteLines = Lines({"15/03/2024;CB SHOP;-45,90 EUR;Diff\xE9r\xE9;4970", "15/03/2024;CB GARE;-12,00;Imm\xE9" "diat;4970",
                                          "16/03/2024;X;abc;D;4970"},
                                         "\r\n");
    const std::string carteStore = "OPER\t15/03/24\tCB SHOP\t-45,90\t\t\rOPER\t15/03/24\tCB GARE\t-12,00\t\t\r"
                                   "OPER\t16/03/24\tX\t0,00\t\t\r";
    const std::string extrait2 = "Extrait;Date;Date Valeur;Compte;Description;Mopntant;Solde;Devise;Plus\r\n"
                                 "1;15/03/2021;15/03/2021;0012345;LOYER\xE6MARS;-500,00;0;EUR;x;y\r\n"
                                 "2;16/03/2021;16/03/2021;0012345;VIR; 20 ;0;EUR\r\n";
    std::string montant = extrait2, other = extrait2;
    montant.replace(montant.find("Mopntant"), 8, "Montant");
    other.replace(other.find("Mopntant"), 8, "Montants");
    const std::string extrait2Store = "OPER\t15/03/21\tLOYER MARS\t-500,00\t\t\rOPER\t16/03/21\tVIR\t20,00\t\t\r";
    const CPDate march16 = CPMakeDate(16, 3, 2024), march16y21 = CPMakeDate(16, 3, 2021);
    const std::vector<Row> rows = {
        {"CarteDiffere, Windows Latin-1", "r.csv", "Date;Libell\xE9;Montant;Mode;N\xB0 carte\r\n" + carteLines, 30,
         carteStore, false, 0, march16},
        {"CarteDiffere, capitals without the accent, in card mode", "r.csv",
         " DATE ;LIBELLE;MONTANT;MODE;N\xB0 CARTE\r\n" + carteLines, 30, carteStore, false, 0, march16, "", true},
        {"Extrait", "r.csv",
         Lines({"Extrait;Date;Date valeur;Compte;Description;Montant;Devise",
                "1;15.03.2021;15.03.2021;0012345;'LOYER'; -500,00 ;EUR", "1;16.03.2021;16.03.2021;0012345;X;10;EUR"},
               "\r\n"),
         32, "OPER\t15/03/21\tLOYER\t-500,00\t\t\rOPER\t16/03/21\t\t10,00\t\t\r", false, 0, march16y21},
        {"Extrait2, \"Mopntant\"", "r.csv", extrait2, 33, extrait2Store, false, 0, march16y21},
        {"Extrait2, \"Montant\"", "r.csv", montant, 33, extrait2Store, false, 0, march16y21},
        {"Extrait2, \"Montants\" refused", "r.csv", other, 0, "", false, 0, 0},
    };
    for (const Row& row : rows)
        Check(row);
}

const std::string kHSBCPremier =
    "HSBC Bank - HSBC PREMIER - Transactions,extra\r\nanything,at all\r\n"
    "Status,Date,Original Description,Split Type,Category,Currency,Amount,User Description,Memo,Classification\r\n"
    "C,03/15/2011,CB SHOP,,,GBP,\"-1234.56\",,,\r\n"
    "C,03/16/2011,VIR,,,GBP,\"2,000.50\",,,\r\nC,03/18/2011,AFTER,,,GBP,1,,,\r\n";   // quoting off: 11 fields
const std::string kHSBC2XLS = "HSBC2XLS;x\r\n15/03/2024;CB SHOP;1,234.50;\r\n16/03/2024;VIR;;$20.00\r\n"
                              "17/03/2024;BOTH;5.00;7.50\r\n18/03/2024;THREE;1\r\n19/03/2024;AFTER;1;\r\n";

TEST_F(StatementLayoutsTest, GuardedSeparatorLayouts)
{
    std::string otherCase = kHSBCPremier;
    otherCase.replace(otherCase.find("PREMIER"), 7, "Premier");
    const std::vector<Row> rows = {
        {"HSBCPremier", "r.csv", kHSBCPremier, 31,
         "OPER\t15/03/11\tCB SHOP\t-1234,56\t\t\r", false, 0, CPMakeDate(15, 3, 2011)},
        {"HSBCPremier in card mode", "r.csv", kHSBCPremier, 31,
         "OPER\t15/03/11\tCB SHOP\t-1234,56\t\t\r", false, 0, CPMakeDate(15, 3, 2011),
         "", true},
        {"HSBCPremier, the title in other letter case", "r.csv", otherCase, 0, "", false, 0, 0},
        {"HSBC2XLS", "r.csv", kHSBC2XLS, 34,
         "OPER\t15/03/24\tCB SHOP\t-1234,50\t\t\rOPER\t16/03/24\tVIR\t20,00\t\t\rOPER\t17/03/24\tBOTH\t2,50\t\t\r", false,
         0, CPMakeDate(17, 3, 2024)},
    };
    for (const Row& row : rows)
        Check(row);

    // Whatever the probe or the import answers, the ';' reader reads as before afterwards.
    std::string badDate = kHSBC2XLS;
    badDate.replace(badDate.find("16/03/2024"), 10, "16/13/2024");
    for (const std::string& bytes : {kHSBCPremier, kHSBC2XLS, otherCase, badDate, std::string("x;y\r\n")}) {
        for (const bool quoted : {true, false}) {
            CPHandleBytesStream handle;
            CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
            ZEBStatementStreams streams(handle);
            streams.csv.SetSeparator('\t');
            streams.csv.SetQuoted(quoted);
            ProbeHSBCPremier(streams.csv);
            ProbeHSBC2XLS(streams.csv);
            FakeSink sink;
            UInt32 written = 0;
            for (const SInt16 format : {kZEBFormatHSBCPremier, kZEBFormatHSBC2XLS}) {
                try {
                    ZEBRunStatementConverter(format, sink, streams, ZEBQIFFindings(), false, false, written);
                } catch (const CPException& e) {
                    // A bad date, or a file of the other layout that gives nothing.
                    const std::string message = e.GetMessage().ToUTF8();
                    EXPECT_TRUE(message == "Date incorrecte\u00A0!" ||
                                message == "il ne contient aucune opération lisible.")
                        << message;
                }
            }
            EXPECT_EQ(streams.csv.SetSeparator(';'), '\t');
            EXPECT_EQ(streams.csv.SetQuoted(true), quoted);
        }
    }
}

TEST_F(StatementLayoutsTest, NewLayoutsStopAtABadDateOrAmountKeepingTheLinesBefore)
{
    struct Case {
        const char* name;
        std::string bytes;
        SInt16 format;
        const char* message;
        std::string store;
    };
    std::string devise = DeviseFile("Devise du Compte : EUR", "\r\n");
    devise.replace(devise.find("\t\t100"), 5, "\t\tcent");
    std::string dateHeure = DateHeureFile(true);
    dateHeure.replace(dateHeure.find(" 05/03/2024 "), 12, "32/03/2024");
    std::string nomRubrique = NomRubriqueFile("\xE9", true);
    nomRubrique.replace(nomRubrique.find("20,00;80,00"), 11, "20,00;xx");
    const std::string underscore = Lines({kUnderscoreTitles, "1;12.03.2021;12.03.2021;CB;;;-1;EUR",
                                          "1;13.03.2021;13.03.2021;VIR;;;cent;EUR"},
                                         "\r\n");
    std::string movement = kMovementLayout1;
    movement.replace(movement.find("1.000,00"), 8, "mille");
    const std::vector<Case> cases = {
        {"DeviseDuCompte", devise, 2, "Montant incorrect\u00A0!", "OPER\t02/12/09\tCB SHOP\t-12,50\t\t\r"},
        {"DateHeureOperation", dateHeure, 3, "Date incorrecte\u00A0!",
         "OPER\t02/03/24\tVirement DUPONT\t-1250,00\t\t\r"},
        {"NomRubrique", nomRubrique, 4, "Montant incorrect\u00A0!", "OPER\t02/03/24\tCB SHOP\t-10,00\t\t\r"},
        {"LibelleUnderscore", underscore, 17, "Montant incorrect\u00A0!", "OPER\t12/03/21\tCB\t-1,00\t\t\r"},
        {"NumeroMouvement", movement, 21, "Montant incorrect\u00A0!", "OPER\t15/03/24\tCB SHOP\t-12,50\t\t\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPHandleBytesStream handle;
        CPStreamWriteBytes(handle, c.bytes.data(), UInt32(c.bytes.size()));
        ZEBStatementStreams streams(handle);
        FakeSink sink;
        TempFolder folder;
        ZEBQIFFindings findings;
        ASSERT_EQ(ZEBFindStatementFormat(folder.Spec("r.csv"), streams, findings), c.format);
        UInt32 written = 0;
        try {
            ZEBRunStatementConverter(c.format, sink, streams, findings, false, false, written);
            ADD_FAILURE() << "no exception";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetMessage().ToUTF8(), c.message);
        }
        EXPECT_EQ(sink.store, c.store);
        EXPECT_EQ(sink.balances, 0);
    }
}

TEST_F(StatementLayoutsTest, BadDatesAndAmountsEndTheImportWithTheLinesBefore)
{
    std::string file = NatureFile("\xE9", "\r\n");
    file.replace(file.find("18/03/2024;VIR"), 10, "18/13/2024");
    TempFolder folder;
    CPHandleBytesStream handle;
    CPStreamWriteBytes(handle, file.data(), UInt32(file.size()));
    ZEBStatementStreams streams(handle);
    FakeSink sink;
    sink.accountNumber = "0012345";
    ZEBQIFFindings findings;
    ASSERT_EQ(ZEBFindStatementFormat(folder.Spec("r.csv"), streams, findings), 1);
    UInt32 written = 0;
    try {
        ZEBRunStatementConverter(1, sink, streams, findings, false, false, written);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Date incorrecte\u00A0!");
    }
    EXPECT_EQ(sink.store, "OPER\t15/03/24\tCB SHOP 14/03\t-12,50\t\t\rOPER\t16/03/24\tCHEQUE 1234567\t-50,00\t\t\r");

    // A balance that is no number: the probe refuses the file.
    std::string badBalance = NatureFile("\xE9", "\r\n");
    badBalance.replace(badBalance.find("1 234,56"), 8, "beaucoup");
    CPHandleBytesStream other;
    CPStreamWriteBytes(other, badBalance.data(), UInt32(badBalance.size()));
    ZEBStatementStreams otherStreams(other);
    EXPECT_EQ(ZEBFindStatementFormat(folder.Spec("r.csv"), otherStreams, findings), 0);
}

} // namespace

// AccountBalance: three title lines (the first may have blanks before it), the column
// line, a one-field line, then the records; £, $ and € amounts (Mac Roman A3 and DB).
std::string AccountBalanceFile(const std::vector<std::string>& records, const std::string& first = "Account name:",
                               bool blankLine = true)
{
    std::vector<std::string> lines = {first + ",MR SMITH,", "Account balance:,\xA3" "1000.00",
                                      "Available balance:,\xA3" "900.00", "Date,Transactions,Debits,Credits,Balance"};
    if (blankLine)
        lines.push_back("");
    lines.insert(lines.end(), records.begin(), records.end());
    return Lines(lines, "\r\n");
}

// PeoplesBank: the title, three lines about the account, two empty lines, the columns.
std::string PeoplesFile(const std::vector<std::string>& records,
                        const std::string& title = "Transaction Details of People's Bank Account")
{
    std::vector<std::string> lines = {title, "Account No : 123456", "Account Name : SMITH",
                                      "Period : 01/03/2010 - 31/03/2010", "", "",
                                      "Date\tDr/Cr\tAmount\tBalance\tReference\tDescription\tBranch"};
    lines.insert(lines.end(), records.begin(), records.end());
    return Lines(lines, "\r\n");
}

TEST_F(StatementLayoutsTest, EnglishTitleLineLayouts)
{
    const CPDate may4 = CPMakeDate(4, 5, 2010), march16 = CPMakeDate(16, 3, 2010);
    const std::vector<std::string> balanceRecords = {"3 MAY 2010,TESCO,\xA3" "12.50,,\xA3" "987.50",
                                                     "4 may 2010,REFUND,,$7.00,\xDB 1 234.56"};
    const std::string balanceStore = "OPER\t03/05/10\tTESCO\t-12,50\t\t\rOPER\t04/05/10\tREFUND\t7,00\t\t\r";
    const std::vector<std::string> peoplesRecords = {
        "2010-03-15\tD\t1,250.00\t5,000.00\tREF\tSHOP\tLONDON", "",
        "2010-03-16\tC\t100.00\t5,100.00\tREF2\tSALARY\tLONDON", "Total 1150",
        "2010-03-17\tD\t1.00\t5,099.00\tREF3\tAFTER THE TOTAL\tLONDON"};
    const std::string peoplesStore = "OPER\t15/03/10\tSHOP\t-1250,00\t\t\rOPER\t16/03/10\tSALARY\t100,00\t\t\r";
    const std::vector<Row> rows = {
        {"AccountBalance", "r.csv", AccountBalanceFile(balanceRecords), 16, balanceStore, true, 1234.56, may4, "",
         false, may4},
        {"AccountBalance, blanks before the first title", "r.csv", AccountBalanceFile(balanceRecords, "  Account name:"),
         16, balanceStore, true, 1234.56, may4, "", false, may4},
        {"AccountBalance without its last line end", "r.csv",
         AccountBalanceFile(balanceRecords).substr(0, AccountBalanceFile(balanceRecords).size() - 2), 16, balanceStore,
         true, 1234.56, may4, "", false, may4},
        Refused({"AccountBalance cut inside its last line", "r.csv",
                 AccountBalanceFile(balanceRecords).substr(0, AccountBalanceFile(balanceRecords).find("REFUND,,") + 10),
                 16, "OPER\t03/05/10\tTESCO\t-12,50\t\t\r", false, 0, 0},
                "son relevé est incomplet : sa dernière ligne s'arrête au milieu d'une opération."),
        {"AccountBalance, newest first: the latest line's balance", "r.csv",
         AccountBalanceFile({balanceRecords[1], balanceRecords[0]}), 16,
         "OPER\t04/05/10\tREFUND\t7,00\t\t\rOPER\t03/05/10\tTESCO\t-12,50\t\t\r", true, 1234.56, may4, "", false, may4},
        {"AccountBalance, a month of another language is December before", "r.csv",
         AccountBalanceFile({"3 mai 2010,X,1.00,,2.00"}), 16, "OPER\t03/12/09\tX\t-1,00\t\t\r", true, 2,
         CPMakeDate(3, 12, 2009), "", false, CPMakeDate(3, 12, 2009)},
        {"AccountBalance, a date without blanks ends the import", "r.csv",
         AccountBalanceFile({balanceRecords[0], "03/05/2010,X,1.00,,2.00", balanceRecords[1]}), 16,
         "OPER\t03/05/10\tTESCO\t-12,50\t\t\r", true, 987.5, CPMakeDate(3, 5, 2010), "", false, CPMakeDate(3, 5, 2010)},
        {"AccountBalance, the records straight after the columns", "r.csv",
         AccountBalanceFile(balanceRecords, "Account name:", false), 0, "", false, 0, 0},
        {"PeoplesBank", "r.txt", PeoplesFile(peoplesRecords), 23, peoplesStore, true, 5100, march16, "", false,
         march16},
        {"PeoplesBank, newest first", "r.txt", PeoplesFile({peoplesRecords[2], peoplesRecords[0]}), 23,
         "OPER\t16/03/10\tSALARY\t100,00\t\t\rOPER\t15/03/10\tSHOP\t-1250,00\t\t\r", true, 5100, march16, "", false,
         march16},
        {"PeoplesBank, an amount of letters counts 0", "r.txt",
         PeoplesFile({"2010-03-15\tD\tabc\txyz\tREF\tSHOP\tLONDON"}), 23, "OPER\t15/03/10\tSHOP\t0,00\t\t\r", true, 0,
         CPMakeDate(15, 3, 2010), "", false, CPMakeDate(15, 3, 2010)},
        {"PeoplesBank, the title in lower case", "r.txt",
         PeoplesFile(peoplesRecords, "transaction details of people's bank account"), 0, "", false, 0, 0},
        {"PeoplesBank in card mode: card lines, no balance", "r.txt", PeoplesFile(peoplesRecords), 23,
         "ECCB\t15/03/10\tSHOP\t-1250,00\t4970 1111\t\rECCB\t16/03/10\tSALARY\t100,00\t4970 1111\t\r", false, 0, 0,
         "0012345", true},
    };
    for (const Row& row : rows)
        Check(row);
}

// Latin-1 text (and the euro sign as AC 20) in UTF-16, low byte first.
std::string Utf16(const std::string& latin1)
{
    std::string out;
    for (unsigned char c : latin1) {
        if (c == 0x80) {   // the euro sign
            out += '\xAC';
            out += ' ';
            continue;
        }
        out += char(c);
        out += '\0';
    }
    return out;
}

// A DatePosted2 line: each text at its first character, the rest blanks.
std::string FixedLine(const std::vector<std::pair<int, std::string>>& columns)
{
    std::string line;
    for (const auto& [from, text] : columns) {
        if (line.size() < size_t(from - 1))
            line.resize(size_t(from - 1), ' ');
        line.replace(size_t(from - 1), std::min(text.size(), line.size() - size_t(from - 1)), text);
        if (line.size() < size_t(from - 1) + text.size())
            line += text.substr(line.size() - size_t(from - 1));
    }
    return line;
}

TEST_F(StatementLayoutsTest, PostedAndEffectiveDateLayouts)
{
    const CPDate march15 = CPMakeDate(15, 3, 2024), march16 = CPMakeDate(16, 3, 2024);
    const std::string postedTitles = "Account#\tDate-Posted\tEffective-Date\tAmount\tType\tCheque#\tDescription\tMemo";
    const std::vector<std::string> postedRecords = {"123\t14/03/2024\t15/03/2024\t1,250.75\t000123456\t  SHOP  ",
                                                    "123\t15/03/2024\t16/03/2024\t-12.50\t\tCAFE",
                                                    "1\t2\t3\t4\t5\t6\t7\t8", "123\t16/03/2024\t17/03/2024\t-1\t\tAFTER"};
    const std::string postedStore = "OPER\t15/03/24\tSHOP\t1250,75\t0001234\t\rOPER\t16/03/24\tCAFE\t-12,50\t\t\r";
    const std::string utf16Titles = "Account Number 123\tTransaction Date\tEffective Date\tAmount\tCheque #\tDescription\tX";
    const std::string utf16Records =
        "123\t14/03/2024\t15/03/2024\t-1,234.50\t42\tCAF\xC9 \x80\tZ\r\n123\t15/03/2024\t16/03/2024\t7\t\tVIR\tZ\r\n";
    const std::string header2 = FixedLine({{1, "Account#"}, {15, "Date-Posted"}, {27, "Effective-Date"},
                                           {44, "Amount"}, {58, "Cheque#"}, {69, "Description"}});
    const std::string record2 = FixedLine({{1, "123"}, {15, "14/03/2024"}, {27, "15/03/2024"}, {40, "-1,234.50"},
                                           {58, "000123456"}, {69, "PHARMACIE DU CENTRE"}});
    const std::string short2 = FixedLine({{1, "123"}, {15, "15/03/2024"}, {27, "16/03/2024"}, {40, "20.00"}});
    const std::vector<Row> rows = {
        {"DatePosted: the effective date, the cheque number's first seven characters; eight fields end the reading",
         "r.txt", Lines({postedTitles}, "\r\n") + Lines(postedRecords, "\r\n"), 24, postedStore, false, 0, march16},
        {"DatePosted, the balance asked for", "r.txt", Lines({postedTitles}, "\r\n") + Lines(postedRecords, "\r\n"), 24,
         postedStore, false, 0, march16, "0012345", false, 0, 0, true, 1},
        {"DatePosted, its first name in lower case", "r.txt",
         Lines({"account#" + postedTitles.substr(8)}, "\r\n") + Lines(postedRecords, "\r\n"), 0, "", false, 0, 0},
        {"TransactionDate: UTF-16, low byte first", "r.txt", Utf16(utf16Titles + "\r\n" + utf16Records), 25,
         "OPER\t15/03/24\tCAF\x83 \xDB\t-1234,50\t42\t\rOPER\t16/03/24\tVIR\t7,00\t\t\r", false, 0, march16},
        {"TransactionDate, the same text in 8-bit bytes", "r.txt", utf16Titles + "\r\n" + utf16Records, 0, "", false,
         0, 0},
        {"TransactionDate, a byte order mark first", "r.txt", "\xFF\xFE" + Utf16(utf16Titles + "\r\n" + utf16Records),
         0, "", false, 0, 0},
        {"DatePosted2: fixed widths, other ones on the title line; a short line has no label", "r.txt",
         Lines({header2, record2, short2, "", record2}, "\r\n"), 26,
         "OPER\t15/03/24\tPHARMACIE DU CENTRE\t-1234,50\t0001234\t\rOPER\t16/03/24\t\t20,00\t\t\r", false, 0, march16},
        {"DatePosted2 in card mode: card lines, no balance asked", "r.txt", Lines({header2, record2}, "\r\n"), 26,
         "ECCB\t15/03/24\tPHARMACIE DU CENTRE\t-1234,50\t4970 1111\t\r", false, 0, 0, "0012345", true, 0, 0, true, 0},
    };
    for (const Row& row : rows)
        Check(row);
    EXPECT_EQ(record2.size(), 87u);
    EXPECT_EQ(march15, CPMakeDate(15, 3, 2024));
}
