// The statement page's views in a window of the Qt bridge, placed as the page places
// them: the balances, the bank lines with their colours and styles, the operations to
// reconcile and the selection bar read as the user sees them.
#include <QTest>

#include <fstream>
#include <memory>

#include "account/sets/ZEBCompteModesSet.h"
#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBInternetBottomView.h"
#include "modules/statements/ZEBInternetDataDisplayView.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "modules/statements/ZEBInternetOpDisplayView.h"
#include "modules/statements/ZEBInternetOpListView.h"
#include "modules/statements/ZEBInternetSoldesView.h"
#include "records/Mode.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/views/CPView.h"

namespace {

class PageModule : public ZEBCompteTel {
public:
    using ZEBCompteTel::ZEBCompteTel;
    CPPopUpButton* GetCardPopup() override { return nullptr; }
    CPPopUpButton* GetColorPopup() override { return nullptr; }
};

// The statement page's module open in its window of 600 by 1000: the panes' width, the
// height above the bottom strip and its half. Closed and deleted at the end.
struct PageWindow {
    explicit PageWindow(ZEBCompte& account) : module(std::make_unique<PageModule>(account))
    {
        module->OpenModule(nullptr);
        window = module->GetWindow();
        if (!window)
            return;
        window->SetFrame(Rect{60, 60, 660, 1060});
        const Rect content = window->GetContainerRect();
        width = content.right - content.left;
        height = content.bottom - content.top - 22;
        half = height / 2;
    }
    ~PageWindow()
    {
        module->CloseModule();
        module.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<PageModule> module;
    CPWindow* window = nullptr;
    SInt32 width = 0, height = 0, half = 0;
};

} // namespace

TEST_F(ShellTest, StatementPageShowsTheLinesTheOperationsAndTheirComparison)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    for (const auto& [label, amount, status] :
         {std::tuple{"Salaire février", 2150.0, kOpPointe}, std::tuple{"Loyer", -700.0, kOpEngage},
          std::tuple{"Carrefour Market", -45.2, kOpEngage}, std::tuple{"EDF", -80.0, kOpEngage}}) {
        Operation op = MakeOperation(label, amount, status, CPMakeDate(5, 2, 2024));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    {
        std::ofstream store(folder.Path("Courant.zebcompte (Tel)"), std::ios::binary);
        store << "OPER\t01/02/24\tPRLV SEPA EDF\t-80,00\t\t\r"
                 "OPER\t02/02/24\tCB CARREFOUR 01/02\t-45,20\t\tcourses\r"
                 "OPER\t03/02/24\t(VIR LIVRET A)\t-150,00\t\t\r"
                 "OPER\t04/02/24\tLOYER FEVRIER\t-700,00\t\t\r"
                 "SOLD\t05/02/24\t1224,80\r";
    }
    PageWindow page(*account);
    PageModule* module = page.module.get();
    CPWindow* window = page.window;
    ASSERT_NE(window, nullptr);
    const SInt32 width = page.width, height = page.height, half = page.half;
    ZEBSlidingPanels::SetStepDelay(0);
    {
        ZEBInternetSoldesView soldes(*account, *module, window, window, 1, 0, 0, width, 50, 0);
        CPView toolbar(window, window, 2, 0, 50, width, 34, 0);
        ZEBInternetDataListView lines(*account, *module, window, window, 3, 0, 84, width, half - 84, 0);
        ZEBInternetDataDisplayView linesCorner(*account, *module, &lines, window, window, 4);
        ZEBInternetOpListView rows(*account, *module, window, window, 5, 0, half, width, height - half, 0);
        ZEBInternetOpDisplayView rowsCorner(*account, *module, &rows, window, window, 6);
        ZEBInternetBottomView bottom(*account, *module, window, window, 7, 0, height, width, 22, 0);
        // The first line to check, with its operation.
        module->SelectNextLineToCheck(false);
        window->Show();
        QWidget* native = static_cast<CocoaWindowController_*>(window->GetController())->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
        QApplication::processEvents();
        EXPECT_EQ(module->GetSelectedLines(), std::vector<UInt32>{1});
        PString text;
        ASSERT_TRUE(bottom.GetText(text));
        EXPECT_EQ(text.ToUTF8(),
                  "Ecritures sélectionnées : -80,00 - Opérations sélectionnées : -80,00 - Différence : 0,00");
        native->grab().save("/tmp/zeb_statement_page.png");
        module->EnterCardMode();
        QApplication::processEvents();
        native->grab().save("/tmp/zeb_statement_page_card.png");
        module->LeaveCardMode();
    }
}

namespace {

// Every cell's text as the list draws it in its column's width.
std::vector<std::string> CutCells(CPListWithHeaderView& list)
{
    std::vector<std::string> cut;
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    CPListHeader& header = *list.GetHeader();
    for (SInt32 line = 1; line <= list.CountLines(); ++line) {
        list.PrepareLine(line);
        list.PrepareCell(*env, line);
        for (UInt32 i = 1; i <= header.CountColumns(); ++i) {
            CPListHeaderItem item{};
            if (!header.GetColumn(i, item) || !item.visible)
                continue;
            PString text, shown;
            list.GetCellText(line, item.columnId, text);
            shown = text;
            CPListFitText(*env, shown, SInt16(item.width - 8), item.style);
            if (shown != text)
                cut.push_back(text.ToUTF8() + " -> " + shown.ToUTF8());
        }
    }
    return cut;
}

} // namespace

TEST_F(ShellTest, StatementPageColumnsShowTheirTextsWholeWhereTheLabelHasRoom)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    for (const auto& [label, amount] : {std::pair{"Remboursement mutuelle santé", 84.5},
                                        std::pair{"Prélèvement assurance habitation", -32.4}}) {
        Operation op = MakeOperation(label, amount, kOpEngage, CPMakeDate(12, 12, 2024));
        op.mois = 12;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    {
        std::ofstream store(folder.Path("Courant.zebcompte (Tel)"), std::ios::binary);
        store << "OPER\t10/12/24\tREMBOURSEMENT MUTUELLE SANTE DECEMBRE\t84,50\t00012345674561\t\r"
                 "OPER\t11/12/24\tPRLV ASSURANCE HABITATION\t-32,40\t0098764561\t\r"
                 "SOLD\t12/12/24\t1224,80\r";
    }
    PageWindow page(*account);
    PageModule* module = page.module.get();
    CPWindow* window = page.window;
    ASSERT_NE(window, nullptr);
    const SInt32 width = page.width, height = page.height, half = page.half;
    ZEBSlidingPanels::SetStepDelay(0);
    {
        ZEBInternetDataListView lines(*account, *module, window, window, 3, 0, 84, width, half - 84, 0);
        ZEBInternetDataDisplayView linesCorner(*account, *module, &lines, window, window, 4);
        ZEBInternetOpListView rows(*account, *module, window, window, 5, 0, half, width, height - half, 0);
        ZEBInternetOpDisplayView rowsCorner(*account, *module, &rows, window, window, 6);
        window->Show();
        QWidget* native = static_cast<CocoaWindowController_*>(window->GetController())->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
        QApplication::processEvents();
        native->grab().save("/tmp/zeb_statement_columns.png");
        ASSERT_EQ(lines.CountLines(), 2);
        ASSERT_EQ(rows.CountLines(), 2);
        EXPECT_EQ(CutCells(lines), std::vector<std::string>{});
        EXPECT_EQ(CutCells(rows), std::vector<std::string>{});
        PString month;
        rows.GetCellText(1, 10, month);
        EXPECT_EQ(month.ToUTF8(), "Décembre");
    }
}
