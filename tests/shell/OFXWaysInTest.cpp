// OFX statements as banks write them, in the running program, offscreen, through both
// ways in of an account: the statement page's "Lecture du relevé Internet", and the
// operations list's "Fichier › Importer…", which reads no OFX and says so. Two
// statements that meet within a day keep the new lines of that day; a header written
// indented still names the text's charset; a statement of no operation and an empty
// balance is refused saying so.
#include <QAction>
#include <QApplication>

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/StatementAndListTest.h"
#include "tests/support/Fixtures.h"

namespace {

using Lines = std::vector<std::pair<std::string, double>>;

class OFXWaysIn : public StatementAndListTest {
protected:
    void SetUp() override { StartOn(2027, 1, 26); }
    ZEBMainWindowCompteInternetDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
    }
    Lines PageLines()
    {
        Lines out;
        if (!Page())
            return out;
        auto& lines = Page()->GetDisplayedLines();
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            out.emplace_back(PString(lines.GetItem(i).label).ToUTF8(), lines.GetItem(i).amount);
        return out;
    }
    CPDate FilterDate()
    {
        ZEBCompteInternetPrefs prefs;
        account->GetInternetPrefs(prefs);
        return prefs.importDate;
    }
    size_t LiveOperations()
    {
        size_t count = 0;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            count += op.header.deleted ? 0 : 1;
        return count;
    }
    void Write(const std::string& seed) { folder.Write(seed, ReadSeed("ofx", seed)); }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
};

const std::string kNotRead = " n'a pas été importé : l'importation lit les textes tabulés (.txt), les fichiers QIF "
                             "et XMD et les comptes.";

} // namespace

// The first statement ends within 21/01/2027; the second repeats that day's line and
// brings two more of the same day: those two are added, the repeat alone is left out
// and counted. The filter date follows the statements (never past their end), so that
// the same statement read again adds nothing.
TEST_F(OFXWaysIn, StatementsThatMeetWithinADayKeepTheNewLinesOfThatDay)
{
    Write("ofx-releve-1-finit-en-cours-de-journee.ofx");
    Write("ofx-releve-2-chevauche.ofx");
    ASSERT_TRUE(ReadOnStatementPage("ofx-releve-1-finit-en-cours-de-journee.ofx"));
    EXPECT_EQ(PageLines(), (Lines{{"CB BOULANGERIE", -23.40}, {"CB STATION", -61}, {"CB KIOSQUE", -9.90}}));
    EXPECT_EQ(CPCompareDates(FilterDate(), CPMakeDate(21, 1, 2027), false), 0);

    ASSERT_TRUE(ReadOnStatementPage("ofx-releve-2-chevauche.ofx", [&] {
        services.ExpectAlert("1 écriture du relevé « ofx-releve-2-chevauche.ofx », datée du 21/01/27 ou d'avant (la "
                             "date de filtrage), n'a pas été ajoutée.");
    }));
    EXPECT_EQ(PageLines(), (Lines{{"CB BOULANGERIE", -23.40},
                                  {"CB STATION", -61},
                                  {"CB KIOSQUE", -9.90},
                                  {"CB BIO ANTONY", -12.99},
                                  {"CB CAFE", -4.20},
                                  {"VIR SALAIRE", 1500}}));
    // The newest line, which comes before the statement's end (25/01).
    EXPECT_EQ(CPCompareDates(FilterDate(), CPMakeDate(24, 1, 2027), false), 0);
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_ofx_statements_meet.png"));

    // Read again: every line is one of the filter date's day or of before it.
    ASSERT_TRUE(ReadOnStatementPage("ofx-releve-2-chevauche.ofx", [&] {
        services.ExpectAlert("4 écritures du relevé « ofx-releve-2-chevauche.ofx », datées du 24/01/27 ou d'avant");
    }));
    EXPECT_EQ(PageLines().size(), 6u);

    // The operations list reads no OFX, and says so.
    ASSERT_TRUE(ImportIntoList("ofx-releve-2-chevauche.ofx", [&] {
        services.ExpectAlert("Le fichier « ofx-releve-2-chevauche.ofx »" + kNotRead);
    }));
    EXPECT_EQ(LiveOperations(), 0u);
}

// A line dated past the end its statement says it runs to does not take the filter date
// past that end: the next statement's lines of the day after are all read, the one line
// it repeats known by the store.
TEST_F(OFXWaysIn, ALinePastItsStatementsEndLeavesTheFilterDateAtThatEnd)
{
    folder.Write("avant.ofx", Replaced(ReadSeed("ofx", "ofx-releve-1-finit-en-cours-de-journee.ofx"),
                                       "<DTEND>20270121", "<DTEND>20270120"));
    Write("ofx-releve-2-chevauche.ofx");
    ASSERT_TRUE(ReadOnStatementPage("avant.ofx"));
    EXPECT_EQ(CPCompareDates(FilterDate(), CPMakeDate(20, 1, 2027), false), 0);
    ASSERT_TRUE(ReadOnStatementPage("ofx-releve-2-chevauche.ofx", [&] {
        services.ExpectAlert("1 écriture du relevé « ofx-releve-2-chevauche.ofx », de même date, même montant et même "
                             "libellé qu'une écriture déjà reçue");
    }));
    EXPECT_EQ(PageLines().size(), 6u);
}

// A French bank indents the lines of its OFX header: CHARSET:1252 still says how its text
// reads. The same bytes in UTF-8 under that header, as another bank writes them, read as
// the UTF-8 they are.
TEST_F(OFXWaysIn, AnIndentedHeaderStillNamesTheCharset)
{
    Write("ofx-entete-indente-1252.ofx");
    ASSERT_TRUE(ReadOnStatementPage("ofx-entete-indente-1252.ofx"));
    const Lines expected = {{"Facturette CB débitée N°4589 café", -23.90}, {"CHEQUE N°8582011", -80}};
    EXPECT_EQ(PageLines(), expected);
    ZEBCompteInternetPrefs prefs;
    account->GetInternetPrefs(prefs);
    EXPECT_DOUBLE_EQ(prefs.solde, 1203.45);
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_ofx_indented_header.png"));

    // The same statement for the next days, its text in UTF-8 under CHARSET:1252.
    std::string utf8 = ReadSeed("ofx", "ofx-entete-indente-1252.ofx");
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"20261202", "20261210"}, {"20261203", "20261211"}, {"<DTEND>20261208", "<DTEND>20261212"},
             {"d\xE9" "bit\xE9" "e", "d\xC3\xA9" "bit\xC3\xA9" "e"}, {"N\xB0" "4589 caf\xE9", "N\xC2\xB0" "4589 caf\xC3\xA9"},
             {"N\xB0" "8582011", "N\xC2\xB0" "8582011"}})
        utf8 = Replaced(utf8, from, to);
    folder.Write("utf8.ofx", utf8);
    ASSERT_TRUE(ReadOnStatementPage("utf8.ofx"));
    EXPECT_EQ(PageLines(), (Lines{expected[0], expected[1], expected[0], expected[1]}));

    ASSERT_TRUE(ImportIntoList("ofx-entete-indente-1252.ofx", [&] {
        services.ExpectAlert("Le fichier « ofx-entete-indente-1252.ofx »" + kNotRead);
    }));
    EXPECT_EQ(LiveOperations(), 0u);
}

// A statement of no transaction whose balance is empty says it holds no operation
// instead of asking for the balance alone; one with a balance gives it.
TEST_F(OFXWaysIn, AStatementOfNoOperationAndNoBalanceSaysSo)
{
    std::string empty = ReadSeed("ofx", "ofx-releve-1-finit-en-cours-de-journee.ofx");
    const size_t first = empty.find("<STMTTRN>"), last = empty.rfind("</STMTTRN>");
    ASSERT_NE(first, std::string::npos);
    empty.erase(first, last + std::string("</STMTTRN>").size() - first);
    folder.Write("solde.ofx", empty);
    folder.Write("vide.ofx", Replaced(empty, "<BALAMT>1000.00", "<BALAMT>"));
    ASSERT_TRUE(ReadOnStatementPage("vide.ofx", [&] {
        services.ExpectAlert("Le fichier « vide.ofx » n'a pas été importé : son relevé ne contient aucune opération, "
                             "et son solde est vide.");
    }));
    EXPECT_TRUE(PageLines().empty());
    EXPECT_EQ(FilterDate(), 0u);
    ASSERT_TRUE(ReadOnStatementPage("solde.ofx"));
    ZEBCompteInternetPrefs prefs;
    account->GetInternetPrefs(prefs);
    EXPECT_DOUBLE_EQ(prefs.solde, 1000);
    ASSERT_TRUE(ImportIntoList("vide.ofx", [&] { services.ExpectAlert("Le fichier « vide.ofx »" + kNotRead); }));
}
