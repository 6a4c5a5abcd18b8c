// The table view on the fake platform: settings and their messages, selection by clicks
// and keys, copy, export, menus, commands, drawing, cursors and the click tracking.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CPPlatformBridges.h"
#include "tests/ui/TableViewTestSupport.h"
#include "ui/menus/CPMenu.h"

namespace {

using Item = CPTableSelectionItem;

std::vector<Item> Items(CPTableSelection& s)
{
    std::vector<Item> items;
    Item anchor;
    s.CopyItems(items, anchor);
    return items;
}

std::string Join(const std::vector<std::string>& fields, char separator)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? std::string(1, separator) : std::string()) + fields[i];
    return out;
}

bool Recorded(const RecordingGraphicEnv& env, const std::string& call)
{
    return std::find(env.calls.begin(), env.calls.end(), call) != env.calls.end();
}

// The texts drawn, for failure messages.
std::string Drawn(const RecordingGraphicEnv& env)
{
    std::string out;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawTextInBox", 0) == 0)
            out += call + "; ";
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// ---- settings -----------------------------------------------------------------------------

struct RaiseCase {
    SInt16 textSize, height, expected;
};

TEST_F(TableViewFixture, DisplayInfosRaiseHeightsBelowTheTextSize)
{
    for (RaiseCase c : {RaiseCase{30, 20, 39}, RaiseCase{24, 20, 31}, RaiseCase{12, 20, 20}, RaiseCase{12, 12, 15}}) {
        CPTableDisplayInfos infos;
        infos.TextSize = c.textSize;
        infos.RowHeight = c.height;
        infos.ColumnHeaderHeight = c.height;
        view->SetDisplayInfos(infos);
        EXPECT_EQ(view->GetRowHeight(1), c.expected) << c.textSize << " " << c.height;
        EXPECT_EQ(view->GetHeaderSize(1), c.expected) << c.textSize << " " << c.height;
    }
}

TEST_F(TableViewFixture, DisplayInfosSizeTheStripsAndTheCells)
{
    ViewMessages messages;
    view->AttachListener(&messages);
    CPTableDisplayInfos infos;
    infos.ColumnWidth = 80;
    infos.RowHeaderWidth = 150;
    view->SetDisplayInfos(infos);
    EXPECT_EQ(messages.Codes(), std::vector<SInt32>{kCPTableViewDisplayInfos});
    EXPECT_EQ(Cells().GetWidth(), 6 * 80);
    EXPECT_EQ(Cells().GetHeight(), 4 * 20);
    EXPECT_EQ(Columns().GetWidth(), 480);
    EXPECT_EQ(Columns().GetHeight(), 20);
    EXPECT_EQ(Rows().GetWidth(), 150);
    EXPECT_EQ(Rows().GetHeight(), 80);
    EXPECT_FALSE(platform.TablePeerOf(view.get())->nativeView->isHidden());
    EXPECT_FLOAT_EQ(platform.TablePeerOf(view.get())->horizontalLine, 80);
}

TEST_F(TableViewFixture, NumberOfLinesScalesTheRowHeight)
{
    ViewMessages messages;
    view->AttachListener(&messages);
    view->SetNbOfLines(3);
    EXPECT_EQ(view->GetRowHeight(1), 60);
    ASSERT_EQ(messages.Codes(), (std::vector<SInt32>{kCPTableViewRowHeight, kCPTableViewNbOfLines}));
    EXPECT_EQ(messages.messages[1].lines.oldCount, 1);
    EXPECT_EQ(messages.messages[1].lines.newCount, 3);
    view->SetNbOfLines(1);
    EXPECT_EQ(view->GetRowHeight(1), 20);
}

TEST_F(TableViewFixture, SizeSettersSendTheirMessages)
{
    ViewMessages messages;
    view->AttachListener(&messages);
    view->SetHeaderSize(0, 140);
    view->SetHeaderSize(1, 25);
    view->SetColumnWidth(3, 90);
    view->SetColumnWidth(3, 90);   // unchanged: no message
    view->SetRowHeight(2, 22);
    view->SetHeaderSizeLimits(0, 30, 200);
    view->SetHeaderSizeLimits(1, 15, 50);
    view->SetCellSizeLimits(20, 150, 12, 60);   // only the row pair changes
    EXPECT_EQ(messages.Codes(), (std::vector<SInt32>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(messages.messages[2].size.column, 3);
    EXPECT_EQ(messages.messages[2].size.size, 90);
    EXPECT_EQ(messages.messages[6].size.minimum, 12);
    EXPECT_EQ(messages.messages[6].size.maximum, 60);
    EXPECT_EQ(view->GetHeaderSize(2), 0);
}

struct DividerCase {
    bool on;
    SInt16 index;
    bool expected;
};

TEST_F(TableViewFixture, DividersEveryThirdLine)
{
    for (DividerCase c : {DividerCase{true, 1, true}, DividerCase{true, 4, true}, DividerCase{true, 7, true},
                          DividerCase{true, 10, true}, DividerCase{true, 2, false}, DividerCase{true, 3, false},
                          DividerCase{true, 5, false}, DividerCase{false, 1, false}, DividerCase{false, 4, false}}) {
        CPTableDisplayInfos infos;
        view->GetDisplayInfos(infos);
        infos.Dividers = c.on;
        view->SetDisplayInfos(infos);
        EXPECT_EQ(view->HasDivider(0, c.index), c.expected) << c.on << " " << c.index;
        EXPECT_EQ(view->HasDivider(1, c.index), c.expected) << c.on << " " << c.index;
    }
}

struct RangeCase {
    const char* what;
    void (*set)(CPTableDisplayInfos&);
    bool (*check)(const CPTableDisplayInfos&);
};

TEST(TableDisplayInfos, StoredRecordsAreBroughtIntoRange)
{
    const RangeCase cases[] = {
        {"minimum above maximum", [](CPTableDisplayInfos& i) { i.ColumnWidthMin = 200; i.ColumnWidthMax = 50; },
         [](const CPTableDisplayInfos& i) { return i.ColumnWidthMin == 20 && i.ColumnWidthMax == 150; }},
        {"minimum below 1", [](CPTableDisplayInfos& i) { i.RowHeightMin = 0; i.RowHeightMax = 0; i.RowHeight = 0; },
         [](const CPTableDisplayInfos& i) { return i.RowHeightMin == 10 && i.RowHeightMax == 60 && i.RowHeight == 10; }},
        {"size above its maximum", [](CPTableDisplayInfos& i) { i.RowHeaderWidth = 900; },
         [](const CPTableDisplayInfos& i) { return i.RowHeaderWidth == 300; }},
        {"size below its minimum", [](CPTableDisplayInfos& i) { i.ColumnHeaderHeight = -4; },
         [](const CPTableDisplayInfos& i) { return i.ColumnHeaderHeight == 10; }},
        {"too many lines", [](CPTableDisplayInfos& i) { i.NbOfLines = 7; },
         [](const CPTableDisplayInfos& i) { return i.NbOfLines == 3; }},
        {"no line", [](CPTableDisplayInfos& i) { i.NbOfLines = 0; },
         [](const CPTableDisplayInfos& i) { return i.NbOfLines == 1; }},
        {"text size 0", [](CPTableDisplayInfos& i) { i.TextSize = 0; },
         [](const CPTableDisplayInfos& i) { return i.TextSize == 12; }},
        {"switch bytes", [](CPTableDisplayInfos& i) { i.Dividers = 9; },
         [](const CPTableDisplayInfos& i) { return i.Dividers == 1; }},
        {"a record in range stays", [](CPTableDisplayInfos& i) { i.ColumnWidth = 77; i.TextSize = 14; },
         [](const CPTableDisplayInfos& i) { return i.ColumnWidth == 77 && i.TextSize == 14; }},
    };
    for (const RangeCase& c : cases) {
        CPTableDisplayInfos infos;
        c.set(infos);
        CPTableDisplayInfosInRange(infos);
        EXPECT_TRUE(c.check(infos)) << c.what;
    }
}

// ---- selection ----------------------------------------------------------------------------

TEST_F(TableViewFixture, CommandClicksToggleRows)
{
    Click(&Rows(), RowPoint(2));
    Click(&Rows(), RowPoint(4), kCPCmdKey);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{{0, 2}, {0, 4}}));
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kRows);
    Click(&Rows(), RowPoint(2), kCPCmdKey);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{{0, 4}}));
    EXPECT_EQ(Selection().GetAnchor(), (Item{0, 0}));
    Click(&Cells(), CellPoint(3, 1));
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{{3, 1}}));
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kCells);
}

TEST_F(TableViewFixture, ShiftClicksOfRowsAndColumns)
{
    Click(&Rows(), RowPoint(1));
    Click(&Rows(), RowPoint(3), kCPShiftKey);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{{0, 1}}));
    Click(&Columns(), ColumnPoint(2));
    Click(&Columns(), ColumnPoint(5), kCPShiftKey);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{{5, 0}}));
    for (SInt16 r = 1; r <= 4; ++r)
        EXPECT_TRUE(Selection().IsCellSelected(5, r));
    EXPECT_FALSE(Selection().IsCellSelected(4, 1));
}

struct KeyCase {
    UInt16 key;
    Item start, expected;
};

TEST_F(TableViewFixture, KeysMoveTheSelection)
{
    const KeyCase cases[] = {
        {1, {4, 3}, {1, 1}},   // Home
        {4, {2, 2}, {6, 4}},   // End
        {28, {3, 2}, {2, 2}}, {29, {3, 2}, {4, 2}}, {30, {3, 2}, {3, 1}}, {31, {3, 2}, {3, 3}},
        {12, {3, 2}, {3, 4}},  // page down, clamped
        {11, {3, 3}, {3, 1}},  // page up, clamped
        {28, {1, 1}, {1, 1}},
    };
    for (const KeyCase& c : cases) {
        Selection().SelectCell(c.start.column, c.start.row, 0);
        CPKeyEvent key;
        key.navigationCode = c.key;
        EXPECT_TRUE(Peer(&Cells()).SendKey(key));
        EXPECT_EQ(Items(Selection()), (std::vector<Item>{c.expected})) << c.key;
    }
    CPKeyEvent other;
    other.text = PString("a");
    EXPECT_FALSE(Peer(&Cells()).SendKey(other));
}

TEST_F(TableViewFixture, MovingRowAndColumnAnchors)
{
    Selection().SelectRow(2, 0);
    Selection().MoveBy(0, 5, 0);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{0, 4}}));
    Selection().SelectColumn(3, 0);
    Selection().MoveBy(-5, 0, 0);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{1, 0}}));
    Selection().SelectAll();
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kNothing);
    Selection().MoveBy(1, 1, 0);
    EXPECT_EQ(Selection().CountItems(), 0);
}

TEST_F(TableViewFixture, SelectionChangesRedrawTheirRectanglesAndNotify)
{
    ViewMessages messages;
    view->AttachListener(&messages);
    FakeNativeView& cells = *Peer(&Cells()).nativeView;
    cells.needsDisplayRects.clear();
    Selection().SelectCell(2, 3, 0);
    EXPECT_EQ(cells.needsDisplayRects.back(), (Rect{40, 100, 60, 200}));
    ASSERT_FALSE(messages.messages.empty());
    for (size_t i = 0; i < messages.messages.size(); ++i) {
        // Every selection notice is followed by a command-state notice.
        EXPECT_EQ(messages.messages[i].kind, i % 2 ? OSType('CMDN') : kCPTableViewMessage);
        EXPECT_EQ(messages.messages[i].code, i % 2 ? 1 : kCPTableViewSelection);
    }
    Selection().SelectRow(9, 0);   // beyond the rows: nothing at all
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kCells);
}

TEST_F(TableViewFixture, SetItemsTakesTheKindFromTheItems)
{
    Selection().SetItems({{0, 2}, {0, 3}}, Item{0, 3});
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kRows);
    Selection().Clear();
    Selection().SetItems({{4, 0}, {2, 1}}, Item{2, 1});
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kCells);
    EXPECT_EQ(Selection().GetAnchor(), (Item{2, 1}));
}

// ---- copy and export ----------------------------------------------------------------------

TEST_F(TableViewFixture, CopyOfTheWholeTable)
{
    EXPECT_TRUE(view->TryCommand(kCPTableCopyCommand));
    auto texts = ReadTexts(table);
    std::vector<std::string> titles{""};
    for (int c = 1; c <= 6; ++c)
        titles.push_back("Col " + std::to_string(c));
    std::string expected = Join(titles, '\t') + "\r";
    for (int r = 0; r < 4; ++r)
        expected += "Ligne " + std::to_string(r + 1) + "\t" + Join(texts[size_t(r)], '\t') + "\r";
    EXPECT_EQ(Pasteboard(), expected);
}

TEST_F(TableViewFixture, CopyOfSelectedColumnsIsOneValuePerLine)
{
    Click(&Columns(), ColumnPoint(2));
    Click(&Columns(), ColumnPoint(5), kCPCmdKey);
    EXPECT_TRUE(view->TryCommand(kCPTableCopyCommand));
    auto texts = ReadTexts(table);
    std::string expected = "Col 2\rCol 5\r";
    for (int r = 0; r < 4; ++r)
        expected += texts[size_t(r)][1] + "\r" + texts[size_t(r)][4] + "\r";
    EXPECT_EQ(Pasteboard(), expected);
}

TEST_F(TableViewFixture, CopyOfRowsAndOfOneCell)
{
    auto texts = ReadTexts(table, 1);
    Click(&Rows(), RowPoint(3));
    view->CopyLineText(1);
    EXPECT_EQ(Pasteboard(), "Ligne 3\t" + Join(texts[2], '\t') + "\r");
    Click(&Cells(), CellPoint(4, 2));
    view->CopyLineText(2);
    EXPECT_EQ(Pasteboard(), ReadTexts(table, 2)[1][3]);
}

TEST_F(TableViewFixture, CopyIsUTF8)
{
    columns.prefix = "Échéance";
    view->CopyLineText(1);
    EXPECT_EQ(Pasteboard().substr(0, 13), "\tÉchéance 1");
}

TEST_F(TableViewFixture, ExportReplacesTheChosenFileWhole)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "zeb_tableview_export";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string path = (folder / "export.txt").string();
    std::ofstream(path) << "an older and much longer text than the table will write";
    services.ExpectSaveFile(path, true, true);
    Click(&Rows(), RowPoint(1));
    EXPECT_TRUE(view->TryCommand(kCPTableExportCommand));
    services.VerifyAllConsumed();
    EXPECT_EQ(ReadFile(path), "Ligne 1\t" + Join(ReadTexts(table)[0], '\t') + "\r");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST_F(TableViewFixture, ExportErrorIsAlertedAndCancelDoesNothing)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "zeb_tableview_export_error";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string blocker = (folder / "notafolder").string();
    std::ofstream(blocker) << "kept";
    services.ExpectSaveFile(blocker + "/export.txt").ExpectAlert("Erreur");
    EXPECT_TRUE(view->TryCommand(kCPTableExportCommand));
    services.ExpectSaveFile("", false);
    EXPECT_TRUE(view->TryCommand(kCPTableExportCommand));
    services.VerifyAllConsumed();
    EXPECT_EQ(ReadFile(blocker), "kept");
    fs::remove_all(folder);
}

// ---- menus --------------------------------------------------------------------------------

TEST_F(TableViewFixture, CornerMenuWithOneValueLine)
{
    Click(&*view->GetTopLeftView(), Point{5, 5});
    ASSERT_EQ(platform.popUps, 1);
    EXPECT_EQ(platform.lastPopUpTitles,
              (std::vector<std::string>{"Tout sélectionner", "-", "Police", "Taille", "-",
                                        "Largeurs et hauteurs par défaut", "Ajuster rangées et colonnes",
                                        "Ajuster les colonnes", "Ajuster les rangées", "-", "Afficher les séparateurs",
                                        "Afficher les symboles des lignes", "-", "Permuter rangées et colonnes", "-",
                                        "Copier la ligne Prévu", "-", "Exporter la ligne Prévu"}));
    EXPECT_FALSE(platform.lastPopUpChecks[10]);
    EXPECT_TRUE(platform.lastPopUpChecks[11]);
    EXPECT_FALSE(platform.lastPopUpChecks[13]);
    view->ToggleDividers();
    view->ToggleLineSymbols();
    view->SwapRowsAndColumns();
    Click(&*view->GetTopLeftView(), Point{5, 5});
    EXPECT_TRUE(platform.lastPopUpChecks[10]);
    EXPECT_FALSE(platform.lastPopUpChecks[11]);
    EXPECT_TRUE(platform.lastPopUpChecks[13]);
}

TEST_F(TableViewFixture, CornerMenuWithTwoValueLinesExportsFromItem19)
{
    view->SetNbOfLines(2);
    CPMenu menu;
    EXPECT_EQ(view->BuildContextualMenu(menu), 20);
    services.ExpectSaveFile("", false);
    platform.popUpChoice = 19;
    Click(&*view->GetTopLeftView(), Point{5, 5});
    services.VerifyAllConsumed();
    platform.popUpChoice = 17;   // copy line 2
    Click(&*view->GetTopLeftView(), Point{5, 5});
    EXPECT_EQ(Pasteboard().substr(0, 7), "\tCol 1\t");
    EXPECT_NE(Pasteboard().find(ReadTexts(table, 2)[0][0]), std::string::npos);
}

TEST_F(TableViewFixture, CornerMenuChoices)
{
    platform.popUpChoice = 11;
    Click(&*view->GetTopLeftView(), Point{5, 5});
    EXPECT_TRUE(view->HasDivider(0, 1));
    platform.popUpChoice = 4;   // "Taille", then 24 in the sizes menu
    SInt16 item = 0;
    ASSERT_TRUE(view->GetSizesMenu()->FindItemByText(PString("24"), item));
    platform.popUpSubChoice = item;
    Click(&*view->GetTopLeftView(), Point{5, 5});
    SInt16 font = -1, size = 0;
    view->GetTextFont(font, size);
    EXPECT_EQ(size, 24);
    platform.popUpChoice = 3;   // "Police", then Times
    platform.popUpSubChoice = 2;
    Click(&*view->GetTopLeftView(), Point{5, 5});
    view->GetTextFont(font, size);
    EXPECT_EQ(font, SInt16(FontIDWithName("Times")));
    platform.popUpChoice = 1;
    Selection().SelectRow(1, 0);
    Click(&*view->GetTopLeftView(), Point{5, 5});
    EXPECT_EQ(Selection().GetKind(), CPTableSelection::kNothing);
}

TEST_F(TableViewFixture, EntryAndCellMenus)
{
    view->SetNbOfLines(2);
    CPMenu entry;
    EXPECT_EQ(view->BuildHeaderEntryMenu(&Rows(), entry, 1), 5);
    view->SetNbOfLines(1);
    view->SetNbOfLines(0);   // at least one line
    EXPECT_EQ(view->GetNbOfLines(), 1);
    table.lines.clear();
    CPMenu cell;
    EXPECT_EQ(view->BuildCopyMenu(Item{1, 1}, cell), 3);
}

// ---- commands -----------------------------------------------------------------------------

TEST_F(TableViewFixture, CommandStatesFollowTheSelection)
{
    bool enabled = false, marked = false;
    Selection().SelectRow(2, 0);
    EXPECT_TRUE(view->GetCommandState(kCPTableCellDetailCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(view->GetCommandState(kCPTableRowDetailCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(view->GetCommandState(kCPTableChartCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(view->RunCommand(kCPTableCellDetailCommand));
    Selection().SelectCell(2, 3, 0);
    EXPECT_TRUE(view->GetCommandState(kCPTableCellDetailCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(view->GetCommandState(kCPTableColumnDetailCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    for (CPCommand always : {kCPTableResetSizesCommand, kCPTableCopyCommand, kCPTableExportCommand}) {
        EXPECT_TRUE(view->GetCommandState(always, enabled, marked));
        EXPECT_TRUE(enabled);
    }
    EXPECT_FALSE(view->GetCommandState(904, enabled, marked));
    EXPECT_FALSE(view->RunCommand(904));
}

TEST_F(TableViewFixture, CellDetailAsksTheTableAndFreesTheFilter)
{
    Selection().SelectCell(2, 3, 0);
    EXPECT_TRUE(view->RunCommand(kCPTableCellDetailCommand));
    EXPECT_TRUE(view->RunCommand(kCPTableCellOpenCommand));
    EXPECT_EQ(table.requests, (std::vector<LinesTable::Request>{{3, 2, 0, 1}, {3, 2, 0, 0}}));
    EXPECT_EQ(CountedFilter::alive, 0);
    EXPECT_EQ(view->OpenCell(2, 3, 1, 1), 2 + 3 * 6);
    table.hasFilters = false;
    EXPECT_EQ(view->OpenCell(2, 3, 1, 1), 0);
    Click(&Cells(), CellPoint(5, 4), 0, 2);
    EXPECT_EQ(table.requests.back(), (LinesTable::Request{4, 5, 0, 1}));
}

TEST_F(TableViewFixture, OpeningHeaderEntriesMapsThem)
{
    EXPECT_EQ(view->OpenHeaderEntry(0, 3, 1), 3);
    EXPECT_EQ(view->OpenHeaderEntry(1, 5, 1), 5);
}

// ---- swapping -----------------------------------------------------------------------------

TEST_F(TableViewFixture, SwappingExchangesHeadersAndFlipsTheSwitch)
{
    EXPECT_EQ(view->GetOrientation(), 0);
    view->SwapRowsAndColumns();
    EXPECT_EQ(view->GetOrientation(), 1);
    EXPECT_TRUE(view->GetSwapRowsAndColumns());
    EXPECT_EQ(view->CountRows(), 6);
    EXPECT_EQ(view->CountColumns(), 4);
    view->OpenCell(1, 2, 0, 1);
    EXPECT_EQ(table.requests.back(), (LinesTable::Request{1, 2, 0, 1}));
    view->ResetSizes();
    EXPECT_TRUE(view->GetSwapRowsAndColumns());
    EXPECT_EQ(view->GetOrientation(), 1);
    view->SwapRowsAndColumns();
    EXPECT_EQ(view->GetOrientation(), 0);
    EXPECT_FALSE(view->GetSwapRowsAndColumns());
    view->OpenCell(1, 2, 0, 1);
    EXPECT_EQ(table.requests.back(), (LinesTable::Request{2, 1, 0, 1}));
}

TEST_F(TableViewFixture, SwappedCopyReadsExchangedCells)
{
    view->SwapRowsAndColumns();
    Selection().SelectCell(3, 5, 0);   // displayed column 3, row 5: table row 3, column 5
    view->CopyLineText(1);
    EXPECT_EQ(Pasteboard(), ReadTexts(table)[2][4]);
}

// ---- fitting ------------------------------------------------------------------------------

TEST_F(TableViewFixture, FittingMeasuresTitlesAndCells)
{
    // 6 pixels a character, line height the text size (12): heights int(1.3 x 12) = 15.
    view->FitAll();
    SInt16 widest = 0;
    for (const auto& row : ReadTexts(table))
        for (const auto& text : row)
            widest = std::max<SInt16>(widest, SInt16(6 * text.size() + 10));
    EXPECT_EQ(view->GetColumnWidth(1), std::max<SInt16>(widest, 6 * 5 + 10));
    EXPECT_EQ(view->GetHeaderSize(0), 6 * 7 + 10 + 14);
    EXPECT_EQ(view->GetHeaderSize(1), 15);
    EXPECT_EQ(view->GetRowHeight(1), 15);
    view->SetNbOfLines(3);
    view->FitRows();
    EXPECT_EQ(view->GetRowHeight(1), 45);
}

TEST_F(TableViewFixture, DoubleClickOnTheFirstColumnEdgeFitsTheRowStrip)
{
    view->SetHeaderSize(0, 200);
    Click(&Columns(), Point{10, 1}, 0, 2);
    EXPECT_EQ(view->GetHeaderSize(0), 6 * 7 + 10 + 14);
    Click(&Columns(), Point{10, 199}, 0, 2);   // end of column 2: the column width
    EXPECT_LT(view->GetColumnWidth(1), 100);
}

TEST_F(TableViewFixture, SingleClickOnAnEdgeStartsAResize)
{
    platform.ClearLog();
    Click(&Columns(), Point{10, 101});
    EXPECT_EQ(platform.Calls("table.initDragging"), std::vector<std::string>{"table.initDragging 1 100"});
    EXPECT_EQ(Selection().CountItems(), 0);
    Columns().ResizeEntry(1, 70);
    EXPECT_EQ(view->GetColumnWidth(1), 70);
    Columns().ResizeEntry(0, 90);
    EXPECT_EQ(view->GetHeaderSize(0), 90);
    Rows().ResizeEntry(0, 28);
    EXPECT_EQ(view->GetHeaderSize(1), 28);
}

// ---- cursors ------------------------------------------------------------------------------

struct CursorCase {
    SInt16 kind;   // strip
    Point where;
    SInt16 cursor;
};

TEST_F(TableViewFixture, StripCursorsAtTheEdges)
{
    for (CursorCase c : {CursorCase{1, {10, 1}, 7}, CursorCase{1, {10, 99}, 7}, CursorCase{1, {10, 102}, 7},
                         CursorCase{1, {10, 50}, 6}, CursorCase{0, {19, 50}, 8}, CursorCase{0, {30, 50}, 6},
                         CursorCase{0, {41, 50}, 8}}) {
        Rect area{0, 0, 0, 0};
        view->GetHeaderView(c.kind)->UpdateCursor(c.where, area);
        EXPECT_EQ(platform.cursors.back(), c.cursor) << c.kind << " " << c.where.v << " " << c.where.h;
    }
    Rect area{0, 0, 0, 0};
    Columns().UpdateCursor(Point{10, 50}, area);
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.right, 98);
    view->SetHeaderSizeLimits(1, 20, 20);
    Columns().UpdateCursor(Point{10, 101}, area);
    EXPECT_EQ(platform.cursors.back(), 6);
}

// ---- drawing ------------------------------------------------------------------------------

TEST_F(TableViewFixture, ThreeValueLinesShareTheRow)
{
    view->SetNbOfLines(3);
    ASSERT_EQ(view->GetRowHeight(1), 60);
    Peer(&Rows()).SendDraw(env);
    // Text, box (top, left, bottom, right), right-aligned, centred vertically.
    EXPECT_TRUE(Recorded(env, "DrawTextInBox -1 0 0 20 115 2 3")) << Drawn(env);
    EXPECT_TRUE(Recorded(env, "DrawTextInBox E 20 0 40 115 2 3"));
    EXPECT_TRUE(Recorded(env, "DrawTextInBox P 40 0 60 115 2 3"));
    env.calls.clear();
    Peer(&Cells()).SendDraw(env);
    for (SInt16 line = 1; line <= 3; ++line) {
        std::string text = ReadTexts(table, line)[0][0];
        std::string call = "DrawTextInBox " + text + " " + std::to_string(20 * (line - 1)) + " 4 " +
                           std::to_string(20 * line) + " 96 2 3";
        EXPECT_TRUE(Recorded(env, call)) << call << " in " << Drawn(env);
    }
}

TEST_F(TableViewFixture, DrawingHighlightsTheSelectionAndDividers)
{
    Selection().SelectColumn(2, 0);
    CPTableDisplayInfos infos;
    view->GetDisplayInfos(infos);
    infos.Dividers = true;
    view->SetDisplayInfos(infos);
    Peer(&Cells()).SendDraw(env);
    int highlights = 0;
    for (const std::string& call : env.calls)
        highlights += call.rfind("HiliteRect", 0) == 0;
    EXPECT_EQ(highlights, 4);
    EXPECT_TRUE(Recorded(env, "HiliteRect " + RectText(Rect{60, 100, 80, 200})));
    // Black line above row 4 (a divider), from the left of the grid.
    auto black = std::find(env.calls.begin(), env.calls.end(), "RGBForeColor 0 0 0");
    ASSERT_NE(black, env.calls.end());
    EXPECT_NE(std::find(black, env.calls.end(), "LineTo 599 59"), env.calls.end());
}

TEST_F(TableViewFixture, ATextWiderThanItsColumnIsCutAndAFigureIsNot)
{
    // 100-pixel columns, the band 4 pixels in on each side; 6 pixels a character.
    const std::string label = "Courses de la semaine au marché couvert";
    const std::string figure = "-1 234 567 890,00";
    rows.cellTexts[{1, 1}] = {label, kCPAlignLeft};
    rows.cellTexts[{1, 2}] = {"Loyer", kCPAlignLeft};
    rows.cellTexts[{1, 3}] = {figure, kCPAlignRight};
    Peer(&Cells()).SendDraw(env);
    // Recorded in the platform's character set, the ellipsis as its one byte.
    EXPECT_TRUE(Recorded(env, "DrawTextInBox Courses de la \xC9 0 4 20 96 1 3")) << Drawn(env);
    EXPECT_TRUE(Recorded(env, "DrawTextInBox Loyer 0 104 20 196 1 3")) << Drawn(env);
    EXPECT_TRUE(Recorded(env, "DrawTextInBox " + figure + " 0 204 20 296 2 3")) << Drawn(env);
}

TEST_F(TableViewFixture, ZeroFiguresShowNoText)
{
    table.grid = Grid(4, std::vector<double>(6, 0));
    Peer(&Cells()).SendDraw(env);
    for (const std::string& call : env.calls)
        EXPECT_NE(call.rfind("DrawTextInBox", 0), 0u) << call;
}

// ---- click tracking -----------------------------------------------------------------------

TEST_F(TableViewFixture, HoldingOnACellOpensItsMenu)
{
    FakePanePeer& cells = Peer(&Cells());
    cells.SendPress(env, CellPoint(2, 3), 1, 0, 100);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{2, 3}}));
    cells.SendTicks(env, 159);
    EXPECT_EQ(platform.popUps, 0);
    cells.SendTicks(env, 160);
    EXPECT_EQ(platform.popUps, 1);
    EXPECT_EQ(platform.lastPopUpTitles, (std::vector<std::string>{"Copier la ligne Prévu", "-", "Exporter la ligne Prévu"}));
    cells.SendRelease(env, CellPoint(2, 3));
}

TEST_F(TableViewFixture, MovingToAnotherCellSelectsItWithoutMenu)
{
    FakePanePeer& cells = Peer(&Cells());
    cells.SendPress(env, CellPoint(2, 3), 1, 0, 0);
    cells.SendDragged(env, CellPoint(4, 3));
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{4, 3}}));
    cells.SendTicks(env, 100);
    EXPECT_EQ(platform.popUps, 0);
    cells.SendRelease(env, CellPoint(4, 3));
    EXPECT_FALSE(Cells().GetTracking().active);
}

TEST_F(TableViewFixture, RightAndControlClicksOpenMenusAtOnce)
{
    Peer(&Cells()).SendClick(env, CellPoint(1, 2), 2, 1, 0);
    EXPECT_EQ(platform.popUps, 1);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{1, 2}}));
    // The control key alone leaves rows unselected, and opens the menu.
    Click(&Rows(), RowPoint(3), kCPControlKey);
    EXPECT_EQ(platform.popUps, 2);
    EXPECT_EQ(Selection().CountItems(), 0);
    Click(&Cells(), CellPoint(5, 1), kCPControlKey);
    EXPECT_EQ(platform.popUps, 3);
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{5, 1}}));
    platform.popUpChoice = 1;   // "Copier la ligne Prévu"
    Peer(&Rows()).SendPress(env, RowPoint(3), 1, 0, 0);
    Peer(&Rows()).SendTicks(env, 60);
    EXPECT_EQ(platform.popUps, 4);
    EXPECT_EQ(Pasteboard(), "Ligne 3\t" + Join(ReadTexts(table)[2], '\t') + "\r");
}

TEST_F(TableViewFixture, DraggingAlongAStripSelectsAndScrolls)
{
    FakeNativeView& strip = *Peer(&Rows()).nativeView;
    strip.hasVisibleRect = true;
    strip.visible = Rect{0, 0, 60, 120};
    platform.ClearLog();
    FakePanePeer& rowsPeer = Peer(&Rows());
    rowsPeer.SendPress(env, RowPoint(1), 1, 0, 0);
    rowsPeer.SendDragged(env, RowPoint(2));
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{0, 2}}));
    rowsPeer.SendDragged(env, RowPoint(4));   // below the visible part
    EXPECT_EQ(platform.Calls("table.scrollToOffset"), std::vector<std::string>{"table.scrollToOffset 0 20"});
    EXPECT_EQ(Items(Selection()), (std::vector<Item>{Item{0, 4}}));
    rowsPeer.SendTicks(env, 100);
    EXPECT_EQ(platform.popUps, 0);
    rowsPeer.SendRelease(env, RowPoint(4));
    EXPECT_EQ(view->GetScrollPosition(), (Point{20, 0}));
}

// ---- lifetime -----------------------------------------------------------------------------

namespace {
int gDeleted = 0;

template <class Base>
struct Counted : Base {
    using Base::Base;
    ~Counted() override { ++gDeleted; }
};

class CountingSelection : public CPTableSelection {
public:
    using CPTableSelection::CPTableSelection;
    ~CountingSelection() override { ++gDeleted; }
};

class CountingView : public CPTableView {
public:
    using CPTableView::CPTableView;
    std::unique_ptr<CPTableSelection> NewSelection() override { return std::make_unique<CountingSelection>(this); }

protected:
    CPTableTopLeftView* CreateTopLeftView(CPWindow* w, CPPaneContainer* c) override
    {
        return new Counted<CPTableTopLeftView>(this, GetTopLeftModel(), w, c, 1000, 0, 0, 300, 30, 12);
    }
    CPTableHeaderView* CreateColumnHeaderView(CPWindow* w, CPPaneContainer* c) override
    {
        return new Counted<CPTableHeaderView>(1, this, GetTable()->GetColumnHeader(), w, c, 1001, 300, 0, 1000, 30, 16);
    }
    CPTableHeaderView* CreateRowHeaderView(CPWindow* w, CPPaneContainer* c) override
    {
        return new Counted<CPTableHeaderView>(0, this, GetTable()->GetRowHeader(), w, c, 1002, 0, 30, 300, 1500, 32);
    }
    CPTableCellsView* CreateCellsView(CPWindow* w, CPPaneContainer* c) override
    {
        return new Counted<CPTableCellsView>(GetTable(), this, w, c, 1003, 300, 30, 1000, 1500, 48);
    }
};
} // namespace

TEST_F(TableViewFixture, DestroyingTheViewDeletesItsFourViewsAndItsSelection)
{
    gDeleted = 0;
    platform.ClearLog();
    auto counting = std::make_unique<CountingView>(&table, &corner, &columns, &rows, nullptr, nullptr, 11, 0, 0, 500,
                                                   300, 0);
    counting->CreateSubViews();
    counting->SetSelection(counting->NewSelection());
    EXPECT_EQ(gDeleted, 0);
    EXPECT_EQ(platform.Calls("table.setAllViews add").size(), 1u);
    counting.reset();
    EXPECT_EQ(gDeleted, 5);
    EXPECT_TRUE(platform.Calls("custom.setCPPane none").size() >= 4u);
}

TEST_F(TableViewFixture, TableMessagesRelayOutOrRedraw)
{
    FakeTablePeer& peer = *platform.TablePeerOf(view.get());
    rows.entries = 6;
    table.HeaderChanged(&rows);
    EXPECT_EQ(Rows().GetHeight(), 6 * 20);
    EXPECT_EQ(Cells().GetHeight(), 6 * 20);
    int before = peer.refreshes;
    table.Changed();
    EXPECT_GT(peer.refreshes, before);
}
