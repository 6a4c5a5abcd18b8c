// The operations list's view, column set and strips on the fake platform, over a real
// account of a real group: cell texts, running balances, colours, the title and page
// menus answered by the platform's scripted choice, keys and drags.
#include <functional>
#include <memory>
#include <sstream>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "core/streams/CPHandleStream.h"
#include "group/ZEBUserDevisesSet.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListBottomView.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "modules/list/ZEBCompteListTotauxView.h"
#include "modules/list/ZEBCompteListView.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/views/CPView.h"

namespace {

std::string U(const PString& s) { return s.ToUTF8(); }

// Records the commands the view sends.
class CommandLog : public CPCommandHandler {
public:
    std::vector<CPCommand> runs;
    bool GetCommandState(CPCommand, bool& enabled, bool& marked) override
    {
        enabled = true;
        marked = false;
        return true;
    }
    bool RunCommand(CPCommand command) override
    {
        runs.push_back(command);
        return true;
    }
};

class ListViewTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 900, 600, 0};
    std::unique_ptr<ZEBCompteListView> view;
    CommandLog commands;

    void SetUp() override
    {
        platform.screen = Rect{0, 0, 600, 800};
        ZEBContainer::SetCurrent(container.get());
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
        list = new ZEBCompteList(*account);
        list->SetDisplayGroups(false);
        list->GetHeader().ColumnsChanged();
        view = std::make_unique<ZEBCompteListView>(*account, *list, nullptr, &host, 3, 0, 0, 800, 400, 48);
        view->SetCommandTarget(&commands);
    }
    void TearDown() override
    {
        view.reset();
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    UInt32 Add(const char* label, double amount, OpStatus status, SInt16 day = 1)
    {
        Operation op = MakeOperation(label, amount, status, CPMakeDate(day, 3, 2026));
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // "Courses" split with one sub-operation (its remainder shown), deployed, then "Loyer".
    void AddDeployedSplit()
    {
        const UInt32 split = Add("Courses", -100, 1, 1);
        Add("Loyer", -50, 1, 2);
        SousOperation sop = MakeSousOperation(-60);
        UInt32 sid = 0;
        account->AddSousOperation(split, sop, sid);
        list->SetOperationDeployed(1, true);
    }
    std::string Cell(SInt32 line, CPListHeaderColumnID id)
    {
        PString text;
        view->PrepareLine(line);
        view->GetCellText(line, id, text);
        return U(text);
    }
    std::vector<int> Visible()
    {
        ZEBCompteListHeader& h = list->GetHeader();
        std::vector<int> ids;
        for (UInt32 n = 1; n <= h.CountColumns(); ++n)
            if (h.IsColumnVisible(n) && h.GetColumnIdAt(n) > 0)
                ids.push_back(h.GetColumnIdAt(n));
        return ids;
    }
    bool TitleMenu(CPListHeaderColumnID id, SInt32 choice)
    {
        platform.popUpChoice = choice;
        ZEBCompteListHeader& h = list->GetHeader();
        return h.HandleContextualClick(view.get(), nullptr, h.IndexOfColumnId(id), Point{0, 0});
    }
};

TEST_F(ListViewTest, ANewAccountsColumnsAndTheirMenus)
{
    EXPECT_EQ(Visible(), (std::vector<int>{1, 3, 2, 4, 7, 8, 9, 10, 20, 23}));

    // Hiding the amount shows expense and income; both share a width; sorting on the
    // expense title sorts by amount; hiding expense brings the amount back.
    ZEBCompteListHeader& h = list->GetHeader();
    EXPECT_TRUE(TitleMenu(kListColMontant, 6));
    EXPECT_EQ(Visible(), (std::vector<int>{1, 3, 2, 4, 7, 8, 9, 10, 21, 22, 23}));
    h.SetColumnWidth(h.IndexOfColumnId(kListColDepense), 123);
    CPListHeaderItem expense{}, income{};
    h.GetColumn(h.IndexOfColumnId(kListColDepense), expense);
    h.GetColumn(h.IndexOfColumnId(kListColRecette), income);
    EXPECT_EQ(expense.width, 123);
    EXPECT_EQ(income.width, 123);
    h.SortClicked(kListColDepense, false);
    UInt8 k1 = 0, k2 = 0;
    bool a1 = true, a2 = true;
    list->GetSortKeys(k1, a1, k2, a2);
    EXPECT_EQ(k1, 7);
    EXPECT_FALSE(a1);
    // The primary column's own entry is checked.
    TitleMenu(kListColRecette, 0);
    ASSERT_GE(platform.lastPopUpChecks.size(), 2u);
    EXPECT_TRUE(platform.lastPopUpChecks[1]);
    TitleMenu(kListColDepense, 6);
    EXPECT_EQ(Visible(), (std::vector<int>{1, 3, 2, 4, 7, 8, 9, 10, 20, 23}));
    // The triangle has no sort key, so no menu; the status column cannot be hidden.
    EXPECT_FALSE(TitleMenu(kListColTriangle, 6));
    TitleMenu(kListColStatus, 6);
    EXPECT_TRUE(h.IsShown(kListColStatus));
}

TEST_F(ListViewTest, TheDisplayCurrencyColumnFollowsTheListCurrency)
{
    G().GetDevises()->AddRecord(40, P("USD"), MakeDevise(0.9, 1, "USD", "USD"), nullptr);
    ZEBCompteListHeader& h = list->GetHeader();
    list->SetCurrency(account->GetCurrency());
    EXPECT_FALSE(h.IsShown(kListColDevise));
    list->SetCurrency('USD ');
    EXPECT_TRUE(h.IsShown(kListColDevise));
    PString title;
    h.GetColumnTitle(h.IndexOfColumnId(kListColDevise), title);
    EXPECT_EQ(U(title), "Montant devise [USD]");
}

TEST_F(ListViewTest, CellTextsOfOperationSubOperationAndRemainderRows)
{
    Add("Prévu", -12.5, 0, 1);
    Add("Engagé", 0, 1, 2);
    const UInt32 split = Add("Courses", -100, 2, 3);
    SousOperation sop = MakeSousOperation(-90);
    UInt32 sid = 0;
    account->AddSousOperation(split, sop, sid);
    ASSERT_TRUE(list->SetOperationDeployed(3, true));
    ASSERT_EQ(list->CountRows(), 5u);

    EXPECT_EQ(Cell(1, kListColStatus), "?");
    EXPECT_EQ(Cell(2, kListColStatus), "•");
    EXPECT_EQ(Cell(3, kListColStatus), "√");
    EXPECT_EQ(Cell(1, kListColDepense), "12,50");
    EXPECT_EQ(Cell(1, kListColRecette), "");
    EXPECT_EQ(Cell(2, kListColRecette), "0,00");
    EXPECT_EQ(Cell(2, kListColDepense), "");
    EXPECT_EQ(Cell(1, kListColTriangle), "");
    EXPECT_EQ(Cell(3, kListColTriangle), "-");
    EXPECT_EQ(Cell(4, kListColMontant), "-90,00");
    EXPECT_EQ(Cell(5, kListColLibelle), "Complément");
    EXPECT_EQ(Cell(5, kListColMontant), "-10,00");

    PString value;
    ASSERT_TRUE(list->ResolveTemplateVariable(P("OP LIB"), value, list->GetRow(5)));
    EXPECT_EQ(U(value), "Complément");
    ASSERT_TRUE(list->ResolveTemplateVariable(P("OP MONTANT"), value, list->GetRow(5)));
    EXPECT_EQ(U(value), "-10,00");
}

TEST_F(ListViewTest, TheRunningBalanceStartsFromTheCarriedForwardTotalOnlyWhenEverythingIsListed)
{
    account->SetReport(MontantSet(5, 10, 20));
    Add("A", 10, 1, 1);
    const UInt32 b = Add("B", -3, 1, 2);
    Add("C", 1, 1, 3);
    ASSERT_EQ(list->CountRows(), 3u);
    EXPECT_EQ(Cell(1, kListColSolde), "45,00");
    EXPECT_EQ(Cell(3, kListColSolde), "43,00");
    // Descending: the bottom row is the start plus its own amount.
    UInt8 k1 = 0, k2 = 0;
    bool a1 = true, a2 = true;
    list->GetSortKeys(k1, a1, k2, a2);
    list->SetSortKeys(k1, false, k2, a2);
    EXPECT_EQ(Cell(3, kListColSolde), "45,00");
    EXPECT_EQ(Cell(1, kListColSolde), "43,00");
    // A partial list starts from 0.
    list->SetSortKeys(k1, true, k2, a2);
    list->HideOperationRow(b);
    ASSERT_EQ(list->CountRows(), 2u);
    EXPECT_EQ(Cell(1, kListColSolde), "10,00");
    EXPECT_EQ(Cell(2, kListColSolde), "11,00");
}

TEST_F(ListViewTest, LineColoursComeFromTheGroupByColourMode)
{
    CPRGBColor planned{}, negative{};
    ASSERT_TRUE(G().GetColor(3, planned));
    ASSERT_TRUE(G().GetColor(1, negative));
    RGBColor out{};
    ASSERT_TRUE(view->GetLineColor(2, 0, 0, 0, 0, 5, false, out));
    EXPECT_EQ(out.red, planned.red);
    EXPECT_EQ(out.blue, planned.blue);
    ASSERT_TRUE(view->GetLineColor(1, 2, 0, 0, 0, -5, false, out));
    EXPECT_EQ(out.green, negative.green);
    EXPECT_FALSE(view->GetLineColor(3, 1, 0, 0, 0, 5, false, out));   // no category
    EXPECT_FALSE(view->GetLineColor(6, 1, 0, 0, 0, 5, false, out));
    ASSERT_TRUE(view->GetLineColor(0, 1, 0, 0, 0, 5, true, out));
    EXPECT_EQ(out.red, 0x5000);
    EXPECT_EQ(out.blue, 0x6D00);
}

TEST_F(ListViewTest, ArrowsClicksAndDrags)
{
    AddDeployedSplit();
    ASSERT_EQ(list->CountRows(), 4u);   // operation, sub-operation, remainder, operation

    EXPECT_TRUE(view->HandleKey(29, 0));
    EXPECT_TRUE(view->HandleKey(28, 0));
    EXPECT_EQ(commands.runs, (std::vector<CPCommand>{3009, 3010}));
    commands.runs.clear();
    // The disclosure column of an extended operation contracts it; a double click edits.
    view->HandleCellClick(0, kListColTriangle, Point{0, 0}, 0, 0);
    view->HandleCellClick(3, kListColLibelle, Point{0, 0}, 1, 0);
    view->HandleCellClick(2, kListColLibelle, Point{0, 0}, 1, 0);
    EXPECT_EQ(commands.runs, (std::vector<CPCommand>{3010, 3000, 3101}));
    list->SetClickMode(1);
    commands.runs.clear();
    view->HandleCellClick(3, kListColLibelle, Point{0, 0}, 1, 0);
    view->HandleCellClick(3, kListColLibelle, Point{0, 0}, 1, kCPOptionKey);
    EXPECT_EQ(commands.runs, (std::vector<CPCommand>{3015, 3000}));

    // Only one selected sub-operation row may be dragged.
    view->SelectOneLine(0);
    EXPECT_FALSE(view->CanDragOut());
    view->SelectOneLine(1);
    EXPECT_TRUE(view->CanDragOut());
    view->SelectLine(3, true);
    EXPECT_FALSE(view->CanDragOut());
    // Older account files are refused at the drag.
    EXPECT_TRUE(ZEBCompteListView::IsAcceptedFileType('CPT3'));
    EXPECT_TRUE(ZEBCompteListView::IsAcceptedFileType('TEXT'));
    EXPECT_FALSE(ZEBCompteListView::IsAcceptedFileType('CPT2'));
}

TEST_F(ListViewTest, TheColumnSetIsKeptInRecord10000AndANewerOneGivesTheDefaults)
{
    ZEBCompteListHeader& h = list->GetHeader();
    h.ToggleColumn(kListColCategorie, false);
    h.Save();
    {
        ZEBCompteListHeader again(*account, *list);
        again.ColumnsChanged();
        EXPECT_FALSE(again.IsShown(kListColCategorie));
        EXPECT_TRUE(again.IsShown(kListColLibelle));
    }
    // A record of version 2 reads as no set at all.
    CPHandleStream stream;
    CPDataEncoding context;
    account->GetPreferencesSet()->GetStorageFormat(context);
    CPStreamWriteInt32Swapped(stream, SInt32(2), context);
    CPStreamWriteInt32Swapped(stream, SInt32(0), context);
    ASSERT_TRUE(account->GetPreferencesSet()->WriteHandle(kListColumnsRecord, P("Liste"), stream.GetHandle()));
    ZEBCompteListHeader newer(*account, *list);
    EXPECT_EQ(newer.CountColumns(), 0u);
    newer.ColumnsChanged();
    EXPECT_TRUE(newer.IsShown(kListColCategorie));
}

TEST_F(ListViewTest, BalancesAndTotalsStrips)
{
    Add("Salaire", 100, 2, 1);
    Add("Carte", 20, 1, 2);
    Add("Prévision", 5, 0, 3);
    ZEBCompteListSoldesView soldes(*account, *list, nullptr, &host, 1, 0, 0, 800, 50, 20);
    ZEBStripFigure f;
    ASSERT_TRUE(soldes.GetPanelValue(5, 1, f));
    EXPECT_EQ(U(f.label), "Solde en banque");
    EXPECT_DOUBLE_EQ(f.amount, 100);
    EXPECT_EQ(f.colour, 5);
    soldes.GetPanelValue(5, 2, f);
    EXPECT_EQ(U(f.label), "Solde réel");
    EXPECT_DOUBLE_EQ(f.amount, 120);
    soldes.GetPanelValue(5, 3, f);
    EXPECT_EQ(U(f.label), "Solde final");
    EXPECT_DOUBLE_EQ(f.amount, 125);
    soldes.GetPanelValue(1, 2, f);
    EXPECT_EQ(U(f.label), "Report engagé");

    // Page 4 checks "Totaux" (item 5); choosing "Sommes" shows page 2.
    list->SetSoldesMode(4);
    platform.popUpChoice = 2;
    soldes.RunPageMenu();
    ASSERT_GE(platform.lastPopUpChecks.size(), 5u);
    EXPECT_TRUE(platform.lastPopUpChecks[4]);
    EXPECT_EQ(list->GetListPrefs()->soldesMode, 2);
    // "Masquer les soldes".
    const bool shown = list->GetListPrefs()->showSoldes != 0;
    platform.popUpChoice = 8;
    soldes.RunPageMenu();
    EXPECT_EQ(list->GetListPrefs()->showSoldes != 0, !shown);

    ZEBCompteListTotauxView totaux(*account, *list, nullptr, &host, 5, 0, 450, 800, 35, 17);
    ASSERT_TRUE(totaux.GetPanelValue(1, 4, f));
    EXPECT_EQ(U(f.label), "Total");
    EXPECT_DOUBLE_EQ(f.amount, 125);
    EXPECT_EQ(f.colour, 2);
    totaux.GetPanelValue(2, 1, f);
    EXPECT_EQ(U(f.label), "Dépense");
    EXPECT_DOUBLE_EQ(f.amount, 0);
    EXPECT_EQ(f.colour, 1);
    platform.popUpChoice = 2;
    totaux.RunPageMenu();
    EXPECT_EQ(list->GetListPrefs()->showMode, 1);
}

// Every change of the account redraws both strips at once, with the new figures.
TEST_F(ListViewTest, TheStripsFollowEveryChangeOfTheAccount)
{
    Add("Salaire", 770.03, kOpPointe, 1);
    ZEBCompteListSoldesView soldes(*account, *list, nullptr, &host, 1, 0, 0, 800, 50, 20);
    ZEBCompteListTotauxView totaux(*account, *list, nullptr, &host, 5, 0, 450, 800, 35, 17);
    list->SetSoldesMode(5);
    auto* top = static_cast<FakeNativeView*>(soldes.GetView());
    auto* bottom = static_cast<FakeNativeView*>(totaux.GetView());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    auto drawn = [](ZEBCompteListStrip& strip) {
        RecordingGraphicEnv env;
        strip.Draw(env, Rect{0, 0, 50, 800});
        std::string texts;
        for (const std::string& call : env.calls)
            if (call.rfind("DrawStringAt", 0) == 0)
                texts += call.substr(call.find(' ', call.find(' ', 13) + 1) + 1) + "|";
        return texts;
    };
    auto redrawn = [&](const char* what, const std::function<void()>& change, const char* top_text,
                       const char* bottom_text) {
        top->needsDisplay = 0;
        bottom->needsDisplay = 0;
        change();
        EXPECT_GT(top->needsDisplay, 0) << what;
        EXPECT_GT(bottom->needsDisplay, 0) << what;
        EXPECT_NE(drawn(soldes).find(top_text), std::string::npos) << what << ": " << drawn(soldes);
        EXPECT_NE(drawn(totaux).find(bottom_text), std::string::npos) << what << ": " << drawn(totaux);
    };
    UInt32 id = 0;
    redrawn("added", [&] { id = Add("Courses", -100, kOpEngage, 2); }, "670,03", "-100,00");
    Operation op;
    account->GetOperation(id, op);
    op.montant = -120;
    redrawn("changed", [&] { account->ModifyOperation(id, op); }, "650,03", "-120,00");
    op.status = kOpPointe;
    redrawn("ticked", [&] { account->ModifyOperation(id, op); }, "650,03", "650,03");
    redrawn("deleted", [&] { account->DeleteOperation(id); }, "770,03", "770,03");
}

TEST_F(ListViewTest, TheStatusStripShowsTheClickModesFigure)
{
    account->ResetAllSides();
    Add("Salaire", 150, 1, 1);
    Add("Courses", -50, 1, 2);
    ZEBCompteListBottomView bottom(*account, *list, nullptr, &host, 6, 0, 580, 800, 16, 17, true);
    list->SetClickMode(0);
    EXPECT_EQ(U(bottom.GetModeName()), "Édition");
    EXPECT_EQ(U(bottom.GetFigureText()), "Total saisi : 100,00 (-50,00 • +150,00)");
    // An entry redraws the strip with the new total.
    auto* native = static_cast<FakeNativeView*>(bottom.GetView());
    ASSERT_NE(native, nullptr);
    native->needsDisplay = 0;
    const UInt32 entered = Add("Pharmacie", -20, 1, 3);
    EXPECT_GT(native->needsDisplay, 0);
    EXPECT_EQ(U(bottom.GetFigureText()), "Total saisi : 80,00 (-70,00 • +150,00)");
    account->DeleteOperation(entered);
    list->SetClickMode(2);
    view->SelectAllLines(false);
    EXPECT_EQ(U(bottom.GetFigureText()), "Total sélectionné : 0,00");
    view->SelectOneLine(0);
    // A side that is zero shows "0,00", signless.
    EXPECT_EQ(U(bottom.GetFigureText()), "Total sélectionné : 150,00 (0,00 • +150,00)");
    view->SelectOneLine(1);
    EXPECT_EQ(U(bottom.GetFigureText()), "Total sélectionné : -50,00 (-50,00 • 0,00)");

    std::vector<UInt32> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(Add("Autre", -1, 1, SInt16(3 + i)));
    list->HideOperationRow(ids[0]);
    list->HideOperationRow(ids[1]);
    view->SelectOneLine(0);
    view->SelectLine(1, true);
    list->SetClickMode(3);
    EXPECT_EQ(U(bottom.GetFigureText()), "Opérations : 2 sélectionnées et 5 montrées sur 7");
    // The mode menu: "Pointage", then "Remise à zéro" deselects in mode 3.
    platform.popUpChoice = 4;
    bottom.RunModeMenu();
    EXPECT_EQ(list->GetClickMode(), 3);
    platform.popUpChoice = 6;
    bottom.RunModeMenu();
    EXPECT_FALSE(view->HasSelection());
    PString tip;
    Rect area{};
    EXPECT_TRUE(bottom.GetToolTip(Point{5, 10}, tip, area));
    EXPECT_EQ(U(tip), "Menu local permettant de choisir le mode de calcul du total affiché à droite.");
}

}  // namespace

namespace {

TEST_F(ListViewTest, TheContextualMenuAndTheValuesTheSelectedRowsShare)
{
    const UInt32 a = Add("Pain", -2, 1, 1);
    const UInt32 b = Add("Croissant", -3, 1, 2);
    Operation op;
    for (UInt32 id : {a, b}) {
        account->GetOperation(id, op);
        op.categorie = 0;
        op.mois = 4;
        account->ModifyOperation(id, op);
    }
    std::vector<ListDataItem> rows{list->GetRow(1), list->GetRow(2)};
    ZEBApplyToInfos infos;
    ASSERT_TRUE(list->CollectApplyToInfos(rows, infos));
    EXPECT_TRUE(infos.applyCategorie);
    EXPECT_TRUE(infos.applyMois);
    EXPECT_EQ(infos.mois, 4);
    EXPECT_FALSE(infos.applyLabel);
    EXPECT_TRUE(infos.applyStatus);
    EXPECT_FALSE(list->CollectApplyToInfos({}, infos));

    // The menu lists the commands the list handles; the first one is run.
    view->SelectOneLine(0);
    view->SelectLine(1, true);
    platform.popUpChoice = 1;
    commands.runs.clear();
    view->HandleContextualClick(0, Point{5, 5});
    EXPECT_EQ(commands.runs, (std::vector<CPCommand>{3000}));
    EXPECT_GT(platform.lastPopUpTitles.size(), 20u);
}

}  // namespace

namespace {

// The clip images drawn for the line, with the rectangle each is drawn in.
std::vector<std::string> ClipsOf(const RecordingGraphicEnv& env)
{
    std::vector<std::string> clips;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawImageNamed smallpicture_pj.tiff ", 0) == 0)
            clips.push_back(call.substr(36));
    return clips;
}

TEST_F(ListViewTest, AFileAttachedToALineShowsItsClipInTheLine)
{
    AddDeployedSplit();
    ASSERT_EQ(list->CountRows(), 4u);   // operation, sub-operation, remainder, operation
    ZEBCompteListHeader& header = list->GetHeader();
    ASSERT_FALSE(header.IsShown(kListColPJ));   // a new column set hides it

    // "Associer une pièce jointe..." on the split operation and its sub-operation.
    const std::string ticket = folder.Path("Ticket.pdf");
    folder.Write("Ticket.pdf", "%PDF-1.4");
    view->SelectOneLine(0);
    view->SelectLine(1, true);
    services.ExpectOpenFile(ticket);
    ASSERT_TRUE(list->RunCommand(3113));
    EXPECT_TRUE(header.IsShown(kListColPJ));

    // Each line drawn: the clip in the attachment column's icon square, only on the
    // lines that have a file.
    const Rect row{0, 0, 18, 800};
    // The attachment column ends where the label's begins.
    const SInt32 left = header.GetColumnLeft(header.IndexOfColumnId(kListColPJ));
    const SInt32 right = header.GetColumnLeft(header.IndexOfColumnId(kListColLibelle));
    ASSERT_GT(right, left);
    const bool expected[] = {true, true, false, false};
    for (SInt32 line = 1; line <= 4; ++line) {
        SCOPED_TRACE(line);
        RecordingGraphicEnv env;
        view->PrepareLine(line);
        view->DrawLine(env, line, row, false);
        const std::vector<std::string> clips = ClipsOf(env);
        ASSERT_EQ(clips.size(), expected[line - 1] ? 1u : 0u);
        if (clips.empty())
            continue;
        int top = 0, l = 0, bottom = 0, r = 0;
        std::istringstream(clips[0]) >> top >> l >> bottom >> r;
        EXPECT_EQ(r - l, bottom - top);
        EXPECT_GT(r - l, 0);
        EXPECT_GE(l, left);
        EXPECT_LE(r, right);
    }

    // Hidden again by the user, the column comes back with the next file attached.
    header.ToggleColumn(kListColPJ, false);
    view->SelectOneLine(3);
    services.ExpectOpenFile(ticket);
    ASSERT_TRUE(list->RunCommand(3113));
    EXPECT_TRUE(header.IsShown(kListColPJ));
}

} // namespace
