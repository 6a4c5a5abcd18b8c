// The accounting records' descriptors, the account classes and the chart-of-accounts
// files: exact bytes per layout, probes and read-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        {10, "PIECE-0123456789", "PIECE-01234567"},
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
