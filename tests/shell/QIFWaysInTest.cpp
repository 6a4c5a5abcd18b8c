// QIF as the banks, Quicken and Money write it, in the running program, offscreen,
// through both ways in of an account (the statement page's "Lecture du relevé Internet"
// and the operations list's "Fichier › Importer…") and through the group's import of
// accounts: blank lines before the header, split lines before the total, a record
// whose parts do not add up refused naming it, a file of several accounts one account
// each, and "[account]" categories transfers to the accounts of the group they name.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "core/CPCommandHandler.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/StatementAndListTest.h"
#include "tests/support/Fixtures.h"
#include "core/files/CPTemporaryFolder.h"

namespace {

struct Seen {
    std::string label;
    double amount;
    std::vector<std::pair<std::string, double>> parts;   // category, amount
    bool transfer = false;
};

class QIFWaysIn : public StatementAndListTest {
protected:
    void SetUp() override { StartOn(2026, 12, 20); }
    // The bank lines the statement page shows: label and amount.
    std::vector<std::pair<std::string, double>> PageLines()
    {
        std::vector<std::pair<std::string, double>> out;
        auto* page = dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
        if (!page)
            return out;
        auto& lines = page->GetDisplayedLines();
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            out.emplace_back(PString(lines.GetItem(i).label).ToUTF8(), lines.GetItem(i).amount);
        return out;
    }
    static std::vector<Seen> Operations(ZEBCompte& of)
    {
        std::vector<Seen> out;
        Operation op;
        UInt32 id = 0;
        for (bool more = of.FirstOperation(op, id); more; more = of.NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            Seen seen{PString(op.libelle).ToUTF8(), op.montant, {}, op.virementId != 0 || op.virementTargetKey != 0};
            SousOperation sop;
            UInt32 sid = 0;
            for (bool sub = of.FirstSousOperationOf(op, sop, sid); sub; sub = of.NextSousOperationOf(op, sop, sid)) {
                if (sop.header.deleted)
                    continue;
                Str255 name = {};
                if (sop.categorie != 0)
                    of.GetCategories()->GetName(sop.categorie, name);
                seen.parts.emplace_back(PString(name).ToUTF8(), sop.montant);
            }
            out.push_back(seen);
        }
        return out;
    }
    void Write(const std::string& seed) { folder.Write(seed, ReadSeed("qif", seed)); }
    // The statement page read afresh: no filter date, no balance asked.
    void ForgetFilterDate()
    {
        ZEBCompteInternetPrefs prefs;
        account->GetInternetPrefs(prefs);
        prefs.importDate = 0;
        prefs.askImportSolde = 0;
        account->SetInternetPrefs(prefs);
    }
    // The lines, main and card, that the statement page's reading of the file added.
    std::vector<std::pair<std::string, double>> ReadLinesOf(const std::string& file, const std::function<void()>& then)
    {
        ForgetFilterDate();
        Window()->ShowPage(kZEBAccountInternetPage);
        QApplication::processEvents();
        std::set<std::string> known;
        if (auto* page = dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay()))
            for (UInt32 i = 1; i <= page->GetAllLines().GetCount(); ++i)
                known.insert(LineKey(page->GetAllLines().GetItem(i)));
        EXPECT_TRUE(ReadOnStatementPage(file, then)) << file;
        std::vector<std::pair<std::string, double>> added;
        if (auto* page = dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay()))
            for (UInt32 i = 1; i <= page->GetAllLines().GetCount(); ++i) {
                const ZEBInternetDataItem line = page->GetAllLines().GetItem(i);
                if (!known.count(LineKey(line)))
                    added.emplace_back(PString(line.label).ToUTF8(), line.amount);
            }
        return added;
    }
    static std::string LineKey(const ZEBInternetDataItem& line)
    {
        return std::to_string(line.date) + PString(line.label).ToUTF8() + std::to_string(line.amount) +
               std::string(1, char(line.kind & 0xFF));
    }
    ZEBCompteList* List()
    {
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        return page ? page->GetList() : nullptr;
    }
};

double Sum(const std::vector<std::pair<std::string, double>>& lines)
{
    double sum = 0;
    for (const auto& line : lines)
        sum += line.second;
    return sum;
}

double Sum(const std::vector<Seen>& operations)
{
    double sum = 0;
    for (const Seen& seen : operations)
        sum += seen.amount;
    return sum;
}

void ExpectOperations(const std::vector<Seen>& got, const std::vector<Seen>& expected)
{
    std::string labels;
    for (const Seen& seen : got)
        labels += seen.label + " " + std::to_string(seen.amount) + (seen.transfer ? " (virement)" : "") + "; ";
    ASSERT_EQ(got.size(), expected.size()) << labels;
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(got[i].label, expected[i].label);
        EXPECT_NEAR(got[i].amount, expected[i].amount, 0.001);
        EXPECT_EQ(got[i].transfer, expected[i].transfer);
        ASSERT_EQ(got[i].parts.size(), expected[i].parts.size());
        for (size_t k = 0; k < got[i].parts.size(); ++k) {
            EXPECT_EQ(got[i].parts[k].first, expected[i].parts[k].first);
            EXPECT_NEAR(got[i].parts[k].second, expected[i].parts[k].second, 0.001);
        }
    }
}

} // namespace

// Blank lines before the header and split lines before the total read alike on the
// statement page and through "Fichier › Importer…"; a record whose parts do not add up
// is refused whole by both, naming it.
TEST_F(QIFWaysIn, BankAndQuickenFilesReadTheSameThroughBothWaysIn)
{
    for (const char* seed : {"qif-premiere-ligne-vide.qif", "qif-ventilation-avant-total.qif",
                             "qif-ventilation-fausse.qif"})
        Write(seed);
    const std::string refusal = "Le fichier « qif-ventilation-fausse.qif » n'a pas été importé : sa transaction n° 2 "
                                "(« HYPERMARCHE », du 08/12/2026) a pour montant -75,00 mais ses ventilations font "
                                "-70,00.";

    // The statement page: its lines.
    const auto balance = [&] { services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "", false); };
    ASSERT_TRUE(ReadOnStatementPage("qif-premiere-ligne-vide.qif", balance));
    EXPECT_EQ(PageLines(), (std::vector<std::pair<std::string, double>>{{"CARTE MONOPRIX", -45.10},
                                                                        {"VIR SALAIRE", 1500}}));
    ASSERT_TRUE(ReadOnStatementPage("qif-ventilation-avant-total.qif", balance));
    EXPECT_EQ(PageLines().back(), (std::pair<std::string, double>{"HYPERMARCHE", -75}));
    const size_t shown = PageLines().size();
    ASSERT_TRUE(ReadOnStatementPage("qif-ventilation-fausse.qif", [&] { services.ExpectAlert(refusal); }));
    EXPECT_EQ(PageLines().size(), shown);

    // The operations list: its operations, the parts under theirs.
    ASSERT_TRUE(ImportIntoList("qif-premiere-ligne-vide.qif"));
    ASSERT_TRUE(ImportIntoList("qif-ventilation-avant-total.qif"));
    ExpectOperations(Operations(*account), {{"CARTE MONOPRIX", -45.10, {}},
                                            {"VIR SALAIRE", 1500, {}},
                                            {"HYPERMARCHE", -75, {{"Alimentation", -60}, {"Habillement", -15}}}});
    ASSERT_TRUE(ImportIntoList("qif-ventilation-fausse.qif", [&] { services.ExpectAlert(refusal); }));
    EXPECT_EQ(Operations(*account).size(), 3u);
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_qif_ways_in.png"));
}

// A Money export's "[Livret bleu]" is a transfer to the group's account of that name,
// made on both sides; "[Compte de Paul]", no account of the group, stays a category and
// the import says so.
TEST_F(QIFWaysIn, BracketedCategoriesAreTransfersToTheAccountsTheyName)
{
    ZEBCompte* made = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Livret bleu.zebcompte"), false, false, made));
    app->CloseAccount(made);
    app->Group()->GetAccounts().AddAccount(Spec("Livret bleu.zebcompte"), 0);
    Write("qif-virements-money.qif");
    ASSERT_TRUE(ImportIntoList("qif-virements-money.qif", [&] {
        services.ExpectAlert("La catégorie « [Compte de Paul] » ne désigne aucun compte du groupe : elle reste une "
                             "catégorie.");
    }));
    ExpectOperations(Operations(*account), {{"Versement épargne", -2000, {}, true},
                                            {"Versement épargne", -1000, {}, true},
                                            {"Cadeau", -50, {}},
                                            {"Librairie", -30, {}}});
    Str255 name = {};
    Operation cadeau;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(cadeau, id); more; more = account->NextOperation(cadeau, id))
        if (PString(cadeau.libelle).ToUTF8() == "Cadeau")
            break;
    account->GetCategories()->GetName(cadeau.categorie, name);
    EXPECT_EQ(PString(name).ToUTF8(), "[Compte de Paul]");

    // One undo takes it back, one redo makes it again, the transfers with it.
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_TRUE(Operations(*account).empty());
    ASSERT_TRUE(list->GetUndoHandler().Redo());
    EXPECT_EQ(Operations(*account).size(), 4u);

    // The other side of each transfer, in the account the category named.
    ZEBCompte* livret = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Livret bleu.zebcompte"), livret));
    ExpectOperations(Operations(*livret), {{"Versement épargne", 2000, {}, true}, {"Versement épargne", 1000, {}, true}});
}

// "Import de comptes … QIF" of a Quicken file of two accounts: one account each, named
// and typed after its block, the parts' categories kept and the transfer between them
// made once, on both sides.
TEST_F(QIFWaysIn, AFileOfSeveralAccountsGivesOneAccountEach)
{
    std::filesystem::create_directories(folder.Path("Quicken"));
    folder.Write("Quicken/Export.qif", ReadSeed("qif", "qif-deux-comptes.qif"));
    const bool made = app->NewGroupFromQIFFolder(Spec("Quicken/Export.qif"), Spec("Maison"));
    ASSERT_TRUE(made);
    ASSERT_NE(app->Group(), nullptr);
    ZEBCompte* cash = nullptr;
    ZEBCompte* card = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Maison/My Cash.zebcompte"), cash));
    ASSERT_TRUE(app->OpenAccountFile(Spec("Maison/My Cc.zebcompte"), card));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Maison/Export.qif")));
    ExpectOperations(Operations(*cash), {{"Supermarket", -40, {{"Food", -30}, {"Household", -10}}},
                                         {"To the card", -100, {}, true}});
    ExpectOperations(Operations(*card), {{"To the card", 100, {}, true}, {"Restaurant", -25, {}}});
    EXPECT_EQ(cash->GetAccountType(), kCompteCaisse);
    EXPECT_EQ(card->GetAccountType(), kCompteCheque);
}

// The accounts page's import of a file of two accounts, one part refused: the other
// account is made alone, the transfers to the refused one staying categories (said so),
// so that no transfer stands on one side; nothing of the refused account is left
// beside the group, in it or hidden.
TEST_F(QIFWaysIn, APartRefusedLeavesTheOtherAccountWithNoTransferToIt)
{
    const std::string caisse = "!Account\nNCaisse\nTCash\n^\n!Type:Cash\nD12/02/2026\nT-40.00\nPMarché\n^\n"
                               "D12/03/2026\nT-100.00\nPVers la carte\nL[Carte]\n^\n";
    const std::string carte = "!Account\nNCarte\nTCCard\n^\n!Type:CCard\nD12/03/2026\nT100.00\nPVers la carte\n"
                              "L[Caisse]\n^\nD12/05/2026\nT-25.00\nPRestaurant\n^\n";
    struct Case {
        const char* what;
        std::string text;
        const char* kept;      // the account made
        const char* refused;   // the part refused
        std::string refusal;   // said of it
        std::vector<Seen> operations;
    };
    std::string badDate = caisse;
    badDate.replace(badDate.find("D12/02/2026"), 11, "D31/31/2026");
    const std::vector<Case> cases = {
        // The last part cut inside its last record, after the first put its transfer's
        // other side into its account.
        {"cut", caisse + carte.substr(0, carte.size() - 2), "Caisse", "Carte", "Le fichier « Carte.qif » n'a pas été importé",
         {{"Marché", -40, {}}, {"Vers la carte", -100, {}}}},
        // The first part refused before the second is read.
        {"date", badDate + carte, "Carte", "Caisse", "Le fichier « Caisse.qif » n'a pas été importé",
         {{"Vers la carte", 100, {}}, {"Restaurant", -25, {}}}},
    };
    CPFileSpec groupFile;
    app->Group()->GetFileSpec(groupFile);
    const std::string beside = std::filesystem::path(StringWithFileSpec(groupFile)).parent_path().string();
    auto at = [&](const std::string& name) { return CPFileSpecFromString(beside + "/" + name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("Foyer.qif", c.text);
        services.ExpectAlert(c.refusal);
        services.ExpectAlert(std::string("La catégorie « [") + c.refused + "] » ne désigne aucun compte du groupe");
        EXPECT_FALSE(app->Group()->NewAccountFromQIF(Spec("Foyer.qif"), nullptr));
        services.VerifyAllConsumed();
        const std::string kept = std::string(c.kept) + ".zebcompte";
        const std::string refused = std::string(c.refused) + ".zebcompte";
        SInt16 position = 0;
        EXPECT_TRUE(app->Group()->GetAccounts().FindAccountByFileSpec(at(kept), position));
        EXPECT_FALSE(app->Group()->GetAccounts().FindAccountByFileSpec(at(refused), position));
        EXPECT_FALSE(std::filesystem::exists(beside + "/" + refused));
        for (const auto& entry : std::filesystem::directory_iterator(beside))
            EXPECT_FALSE(CPTemporaryFolder::IsTemporaryName(entry.path().filename().string())) << entry.path();
        ZEBCompte* made = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(at(kept), made));
        const std::vector<Seen> found = Operations(*made);
        ASSERT_EQ(found.size(), c.operations.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].label, c.operations[i].label);
            EXPECT_DOUBLE_EQ(found[i].amount, c.operations[i].amount);
            EXPECT_FALSE(found[i].transfer) << found[i].label;
        }
        app->CloseAccount(made);
        if (app->Group()->GetAccounts().FindAccountByFileSpec(at(kept), position))
            app->Group()->GetAccounts().RemoveAccount(position);
        std::filesystem::remove(beside + "/" + kept);
        std::filesystem::remove(beside + "/" + kept + ".rsrc");
    }
}

// A month-first file (1/13/27 says so) holding one date written year first: that date
// reads as it is written, through both ways in; a date the file's order cannot read is
// refused naming its record and the file, alike both ways.
TEST_F(QIFWaysIn, AnISODateReadsTheSameInAMonthFirstFile)
{
    Write("qif-mois-d-abord-date-iso.qif");
    const auto lines = ReadLinesOf("qif-mois-d-abord-date-iso.qif", {});
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, double>>{{"BOULANGERIE", -12.5}, {"PHARMACIE", -40}}));
    ASSERT_TRUE(ImportIntoList("qif-mois-d-abord-date-iso.qif"));
    ExpectOperations(Operations(*account), {{"BOULANGERIE", -12.5, {}}, {"PHARMACIE", -40, {}}});
    std::vector<CPDate> dates;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        dates.push_back(op.date);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(CPCompareDates(dates[0], CPMakeDate(13, 1, 2027), false), 0);
    EXPECT_EQ(CPCompareDates(dates[1], CPMakeDate(20, 1, 2027), false), 0);
    ASSERT_TRUE(List()->GetUndoHandler().Undo());

    std::string bad = ReadSeed("qif", "qif-mois-d-abord-date-iso.qif");
    bad.replace(bad.find("2027-01-20"), 10, "20/01/27");
    folder.Write("jour-d-abord.qif", bad);
    const std::string refusal = "Le fichier « jour-d-abord.qif » n'a pas été importé : la date « 20/01/27 » de sa "
                                "transaction n° 2 (« PHARMACIE ») n'est pas une date du calendrier (ses dates mettent "
                                "le mois avant le jour).";
    EXPECT_TRUE(ReadLinesOf("jour-d-abord.qif", [&] { services.ExpectAlert(refusal); }).empty());
    ASSERT_TRUE(ImportIntoList("jour-d-abord.qif", [&] { services.ExpectAlert(refusal); }));
    EXPECT_TRUE(Operations(*account).empty());
}

// A file of a securities account's records alone is refused alike by the statement page
// and by the list of an account that is no securities account; a file of a bank
// account's and a securities account's records gives the bank's, both ways saying what
// is left out.
TEST_F(QIFWaysIn, ASecuritiesAccountsRecordsAreNoOperationsOfABankAccount)
{
    Write("qif-titres-seuls.qif");
    Operation held = MakeOperation("Report", 100, kOpEngage, CPMakeDate(1, 12, 2026));
    UInt32 heldId = 0;
    account->AddOperation(held, heldId);
    const std::string refusal = "Le fichier « qif-titres-seuls.qif » n'a pas été importé : il ne contient aucun relevé "
                                "de compte bancaire ni de carte, seulement un relevé de compte titres.";
    EXPECT_TRUE(ReadLinesOf("qif-titres-seuls.qif", [&] { services.ExpectAlert(refusal); }).empty());
    ASSERT_TRUE(ImportIntoList("qif-titres-seuls.qif", [&] { services.ExpectAlert(refusal); }));
    EXPECT_EQ(Operations(*account).size(), 1u);
    EXPECT_FALSE(account->IsSecuritiesAccount());

    folder.Write("especes-et-titres.qif", "!Type:Cash\r\nD05/01/2027\r\nT-4.50\r\nPPAIN\r\n^\r\n" +
                                              ReadSeed("qif", "qif-titres-seuls.qif"));
    const std::string leftOut = "2 opérations du fichier « especes-et-titres.qif » sont d'un compte titres : elles "
                                "n'ont pas été ajoutées à ce compte, qui n'en est pas un.";
    EXPECT_EQ(ReadLinesOf("especes-et-titres.qif", [&] { services.ExpectAlert(leftOut); }),
              (std::vector<std::pair<std::string, double>>{{"PAIN", -4.5}}));
    ASSERT_TRUE(ImportIntoList("especes-et-titres.qif", [&] { services.ExpectAlert(leftOut); }));
    ExpectOperations(Operations(*account), {{"Report", 100, {}}, {"PAIN", -4.5, {}}});
    EXPECT_FALSE(account->IsSecuritiesAccount());
    EXPECT_EQ(account->GetTitres()->Count(), 0);   // no security made of the records left out
    EXPECT_EQ(account->GetAccountType(), kCompteCaisse);

    // A securities account takes the securities account's records, and leaves the others.
    ASSERT_TRUE(List()->GetUndoHandler().Undo());
    account->SetAccountType(kComptePlacement);
    account->SetSecuritiesAccount(true, false);
    ASSERT_TRUE(ImportIntoList("especes-et-titres.qif", [&] {
        services.ExpectAlert("1 opération du fichier « especes-et-titres.qif » est d'un compte bancaire : elle n'a pas "
                             "été ajoutée à ce compte titres.");
    }));
    const std::vector<Seen> taken = Operations(*account);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[1].label.rfind("Achat de 10", 0), 0u);
    EXPECT_EQ(taken[2].label, "Dividendes ACTIONS GAMMA");
    EXPECT_EQ(account->GetAccountType(), kComptePlacement);
    account->SetAccountType(kCompteCheque);
}

// Records without their "!Type:" line, as a phone program writes them: the statement
// page reads them as a bank's; the list asks, and reads them so when told.
TEST_F(QIFWaysIn, RecordsWithoutAHeaderAreReadAsABanksWhenTheUserSaysSo)
{
    Write("qif-sans-type.qif");
    EXPECT_EQ(ReadLinesOf("qif-sans-type.qif", {}),
              (std::vector<std::pair<std::string, double>>{{"CAFE", -15}, {"ESSENCE", -60}}));
    const std::string question = "Le fichier « qif-sans-type.qif » ne dit pas de quel compte sont ses opérations : il "
                                 "n'a pas de ligne « !Type: ». Les lire comme celles d'un compte bancaire ?";
    ASSERT_TRUE(ImportIntoList("qif-sans-type.qif", [&] { services.ExpectAsk(question, false); }));
    EXPECT_TRUE(Operations(*account).empty());
    ASSERT_TRUE(ImportIntoList("qif-sans-type.qif", [&] { services.ExpectAsk(question, true); }));
    ExpectOperations(Operations(*account), {{"CAFE", -15, {}}, {"ESSENCE", -60, {}}});
    // A file named .qif holding no QIF at all is refused saying so.
    folder.Write("pas-du-qif.qif", "Date;Libell\xE9;Montant\r\n01/02/2027;CAFE;-15,00\r\n");
    ASSERT_TRUE(ImportIntoList("pas-du-qif.qif", [&] {
        services.ExpectAlert("Le fichier « pas-du-qif.qif » n'a pas été importé : son contenu n'est pas du QIF");
    }));
    EXPECT_EQ(Operations(*account).size(), 2u);
}

// A part naming an account of the group ("S[Livret bleu]") stays a category, the list
// says so (a part is no transfer); the record's own "L[Livret bleu]" is a transfer.
TEST_F(QIFWaysIn, APartNamingAnAccountOfTheGroupStaysACategoryAndTheListSaysSo)
{
    ZEBCompte* made = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Livret bleu.zebcompte"), false, false, made));
    app->CloseAccount(made);
    app->Group()->GetAccounts().AddAccount(Spec("Livret bleu.zebcompte"), 0);
    Write("qif-ventilation-virement.qif");
    EXPECT_EQ(ReadLinesOf("qif-ventilation-virement.qif", {}),
              (std::vector<std::pair<std::string, double>>{{"EPARGNE ET COURSES", -30}}));
    ASSERT_TRUE(ImportIntoList("qif-ventilation-virement.qif", [&] {
        services.ExpectAlert("La ventilation « [Livret bleu] » de « EPARGNE ET COURSES » désigne un compte du groupe : "
                             "une ventilation ne peut pas être un virement, elle reste une catégorie.");
    }));
    ExpectOperations(Operations(*account),
                     {{"EPARGNE ET COURSES", -30, {{"Alimentation", -10}, {"[Livret bleu]", -20}}}});
}

// "Les … opérations … sont déjà dans le compte … Les ajouter à nouveau ?" has "Non" for
// its default: Return adds nothing a second time.
TEST_F(QIFWaysIn, TheQuestionAboutOperationsHeldAlreadyDefaultsToNo)
{
    Write("qif-premiere-ligne-vide.qif");
    ASSERT_TRUE(ImportIntoList("qif-premiere-ligne-vide.qif"));
    const std::string question = "Les 2 opérations du fichier « qif-premiere-ligne-vide.qif » sont déjà dans le compte";
    ASSERT_TRUE(ImportIntoList("qif-premiere-ligne-vide.qif", [&] { services.ExpectAsk(question, false); }));
    EXPECT_EQ(Operations(*account).size(), 2u);
    ASSERT_EQ(services.questionsDefaultCancel.size(), 1u);
    EXPECT_EQ(services.questionsDefaultCancel[0].rfind(question, 0), 0u);
}

// Every QIF fixture read both ways, into an account that holds an operation already:
// the statement page's lines and the list's operations are as many, of the same sum,
// and a file one refuses the other refuses with the same words.
TEST_F(QIFWaysIn, EveryQIFFixtureReadsAlikeThroughBothWaysIn)
{
    struct Expected {
        size_t count;
        double sum;
        std::string refusal;                  // the reason after the file's name, both ways
        std::vector<std::string> listNotes;   // what the list alone says (of its categories)
        bool askedHeaderless = false;
    };
    const std::string binary = "son contenu n'est pas du texte : il contient des octets nuls.";
    const std::string cut = "son relevé QIF est incomplet : le fichier s'arrête au milieu d'une opération, avant sa fin "
                            "« ^ ».";
    const std::string investment =
        "il ne contient aucun relevé de compte bancaire ni de carte, seulement un relevé de compte titres.";
    const std::map<std::string, Expected> expected = {
        {"binaire.qif", {0, 0, binary, {}}},
        {"liste-binaire.qif", {0, 0, binary, {}}},
        {"liste-coupe.qif", {0, 0, cut, {}}},
        {"tronque.qif", {0, 0, cut, {}}},
        {"qif-deux-comptes.qif",
         {4, -65, "", {"Les catégories « [My Cc] » et « [My Cash] » ne désignent aucun compte du groupe"}}},
        {"qif-listes-quicken.qif", {2, -20.5, "", {}}},
        {"qif-mois-d-abord-date-iso.qif", {2, -52.5, "", {}}},
        {"qif-placements.qif", {0, 0, investment, {}}},
        {"qif-titres-seuls.qif", {0, 0, investment, {}}},
        {"qif-premiere-ligne-vide.qif", {2, 1454.9, "", {}}},
        {"qif-sans-type.qif", {2, -75, "", {}, true}},
        {"qif-ventilation-avant-total.qif", {1, -75, "", {}}},
        {"qif-ventilation-fausse.qif",
         {0, 0,
          "sa transaction n° 2 (« HYPERMARCHE », du 08/12/2026) a pour montant -75,00 mais ses ventilations font "
          "-70,00.",
          {}}},
        {"qif-ventilation-reste.qif", {2, -1492.72, "", {}}},
        {"qif-ventilation-virement.qif", {1, -30, "", {}}},
        {"qif-virements-money.qif",
         {4, -3080, "", {"Les catégories « [Livret bleu] » et « [Compte de Paul] » ne désignent aucun compte du groupe"}}},
    };
    Operation held = MakeOperation("Report", 10, kOpEngage, CPMakeDate(1, 1, 2020));
    UInt32 heldId = 0;
    account->AddOperation(held, heldId);

    const auto fixtures = SeedNames({"qif", "statement", "list_import"}, ".qif");
    ASSERT_GE(fixtures.size(), expected.size());
    for (const auto& [target, name] : fixtures) {
        SCOPED_TRACE(name);
        const auto found = expected.find(name);
        ASSERT_NE(found, expected.end()) << "a QIF fixture the test does not know";
        const Expected& e = found->second;
        folder.Write(name, ReadSeed(target, name));
        const std::string refusal = "Le fichier « " + name + " » n'a pas été importé : " + e.refusal;
        const auto lines = ReadLinesOf(name, [&] {
            if (!e.refusal.empty())
                services.ExpectAlert(refusal);
        });
        const std::vector<Seen> before = Operations(*account);
        ASSERT_TRUE(ImportIntoList(name, [&] {
            if (e.askedHeaderless)
                services.ExpectAsk("ne dit pas de quel compte sont ses opérations", true);
            if (!e.refusal.empty())
                services.ExpectAlert(refusal);
            for (const std::string& note : e.listNotes)
                services.ExpectAlert(note);
        }));
        const std::vector<Seen> after = Operations(*account);
        const std::vector<Seen> added(after.begin() + std::ptrdiff_t(std::min(before.size(), after.size())), after.end());
        EXPECT_EQ(lines.size(), e.count);
        EXPECT_EQ(added.size(), e.count);
        EXPECT_NEAR(Sum(lines), e.sum, 0.001);
        EXPECT_NEAR(Sum(added), e.sum, 0.001);
        if (!added.empty()) {
            ASSERT_TRUE(List()->GetUndoHandler().Undo());
        }
        EXPECT_EQ(Operations(*account).size(), 1u);
    }
    account->SetAccountType(kCompteCheque);   // a cash section made it a cash account
}

namespace {

// n bank transactions "Carte n", every tenth split in two parts that add up to it.
std::string LargeQIF(int n)
{
    std::string text = "!Type:Bank\r\n";
    for (int i = 0; i < n; ++i) {
        const int euros = 10 + i % 90;
        text += "D" + std::to_string(1 + i % 28) + "/" + std::to_string(1 + i / 28 % 12) + "/2026\r\n";
        text += "T-" + std::to_string(euros) + ",50\r\nPCarte " + std::to_string(i) + "\r\nLAlimentation\r\n";
        if (i % 10 == 0)
            text += "SAlimentation\r\n$-5,50\r\nSLoisirs\r\n$-" + std::to_string(euros - 5) + ",00\r\n";
        text += "^\r\n";
    }
    return text;
}

std::vector<Seen> Sorted(std::vector<Seen> seen)
{
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        return std::tie(a.label, a.amount) < std::tie(b.label, b.amount);
    });
    return seen;
}

} // namespace

// "Annuler" of an import of 600 lines into an account shown on its list takes back
// exactly what it added, "Rétablir" makes it again, sub-operations under their
// operations, twice over: the operations, the balances and the list's rows, in the list
// and in the table the window shows.
TEST_F(QIFWaysIn, ALargeImportUndoesAndRedoesWholeInTheShownList)
{
    for (int i = 0; i < 40; ++i) {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(1 + i % 28), 11, 2026);
        op.montant = i % 3 == 0 ? 250 : -(12 + i);
        op.status = OpStatus(i % 3);
        PString::FromUTF8("Existante " + std::to_string(i)).CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
        if (i % 5 == 0)
            for (int s = 0; s < 2; ++s) {
                SousOperation sop;
                SousOperation::InitFromOperation(sop, op);
                sop.montant = op.montant / 4;
                UInt32 sousId = 0;
                account->AddSousOperation(id, sop, sousId);
            }
    }
    const std::vector<Seen> before = Sorted(Operations(*account));
    const MontantSet balancesBefore = account->GetBalances();
    folder.Write("Relevé.qif", LargeQIF(600));
    ASSERT_TRUE(ImportIntoList("Relevé.qif"));
    const std::vector<Seen> after = Sorted(Operations(*account));
    ASSERT_EQ(after.size(), 640u);
    const MontantSet balancesAfter = account->GetBalances();
    double imported = 0;
    for (int i = 0; i < 600; ++i)
        imported -= 10.5 + i % 90;
    EXPECT_NEAR(balancesAfter.prevu - balancesBefore.prevu, imported, 0.001);

    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
    ASSERT_NE(controller, nullptr);
    // The operations' rows of the list, and the table's rows against the list's.
    auto operationRows = [&] {
        UInt32 count = 0;
        for (UInt32 row = 1; row <= list->CountRows(); ++row)
            count += list->GetRowType(row) == kListDataOperation;
        EXPECT_EQ(controller->table()->model()->rowCount(), int(list->CountRows()));
        return count;
    };
    EXPECT_EQ(operationRows(), 640u);
    auto expectState = [&](const std::vector<Seen>& operations, const MontantSet& balances) {
        ExpectOperations(Sorted(Operations(*account)), operations);
        const MontantSet now = account->GetBalances();
        EXPECT_NEAR(now.prevu, balances.prevu, 0.001);
        EXPECT_NEAR(now.engage, balances.engage, 0.001);
        EXPECT_NEAR(now.pointe, balances.pointe, 0.001);
        EXPECT_EQ(operationRows(), operations.size());
    };
    std::vector<Seen> kept = before, made = after;
    MontantSet keptBalances = balancesBefore, madeBalances = balancesAfter;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
        QApplication::processEvents();
        expectState(kept, keptBalances);
        if (round == 2) {
            // An operation the phone adds meanwhile takes the places the import had: the
            // operations made again get others, and their parts follow them.
            Operation phone;
            Operation::Init(phone);
            phone.montant = -7;
            PString::FromUTF8("Du téléphone").CopyTo(phone.libelle);
            UInt32 id = 0;
            account->AddOperation(phone, id);
            QApplication::processEvents();
            for (std::vector<Seen>* seen : {&kept, &made}) {
                seen->push_back({"Du téléphone", -7, {}});
                *seen = Sorted(*seen);
            }
            keptBalances = account->GetBalances();
            madeBalances.prevu -= 7;
            madeBalances.engage -= 7;
        }
        ASSERT_TRUE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
        QApplication::processEvents();
        expectState(made, madeBalances);
    }
    ASSERT_TRUE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_import_undone.png"));
    ASSERT_TRUE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_import_redone.png"));
}
