// The statements module over an account with statements "12" and "13", a payment mode
// with separate statements and PDFs in the account's statements folder.
#include <algorithm>
#include <filesystem>

#include "account/sets/ZEBCompteModesSet.h"
#include "core/files/CPFileOperations.h"
#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"
#include "modules/statements/ZEBCompteReleves.h"
#include "modules/statements/ZEBCompteRelevesTable.h"
#include "records/Mode.h"
#include "tests/modules/ListTestSupport.h"
#include "tests/modules/ModuleTestSupport.h"

namespace {

class RelevesTest : public ModuleGroupTest {
protected:
    ZEBCompteReleves* module = nullptr;
    const std::string pdfFolder = "Courant.zebcompte (Relevés)/Relevés PDF";

    void TearDown() override
    {
        delete module;
        ModuleGroupTest::TearDown();
    }
    std::string Path(const std::string& name) const { return folder.Path(name); }
    UInt32 Reconciled(double amount, const char* number, CPDate date, ResID mode = 0, bool fictive = false)
    {
        Operation op = MakeOperation("Op", amount, kOpPointe, date);
        op.datePointe = date;
        PString::FromUTF8(number).CopyTo(op.releve);
        op.mode = mode;
        op.fictive = fictive;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    ResID AddMode(const char* name, bool separate)
    {
        Mode mode;
        Mode::Init(mode);
        mode.releveSepare = separate;
        const ResID id = account->GetModes()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetModes()->AddRecord(id, text, mode, nullptr);
        return id;
    }
    void Make()
    {
        module = new ZEBCompteReleves(*account, true);
        module->ShowStatements(nullptr);
    }
    ZEBReleveItem Row(UInt32 row)
    {
        ZEBReleveItem item{};
        EXPECT_TRUE(module->GetStatement(row, item));
        return item;
    }
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> out;
        for (UInt32 r = 1; r <= module->CountStatements(); ++r)
            out.push_back(PString(Row(r).number).ToUTF8());
        return out;
    }
    std::string Pdf(const std::string& name) { return Path(pdfFolder + "/" + name); }
    void WritePdf(const std::string& name)
    {
        std::filesystem::create_directories(Path(pdfFolder));
        folder.Write(pdfFolder + "/" + name, "%PDF-1.4");
    }
    std::string OpReleve(UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return PString(op.releve).ToUTF8();
    }
};

TEST_F(RelevesTest, WithoutReconciledOperationsOneRowQuestionMarkAtTheOpeningBalance)
{
    account->SetReport(MontantSet(500, 500, 500));
    Make();
    ASSERT_EQ(module->CountStatements(), 1u);
    const ZEBReleveItem row = Row(1);
    EXPECT_EQ(PString(row.number).ToUTF8(), "?");
    EXPECT_DOUBLE_EQ(row.opening, 500);
    EXPECT_DOUBLE_EQ(row.closing, 500);
    EXPECT_EQ(SInt64{row.count}, 0);
    EXPECT_EQ(CPDate{row.firstDate}, 0u);
}

TEST_F(RelevesTest, StatementTotalsAlternatingRowsAndCancelledCheques)
{
    account->SetReport(MontantSet(500, 500, 500));
    Reconciled(100, "12", CPMakeDate(1, 3, 2024));
    Reconciled(-30, "12", CPMakeDate(2, 3, 2024));
    Reconciled(-20, "12", CPMakeDate(3, 3, 2024));
    Reconciled(-999, "12", CPMakeDate(3, 3, 2024), 0, true);   // cancelled cheque
    Make();
    ASSERT_EQ(module->CountStatements(), 1u);
    ZEBReleveItem row = Row(1);
    EXPECT_EQ(PString(row.number).ToUTF8(), "12");
    EXPECT_DOUBLE_EQ(row.opening, 500);
    EXPECT_DOUBLE_EQ(row.closing, 550);
    EXPECT_DOUBLE_EQ(row.debits, 50);
    EXPECT_DOUBLE_EQ(row.credits, 100);
    EXPECT_DOUBLE_EQ(row.closing - row.opening, 50);
    EXPECT_EQ(SInt64{row.count}, 3);
    EXPECT_EQ(CPDate{row.firstDate}, CPMakeDate(1, 3, 2024));
    EXPECT_EQ(CPDate{row.lastDate}, CPMakeDate(3, 3, 2024));

    // Kept up to date operation by operation.
    Reconciled(10, "13", CPMakeDate(4, 3, 2024));
    Reconciled(5, "12", CPMakeDate(5, 3, 2024));
    Reconciled(7, "13", CPMakeDate(6, 3, 2024));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"12", "13", "12", "13"}));
    EXPECT_DOUBLE_EQ(Row(2).opening, 550);
    EXPECT_DOUBLE_EQ(Row(4).closing, 572);
}

TEST_F(RelevesTest, SeparateModesGetTheirShareOfEachStatement)
{
    const ResID carte = AddMode("Carte", true);
    const ResID cheque = AddMode("Chèque", true);
    AddMode("Virement", false);
    Reconciled(-40, "12", CPMakeDate(1, 3, 2024), carte);
    Reconciled(-10, "12", CPMakeDate(2, 3, 2024), carte);
    Reconciled(-25, "12", CPMakeDate(2, 3, 2024), cheque);
    Reconciled(-5, "13", CPMakeDate(9, 3, 2024), carte);
    Make();
    ASSERT_EQ(module->CountSeparateModes(), 2);
    Str255 name = {};
    module->GetSeparateModeName(1, name);
    EXPECT_EQ(PString(name).ToUTF8(), "Carte");
    ZEBReleveSepareItem part{};
    ASSERT_TRUE(module->GetSeparateAmount(1, 1, part));
    EXPECT_DOUBLE_EQ(part.amount, -50);
    ASSERT_TRUE(module->GetSeparateAmount(1, 2, part));
    EXPECT_DOUBLE_EQ(part.amount, -25);
    ASSERT_TRUE(module->GetSeparateAmount(2, 1, part));
    EXPECT_DOUBLE_EQ(part.amount, -5);
    EXPECT_FALSE(module->GetSeparateAmount(2, 2, part));
}

TEST_F(RelevesTest, MarkingAModeSeparateAddsItsColumnWithoutReopening)
{
    const ResID carte = AddMode("Carte", false);
    Reconciled(-40, "12", CPMakeDate(1, 3, 2024), carte);
    Make();
    EXPECT_EQ(module->CountSeparateModes(), 0);
    ZEBReleveSepareItem part{};
    EXPECT_FALSE(module->GetSeparateAmount(1, 1, part));
    Mode mode;
    account->GetModes()->Read(carte, &mode, sizeof mode);
    mode.releveSepare = true;
    account->GetModes()->Write(carte, &mode, sizeof mode);
    ASSERT_EQ(module->CountSeparateModes(), 1);
    ASSERT_TRUE(module->GetSeparateAmount(1, 1, part));
    EXPECT_DOUBLE_EQ(part.amount, -40);
}

TEST_F(RelevesTest, RenameMovesThePdfAndUndoRedoFollow)
{
    const UInt32 a = Reconciled(100, "12", CPMakeDate(1, 3, 2024));
    const UInt32 b = Reconciled(-30, "12", CPMakeDate(2, 3, 2024));
    const UInt32 c = Reconciled(7, "13", CPMakeDate(6, 3, 2024));
    WritePdf("12.pdf");
    Make();
    module->SetSelectedStatement(1);
    TestServices().ExpectAskText("Veuillez indiquer le nouveau n° de relevé :", "12B");
    module->RunCommand(kZEBRenameReleveCommand);
    EXPECT_EQ(OpReleve(a), "12B");
    EXPECT_EQ(OpReleve(b), "12B");
    EXPECT_EQ(OpReleve(c), "13");
    EXPECT_TRUE(std::filesystem::exists(Pdf("12B.pdf")));
    EXPECT_FALSE(std::filesystem::exists(Pdf("12.pdf")));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"12B", "13"}));

    ASSERT_TRUE(module->GetUndoHandler().CanUndo());
    ASSERT_TRUE(module->GetUndoHandler().Undo());
    EXPECT_EQ(OpReleve(a), "12");
    EXPECT_TRUE(std::filesystem::exists(Pdf("12.pdf")));
    EXPECT_FALSE(std::filesystem::exists(Pdf("12B.pdf")));
    ASSERT_TRUE(module->GetUndoHandler().Redo());
    EXPECT_EQ(OpReleve(b), "12B");
    EXPECT_TRUE(std::filesystem::exists(Pdf("12B.pdf")));

    // A longer number keeps its first five characters.
    module->SetSelectedStatement(2);
    TestServices().ExpectAskText("nouveau n° de relevé", "123456");
    module->RunCommand(kZEBRenameReleveCommand);
    EXPECT_EQ(OpReleve(c), "12345");
}

TEST_F(RelevesTest, RenameMatchingNoOperationLeavesThePdf)
{
    Reconciled(100, "12", CPMakeDate(1, 3, 2024));
    WritePdf("12.pdf");
    WritePdf("99.pdf");
    Make();
    ZEBReleveItem ghost = Row(1);
    PString::FromUTF8("99").CopyTo(ghost.number);
    auto* action = new ZEBCompteRelevesSetAction(*module, ghost, PString::FromUTF8("77"));
    EXPECT_FALSE(module->PostAction(action));
    EXPECT_TRUE(std::filesystem::exists(Pdf("99.pdf")));
    EXPECT_FALSE(std::filesystem::exists(Pdf("77.pdf")));
}

TEST_F(RelevesTest, PdfCommandsAskBeforeDeletingAndRefuseASecondPdf)
{
    Reconciled(100, "12", CPMakeDate(1, 3, 2024));
    Reconciled(10, "13", CPMakeDate(4, 3, 2024));
    folder.Write("banque.pdf", "%PDF new");
    Make();
    bool enabled = false, marked = false;
    module->SetSelectedStatement(1);
    ASSERT_TRUE(module->GetCommandState(kZEBOpenRelevePdfCommand, enabled, marked));
    EXPECT_FALSE(enabled);

    TestServices().ExpectOpenFile(Path("banque.pdf"));
    module->RunCommand(kZEBLoadRelevePdfCommand);
    EXPECT_EQ(folder.Read(pdfFolder + "/12.pdf"), "%PDF new");
    module->GetCommandState(kZEBOpenRelevePdfCommand, enabled, marked);
    EXPECT_TRUE(enabled);

    // A second load is refused with a message and keeps the first file.
    folder.Write("autre.pdf", "%PDF other");
    TestServices().ExpectOpenFile(Path("autre.pdf")).ExpectAlert("Ce relevé a déjà un fichier PDF.");
    module->RunCommand(kZEBLoadRelevePdfCommand);
    EXPECT_EQ(folder.Read(pdfFolder + "/12.pdf"), "%PDF new");

    module->RunCommand(kZEBOpenRelevePdfCommand);
    module->RunCommand(kZEBShowRelevePdfCommand);
    ASSERT_EQ(TestServices().desktopRequests.size(), 2u);
    EXPECT_EQ(TestServices().desktopRequests[0], std::make_pair(CPDesktopAction::OpenFile, Pdf("12.pdf")));
    EXPECT_EQ(TestServices().desktopRequests[1], std::make_pair(CPDesktopAction::Reveal, Pdf("12.pdf")));

    TestServices().ExpectAsk("Confirmez-vous la suppression du relevé PDF ?", false);
    module->RunCommand(kZEBDeleteRelevePdfCommand);
    EXPECT_TRUE(std::filesystem::exists(Pdf("12.pdf")));
    TestServices().ExpectAsk("Confirmez-vous la suppression du relevé PDF ?", true);
    module->RunCommand(kZEBDeleteRelevePdfCommand);
    EXPECT_FALSE(std::filesystem::exists(Pdf("12.pdf")));
}

TEST_F(RelevesTest, UnsafeStatementNumbersNameNoFile)
{
    struct Case {
        const char* number;
        bool safe;
    };
    const Case cases[] = {{"12", true}, {"12B", true}, {"..", false}, {".", false}, {".x", false},
                          {"a/b", false}, {"a\\b", false}, {"a\tb", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ZEBIsSafeReleveName(PString::FromUTF8(c.number)), c.safe) << c.number;
    EXPECT_TRUE(ZEBIsSafeReleveName(PString(std::string(255, '7').c_str())));

    Reconciled(100, "../x", CPMakeDate(1, 3, 2024));
    Make();
    module->SetSelectedStatement(1);
    bool enabled = true, marked = false;
    module->GetCommandState(kZEBLoadRelevePdfCommand, enabled, marked);
    EXPECT_FALSE(enabled);
    CPFileSpec file;
    EXPECT_FALSE(module->GetPdfFile(Row(1), file));
}

} // namespace

namespace {

std::string Title(CPTableHeader& header, SInt16 index, UInt8* style = nullptr)
{
    Str255 text = {};
    UInt8 s = 0;
    CPRGBColor colour{};
    header.GetTitle(index, text, s, colour);
    if (style)
        *style = s;
    return PString(text).ToUTF8();
}

TEST_F(RelevesTest, TableColumnsRowsCellsAndTheirFilters)
{
    const ResID carte = AddMode("Carte", true);
    AddMode("Chèque", true);
    const UInt32 before = Reconciled(-15, "11", CPMakeDate(1, 3, 2024));
    const UInt32 first = Reconciled(-40, "12", CPMakeDate(5, 3, 2024), carte);
    const UInt32 second = Reconciled(25, "12", CPMakeDate(8, 3, 2024));
    WritePdf("12.pdf");
    Make();
    ZEBCompteRelevesTable& table = module->GetTable();
    CPTableHeader& columns = *table.GetColumnHeader();
    CPTableHeader& rows = *table.GetRowHeader();
    ASSERT_EQ(columns.GetEntryCount(), 10);
    std::vector<std::string> titles;
    for (SInt16 c = 1; c <= 10; ++c)
        titles.push_back(Title(columns, c));
    EXPECT_EQ(titles, (std::vector<std::string>{"Début", "Fin", "Solde initial", "Solde final", "Débit", "Crédit",
                                                "Total", "PDF", "Carte", "Chèque"}));
    UInt8 style = 0;
    Title(columns, 7, &style);
    EXPECT_EQ(style, kCPStyleBold);
    EXPECT_TRUE(columns.IsDividerBefore(9));
    EXPECT_FALSE(columns.IsDividerBefore(4));
    ASSERT_EQ(rows.GetEntryCount(), 2);
    EXPECT_EQ(Title(rows, 2), "12");

    Str255 text = {};
    CPRGBColor colour{};
    UInt8 align = 0;
    table.GetCellText(2, 1, 1, text, colour, style, align);
    EXPECT_EQ(PString(text).ToUTF8(), "05/03/24");
    table.GetCellText(2, 8, 1, text, colour, style, align);
    EXPECT_EQ(PString(text).ToUTF8(), "Oui");
    table.GetCellText(1, 8, 1, text, colour, style, align);
    EXPECT_EQ(PString(text).ToUTF8(), "");
    EXPECT_DOUBLE_EQ(table.GetCellValue(2, 7, 1, colour, style, align), -15);
    EXPECT_DOUBLE_EQ(table.GetCellValue(2, 9, 1, colour, style, align), -40);
    EXPECT_DOUBLE_EQ(table.GetCellValue(2, 10, 1, colour, style, align), 0);

    // The opening balance of the statement starting 05/03 lists what was reconciled up to 04/03.
    auto opening = table.NewCellFilter(2, 3, 1, 0);
    auto* tresor = dynamic_cast<ZEBCompteTresorDetailFilter*>(opening.get());
    ASSERT_NE(tresor, nullptr);
    Operation op;
    account->GetOperation(before, op);
    EXPECT_TRUE(tresor->Matches(before, op));
    account->GetOperation(first, op);
    EXPECT_FALSE(tresor->Matches(first, op));
    EXPECT_EQ(CPDateToString(tresor->GetUntil()).ToUTF8(), "04/03/24");

    auto credits = table.NewCellFilter(2, 6, 1, 0);
    auto* statement = dynamic_cast<ZEBCompteReleveDateDetailFilter*>(credits.get());
    ASSERT_NE(statement, nullptr);
    EXPECT_FALSE(statement->Matches(first, op));
    account->GetOperation(second, op);
    EXPECT_TRUE(statement->Matches(second, op));

    EXPECT_EQ(table.NewCellFilter(2, 1, 1, 0), nullptr);   // a date cell beeps
    EXPECT_EQ(TestServices().beeps, 1);
    EXPECT_EQ(table.NewCellFilter(2, 8, 1, 0), nullptr);   // the PDF cell opens the PDF
    ASSERT_EQ(TestServices().desktopRequests.size(), 1u);
    EXPECT_EQ(TestServices().desktopRequests[0].second, Pdf("12.pdf"));
}

} // namespace

#include "ui/menus/CPMenuDescription.h"

TEST(RelevesMenusTest, StatementsAndNotesMenusCarryTheirCommands)
{
    struct Case {
        SInt16 menu;
        const char* title;
        std::vector<CPCommand> commands;   // 0 for a separator
    };
    const Case cases[] = {{2700, "Notes", {3508, 3509, 3510}},
                          {2800, "Relevés", {3808, 0, 3802}},
                          {2801, "Édition", {3801, 0, 3804, 3805, 3806, 3807}}};
    for (const Case& c : cases) {
        auto menu = CPGetMenuDescription(c.menu);
        ASSERT_TRUE(menu.has_value()) << c.menu;
        EXPECT_EQ(menu->title.ToUTF8(), c.title);
        std::vector<CPCommand> commands;
        for (const CPMenuItemDescription& item : menu->items)
            commands.push_back(item.title.ToUTF8() == "-" ? 0 : item.command);
        EXPECT_EQ(commands, c.commands) << c.menu;
    }
    auto edit = CPGetMenuDescription(2801);
    EXPECT_EQ(edit->items[5].title.ToUTF8(), "Supprimer le relevé PDF");
}

// --- Host controls, selection and printing ---------------------------------------------------

#include "group/ZEBUserDevisesSet.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {

class RelevesHostTest : public RelevesTest {
protected:
    // Statements 12 (with its PDF) and 13.
    void MakeFixture()
    {
        account->SetReport(MontantSet(500, 500, 500));
        Reconciled(100, "12", CPMakeDate(1, 3, 2024));
        Reconciled(-30, "12", CPMakeDate(2, 3, 2024));
        Reconciled(-20, "12", CPMakeDate(3, 3, 2024));
        Reconciled(45.5, "13", CPMakeDate(2, 4, 2024));
        WritePdf("12.pdf");
        Make();
    }
    FakePopUpPeer& Peer(CPPopUpButton* control)
    {
        auto* peer = control ? dynamic_cast<FakePopUpPeer*>(control->GetNSPopUpButton()) : nullptr;
        EXPECT_NE(peer, nullptr);
        return *peer;
    }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(module->GetCommandState(command, enabled, marked)) << command;
        return enabled;
    }
};

TEST_F(RelevesHostTest, TheCurrencyPopUpChoosesAmongTheGroupsCurrenciesAndIsKept)
{
    G().GetDevises()->AddRecord(20, P("USD"), MakeDevise(0.5, 1, "Dollar", "$"), nullptr);
    MakeFixture();
    KindLog modu{kZEBModuleMessage};
    module->AttachListener(&modu);
    CPPopUpButton* control = module->GetCurrencyControl();
    ASSERT_NE(control, nullptr);
    FakePopUpPeer& peer = Peer(control);
    ZEBUserCurrencies currencies = G().GetCurrencies();
    std::vector<std::string> names;
    Str255 name = {};
    for (SInt16 p = 1; currencies.GetCurrencyCodeAt(p) != 0; ++p) {
        currencies.GetCurrencyNameAt(p, name);
        names.push_back(PString(name).ToUTF8());
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "Dollar");
    EXPECT_EQ(peer.Menu()->Titles(), names);
    EXPECT_EQ(control->GetValue(), currencies.GetCurrencyIndex(module->GetCurrency()));
    EXPECT_NE(module->GetCurrency(), DeviseCode('USD '));

    // The user picks the dollar: the module shows its amounts in it.
    ASSERT_TRUE(Enabled(kZEBRelevesCurrencyCommand));
    peer.SendChoose(1);
    EXPECT_EQ(module->GetCurrency(), DeviseCode('USD '));
    EXPECT_EQ(module->GetPrefs().devise, DeviseCode('USD '));
    EXPECT_EQ(control->GetValue(), 2);
    ASSERT_FALSE(modu.codes.empty());
    EXPECT_EQ(modu.codes.back(), kModuleCurrencySet);
    CPRGBColor colour{};
    UInt8 style = 0, align = 0;
    EXPECT_DOUBLE_EQ(module->GetTable().GetCellValue(1, kRelevesColumnClosing, 1, colour, style, align),
                     G().ConvertFromReferenceCurrency('USD ', 550));

    // Kept with the account: the next statements module opens in dollars.
    modu.DetachFromBroadcaster(module);
    delete module;
    module = nullptr;
    Make();
    EXPECT_EQ(module->GetCurrency(), DeviseCode('USD '));
    EXPECT_EQ(module->GetCurrencyControl()->GetValue(), 2);
}

TEST_F(RelevesHostTest, TheStatementOfTheSelectionByOrientationAndKind)
{
    MakeFixture();
    CPTableView* view = module->GetTableView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetOrientation(), 0);
    struct Case {
        bool transposed;
        UInt8 kind;
        SInt16 column, row;
        UInt32 statement;
    };
    const Case cases[] = {
        {false, CPTableSelection::kNothing, 0, 0, 0}, {false, CPTableSelection::kRows, 0, 2, 2},
        {false, CPTableSelection::kColumns, 3, 0, 0}, {false, CPTableSelection::kCells, 4, 2, 2},
        {true, CPTableSelection::kRows, 0, 2, 0},     {true, CPTableSelection::kColumns, 2, 0, 2},
        {true, CPTableSelection::kCells, 1, 5, 1},
    };
    for (const Case& c : cases) {
        if ((view->GetOrientation() == 1) != c.transposed)
            view->SwapRowsAndColumns();
        CPTableSelection* selection = view->GetSelection();
        ASSERT_NE(selection, nullptr);
        selection->Clear();
        if (c.kind == CPTableSelection::kRows)
            selection->SelectRow(c.row, 0);
        else if (c.kind == CPTableSelection::kColumns)
            selection->SelectColumn(c.column, 0);
        else if (c.kind == CPTableSelection::kCells)
            selection->SelectCell(c.column, c.row, 0);
        const std::string label = std::to_string(c.transposed) + "/" + std::to_string(c.kind);
        EXPECT_EQ(module->GetSelectedStatement(), c.statement) << label;
        // The rename and the PDF pop-up follow the selection's message.
        EXPECT_EQ(Enabled(kZEBRenameReleveCommand), c.statement != 0) << label;
        EXPECT_EQ(module->GetPdfMenuControl()->IsEnabled(), c.statement != 0) << label;
    }
    // Setting the statement selects its column once transposed.
    module->SetSelectedStatement(1);
    EXPECT_EQ(view->GetSelection()->GetKind(), CPTableSelection::kColumns);
    EXPECT_EQ(module->GetSelectedStatement(), 1u);
}

TEST_F(RelevesHostTest, ThePdfPopUpRunsItsFourCommandsAsTheyAreEnabled)
{
    MakeFixture();
    CPPopUpButton* control = module->GetPdfMenuControl();
    FakePopUpPeer& peer = Peer(control);
    EXPECT_FALSE(control->IsEnabled());   // nothing selected
    EXPECT_EQ(peer.Menu()->Titles(), (std::vector<std::string>{"PDF", "Charger un relevé PDF...",
                                                               "Afficher le relevé PDF", "Ouvrir le relevé PDF",
                                                               "Supprimer le relevé PDF"}));
    // Statement 13 has no PDF: only loading is offered.
    module->SetSelectedStatement(2);
    EXPECT_TRUE(control->IsEnabled());
    peer.Menu()->SendValidate();
    std::vector<bool> enabled;
    for (size_t i = 1; i < peer.state->items.size(); ++i)
        enabled.push_back(peer.state->items[i].enabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false}));
    peer.SendChoose(3);   // disabled: nothing opens
    EXPECT_TRUE(TestServices().desktopRequests.empty());

    // Statement 12: open, reveal, then delete after the question.
    module->SetSelectedStatement(1);
    peer.SendChoose(3);
    peer.SendChoose(2);
    ASSERT_EQ(TestServices().desktopRequests.size(), 2u);
    EXPECT_EQ(TestServices().desktopRequests[0], std::make_pair(CPDesktopAction::OpenFile, Pdf("12.pdf")));
    EXPECT_EQ(TestServices().desktopRequests[1], std::make_pair(CPDesktopAction::Reveal, Pdf("12.pdf")));
    TestServices().ExpectAsk("Confirmez-vous la suppression du relevé PDF ?", true);
    peer.SendChoose(4);
    EXPECT_FALSE(std::filesystem::exists(Pdf("12.pdf")));

    // And loading one for 13.
    folder.Write("mars.pdf", "%PDF mars");
    module->SetSelectedStatement(2);
    TestServices().ExpectOpenFile(Path("mars.pdf"));
    peer.SendChoose(1);
    EXPECT_EQ(folder.Read(pdfFolder + "/13.pdf"), "%PDF mars");
}

TEST_F(RelevesHostTest, AFigureOpensTheDetailOfItsOperations)
{
    account->SetReport(MontantSet(500, 500, 500));
    const UInt32 before = Reconciled(-15, "11", CPMakeDate(1, 3, 2024));
    const UInt32 debit = Reconciled(-40, "12", CPMakeDate(5, 3, 2024));
    const UInt32 credit = Reconciled(25, "12", CPMakeDate(8, 3, 2024));
    Make();
    std::vector<std::vector<UInt32>> shown;
    ZEBSetCompteDetailMaker([&](std::unique_ptr<ZEBCompteOperationFilter> filter) {
        std::vector<UInt32> ids;
        filter->Collect(ids);
        shown.push_back(ids);
    });
    CPTableView* view = module->GetTableView();
    // View cells are (column, row): statement 12 is row 2.
    EXPECT_NE(view->OpenCell(kRelevesColumnOpening, 2, 1, 0), 0);   // up to 04/03
    EXPECT_NE(view->OpenCell(kRelevesColumnClosing, 2, 1, 0), 0);
    EXPECT_NE(view->OpenCell(kRelevesColumnDebits, 2, 1, 0), 0);
    EXPECT_NE(view->OpenCell(kRelevesColumnTotal, 2, 1, 0), 0);
    EXPECT_EQ(view->OpenCell(kRelevesColumnFirst, 2, 1, 0), 0);   // a date beeps
    ZEBSetCompteDetailMaker(nullptr);
    EXPECT_EQ(shown, (std::vector<std::vector<UInt32>>{
                         {before}, {before, debit, credit}, {debit}, {debit, credit}}));
    EXPECT_EQ(TestServices().beeps, 1);
}

TEST_F(RelevesHostTest, PageCommandAndPaymentModesGoOnAlongTheChain)
{
    MakeFixture();
    bool enabled = false, marked = false;
    ASSERT_TRUE(module->GetCommandState(kZEBRelevesPageCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(marked);
    EXPECT_TRUE(Enabled(kZEBReleveModesCommand));
    EXPECT_FALSE(module->RunCommand(kZEBReleveModesCommand));
    EXPECT_EQ(account->GetPrefsTab(), 7);
    // The table view's own commands come before the module's.
    EXPECT_TRUE(Enabled(kCPTableResetSizesCommand));
}

TEST_F(RelevesHostTest, PrintingDrawsTheTableUnderTheModulesStrips)
{
    MakeFixture();
    platform.sharedPrintInfo();
    FakePrintInfo& info = *platform.printInfo;
    info.page = Rect{20, 20, 822, 575};
    CPPrintFormat format;
    CPPrintHandler handler(static_cast<CPPrintable&>(*module), format);
    handler.Print(false);
    ASSERT_FALSE(info.pages.empty());
    const SInt16 count = SInt16(info.pages.size());
    auto has = [](const std::vector<std::string>& calls, const std::string& text) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.find(" " + text) != std::string::npos; });
    };
    std::vector<std::string> all;
    for (SInt16 p = 1; p <= count; ++p) {
        const std::vector<std::string>& calls = info.pages[size_t(p - 1)]->calls;
        // The statements named, then the date (the recorded texts in Mac Roman).
        EXPECT_TRUE(has(calls, PString::FromUTF8("Courant (Relevés) - 10/02/2024").ToStdString())) << p;
        EXPECT_TRUE(has(calls, "Page " + std::to_string(p) + "/" + std::to_string(count))) << p;
        all.insert(all.end(), calls.begin(), calls.end());
    }
    // The statements' numbers and their figures.
    for (const char* text : {"12", "13", "Solde final", "500,00", "550,00", "595,50", "45,50", "01/03/24"})
        EXPECT_TRUE(has(all, text)) << text;
    // The table starts under the 21-point header strip.
    EXPECT_GE(module->GetTableView()->GetPrintPages().GetCount(), 1u);
}

} // namespace

namespace {

// The cash-flow detail of a day or a range: the statuses of the balance kind, on the
// effective date (the reconciliation date once there is one), days included.
TEST_F(RelevesTest, TheCashFlowFilterTakesADayOrARangeOfDaysByBalanceKind)
{
    auto add = [&](const char* label, OpStatus status, CPDate date, CPDate reconciled, bool fictive = false) {
        Operation op = MakeOperation(label, -10, status, date);
        op.datePointe = reconciled;
        op.fictive = fictive;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    };
    const UInt32 planned = add("Prévue", kOpPrevu, CPMakeDate(12, 3, 2014), 0);
    const UInt32 committed = add("Engagée", kOpEngage, CPMakeDate(12, 3, 2014), 0);
    // Written on the 10th, reconciled on the 12th: the curves count it on the 12th.
    const UInt32 bank = add("Pointée", kOpPointe, CPMakeDate(10, 3, 2014), CPMakeDate(12, 3, 2014));
    const UInt32 simulated = add("Simulée", kOpPrevu, CPMakeDate(20, 3, 2014), 0, true);
    const UInt32 later = add("Plus tard", kOpEngage, CPMakeDate(25, 3, 2014), 0);

    struct Case {
        UInt8 mask;
        CPDate first, last;
        std::vector<UInt32> expected;
    } cases[] = {
        {kDetailAllStatuses, CPMakeDate(12, 3, 2014), 0, {planned, committed, bank}},
        {kDetailCommitted | kDetailReconciled, CPMakeDate(12, 3, 2014), 0, {committed, bank}},
        {kDetailReconciled, CPMakeDate(12, 3, 2014), 0, {bank}},
        {kDetailReconciled, CPMakeDate(10, 3, 2014), 0, {}},
        {kDetailAllStatuses, CPMakeDate(13, 3, 2014), CPMakeDate(25, 3, 2014), {simulated, later}},
        // A range given backwards is the first day alone.
        {kDetailAllStatuses, CPMakeDate(25, 3, 2014), CPMakeDate(13, 3, 2014), {later}},
        {kDetailAllStatuses, CPMakeDate(1, 3, 2014), CPMakeDate(31, 3, 2014),
         {planned, committed, bank, simulated, later}},
    };
    for (const Case& c : cases) {
        ZEBCompteTresorDetailFilter filter(*account, c.mask, c.first, c.last);
        EXPECT_TRUE(filter.IsPeriod());
        EXPECT_EQ(filter.GetUntil(), CPDate(0));
        std::vector<UInt32> ids;
        filter.Collect(ids);
        std::sort(ids.begin(), ids.end());
        std::vector<UInt32> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << CPDateToString(c.first).ToUTF8() << " " << int(c.mask);
    }
    // The balance form still lists what was reconciled up to the day, fictive ones aside.
    ZEBCompteTresorDetailFilter until(*account, CPMakeDate(31, 3, 2014));
    EXPECT_FALSE(until.IsPeriod());
    std::vector<UInt32> ids;
    until.Collect(ids);
    EXPECT_EQ(ids, std::vector<UInt32>{bank});
}

} // namespace
