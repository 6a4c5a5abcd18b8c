// The table view on Qt as its user sees it: a grid of 20 columns and 12 rows scrolled
// to a snapped position with its headers frozen, clicks reaching the cells in their own
// coordinates, a column divider dragged with the mouse, and keys reaching the table.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaTableViewController.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/ui/TableViewTestSupport.h"

namespace {

constexpr int kRW = 120, kHH = 20, kColW = 80, kRowH = 25;

struct ProbeCells : CPTableCellsView {
    using CPTableCellsView::CPTableCellsView;
    std::vector<Point> clicks;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 count, UInt32 modifiers) override
    {
        clicks.push_back(where);
        return CPTableCellsView::HandleClick(env, where, button, count, modifiers);
    }
};

struct ProbeTableView : CPTableView {
    using CPTableView::CPTableView;
    std::vector<std::pair<UInt16, UInt32>> keys;
    bool HandleKey(UInt16 key, UInt32 modifiers) override
    {
        keys.emplace_back(key, modifiers);
        return CPTableView::HandleKey(key, modifiers);
    }

protected:
    CPTableCellsView* CreateCellsView(CPWindow* window, CPPaneContainer* container) override
    {
        return new ProbeCells(GetTable(), this, window, container, 1003, 300, 30, 1000, 1500, 48);
    }
};

struct CocoaTableView : ::testing::Test {
    ScriptedServices services;
    LinesTable table;
    NamedHeader rows{&table, true, 12, "Ligne"};
    NamedHeader columns{&table, false, 20, "Col"};
    CPTableTopLeft corner{nullptr};
    std::unique_ptr<ProbeTableView> view;
    QAbstractScrollArea* area = nullptr;

    void SetUp() override
    {
        TestCocoaPlatform();
        for (int r = 1; r <= 12; ++r) {
            std::vector<double> row;
            for (int c = 1; c <= 20; ++c)
                row.push_back(r * 100 + c);
            table.grid.push_back(row);
        }
        view = std::make_unique<ProbeTableView>(&table, &corner, &columns, &rows, nullptr, nullptr, 1, 0, 0, 620, 240, 0);
        view->CreateSubViews();
        CPTableDisplayInfos infos;
        view->GetDisplayInfos(infos);
        infos.ColumnWidth = kColW;
        infos.RowHeight = kRowH;
        infos.RowHeaderWidth = kRW;
        infos.ColumnHeaderHeight = kHH;
        infos.NbOfLines = 1;
        infos.Dividers = true;
        view->SetDisplayInfos(infos);
        area = qobject_cast<QAbstractScrollArea*>(static_cast<CocoaNativeView*>(view->GetView())->widget());
        ASSERT_NE(area, nullptr);
        area->resize(620, 240);
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area));
        QApplication::processEvents();
    }
    void TearDown() override { view.reset(); }

    CocoaTableViewController& Controller()
    {
        return *static_cast<CocoaTableViewController*>(view->GetTablePeer());
    }
    QImage Grab()
    {
        QApplication::processEvents();
        return area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    ProbeCells& Cells() { return static_cast<ProbeCells&>(*view->GetCellsView()); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* target = area->viewport();
        QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
};

} // namespace

TEST_F(CocoaTableView, AScrollSnapsToWholeCellsAndTheHeadersStayFrozen)
{
    const QImage before = Grab();
    before.save("/tmp/t41/table-before.png");
    view->ScrollTo(Point{60, 170});
    EXPECT_EQ(view->GetScrollPosition(), (Point{50, 160}));
    const QImage after = Grab();
    after.save("/tmp/t41/table-after.png");

    // The corner is as it was; the column strip, still at the top, starts with column 3;
    // the row strip, still at the left, with row 3; the cells with cell (3, 3).
    EXPECT_EQ(after.copy(0, 0, kRW, kHH), before.copy(0, 0, kRW, kHH));
    EXPECT_EQ(after.copy(kRW, 0, kColW, kHH), before.copy(kRW + 160, 0, kColW, kHH));
    EXPECT_EQ(after.copy(0, kHH, kRW, kRowH), before.copy(0, kHH + 50, kRW, kRowH));
    EXPECT_EQ(after.copy(kRW, kHH, kColW, kRowH), before.copy(kRW + 160, kHH + 50, kColW, kRowH));
    EXPECT_NE(after.copy(kRW, 0, kColW, kHH), before.copy(kRW, 0, kColW, kHH));

    // Negative: the origin; beyond the document: its limit, on a whole column and row.
    view->ScrollTo(Point{-20, -170});
    EXPECT_EQ(view->GetScrollPosition(), (Point{0, 0}));
    view->ScrollTo(Point{5000, 9000});
    const Point limit = view->GetScrollPosition();
    EXPECT_EQ(limit.h, area->horizontalScrollBar()->maximum());
    EXPECT_EQ(limit.v, area->verticalScrollBar()->maximum());
    EXPECT_EQ(limit.h % kColW, 0);
    EXPECT_EQ(limit.v % kRowH, 0);
    EXPECT_EQ(area->horizontalScrollBar()->singleStep(), kColW);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), kRowH);
}

TEST_F(CocoaTableView, UserScrollsSnapAndAWideViewportDoesNotScroll)
{
    // Wider than the corner and all the columns: no horizontal scrolling.
    area->resize(kRW + 20 * kColW + 100, 240);
    QApplication::processEvents();
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->GetScrollPosition().h, 0);
    area->resize(620, 240);
    QApplication::processEvents();
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);

    // The bar moved by hand to 170 stops on column 3.
    area->horizontalScrollBar()->setValue(170);
    EXPECT_EQ(area->horizontalScrollBar()->value(), 160);
    // The wheel goes down by whole rows.
    QWheelEvent wheel(QPointF(300, 100), area->viewport()->mapToGlobal(QPointF(300, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value() % kRowH, 0);
    EXPECT_TRUE(Controller().isMagnetized());
}

TEST_F(CocoaTableView, APressReachesThePaneUnderItInItsOwnCoordinates)
{
    view->ScrollTo(Point{50, 160});
    QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(kRW + 10, kHH + 5));
    ASSERT_EQ(Cells().clicks.size(), 1u);
    EXPECT_EQ(Cells().clicks[0], (Point{55, 170}));
    // The press selected that cell: column 3, row 3 of the table.
    EXPECT_TRUE(view->GetSelection()->IsCellSelected(3, 3));
    EXPECT_TRUE(Controller().isMagnetized());
}

TEST_F(CocoaTableView, DraggingAColumnDividerKeepsTheColumnUnderTheMouse)
{
    // Column 2 ends at 160 in the strip: its divider is pressed just before.
    const QPoint press(kRW + 159, 10);
    Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    ASSERT_TRUE(Controller().dividerDrag().IsDragging());
    EXPECT_EQ(Controller().dividerDrag().GetIndex(), 2);
    Mouse(QEvent::MouseMove, press + QPoint(15, 0), Qt::LeftButton);
    EXPECT_EQ(view->GetColumnWidth(1), kColW + 15);
    EXPECT_EQ(Controller().dividerDrag().offsetBoundsX(), 15);
    EXPECT_EQ(view->GetScrollPosition().h, 15);   // not snapped
    SInt16 minimum, maximum, rowMin, rowMax;
    view->GetCellSizeLimits(minimum, maximum, rowMin, rowMax);
    // Beyond the maximum: refused, but the reference moves on.
    Mouse(QEvent::MouseMove, press + QPoint(15 + maximum, 0), Qt::LeftButton);
    EXPECT_EQ(view->GetColumnWidth(1), kColW + 15);
    Mouse(QEvent::MouseMove, press + QPoint(15 + maximum - 5, 0), Qt::LeftButton);
    EXPECT_EQ(view->GetColumnWidth(1), kColW + 10);
    Mouse(QEvent::MouseButtonRelease, press + QPoint(15 + maximum - 5, 0), Qt::NoButton);
    EXPECT_FALSE(Controller().dividerDrag().IsDragging());
    EXPECT_EQ(area->horizontalScrollBar()->singleStep(), kColW + 10);
    Grab().save("/tmp/t41/table-dragged.png");
}

TEST_F(CocoaTableView, KeysReachTheTableWithTheClassicCodes)
{
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Home);
    ASSERT_GE(view->keys.size(), 2u);
    EXPECT_EQ(view->keys[0].first, 29);
    EXPECT_EQ(view->keys[1].first, 1);
    // The focused grid is where the commands' route starts.
    QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(kRW + 10, kHH + 5));
    EXPECT_EQ(QApplication::focusWidget(), area);
    EXPECT_EQ(CocoaViewController::PaneAt(area), view.get());
}

TEST_F(CocoaTableView, DraggingARowDividerDownEnlargesTheRowsWithoutScrolling)
{
    view->ScrollTo(Point{25, 80});
    const Point before = view->GetScrollPosition();
    // Row 3 ends at 75 in the strip, 50 in the viewport once scrolled by a row.
    const QPoint press(10, kHH + 74 - before.v);
    Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    ASSERT_TRUE(Controller().dividerDrag().IsDragging());
    EXPECT_EQ(Controller().dividerDrag().GetIndex(), 3);
    Mouse(QEvent::MouseMove, press + QPoint(0, 8), Qt::LeftButton);
    EXPECT_EQ(view->GetRowHeight(1), kRowH + 8);
    EXPECT_EQ(view->GetScrollPosition(), before);
    Mouse(QEvent::MouseButtonRelease, press + QPoint(0, 8), Qt::NoButton);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), kRowH + 8);
}
