// The table panes drawn by Qt: the grid of the fixture (three value lines, a selected
// row, dividers) painted through CPQuartzGraphicEnv into an image, as the table view
// lays its panes out; the cursors of the strips' edges; measuring outside any paint.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/ui/TableViewTestSupport.h"

namespace {

QImage Paint(CPView& view)
{
    SInt16 width = view.GetWidth(), height = view.GetHeight();
    view.PrepareDraw(width, height);
    QImage image(qMax<int>(1, width), qMax<int>(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, height, width}, true);
    view.Draw(env, Rect{0, 0, height, width});
    return image;
}

} // namespace

TEST(CocoaTableDrawing, TheGridAsTheUserSeesIt)
{
    QImage grid;
    {
        // The panes are made on the fake platform (the Qt table peer is the bridge's).
        FakePlatform platform;
        ScriptedServices services;
        LinesTable table;
        table.grid = FixtureGrid();
        NamedHeader rows{&table, true, 4, "Ligne"};
        NamedHeader columns{&table, false, 6, "Col"};
        CPTableTopLeft corner{nullptr};
        CPTableView view(&table, &corner, &columns, &rows, nullptr, nullptr, 1, 0, 0, 800, 300, 0);
        view.CreateSubViews();
        view.SetNbOfLines(3);
        CPTableDisplayInfos infos;
        view.GetDisplayInfos(infos);
        infos.Dividers = true;
        view.SetDisplayInfos(infos);
        view.GetSelection()->SelectRow(2, 0);

        QImage corner_ = Paint(*view.GetTopLeftView());
        QImage top = Paint(*view.GetHeaderView(1));
        QImage left = Paint(*view.GetHeaderView(0));
        QImage cells = Paint(*view.GetCellsView());
        const int rw = view.GetHeaderSize(0), hh = view.GetHeaderSize(1);
        grid = QImage(rw + cells.width(), hh + cells.height(), QImage::Format_ARGB32_Premultiplied);
        grid.fill(Qt::lightGray);
        QPainter p(&grid);
        p.drawImage(0, 0, corner_);
        p.drawImage(rw, 0, top);
        p.drawImage(0, hh, left);
        p.drawImage(rw, hh, cells);
    }
    CPSetPlatform(&TestCocoaPlatform());
    ASSERT_EQ(grid.width(), 120 + 600);
    ASSERT_EQ(grid.height(), 20 + 4 * 60);
    grid.save("/tmp/zeb_table_grid.png");
    // The selected row (2) is tinted blue, the others white; the divider above row 4 black.
    QColor selected = grid.pixelColor(120 + 10, 20 + 60 + 30);
    QColor plain = grid.pixelColor(120 + 10, 20 + 5);
    EXPECT_GT(selected.blue(), selected.red() + 30);
    EXPECT_EQ(plain, QColor(Qt::white));
    EXPECT_EQ(grid.pixelColor(120 + 30, 20 + 180 - 1), QColor(Qt::black));
}

TEST(CocoaTableDrawing, EdgeCursorsAndMeasuring)
{
    QWidget widget;
    CocoaPlatform::SetCursorWidget(&widget);
    struct Case {
        SInt16 kind;
        Qt::CursorShape shape;
    };
    for (Case c : {Case{kCPColumnResizeCursor, Qt::SplitHCursor}, Case{kCPRowResizeCursor, Qt::SplitVCursor},
                   Case{kCPTableArrowCursor, Qt::ArrowCursor}}) {
        CPSetCursor(c.kind);
        EXPECT_EQ(widget.cursor().shape(), c.shape) << c.kind;
    }
    CocoaPlatform::SetCursorWidget(nullptr);
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    ASSERT_NE(env, nullptr);
    env->SetFont(0, 12, 0, 0);
    SInt16 narrow = env->StringWidth(PString("Col 1")), wide = env->StringWidth(PString("Col 1 Col 1"));
    EXPECT_GT(narrow, 10);
    EXPECT_GT(wide, narrow);
    EXPECT_GE(env->GetFontLineHeight(), 12);
}

// Font ids come from the family's name, as documents keep them; the Mac's text font
// (id 3, "Geneva"), missing here, draws in the program's text font, never in some other
// family of the machine (a symbol font would turn the digits into signs).
TEST(CocoaTableDrawing, FontIdsNameTheirFamilyAndGenevaDrawsInTheTextFont)
{
    TestCocoaPlatform();
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, 40, 40}, true);
    env.SetFont(3, 9, 0, 0);
    EXPECT_EQ(env.CurrentFont().family(), QApplication::font().family());
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    for (const QString& family : families) {
        const PString name = PString::FromUTF8(family.toStdString().c_str());
        const SInt16 id = CPFontIDFromName(name);
        PString back;
        ASSERT_TRUE(CPFontNameFromID(id, back)) << family.toStdString();
        if (back.ToUTF8() != family.toStdString() || !QFontDatabase::hasFamily(family))
            continue;   // two families of one id (the first one is named), or an alias
        env.SetFont(UInt16(id), 9, 0, 0);
        EXPECT_EQ(env.CurrentFont().family(), family);
    }
    EXPECT_EQ(CPFontIDFromName(PString::FromUTF8("Geneva")), 3);
}
