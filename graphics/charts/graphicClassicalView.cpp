#include "graphics/charts/graphicClassicalView.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
QColor ToQColor(ChartColor c, double alpha)
{
    auto f = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(f(c.red), f(c.green), f(c.blue), f(alpha));
}

// The pin's head: a small yellow ball of our own.
const QImage& PinHead()
{
    static const QImage head = [] {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient ball(QPointF(12, 11), 16, QPointF(11, 10));
        ball.setColorAt(0, QColor(255, 255, 220));
        ball.setColorAt(0.45, QColor(250, 215, 40));
        ball.setColorAt(1, QColor(170, 120, 0));
        p.setBrush(ball);
        p.setPen(QPen(QColor(120, 85, 0), 1.2));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        return image;
    }();
    return head;
}
} // namespace

void graphicClassicalView::setGraphic3D(bool)
{
    mType = kAreas;
    update();
}

void graphicClassicalView::setGraphic2D(bool on)
{
    if (mType & kAreas)
        mType = kCurve;
    else
        mType = on ? (mType | kCurve) : (mType & ~kCurve);
    update();
}

void graphicClassicalView::setGraphic2D_Pointe(bool on)
{
    if (mType & kAreas)
        mType = kCurve | kPoints;
    else
        mType = on ? (mType | kPoints) : (mType & ~kPoints);
    update();
}

std::vector<double> graphicClassicalView::seriesValues(int k) const
{
    std::vector<double> values;
    for (const auto& e : elements())
        values.push_back(e->value(k));
    return values;
}

void graphicClassicalView::drawChart(QPainter& p, const QRectF& r)
{
    mSegments.clear();
    if (elements().empty())
        return;
    const ChartFrame f = frameFor(r);
    drawFrameParts(p, f, [](int) {});
    const graphicElementsCharts& first = *elements().front();
    const ChartSlices slices = MakeChartSlices(f.depth, typeOfGraph(), period());
    if (mType != kAreas && (mType & kCurve) && f.depth > 0 && mShadow)
        drawShadows(p, f, slices);
    for (int k : slices.order) {
        const double s = slices.front[size_t(k)], back = slices.back[size_t(k)];
        if (mType == kAreas) {
            drawAreaFace(p, f, k, back, first.color(k));
            drawContour(p, f, k, s, first.color(k));
            drawAreaFace(p, f, k, s, first.color(k));
            drawAllPoints(p, f, k, s);
        } else if (mType & kCurve) {
            drawCourbe2D(p, f, k, s, first.color(k));
        }
    }
}

void graphicClassicalView::curveShape(const ChartFrame& f, int k, double d, QList<QLineF>& lines,
                                      QList<QRectF>& circles) const
{
    const double radius = 3.5 * f.layout.lineWidth;
    const bool points = mType & kPoints;
    ChartPoint previous;
    for (size_t i = 0; i < elements().size(); ++i) {
        const double x = f.SlotCentre(int(i));
        const ChartPoint at{x + d, f.Y(elements()[i]->value(k), x) + d};
        if (points || !mLine)
            circles.push_back(QRectF(at.x - radius, at.y - radius, 2 * radius, 2 * radius));
        if (mLine && i > 0) {
            ChartPoint from = previous, to = at;
            if (points)
                ChartCutSegment(previous, at, radius, from, to);
            lines.push_back(QLineF(from.x, from.y, to.x, to.y));
        }
        previous = at;
    }
}

void graphicClassicalView::drawShadows(QPainter& p, const ChartFrame& f, const ChartSlices& slices)
{
    // Every series' shadow on the back wall, before any curve: one blur for them all.
    struct Shape {
        QList<QLineF> lines;
        QList<QRectF> circles;
        double back;
    };
    std::vector<Shape> shapes;
    QRectF bounds;
    for (int k : slices.order) {
        Shape s;
        const double d = slices.front[size_t(k)];
        curveShape(f, k, d, s.lines, s.circles);
        s.back = f.depth - d;
        for (const QLineF& l : s.lines)
            bounds |= QRectF(l.p1(), l.p2()).normalized().translated(s.back, s.back);
        for (const QRectF& c : s.circles)
            bounds |= c.translated(s.back, s.back);
        shapes.push_back(std::move(s));
    }
    const double lw = f.layout.lineWidth;
    drawShadow(p, QPointF(0, 0), 25 * lw, QColor::fromRgbF(0, 0, 0, 0.8f), bounds, [&](QPainter& s, const QColor& c) {
        s.setPen(QPen(c, 2 * lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        s.setBrush(Qt::NoBrush);
        for (const Shape& shape : shapes) {
            s.save();
            s.translate(shape.back, shape.back);
            s.drawLines(shape.lines);
            for (const QRectF& circle : shape.circles)
                s.drawEllipse(circle);
            s.restore();
        }
    });
}

void graphicClassicalView::drawAreaFace(QPainter& p, const ChartFrame& f, int k, double d, ChartColor c)
{
    const auto& els = elements();
    QPainterPath path;
    const double c0 = f.SlotCentre(0), cn = f.SlotCentre(int(els.size()) - 1);
    path.moveTo(c0 + d, f.Y(0, c0) + d);
    for (size_t i = 0; i < els.size(); ++i) {
        const double x = f.SlotCentre(int(i));
        path.lineTo(x + d, f.Y(els[i]->value(k), x) + d);
    }
    path.lineTo(cn + d, f.Y(0, cn) + d);
    path.closeSubpath();
    QLinearGradient shading(QPointF(f.X0(), 0), QPointF(f.X1(), 0));
    shading.setColorAt(0, ToQColor(ChartShade(c, -1), c.alpha));
    shading.setColorAt(1, ToQColor(ChartShade(c, 1), c.alpha));
    // Without antialiasing: a large antialiased fill costs several times more, and the
    // band faces drawn over its top edge smooth it.
    const bool antialias = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(path, QBrush(shading));
    p.setRenderHint(QPainter::Antialiasing, antialias);
}

void graphicClassicalView::drawContour(QPainter& p, const ChartFrame& f, int k, double d, ChartColor c)
{
    std::vector<ChartPoint> points;
    const std::vector<ChartFace> faces = ChartBandFaces(f, seriesValues(k), d, f.depth / 3, &points);
    for (size_t i = 0; i < faces.size(); ++i) {
        ChartColor colour = c;
        if (i + 1 == faces.size())
            colour.alpha = 0.5;   // the floor
        drawPlan(p, faces[i], colour);
    }
    for (size_t i = 0; i < points.size(); ++i)
        elements()[i]->setRect(k, ChartRectFromPoint(points[i]));
}

void graphicClassicalView::drawLabel(QPainter& p, const ChartFrame& f, const graphicElementsCharts& e,
                                     int k, ChartPoint at)
{
    const std::string label = valueLabel(e, k);
    drawTextAngle(p, label, at, ChartLabelAngle(textHeight(), f.SlotWidth(), labelNumber(e, k), true));
}

void graphicClassicalView::drawAllPoints(QPainter& p, const ChartFrame& f, int k, double d)
{
    const int sixth = f.depth / 6;
    for (size_t i = 0; i < elements().size(); ++i) {
        const graphicElementsCharts& e = *elements()[i];
        const double x = f.SlotCentre(int(i));
        const ChartPoint at{x + d, f.Y(e.value(k), x) + d};
        if (displayValues())
            drawLabel(p, f, e, k, {at.x + sixth, at.y + sixth});
        drawPoint(p, at, e.select(k));
    }
}

void graphicClassicalView::drawCourbe2D(QPainter& p, const ChartFrame& f, int k, double d, ChartColor c)
{
    const double lw = f.layout.lineWidth, radius = 3.5 * lw;
    const bool points = mType & kPoints;
    const int sixth = f.depth / 6;
    // Segments and circles stroked one by one: a single self-overlapping path is many
    // times slower to stroke with antialiasing.
    QList<QLineF> lines;
    QList<QRectF> circles;
    // Without points the segments join end to end: stroked as short polylines, whose round
    // joins cover what the segments' round caps did, with half the curves to fill.
    QList<QPointF> chain;
    bool remembered = false;
    ChartPoint pin;
    ChartPoint previous;
    for (size_t i = 0; i < elements().size(); ++i) {
        graphicElementsCharts& e = *elements()[i];
        const double x = f.SlotCentre(int(i));
        const ChartPoint at{x + d, f.Y(e.value(k), x) + d};
        if (points || !mLine)
            circles.push_back(QRectF(at.x - radius, at.y - radius, 2 * radius, 2 * radius));
        if (mLine && i > 0) {
            if (points) {
                ChartPoint from, to;
                ChartCutSegment(previous, at, radius, from, to);
                lines.push_back(QLineF(from.x, from.y, to.x, to.y));
                mSegments.push_back({from, to});
            } else {
                lines.push_back(QLineF(previous.x, previous.y, at.x, at.y));
            }
        }
        if (mLine && !points)
            chain.push_back(QPointF(at.x, at.y));
        if (displayValues()) {
            const double e10 = points ? 10 : 2;
            const double number = labelNumber(e, k);
            drawLabel(p, f, e, k, {at.x + sixth + lw * e10, at.y + sixth + (number < 0 ? -lw * e10 : lw * e10)});
        }
        if (e.anySelected()) {
            pin = at;
            remembered = true;
        }
        e.setRect(k, ChartRectFromPoint(at));
        previous = at;
    }
    auto stroke = [&](double offset) {
        p.save();
        p.translate(offset, offset);
        if (chain.size() >= 2) {
            // Eight segments a stroke: the rasterizer's cost grows with a stroke's height.
            for (qsizetype i = 0; i + 1 < chain.size(); i += 8)
                p.drawPolyline(chain.constData() + i, int(std::min<qsizetype>(9, chain.size() - i)));
        } else {
            p.drawLines(lines);
        }
        for (const QRectF& circle : circles)
            p.drawEllipse(circle);
        p.restore();
    };
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ToQColor(c, 1), 2 * lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    stroke(0);
    if (selectedElement() && remembered)
        drawPoint(p, pin, selectedElement()->select(k));
    p.restore();
}

void graphicClassicalView::drawPoint(QPainter& p, ChartPoint at, bool selected)
{
    if (!selected)
        return;
    const double lw = layout().lineWidth;
    const ChartPoint head{at.x + 5, at.y + 15};
    p.save();
    drawShadow(p, QPointF(5, -15), 13, Qt::black, QRectF(at.x, at.y, 5, 15).normalized(), [&](QPainter& s, const QColor& c) {
        s.setPen(QPen(c, 2 * lw));
        s.drawLine(QPointF(at.x, at.y), QPointF(head.x, head.y));
    });
    p.setPen(QPen(Qt::black, 2 * lw));
    p.drawLine(QPointF(at.x, at.y), QPointF(head.x, head.y));
    p.drawImage(QRectF(head.x - 8, head.y - 8, 16, 16), PinHead());
    p.restore();
}
