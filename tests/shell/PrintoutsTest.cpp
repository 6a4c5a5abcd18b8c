// Printouts of the real application written to PDF and read back with poppler: every
// page of a group with two accounts printed from the menu names its report (and its
// period) in the page header and in the PDF's title; the accounts list keeps all its
// columns within the paper; the schedule shows its month and no day over another.
// Pages are kept under /tmp/zeb_printouts to look at.
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <map>

#include "core/CPDate.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/PrintoutSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// The window's print command into pdf; false when it is not enabled.
bool PrintToPdf(ZEBMainWindow& window, const std::string& pdf)
{
    bool enabled = false, marked = false;
    if (!window.GetCommandState(kCPPrintCommand, enabled, marked) || !enabled)
        return false;
    auto* info = dynamic_cast<CPQtPrintInfo*>(CPGetPlatform().sharedPrintInfo().get());
    if (!info)
        return false;
    info->SetOutputFile(QString::fromStdString(pdf));
    window.RunCommand(kCPPrintCommand);
    info->SetOutputFile(QString());
    return true;
}

std::string Shots()
{
    QDir().mkpath("/tmp/zeb_printouts");
    return "/tmp/zeb_printouts/";
}

class Printouts : public ShellTest {
protected:
    void SetUp() override { services.SetNow(2026, 12, 30); }
    // The group's pages registered for a test, removed after it.
    void RegisterGroupPages()
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeEcheancierDisplay::Register();
        mRegistered = true;
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        if (mRegistered)
            for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                                kZEBGroupSchedulePage})
                ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

private:
    bool mRegistered = false;
};

TEST_F(Printouts, EveryPagePrintedNamesItsReportInItsHeaderAndTitle)
{
    // The titles the printouts of each page carry, by the command showing the page.
    std::map<std::string, std::string> titles;
    std::vector<std::string> untitled;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.started = [&](ZEBCocoaApplication& application) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(application.OpenGroupFile(Spec("Famille étienne.zebgroupe")));
            for (const char* name : {"Compte courant.zebcompte", "Livret A.zebcompte"}) {
                ZEBCompte* made = nullptr;
                ASSERT_TRUE(application.CreateAccountFile(Spec(name), false, false, made));
                Operation op = MakeOperation("Loyer", -750, kOpEngage, CPMakeDate(5, 12, 2026));
                UInt32 id = 0;
                made->AddOperation(op, id);
                application.CloseAccount(made);
                application.Group()->GetAccounts().AddAccount(Spec(name), 0);
            }
            ZEBMainWindow* window = application.GetMainWindow(1);
            window->RebuildTree();
            ASSERT_TRUE(application.OpenDocument(Spec("Compte courant.zebcompte")));
            AcceptedPrintPanel panel;
            int n = 0;
            auto print = [&](const std::string& what) {
                const std::string pdf = folder.Path("p" + std::to_string(++n) + ".pdf");
                // An empty list prints no page.
                if (!PrintToPdf(*window, pdf) || !std::filesystem::exists(pdf))
                    return;
                const std::string title = PdfTitle(pdf), text = Unligated(PdfPageText(pdf, 1));
                titles[what] = title;
                if (title.empty() || title.rfind("ZEB Money", 0) == 0)
                    untitled.push_back(what);
                // The header: "^1 - ^2", the report's title and today.
                const std::string today = CPDateToShortString(CPGetCurrentDate()).ToUTF8();
                EXPECT_NE(text.find(title + " - " + today), std::string::npos) << what << ": " << title << "\n" << text;
            };
            // The group's pages: accounts, schedule, reports, filters, budget, cash flow... (not the
            // search, which asks its criteria first)
            for (CPCommand c : {2028, 2009, 2011, 2012, 2013, 2015, 2016, 2017, 2018, 2019, 2026, 2027,
                                2153, 2021, 3025, 3026, 3027, 3028, 3030}) {
                window->ShowGroupPage(ZEBMainWindow::GroupPageOfCommand(c));
                QCoreApplication::processEvents();
                print("g" + std::to_string(c));
            }
            // The account's pages: list, notes, statements, Internet, reports, cash flow... (not
            // the detail, which asks its criteria first, nor the bank's site, a web page)
            for (CPCommand c : {1100, 1101, 1102, 1103, 1104, 1105, 1107, 1108, 1116, 1117, 1118, 1119, 1120}) {
                window->SelectDocument(1001, true);
                window->RunCommand(c);
                QCoreApplication::processEvents();
                print("a" + std::to_string(c));
            }
            application.Quit();
        });
    };
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(180000);
    ASSERT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_GE(titles.size(), 20u);
    EXPECT_TRUE(untitled.empty()) << untitled.size() << " " << (untitled.empty() ? "" : untitled.front());
    EXPECT_EQ(titles["g2028"], "Famille étienne (Liste des comptes)");
    EXPECT_EQ(titles["g2009"].rfind("Famille étienne (Echéancier) - ", 0), 0u) << titles["g2009"];
    EXPECT_EQ(titles["g2015"], "Famille étienne (Portefeuille global)");
    EXPECT_EQ(titles["a1100"], "Famille étienne - Compte courant (Liste des opérations)");
    EXPECT_EQ(titles["a1107"], "Compte courant (Portefeuille)");
    EXPECT_EQ(titles["a1103"], "Compte courant (Relevés)");
    EXPECT_EQ(titles["a1108"], "Compte courant (Notes)");
}

TEST_F(Printouts, TheAccountsListKeepsEveryColumnWithinThePaper)
{
    RegisterGroupPages();
    Start();
    MakeGroup("Famille étienne.zebgroupe", {"Compte courant.zebcompte", "Livret A.zebcompte"});
    ASSERT_TRUE(ShowMainWindow(1100, 700));
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    AcceptedPrintPanel panel;
    const std::string pdf = folder.Path("Comptes.pdf");
    ASSERT_TRUE(PrintToPdf(*Window(), pdf));
    PdfToPng(pdf, Shots() + "accounts");
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const PdfSize paper = PdfPageSize(pdf, 1);
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    ASSERT_FALSE(words.empty());
    for (const PdfWord& word : words)
        EXPECT_LE(word.box.xMax, paper.width) << word.text;
    const std::string text = PdfPageText(pdf, 1);
    for (const char* shown : {"Famille étienne (Liste des comptes) - 30/12/2026", "Compte courant", "Livret A",
                              "Solde global", "Budget", "Page 1/1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(Overlapping(words), "");
}

TEST_F(Printouts, TheSchedulePrintedShowsItsMonthAndEachDayApart)
{
    RegisterGroupPages();
    Start();
    MakeGroup("Famille étienne.zebgroupe", {"Compte courant.zebcompte"});
    ASSERT_TRUE(ShowMainWindow(1100, 700));
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    Window()->ShowGroupPage(ZEBMainWindow::GroupPageOfCommand(2009));
    QCoreApplication::processEvents();
    ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeEcheancierDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    AcceptedPrintPanel panel;
    const std::string pdf = folder.Path("Echeancier.pdf");
    ASSERT_TRUE(PrintToPdf(*Window(), pdf));
    PdfToPng(pdf, Shots() + "schedule");
    EXPECT_EQ(PdfTitle(pdf), "Famille étienne (Echéancier) - Décembre 2026");
    const std::string text = PdfPageText(pdf, 1);
    EXPECT_NE(text.find("Famille étienne (Echéancier) - Décembre 2026 - 30/12/2026"), std::string::npos) << text;
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    EXPECT_EQ(Overlapping(words), "");
    // The weeks from Monday 30 November to Sunday 3 January, each day's number once.
    for (const char* day : {"Novembre", "Décembre", "Janvier"})
        EXPECT_NE(text.find(day), std::string::npos) << day << "\n" << text;
}

} // namespace
