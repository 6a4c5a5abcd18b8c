// The Internet reconciliation page of an account, offscreen, over a line store of a
// dozen bank lines and as many operations: its panes and strip as the user sees them,
// the card pop-up of the card outstanding mode, both lists kept through the history,
// and the pages it opens in the same window.
#include <filesystem>

#include <QImage>
#include <QTest>

#include "modules/statements/ZEBInternetDataListView.h"
#include "modules/statements/ZEBInternetOpListView.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "records/Mode.h"
#include "records/Operation.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

class InternetPage : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    std::vector<UInt32> operations;

    void SetUp() override
    {
        ZEBMainWindowCompteInternetDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountBankLabelsPage, &StubAccountPage::Make);
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        Mode visa;
        Mode::Init(visa);
        visa.type = 2;
        PString::FromUTF8("4970 1111").CopyTo(visa.noCarte);
        PString name = PString::FromUTF8("Visa");
        account->GetModes()->AddRecord(account->GetModes()->UniqueID(), name, visa, nullptr);
        std::string store;
        for (int day = 1; day <= 12; ++day) {
            char line[96];
            std::snprintf(line, sizeof line, "OPER\t%02d/02/24\tPRLV %d\t-%d,50\t\t\r", day, day, day * 3);
            store += line;
            Operation op;
            Operation::Init(op);
            PString::FromUTF8("Achat " + std::to_string(day)).CopyTo(op.libelle);
            op.montant = -day * 2.0;
            op.status = kOpEngage;
            op.date = CPMakeDate(day, 2, 2024);
            UInt32 id = 0;
            account->AddOperation(op, id);
            operations.push_back(id);
        }
        folder.Write("Courant.zebcompte (Tel)", store);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteInternetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountBankLabelsPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    ZEBMainWindowCompteInternetDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
    }
    static Rect Frame(CPPane* pane)
    {
        Rect frame{};
        pane->GetFrame(frame);
        return frame;
    }
    static void Select(CPListView& list, std::initializer_list<SInt64> zeroBased)
    {
        CPRowArray rows(8);
        for (SInt64 line : zeroBased)
            rows.AppendItems(1, &line);
        list.SetSelection(rows);
    }
    static std::vector<SInt64> Selected(CPListView& list)
    {
        CPRowArray rows(8);
        list.GetSelection(rows);
        std::vector<SInt64> out;
        for (UInt32 i = 1; i <= rows.GetCount(); ++i)
            out.push_back(rows.GetItem(i));
        return out;
    }
};

TEST_F(InternetPage, TheBankLinesOverTheOperationsWithTheStripInItsOrder)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLinesList()->CountLines(), 12);
    EXPECT_EQ(page->GetRowsList()->CountLines(), 12);
    // The divider at half the split's height.
    const Rect split = page->GetSplitView()->GetContainerRect();
    EXPECT_NEAR(page->GetSplitView()->GetLeftWidth(), CPRectHeight(split) / 2, 2);

    CPViewToolbarView* bar = page->GetToolbar();
    ASSERT_EQ(bar->CountItems(), 11);
    EXPECT_NE(page->GetColorPopup(), nullptr);
    EXPECT_EQ(page->GetCardPopup(), nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_internet_page.png"));
}

TEST_F(InternetPage, TheCardPopUpComesWithTheCardModeAndGoesWithIt)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    CPViewToolbarView* bar = page->GetToolbar();
    CPPane* download = nullptr;
    ASSERT_TRUE(bar->FindPaneById(9, download));
    const Rect before = Frame(download);

    page->BeginCardOutstanding();
    ASSERT_NE(page->GetCardPopup(), nullptr);
    EXPECT_EQ(bar->CountItems(), 12);
    const Rect card = Frame(page->GetCardPopup());
    EXPECT_GT(card.left, before.right);   // after "Charger le fichier du relevé Internet"
    EXPECT_EQ(card.right - card.left, 150);
    QTest::qWait(100);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_internet_card.png"));

    // A card line chosen while it is there adds no second one.
    page->SelectCardLine(1);
    EXPECT_EQ(bar->CountItems(), 12);

    page->EndCardMode();
    EXPECT_EQ(page->GetCardPopup(), nullptr);
    EXPECT_EQ(bar->CountItems(), 11);
    EXPECT_EQ(Frame(download).left, before.left);

    // Choosing a card line first brings it too.
    page->SelectCardLine(2);
    EXPECT_NE(page->GetCardPopup(), nullptr);
    EXPECT_EQ(bar->CountItems(), 12);
}

TEST_F(InternetPage, BothListsComeBackToTheirOwnPlaceThroughTheHistory)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ZEBMainWindowCompteInternetDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    Select(*page->GetLinesList(), {2, 4});
    Select(*page->GetRowsList(), {7});
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_EQ(Page(), nullptr);
    Window()->GoBack();
    page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Selected(*page->GetLinesList()), (std::vector<SInt64>{2, 4}));
    EXPECT_EQ(Selected(*page->GetRowsList()), (std::vector<SInt64>{7}));
}

TEST_F(InternetPage, TheListAndTheBankLabelsOpenInTheSameWindow)
{
    Window()->ShowPage(kZEBAccountInternetPage);
    ASSERT_NE(Page(), nullptr);
    Page()->ShowOperationInList(operations[4]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->GetCurrentPage() == kZEBAccountListPage; }, 5000));
    auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(list, nullptr);

    Window()->ShowPage(kZEBAccountInternetPage);
    ASSERT_NE(Page(), nullptr);
    Page()->ZEBCompteTel::TryCommand(3413);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->GetCurrentPage() == kZEBAccountBankLabelsPage; }, 5000));
}

} // namespace
