// The application's table view: settings kept per table id in the 'CALC' set, detail
// items of the copy menu, chart titles and the detail maker.
#include <cstring>

#include "records/prefs/ZEBTablePrefsSet.h"
#include "tests/records/MemoryStorage.h"
#include "tests/ui/TableViewTestSupport.h"
#include "tests/ui/support/FakeControls.h"
#include "ui/menus/CPMenu.h"
#include "ui/ZEBModuleInterface.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class Module : public ZEBModuleInterface {
public:
    DeviseCode GetReferenceCurrency() override { return 'EUR '; }
    DeviseCode GetCurrency() override { return 'USD '; }
    void GetWindowTitle(PString& title) override { title = PString("Bilan"); }
};

struct Detail {
    SInt16 row, column, line;
    DeviseCode reference, currency;
    void* context;
};

class ZEBTableViewFixture : public TableViewFixtureT<ZEBTableView> {
protected:
    // The view writes into the settings set: it goes before them.
    void TearDown() override
    {
        view.reset();
        ZEBTableView::SetDetailMaker(nullptr);
    }

    std::unique_ptr<ZEBTableView> Make(SInt16 id = 1001)
    {
        auto made = std::make_unique<ZEBTableView>(&module, &table, &settings, id, nullptr, &context, &corner, &columns,
                                                   &rows, nullptr, nullptr, 10, 0, 34, 700, 400, 48);
        made->CreateSubViews();
        return made;
    }
    size_t CountCalc() const
    {
        size_t n = 0;
        for (const MemoryStorage::Record& r : storage.records)
            n += r.type == 'CALC';
        return n;
    }

    MemoryStorage storage;
    ZEBTablePrefsSet settings{&storage};
    Module module;
    int context = 0;
};

bool SameSettings(const CPTableDisplayInfos& a, const CPTableDisplayInfos& b)
{
    return std::memcmp(&a, &b, 33) == 0;
}

} // namespace

TEST_F(ZEBTableViewFixture, SettingsAreKeptPerTableId)
{
    view = Make();
    CPTableDisplayInfos shown, defaults;
    view->GetDisplayInfos(shown);
    EXPECT_TRUE(SameSettings(shown, defaults));
    view.reset();
    ASSERT_EQ(CountCalc(), 1u);
    ASSERT_NE(storage.Find('CALC', 1001), nullptr);
    EXPECT_EQ(storage.Find('CALC', 1001)->bytes.size(), 34u);

    view = Make();
    view->SwapRowsAndColumns();
    view->SetColumnWidth(1, 80);
    view->SetNbOfLines(2);
    CPTableDisplayInfos left;
    view->GetDisplayInfos(left);
    view.reset();
    EXPECT_EQ(CountCalc(), 1u);

    view = Make();
    view->GetDisplayInfos(shown);
    EXPECT_TRUE(SameSettings(shown, left));
    EXPECT_EQ(view->GetColumnWidth(1), 80);
    EXPECT_EQ(view->GetNbOfLines(), 2);
    EXPECT_EQ(view->GetOrientation(), 1);
    EXPECT_EQ(view->CountRows(), 6);
    CPMenu menu;
    view->BuildContextualMenu(menu);
    EXPECT_TRUE(static_cast<FakeMenuPeer*>(menu.GetNSMenu())->state->items[13].checked);
}

TEST_F(ZEBTableViewFixture, TableIdZeroKeepsNothing)
{
    view = Make(0);
    view->SetColumnWidth(1, 60);
    view.reset();
    EXPECT_EQ(CountCalc(), 0u);
}

TEST_F(ZEBTableViewFixture, StoredSettingsAreBroughtIntoRange)
{
    CPTableDisplayInfos bad;
    bad.ColumnWidthMin = 300;   // above its maximum: the pair's defaults
    bad.ColumnWidth = 900;
    bad.NbOfLines = 9;
    bad.TextSize = 0;
    bad.RowHeight = 0;
    ASSERT_TRUE(settings.WriteTableDisplay(1001, bad));
    view = Make();
    CPTableDisplayInfos shown;
    view->GetDisplayInfos(shown);
    EXPECT_EQ(shown.ColumnWidthMin, 20);
    EXPECT_EQ(shown.ColumnWidthMax, 150);
    EXPECT_EQ(shown.ColumnWidth, 150);
    EXPECT_EQ(shown.NbOfLines, 3);
    EXPECT_EQ(shown.TextSize, 12);
    EXPECT_EQ(shown.RowHeight, 15);   // the minimum 10, raised to the text
    Peer(&Cells()).SendDraw(env);     // no band of zero height
}

TEST_F(ZEBTableViewFixture, CopyMenuOffersTheDetailOfEachValueLine)
{
    std::vector<Detail> details;
    ZEBTableView::SetDetailMaker([&](ZEBTableView& v, std::unique_ptr<ZEBDetailFilter> filter,
                                     const ZEBDetailRequest& request) {
        EXPECT_EQ(&v, view.get());
        auto* counted = dynamic_cast<CountedFilter*>(filter.get());
        ASSERT_NE(counted, nullptr);
        details.push_back(Detail{counted->row, counted->column, counted->line, request.referenceCurrency,
                                 request.currency, request.context});
    });
    view = Make();
    view->SetNbOfLines(2);
    platform.popUpChoice = 8;
    FakePanePeer& cells = Peer(&Cells());
    cells.SendPress(env, CellPoint(2, 3), 1, 0, 0);
    cells.SendTicks(env, 60);
    cells.SendRelease(env, CellPoint(2, 3));
    EXPECT_EQ(platform.lastPopUpTitles,
              (std::vector<std::string>{"Copier la ligne Prévu", "Copier la ligne Engagé", "-", "Exporter la ligne Prévu",
                                        "Exporter la ligne Engagé", "-", "Détail de la ligne Prévu",
                                        "Détail de la ligne Engagé"}));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].row, 3);
    EXPECT_EQ(details[0].column, 2);
    EXPECT_EQ(details[0].line, 2);
    EXPECT_EQ(details[0].reference, DeviseCode('EUR '));
    EXPECT_EQ(details[0].currency, DeviseCode('USD '));
    EXPECT_EQ(details[0].context, &context);
    EXPECT_EQ(CountedFilter::alive, 0);
}

TEST_F(ZEBTableViewFixture, WithoutADetailMakerTheFilterIsFreed)
{
    view = Make();
    Selection().SelectCell(1, 1, 0);
    EXPECT_TRUE(view->RunCommand(kCPTableCellDetailCommand));
    EXPECT_EQ(table.requests.size(), 1u);
    EXPECT_EQ(CountedFilter::alive, 0);
}

TEST_F(ZEBTableViewFixture, ItemsOfSubMenusGoToTheGrid)
{
    view = Make();
    CPMenu menu;
    EXPECT_EQ(view->BuildCopyMenu(CPTableSelectionItem{1, 1}, menu), 5);
    Selection().SelectCell(1, 1, 0);
    view->HandleCopyMenuItem(CPTableSelectionItem{1, 1}, false, menu, 250, 1);
    EXPECT_EQ(Pasteboard(), ReadTexts(table)[0][0]);
    EXPECT_TRUE(table.requests.empty());
}

TEST_F(ZEBTableViewFixture, ChartTitlesNameTheWindowAndTheEntry)
{
    view = Make();
    PString title;
    view->GetGraphTitle(0, 2, title);
    EXPECT_EQ(title.ToUTF8(), "Bilan {Graphique : Ligne 2}");
    view->GetGraphTitle(1, 5, title);
    EXPECT_EQ(title.ToUTF8(), "Bilan {Graphique : Col 5}");
}
