// The accounting records' descriptors, the account classes and the chart-of-accounts
// files: exact bytes per layout, probes and read-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPDate.h"
#include "core/CPMemory.h"
#include "core/streams/CPStream.h"
#include "core/streams/CPHandleStream.h"
#include "exchange/CPComptaFiles.h"
#include "storage/CPImExStructure.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Mac Roman bytes as a Pascal string.
PString M(const std::string& bytes) { return PString(bytes.c_str()); }

std::string Contents(const CPHandleStream& stream)
{
    Handle h = stream.GetHandle();
    return h ? std::string(*h, GetHandleSize(h)) : std::string();
}

void Fill(CPHandleStream& stream, const std::string& bytes)
{
    UInt32 count = UInt32(bytes.size());
    if (count)
        stream.Write(bytes.data(), count);
    stream.SetPosition(0, kCPFromStart);
}

std::string Text(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

class ComptaFiles : public ServicesTest {};

} // namespace

TEST_F(ComptaFiles, AccountClassesComeFromTheFirstCharacters)
{
    const std::pair<const char*, SInt16> cases[] = {
        {"", 0},     {"6", 0},    {"60", 1},    {"7", 0},     {"706", 2}, {"21", 3},    {"4457", 4},
        {"445", 0},  {"411", 0},  {"4110", 5},  {"411CLI", 5}, {"4010", 6}, {"401", 0},   {"512", 0},
        {"4000", 0}, {"6A", 1},   {"44", 0},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(CPComptaAccountClass(M(number)), expected) << number;
}

TEST_F(ComptaFiles, DescriptorsNameTheFieldsAndKeepTextsInTheirRoom)
{
    CPComptaEcritureStructure entries;
    CPComptaCompteStructure accounts;
    ASSERT_EQ(entries.FieldCount(), 14);
    ASSERT_EQ(accounts.FieldCount(), 2);
    const char* names[] = {"Date",    "Journal",          "Compte",   "Intitulé",  "Libellé",
                           "Débit",   "Crédit",           "Devise",   "Montant en Euros",
                           "No pièce", "Mouvement",       "Centralisateur", "Auxiliaire", ""};
    for (SInt16 n = 1; n <= 14; ++n) {
        Str255 name = {};
        entries.FieldName(n, name);
        EXPECT_EQ(PString(name).ToUTF8(), names[n - 1]) << n;
    }
    Str255 name = {};
    accounts.FieldName(2, name);
    EXPECT_EQ(PString(name).ToUTF8(), "Intitulé");
    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    entries.FieldInfo(2, id, type, offset, size);
    EXPECT_EQ(id, OSType('libl'));
    EXPECT_EQ(type, OSType('pstr'));
    EXPECT_EQ(offset, 12);
    EXPECT_EQ(size, 256u);
    id = 1;
    entries.FieldInfo(15, id, type, offset, size);
    EXPECT_EQ(id, 1u) << "outside the table: outputs untouched";

    // Every text is cut to the record field: the fields after it stay as they were.
    struct Case {
        SInt16 n;
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {2, "VENTES", "VENT"},
        {3, "41100000000000999", "41100000000000"},
        {8, "EURO", "EUR"},
        {10, "FACTURE-123456789", "FACTURE-123456"},
        {12, "40100000000000999", "40100000000000"},
        {13, "41100000000000999", "41100000000000"},
        {14, "60100000000000999", "60100000000000"},
    };
    for (const Case& c : cases) {
        CPComptaEcriture entry;
        entry.account = CPComptaCompte(M("512"), M("Banque"));
        CPCopyPString(M("Libelle"), entry.label);
        entry.lettering[0] = 1;
        entry.lettering[1] = 'A';
        CPComptaEcriture before = entry;
        Str255 text;
        CPCopyPString(M(c.text), text);
        entries.TextToField(&entry, c.n, text);
        Str255 back = {};
        entries.GetField(&entry, c.n, back);
        EXPECT_EQ(Text(back), c.kept) << c.n;
        if (c.n != 3) {
            EXPECT_EQ(Text(entry.account.number), "512") << c.n;
        }
        EXPECT_EQ(Text(entry.account.title), "Banque") << c.n;
        EXPECT_EQ(Text(entry.label), "Libelle") << c.n;
        EXPECT_EQ(Text(entry.lettering), "A") << c.n;
        EXPECT_EQ(entry.centralising.title[0], 0) << c.n;
        EXPECT_EQ(entry.auxiliary.title[0], 0) << c.n;
        EXPECT_EQ(entry.analytic.title[0], 0) << c.n;
        (void)before;
    }
    // The date and the movement number are 4 bytes: their neighbours stay.
    CPComptaEcriture entry;
    entry.movement = 9;
    CPCopyPString(M("BQ"), entry.journal);
    Str255 date;
    CPCopyPString(M("05/03/24"), date);
    entries.TextToField(&entry, 1, date);
    EXPECT_TRUE(CPSameDate(entry.date, CPMakeDate(5, 3, 2024), false));
    EXPECT_EQ(Text(entry.journal), "BQ");
    EXPECT_EQ(entry.movement, 9u);
    Str255 movement;
    CPCopyPString(M("123456"), movement);
    entries.TextToField(&entry, 11, movement);
    EXPECT_EQ(entry.movement, 123456u);
    EXPECT_TRUE(CPSameDate(entry.date, CPMakeDate(5, 3, 2024), false));
    Str255 shown = {};
    entries.FieldToText(&entry, 11, shown);
    EXPECT_EQ(Text(shown), "123456");

    CPComptaCompte account;
    Str255 text;
    CPCopyPString(M("5120000000000000077"), text);
    accounts.TextToField(&account, 1, text);
    EXPECT_EQ(Text(account.number), "51200000000000");
    EXPECT_EQ(account.title[0], 0);
}

TEST_F(ComptaFiles, EachAccountLayoutWritesItsExactBytes)
{
    CPComptaCompteStructure structure;
    CPImExStructure columns(&structure, true);
    struct Case {
        const char* name;
        UInt8 layout;
        std::string number;
        std::string label;
        std::string bytes;
    };
    const std::string spaces18(18, ' ');
    // "Société" in Mac Roman; é is 0x8E there, 0xE9 in Windows, 0x82 on the PC.
    const std::string societe = "Soci\x8Et\x8E";
    const Case cases[] = {
        {"fixed width", 4, "512", "Banque", "P 51200000 Banque" + spaces18 + "\r\n"},
        {"number cut at 8", 4, "1234567890", "Caisse", "P 12345678 Caisse" + spaces18 + "\r\n"},
        {"label cut at 24", 4, "6", "Achats de marchandises diverses", "P 60000000 Achats de marchandises d\r\n"},
        {"PC characters", 4, "411", societe, "P 41100000 Soci\x82t\x82" + std::string(17, ' ') + "\r\n"},
        {"a TAB in a fixed label", 4, "411", "A\tB", "P 41100000 A B" + std::string(21, ' ') + "\r\n"},
        {"tab-separated", 1, "512", "Banque", "\t512\tBanque\r"},
        {"Mac Roman kept", 1, "411", societe, "\t411\t" + societe + "\r"},
        {"no value splits a line", 1, "512", "A\tB\rC\nD", "\t512\tA B C D\r"},
        {"ten fields for an empty label", 3, "512", "", "512,,,,,,,,,\r\n"},
        {"Windows characters, comma as space", 3, "411", societe + ", SA",
         "411,Soci\xE9t\xE9  SA,,,,,,,,\r\n"},
        {"no CR LF inside a value", 3, "411", "A\rB", "411,A B,,,,,,,,\r\n"},
        {"label cut at 40", 5, "512", std::string(50, 'x'), "512\t" + std::string(40, 'x') + "\r\n"},
        {"layout 5 keeps Mac Roman", 5, "411", societe, "411\t" + societe + "\r\n"},
        {"by the column layout", 6, "512", "Banque", "512\tBanque\r"},
        {"no account in layout 2", 2, "512", "Banque", ""},
        {"no account in layout 7", 7, "512", "Banque", ""},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        CPComptaWriteAccount(CPComptaCompte(M(c.number), M(c.label)), c.layout, stream, &columns);
        EXPECT_EQ(Contents(stream), c.bytes) << c.name;
    }

    CPHandleStream header;
    CPComptaWriteAccountsHeader(6, header, &columns);
    EXPECT_EQ(Contents(header), "No\tIntitul\x8E\r");
    CPImExStructure noNames(&structure, false);
    for (UInt8 layout : {UInt8(1), UInt8(4)}) {
        CPHandleStream none;
        CPComptaWriteAccountsHeader(layout, none, &columns);
        EXPECT_EQ(Contents(none), "") << int(layout);
    }
    CPHandleStream none;
    CPComptaWriteAccountsHeader(6, none, &noNames);
    CPComptaWriteAccountsHeader(6, none, nullptr);
    EXPECT_EQ(Contents(none), "");
}

TEST_F(ComptaFiles, ProbesLookAtTheFirstLine)
{
    struct Case {
        UInt8 layout;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {1, "\t512\tBanque\r", true},   {1, "\t512\tBanque\tX\r\t512\tB\r", false},
        {1, "512\tBanque\r", false},    {1, "", false},
        {3, "512,Banque,,\r\n", true},  {3, "512\r\n411,Clients\r\n", false},
        {4, "", true},                  {6, "anything", true},
        {2, "\t512\tBanque\r", false},  {5, "512\tBanque\r\n", false},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        Fill(stream, c.text);
        stream.SetPosition(0, kCPFromEnd);
        EXPECT_EQ(CPComptaProbeAccounts(c.layout, stream), c.accepted) << int(c.layout) << " " << c.text;
    }
}

TEST_F(ComptaFiles, AccountsWrittenReadBack)
{
    CPComptaCompteStructure structure;
    CPImExStructure columns(&structure, true);
    const std::vector<std::pair<std::string, std::string>> accounts = {
        {"51200000", "Banque"}, {"41100000", "Clients"}, {"60100000", "Achats"}};
    for (UInt8 layout : {UInt8(1), UInt8(3), UInt8(4), UInt8(6)}) {
        CPHandleStream stream;
        CPComptaWriteAccountsHeader(layout, stream, &columns);
        for (const auto& [number, label] : accounts)
            CPComptaWriteAccount(CPComptaCompte(M(number), M(label)), layout, stream, &columns);
        ASSERT_TRUE(CPComptaProbeAccounts(layout, stream)) << int(layout);
        stream.SetPosition(0, kCPFromStart);
        if (layout == 6) {
            CPComptaCompte header;
            CPComptaReadAccount(layout, stream, header, &columns);   // the column names
        }
        for (const auto& [number, label] : accounts) {
            CPComptaCompte read;
            ASSERT_TRUE(CPComptaReadAccount(layout, stream, read, &columns)) << int(layout) << number;
            EXPECT_EQ(Text(read.number), number) << int(layout);
            EXPECT_EQ(Text(read.title), label) << int(layout);
        }
        CPComptaCompte past;
        EXPECT_FALSE(CPComptaReadAccount(layout, stream, past, &columns)) << int(layout);
    }
}

TEST_F(ComptaFiles, ReadersTakeAnyBytes)
{
    struct Case {
        const char* name;
        UInt8 layout;
        std::string text;
        std::vector<bool> answers;   // one per call
        std::string lastNumber;
    };
    const std::string longLine(100000, 'z');
    const Case cases[] = {
        {"long line, then an account", 1, longLine + "\r\t512\tBanque\r", {false, true, false}, "512"},
        {"number cut at 14", 1, "\t1234567890123456789\tX\n", {true, false}, "12345678901234"},
        {"LF and CR LF end lines", 1, "\t1\tA\n\t2\tB\r\n\t3\tC", {true, true, true, false}, "3"},
        {"two fields", 1, "\t512\r", {false, false}, ""},
        {"one CSV field", 3, "512\r\n", {false, false}, ""},
        {"CSV number cut at 14", 3, "123456789012345678,X,Y\r\n", {true, false}, "12345678901234"},
        {"no P line ends at the end", 4, "X\r\nY\r\n" + longLine, {false}, ""},
        {"a short P line", 4, "P", {true, false}, ""},
        {"fixed widths from the P", 4, "Q 00000000 No\r\nP 4110    Clients                 \r\n", {true, false}, "4110"},
        {"nothing in layout 5", 5, "512\tBanque\r\n", {false}, ""},
    };
    CPComptaCompteStructure structure;
    CPImExStructure columns(&structure, true);
    for (const Case& c : cases) {
        CPHandleStream stream;
        Fill(stream, c.text);
        CPComptaCompte account;
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(CPComptaReadAccount(c.layout, stream, account, &columns), bool(c.answers[i]))
                << c.name << " call " << i;
        EXPECT_EQ(Text(account.number), c.lastNumber) << c.name;
        EXPECT_LE(stream.GetPosition(), stream.GetLength()) << c.name;
    }
}

namespace {

std::string S(size_t n) { return std::string(n, ' '); }

// In euros, a debit, with a piece number.
CPComptaEcriture EuroEntry()
{
    CPComptaEcriture e;
    e.movement = 42;
    e.date = CPMakeDate(5, 3, 2024);
    CPCopyPString(M("BQ"), e.journal);
    e.account = CPComptaCompte(M("512"), M("Banque"));
    CPCopyPString(M("Loyer"), e.label);
    e.debit = 12.5;
    CPCopyPString(M("EUR"), e.currency);
    CPCopyPString(M("P12"), e.voucher);
    return e;
}

// In francs, a credit, a journal code of 3 characters, an accented label ("Café": é is
// 0x8E in Mac Roman, 0xE9 in Windows, 0x82 on the PC), no piece number.
CPComptaEcriture FrancEntry()
{
    CPComptaEcriture e;
    e.movement = 123456;
    e.date = CPMakeDate(5, 3, 2024);
    CPCopyPString(M("ACH"), e.journal);
    e.account = CPComptaCompte(M("6011"), M("Achats"));
    CPCopyPString(M("Caf\x8E"), e.label);
    e.credit = 1234.5;
    CPCopyPString(M("FRF"), e.currency);
    return e;
}

CPComptaEcriture With(CPComptaEcriture e, void (*change)(CPComptaEcriture&))
{
    change(e);
    return e;
}

} // namespace

TEST_F(ComptaFiles, EachEntryLayoutWritesItsExactBytes)
{
    CPComptaEcritureStructure structure;
    CPImExStructure columns(&structure, 3, true);   // Date, Journal, Compte
    const CPComptaEcriture euro = EuroEntry(), franc = FrancEntry();
    const CPComptaEcriture analytic = With(euro, [](CPComptaEcriture& e) {
        e.analytic = CPComptaCompte(M("A1"), M("Projet"));
    });
    const CPComptaEcriture quoted = With(euro, [](CPComptaEcriture& e) {
        CPCopyPString(M("Dit \"oui\", puis\tnon"), e.label);
    });
    const CPComptaEcriture split = With(euro, [](CPComptaEcriture& e) {
        CPCopyPString(M("a;b\rc\nd"), e.label);
    });
    const CPComptaEcriture wide = With(euro, [](CPComptaEcriture& e) {
        CPCopyPString(M("Un libell\x8E bien plus long que toutes les colonnes fixes"), e.label);
        e.account = CPComptaCompte(M("51200000000001"), M("Banque populaire du Sud-Ouest, agence"));
    });
    struct Case {
        const char* name;
        UInt8 layout;
        CPComptaEcriture entry;
        std::string bytes;
    };
    const Case cases[] = {
        {"1 euros", 1, euro, "05/03/24\t512\tBanque\t12,50\t0,00\tLoyer\tBQ\t\t\tP12\t\t\t\r"},
        {"1 francs", 1, franc, "05/03/24\t6011\tAchats\t0,00\t1234,50\tCaf\x8E\tACH\t\t\t\t\t\t\r"},
        {"2 euros", 2, euro,
         "   42BQ20240305" + S(8) + "P12" + S(9) + "512" + S(8) + "Loyer" + S(20) + S(8) + "12.50D" + S(18) + "Banque" +
             S(28) + "N\r\n"},
        {"2 francs", 2, franc,
         "23456AC20240305" + S(8) + S(12) + "6011" + S(7) + "Caf\x82" + S(21) + S(6) + "1234.50C" + S(18) + "Achats" +
             S(28) + "O\r\n"},
        {"3 euros", 3, euro,
         "\"42\"\t\"BQ\"\t\"05/03/24\"\t\"512\"\t\"Banque\"\t\"12,50\"\tD\tB\t\"Loyer\"\t\"P12\"\t\"10\"\r\n"},
        {"3 francs", 3, franc,
         "\"123456\"\t\"ACH\"\t\"05/03/24\"\t\"6011\"\t\"Achats\"\t\"1234,50\"\tC\tB\t\"Caf\xE9\"\t\"\"\t\"10\"\r\n"},
        {"3 analytic", 3, analytic,
         "\"42\"\t\"BQ\"\t\"05/03/24\"\t\"512\"\t\"Banque\"\t\"12,50\"\tD\tB\t\"Loyer\"\t\"P12\"\t\"10\"\t\t\t\"A1\"\t"
         "\"Projet\"\r\n"},
        {"3 quotes doubled", 3, quoted,
         "\"42\"\t\"BQ\"\t\"05/03/24\"\t\"512\"\t\"Banque\"\t\"12,50\"\tD\tB\t\"Dit \"\"oui\"\", puis non\"\t\"P12\"\t"
         "\"10\"\r\n"},
        {"4 euros", 4, euro, "42,05032024,BQ,512,,\"Loyer\",\"P12\",12.50,D,,,\r\n"},
        {"4 francs", 4, franc, "123456,05032024,ACH,6011,,\"Caf\xE9\",\"\",1234.50,C,,,\r\n"},
        {"4 quotes doubled", 4, quoted, "42,05032024,BQ,512,,\"Dit \"\"oui\"\", puis non\",\"P12\",12.50,D,,,\r\n"},
        {"5 euros", 5, euro,
         "dc BQ  05/03/24 512       Banque" + S(18) + " P12 - Loyer" + S(14) + " 42    " + S(2) + " " + S(7) +
             "12,50 " + S(12) + "\r"},
        {"5 francs", 5, franc,
         "d  ACH 05/03/24 6011      Achats" + S(18) + "  - Caf\xE9" + S(18) + " 12345 " + S(2) + " " + S(12) + " " +
             S(5) + "1234,50\r"},
        {"6 euros", 6, euro, "\"05032024\";\"BQ\";\"512\";\"\";\"D\";\"12,50\";\"Loyer\"\r\n"},
        {"6 francs", 6, franc, "\"05032024\";\"ACH\";\"6011\";\"\";\"C\";\"1234,50\";\"Caf\xE9\"\r\n"},
        {"7 euros", 7, euro, "\"05/03/2024\";\"BQ\";\"\";\"\";\"D\";\"12,50\";\"Loyer\"\r\n"},
        {"7 quotes doubled", 7, quoted, "\"05/03/2024\";\"BQ\";\"\";\"\";\"D\";\"12,50\";\"Dit \"\"oui\"\", puis non\"\r\n"},
        {"8 euros", 8, euro,
         "\"BQ\";\"05/03/24\";\"512\";\"\";\"\";\"12,50\";\"\";\"EUR\";\"12,50\";\"\";\"P12\";\"Loyer\";\"\";\"\";\"\";\"\";"
         "\"\"\r\n"},
        {"8 francs", 8, franc,
         "\"ACH\";\"05/03/24\";\"6011\";\"\";\"\";\"\";\"1234,50\";\"FRF\";\"\";\"1234,50\";\"\";\"Caf\xE9\";\"\";\"\";\"\";"
         "\"\";\"\"\r\n"},
        {"9 euros", 9, euro, "#ECG\rBQ\r05/03/24\rP12\r512\r\rLoyer\r\r0\r12,50\r0\r\r\r\r0\r0\r"},
        {"9 francs", 9, franc, "#ECG\rACH\r05/03/24\r\r6011\r\rCaf\x8E\r\r0\r1234,50\r1\r\r\r\r0\r0\r"},
        {"9 no value splits its line", 9, split, "#ECG\rBQ\r05/03/24\rP12\r512\r\ra;b c d\r\r0\r12,50\r0\r\r\r\r0\r0\r"},
        {"10 euros", 10, euro,
         "M51200000BQ000050324 Loyer" + S(15) + "D+000000001250" + S(8) + "000000" + S(5) + "P12  " + S(20) +
             "P12     EURBQ " + S(3) + "Loyer" + S(25) + S(2) + "P12     " + S(25) + "\r"},
        {"10 journal of 3", 10, franc,
         "M60110000  000050324 Caf\x82" + S(16) + "C+000000123450" + S(8) + "000000" + S(5) + S(5) + S(20) + S(8) +
             "FRFACH" + S(3) + "Caf\x82" + S(26) + S(2) + S(8) + S(25) + "\r"},
        {"10 widths hold", 10, wide,
         "M51200000BQ000050324 Un libell\x82 bien plusD+000000001250" + S(8) + "000000" + S(5) +
             "P12  " + S(20) + "P12     EURBQ " + S(3) + "Un libell\x82 bien plus long que " + S(2) + "P12     " +
             S(25) + "\r"},
        {"11 euros", 11, euro, "E 2403BQ 05 51200000" + S(11) + "P12 - Loyer" + S(12) + "D000000001250\r\n"},
        {"11 francs", 11, franc, "E 2403ACH05 60110000" + S(11) + " - Caf\x82" + S(16) + "C000000123450\r\n"},
        {"12 euros", 12, euro, "05/03/24\tBQ\t512\tP12\tLoyer\t12,50\t0,00\tE\r\n"},
        {"12 francs", 12, franc, "05/03/24\tACH\t6011\t\tCaf\x8E\t0,00\t1234,50\tF\r\n"},
        {"13 euros", 13, euro,
         "BQ;512    ;" + S(6) + ";P12 - Loyer" + S(5) + ";Banque" + S(10) + ";05/03/2024;" + S(10) + "12.50;" + S(15) +
             "\r\n"},
        {"13 credit of 1234,5", 13, franc,
         "AC;6011   ;" + S(6) + "; - Caf\xE9" + S(9) + ";Achats" + S(10) + ";05/03/2024;" + S(15) + ";" + S(8) +
             "1234.50\r\n"},
        {"13 separator as a space", 13, split,
         "BQ;512    ;" + S(6) + ";P12 - a b c d" + S(3) + ";Banque" + S(10) + ";05/03/2024;" + S(10) + "12.50;" +
             S(15) + "\r\n"},
        {"13 widths hold", 13, wide,
         "BQ;5120000;" + S(6) + ";P12 - Un libell\xE9;Banque populaire;05/03/2024;" + S(10) + "12.50;" + S(15) +
             "\r\n"},
        {"16 by the columns", 16, euro, "05/03/24\tBQ\t512\r"},
        {"17 by the columns", 17, franc, "05/03/24\tACH\t6011\r\n"},
        {"18 euros", 18, euro,
         "BQ\tBQ\t42\t20240305\t512\tBanque\t\t\tP12\t20240305\tLoyer\t12,50\t0,00\t\t\t20240305\t\t\r\n"},
        {"18 without piece number", 18, franc,
         "ACH\tACH\t123456\t20240305\t6011\tAchats\t\t\t123456\t20240305\tCaf\xE9\t0,00\t1234,50\t\t\t20240305\t\t\r\n"},
        {"18 no value splits its line", 18, quoted,
         "BQ\tBQ\t42\t20240305\t512\tBanque\t\t\tP12\t20240305\tDit \"oui\", puis non\t12,50\t0,00\t\t\t20240305\t\t"
         "\r\n"},
        {"14 not an entry layout", 14, euro, ""},
        {"15 not an entry layout", 15, euro, ""},
        {"19 not an entry layout", 19, euro, ""},
        {"0 nothing", 0, euro, ""},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        CPComptaWriteEntry(c.entry, c.layout, stream, &columns);
        EXPECT_EQ(Contents(stream), c.bytes) << c.name;
    }
}

TEST_F(ComptaFiles, EntryHeadersAreTheirLayoutsOwn)
{
    CPComptaEcritureStructure structure;
    CPImExStructure columns(&structure, 3, true);
    CPImExStructure noNames(&structure, 3, false);
    const std::string fec = "JournalCode\tJournalLib\tEcritureNum\tEcritureDate\tCompteNum\tCompteLib\tCompAuxNum\t"
                            "CompAuxLib\tPieceRef\tPieceDate\tEcritureLib\tDebit\tCredit\tEcritureLet\tDateLet\t"
                            "ValidDate\tMontantdevise\tIdevise";
    struct Case {
        UInt8 layout;
        const CPImExStructure* columns;
        std::string bytes;
    };
    const Case cases[] = {
        {3, &columns, "##Transfert\r\n##Section\tMvt\r\n"},
        {9, &columns, "#VER 2\r"},
        {12, &columns, "Date\tJournal\tCompte\tPi\x8F" "ce\tLibell\x8E\tD\x8E" "bit\tCr\x8E" "dit\tDevise\r\n"},
        {14, &columns,
         "Type d'\x8E" "criture\tCode ligne\tDate de l'\x8E" "criture\tLibell\x8E de l'\x8E" "criture\tMode de paiement\t"
         "R\x8E" "f\x8E" "rence\tCode du poste\tIntitul\x8E du poste\tMontant\tCode TVA\tMontant de la TVA\t"
         "Pourcentage prof.\tMontant HT pro\tCode analytique\tNombre de titres\r"},
        {16, &columns, "Date\tJournal\tCompte\r"},
        {16, &noNames, ""},
        {16, nullptr, ""},
        {17, &columns, "Date\tJournal\tCompte\r\n"},
        {18, &columns, fec + "\r\n"},
        {19, &columns, fec + "\tDateRglt\tModeRglt\tNatOp\tIdClient\r\n"},
        {1, &columns, ""},
        {2, &columns, ""},
        {13, &columns, ""},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        CPComptaWriteEntriesHeader(c.layout, stream, c.columns);
        EXPECT_EQ(Contents(stream), c.bytes) << int(c.layout);
    }
}

TEST_F(ComptaFiles, EntriesWrittenReadBack)
{
    const CPComptaEcriture euro = EuroEntry();
    const CPComptaEcriture credit = With(FrancEntry(), [](CPComptaEcriture& e) {
        CPCopyPString(M("VT"), e.journal);
        CPCopyPString(M("F-2024-7"), e.voucher);
    });
    struct Case {
        UInt8 writer, reader;
        bool accounts, pieces, fullLabel, currency;
    };
    const Case cases[] = {
        {1, 1, true, true, true, false},
        {2, 2, true, true, true, true},
        {9, 3, false, true, true, false},
        {11, 4, false, false, false, false},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        CPComptaWriteEntriesHeader(c.writer, stream, nullptr);
        for (const CPComptaEcriture& e : {euro, credit})
            CPComptaWriteEntry(e, c.writer, stream, nullptr);
        ASSERT_TRUE(CPComptaProbeEntries(c.reader, stream)) << int(c.writer);
        stream.SetPosition(0, kCPFromStart);
        for (const CPComptaEcriture& e : {euro, credit}) {
            CPComptaEcriture read;
            ASSERT_TRUE(CPComptaReadEntry(c.reader, stream, read)) << int(c.writer);
            EXPECT_TRUE(CPSameDate(read.date, e.date, false)) << int(c.writer);
            EXPECT_EQ(read.debit, e.debit) << int(c.writer);
            EXPECT_EQ(read.credit, e.credit) << int(c.writer);
            EXPECT_EQ(Text(read.journal), Text(e.journal)) << int(c.writer);
            const std::string number = Text(e.account.number);
            EXPECT_EQ(Text(read.account.number), c.reader == 4 ? number + std::string(8 - number.size(), '0') : number)
                << int(c.writer);
            if (c.accounts) {
                EXPECT_EQ(Text(read.account.title), Text(e.account.title)) << int(c.writer);
            }
            if (c.pieces) {
                EXPECT_EQ(Text(read.voucher), Text(e.voucher)) << int(c.writer);
            }
            EXPECT_EQ(Text(read.label), c.fullLabel ? Text(e.label) : Text(e.voucher) + " - " + Text(e.label))
                << int(c.writer);
            if (c.currency) {
                EXPECT_EQ(Text(read.currency), Text(e.currency)) << int(c.writer);
            }
        }
        CPComptaEcriture past;
        EXPECT_FALSE(CPComptaReadEntry(c.reader, stream, past)) << int(c.writer);
    }
}

TEST_F(ComptaFiles, EntryProbesAndReadersRefuseWhatIsNoEntry)
{
    struct Probe {
        UInt8 layout;
        std::string text;
        bool accepted;
    };
    const std::string eleven = "BQ\t\t05/03/24\tLoyer\t12,50\t0,00\t\tP12\t\t\t\r";
    const Probe probes[] = {
        {1, eleven, true},
        {1, "05/03/24\t512\tBanque\t12,50\t0,00\tLoyer\tBQ\t\t\tP12\t\t\t\r", true},
        {1, "a\tb\tc\r", false},
        {3, "#ECG\rBQ\r", true},
        {3, "a\tb\r", false},
        {2, "", true},
        {4, "x", true},
        {5, "", true},
        {0, "", false},
        {6, "", false},
    };
    for (const Probe& p : probes) {
        CPHandleStream stream;
        Fill(stream, p.text);
        EXPECT_EQ(CPComptaProbeEntries(p.layout, stream), p.accepted) << int(p.layout) << " " << p.text;
    }

    struct Case {
        const char* name;
        UInt8 layout;
        std::string text;
        std::vector<bool> answers;
    };
    const std::string longLine(70000, 'E');
    const Case cases[] = {
        {"11 fields", 1, eleven, {true, false}},
        {"a date that does not read", 1, "BQ\t\t35/13/24\tLoyer\t12,50\t0,00\t\tP12\t\t\t\r" + eleven, {false, true}},
        {"an amount that does not read", 1, "BQ\t\t05/03/24\tLoyer\t12,5x\t0,00\t\tP12\t\t\t\r", {false}},
        {"a fixed line too short", 2, "   42BQ20240305\r\n", {false}},
        {"a fixed line without LF", 2, std::string(137, ' ') + "N\r", {false}},
        {"a record cut short", 3, "#ECG\rBQ\r05/03/24\r", {false}},
        {"no record", 3, "#VER 2\r", {false}},
        {"no E line", 4, "X\r\nY", {false}},
        {"a long E line of no digits", 4, longLine + "\r\n", {false, false}},
        {"a short E line", 4, "E 2403\r\n", {false}},
        {"nothing in layout 5", 5, eleven, {false}},
        {"nothing in layout 7", 7, eleven, {false}},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        Fill(stream, c.text);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            CPComptaEcriture entry;
            EXPECT_EQ(CPComptaReadEntry(c.layout, stream, entry), bool(c.answers[i])) << c.name << " call " << i;
        }
        EXPECT_LE(stream.GetPosition(), stream.GetLength()) << c.name;
    }

    // Cut at the record's room: journal 4, piece and account number 14.
    CPHandleStream stream;
    Fill(stream, "05/03/24\t12345678901234567\tBanque\t1,00\t0,00\tL\tJOURNAL\t\t\t" + std::string(40, '9') +
                     "\t\t\t\r");
    CPComptaEcriture entry;
    ASSERT_TRUE(CPComptaReadEntry(1, stream, entry));
    EXPECT_EQ(Text(entry.account.number), "12345678901234");
    EXPECT_EQ(Text(entry.journal), "JOUR");
    EXPECT_EQ(Text(entry.voucher), std::string(14, '9'));
}

namespace {

// An expense of 120 with 20 of VAT on a supplier's account.
CPComptaOperation Expense(SInt16 percent)
{
    CPComptaOperation op;
    op.firstDate = CPMakeDate(1, 1, 2024);
    op.number = 77;
    op.operationDate = CPMakeDate(5, 3, 2024);
    op.secondDate = CPMakeDate(20, 4, 2025);
    CPCopyPString(M("BQ"), op.journal);
    CPCopyPString(M("Fournitures"), op.label);
    CPCopyPString(M("606"), op.accountNumber);
    CPCopyPString(M("Achats non stock\x8E" "s"), op.accountLabel);
    op.amount = -120;
    op.vatAmount = 20;
    op.vatRate = 20;
    CPCopyPString(M("T20"), op.vatCode);
    op.professionalPercent = percent;
    CPCopyPString(M("CB"), op.paymentMode);
    CPCopyPString(M("F123"), op.reference);
    CPCopyPString(M("P1"), op.postCode);
    CPCopyPString(M("Bureau"), op.postLabel);
    CPCopyPString(M("C-9"), op.clientID);
    return op;
}

} // namespace

TEST_F(ComptaFiles, EachOperationLayoutWritesItsExactBytes)
{
    const std::string lineZero = "1\t0\t05/03/24\tFournitures\tCB\tF123\tP1\tBureau\t120,00\t\t\t\t\t\t\r";
    const std::string account = "\t\t\t\t\t606\tAchats non stock\x8Es\t";
    CPComptaOperation noVat = Expense(40);
    noVat.vatAmount = 0;
    CPComptaOperation receipt = Expense(100);
    receipt.amount = 50;
    receipt.vatAmount = 0;
    receipt.securities = 1;
    CPCopyPString(M("CL\x8E" "ment"), receipt.label);
    CPComptaOperation noAccount = Expense(40);
    noAccount.accountNumber[0] = 0;
    CPCopyPString(M("A7"), noAccount.analyticCode);
    CPCopyPString(M("Voiture"), noAccount.analyticLabel);
    CPComptaOperation minus = Expense(100);
    minus.amount = -12.5;
    minus.reference[0] = 0;
    CPComptaOperation noDates = minus;
    noDates.firstDate = kCPNoDate;
    noDates.secondDate = kCPNoDate;
    struct Case {
        const char* name;
        UInt8 layout;
        CPComptaOperation op;
        std::string bytes;
    };
    const Case cases[] = {
        {"14 at 40 %", 14, Expense(40),
         lineZero + "1\t1" + account + "120,00\tT20\t20,00\t40\t56,00\t\t\r" + "1\t2" + account + "72,00\t\t\t60\t\t\t\r"},
        {"14 at 100 %", 14, Expense(100), lineZero + "1\t1" + account + "120,00\tT20\t20,00\t100\t140,00\t\t\r"},
        {"14 at 0 %", 14, Expense(0), lineZero + "1\t1" + account + "120,00\t\t\t100\t\t\t\r"},
        {"14 without account, with analysis", 14, noAccount,
         "3" + lineZero.substr(1) + "3\t101\t\t\t\t\tA7\tVoiture\t120,00\t\t\t\t\t\t\r"},
        {"15 with VAT", 15, Expense(40),
         "77\tD\t20240305\t606\tFournitures\tT20\t20.00\t140.00\t20.00\t120.00\t40.00\t\tP1\tCB\tF123\t\t\tF\t\r"},
        {"15 without VAT", 15, noVat,
         "77\tD\t20240305\t606\tFournitures\t\t\t120.00\t0.00\t120.00\t40.00\t\tP1\tCB\tF123\t\t\tF\t\r"},
        {"15 a receipt in securities", 15, receipt,
         "77\tR\t20240305\t606\tCL\xE9ment\t\t\t50.00\t0.00\t50.00\t100.00\t\tP1\tCB\tF123\t\t\tT\t\r"},
        {"19 an amount of -12.50 without reference", 19, minus,
         "BQ\tBQ\t77\t20240101\t606\tAchats non stock\xE9s\t\t\t77\t20240305\tFournitures\t12,50\t0,00\t\t\t20240305\t\t\t"
         "20250420\t\t\tC-9\r\n"},
        {"19 a receipt", 19, receipt,
         "BQ\tBQ\t77\t20240101\t606\tAchats non stock\xE9s\t\t\tF123\t20240305\tCL\xE9ment\t0,00\t50,00\t\t\t20240305\t\t\t"
         "20250420\t\t\tC-9\r\n"},
        {"19 without first and second dates", 19, noDates,
         "BQ\tBQ\t77\t\t606\tAchats non stock\xE9s\t\t\t77\t20240305\tFournitures\t12,50\t0,00\t\t\t20240305\t\t\t\t\t\t"
         "C-9\r\n"},
        {"1 nothing", 1, Expense(40), ""},
        {"18 nothing", 18, Expense(40), ""},
    };
    for (const Case& c : cases) {
        CPHandleStream stream;
        CPComptaWriteOperation(c.op, c.layout, stream);
        EXPECT_EQ(Contents(stream), c.bytes) << c.name;
    }
}
