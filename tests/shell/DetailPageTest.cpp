// The account's "Détail" page (2300) in the main window, offscreen: the criteria asked
// at first showing, the history, the strip, the menus and the jump to the list. The
// criteria dialog answers through its seam. Screenshots under /tmp.
#include <QMainWindow>
#include <QMenuBar>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "account/sets/ZEBSelectionMaskDialog.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPDate.h"
#include "modules/details/ZEBCompteDetail.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBCompteDetailWindow.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/lists/CPListView.h"
#include "ui/menus/CPMenuBar.h"

namespace {

std::vector<std::string> MenuItems(SInt32 position)
{
    std::vector<std::string> items;
    SInt32 ref = 0;
    CPMenuBar* bar = CPMenuBar::Get();
    if (!bar || !bar->GetMenuRefAt(position, ref))
        return items;
    for (SInt32 i = 1; i <= bar->CountMenuItems(ref); ++i) {
        PString text;
        bar->GetItemText(ref, i, text);
        if (text.GetLength() > 0 && text.ToUTF8() != "-")
            items.push_back(text.ToUTF8());
    }
    return items;
}

std::vector<std::string> PullDownItems(CPPopUpButton* button)
{
    std::vector<std::string> items;
    for (SInt16 i = 1; button && i <= button->CountItems(); ++i) {
        PString text;
        button->GetItemText(i, text);
        if (text.GetLength() > 0)
            items.push_back(text.ToUTF8());
    }
    return items;
}

// The texts of the menu bar's menu of that title, separators left out.
std::vector<std::string> MenuTitled(ZEBMainWindow* window, const QString& title)
{
    std::vector<std::string> items;
    for (QAction* action : static_cast<QMainWindow*>(NativeOf(window))->menuBar()->actions())
        if (CocoaFromControlText(action->text()) == title && action->menu())
            for (QAction* item : action->menu()->actions())
                if (!item->isSeparator())
                    items.push_back(CocoaFromControlText(item->text()).toStdString());
    return items;
}

class DetailPage : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    int asked = 0;
    std::string askedTitle;
    // What the criteria dialog answers: a label to search, or a cancel when empty.
    std::string answer;
    UInt32 loyer = 0, salaire = 0, courses = 0, loyerMars = 0;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteDetailDisplay::Register();
        ZEBMainWindowCompteNotesDisplay::Register();
        ZEBGetSelectionMaskDialog() = [this](ZEBCompte*, StringPtr name, ZEBSelectionMask& mask, SInt16) {
            ++asked;
            askedTitle = PString(name).ToUTF8();
            if (answer.empty())
                return false;
            PString::FromUTF8(answer.c_str()).CopyTo(mask.libelle);
            mask.libelleMode = 4;
            return true;
        };
    }
    void TearDown() override
    {
        ZEBGetSelectionMaskDialog() = nullptr;
        for (SInt32 page : {kZEBAccountDetailPage, kZEBAccountListPage, kZEBAccountNotesPage})
            ZEBPageFactory::Unregister(kZEBAccountKind, page);
        ShellTest::TearDown();
    }
    UInt32 Add(const char* label, double amount, CPDate date)
    {
        Operation op = MakeOperation(label, amount, kOpEngage, date);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    bool Open()
    {
        account = StartOnNewAccount();
        if (!account)
            return false;
        loyer = Add("Loyer", -650, CPMakeDate(5, 1, 2024));
        salaire = Add("Salaire", 2000, CPMakeDate(9, 1, 2024));
        courses = Add("Courses", -50, CPMakeDate(12, 1, 2024));
        loyerMars = Add("Loyer mars", -650, CPMakeDate(5, 3, 2024));
        return ShowMainWindow();
    }
    ZEBMainWindowCompteDetailDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteDetailDisplay*>(Window()->GetCurrentDisplay());
    }
    ZEBMainWindowCompteDetailDisplay* ShowDetail()
    {
        Window()->ShowPage(kZEBAccountDetailPage);
        QCoreApplication::processEvents();
        return Page();
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> out;
        if (Page() && Page()->GetDetail())
            for (const ZEBCompteDetailItem& item : Page()->GetDetail()->GetItems())
                out.push_back(item.libelle.ToUTF8());
        return out;
    }
    QWidget* WidgetWithTip(const QString& tip)
    {
        for (QWidget* w : NativeOf(Window())->findChildren<QWidget*>())
            if (w->toolTip() == tip && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(DetailPage, FirstShowingAsksForCriteriaAndCancelLeavesNone)
{
    ASSERT_TRUE(Open());
    ZEBMainWindowCompteDetailDisplay* page = ShowDetail();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedTitle, "Détail");
    ASSERT_NE(page->GetDetail(), nullptr);
    EXPECT_FALSE(page->GetDetail()->HasCriteria());
    EXPECT_TRUE(Labels().empty());
    // 4400 and 4401 on the empty list.
    bool enabled = false, marked = false;
    for (CPCommand command : {kZEBDetailCriteriaCommand, kZEBDetailNewWindowCommand}) {
        ASSERT_TRUE(page->GetCommandState(command, enabled, marked)) << command;
        EXPECT_TRUE(enabled) << command;
    }
    Window()->ShowPage(kZEBAccountListPage);
    ZEBDisplayState* state = Window()->FindState(Window()->GetSelectedDocument(), kZEBAccountDetailPage, account);
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->page.hasCriteria);
}

TEST_F(DetailPage, HistorySearchesAgainWithoutDialogKeepingTheSelection)
{
    ASSERT_TRUE(Open());
    answer = "Loyer";
    ASSERT_NE(ShowDetail(), nullptr);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Loyer mars"}));
    Page()->GetDetail()->GetListView()->SelectOneLine(1);
    NativeOf(Window())->grab().save("/tmp/zeb_detail_page.png");
    Window()->ShowPage(kZEBAccountListPage);
    // Meanwhile one operation goes and another comes.
    account->DeleteOperation(loyer);
    Add("Loyer avril", -650, CPMakeDate(5, 4, 2024));
    Window()->GoBack();
    QCoreApplication::processEvents();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(asked, 1);   // no dialog
    EXPECT_TRUE(Page()->GetDetail()->HasCriteria());
    // The fresh search, never the stale lines.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer mars", "Loyer avril"}));
    CPListView* list = Page()->GetDetail()->GetListView();
    SInt32 line = -1;
    ASSERT_TRUE(list->GetFirstSelected(line));
    EXPECT_EQ(line, 1);
}

TEST_F(DetailPage, MenusWhileShownAndAfter)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(ShowDetail(), nullptr);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte",
                                                QString::fromUtf8("Détail"), "ZEB Money"}));
    EXPECT_EQ(MenuItems(2), (std::vector<std::string>{"Annuler", "Couper", "Copier", "Coller", "Effacer",
                                                      "Tout sélectionner", "Éditer…", "Voir dans la Liste",
                                                      "Atteindre…", "Suivant"}));
    EXPECT_EQ(MenuTitled(Window(), QString::fromUtf8("Détail")),
              (std::vector<std::string>{"Nouvelle recherche", "Nouvelle fenêtre", "Afficher les totaux"}));
    // Leaving for a page of the plain "Édition": 130 is back.
    Window()->ShowPage(kZEBAccountNotesPage);
    EXPECT_FALSE(BarTitles(Window()).contains(QString::fromUtf8("Détail")));
    EXPECT_EQ(MenuItems(2).back(), "Tout sélectionner");
}

TEST_F(DetailPage, StripButtonsAndPullDowns)
{
    ASSERT_TRUE(Open());
    answer = "o";
    ZEBMainWindowCompteDetailDisplay* page = ShowDetail();
    ASSERT_NE(page, nullptr);
    QWidget* criteria = WidgetWithTip(QString::fromUtf8("Modifier les critères de recherche"));
    QWidget* newWindow = WidgetWithTip(QString::fromUtf8("Ouvrir une nouvelle fenêtre de Détail"));
    QWidget* columns = WidgetWithTip(QString::fromUtf8("Présentation d'origine"));
    ASSERT_TRUE(criteria && newWindow && columns);
    EXPECT_LT(criteria->mapTo(NativeOf(Window()), QPoint()).x(), newWindow->mapTo(NativeOf(Window()), QPoint()).x());
    EXPECT_EQ(PullDownItems(page->GetStrip().notes.get()),
              (std::vector<std::string>{"Afficher la note", "Supprimer la note"}));
    EXPECT_EQ(PullDownItems(page->GetStrip().attachments.get()),
              (std::vector<std::string>{"Associer une pièce jointe...", "Afficher la pièce jointe",
                                        "Ouvrir la pièce jointe", "Supprimer la pièce jointe"}));
    NativeOf(Window())->grab().save("/tmp/zeb_detail_strip.png");
    // The criteria button asks again.
    QTest::mouseClick(criteria, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
}

TEST_F(DetailPage, ShowInListSelectsTheOperationInTheAccountsList)
{
    ASSERT_TRUE(Open());
    answer = "Salaire";
    ASSERT_NE(ShowDetail(), nullptr);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"Salaire"}));
    Page()->GetDetail()->GetListView()->SelectOneLine(0);
    ASSERT_TRUE(Page()->RunCommand(kZEBDetailShowInListCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountListPage);
    auto* list = dynamic_cast<ZEBCompteList*>(account->GetModule(ZEBCompteModuleKind::List));
    ASSERT_NE(list, nullptr);
    UInt32 row = 0;
    ASSERT_TRUE(list->GetFirstSelectedRow(row));
    EXPECT_EQ(UInt32{list->GetRow(row).data.op.op}, salaire);
}

TEST_F(DetailPage, ShowInListDoesNothingForAnAccountOutsideTheGroup)
{
    ASSERT_TRUE(Open());
    ZEBCompte* other = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Autre.zebcompte"), false, false, other));
    ASSERT_NE(other, nullptr);
    Operation op = MakeOperation("Ailleurs", -5, kOpEngage, CPMakeDate(2, 2, 2024));
    UInt32 id = 0;
    other->AddOperation(op, id);
    answer = "Loyer";
    ASSERT_NE(ShowDetail(), nullptr);
    const SInt32 document = Window()->GetSelectedDocument();
    ZEBMainWindowCompteDetailDisplay::ShowOperationInList(*Window(), *other, id);
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountDetailPage);
    EXPECT_EQ(Window()->GetSelectedDocument(), document);
}

// The plain detail window of the lists' figures: Cumul after the amount when the
// filter asks for the running total.
TEST_F(DetailPage, PlainDetailWindowShowsTheRunningTotalWhenAsked)
{
    ASSERT_TRUE(Open());
    auto headers = [](QTableWidget* table) {
        QStringList titles;
        for (int c = 0; c < table->columnCount(); ++c)
            titles << table->horizontalHeaderItem(c)->text();
        return titles;
    };
    ZEBCompteSumDetailFilter every(*account, kDetailAllStatuses);
    ZEBCompteDetailWindow plain(every);
    EXPECT_EQ(headers(plain.GetTable()), (QStringList{"Date", QString::fromUtf8("Libellé"), "Montant",
                                                      QString::fromUtf8("État")}));
    every.SetShowRunningTotal(true);
    ZEBCompteDetailWindow withTotal(every);
    QTableWidget* table = withTotal.GetTable();
    ASSERT_EQ(headers(table), (QStringList{"Date", QString::fromUtf8("Libellé"), "Montant", "Cumul",
                                           QString::fromUtf8("État")}));
    ASSERT_EQ(table->rowCount(), 4);
    // -650 + 2000 - 50 - 650, in the account's order.
    EXPECT_EQ(table->item(3, 3)->text().toStdString(), "650,00");
    withTotal.resize(640, 240);
    withTotal.grab().save("/tmp/zeb_detail_window_cumul.png");
}

TEST_F(DetailPage, PageSwitchCommandShowsThePage)
{
    ASSERT_TRUE(Open());
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(1106, enabled, marked));
    EXPECT_TRUE(enabled);
    Window()->RunCommand(1106);
    QCoreApplication::processEvents();
    EXPECT_NE(Page(), nullptr);
    EXPECT_EQ(asked, 1);
}

} // namespace
