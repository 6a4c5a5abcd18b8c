// The group's page: the accounts list offscreen in the main window over a real group
// and real account files: its lines in the five groupings, the figures and marks, the
// clicks on the viewport, the contextual and corner menus, and a screenshot.
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/controls/CocoaMenuController.h"
#include "group/ZEBUserComptePassword.h"
#include "group/ZEBUserComptesSet.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/GroupPagesTest.h"

namespace {

class GroupAccountsPage : public GroupPagesTest {
protected:
    void TearDown() override
    {
        CocoaMenuController::SetChooser(nullptr);
        GroupPagesTest::TearDown();
    }

    ZEBMainWindowGroupeComptesDisplay* Page()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        EXPECT_NE(page, nullptr);
        return page;
    }
    ZEBUserComptesListView* List() { return Page()->GetListView(); }
    // The module of the page shown now.
    ZEBUserComptes& Module()
    {
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        return *page->GetModule();
    }
    ZEBUserPreferences& G() { return *app->Group(); }

    // One line's cells, in the order asked.
    std::vector<std::string> Row(ZEBUserComptesListView* list, SInt32 line, std::vector<CPListHeaderColumnID> ids)
    {
        list->PrepareLine(line);
        std::vector<std::string> cells;
        for (CPListHeaderColumnID id : ids) {
            PString text;
            list->GetCellText(line, id, text);
            cells.push_back(text.ToUTF8());
        }
        return cells;
    }
    std::vector<std::string> Names(ZEBUserComptesListView* list)
    {
        std::vector<std::string> names;
        for (SInt32 line = 1; line <= list->CountLines(); ++line)
            names.push_back(Row(list, line, {kComptesColName})[0]);
        return names;
    }
    void Edit(SInt16 position, const std::function<void(UserCompte&)>& change)
    {
        UserCompte entry;
        ASSERT_TRUE(G().ReadAccountEntry(position, entry));
        change(entry);
        ASSERT_TRUE(G().WriteAccountEntry(position, entry));
    }
    CocoaNSTableView* Table(ZEBUserComptesListView* list)
    {
        auto* controller = dynamic_cast<CocoaListViewController*>(list->GetListController());
        return controller ? controller->table() : nullptr;
    }
    // The viewport point at the centre of a cell of the column titled title.
    QPoint Cell(ZEBUserComptesListView* list, int row, const QString& title)
    {
        CocoaNSTableView* table = Table(list);
        auto* model = table->model();
        for (int s = 0; s < model->columnCount(); ++s)
            if (model->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return table->visualRect(model->index(row, s)).center();
        ADD_FAILURE() << "no column " << title.toStdString();
        return {};
    }
};

TEST_F(GroupAccountsPage, AGroupWithoutAccountsShowsTheGlobalBalanceAlone)
{
    Start();
    MakeGroup("Famille.zebgroupe", {});
    ZEBUserComptesListView* list = List();
    ASSERT_EQ(list->CountLines(), 1);
    EXPECT_EQ(Row(list, 1, {kComptesColName, kComptesColBank, kComptesColReal, kComptesColFinal, kComptesColCards}),
              (std::vector<std::string>{"Solde global", "0,00", "0,00", "0,00", "0,00"}));
}

TEST_F(GroupAccountsPage, LinesTakeTheHeightOfCurrentSystems)
{
    // Size + 5, plus 2 on current systems: 19 at size 12 whatever the kernel's number.
    Start();
    MakeGroup("Famille.zebgroupe", {});
    ZEBUserComptesListView* list = List();
    for (auto [size, height] : {std::pair{12, 19}, {10, 17}}) {
        Module().SetFontSize(UInt16(size));
        EXPECT_EQ(list->GetLineHeight(), height) << size;
    }
}

TEST_F(GroupAccountsPage, GroupingModesTitleAndOrderTheLines)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte", "Caisse.zebcompte"});
    ZEBUserComptesListView* list = List();
    ZEBUserComptes& module = Module();

    module.SetSortMode(kComptesPersonalOrder);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Famille", "Courant", "Livret", "Carte", "Caisse",
                                                     "Solde global"}));

    // Types: Livret savings, Carte credit, Caisse cash, Courant a code 8 (cheque).
    Edit(1, [](UserCompte& e) { e.type = 8; });
    Edit(2, [](UserCompte& e) { e.type = 2; });
    Edit(3, [](UserCompte& e) { e.type = 6; });
    Edit(4, [](UserCompte& e) { e.type = 5; });
    module.SetSortMode(kComptesByType);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Comptes chèque", "Courant", "Pièces et billets", "Caisse",
                                                     "Comptes d'épargne", "Livret", "Comptes de crédit", "Carte",
                                                     "Solde global"}));

    // Currencies: the accounts without one form the last group.
    Edit(1, [](UserCompte& e) { e.devise = 0; });
    Edit(2, [](UserCompte& e) { e.devise = 1; });
    Edit(3, [](UserCompte& e) { e.devise = 0; });
    Edit(4, [](UserCompte& e) { e.devise = 1; });
    module.SetSortMode(kComptesByCurrency);
    const std::vector<std::string> byCurrency = Names(list);
    ASSERT_EQ(byCurrency.size(), 7u);
    EXPECT_EQ(byCurrency[1], "Livret");
    EXPECT_EQ(byCurrency[2], "Caisse");
    EXPECT_EQ(byCurrency[3], "Comptes ");
    EXPECT_EQ(byCurrency[4], "Courant");
    EXPECT_EQ(byCurrency[5], "Carte");

    // Holders: compared exactly, the nameless last.
    auto holder = [](const char* name) {
        return [name](UserCompte& e) { PString::FromUTF8(name).CopyTo(e.ownerName); };
    };
    Edit(1, holder("Émile"));
    Edit(2, holder("emile"));
    Edit(3, holder(""));
    Edit(4, holder("Émile"));
    module.SetSortMode(kComptesByHolder);
    const std::vector<std::string> byHolder = Names(list);
    ASSERT_EQ(byHolder.size(), 8u);
    EXPECT_EQ(std::count(byHolder.begin(), byHolder.end(), "Comptes de Émile"), 1);
    EXPECT_EQ(std::count(byHolder.begin(), byHolder.end(), "Comptes de emile"), 1);
    EXPECT_EQ(byHolder[5], "Comptes sans nom de titulaire");
    EXPECT_EQ(byHolder[6], "Carte");
    EXPECT_TRUE(app->Group()->GetComptes() != nullptr);
}

TEST_F(GroupAccountsPage, MovingAnAccountOntoAnotherGroupBeepsAndChangesNothing)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte"});
    Edit(2, [](UserCompte& e) { e.type = 2; });
    ZEBUserComptesListView* list = List();
    Module().SetSortMode(kComptesByType);
    const std::vector<std::string> before = Names(list);
    // Courant (row 1) onto Livret (row 4, under "Comptes d'épargne").
    ASSERT_EQ(before[3], "Comptes d'épargne");
    const int beeps = services.beeps;
    list->MoveLine(1, 4);
    EXPECT_EQ(services.beeps, beeps + 1);
    EXPECT_EQ(Names(list), before);

    // In one group the entry moves in the accounts set.
    Module().SetSortMode(kComptesPersonalOrder);
    list->MoveLine(1, 3);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Famille", "Livret", "Carte", "Courant",
                                                     "Solde global"}));
    // A refused drop only beeps: the selection stays in the group.
    list->SelectAllLines(true);
    list->DropRefused();
    EXPECT_EQ(G().CountAccounts(), 3);
}

TEST_F(GroupAccountsPage, ClosedAccountsShowTheirCachedFiguresUnlessProtected)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    Edit(1, [](UserCompte& e) {
        e.sums = MontantSet(-20, -30.5, 1000);
        e.encours = 12.25;
    });
    Edit(2, [](UserCompte& e) { e.sums = MontantSet(0, 0, 250); });
    ZEBUserComptesListView* list = List();
    Module().SetSortMode(kComptesPersonalOrder);
    const std::vector<CPListHeaderColumnID> amounts{kComptesColBank, kComptesColReal, kComptesColFinal,
                                                    kComptesColCards};
    EXPECT_EQ(Row(list, 2, amounts), (std::vector<std::string>{"1 000,00", "969,50", "949,50", "12,25"}));
    EXPECT_EQ(Row(list, 1, amounts), (std::vector<std::string>{"1 250,00", "1 219,50", "1 199,50", "12,25"}));
    EXPECT_EQ(Row(list, 4, amounts), Row(list, 1, amounts));

    // A password that is the group's name shows the figures; another hides them on the
    // account, its group and the total.
    Str255 groupName;
    G().GetGroupName(groupName);
    Edit(1, [&](UserCompte& e) { ZEBUserComptePassword::Store(e, groupName); });
    EXPECT_EQ(Row(list, 2, {kComptesColBank})[0], "1 000,00");
    Edit(1, [&](UserCompte& e) { ZEBUserComptePassword::Store(e, PString("secret")); });
    EXPECT_EQ(Row(list, 2, amounts), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Row(list, 1, {kComptesColBank})[0], "");
    EXPECT_EQ(Row(list, 4, {kComptesColBank})[0], "");
    EXPECT_EQ(Row(list, 3, {kComptesColBank})[0], "250,00");
}

TEST_F(GroupAccountsPage, ClicksMenusAndTheScreenshot)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte"});
    for (SInt16 p = 1; p <= 3; ++p)
        Edit(p, [p](UserCompte& e) {
            e.save = p == 2;
            e.sums = MontantSet(-10.0 * p, 0, 100.0 * p);
        });
    ZEBMainWindowGroupeComptesDisplay* page = Page();
    ZEBUserComptesListView* list = page->GetListView();
    ZEBUserComptes& module = Module();
    module.SetSortMode(kComptesPersonalOrder);
    QWidget* native = NativeOf(Window());
    native->resize(1100, 420);
    native->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    CocoaNSTableView* table = Table(list);
    ASSERT_NE(table, nullptr);

    // The titles are the short forms.
    std::vector<QString> titles;
    for (int s = 0; s < table->model()->columnCount(); ++s)
        titles.push_back(table->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ(titles[0], QStringLiteral("Compte"));
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("En banque")), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Sauv")), titles.end());

    // A double click on the backup column of three selected accounts inverts each flag.
    for (SInt32 row : {1, 2, 3})
        list->SelectLine(row, true);
    list->HandleCellClick(1, kComptesColBackup, Point{0, 0}, 1, 0);
    EXPECT_TRUE(G().GetModuleFlag(1, kUserModuleBackup));
    EXPECT_FALSE(G().GetModuleFlag(2, kUserModuleBackup));
    EXPECT_TRUE(G().GetModuleFlag(3, kUserModuleBackup));
    EXPECT_EQ(Row(list, 3, {kComptesColBackup})[0], " ");
    EXPECT_EQ(Row(list, 2, {kComptesColBackup})[0], "√");

    // On the viewport: a double click on "Sauv" of Livret alone turns its flag on again.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, Cell(list, 2, QStringLiteral("Sauv")));
    EXPECT_TRUE(G().GetModuleFlag(2, kUserModuleBackup));

    // The contextual menu of a closed account among the three still selected: "Ouvrir..."
    // opens each selected account and shows the line's in the window.
    std::vector<QString> items;
    CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions())
            items.push_back(a->isSeparator() ? QStringLiteral("-") : CocoaFromControlText(a->text()));
        return menu.actions()[0];
    });
    native->activateWindow();
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, Cell(list, 1, QStringLiteral("Compte")));
    EXPECT_EQ(items, (std::vector<QString>{QStringLiteral("Ouvrir..."), QStringLiteral("Réparer"), QStringLiteral("-"),
                                           QStringLiteral("Informations…"), QStringLiteral("Montrer le fichier"),
                                           QStringLiteral("-"), QStringLiteral("Retirer du groupe")}));
    QTest::qWait(20);
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBFirstGroupAccount + 1);
    EXPECT_EQ(app->CountOpenAccounts(), 3u);
}

TEST_F(GroupAccountsPage, TheTotalLineOpensEveryAccountAndTheCornerMenuShowsColumns)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte"});
    ZEBMainWindowGroupeComptesDisplay* page = Page();
    ZEBUserComptesListView* list = page->GetListView();
    ZEBUserComptes& module = Module();
    module.SetSortMode(kComptesPersonalOrder);
    QWidget* native = NativeOf(Window());
    native->resize(1100, 420);
    native->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));

    // The corner menu: columns (not the name), then font and size; "Devise" shows it.
    std::vector<QString> items;
    CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions())
            items.push_back(a->isSeparator() ? QStringLiteral("-") : CocoaFromControlText(a->text()));
        for (QAction* a : menu.actions())
            if (CocoaFromControlText(a->text()) == QStringLiteral("Devise"))
                return a;
        return nullptr;
    });
    ZEBUserComptesHeader& header = *module.GetHeader();
    EXPECT_FALSE(header.IsColumnVisible(header.IndexOfColumnId(kComptesColCurrency)));
    page->GetCornerView()->RunColumnsMenu();
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[0], QStringLiteral("Devise"));
    EXPECT_EQ(std::count(items.begin(), items.end(), QStringLiteral("Compte")), 0);
    EXPECT_NE(std::find(items.begin(), items.end(), QStringLiteral("Police")), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), QStringLiteral("Taille")), items.end());
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfColumnId(kComptesColCurrency)));
    EXPECT_EQ(Row(list, 2, {kComptesColCurrency})[0], "EUR ");

    Table(list)->viewport()->update();
    QTest::qWait(30);
    EXPECT_TRUE(native->grab().save("/tmp/zeb_group_accounts_page.png"));

    // The total line and "Ouvrir..." open every account of the group.
    list->SelectOneLine(list->CountLines() - 1);
    ASSERT_TRUE(module.RunCommand(kZEBOpenAccountsCommand));
    EXPECT_EQ(app->CountOpenAccounts(), 3u);
    Table(list)->viewport()->update();
    QTest::qWait(30);
    EXPECT_TRUE(native->grab().save("/tmp/zeb_group_accounts_open.png"));
}

} // namespace
