// The list-editor settings pages of an account and of the group in the main window,
// offscreen: their toolbars, menus, layout records, and the split pages' lower pane
// following the one record selected. Screenshots under /tmp.
#include <map>
#include <memory>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPDate.h"
#include "records/Mode.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/lists/CPListView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"

namespace {

std::string FirstItemOfMenu2()
{
    SInt32 ref = 0;
    PString text;
    if (CPMenuBar::Get() && CPMenuBar::Get()->GetMenuRefAt(2, ref))
        CPMenuBar::Get()->GetItemText(ref, CPMenuBar::Get()->CountMenuItems(ref), text);
    return text.ToUTF8();
}

class ListEditorPages : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    void SetUp() override { ZEBRegisterListEditorPages(); }
    void TearDown() override
    {
        ZEBUnregisterListEditorPages();
        ZEBPageFactory::Unregister(kZEBGroupKind, 1909);
        ShellTest::TearDown();
    }
    bool Open()
    {
        account = StartOnNewAccount();
        if (!account)
            return false;
        return ShowMainWindow();
    }
    ZEBListEditorPage* Page() { return dynamic_cast<ZEBListEditorPage*>(Window()->GetCurrentDisplay()); }
    ZEBListEditorPage* Show(SInt32 pageId, bool group = false)
    {
        if (!group && Window()->GetSelectedDocument() != 1001)
            Window()->SelectDocument(1001, true);
        if (group)
            Window()->ShowGroupPage(pageId);
        else
            Window()->ShowPage(pageId);
        QCoreApplication::processEvents();
        return Window()->GetCurrentPage() == pageId ? Page() : nullptr;
    }
    ResID AddMode(const char* name)
    {
        Mode m;
        m.type = 2;
        ZEBCompteModesSet* modes = account->GetModes();
        const ResID id = modes->UniqueID();
        modes->AddRecord(id, PString::FromUTF8(name), m, nullptr);
        return id;
    }
    // The list line (0-based) of a record of the account's modes.
    SInt32 LineOf(ZEBListEditorPage& /*page*/, ResID id)
    {
        CPDataViewer& viewer = dynamic_cast<CPDataViewer&>(*Window()->GetCurrentDisplay());
        const UInt32 row = viewer.RowOfId(id);
        UInt32 position = 0;
        return viewer.FindRowPosition(row, position) ? SInt32(position) - 1 : -1;
    }
};

TEST_F(ListEditorPages, ToolbarsOfTheMembers)
{
    ASSERT_TRUE(Open());
    const std::pair<SInt32, size_t> account[] = {{2905, 5}, {2907, 5}, {2909, 6}, {2401, 6}, {2912, 5}};
    for (auto [page, count] : account) {
        ZEBListEditorPage* shown = Show(page);
        ASSERT_NE(shown, nullptr) << page;
        EXPECT_EQ(shown->GetButtons().size(), count) << page;
    }
    // The group's: currencies six, master modes five, colours one.
    const std::pair<SInt32, size_t> group[] = {{1902, 6}, {1907, 5}, {1908, 1}};
    for (auto [page, count] : group) {
        ZEBListEditorPage* shown = Show(page, true);
        ASSERT_NE(shown, nullptr) << page;
        EXPECT_EQ(shown->GetButtons().size(), count) << page;
    }
    // The tree lists them under their folders.
    const std::vector<SInt32> tree = TreeIds(Window());
    for (SInt32 line : {ZEBMainWindowDocumentsView::PageLineId(kZEBGroupDocument, 1900),
                        ZEBMainWindowDocumentsView::PageLineId(kZEBGroupDocument, 1908)})
        EXPECT_NE(std::find(tree.begin(), tree.end(), line), tree.end()) << line;
}

TEST_F(ListEditorPages, MenusOfTheModesAndColoursPages)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(Show(2905), nullptr);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte", "Modes",
                                                "ZEB Money"}));
    EXPECT_EQ(FirstItemOfMenu2(), "Détail");   // 9201 ends with "Détail"
    // Categories and allocations: their menus titled after their sets.
    ASSERT_NE(Show(2902), nullptr);
    EXPECT_TRUE(BarTitles(Window()).contains(QString::fromUtf8("Catégories"))) << BarTitles(Window()).join(",").toStdString();
    ASSERT_NE(Show(2903), nullptr);
    EXPECT_TRUE(BarTitles(Window()).contains("Affectations")) << BarTitles(Window()).join(",").toStdString();
    // The colours page: no "Paramètres", menu 2 from 9201 all the same.
    ASSERT_NE(Show(1908, true), nullptr);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "ZEB Money"}));
    EXPECT_EQ(FirstItemOfMenu2(), "Détail");
    SInt32 ref = 0;
    EXPECT_FALSE(CPMenuBar::Get()->GetMenu(9200, ref));
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    EXPECT_EQ(FirstItemOfMenu2(), "Tout sélectionner");   // 130 back
}

TEST_F(ListEditorPages, LeavingAPlainAccountPageWritesItsDefaultLayoutRecord)
{
    ASSERT_TRUE(Open());
    ZEBModuleDisplayPrefsSet* prefs = account->GetModuleDisplayPrefs();
    ASSERT_NE(prefs, nullptr);
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_NE(Show(2907), nullptr);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    ASSERT_TRUE(prefs->ReadPageDisplay(1060, shown, divider, false));
    EXPECT_TRUE(shown);
    EXPECT_EQ(divider, -1);
}

TEST_F(ListEditorPages, TheLowerPaneFollowsTheOneRecordSelected)
{
    ASSERT_TRUE(Open());
    const ResID carte = AddMode("Carte");
    const ResID especes = AddMode("Espèces");
    for (const char* label : {"Essence", "Pain", "Cinéma"}) {
        Operation op = MakeOperation(label, -10, 0, CPMakeDate(3, 3, 2026));
        op.mode = std::string(label) == "Pain" ? especes : carte;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    ZEBListEditorPage* page = Show(2905);
    ASSERT_NE(page, nullptr);
    auto* display = Window()->GetCurrentDisplay();
    EXPECT_NE(dynamic_cast<ZEBMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
    CPDataViewerListView* list = page->GetPageListView();
    // One line: its operations, with a running total.
    list->SelectOneLine(LineOf(*page, carte));
    EXPECT_EQ(page->GetShownRecord(), carte);
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetOperations().size(), 2u);
    EXPECT_EQ(detail->LineTexts(2).back().ToUTF8(), "-20,00");
    QTest::qWait(700);   // the lower pane's cross-fade
    NativeOf(Window())->grab().save("/tmp/zeb_list_editor_modes.png");
    // The same line again: nothing rebuilt.
    dynamic_cast<CPDataViewer*>(display)->Refresh();
    EXPECT_EQ(display->GetSubDisplay(), detail);
    // Two lines: the hint, no record.
    list->SelectLine(LineOf(*page, especes), true);
    EXPECT_EQ(page->GetShownRecord(), 0);
    EXPECT_NE(dynamic_cast<ZEBMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
    list->SelectOneLine(LineOf(*page, especes));
    detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetOperations().size(), 1u);
}

TEST_F(ListEditorPages, TheSplitIsKeptInTheLayoutRecord)
{
    ASSERT_TRUE(Open());
    ZEBModuleDisplayPrefsSet* prefs = account->GetModuleDisplayPrefs();
    ASSERT_NE(Show(2905), nullptr);
    ZEBMainWindowDisplay* display = Window()->GetCurrentDisplay();
    display->GetSplitView()->SetDividerPosition(1, 240);
    display->CollapseBottomPane(false);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    bool shown = true;
    SInt32 divider = 0;
    ASSERT_TRUE(prefs->ReadPageDisplay(1066, shown, divider, false));
    EXPECT_FALSE(shown);
    EXPECT_EQ(divider, 240);
    // Back: still collapsed; opened, at the old place.
    ASSERT_NE(Show(2905), nullptr);
    display = Window()->GetCurrentDisplay();
    EXPECT_FALSE(display->IsBottomPaneShown());
    display->OpenBottomPane(false);
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(1), 240);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    // Records of 30 and 300.
    for (auto [stored, expected] : {std::pair{30, 50}, std::pair{300, 300}}) {
        prefs->WritePageDisplay(1066, true, stored);
        Window()->DropStatesOf(account);
        ASSERT_NE(Show(2905), nullptr);
        EXPECT_EQ(Window()->GetCurrentDisplay()->GetSplitView()->GetDividerPosition(1), expected) << stored;
        ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    }
}

TEST_F(ListEditorPages, RepairIsAlwaysEnabledAndTheRateUpdateLeavesForItsPage)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(Show(2909), nullptr);
    bool enabled = false, marked = false;
    ZEBMainWindowDisplay* display = Window()->GetCurrentDisplay();
    ASSERT_TRUE(display->GetCommandState(959, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(display->RunCommand(959));
    // The securities' update stays on its page.
    ASSERT_NE(Show(2401), nullptr);
    ASSERT_TRUE(Window()->GetCurrentDisplay()->GetCommandState(3203, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(Window()->GetCurrentPage(), 2401);
    // With a rate-update page, the currencies' button leaves for it.
    ZEBPageFactory::Register(kZEBGroupKind, 1909, [](const ZEBPageRequest& r) {
        return std::unique_ptr<ZEBMainWindowDisplay>(
            std::make_unique<ZEBMainWindowGroupeDisplay>(r.window, r.documentId, r.pageId, r.holder,
                                                         static_cast<ZEBUserPreferences*>(r.document)));
    });
    ASSERT_NE(Show(1902, true), nullptr);
    EXPECT_TRUE(Window()->GetCurrentDisplay()->RunCommand(2021));
    EXPECT_EQ(Window()->GetCurrentPage(), 1909);
}

} // namespace

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "records/OperationAuto.h"
#include "records/Categorie.h"
#include "records/OpPredefinie.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"

namespace {

TEST_F(ListEditorPages, PredefinedOperationsAreDrawnInTheirCategorysColour)
{
    ASSERT_TRUE(Open());
    const ResID category = AddTestCategory(*account, "Loisirs");
    Categorie record;
    account->GetCategories()->ReadRecord(category, record);
    record.colorID = 31;
    account->GetCategories()->WriteRecord(category, record);
    ZEBCompteOpPredsSet* preds = account->GetOpPreds();
    OpPredefinie coloured, plain;
    coloured.categorie = category;
    plain.categorie = 0;
    const ResID cinema = preds->UniqueID();
    preds->AddRecord(cinema, PString::FromUTF8("Cinéma"), coloured, nullptr);
    const ResID divers = preds->UniqueID();
    preds->AddRecord(divers, PString::FromUTF8("Divers"), plain, nullptr);
    OpPredefinie back;
    preds->ReadRecord(cinema, back);
    ASSERT_EQ(back.categorie, category);
    Categorie cat;
    account->GetCategories()->ReadRecord(category, cat);
    ASSERT_EQ(cat.colorID, 31);
    ASSERT_NE(Show(2907), nullptr);
    auto* provider = dynamic_cast<CPDataViewerResourceProvider*>(Window()->GetCurrentDisplay());
    ASSERT_NE(provider, nullptr);
    CPRGBColor colour31{};
    ASSERT_TRUE(Window()->GetUserPreferences()->GetColor(31, colour31));
    // Each row of the set in its order: only Cinéma's gets a colour, its category's.
    const std::string expected = "RGBForeColor " + ColorText(RGBColor{colour31.red, colour31.green, colour31.blue});
    std::vector<std::string> rows;
    for (SInt16 position = 1; position <= preds->Count(); ++position) {
        RecordingGraphicEnv env;
        provider->PrepareCellStyle(env, UInt32(position));
        Str255 name = {};
        preds->GetName(preds->IdAt(position, true), name);
        if (!env.calls.empty())
            rows.push_back(PString(name).ToUTF8() + (env.calls == std::vector<std::string>{expected} ? "" : "?"));
    }
    EXPECT_EQ(rows, std::vector<std::string>{"Cinéma"});

}

// "Montant" of the automatic operations reads as the amounts of the operations made.
TEST_F(ListEditorPages, AutomaticOperationsShowTheirAmountsAsTheOperationsMade)
{
    ASSERT_TRUE(Open());
    ZEBCompteOpAutosSet* autos = account->GetOpAutos();
    struct Auto {
        const char* name;
        const char* amount;
        UInt8 side;
    };
    for (const Auto& a : {Auto{"Loyer", "750", 0}, Auto{"Salaire", "2500", 1}}) {
        OperationAuto record;
        record.debCred = a.side;
        PString::FromUTF8(a.amount).CopyTo(record.montant);
        autos->AddRecord(autos->UniqueID(), PString::FromUTF8(a.name), record, nullptr);
    }
    ZEBListEditorPage* page = Show(2906);
    ASSERT_NE(page, nullptr);
    CPDataViewerListView* list = page->GetPageListView();
    ASSERT_NE(list, nullptr);
    std::map<std::string, std::string> shown;
    for (SInt32 line = 1; line <= list->CountLines(); ++line) {
        PString name, amount;
        list->PrepareLine(line);
        list->GetCellText(line, 1, name);
        list->GetCellText(line, 19, amount);
        shown[name.ToUTF8()] = amount.ToUTF8();
    }
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"Loyer", "-750,00"}, {"Salaire", "2 500,00"}}));
    NativeOf(Window())->grab().save("/tmp/zeb_list_editor_autos.png");
}

} // namespace

#include "group/ZEBUserCategoriesSet.h"
#include "reports/group/ZEBUserListeAllCategories.h"

namespace {

// The group's categories and allocations pages: the list over the upper third with the
// toolbar and menus of its set, the lower pane listing the record's operations over the
// group's accounts, and the layout record kept in the group.
TEST_F(ListEditorPages, TheGroupsCategoriesAndAllocationsPages)
{
    ASSERT_TRUE(Open());
    ZEBUserPreferences* group = app->Group();
    Categorie master;
    Categorie::Init(master);
    const ResID loisirs = group->GetCategories()->UniqueID();
    group->GetCategories()->AddRecord(loisirs, PString::FromUTF8("Loisirs"), master, nullptr);
    const ResID own = AddTestCategory(*account, "Loisirs");
    for (const char* label : {"Cinéma", "Concert"}) {
        Operation op = MakeOperation(label, -15, 0, CPMakeDate(3, 3, 2026));
        op.categorie = own;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }

    ZEBListEditorPage* page = Show(1903, true);
    ASSERT_NE(page, nullptr);
    ZEBMainWindowDisplay* display = Window()->GetCurrentDisplay();
    EXPECT_EQ(page->GetButtons().size(), 5u);
    EXPECT_TRUE(BarTitles(Window()).contains(QString::fromUtf8("Catégories"))) << BarTitles(Window()).join(",").toStdString();
    EXPECT_EQ(FirstItemOfMenu2(), "Détail");
    EXPECT_EQ(group->GetCategoriesList(), dynamic_cast<ZEBUserListeAllCategories*>(display));
    EXPECT_NE(dynamic_cast<ZEBUserCategoriesListView*>(page->GetPageListView()), nullptr);
    // First showing without a layout record: the list takes the upper third.
    const SInt32 height = SInt32(CPRectHeight(display->GetSplitView()->GetContainerRect()));
    EXPECT_NEAR(display->GetSplitView()->GetDividerPosition(1), height / 3, 2);
    EXPECT_NE(dynamic_cast<ZEBMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);

    // Loisirs selected: its two operations in the account, with their running total.
    CPDataViewer& viewer = dynamic_cast<CPDataViewer&>(*display);
    UInt32 position = 0;
    ASSERT_TRUE(viewer.FindRowPosition(viewer.RowOfId(loisirs), position));
    page->GetPageListView()->SelectOneLine(SInt32(position) - 1);
    EXPECT_EQ(page->GetShownRecord(), loisirs);
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetGroupFilter(), nullptr);
    ASSERT_EQ(detail->GetGroupRows().size(), 2u);
    EXPECT_EQ(detail->LineTexts(2).back().ToUTF8(), "-30,00");
    QTest::qWait(700);   // the lower pane's cross-fade
    NativeOf(Window())->grab().save("/tmp/zeb_list_editor_group_categories.png");

    // Leaving writes the group's record 1036; the allocations page has its own set's menu.
    display->GetSplitView()->SetDividerPosition(1, 200);
    ASSERT_NE(Show(1904, true), nullptr);
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_TRUE(group->GetModuleDisplayPrefs()->ReadPageDisplay(1036, shown, divider, false));
    EXPECT_TRUE(shown);
    EXPECT_EQ(divider, 200);
    EXPECT_EQ(group->GetCategoriesList(), nullptr);
    EXPECT_EQ(Page()->GetButtons().size(), 5u);
    EXPECT_TRUE(BarTitles(Window()).contains("Affectations")) << BarTitles(Window()).join(",").toStdString();
    // Back on the categories: the divider where it was left.
    ASSERT_NE(Show(1903, true), nullptr);
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetSplitView()->GetDividerPosition(1), 200);
}

} // namespace

#include "group/ZEBUserPostesSet.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/dataviewer/CPDataViewer.h"
#include "ui/lists/CPListHeader.h"
#include "reports/details/ZEBUserBudgetDetailFilter.h"
#include "reports/group/ZEBUserPostesListe.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPMessageView.h"

namespace {

std::vector<std::string> Menu2Items()
{
    std::vector<std::string> items;
    SInt32 ref = 0;
    CPMenuBar* bar = CPMenuBar::Get();
    if (!bar || !bar->GetMenuRefAt(2, ref))
        return items;
    for (SInt16 i = 1; i <= bar->CountMenuItems(ref); ++i) {
        PString text;
        bar->GetItemText(ref, i, text);
        items.push_back(text.ToUTF8());
    }
    return items;
}

// The group's budget items page: four toolbar items, its own "Édition" with the
// associated categories, the three-line hint, and the detail of the one item selected
// over the group's accounts, the closed ones of the module opened first.
TEST_F(ListEditorPages, TheGroupsBudgetItemsPage)
{
    ASSERT_TRUE(Open());
    ZEBUserPreferences* group = app->Group();
    Categorie master;
    Categorie::Init(master);
    group->GetCategories()->AddRecord(group->GetCategories()->UniqueID(), PString::FromUTF8("Loisirs"), master,
                                      nullptr);
    ASSERT_TRUE(group->MoveCategoryToBudgetItem(PString::FromUTF8("Loisirs"), PString::FromUTF8("Sorties"), true));
    // In the colours "Budgété" and "Réalisé".
    for (auto [name, colour] : {std::pair{"Courses", 6}, std::pair{"Logement", 7}}) {
        Str255 text = {};
        PString::FromUTF8(name).CopyTo(text);
        Poste poste;
        poste.colorID = CPResID(colour);
        group->GetPostes()->AddWithItems(group->GetPostes()->UniqueID(), text, poste, CPArray_T<BudgetItem>(),
                                         nullptr);
    }
    const ResID sorties = group->GetPostes()->IdByName(PString::FromUTF8("Sorties"));
    ASSERT_NE(sorties, 0);
    const ResID own = AddTestCategory(*account, "Loisirs");
    for (auto [label, amount] : {std::pair{"Cinéma", -15.0}, std::pair{"Concert", -40.0}}) {
        Operation op = MakeOperation(label, amount, 0, CPMakeDate(3, 3, 2026));
        op.categorie = own;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }

    ZEBListEditorPage* page = Show(1905, true);
    ASSERT_NE(page, nullptr);
    ZEBMainWindowDisplay* display = Window()->GetCurrentDisplay();
    // Add, delete, edit and the default columns: no sort.
    ASSERT_EQ(page->GetButtons().size(), 4u);
    std::vector<CPCommand> commands;
    for (CPButton* button : page->GetButtons())
        commands.push_back(button->GetCommand());
    EXPECT_EQ(commands, (std::vector<CPCommand>{950, 952, 951, 600}));
    EXPECT_TRUE(BarTitles(Window()).contains("Postes")) << BarTitles(Window()).join(",").toStdString();
    const std::vector<std::string> edition = Menu2Items();
    EXPECT_NE(std::find(edition.begin(), edition.end(), "Catégories associées"), edition.end());
    EXPECT_EQ(edition.back(), "Détail");
    EXPECT_NE(dynamic_cast<ZEBUserPostesListView*>(page->GetPageListView()), nullptr);
    const SInt32 height = SInt32(CPRectHeight(display->GetSplitView()->GetContainerRect()));
    EXPECT_NEAR(display->GetSplitView()->GetDividerPosition(1), height / 3, 2);
    auto* hint = dynamic_cast<ZEBMainWindowMessageSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetMessageView()->GetText().ToUTF8(), "Cliquez sur une ligne pour voir les opérations associées.\r"
                                           "Double cliquez dans la colonne Catégories pour modifier\r"
                                           "la liste des catégories associées à un poste.");
    QTest::qWait(700);
    NativeOf(Window())->grab().save("/tmp/zeb_list_editor_group_postes.png");
    {
        // The colour column holds its swatch (27 points) and its colour's name whole.
        CPDataViewer& shown = dynamic_cast<CPDataViewer&>(*display);
        std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
        ASSERT_NE(env, nullptr);
        env->SetFont(UInt16(shown.GetFontID()), UInt16(shown.GetFontSize()), kCPPlainFace, 1);
        CPDataViewerListView* rows = page->GetPageListView();
        CPListHeader* header = rows->GetHeader();
        ASSERT_NE(header, nullptr);
        CPListHeaderColumnID id = 0;
        bool visible = false;
        UInt16 width = 0;
        CPListHeaderStyle style = 0;
        ASSERT_TRUE(header->GetColumnLayout(header->IndexOfColumnId(2), id, visible, width, style));
        ASSERT_GT(rows->CountLines(), 0);
        for (SInt32 line = 1; line <= rows->CountLines(); ++line) {
            PString text;
            rows->GetCellText(line, 2, text);
            EXPECT_LE(env->StringWidth(text) + 27 + 8, width) << text.ToUTF8();
        }
    }

    // "Sorties" selected: its two operations, with their running total.
    CPDataViewer& viewer = dynamic_cast<CPDataViewer&>(*display);
    UInt32 position = 0;
    ASSERT_TRUE(viewer.FindRowPosition(viewer.RowOfId(sorties), position));
    page->GetPageListView()->SelectOneLine(SInt32(position) - 1);
    EXPECT_EQ(page->GetShownRecord(), sorties);
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(dynamic_cast<ZEBUserPosteDetailFilter*>(detail->GetGroupFilter()), nullptr);
    ASSERT_EQ(detail->GetGroupRows().size(), 2u);
    EXPECT_EQ(detail->LineTexts(2).back().ToUTF8(), "-55,00");
    EXPECT_TRUE(group->AreModuleAccountsOpen(1));
    // 9052 wants exactly one line.
    bool enabled = false, marked = false;
    ASSERT_TRUE(display->GetCommandState(9052, enabled, marked));
    EXPECT_TRUE(enabled);
    QTest::qWait(700);
    NativeOf(Window())->grab().save("/tmp/zeb_list_editor_group_postes_detail.png");

    // Leaving writes the group's record 1055.
    display->GetSplitView()->SetDividerPosition(1, 180);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    ASSERT_NE(Show(1903, true), nullptr);
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_TRUE(group->GetModuleDisplayPrefs()->ReadPageDisplay(1055, shown, divider, false));
    EXPECT_TRUE(shown);
    EXPECT_EQ(divider, 180);
    const std::vector<std::string> categories = Menu2Items();
    EXPECT_EQ(std::find(categories.begin(), categories.end(), "Catégories associées"), categories.end());
}

} // namespace
