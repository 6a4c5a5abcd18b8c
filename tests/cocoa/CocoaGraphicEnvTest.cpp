// The Qt drawing environment's pixels on a 100 x 100 image, the application's stock
// images, PDF pages, the pane overlay's exclusive-or feedback and mouse tracking.
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaPaneOverlay.h"
#include "cocoa/CocoaWindowController_.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/CPGraphicContextBuilder.h"
#include "ui/CPPDFDocument.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"
#include "ui/views/CPView.h"

namespace {

struct Canvas {
    QImage image{100, 100, QImage::Format_ARGB32_Premultiplied};
    Canvas() { image.fill(Qt::white); }
};

bool IsWhite(const QImage& image, int h, int v) { return image.pixel(h, v) == qRgb(255, 255, 255); }

const RGBColor kRed{0xFFFF, 0, 0};

// A PDF of pages pages, page n holding a black square n * 10 points wide at its top left.
QString WritePdf(const QTemporaryDir& dir, int pages)
{
    const QString path = dir.filePath("pages.pdf");
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int n = 1; n <= pages; ++n) {
        if (n > 1)
            writer.newPage();
        painter.fillRect(QRect(0, 0, 100, 100), Qt::white);
        if (n == 2)
            painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    }
    painter.end();
    return path;
}

} // namespace

TEST(CocoaGraphicEnv, RectanglesAndSlicesCoverTheirPixels)
{
    {
        Canvas c;
        QPainter painter(&c.image);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
        env.RGBForeColor(kRed);
        env.PaintRect(Rect{10, 20, 30, 60});
        painter.end();
        EXPECT_TRUE(IsWhite(c.image, 19, 15));
        EXPECT_EQ(c.image.pixel(20, 15), qRgb(255, 0, 0));
        EXPECT_EQ(c.image.pixel(59, 29), qRgb(255, 0, 0));
        EXPECT_TRUE(IsWhite(c.image, 60, 15));
    }
    {
        Canvas c;
        QPainter painter(&c.image);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
        env.RGBForeColor(kRed);
        env.PaintArc(Rect{0, 0, 100, 100}, 0, 90);
        painter.end();
        c.image.save("/tmp/zeb_graphic_arc.png");
        EXPECT_EQ(c.image.pixel(75, 25), qRgb(255, 0, 0));
        EXPECT_TRUE(IsWhite(c.image, 25, 25));
        EXPECT_TRUE(IsWhite(c.image, 75, 75));
        EXPECT_TRUE(IsWhite(c.image, 25, 75));
    }
    {
        // Polygons are closed; nothing for no points; ovals framed inside their box.
        Canvas c;
        QPainter painter(&c.image);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
        env.RGBForeColor(kRed);
        const Point triangle[3] = {{10, 10}, {10, 90}, {90, 10}};
        env.PaintPoly(triangle, 3);
        env.PaintPoly(triangle, 0);
        env.RGBForeColor(RGBColor{0, 0, 0});
        env.FramePoly(triangle, 3);
        env.FrameOval(Rect{60, 60, 100, 100});
        painter.end();
        EXPECT_EQ(c.image.pixel(20, 20), qRgb(255, 0, 0));
        EXPECT_TRUE(IsWhite(c.image, 80, 80 - 5));
        EXPECT_LT(qRed(c.image.pixel(50, 50)), 128);   // the closing edge
        EXPECT_LT(qRed(c.image.pixel(80, 60)), 200);   // the oval's top
        EXPECT_TRUE(IsWhite(c.image, 80, 80));
    }
}

TEST(CocoaGraphicEnv, ShadowsAndExclusiveOr)
{
    Canvas c;
    QPainter painter(&c.image);
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
    env.SetShadow(true, 4, 4, 0);
    env.RGBForeColor(kRed);
    env.PaintRect(Rect{10, 10, 20, 20});
    env.SetShadow(false, 4, 4, 0);
    env.PaintRect(Rect{50, 50, 60, 60});
    painter.end();
    const QRgb shade = c.image.pixel(22, 22);
    EXPECT_LT(qGreen(shade), 250);   // translucent black, offset
    EXPECT_GT(qGreen(shade), 100);
    EXPECT_EQ(qRed(shade), qGreen(shade));
    EXPECT_TRUE(IsWhite(c.image, 62, 62));

    // On paper the exclusive-or feedback draws nothing.
    QPicture picture;
    QPainter recorder(&picture);
    CPQuartzGraphicEnv paper(&recorder, Rect{0, 0, 100, 100}, true);
    paper.XorVerticalLine(40, 0, 60);
    paper.XorFrameRects(nullptr, nullptr);
    recorder.end();
    Canvas replay;
    QPainter player(&replay.image);
    picture.play(&player);
    player.end();
    for (int v = 0; v < 100; v += 5)
        EXPECT_TRUE(IsWhite(replay.image, 40, v));
}

TEST(CocoaGraphicEnv, StockImagesUnderTheirNames)
{
    Canvas c;
    QPainter painter(&c.image);
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
    env.DrawDisclosure(Rect{0, 0, 12, 12}, true);
    env.DrawTableHeaderBackground(Rect{20, 0, 40, 100}, kCPHeaderColumn, false, false, false, false);
    env.DrawImageNamed(PString("no_such_image.tiff"), Rect{50, 0, 100, 100});
    env.DrawImageNamed(PString("../images/list_disclosure_open.png"), Rect{50, 0, 100, 100});
    painter.end();
    EXPECT_LT(qRed(c.image.pixel(6, 6)), 200);   // the triangle's middle
    EXPECT_NE(c.image.pixel(50, 30), qRgb(255, 255, 255));
    for (int v = 50; v < 100; v += 7)
        for (int h = 0; h < 100; h += 7)
            ASSERT_TRUE(IsWhite(c.image, h, v)) << h << "," << v;
}

TEST(CocoaGraphicEnv, PdfPagesInsideTheDocumentOnly)
{
    QTemporaryDir dir;
    const QString path = WritePdf(dir, 3);
    std::unique_ptr<CPPDFDocument> document = CPOpenPDFDocument(path.toStdString());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPageCount(), 3);
    for (SInt32 page : {0, 1, 2, 3, 4, -1}) {
        Canvas c;
        QPainter painter(&c.image);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
        env.DrawPDFPage(document.get(), Rect{10, 10, 90, 90}, page);
        env.DrawPDFPage(nullptr, Rect{10, 10, 90, 90}, page);
        painter.end();
        EXPECT_EQ(qRed(c.image.pixel(50, 50)) < 60, page == 2) << page;
        EXPECT_TRUE(IsWhite(c.image, 5, 5)) << page;
    }
    // Not a PDF, damaged, missing: no document and nothing drawn.
    QFile junk(dir.filePath("junk.pdf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("%PDF-1.4\n1 0 obj << /Type /Catalog >>\nthis is not a pdf\n");
    junk.close();
    QFile cut(dir.filePath("cut.pdf"));
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 3));
    cut.close();
    for (const QString& bad : {dir.filePath("junk.pdf"), dir.filePath("missing.pdf"), dir.path()}) {
        EXPECT_EQ(CPOpenPDFDocument(bad.toStdString()), nullptr) << bad.toStdString();
        Canvas c;
        QPainter painter(&c.image);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
        env.DrawPDFFile(bad.toStdString(), Rect{0, 0, 100, 100});
        painter.end();
        EXPECT_TRUE(IsWhite(c.image, 50, 50));
    }
    {
        Canvas c;
        QPainter painter(&c.image);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 100, 100}, true);
        env.DrawPDFFile(dir.filePath("cut.pdf").toStdString(), Rect{0, 0, 100, 100});   // must not throw
    }
}

namespace {
class PlainView : public CPView {
public:
    using CPView::CPView;
    void Draw(CPGraphicEnv& env, const Rect& area) override
    {
        env.RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        env.PaintRect(area);
    }
};

QWidget* WindowWidget(CPWindow& window)
{
    return static_cast<CocoaWindowController_*>(window.GetController())->window();
}
} // namespace

TEST(CocoaGraphicEnv, BuilderFeedbackTogglesOnThePaneOverlay)
{
    auto* owner = new CPWindowOwner(nullptr);
    PString title("Essai");
    Rect frame{100, 100, 300, 400};
    auto* window = new CPWindow(owner, 1, &title, 14, &frame);
    window->SetOwner(owner);
    owner->SetOwnsWindow(true);
    auto* view = new PlainView(window, nullptr, 1, 10, 10, 200, 100, 0);
    window->Show();
    (void)QTest::qWaitForWindowExposed(WindowWidget(*window));
    QWidget* widget = static_cast<CocoaNativeView*>(view->GetView())->widget();
    QImage before;
    {
        CPGraphicContextBuilder builder(*view);
        EXPECT_TRUE(builder.IsFocusLocked());
        before = CocoaPaneOverlay::Of(widget, false)->mask().copy();
        builder.GetGraphicEnv().XorVerticalLine(40, 0, 60);
        builder.GetGraphicEnv().XorFrameRects(nullptr, nullptr);
    }
    CocoaPaneOverlay* overlay = CocoaPaneOverlay::Of(widget, false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(overlay->mask(), before);
    EXPECT_EQ(overlay->image().pixel(40, 30), 0u);   // nothing in copy mode
    QImage shown = widget->grab().toImage();
    shown.save("/tmp/zeb_graphic_overlay.png");
    EXPECT_LT(qRed(shown.pixel(40, 30)), 60);
    EXPECT_EQ(shown.pixel(60, 30), qRgb(255, 255, 255));
    {
        // One builder drawing the line twice: every pixel as it was.
        CPGraphicContextBuilder builder(*view);
        builder.GetGraphicEnv().XorVerticalLine(40, 0, 60);
        builder.GetGraphicEnv().XorVerticalLine(40, 0, 60);
    }
    EXPECT_EQ(CocoaPaneOverlay::Of(widget, false)->mask(), before);
    EXPECT_EQ(widget->grab().toImage().pixel(40, 30), qRgb(255, 255, 255));
    window->RemovePane(view);
    delete view;
    delete owner;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CocoaGraphicEnv, MouseStillDownFollowsTheButton)
{
    QWidget target;
    target.resize(100, 100);
    target.show();
    (void)QTest::qWaitForWindowExposed(&target);
    EXPECT_FALSE(CPMouseStillDown());   // no button down: no wait
    QTest::mousePress(&target, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTimer::singleShot(0, [&] { QTest::mouseMove(&target, QPoint(20, 20)); });
    EXPECT_TRUE(CPMouseStillDown());
    QTimer::singleShot(0, [&] { QTest::mouseRelease(&target, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20)); });
    EXPECT_FALSE(CPMouseStillDown());
    CPPushCursor(kCPColumnResizeCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SplitHCursor);
    CPPopCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    CPPopCursor();   // an empty stack stays empty
    Point where;
    CPGetMouseLocation(where);
    EXPECT_EQ(where.h, CPSaturate16(int64_t(QCursor::pos().x())));
}

TEST(CocoaGraphicEnv, StockLooksAsShown)
{
    QImage image(240, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, 140, 240}, true);
    env.DrawButton(Rect{4, 4, 24, 54}, true, false);
    env.DrawButton(Rect{4, 60, 24, 110}, true, true);
    env.DrawButton(Rect{4, 116, 24, 166}, false, false);
    env.DrawButton(Rect{4, 172, 24, 222}, false, true);
    env.DrawFrame(Rect{30, 4, 50, 54}, true);
    env.DrawFrame(Rect{30, 60, 50, 110}, false);
    env.DrawGrip(Rect{30, 120, 50, 129}, true, 3);
    env.DrawGrip(Rect{30, 140, 39, 200}, false, 3);
    env.DrawTableHeaderBackground(Rect{56, 4, 76, 40}, kCPHeaderCorner, false, false, false, false);
    env.DrawTableHeaderBackground(Rect{56, 40, 76, 120}, kCPHeaderColumn, false, false, false, false);
    env.DrawTableHeaderBackground(Rect{56, 120, 76, 200}, kCPHeaderColumn, false, false, true, false);
    env.DrawTableHeaderBackground(Rect{80, 4, 96, 40}, kCPHeaderRow, false, false, false, false);
    env.DrawTableHeaderBackground(Rect{96, 4, 112, 40}, kCPHeaderRow, false, false, true, false);
    env.DrawTableHeaderBackground(Rect{80, 60, 100, 140}, kCPHeaderColumn, false, false, false, true);
    for (SInt32 row = 0; row < 3; ++row)
        env.DrawRowBackground(Rect{SInt16(100 + 12 * row), 150, SInt16(112 + 12 * row), 236}, false, row == 2, true, row);
    env.DrawSortArrow(130, 64, 7);
    env.DrawDisclosure(Rect{116, 4, 130, 20}, true);
    env.DrawDisclosure(Rect{116, 24, 130, 40}, false);
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.DrawStringAligned(3, 40, 120, 3, 56, 76, PString("Colonne"));
    painter.end();
    image.save("/tmp/zeb_graphic_looks.png");
    // The pressed plain button is black inside, the bevelled one light grey.
    EXPECT_EQ(image.pixel(190, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 14), qRgb(0xCC, 0xCC, 0xCC));
    // Components go through component / 65536, one step below the 8-bit value at most.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
               std::abs(qBlue(a) - qBlue(b)) <= 1;
    };
    EXPECT_TRUE(near(image.pixel(200, 118), qRgb(0xED, 0xF3, 0xFE)));   // row 0 is white, row 1 blue
    EXPECT_EQ(image.pixel(200, 106), qRgb(255, 255, 255));
    EXPECT_TRUE(near(image.pixel(200, 130), qRgb(0x38, 0x75, 0xD7)));
}
