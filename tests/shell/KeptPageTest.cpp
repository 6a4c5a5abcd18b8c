// The report pages a main window keeps whole when they go: coming back, the page the
// user left is shown again as a page made now would be (its looks, menus, figures and
// focus), after the document changed meanwhile too; and a page made again where another
// page, window or setting changed what it stores.
#include <functional>
#include <sstream>
#include <string>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "account/ZEBCompte.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/CPTableDisplayInfos.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBudget.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/ZEBUserReport.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "tests/shell/KeptStripSupport.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/tables/CPTableSelection.h"

namespace {

class KeptPages : public ShellTest {
public:
    // For the cases' steps.
    using ShellTest::app;
    using ShellTest::Window;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowGroupeBudgetDisplay::Register();
        services.SetNow(2024, 3, 20);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowGroupeBudgetDisplay::Unregister();
        for (SInt32 page = kZEBGroupBilanPage; page <= kZEBGroupBilanCroisePage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    // The group of two accounts, the first open and filled; the window shown at 1200 by 760.
    void OpenFixture()
    {
        ASSERT_NO_FATAL_FAILURE(
            StartReportGroup({kZEBBilanModuleNumber, kZEBAffectationsModuleNumber, kZEBBudgetModuleNumber}));
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), mAccount));
        FillReportAccount(*mAccount);
        ZEBCompte* joint = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Joint.zebcompte"), joint));
        Window()->RebuildTree();
        NativeOf(Window())->resize(1200, 760);
        Window()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeOf(Window())));
        QApplication::setActiveWindow(NativeOf(Window()));
    }

    static ZEBMainWindowReportFrame* FrameOf(ZEBMainWindowDisplay* page)
    {
        if (auto* report = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(page))
            return &report->GetFrame();
        if (auto* budget = dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(page))
            return &budget->GetFrame();
        return nullptr;
    }
    static SInt16 ModeOf(ZEBMainWindowDisplay* page)
    {
        if (auto* report = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(page))
            return report->GetReport()->GetDisplayMode();
        if (auto* budget = dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(page))
            return budget->GetBudget()->GetDisplayMode();
        return 0;
    }

    ZEBMainWindowDisplay* Show(ZEBMainWindow& window, SInt32 page)
    {
        window.ShowGroupPage(page);
        QCoreApplication::processEvents();
        return window.GetCurrentDisplay();
    }
    void ShowAccounts(ZEBMainWindow& window)
    {
        window.ShowGroupPage(kZEBGroupAccountsPage);
        QCoreApplication::processEvents();
        ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(window.GetCurrentDisplay()), nullptr);
    }

    // What the user sees of the window's page: its widgets (frames, texts, states,
    // focus), its pixels, the menu bar, the title and the figures of its grid.
    struct Seen {
        std::string look, bar, title, grid;
        QImage pixels;
    };
    Seen See(ZEBMainWindow& window)
    {
        QTest::qWait(350);   // the chart's fade ended
        Seen seen;
        ZEBMainWindowDisplay* page = window.GetCurrentDisplay();
        QWidget* holder = WidgetOf(&page->GetHolder());
        // The widgets shown (those hidden keep whatever geometry they last had).
        std::istringstream all(Look(holder));
        for (std::string line; std::getline(all, line);)
            if (line.find(" shown=0 ") == std::string::npos)
                seen.look += line + "\n";
        seen.pixels = holder->grab().toImage();
        seen.bar = BarShown(static_cast<QMainWindow*>(NativeOf(&window))->menuBar(), true);
        seen.title = NativeOf(&window)->windowTitle().toStdString();
        if (ZEBMainWindowReportFrame* frame = FrameOf(page)) {
            CPTable& table = *frame->GetTableView()->GetTable();
            for (SInt16 row = 1; row <= table.CountRows(); ++row) {
                table.PrepareRow(row);
                for (SInt16 column = 1; column <= table.CountColumns(); ++column) {
                    Str255 text = {};
                    CPRGBColor colour{0, 0, 0};
                    UInt8 style = 0, alignment = 0;
                    table.GetCellText(row, column, 1, text, colour, style, alignment);
                    seen.grid += PString(text).ToUTF8() + "|";
                }
                table.FinishRow(row);
                seen.grid += "\n";
            }
        }
        return seen;
    }
    // The same page made now in that window: kept pages dropped, it comes back from the
    // state the window keeps of it and the settings stored.
    Seen SeeMadeNow(ZEBMainWindow& window, SInt32 page)
    {
        ShowAccounts(window);
        window.DropKeptPages();
        // Its strip made too, as the first page of its kind.
        window.GetReportStrips().Release();
        EXPECT_NE(Show(window, page), nullptr);
        return See(window);
    }
    // The lines where two texts differ, those of the first then of the second.
    static std::string Differences(const std::string& a, const std::string& b)
    {
        std::istringstream inA(a), inB(b);
        std::string lineA, lineB, out;
        for (int n = 1;; ++n) {
            const bool moreA = bool(std::getline(inA, lineA)), moreB = bool(std::getline(inB, lineB));
            if (!moreA && !moreB)
                break;
            if (lineA != lineB)
                out += std::to_string(n) + "< " + lineA + "\n" + std::to_string(n) + "> " + lineB + "\n";
            lineA.clear();
            lineB.clear();
        }
        return out;
    }
    static void ExpectSame(const Seen& shown, const Seen& made)
    {
        EXPECT_EQ(Differences(shown.look, made.look), "");
        EXPECT_EQ(Differences(shown.bar, made.bar), "");
        EXPECT_EQ(shown.title, made.title);
        EXPECT_EQ(Differences(shown.grid, made.grid), "");
        EXPECT_FALSE(shown.pixels.isNull());
        EXPECT_TRUE(shown.pixels == made.pixels);
        if (!(shown.pixels == made.pixels)) {
            shown.pixels.save("/tmp/kept_shown.png");
            made.pixels.save("/tmp/kept_made.png");
        }
    }

    // An operation of January in the open account.
    void AddJanuaryOperation(double amount)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(20, 1, 2024);
        op.mois = 1;
        op.montant = amount;
        op.status = kOpPointe;
        UInt32 id = 0;
        mAccount->AddOperation(op, id);
    }

    ZEBCompte* mAccount = nullptr;
};

struct AwayCase {
    const char* name;
    std::function<void(KeptPages&)> away;
};

// A page left with a mode, a selection and its chart; coming back after what the user
// did elsewhere, it is the page kept, seen as the page made now.
TEST_F(KeptPages, APageComesBackAsItWasLeftAndAsAPageMadeNow)
{
    OpenFixture();
    const AwayCase cases[] = {
        {"nothing", [](KeptPages&) {}},
        {"the accounts page shown again from the menu",
         [](KeptPages& t) { ASSERT_TRUE(t.Window()->RunCommand(2028)); }},
    };
    for (SInt32 pageId : {kZEBGroupBilanPage, kZEBGroupBilanDepensesPage, kZEBGroupBilanAffectationsPage,
                          kZEBGroupBilanCroisePage, kZEBGroupBudgetPage}) {
        for (const AwayCase& c : cases) {
            SCOPED_TRACE(std::to_string(pageId) + " " + c.name);
            NativeOf(Window())->resize(1200, 760);
            ZEBMainWindowDisplay* page = Show(*Window(), pageId);
            ZEBMainWindowReportFrame* frame = FrameOf(page);
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(Window()->RunCommand(9104));
            frame->GetTableView()->GetSelection()->SelectRow(2, 0);
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
            EXPECT_TRUE(Window()->IsKept(page));
            EXPECT_FALSE(WidgetOf(&page->GetHolder())->isVisible());
            c.away(*this);
            EXPECT_EQ(Show(*Window(), pageId), page);
            EXPECT_FALSE(Window()->IsKept(page));
            const Seen kept = See(*Window());
            if (pageId == kZEBGroupBilanPage && c.name == std::string("nothing")) {
                EXPECT_TRUE(kept.pixels.save("/tmp/zeb_kept_category_page.png"));
            }
            ExpectSame(kept, SeeMadeNow(*Window(), pageId));
        }
    }
}

struct ChangeCase {
    const char* name;
    SInt32 page;
    // Done away from the page; what the page made again shows of it.
    std::function<void(KeptPages&)> away;
    std::function<void(KeptPages&, ZEBMainWindowDisplay*)> check;
};

// Away, another page of the same settings, another window or a setting written changes
// what the page stores, or its figures change: the page comes back made again, with
// what was stored last.
TEST_F(KeptPages, APageWhoseSettingsChangedAwayIsMadeAgain)
{
    OpenFixture();
    const ChangeCase cases[] = {
        {"an operation added", kZEBGroupBilanPage, [](KeptPages& t) { t.AddJanuaryOperation(-45); },
         [](KeptPages& t, ZEBMainWindowDisplay*) {
             EXPECT_NE(t.See(*t.Window()).grid.find("-45"), std::string::npos);
         }},
        {"an operation added, the budget", kZEBGroupBudgetPage, [](KeptPages& t) { t.AddJanuaryOperation(-45); },
         [](KeptPages&, ZEBMainWindowDisplay*) {}},
        {"the same report in another window", kZEBGroupBilanPage,
         [](KeptPages& t) {
             ZEBMainWindow* other = t.app->NewMainWindow();
             ASSERT_NE(other, nullptr);
             t.Show(*other, kZEBGroupBilanPage);
             delete other;
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         [](KeptPages&, ZEBMainWindowDisplay*) {}},
        {"the window resized", kZEBGroupBilanCroisePage,
         [](KeptPages& t) { NativeOf(t.Window())->resize(1000, 700); },
         [](KeptPages&, ZEBMainWindowDisplay*) {}},
        {"the revenue page's mode", kZEBGroupBilanDepensesPage,
         [](KeptPages& t) {
             t.Show(*t.Window(), kZEBGroupBilanRecettesPage);
             ASSERT_TRUE(t.Window()->RunCommand(9102));
         },
         [](KeptPages&, ZEBMainWindowDisplay* page) { EXPECT_EQ(ModeOf(page), 3); }},
        {"the revenue page's split", kZEBGroupBilanDepensesPage,
         [](KeptPages& t) {
             t.Show(*t.Window(), kZEBGroupBilanRecettesPage)->GetSplitView()->SetDividerPosition(1, 320);
         },
         [](KeptPages&, ZEBMainWindowDisplay* page) { EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), 320); }},
        {"the table's settings", kZEBGroupBilanPage,
         [](KeptPages& t) {
             CPTableDisplayInfos infos;
             ASSERT_TRUE(t.app->Group()->GetTablePrefs()->ReadTableDisplay(kZEBBilanModuleID, infos));
             infos.RowHeaderWidth = SInt16(infos.RowHeaderWidth + 40);
             ASSERT_TRUE(t.app->Group()->GetTablePrefs()->WriteTableDisplay(kZEBBilanModuleID, infos));
         },
         [](KeptPages& t, ZEBMainWindowDisplay* page) {
             CPTableDisplayInfos stored, shown;
             ASSERT_TRUE(t.app->Group()->GetTablePrefs()->ReadTableDisplay(kZEBBilanModuleID, stored));
             FrameOf(page)->GetTableView()->GetDisplayInfos(shown);
             EXPECT_EQ(shown.RowHeaderWidth, stored.RowHeaderWidth);
         }},
        {"the budget in another window", kZEBGroupBudgetPage,
         [](KeptPages& t) {
             ZEBMainWindow* other = t.app->NewMainWindow();
             ASSERT_NE(other, nullptr);
             t.Show(*other, kZEBGroupBudgetPage);
             ASSERT_TRUE(other->RunCommand(9102));
             delete other;
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         [](KeptPages&, ZEBMainWindowDisplay* page) { EXPECT_EQ(ModeOf(page), 3); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZEBMainWindowDisplay* page = Show(*Window(), c.page);
        ASSERT_NE(FrameOf(page), nullptr);
        ASSERT_TRUE(Window()->RunCommand(9100));
        QPointer<QWidget> holder = WidgetOf(&page->GetHolder());
        ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
        ASSERT_TRUE(Window()->IsKept(page));
        c.away(*this);
        ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
        ZEBMainWindowDisplay* again = Show(*Window(), c.page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(holder.isNull());
        ASSERT_NE(FrameOf(again), nullptr);
        c.check(*this, again);
        const Seen made = See(*Window());
        ExpectSame(made, SeeMadeNow(*Window(), c.page));
    }
}

// A page kept past another of its settings writes nothing over the other's when it goes
// at last: the settings stored are those last left.
TEST_F(KeptPages, APageDroppedLaterLeavesTheSettingsLastStored)
{
    OpenFixture();
    ZEBMainWindowDisplay* first = Show(*Window(), kZEBGroupBilanDepensesPage);
    ASSERT_TRUE(Window()->RunCommand(9100));
    ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
    ASSERT_TRUE(Window()->IsKept(first));
    Show(*Window(), kZEBGroupBilanRecettesPage);
    ASSERT_TRUE(Window()->RunCommand(9103));
    // Two more pages: the first goes, the one it was kept past still kept.
    for (SInt32 page : {kZEBGroupBilanAffectationsPage, kZEBGroupBilanCroisePage})
        Show(*Window(), page);
    EXPECT_EQ(Window()->CountKeptPages(), ZEBMainWindow::kMaxKeptPages);
    EXPECT_FALSE(Window()->IsKept(first));
    EXPECT_EQ(ModeOf(Show(*Window(), kZEBGroupBilanEpargnePage)), 4);
}

// The documents change under kept pages: the group or an account closing, the window
// closing; none stays behind and nothing is left to a closed document.
TEST_F(KeptPages, KeptPagesGoWithTheDocumentsAndTheWindow)
{
    OpenFixture();
    Show(*Window(), kZEBGroupBilanPage);
    Show(*Window(), kZEBGroupBudgetPage);
    ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
    ASSERT_EQ(Window()->CountKeptPages(), 2u);
    app->CloseAccount(mAccount);
    Settle();
    EXPECT_EQ(Window()->CountKeptPages(), 0u);

    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), mAccount));
    Window()->RebuildTree();
    Show(*Window(), kZEBGroupBilanPage);
    ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
    ASSERT_EQ(Window()->CountKeptPages(), 1u);
    app->CloseGroup();
    Settle();
    EXPECT_EQ(app->Group(), nullptr);
    EXPECT_EQ(Window()->CountKeptPages(), 0u);

    ASSERT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe")));
    Window()->RebuildTree();
    services.ExpectAsk("ouvrir tous les comptes", true);
    Show(*Window(), kZEBGroupBilanCroisePage);
    ASSERT_NO_FATAL_FAILURE(ShowAccounts(*Window()));
    ASSERT_EQ(Window()->CountKeptPages(), 1u);
    ZEBMainWindow* other = app->NewMainWindow();
    ASSERT_NE(other, nullptr);
    delete Window();
    Settle();
    EXPECT_EQ(app->CountMainWindows(), 1u);
}

}  // namespace
