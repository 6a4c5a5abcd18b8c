// The record-list window on the fake platform: rows, sort, search, the line count, the
// commands and the page table, over a real user-ordered set.
#include <gtest/gtest.h>

#include "tests/ui/DataViewerTestSupport.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/views/CPView.h"

namespace {

class ViewerTest : public DataViewerTest {
protected:
    FakePlatform platform;
    std::unique_ptr<CPContainerView> host;
    std::unique_ptr<CPDataViewer> viewer;
    std::unique_ptr<CPDataViewerListView> list;
    std::unique_ptr<CPDataViewerBottomView> bottom;

    void Open()
    {
        host = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 600, 400, 0);
        viewer = std::make_unique<CPDataViewer>(nullptr);
        list = std::make_unique<CPDataViewerListView>(viewer.get(), nullptr, host.get(), 2, 0, 20, 600, 360, 0);
        bottom = std::make_unique<CPDataViewerBottomView>(viewer.get(), nullptr, host.get(), 3, 0, 380, 600, 20, 0);
        viewer->SetDataProvider(new CPDataViewerResourceProvider(set.get(), structure.get()), true);
        viewer->SetDataStructure(structure.get(), false);
        viewer->Install(host.get());
    }
    void TearDown() override
    {
        bottom.reset();
        list.reset();
        viewer.reset();
        host.reset();
        DataViewerTest::TearDown();
    }
    std::vector<std::string> Shown(SInt16 column = 1)
    {
        std::vector<std::string> names;
        for (SInt32 line = 1; line <= list->CountLines(); ++line) {
            PString text;
            list->PrepareLine(line);
            list->GetCellText(line, column, text);
            names.push_back(text.ToUTF8());
        }
        return names;
    }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(viewer->GetCommandState(command, enabled, marked)) << command;
        return enabled;
    }
    void Select(std::initializer_list<SInt32> rows)
    {
        list->SelectAllLines(false);
        for (SInt32 row : rows)
            list->SelectLine(row, true);
    }
};

} // namespace

TEST_F(ViewerTest, BottomLineCountsLinesAndSelection)
{
    Open();
    EXPECT_EQ(bottom->LineCountText().ToUTF8(), "0 ligne, 0 sélectionnée");
    AddRow("Loyer", 500);
    EXPECT_EQ(list->CountLines(), 1);
    EXPECT_EQ(bottom->LineCountText().ToUTF8(), "1 ligne, 0 sélectionnée");
    for (int i = 2; i <= 12; ++i)
        AddRow(("Ligne " + std::to_string(i)).c_str(), i);
    Select({0, 4, 7});
    EXPECT_EQ(bottom->LineCountText().ToUTF8(), "12 lignes, 3 sélectionnée(s)");
}

TEST_F(ViewerTest, SearchKeepsRowsWithACellBeginningWithTheTextAndShowAllBringsThemBack)
{
    AddRow("Essence", 60);
    AddRow("Pressing", 20);
    AddRow("essai", 5);
    Open();
    EXPECT_FALSE(Enabled(kCPDataViewerShowAll));
    viewer->Find(PString("ess"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Essence", "essai"}));
    EXPECT_TRUE(Enabled(kCPDataViewerShowAll));
    viewer->Find(PString("zzz"));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(viewer->RunCommand(kCPDataViewerShowAll));
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_FALSE(Enabled(kCPDataViewerShowAll));
}

TEST_F(ViewerTest, NumberColumnsSortByValueEvenWhenCloserThanOne)
{
    for (auto [name, amount] : {std::pair{"a", 100.0}, {"b", 10.4}, {"c", 9.5}, {"d", 9.0}, {"e", 10.0}})
        AddRow(name, amount);
    Open();
    viewer->SetSort(2, true, 0, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "c", "e", "b", "a"}));
    viewer->SetSort(2, false, 0, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "e", "c", "d"}));
    // Integers compare by value, names by the platform order.
    viewer->SetSort(1, false, 0, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
}

TEST_F(ViewerTest, EqualFirstKeysAreOrderedByTheSecondColumn)
{
    AddRow("Zeta", 5, 1);
    AddRow("Alpha", 5, 2);
    AddRow("Mid", 1, 3);
    Open();
    viewer->SetSort(2, true, 1, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Mid", "Alpha", "Zeta"}));
    viewer->SetSort(2, true, 1, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Mid", "Zeta", "Alpha"}));
    // The selection follows its rows through a new sort.
    Select({2});
    viewer->SetSort(2, false, 1, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Zeta", "Mid"}));
    CPDataViewerRows selected;
    viewer->GetSelectedRows(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], 2u);   // Alpha, the set's second row
}

TEST_F(ViewerTest, CommandsFollowTheSelectionAndDeleteAsksThenDeselects)
{
    AddRow("a", 1);
    AddRow("b", 2);
    AddRow("c", 3);
    Open();
    EXPECT_FALSE(Enabled(kCPDataViewerCopy));
    EXPECT_FALSE(Enabled(kCPDataViewerDelete));
    EXPECT_TRUE(Enabled(kCPDataViewerNew));
    EXPECT_TRUE(Enabled(kCPDataViewerPaste));
    EXPECT_FALSE(Enabled(kCPDataViewerClear));
    Select({0, 2});
    EXPECT_TRUE(Enabled(kCPDataViewerDelete));
    EXPECT_TRUE(Enabled(kCPDataViewerExport));

    services.ExpectAsk("Etes-vous sûr de vouloir supprimer", false);
    viewer->RunCommand(kCPDataViewerDelete);
    EXPECT_EQ(set->Count(), 3);

    services.ExpectAsk("Etes-vous sûr de vouloir supprimer", true);
    EXPECT_TRUE(list->HandleKey(8, 0));   // Backspace
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(list->HasSelection());
}

TEST_F(ViewerTest, RecordsAddedElsewhereAreInsertedInSortedPlace)
{
    AddRow("b", 2);
    AddRow("d", 4);
    Open();
    viewer->SetSort(1, true, 0, true);
    Select({1});
    AddRow("c", 3);
    AddRow("a", 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c", "d"}));
    CPDataViewerRows selected;
    viewer->GetSelectedRows(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(list->IsLineSelected(3)) << "d stays selected";
}

TEST_F(ViewerTest, DraggedLinesMoveOnlyInTheUserOrderAscending)
{
    AddRow("a", 1);
    AddRow("b", 2);
    AddRow("c", 3);
    Open();
    viewer->SetSort(1, true, 0, true);
    list->MoveLine(0, 2);
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(NameAt(1), "a");
    viewer->SetSort(kCPUserOrderColumn, true, 0, true);
    list->MoveLine(0, 2);
    EXPECT_EQ(services.beeps, 1);
    EXPECT_NE(NameAt(1), "a");
}

namespace {

// Forty lines a page whatever the paper.
class FortyLines : public CPDataViewer {
public:
    using CPDataViewer::CPDataViewer;
    void ComputePageLayout(const Rect& page, CPDataViewerPageLayout& layout) override
    {
        CPDataViewer::ComputePageLayout(page, layout);
        layout.linesPerPage = 40;
    }
};

class CountingProvider : public CPDataViewerDataProvider {
public:
    explicit CountingProvider(UInt32 rows) : mRows(rows) {}
    UInt32 RowCount() override { return mRows; }

private:
    UInt32 mRows;
};

} // namespace

TEST(DataViewerPrint, NinetyFiveRowsAtFortyALineMakeThreePages)
{
    FakePlatform platform;
    CPContainerView host(nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    FortyLines viewer(nullptr);
    CPDataViewerListView list(&viewer, nullptr, &host, 2, 0, 0, 600, 400, 0);
    viewer.SetDataProvider(new CountingProvider(95), true);
    viewer.Install(&host);
    SInt16 across = 0, down = 0;
    bool acrossFirst = true;
    viewer.GetPageCount(Rect{0, 0, 800, 600}, across, down, acrossFirst);
    EXPECT_EQ(down, 3);
    ASSERT_EQ(viewer.GetPages().size(), 3u);
    EXPECT_EQ(viewer.GetPages()[0].firstRow, 1);
    EXPECT_EQ(viewer.GetPages()[0].lastRow, 40);
    EXPECT_EQ(viewer.GetPages()[1].firstRow, 41);
    EXPECT_EQ(viewer.GetPages()[2].firstRow, 81);
    EXPECT_EQ(viewer.GetPages()[2].lastRow, 95);

    CPDataViewer plain(nullptr);
    CPDataViewerPageLayout layout(Rect{10, 20, 370, 580});
    EXPECT_EQ(layout.linesPerPage, 20);
    EXPECT_EQ(layout.header.bottom, 10);
    EXPECT_EQ(layout.footer.top, 370);
}
