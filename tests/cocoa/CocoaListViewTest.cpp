// The list bridge offscreen: header sections from the column set, cells drawn through the
// framework, clicks, keys, header moves, resizes and sorts, the scroller rule and the
// private drag payload.
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaListViewController.h"
#include "core/collections/CPBroadcastArray.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/lists/CPListWithHeaderView.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

struct SortingHeader : CPListHeader {
    std::vector<std::string> calls;
    bool GetSort(CPListHeaderColumnID& p, bool& pa, CPListHeaderColumnID& s, bool& sa) override
    {
        p = primary, pa = ascending, s = 0, sa = true;
        return primary != 0;
    }
    bool ShowSortColumn(CPListHeaderColumnID p, bool pa, CPListHeaderColumnID s, bool sa) override
    {
        primary = p;
        ascending = pa;
        calls.push_back("sort " + std::to_string(p) + (pa ? " up" : " down"));
        return CPListHeader::ShowSortColumn(p, pa, s, sa);
    }
    CPListHeaderColumnID primary = 0;
    bool ascending = true;
};

struct Recorder : CPListWithHeaderView {
    using CPListWithHeaderView::CPListWithHeaderView;
    std::vector<std::string> calls;
    int prepared = 0, cells = 0;
    void PrepareLine(SInt32) override { ++prepared; }
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override
    {
        ++cells;
        text = P(("L" + std::to_string(line) + "C" + std::to_string(id)).c_str());
    }
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override
    {
        calls.push_back("line " + std::to_string(row) + " kind " + std::to_string(kind) + " selected " +
                        std::to_string(IsLineSelected(row)));
        return CPListWithHeaderView::HandleLineClick(row, where, kind, modifiers);
    }
    void HandleContextualClick(SInt32 row, Point) override
    {
        std::string selected;
        for (SInt32 r = 0; r < CountLines(); ++r)
            if (IsLineSelected(r))
                selected += std::to_string(r);
        calls.push_back("context " + std::to_string(row) + " selected " + selected);
    }
};

struct Shown {
    SortingHeader header;
    std::unique_ptr<Recorder> list;
    CocoaListViewController* controller = nullptr;
    CocoaNSTableView* table = nullptr;

    Shown()
    {
        TestCocoaPlatform();
        header.AddColumn(1, true, 120, 30, 300, P("Libellé"), 0);
        header.AddColumn(2, false, 60, 30, 300, P("Caché"), 0);
        header.AddColumn(3, true, 90, 30, 300, P("Montant HT [HT]"), 1);
        header.AddColumn(4, true, 80, 30, 300, P("Solde en banque (B)"), 0x0100);
        list = std::make_unique<Recorder>(nullptr, nullptr, 1, 0, 0, 400, 200, 0, &header);
        controller = dynamic_cast<CocoaListViewController*>(list->GetListController());
        table = controller->table();
        list->SetLineHeight(20);
        list->SetLineCount(6);
        table->resize(400, 200);
        table->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(table));
        controller->resetAllColumns();
    }
    QPoint Centre(int row, int column) const
    {
        return table->visualRect(controller->model()->index(row, column)).center();
    }
    QString Title(int section) const
    {
        return controller->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

// The sort arrow drawn in a header section: 1 pointing up, -1 down, 0 none. The
// arrow is the dark run of pixels in the section's right part that is not text:
// its widest row is at the bottom when it points up.
int ArrowOf(Shown& s, int section)
{
    QHeaderView* h = s.table->horizontalHeader();
    const QImage shot = h->grab().toImage();
    const int left = h->sectionViewportPosition(section);
    const int right = left + h->sectionSize(section) - 1;
    std::vector<int> widths;
    for (int y = 0; y < shot.height(); ++y) {
        int dark = 0;
        for (int x = std::max(left, right - 18); x < right - 1; ++x)
            dark += qGray(shot.pixel(x, y)) < 160;
        widths.push_back(dark);
    }
    int first = -1, last = -1;
    for (int y = 0; y < int(widths.size()); ++y)
        if (widths[size_t(y)] > 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    if (first < 0 || last - first < 2)
        return 0;
    return widths[size_t(last)] > widths[size_t(first)] ? 1 : widths[size_t(last)] < widths[size_t(first)] ? -1 : 0;
}

} // namespace

TEST(CocoaListView, SectionsAreTheVisibleColumnsWithTheirShortTitles)
{
    Shown s;
    ASSERT_EQ(s.controller->model()->columnCount(), 3);
    EXPECT_EQ(s.Title(0), QStringLiteral("Libellé"));
    EXPECT_EQ(s.Title(1), QStringLiteral("HT"));
    EXPECT_EQ(s.Title(2), QStringLiteral("Solde en banque"));
    EXPECT_EQ(s.controller->model()->headerData(1, Qt::Horizontal, CocoaListModel::kColumnIdRole).toInt(), 3);
    s.header.SetShortTitles(false);
    EXPECT_EQ(s.Title(1), QStringLiteral("Montant HT [HT]"));
    EXPECT_EQ(s.controller->model()->rowCount(), 6);
}

TEST(CocoaListView, CellsAreDrawnByTheListOncePerRowAndCell)
{
    Shown s;
    s.list->prepared = s.list->cells = 0;
    QImage shot = s.table->grab().toImage();
    shot.save("/tmp/zeb_list_bridge.png");
    EXPECT_EQ(s.list->prepared, 6);
    EXPECT_EQ(s.list->cells, 18);
    // Text was drawn in the first cell: some dark pixels.
    const QRect cell = s.table->visualRect(s.controller->model()->index(0, 0))
                           .translated(s.table->viewport()->mapTo(s.table, QPoint(0, 0)));
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 5);
}

TEST(CocoaListView, ClicksReachTheList)
{
    Shown s;
    s.list->SelectOneLine(0);
    QTest::mouseClick(s.table->viewport(), Qt::RightButton, Qt::NoModifier, s.Centre(3, 1));
    QTest::mouseDClick(s.table->viewport(), Qt::LeftButton, Qt::NoModifier, s.Centre(2, 0));
    ASSERT_GE(s.list->calls.size(), 2u);
    EXPECT_EQ(s.list->calls[0], "context 3 selected 3");
    EXPECT_EQ(s.list->calls.back(), "line 2 kind 1 selected 1");
    // A right click below the last row changes nothing.
    const size_t n = s.list->calls.size();
    QTest::mouseClick(s.table->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 190));
    EXPECT_EQ(s.list->calls.size(), n);
}

TEST(CocoaListView, KeysGoToTheList)
{
    Shown s;
    s.table->setFocus();
    QTest::keyClick(s.table, Qt::Key_Down);
    EXPECT_TRUE(s.list->IsLineSelected(5));
    QTest::keyClick(s.table, Qt::Key_Up);
    EXPECT_TRUE(s.list->IsLineSelected(4));
    EXPECT_FALSE(s.list->IsLineSelected(5));
}

// The selection asked of the table at once is the rows a user selected, in order, and
// only the rows the list still has.
TEST(CocoaListView, TheSelectionIsTheRowsTheUserSelected)
{
    Shown s;
    s.list->SetSingleSelection(false);
    s.list->SelectAllLines(false);
    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, Qt::NoModifier, s.Centre(5, 0));
    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, Qt::ControlModifier, s.Centre(1, 0));
    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, Qt::ControlModifier, s.Centre(3, 1));
    auto selection = [&] {
        CPRowArray rows;
        s.list->GetSelection(rows);
        std::vector<SInt64> out;
        for (UInt32 i = 1; i <= rows.GetCount(); ++i)
            out.push_back(rows.GetItem(i));
        return out;
    };
    EXPECT_EQ(selection(), (std::vector<SInt64>{1, 3, 5}));
    SInt32 row = -1;
    ASSERT_TRUE(s.list->GetFirstSelected(row));
    EXPECT_EQ(row, 1);
    s.list->SetLineCount(5);
    EXPECT_EQ(selection(), (std::vector<SInt64>{1, 3}));
    s.list->SelectAllLines(true);
    EXPECT_EQ(selection().size(), 5u);
    s.list->SelectAllLines(false);
    EXPECT_TRUE(selection().empty());
}

TEST(CocoaListView, HeaderMovesResizesAndSortsReachTheColumnSet)
{
    Shown s;
    QHeaderView* h = s.table->horizontalHeader();
    // The visible column 4 moved before column 1: hidden column 2 keeps its place after 1.
    h->moveSection(2, 0);
    EXPECT_EQ(s.header.GetColumnIdAt(1), 4);
    EXPECT_EQ(s.header.GetColumnIdAt(2), 1);
    EXPECT_EQ(s.header.GetColumnIdAt(3), 2);
    EXPECT_EQ(s.Title(0), QStringLiteral("Solde en banque"));
    EXPECT_EQ(h->visualIndex(0), 0);
    h->resizeSection(1, 150);
    CPListHeaderItem item;
    s.header.GetColumn(s.header.IndexOfColumnId(1), item);
    EXPECT_EQ(item.wantedWidth, 150);
    // Clicks as a user makes them: Qt moves its own mark before it tells the bridge.
    auto click = [&](int section) {
        const QPoint centre(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    click(1);
    EXPECT_EQ(ArrowOf(s, 1), 1);
    click(1);
    EXPECT_EQ(ArrowOf(s, 1), -1);
    click(1);
    EXPECT_EQ(ArrowOf(s, 1), 1);
    click(0);
    EXPECT_EQ(ArrowOf(s, 1), 0);
    EXPECT_EQ(ArrowOf(s, 0), 1);
    click(0);
    EXPECT_EQ(ArrowOf(s, 0), -1);
    s.table->horizontalHeader()->grab().save("/tmp/zeb_list_sort_arrow.png");
    EXPECT_EQ(s.header.calls, (std::vector<std::string>{"sort 1 up", "sort 1 down", "sort 1 up", "sort 4 up",
                                                         "sort 4 down"}));
}

TEST(CocoaListView, TheScrollerRule)
{
    Shown s;
    s.list->SetLineCount(10);
    s.table->resize(400, 150);
    EXPECT_EQ(s.table->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    s.table->resize(400, 300);
    EXPECT_EQ(s.table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    s.list->SetLineCount(-3);
    EXPECT_EQ(s.list->CountLines(), 0);
}

TEST(CocoaListView, DraggedRowsTravelInOurOwnFormOnly)
{
    const QByteArray data = CocoaEncodeListRows(42, {0, 3});
    UInt64 identity = 0;
    std::vector<SInt64> rows;
    ASSERT_TRUE(CocoaDecodeListRows(data, identity, rows));
    EXPECT_EQ(identity, 42u);
    EXPECT_EQ(rows, (std::vector<SInt64>{0, 3}));
    EXPECT_FALSE(CocoaDecodeListRows(data.left(data.size() - 1), identity, rows));
    EXPECT_FALSE(CocoaDecodeListRows(QByteArray(5, '\0'), identity, rows));

    // A drop that does not come from the table itself moves nothing.
    Shown s;
    CPBroadcastArray array(4);
    for (UInt32 v = 0; v < 6; ++v)
        array.AddItem(&v);
    s.list->SetCollection(&array);
    s.list->SetAllowsReordering(true);
    QMimeData mime;
    mime.setData(kCocoaListRowsMime, CocoaEncodeListRows(s.controller->identity(), {0, 1}));
    QDropEvent drop(QPointF(s.Centre(4, 0)), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.table->viewport(), &drop);
    UInt32 first = 9;
    array.GetItem(1, &first);
    EXPECT_EQ(first, 0u);
}
