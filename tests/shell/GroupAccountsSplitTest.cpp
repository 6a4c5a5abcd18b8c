// The group's account-list page with its split: the strip over the list, the schedule
// in the lower pane (which opens no closed account), the split record 1014, the sort
// pull-down's mark, the menus "Comptes" and its "Édition", the sub-page commands and the
// double click that shows an account in the same window.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "cocoa/controls/CocoaMenuController.h"
#include "group/ZEBUserEcheancierCache.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

class GroupAccountsSplit : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        services.SetNow(2014, 3, 10);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    // Three accounts of the schedule; the first two are open with operations due in
    // March 2014, the third stays closed.
    void OpenFixture()
    {
        Start();
        Native()->resize(1200, 800);
        QTest::qWait(20);
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Epargne.zebcompte"});
        for (SInt16 n = 1; n <= 3; ++n)
            app->Group()->GetAccounts().SetModuleFlag(n, kZEBEcheancierModuleNumber, true);
        const struct {
            const char* file;
            int day;
            double amount;
            const char* label;
        } ops[] = {
            {"Courant.zebcompte", 12, -250.0, "Assurance habitation"},
            {"Courant.zebcompte", 25, 1800.0, "Salaire mars"},
            {"Livret.zebcompte", 18, 300.0, "Virement livret"},
        };
        for (const auto& op : ops)
            AddMarchOperation(op.file, op.day, op.amount, op.label);
    }
    ZEBMainWindowGroupeComptesDisplay* ShowList()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    }
    static ZEBMainWindowGroupeEcheancierDisplay* Schedule(ZEBMainWindowGroupeComptesDisplay& page)
    {
        return dynamic_cast<ZEBMainWindowGroupeEcheancierDisplay*>(page.GetSubDisplay());
    }
    QWidget* Native() { return NativeOf(Window()); }
    QMenuBar* Bar() { return static_cast<QMainWindow*>(Native())->menuBar(); }
    QStringList MenuTitles()
    {
        QStringList menus;
        for (QAction* action : Bar()->actions())
            if (action->isVisible())
                menus << action->text().remove('&');
        return menus;
    }
    QStringList MenuItems(const QString& title)
    {
        QStringList items;
        for (QAction* action : Bar()->actions())
            if (action->isVisible() && action->text().remove('&') == title && action->menu())
                for (QAction* item : action->menu()->actions())
                    items << (item->isSeparator() ? QString("-") : item->text().remove('&'));
        return items;
    }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }
    // The checked items of the sort pull-down, below its title.
    static std::vector<int> CheckedSortItems(ZEBMainWindowGroupeComptesDisplay& page)
    {
        std::vector<int> checked;
        auto* menu = dynamic_cast<CocoaMenuController*>(page.GetSortPullDown()->GetNSMenu());
        if (!menu || !menu->menu())
            return {-1};
        const QList<QAction*> actions = menu->menu()->actions();
        for (int i = 1; i < actions.size(); ++i)
            if (actions[i]->isChecked())
                checked.push_back(i);
        return checked;
    }
    void StoreSplit(bool open, SInt32 divider)
    {
        ASSERT_TRUE(app->Group()->GetModuleDisplayPrefs()->WritePageDisplay(kZEBGroupAccountsDisplayRecord, open,
                                                                            divider));
    }
};

TEST_F(GroupAccountsSplit, TheListSitsAboveTheScheduleOfTheOpenAccounts)
{
    OpenFixture();
    ZEBMainWindowGroupeComptesDisplay* page = ShowList();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetSplitView(), nullptr);
    const SInt32 height = SInt32(CPRectHeight(page->GetSplitView()->GetContainerRect()));
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), height / 3);
    EXPECT_TRUE(page->IsBottomPaneShown());
    ZEBMainWindowGroupeEcheancierDisplay* schedule = Schedule(*page);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->GetPageId(), 0);
    EXPECT_EQ(schedule->GetMonthLabel().ToUTF8(), "Mars 2014");
    ASSERT_NE(schedule->GetSchedule(), nullptr);
    std::vector<std::string> labels;
    for (const ZEBUserEcheancierItem& item : schedule->GetSchedule()->GetItems())
        if (item.type == 1)
            labels.push_back(PString(item.libelle).ToUTF8());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"Assurance habitation", "Salaire mars", "Virement livret"}));
    // The closed account stayed closed; the hosted schedule is not the group's own.
    ZEBGroupAccount* closed = nullptr;
    EXPECT_FALSE(app->Group()->GetAccounts().FindOpenAccountByFile(Spec("Epargne.zebcompte"), closed));
    EXPECT_NE(app->Group()->GetWindowSlot(ZEBUserWindowSlot::kEcheancier), schedule->GetSchedule());

    EXPECT_EQ(MenuTitles(), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Comptes", "ZEB Money"}))
        << MenuTitles().join(",").toStdString();
    EXPECT_TRUE(MenuItems("Comptes").contains(QString::fromUtf8("Envoyer les soldes vers le mobile, par mail…")));
    EXPECT_TRUE(MenuItems("Comptes").contains(QString::fromUtf8("Synchronisation mobile…")));
    EXPECT_TRUE(MenuItems(QString::fromUtf8("Édition")).contains("Retirer du groupe"))
        << MenuItems(QString::fromUtf8("Édition")).join(",").toStdString();

    // The strip: five items on the left in order; the currency rightmost, 600 left of it.
    const std::vector<CPPane*> left = {page->GetToolbarButton(1), page->GetToolbarButton(2), page->GetSortPullDown(),
                                       page->GetActionsPullDown(), page->GetToolbarButton(5)};
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_LT(Frame(left[i - 1]).right, Frame(left[i]).left) << i;
    EXPECT_LT(Frame(page->GetToolbarButton(8)).right, Frame(page->GetCurrencyPopUp()).left);
    EXPECT_LT(Frame(left.back()).right, Frame(page->GetToolbarButton(8)).left);
    EXPECT_EQ(page->GetToolbarButton(8)->GetCommand(), CPCommand(600));
    // The list starts under the strip.
    EXPECT_EQ(Frame(page->GetListView()).top, 34);
    QTest::qWait(30);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_group_accounts_split.png"));

    // Leaving puts "Édition" back and takes "Comptes" away.
    ASSERT_TRUE(Window()->SelectDocument(kZEBHomeDocument, true));
    EXPECT_FALSE(MenuTitles().contains("Comptes"));
    EXPECT_FALSE(MenuItems(QString::fromUtf8("Édition")).contains("Retirer du groupe"));
}

// The schedule under the list asks the accounts again only after a change that reaches
// it: the list shown again takes the group's schedule as it was built; an operation
// changed in an account builds it again, with the change.
TEST_F(GroupAccountsSplit, TheScheduleUnderTheListIsBuiltAgainOnlyAfterAChange)
{
    OpenFixture();
    AddMarchOperation("Livret.zebcompte", 20, -10.0, "Frais");   // under the threshold of 20
    const ZEBUserEcheancierCache& kept = app->Group()->GetScheduleCache();
    const UInt32 builds = kept.CountBuilds();
    const auto shown = [&] {
        std::vector<std::string> labels;
        ZEBMainWindowGroupeComptesDisplay* page = ShowList();
        EXPECT_NE(page, nullptr);
        ZEBMainWindowGroupeEcheancierDisplay* schedule = page ? Schedule(*page) : nullptr;
        EXPECT_NE(schedule, nullptr);
        if (schedule && schedule->GetSchedule())
            for (const ZEBUserEcheancierItem& item : schedule->GetSchedule()->GetItems())
                if (item.type == 1)
                    labels.push_back(PString(item.libelle).ToUTF8() + " " + std::to_string(int(item.montant)));
        EXPECT_TRUE(Window()->SelectDocument(kZEBHomeDocument, true));
        return labels;
    };
    const std::vector<std::string> before = {"Assurance habitation -250", "Virement livret 300", "Salaire mars 1800"};
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(kept.CountBuilds(), builds + 1);

    ZEBCompte* livret = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Livret.zebcompte"), livret));
    Operation op;
    UInt32 id = 0;
    bool found = false;
    for (bool more = livret->FirstOperation(op, id); more && !found;) {
        found = PString(op.libelle).ToUTF8() == "Frais";
        if (!found)
            more = livret->NextOperation(op, id);
    }
    ASSERT_TRUE(found);
    op.montant = -400.0;
    livret->ModifyOperation(id, op);
    const std::vector<std::string> after = {"Assurance habitation -250", "Virement livret 300", "Frais -400",
                                            "Salaire mars 1800"};
    EXPECT_EQ(shown(), after);
    EXPECT_EQ(kept.CountBuilds(), builds + 2);
    EXPECT_EQ(shown(), after);
    EXPECT_EQ(kept.CountBuilds(), builds + 2);
}

struct SplitCase {
    bool open;
    SInt32 divider;
    SInt32 shown;
};

TEST_F(GroupAccountsSplit, TheStoredSplitIsBroughtWithinItsLimitsAndWrittenBack)
{
    OpenFixture();
    for (const SplitCase& c : {SplitCase{true, 30, 50}, SplitCase{true, 200, 200}, SplitCase{false, 180, 180}}) {
        StoreSplit(c.open, c.divider);
        ZEBMainWindowGroupeComptesDisplay* page = ShowList();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsBottomPaneShown(), c.open) << c.divider;
        EXPECT_EQ(page->GetSplitView()->GetLeftWidth(), c.shown) << c.divider;
        ASSERT_TRUE(Window()->SelectDocument(kZEBHomeDocument, true));
        bool open = !c.open;
        SInt32 divider = 0;
        ASSERT_TRUE(app->Group()->GetModuleDisplayPrefs()->ReadPageDisplay(kZEBGroupAccountsDisplayRecord, open,
                                                                           divider, false));
        EXPECT_EQ(open, c.open) << c.divider;
        EXPECT_EQ(divider, c.shown) << c.divider;
    }
    StoreSplit(true, 32000);
    ZEBMainWindowGroupeComptesDisplay* page = ShowList();
    ASSERT_NE(page, nullptr);
    EXPECT_LT(page->GetSplitView()->GetDividerPosition(1),
              SInt32(CPRectHeight(page->GetSplitView()->GetContainerRect())));
}

TEST_F(GroupAccountsSplit, TheSortPullDownAndTheMenuLeaveOneMark)
{
    OpenFixture();
    ZEBMainWindowGroupeComptesDisplay* page = ShowList();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetSortPullDown(), nullptr);
    EXPECT_EQ(page->GetSortPullDown()->CountItems(), 5);
    // "Classement par devise" chosen from the pull-down (the title is platform item 1).
    page->GetSortPullDown()->HandleItem(4);
    EXPECT_EQ(static_cast<ZEBUserComptes*>(page->GetModule())->GetSortMode(), 2);
    EXPECT_EQ(CheckedSortItems(*page), std::vector<int>{3});
    // "Classement par banque" from the menu, then "Classement par devise" again.
    ASSERT_TRUE(Window()->RunCommand(2204));
    EXPECT_EQ(CheckedSortItems(*page), std::vector<int>{5});
    ASSERT_TRUE(Window()->RunCommand(2202));
    EXPECT_EQ(CheckedSortItems(*page), std::vector<int>{3});
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(2202, enabled, marked));
    EXPECT_TRUE(enabled && marked);
    // The module's own mode changes mark the item of the mode given; others mark none.
    auto* module = static_cast<ZEBUserComptes*>(page->GetModule());
    for (const auto& [mode, checked] : {std::pair{UInt8(0), std::vector<int>{1}}, std::pair{UInt8(4), std::vector<int>{5}},
                                        std::pair{UInt8(7), std::vector<int>{}}, std::pair{UInt8(5), std::vector<int>{}},
                                        std::pair{UInt8(1), std::vector<int>{2}}}) {
        module->SetSortMode(mode);
        EXPECT_EQ(CheckedSortItems(*page), checked) << int(mode);
    }

    // The sub-page commands are enabled and change nothing.
    for (CPCommand command : {2050, 2051, 2052}) {
        enabled = false;
        ASSERT_TRUE(page->GetCommandState(command, enabled, marked)) << command;
        EXPECT_TRUE(enabled) << command;
        EXPECT_TRUE(page->RunCommand(command)) << command;
        EXPECT_EQ(page->GetCurrentPageId(), kZEBGroupAccountsPage) << command;
        EXPECT_EQ(Window()->GetCurrentDisplay(), page) << command;
    }
    // A hosted strip gets the sub-page control, the current page's segment selected.
    CPViewToolbarView strip(Window()->GetWindow(), &page->GetHolder(), 99, 0, 0, 400, 34, 0, false);
    page->FillSubToolbar(strip);
    ASSERT_NE(page->GetSubPageControl(), nullptr);
    EXPECT_EQ(page->GetSubPageControl()->GetSelectedSegment(), 1);
    page->RemoveSubToolbar();
    EXPECT_EQ(page->GetSubPageControl(), nullptr);
}

TEST_F(GroupAccountsSplit, ThePagesOfTheListBuildTheSamePage)
{
    OpenFixture();
    ASSERT_NE(ShowList(), nullptr);
    for (SInt32 pageId : {kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2, kZEBGroupAccountsPage}) {
        Window()->ShowPage(pageId);
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr) << pageId;
        EXPECT_EQ(page->GetCurrentPageId(), pageId);
        bool enabled = false, marked = false;
        ASSERT_TRUE(Window()->GetCommandState(2028, enabled, marked)) << pageId;
        EXPECT_TRUE(enabled && marked) << pageId;
        EXPECT_NE(Schedule(*page), nullptr) << pageId;
    }
    // The tree lists the first only.
    const std::vector<SInt32> ids = TreeIds(Window());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 61001), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 61002), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 61003), 0);
}

} // namespace
