// Shadows of the drawn charts: blurred on pixels, an offset copy on a page.
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

#include "graphics/charts/graphicBaseView.h"
#include "tests/cocoa/support/QtTestApp.h"

namespace {
void Square(QPainter& p, const QColor& c) { p.fillRect(QRectF(40, 40, 40, 40), c); }
} // namespace

TEST(ChartShadow, BlurredOnPixelsAndAnOffsetCopyOnAPage)
{
    TestCocoaPlatform();
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        graphicBaseView::drawShadow(p, QPointF(10, 10), 8, Qt::black, QRectF(40, 40, 40, 40), Square);
    }
    // Dark inside the moved square, fading across its edge, white far from it.
    EXPECT_LT(qGray(image.pixel(70, 70)), 60);
    const int edge = qGray(image.pixel(50 + 40 + 2, 70));
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 230);
    EXPECT_EQ(qGray(image.pixel(150, 150)), 255);
    EXPECT_EQ(qGray(image.pixel(20, 20)), 255);

    // A recorded page (a printer's or a PDF's engine is not raster): a hard copy.
    QPicture page;
    {
        QPainter p(&page);
        graphicBaseView::drawShadow(p, QPointF(10, 10), 8, Qt::black, QRectF(40, 40, 40, 40), Square);
    }
    EXPECT_EQ(page.boundingRect(), QRect(50, 50, 40, 40));
}
