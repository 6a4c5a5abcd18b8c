// Every printable page of the program printed to PDF through the real application over a
// group of known books, read back with poppler: each printout is registered below with
// its pages, its side and its title; every page names the report (its group or account,
// its period) in its header with the date and numbers itself; no word is drawn over
// another, beyond the paper or cut short; the labels of the books print whole. A page
// that prints and is not registered fails. The pages are kept as PNG under
// /tmp/zeb_printouts/every to look at.
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "account/sets/ZEBSelectionMaskDialog.h"
#include "core/CPDate.h"
#include "graphics/CPQtPrintInfo.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "reports/charts/ZEBGraph.h"
#include "reports/group/ZEBUserTresor.h"
#include "reports/group/ZEBUserTresorView.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowGraphSubDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBMainWindowUserTresoDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/PrintoutSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPTextView.h"

namespace {

// The criteria the detail and find pages ask, of the group or of an account, answered
// at once: the operations whose label holds label; the editors before put back after.
class AnsweredCriteria {
public:
    explicit AnsweredCriteria(const char* label)
        : mAccount(ZEBGetSelectionMaskDialog()), mGroup(ZEBGetUserSelectionMaskEditor())
    {
        auto answer = [label](ZEBSelectionMask& mask) {
            PString::FromUTF8(label).CopyTo(mask.libelle);
            mask.libelleMode = 4;
            return true;
        };
        ZEBGetSelectionMaskDialog() = [answer](ZEBCompte*, StringPtr, ZEBSelectionMask& mask, SInt16) {
            return answer(mask);
        };
        ZEBGetUserSelectionMaskEditor() = [answer](ZEBUserPreferences*, StringPtr, ZEBSelectionMask& mask, SInt16) {
            return answer(mask);
        };
    }
    ~AnsweredCriteria()
    {
        ZEBGetSelectionMaskDialog() = mAccount;
        ZEBGetUserSelectionMaskEditor() = mGroup;
    }
    AnsweredCriteria(const AnsweredCriteria&) = delete;
    AnsweredCriteria& operator=(const AnsweredCriteria&) = delete;

private:
    ZEBSelectionMaskEditor mAccount;
    ZEBUserSelectionMaskEditor mGroup;
};

// The owner's print command into pdf, on the application's A4 paper upright as the user
// has it before choosing; false when the command is not enabled.
bool PrintToPdf(CPCommandHandler& owner, const std::string& pdf)
{
    bool enabled = false, marked = false;
    if (!owner.GetCommandState(kCPPrintCommand, enabled, marked) || !enabled)
        return false;
    auto* info = dynamic_cast<CPQtPrintInfo*>(CPGetPlatform().sharedPrintInfo().get());
    if (!info)
        return false;
    std::filesystem::remove(pdf);
    info->SetOutputFile(QString::fromStdString(pdf));
    owner.RunCommand(kCPPrintCommand);
    info->SetOutputFile(QString());
    return std::filesystem::exists(pdf);
}

// A word drawn in the colour it lies on: within its box on the page's picture (72 dots
// an inch, a dot a point), the lightest and darkest dots hardly apart.
bool Unseen(const QImage& picture, const PdfBox& box)
{
    int lightest = 0, darkest = 255;
    for (int y = std::max(0, int(box.yMin)); y < std::min(picture.height(), int(box.yMax + 1)); ++y)
        for (int x = std::max(0, int(box.xMin)); x < std::min(picture.width(), int(box.xMax + 1)); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            lightest = std::max(lightest, grey);
            darkest = std::min(darkest, grey);
        }
    return lightest - darkest < 24;
}

std::vector<std::string> WordsOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// A printout as it must come out: its pages, its side, its title, and the labels of the
// books it shows, each to be found whole.
struct Printout {
    std::string key;   // "g" or "a" and the command showing the page, or "chart"
    int pages;
    bool landscape;
    std::string title;
    std::vector<std::string> labels;
};

const std::string kGroup = "Famille Martin", kAccount = "Compte chèque", kYear = "Janvier/Décembre 2026";
const std::vector<std::string> kListLabels = {"Salaire", "Loyer appartement", "Courses Carrefour",
                                              "Assurance habitation"};

const std::vector<Printout>& Registered()
{
    static const std::vector<Printout> printouts = {
        // The group's pages.
        {"g2009", 1, true, kGroup + " (Echéancier) - Décembre 2026",
         {"Salaire", "Loyer appartement", "Courses Carrefour", "Assurance habitation", "Virement épargne"}},
        {"g2011", 1, true, kGroup + " (Trésorerie globale) - " + kYear, {"Janvier", "Juin", "Décembre"}},
        {"g2012", 2, true, kGroup + " (Bilan global) - " + kYear, {"Non défini", "Total", "Cumul"}},
        {"g2013", 2, true, kGroup + " (Filtres globaux) - " + kYear, {}},
        {"g2015", 2, true, kGroup + " (Portefeuille global)", {}},
        {"g2016", 2, true, kGroup + " (Budget) - " + kYear, {}},
        {"g2017", 2, true, kGroup + " (Bilan global des dépenses) - " + kYear, {}},
        {"g2018", 2, true, kGroup + " (Bilan global des revenus) - " + kYear, {}},
        {"g2019", 2, true, kGroup + " (Bilan global de l'épargne) - " + kYear, {}},
        {"g2026", 2, true, kGroup + " (Bilan global des affectations) - " + kYear, {}},
        {"g2027", 1, false, kGroup + " (Bilan global croise) - " + kYear, {}},
        {"g2028", 1, false, kGroup + " (Liste des comptes)", {"Compte chèque", "Livret A", "Solde global"}},
        {"g2153", 1, false, kGroup + " (Liste des comptes)", {"Compte chèque", "Livret A"}},
        // The operations found by the criteria "Loyer".
        {"g1500", 1, true, kGroup + " (Détail) - personnalisé", {"Compte chèque", "Loyer appartement", "Cumul"}},
        {"g2020", 1, true, kGroup + " (Recherche d'opérations) - personnalisé", {"Compte chèque", "Loyer appartement", "Montant"}},
        {"a1106", 1, true, kAccount + " - Détail", {"Loyer appartement", "Cumul"}},
        // The group's lists of records, their last column's title among their labels.
        {"g3025", 1, true, kGroup + " (Devises)", {"EUR", "Euro", "Symbole"}},
        {"g3026", 1, false, kGroup + " (Modes)", {"Carte bancaire"}},
        {"g3027", 1, true, kGroup + " (Catégories)", {"Alimentation", "Couleur"}},
        {"g3028", 1, false, kGroup + " (Affectations)", {"Vacances", "Couleur"}},
        {"g3030", 1, true, kGroup + " (Postes)", {"Nom", "Catégories"}},   // none: the titles alone
        {"g1908", 1, false, kGroup + " (Couleurs)", {"Dépense", "Recette", "Couleur"}},
        // The account's pages.
        {"a1100", 2, false, kGroup + " - " + kAccount + " (Liste des opérations)", kListLabels},
        {"a1101", 1, true, kAccount + " (Trésorerie) - " + kYear, {"Janvier", "Juin", "Décembre"}},
        {"a1102", 1, false, kAccount + " (Internet)", {}},
        {"a1103", 1, true, kAccount + " (Relevés)", {}},
        {"a1104", 2, true, kAccount + " (Bilan) - " + kYear, {}},
        {"a1105", 2, true, kAccount + " (Filtres) - " + kYear, {}},
        {"a1107", 2, true, kAccount + " (Portefeuille)", {}},
        {"a1108", 1, false, kAccount + " (Notes)", {"Rendez-vous avec la conseillère", "Renégocier l'assurance"}},
        {"a1116", 2, true, kAccount + " (Bilan des dépenses) - " + kYear, {}},
        {"a1117", 2, true, kAccount + " (Bilan des revenus) - " + kYear, {}},
        {"a1118", 2, true, kAccount + " (Bilan de l'épargne) - " + kYear, {}},
        {"a1119", 2, true, kAccount + " (Bilan des affectations) - " + kYear, {}},
        {"a1120", 1, false, kAccount + " (Bilan croisé) - " + kYear, {}},
        // The account's lists of records.
        {"a2401", 1, true, kAccount + " (Titres)", {"Air Liquide", "Cours de vente"}},
        {"a2904", 1, true, kAccount + " (Chéquiers)", {"Chéquier principal", "Nombre de chèques"}},
        {"a2905", 1, true, kAccount + " (Modes)", {"Carte bancaire", "Couleur"}},
        {"a2906", 1, true, kAccount + " (Opérations automatiques)", {"Loyer appartement", "Nombre générées", "Mois courant"}},
        {"a2907", 1, true, kAccount + " (Opérations prédéfinies)", {"Courses hebdomadaires", "Mois"}},
        {"a2908", 1, true, kAccount + " (Sous-opérations prédéfinies)", {"Part alimentaire", "Mois"}},
        {"a2909", 1, false, kAccount + " (Destinations)", {"Livret A", "Chemin d'accès"}},
        {"a2910", 1, true, kAccount + " (Libellés bancaires)", {"PRLV SEPA LOYER", "Affectation"}},
        {"a2911", 1, false, kAccount + " (Sélection)", {"Dépenses courantes"}},
        {"a2912", 1, false, kAccount + " (Dictionnaire)", {"Boulangerie Dupont"}},
        // The chart of a report's row, printed from its own window owner.
        {"chart", 1, true, "", {}},
    };
    return printouts;
}

std::string Shots()
{
    QDir().mkpath("/tmp/zeb_printouts/every");
    return "/tmp/zeb_printouts/every/";
}

class EveryPrintout : public ShellTest {
protected:
    // Reads the PDF of a printout back: a failure for each way it does not come out.
    void Check(const Printout& expected, const std::string& pdf)
    {
        SCOPED_TRACE(expected.key);
        PdfToPng(pdf, Shots() + expected.key);
        const int pages = PdfPageCount(pdf);
        EXPECT_EQ(pages, expected.pages);
        if (!expected.title.empty()) {
            EXPECT_EQ(PdfTitle(pdf), expected.title);
        }
        const std::string title = PdfTitle(pdf);
        std::vector<std::string> words;
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            const PdfSize paper = PdfPageSize(pdf, p);
            EXPECT_EQ(paper.width > paper.height, expected.landscape) << paper.width << " x " << paper.height;
            const std::string text = Unligated(PdfPageText(pdf, p));
            // The header "title - date", the footer "Page p/n".
            EXPECT_NE(text.find(title + " - 10/12/2026"), std::string::npos) << text;
            EXPECT_NE(text.find("Page " + std::to_string(p) + "/" + std::to_string(pages)), std::string::npos) << text;
            const std::vector<PdfWord> placed = PdfWords(pdf, p);
            EXPECT_EQ(Overlapping(placed), "");
            const QImage picture(QString::fromStdString(Shots() + expected.key + "-" + std::to_string(p) + ".png"));
            ASSERT_FALSE(picture.isNull());
            for (const PdfWord& word : placed) {
                EXPECT_GE(word.box.xMin, 0) << word.text;
                EXPECT_LE(word.box.xMax, paper.width) << word.text;
                EXPECT_LE(word.box.yMax, paper.height) << word.text;
                // A text cut to its room ends with an ellipsis.
                EXPECT_EQ(word.text.find("\u2026"), std::string::npos) << word.text;
                EXPECT_FALSE(Unseen(picture, word.box)) << word.text;
            }
            for (const std::string& word : WordsOf(text))
                words.push_back(word);
        }
        // Each label of the books whole: every word of it printed as a word.
        for (const std::string& label : expected.labels)
            for (const std::string& word : WordsOf(label))
                EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << label;
    }
};

// The books: two accounts of 2026, their operations reconciled until November; in
// December, the days to come, each account's planned and committed operations.
void MakeBooks(ZEBCocoaApplication& application, const std::function<CPFileSpec(const std::string&)>& spec)
{
    struct Line {
        int day;
        double amount;
        const char* label;
    };
    const std::vector<std::pair<const char*, std::vector<Line>>> accounts = {
        {"Compte chèque.zebcompte",
         {{28, 2450.0, "Salaire"}, {5, -750.0, "Loyer appartement"}, {12, -85.40, "Courses Carrefour"},
          {20, -42.0, "Assurance habitation"}}},
        {"Livret A.zebcompte", {{15, 200.0, "Virement épargne"}}},
    };
    for (const auto& [name, lines] : accounts) {
        ZEBCompte* made = nullptr;
        ASSERT_TRUE(application.CreateAccountFile(spec(name), false, false, made));
        for (int month = 1; month <= 12; ++month)
            for (const Line& line : lines) {
                const OpStatus status = month < 12 ? kOpPointe : line.amount == -750.0 ? kOpEngage : kOpPrevu;
                Operation op = MakeOperation(line.label, line.amount, status,
                                             CPMakeDate(SInt16(line.day), SInt16(month), 2026));
                op.mois = UInt8(month);
                UInt32 id = 0;
                made->AddOperation(op, id);
            }
        if (std::string(name) == "Compte chèque.zebcompte") {
            const std::string note = CPUTF8ToMacRomanKeeping("Rendez-vous avec la conseillère le 15 janvier\r"
                                                             "Renégocier l'assurance habitation");
            made->GetNotesText()->WriteOrAdd(128, PString::FromUTF8("Banque"), note.data(), SInt32(note.size()));
            AddAutoRecord(*made, MakeMonthlyAuto("Loyer appartement", CPMakeDate(5, 1, 2027), "750"));
            AddTestCategory(*made, "Alimentation");
            for (const auto& [set, record] : std::vector<std::pair<CPResourceSet*, const char*>>{
                     {made->GetChequiers(), "Chéquier principal"},
                     {made->GetModes(), "Carte bancaire"},
                     {made->GetOpPreds(), "Courses hebdomadaires"},
                     {made->GetSsOpPreds(), "Part alimentaire"},
                     {made->GetDico(), "Boulangerie Dupont"},
                     {made->GetTitres(), "Air Liquide"},
                     {made->GetLibelles(), "PRLV SEPA LOYER"},
                     {made->GetSelections(), "Dépenses courantes"},
                     {made->GetTargets(), "Livret A"},
                     {made->GetAffectations(), "Vacances"}}) {
                std::vector<unsigned char> bytes(size_t(std::max<SInt32>(set->GetRecordSize(), 0)));
                const ResID id = set->UniqueID();
                set->InitNewRecord(id, bytes.data());
                set->Add(id, PString::FromUTF8(record), bytes.data(), SInt32(bytes.size()), nullptr);
            }
        }
        application.CloseAccount(made);
        application.Group()->GetAccounts().AddAccount(spec(name), 0);
    }
    for (SInt16 position : {1, 2})
        for (SInt16 module = 1; module <= 30; ++module)
            application.Group()->GetAccounts().SetModuleFlag(position, module, true);
}

TEST_F(EveryPrintout, EveryPrintablePagePrintsWholeOnItsPagesUnderItsTitle)
{
    std::set<std::string> printed;
    std::vector<std::string> unregistered, silent;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.clock = ClockFrom(2026, 12, 10);
    options.started = [&](ZEBCocoaApplication& application) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(application.OpenGroupFile(Spec(kGroup + ".zebgroupe")));
            MakeBooks(application, [&](const std::string& name) { return Spec(name); });
            ZEBMainWindow* window = application.GetMainWindow(1);
            window->RebuildTree();
            QWidget* native = NativeOf(window);
            native->resize(1100, 700);
            window->GetWindow()->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
            ASSERT_TRUE(application.OpenDocument(Spec(kAccount + ".zebcompte")));
            AcceptedPrintPanel panel;
            AnsweredCriteria criteria("Loyer");
            auto print = [&](const std::string& key, CPCommandHandler& owner) {
                const std::string pdf = Shots() + key + ".pdf";
                bool enabled = false, marked = false;
                if (!owner.GetCommandState(kCPPrintCommand, enabled, marked) || !enabled)
                    return;
                if (!PrintToPdf(owner, pdf)) {
                    silent.push_back(key);
                    return;
                }
                printed.insert(key);
                const auto& all = Registered();
                const auto found =
                    std::find_if(all.begin(), all.end(), [&](const Printout& p) { return p.key == key; });
                if (found == all.end()) {
                    unregistered.push_back(key);
                    return;
                }
                Check(*found, pdf);
            };
            // Every page of the group (the find page asks its criteria first).
            for (CPCommand c = 2000; c < 3100; ++c) {
                if (!ZEBMainWindow::GroupPageOfCommand(c))
                    continue;
                window->SelectDocument(kZEBGroupDocument, true);
                window->ShowGroupPage(ZEBMainWindow::GroupPageOfCommand(c));
                QCoreApplication::processEvents();
                print("g" + std::to_string(c), *window);
            }
            // Every page of the account (the detail asks its criteria first; the bank's
            // site is a web page).
            for (CPCommand c = 1100; c <= 1121; ++c) {
                if (!ZEBAccountPageOfCommand(SInt32(c)) || c == 1121)
                    continue;
                window->SelectDocument(kZEBFirstGroupAccount + 1, true);
                window->RunCommand(c);
                QCoreApplication::processEvents();
                print("a" + std::to_string(c), *window);
            }
            // The pages no command shows: the group's detail and colours, the account's
            // lists of records.
            for (SInt32 page : {1500, 1908, 2401, 2904, 2905, 2906, 2907, 2908, 2909, 2910, 2911, 2912}) {
                if (page < 2000) {
                    window->SelectDocument(kZEBGroupDocument, true);
                    window->ShowGroupPage(page);
                } else {
                    window->SelectDocument(kZEBFirstGroupAccount + 1, true);
                    window->ShowPage(page);
                }
                QCoreApplication::processEvents();
                print((page < 2000 ? "g" : "a") + std::to_string(page), *window);
            }
            // The chart of the category report's first row.
            window->SelectDocument(kZEBGroupDocument, true);
            window->ShowGroupPage(ZEBMainWindow::GroupPageOfCommand(2012));
            QCoreApplication::processEvents();
            auto* report = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(window->GetCurrentDisplay());
            ASSERT_NE(report, nullptr);
            report->GetFrame().GetTableView()->GetSelection()->SelectRow(1, 0);
            QCoreApplication::processEvents();
            auto* chart = dynamic_cast<ZEBMainWindowGraphSubDisplay*>(report->GetSubDisplay());
            ASSERT_NE(chart, nullptr);
            ASSERT_NE(chart->GetGraph(), nullptr);
            print("chart", *chart->GetGraph());
            application.Quit();
        });
    };
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(240000);
    ASSERT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(unregistered.empty()) << unregistered.front();
    // A print command offered prints something.
    EXPECT_TRUE(silent.empty()) << silent.front();
    for (const Printout& p : Registered())
        EXPECT_TRUE(printed.count(p.key)) << p.key << " printed nothing";
}

// A day holding more operations than its printed cell: on paper as on screen the first
// ones in their order, then a last line saying how many more.
TEST_F(EveryPrintout, TheSchedulePrintedSaysHowManyMoreADayHolds)
{
    // By decreasing amount, the schedule's order.
    std::vector<std::string> labels;
    for (int n = 1; n <= 14; ++n)
        labels.push_back("Achat " + std::string(n < 10 ? "0" : "") + std::to_string(n));
    std::string text;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.clock = ClockFrom(2026, 12, 10);
    options.started = [&](ZEBCocoaApplication& application) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(application.OpenGroupFile(Spec(kGroup + ".zebgroupe")));
            ZEBCompte* made = nullptr;
            ASSERT_TRUE(application.CreateAccountFile(Spec(kAccount + ".zebcompte"), false, false, made));
            // Reconciled savings the operations do not exhaust: no balance alert that day.
            Operation savings = MakeOperation("Épargne", 10000.0, kOpPointe, CPMakeDate(1, 12, 2026));
            UInt32 savingsID = 0;
            made->AddOperation(savings, savingsID);
            for (size_t n = 0; n < labels.size(); ++n) {
                Operation op = MakeOperation(labels[n].c_str(), -500.0 + double(n), kOpPrevu, CPMakeDate(18, 12, 2026));
                UInt32 id = 0;
                made->AddOperation(op, id);
            }
            application.CloseAccount(made);
            application.Group()->GetAccounts().AddAccount(Spec(kAccount + ".zebcompte"), 0);
            ZEBMainWindow* window = application.GetMainWindow(1);
            window->RebuildTree();
            QWidget* native = NativeOf(window);
            native->resize(1100, 700);
            window->GetWindow()->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
            window->SelectDocument(kZEBGroupDocument, true);
            window->ShowGroupPage(ZEBMainWindow::GroupPageOfCommand(2009));
            QCoreApplication::processEvents();
            native->grab().toImage().save(QString::fromStdString(Shots() + "schedule-more-screen.png"));
            AcceptedPrintPanel panel;
            const std::string pdf = Shots() + "schedule-more.pdf";
            ASSERT_TRUE(PrintToPdf(*window, pdf));
            PdfToPng(pdf, Shots() + "schedule-more");
            EXPECT_EQ(PdfPageCount(pdf), 1);
            EXPECT_EQ(Overlapping(PdfWords(pdf, 1)), "");
            text = Unligated(PdfPageText(pdf, 1));
            application.Quit();
        });
    };
    ASSERT_EQ(ZEBApplicationMain(options), 0);
    // "+ n autres" once, n the labels not printed: the last ones.
    const size_t at = text.find(" autres");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(" autres", at + 1), std::string::npos) << text;
    size_t from = at;
    while (from > 0 && std::isdigit(static_cast<unsigned char>(text[from - 1])))
        --from;
    ASSERT_LT(from, at) << text;
    const size_t more = std::stoul(text.substr(from, at - from));
    const std::string before = text.substr(0, from);
    EXPECT_TRUE(before.ends_with("+\u00A0") || before.ends_with("+ ")) << text;
    ASSERT_GE(more, 2u) << text;
    ASSERT_LE(more, labels.size() - 2) << text;
    for (size_t n = 0; n < labels.size(); ++n)
        EXPECT_EQ(text.find(labels[n]) != std::string::npos, n < labels.size() - more) << labels[n] << "\n" << text;
}

// A group 50 million euros in debt: on screen its cash flow frames the curves in the
// visible area, its axis marked down to the debt; on paper the same on one page.
TEST_F(EveryPrintout, TheCashFlowOfAGroupFiftyMillionsInDebtShowsItsAxisOnScreenAndOnPaper)
{
    std::vector<std::string> labels;
    SInt32 visibleHeight = 0, drawingHeight = 0, debtAt = 0;
    std::string pdf, printed;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.clock = ClockFrom(2026, 12, 10);
    options.started = [&](ZEBCocoaApplication& application) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(application.OpenGroupFile(Spec("Holding.zebgroupe")));
            ZEBCompte* made = nullptr;
            ASSERT_TRUE(application.CreateAccountFile(Spec("Emprunts.zebcompte"), false, false, made));
            Operation op = MakeOperation("Emprunt immobilier", -50000000.0, kOpPointe, CPMakeDate(15, 6, 2026));
            op.mois = 6;
            UInt32 id = 0;
            made->AddOperation(op, id);
            application.CloseAccount(made);
            application.Group()->GetAccounts().AddAccount(Spec("Emprunts.zebcompte"), 0);
            for (SInt16 module = 1; module <= 30; ++module)
                application.Group()->GetAccounts().SetModuleFlag(1, module, true);
            ZEBMainWindow* window = application.GetMainWindow(1);
            window->RebuildTree();
            QWidget* native = NativeOf(window);
            native->resize(1100, 700);
            window->GetWindow()->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
            ASSERT_TRUE(application.OpenDocument(Spec("Emprunts.zebcompte")));
            window->SelectDocument(kZEBGroupDocument, true);
            window->ShowGroupPage(ZEBMainWindow::GroupPageOfCommand(2011));
            QTest::qWait(100);
            auto* page = dynamic_cast<ZEBMainWindowUserTresoDisplay*>(window->GetCurrentDisplay());
            ASSERT_NE(page, nullptr);
            ZEBUserTresor* module = page->GetTresor();
            ASSERT_NE(module, nullptr);
            ASSERT_NE(module->GetScrollView(), nullptr);
            Rect visible{};
            module->GetScrollView()->GetContentRect(visible);
            visibleHeight = CPRectHeight(visible);
            const ZEBTresorLayout& layout = module->GetLayout();
            drawingHeight = layout.height;
            debtAt = SInt32(layout.zeroOffset + 50000000.0 * layout.scale);
            RecordingGraphicEnv env;
            module->GetRuleView()->Draw(env, Rect{0, 0, layout.height, module->GetRuleView()->GetWidth()});
            for (const std::string& call : env.calls) {
                int h = 0, v = 0, used = 0;
                if (std::sscanf(call.c_str(), "DrawStringAt %d %d %n", &h, &v, &used) >= 2)
                    labels.push_back(call.substr(size_t(used)));
            }
            native->grab().toImage().save(QString::fromStdString(Shots() + "debt-screen.png"));
            AcceptedPrintPanel panel;
            pdf = Shots() + "debt.pdf";
            ASSERT_TRUE(PrintToPdf(*window, pdf));
            PdfToPng(pdf, Shots() + "debt");
            printed = PdfPageText(pdf, 1);
            EXPECT_EQ(PdfPageCount(pdf), 1);
            EXPECT_EQ(Overlapping(PdfWords(pdf, 1)), "");
            application.Quit();
        });
    };
    ASSERT_EQ(ZEBApplicationMain(options), 0);
    // The whole drawing within the visible area, the debt's level within the drawing.
    EXPECT_GT(drawingHeight, 100);
    EXPECT_LE(drawingHeight, visibleHeight);
    EXPECT_GT(debtAt, 0);
    EXPECT_LE(debtAt, drawingHeight);
    // The rule marks the amounts from above zero down to the debt, each whole mark named.
    for (const char* mark : {"10 000 000", "-10 000 000", "-30 000 000", "-50 000 000"}) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), mark), labels.end()) << mark;
        EXPECT_NE(printed.find(mark), std::string::npos) << mark << "\n" << printed;
    }
}

} // namespace
