// The menu bar from one page of the main window to the next, over a group of two open
// accounts: the group's menu, which both pages show, stays in the bar untouched (the
// same QMenu, no event of the bar for it), and every menu shows what it shows when the
// page is shown from the home page.
#include <functional>
#include <map>

#include <QActionEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "cocoa/CocoaStrings.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBudget.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// The ActionAdded and ActionRemoved events the bar receives, per action.
class BarEvents : public QObject {
public:
    explicit BarEvents(QMenuBar* bar) : mBar(bar) { bar->installEventFilter(this); }
    ~BarEvents() override { mBar->removeEventFilter(this); }
    int Count(QAction* action) const
    {
        auto it = mCounts.find(action);
        return it == mCounts.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mBar && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
            ++mCounts[static_cast<QActionEvent*>(event)->action()];
        return false;
    }

private:
    QMenuBar* mBar;
    std::map<QAction*, int> mCounts;
};

class PageMenus : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowGroupeBudgetDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        services.SetNow(2024, 3, 20);
        ASSERT_NO_FATAL_FAILURE(StartReportGroup({kZEBBilanModuleNumber, kZEBBudgetModuleNumber}));
        // Open, so that no page asks to open them.
        for (const char* file : {"Courant.zebcompte", "Joint.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(app->OpenAccountFile(Spec(file), account));
            FillReportAccount(*account);
        }
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBTableView::SetDetailMaker(nullptr);
        CPGraphTableView::SetChartMaker(nullptr);
        ZEBMainWindowGroupeBudgetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        for (SInt32 page = kZEBGroupBilanPage; page <= kZEBGroupBilanCroisePage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    QMenuBar* Bar() { return static_cast<QMainWindow*>(NativeOf(Window()))->menuBar(); }
    // A page of a document, as the user goes to it from the page shown: its document
    // selected first when it is another (showing its first page), the page shown (again).
    void Go(SInt32 documentId, SInt32 pageId)
    {
        ZEBMainWindowDisplay* shown = Window()->GetCurrentDisplay();
        const bool other = !shown || shown->GetDocumentId() != documentId;
        if (other) {
            ASSERT_TRUE(Window()->SelectDocument(documentId));
        }
        if (!other || Window()->GetCurrentDisplay()->GetPageId() != pageId)
            Window()->ShowPage(pageId);
        QCoreApplication::processEvents();
        ASSERT_NE(Window()->GetCurrentDisplay(), nullptr);
        ASSERT_EQ(Window()->GetCurrentDisplay()->GetPageId(), pageId);
    }
};

}  // namespace

// From the group's accounts page to another page showing the group's menu and back: that
// menu stays in the bar, the same QMenu and QAction, without the bar taking it out or
// in, and both pages show their menus as when shown from the home page.
TEST_F(PageMenus, TheGroupMenuStaysInTheBarFromPageToPage)
{
    struct Page {
        const char* name;
        SInt32 document, page;
    };
    const Page accounts{"the group's accounts", kZEBGroupDocument, kZEBGroupAccountsPage};
    const Page pages[] = {
        {"the category report", kZEBGroupDocument, kZEBGroupBilanPage},
        {"the budget", kZEBGroupDocument, kZEBGroupBudgetPage},
        {"the accounts again", kZEBGroupDocument, kZEBGroupAccountsPage},
        {"an account's list", 1001, kZEBAccountListPage},
    };
    // Each page as shown from the home page, where the bar has no menu of the group.
    std::map<std::string, std::string> fresh;
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        for (const Page& shown : {p, accounts}) {
            ASSERT_TRUE(Window()->SelectDocument(kZEBHomeDocument));
            QCoreApplication::processEvents();
            ASSERT_FALSE(BarTitles(Window()).contains("Groupe")) << BarTitles(Window()).join("|").toStdString();
            Go(shown.document, shown.page);
            fresh[shown.name] = BarShown(Bar(), true);
        }
    }
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        Go(accounts.document, accounts.page);
        QMenu* group = MenuOf(Window(), "Groupe");
        ASSERT_NE(group, nullptr) << BarTitles(Window()).join("|").toStdString();
        QAction* action = group->menuAction();
        const QStringList before = BarTitles(Window());
        BarEvents events(Bar());
        Go(p.document, p.page);
        EXPECT_EQ(MenuOf(Window(), "Groupe"), group);
        EXPECT_EQ(group->menuAction(), action);
        EXPECT_EQ(BarTitles(Window()).indexOf("Groupe"), before.indexOf("Groupe"));
        EXPECT_EQ(events.Count(action), 0);
        EXPECT_EQ(BarShown(Bar(), true), fresh.at(p.name));
        Go(accounts.document, accounts.page);
        EXPECT_EQ(MenuOf(Window(), "Groupe"), group);
        EXPECT_EQ(events.Count(action), 0);
        EXPECT_EQ(BarTitles(Window()), before);
        EXPECT_EQ(BarShown(Bar(), true), fresh.at(accounts.name));
    }
}
