// The statement page's views on the recording platform, laid out as the page places
// them: the balances panel, a toolbar, the bank-lines list and its corner button above,
// the operations list below, the selection bar at the bottom.
#include <algorithm>

#include "core/text/CPNumberText.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/statements/ZEBInternetBottomView.h"
#include "modules/statements/ZEBInternetDataDisplayView.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "modules/statements/ZEBInternetHeaders.h"
#include "modules/statements/ZEBInternetOpDisplayView.h"
#include "modules/statements/ZEBInternetOpListView.h"
#include "modules/statements/ZEBInternetSoldesView.h"
#include "tests/modules/StatementModuleSupport.h"
#include "ui/CPDragSession.h"
#include "ui/views/CPView.h"

namespace {

std::vector<std::string> DrawnTexts(const RecordingGraphicEnv& env)
{
    std::vector<std::string> out;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawStringAt", 0) == 0) {
            // "DrawStringAt h v text"
            const size_t h = call.find(' ');
            const size_t v = call.find(' ', h + 1);
            PString text;
            CPSetPString(text.Data(), call.substr(call.find(' ', v + 1) + 1));
            out.push_back(text.ToUTF8());
        }
    return out;
}

// The operation dialog, cancelled; it notes what it was shown.
class SeenEntry : public ZEBOperationEntry {
public:
    explicit SeenEntry(std::vector<UInt32>& seen) : mSeen(seen) {}
    bool Run(ZEBEntryMode, UInt32 operationId, Operation&, bool& keepEditing, bool&, CPResID&,
             ZEBOperationAttachments&, UInt8, CPArray_T<ZEBTVAMultipleItem>&, PString&, SInt16*) override
    {
        mSeen.push_back(operationId);
        keepEditing = false;
        return false;
    }

private:
    std::vector<UInt32>& mSeen;
};

class StatementPageTest : public StatementModuleTest {
protected:
    static constexpr SInt32 kWidth = 900, kHeight = 560;
    std::unique_ptr<CPContainerView> page, upper, lower, bar;
    std::unique_ptr<ZEBInternetSoldesView> soldes;
    std::unique_ptr<CPView> toolbar;
    std::unique_ptr<ZEBInternetDataListView> lines;
    std::unique_ptr<ZEBInternetDataDisplayView> linesCorner;
    std::unique_ptr<ZEBInternetOpListView> rows;
    std::unique_ptr<ZEBInternetOpDisplayView> rowsCorner;
    std::unique_ptr<ZEBInternetBottomView> bottom;

    void SetUp() override
    {
        StatementModuleTest::SetUp();
        ZEBSlidingPanels::SetStepDelay(0);
        SetPrefs([](ZEBCompteInternetPrefs& p) {
            p.classement1 = 0;
            p.classement2 = 0;
        });
    }
    void TearDown() override
    {
        Close();
        StatementModuleTest::TearDown();
    }
    // The module and its page.
    void OpenPage()
    {
        Open();
        page = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, kWidth, kHeight + 20, 0);
        const SInt32 half = kHeight / 2;
        upper = std::make_unique<CPContainerView>(nullptr, page.get(), 10, 0, 0, kWidth, half, 0);
        lower = std::make_unique<CPContainerView>(nullptr, page.get(), 11, 0, half, kWidth, kHeight - half, 0);
        bar = std::make_unique<CPContainerView>(nullptr, page.get(), 12, 0, kHeight, kWidth, 20, 0);
        soldes = std::make_unique<ZEBInternetSoldesView>(*account, *module, nullptr, upper.get(), 1, 0, 0, kWidth, 50, 0);
        toolbar = std::make_unique<CPView>(nullptr, upper.get(), 2, 0, 50, kWidth, 34, 0);
        lines = std::make_unique<ZEBInternetDataListView>(*account, *module, nullptr, upper.get(), 3, 0, 84, kWidth,
                                                          half - 84, 48);
        linesCorner = std::make_unique<ZEBInternetDataDisplayView>(*account, *module, lines.get(), nullptr,
                                                                   upper.get(), 4);
        rows = std::make_unique<ZEBInternetOpListView>(*account, *module, nullptr, lower.get(), 2, 0, 0, kWidth,
                                                       kHeight - half, 48);
        rowsCorner = std::make_unique<ZEBInternetOpDisplayView>(*account, *module, rows.get(), nullptr, lower.get(), 4);
        bottom = std::make_unique<ZEBInternetBottomView>(*account, *module, nullptr, bar.get(), 1, 0, 0, kWidth, 20, 0);
    }
    void Close()
    {
        bottom.reset();
        rowsCorner.reset();
        rows.reset();
        linesCorner.reset();
        lines.reset();
        toolbar.reset();
        soldes.reset();
        bar.reset();
        lower.reset();
        upper.reset();
        page.reset();
        delete module;
        module = nullptr;
    }
    void UserSelects(CPListView& list, std::initializer_list<SInt64> oneBased)
    {
        CPRowArray selection;
        for (SInt64 line : oneBased)
            selection.AddItem(line - 1);
        list.SetSelection(selection);
    }
    std::vector<std::string> Shown(CPListHeader& header)
    {
        std::vector<std::string> out;
        for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
            CPListHeaderItem item{};
            header.GetColumn(n, item);
            if (item.visible && item.columnId > 0)
                out.push_back(std::to_string(item.columnId));
        }
        return out;
    }
    // The texts and the face of one line's cells.
    struct DrawnLine {
        std::vector<std::string> cells;
        UInt8 face = 0;
        std::string colour;
    };
    DrawnLine Draw(SInt32 line)
    {
        DrawnLine out;
        lines->PrepareLine(line);
        RecordingGraphicEnv env;
        lines->PrepareCell(env, line);
        for (const std::string& call : env.calls) {
            if (call.rfind("SetFont", 0) == 0)
                out.face = UInt8(std::stoi(call.substr(call.rfind(' ') + 1)));
            if (call.rfind("RGBForeColor", 0) == 0)
                out.colour = call.substr(13);
        }
        for (CPListHeaderColumnID id = 1; id <= 7; ++id) {
            PString text;
            lines->GetCellText(line, id, text);
            out.cells.push_back(text.ToUTF8());
        }
        return out;
    }
};

TEST_F(StatementPageTest, BankLinesColumnsKeepTheAmountWholeOrSplitAndPersist)
{
    OpenPage();
    ZEBInternetDataHeader& header = module->GetDataHeader();
    EXPECT_EQ(Shown(header), (std::vector<std::string>{"1", "2", "3", "5", "6", "7"}));
    EXPECT_EQ(module->GetLinesFontSize(), 11);

    // The corner menu: the columns with a title, then fonts and sizes.
    platform.popUpChoice = 4;   // Montant
    linesCorner->RunColumnsMenu();
    EXPECT_EQ(std::vector<std::string>(platform.lastPopUpTitles.begin(), platform.lastPopUpTitles.begin() + 6),
              (std::vector<std::string>{"Date de pointage [Date √]", "No de pièce [No]", "Libellé", "Montant",
                                        "Dépense", "Recette"}));
    EXPECT_EQ(Shown(header), (std::vector<std::string>{"1", "2", "3", "4", "7"}));
    platform.popUpChoice = 6;   // Recette brings both sides back
    linesCorner->RunColumnsMenu();
    EXPECT_EQ(Shown(header), (std::vector<std::string>{"1", "2", "3", "5", "6", "7"}));

    // A stored set showing all three comes back with the amount whole.
    for (CPListHeaderColumnID id : {4, 5, 6})
        header.SetColumnVisible(header.IndexOfColumnId(id), true);
    module->SetLinesFontSize(14);
    Close();
    Open();
    EXPECT_EQ(Shown(module->GetDataHeader()), (std::vector<std::string>{"1", "2", "3", "4", "7"}));
    EXPECT_EQ(module->GetLinesFontSize(), 14);
    PString help;
    ASSERT_TRUE(module->GetDataHeader().GetColumnHelp(6, help));
    EXPECT_EQ(help.ToUTF8(), "Montant de l'écriture bancaire si créditrice.");
}

TEST_F(StatementPageTest, BankLinesCellsAndStyles)
{
    AddModes();
    folder.Write(store, Main("01/02/24", "(PRLV EDF)", "-12,50") + "OPER\t02/02/24\tVIR\t300,00\t123\tloyer\r" +
                            Card("03/02/24", "{CB VISA}", "-5,00", "4970 1111") +
                            Card("04/02/24", "CB VISA 2", "-7,00", "4970 1111"));
    OpenPage();
    DrawnLine first = Draw(1);
    EXPECT_EQ(first.cells, (std::vector<std::string>{"01/02/24", "", "PRLV EDF", "-12,50", "12,50", "", ""}));
    EXPECT_EQ(first.face, kCPItalicFace);
    const DrawnLine second = Draw(2);
    EXPECT_EQ(second.cells, (std::vector<std::string>{"02/02/24", "123", "VIR•loyer", "300,00", "", "300,00", ""}));
    EXPECT_EQ(second.face, kCPPlainFace);
    EXPECT_NE(first.colour, second.colour);

    // Marked added: bold in card consultation only.
    module->EnterCardMode();
    ASSERT_TRUE(module->IsCardConsultation());
    EXPECT_EQ(Draw(1).cells[2], "CB VISA");
    EXPECT_EQ(Draw(1).face, kCPBoldFace);
    EXPECT_EQ(Draw(2).face, kCPPlainFace);
    module->LeaveCardMode();
    ASSERT_TRUE(module->SelectCardLine(1));
    EXPECT_EQ(Draw(1).face, kCPPlainFace);
}

TEST_F(StatementPageTest, SortingTheLinesKeepsTheSelectedPositions)
{
    folder.Write(store, Main("01/02/24", "ZOO", "-1,00") + Main("02/02/24", "ALPHA", "-2,00") +
                            Main("03/02/24", "MIDI", "-3,00"));
    OpenPage();
    UserSelects(*lines, {1, 3});
    EXPECT_EQ(module->GetSelectedLines(), (std::vector<UInt32>{1, 3}));
    module->GetDataHeader().ShowSortColumn(kDataColLabel, true, 0, true);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"ALPHA", "MIDI", "ZOO"}));
    EXPECT_EQ(module->GetSelectedLines(), (std::vector<UInt32>{1, 3}));
    CPRowArray shown;
    lines->GetSelection(shown);
    ASSERT_EQ(shown.GetCount(), 2u);
    EXPECT_EQ(shown.GetItem(1), 0);
    EXPECT_EQ(shown.GetItem(2), 2);
    CPListHeaderColumnID key = 0, second = 0;
    bool up = false, up2 = false;
    module->GetDataHeader().GetSort(key, up, second, up2);
    EXPECT_EQ(key, kDataColLabel);
}

TEST_F(StatementPageTest, OperationsColumnsAndClicks)
{
    const UInt32 a = AddOp("LOYER", -700, kOpEngage);
    OpenPage();
    ZEBInternetOpHeader& header = module->GetOpHeader();
    EXPECT_FALSE(header.IsShown(1));
    EXPECT_TRUE(header.IsShown(20));
    EXPECT_FALSE(header.IsShown(21));
    // A stored set showing column 1 and every amount.
    for (CPListHeaderColumnID id : {1, 20, 21, 22})
        header.SetColumnVisible(header.IndexOfColumnId(id), true);
    Close();
    Open();
    {
        ZEBInternetOpHeader& again = module->GetOpHeader();
        EXPECT_FALSE(again.IsShown(1));
        EXPECT_TRUE(again.IsShown(20));
        EXPECT_FALSE(again.IsShown(22));
        again.ToggleColumn(21);
        EXPECT_TRUE(again.IsShown(21));
        EXPECT_TRUE(again.IsShown(22));
        EXPECT_FALSE(again.IsShown(20));
        again.SetColumnWidth(again.IndexOfColumnId(21), 140);
        CPListHeaderItem item{};
        again.GetColumn(again.IndexOfColumnId(22), item);
        EXPECT_EQ(item.width, 140);
    }
    Close();
    OpenPage();
    module->handled = {3417, 3416, 3415};
    UserSelects(*rows, {1});
    EXPECT_EQ(module->GetSelectedRows(), ZEBCompteTel::RowList{1});
    rows->HandleCellClick(0, 4, Point{2, 2}, kCPListDoubleClick, 0);
    rows->HandleCellClick(0, 5, Point{2, 2}, kCPListDoubleClick, 0);
    rows->HandleCellClick(0, 5, Point{2, 2}, kCPListDoubleClick, kCPOptionKey);
    EXPECT_EQ(module->commands, (std::vector<CPCommand>{3417, 3416, 3415}));
    // Elsewhere: the operation is edited.
    std::vector<UInt32> edited;
    ZEBOperationEntry::SetMaker([&](ZEBCompteGroup*, ZEBCompte&, bool) {
        return std::unique_ptr<ZEBOperationEntry>(new SeenEntry(edited));
    });
    rows->HandleCellClick(0, 7, Point{2, 2}, kCPListDoubleClick, 0);
    ZEBOperationEntry::SetMaker(nullptr);
    EXPECT_EQ(edited, std::vector<UInt32>{a});
    PString help;
    Rect area;
    ASSERT_TRUE(rows->GetToolTip(Point{300, 300}, help, area));
    EXPECT_EQ(help.ToUTF8(), "Liste des opérations du compte à pointer.");
}

TEST_F(StatementPageTest, ContextualMenusOfferTheModulesCommandsInOrder)
{
    EXPECT_EQ(ZEBInternetDataListView::MenuCommands(false),
              (std::vector<CPCommand>{3400, 3403, 0, 3404, 3405, 0, 3402, 3426, 3427, 3428, 0, 3412}));
    EXPECT_EQ(ZEBInternetDataListView::MenuCommands(true),
              (std::vector<CPCommand>{3400, 3403, 0, 3404, 3405, 0, 3402, 3426, 3427, 3428}));
    folder.Write(store, Main("01/02/24", "VIR", "-1,00"));
    OpenPage();
    // The host records 3404 and 3412 and holds 3402 disabled.
    module->handled = {3404, 3402, -3402, 3412};
    auto choose = [&](CPListView& list, SInt32 item) {
        platform.popUpChoice = item;
        module->commands.clear();
        list.HandleContextualClick(0, Point{5, 5});
        return module->commands;
    };
    EXPECT_EQ(choose(*lines, 4), std::vector<CPCommand>{3404});
    EXPECT_EQ(platform.lastPopUpTitles.size(), 12u);
    EXPECT_EQ(platform.lastPopUpTitles[2], "-");
    EXPECT_EQ(choose(*lines, 12), std::vector<CPCommand>{3412});
    EXPECT_TRUE(choose(*lines, 7).empty());   // disabled
    EXPECT_TRUE(choose(*lines, 3).empty());   // a separator

    module->handled = {3406};
    EXPECT_EQ(choose(*rows, 6), std::vector<CPCommand>{3406});
    EXPECT_EQ(platform.lastPopUpTitles.size(), 7u);
}

TEST_F(StatementPageTest, SelectionBarComparesTheSelectedSides)
{
    AddOp("CB", -45, kOpEngage);
    folder.Write(store, Main("01/02/24", "FACTURE", "-50,00"));
    OpenPage();
    module->SelectResult(0, {});
    auto drawn = [&] {
        RecordingGraphicEnv env;
        bottom->Draw(env, Rect{0, 0, 20, SInt16(kWidth)});
        return DrawnTexts(env);
    };
    EXPECT_TRUE(drawn().empty());
    UserSelects(*lines, {1});
    UserSelects(*rows, {1});
    EXPECT_EQ(drawn(), std::vector<std::string>{"Ecritures sélectionnées : -50,00 - Opérations sélectionnées : "
                                                "-45,00 - Différence : -5,00"});
    UserSelects(*lines, {});
    EXPECT_EQ(drawn(), std::vector<std::string>{"Ecritures sélectionnées : 0,00 - Opérations sélectionnées : "
                                                "-45,00 - Différence : 45,00"});
}

TEST_F(StatementPageTest, BalancesPanelsFollowTheCardMode)
{
    AddModes();
    AddOp("Salaire", 1000, kOpPointe);
    Operation op = MakeOperation("CB VISA", -30, kOpEngage, CPMakeDate(2, 2, 2024));
    op.mode = visa;
    UInt32 id = 0;
    account->AddOperation(op, id);
    folder.Write(store, Main("01/02/24", "FACTURE CB", "-80,00") + Card("02/02/24", "CB", "-30,00", "4970 1111"));
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.solde = 1234.5; });
    OpenPage();
    auto figures = [&](SInt16 panel) {
        std::vector<std::string> out;
        for (SInt16 n = 1; n <= 3; ++n) {
            const ZEBInternetSoldesView::Figure f = soldes->GetFigure(panel, n);
            out.push_back(f.label.ToUTF8() + "=" + (f.shown ? CPNumberToString(2, true, f.amount).ToUTF8() : "-,--"));
        }
        return out;
    };
    EXPECT_EQ(soldes->GetFirstShownPanel(), 1);
    EXPECT_EQ(figures(1), (std::vector<std::string>{"Solde en banque=1 000,00", "Solde sur internet=1 234,50",
                                                    "Ecart de solde=-234,50"}));
    RecordingGraphicEnv env;
    soldes->DrawPanelContent(env, 1, nullptr);
    Rect r{6, 8, 44, 892};
    soldes->DrawPanelContent(env, 1, &r);
    const std::vector<std::string> texts = DrawnTexts(env);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ecart de solde"), texts.end());

    // A double click: the bank balance's detail, the gap only beeps.
    std::vector<UInt8> opened;
    ZEBSetCompteDetailMaker([&](std::unique_ptr<ZEBCompteOperationFilter> filter) {
        ASSERT_NE(dynamic_cast<ZEBCompteSoldeDetailFilter*>(filter.get()), nullptr);
        opened.push_back(filter->GetStatusMask());
    });
    EXPECT_TRUE(soldes->OpenFigure(1, 1));
    EXPECT_EQ(opened, std::vector<UInt8>{kDetailReconciled});
    const int beeps = services.beeps;
    EXPECT_TRUE(soldes->OpenFigure(1, 3));
    EXPECT_EQ(services.beeps, beeps + 1);
    ZEBSetCompteDetailMaker(nullptr);

    // The other panel enters card consultation.
    soldes->SetFirstShownPanel(2);
    EXPECT_TRUE(module->IsCardConsultation());
    EXPECT_EQ(soldes->GetFirstShownPanel(), 2);
    EXPECT_EQ(figures(2), (std::vector<std::string>{"Total de l'encours=30,00", "Encours pointé=-,--",
                                                    "Ecart de pointage=-,--"}));
    soldes->SetFirstShownPanel(1);
    EXPECT_FALSE(module->IsCardMode());

    // Card-line reconciliation: what is reconciled of the line.
    module->EnterCardLineMode(1);
    module->SetCardDone(30);
    EXPECT_EQ(figures(2), (std::vector<std::string>{"Encours à pointer=80,00", "Encours pointé=30,00",
                                                    "Ecart de pointage=50,00"}));
}

TEST_F(StatementPageTest, DroppedStatementFilesAreImportedAndOthersRefused)
{
    OpenPage();
    folder.Write("releve.qif", "!Type:Bank\nD05/02/2024\nT-45.50\nPCarrefour\n^\n");
    folder.Write("releve.csv", "rien");
    CPDragSession statement;
    statement.AddFile(Spec("releve.qif"), CPGetFileTypeOrKind(Spec("releve.qif")), 0);
    ASSERT_TRUE(lines->AcceptsDrag(&statement));
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet", "", false);
    EXPECT_TRUE(lines->HandleDrop(&statement));
    EXPECT_EQ(Displayed(), std::vector<std::string>{"Carrefour"});

    // A file of no known format: said so, no balance asked.
    services.ExpectAlert("Le fichier « releve.csv » n'a pas été importé : son contenu n'est dans aucun des formats");
    CPDragSession unknown;
    unknown.AddFile(Spec("releve.csv"), CPGetFileTypeOrKind(Spec("releve.csv")), 0);
    EXPECT_TRUE(lines->AcceptsDrag(&unknown));
    lines->HandleDrop(&unknown);
    EXPECT_EQ(Displayed(), std::vector<std::string>{"Carrefour"});

    MakeAccountFile("Autre.zebcompte");
    CPDragSession accountFile;
    accountFile.AddFile(Spec("Autre.zebcompte"), CPGetFileTypeOrKind(Spec("Autre.zebcompte")), 'Zeb3');
    EXPECT_FALSE(lines->AcceptsDrag(&accountFile));
    EXPECT_FALSE(lines->HandleDrop(&accountFile));
}

} // namespace
