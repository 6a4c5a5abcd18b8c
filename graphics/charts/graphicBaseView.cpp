#include "graphics/charts/graphicBaseView.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextLayout>

#include "ui/CPChartValueFormats.h"

// Off by default; never carries names or amounts.
Q_LOGGING_CATEGORY(lcChartPick, "zeb.charts.pick", QtWarningMsg)

namespace {
constexpr double kMaxImageSide = 16384;
const QColor kFrameGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
const QColor kFaceEdge = QColor::fromRgbF(0.83f, 0.83f, 0.83f);

QColor ToQColor(ChartColor c)
{
    auto f = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(f(c.red), f(c.green), f(c.blue), f(c.alpha));
}

QFont MakeFont(const std::string& family, double size, bool bold)
{
    QFont font(QString::fromStdString(family));
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    return font;
}
} // namespace

struct graphicBaseView::Saved {
    ChartLayout layout;
    int depth;
    double tilt, size, sizeTitle;
};

graphicBaseView::graphicBaseView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

graphicBaseView::~graphicBaseView() = default;

void graphicBaseView::setFont(const std::string& family) { mFont = ChartText(family), update(); }
void graphicBaseView::setFontSize(double size) { mSize = size, update(); }
void graphicBaseView::setFontTitle(const std::string& family) { mFontTitle = ChartText(family), update(); }
void graphicBaseView::setSizeTitle(double size) { mSizeTitle = size, update(); }
void graphicBaseView::setDecrochage(int tilt) { mTilt = tilt, update(); }
void graphicBaseView::setProfondeur(int depth) { mDepth = depth, update(); }
void graphicBaseView::setDisplayValues(bool on) { mDisplayValues = on, update(); }
void graphicBaseView::setPourcentages(bool on) { mPourcentages = on, update(); }

void graphicBaseView::setTitle(const std::string& text) { mLegend.SetTitle(1, text), update(); }
void graphicBaseView::setTitle2(const std::string& text) { mLegend.SetTitle(2, text), update(); }
void graphicBaseView::setTitle3(const std::string& text) { mLegend.SetTitle(3, text), update(); }
void graphicBaseView::setColor(int k, ChartColor c) { mLegend.SetColor(k, c, true), update(); }

graphicElementsCharts& graphicBaseView::addElement(std::unique_ptr<graphicElementsCharts> element)
{
    if (mSelected)
        mSelected->clearSelection();
    mSelected = nullptr;
    mElements.push_back(std::move(element));
    update();
    return *mElements.back();
}

void graphicBaseView::selectElement(graphicElementsCharts* element, int serie)
{
    if (mSelected)
        mSelected->clearSelection();
    mSelected = nullptr;
    if (element && serie >= 1 && serie <= 3) {
        mSelected = element;
        mPeriod = serie;
        element->clearSelection();
        element->setSelect(serie, true);
    }
    update();
}

void graphicBaseView::resetGraph()
{
    mElements.clear();
    mLegend = ChartLegend();
    mSelected = nullptr;
    mPeriod = 1;
    update();
}

void graphicBaseView::rechercherName(const std::string& name)
{
    int serie = 0;
    if (auto* found = ChartFindByName(mElements, name, serie))
        selectElement(found, serie);
    else
        selectElement(nullptr, 1);
}

std::vector<int> graphicBaseView::hitOrder(const graphicElementsCharts& e) const
{
    switch (e.type()) {
    case 2: return {1, 2};
    case 3:
    case 4: return {1, 2, 3};
    default: return {1};
    }
}

double graphicBaseView::ymax() const
{
    double m = -10000000;
    for (const auto& e : mElements)
        for (int k : hitOrder(*e))
            m = std::max(m, e->value(k));
    return std::max(m, 0.0);
}

double graphicBaseView::ymin() const
{
    double m = 10000000;
    for (const auto& e : mElements)
        for (int k : hitOrder(*e))
            m = std::min(m, e->value(k));
    return std::min(m, 0.0);
}

void graphicBaseView::setLayout(const ChartLayout& layout)
{
    mLayout = layout;
    update();
}

void graphicBaseView::setPrinting(const QRectF& r)
{
    if (!(r.width() > width()) || mSaved)
        return;
    mSaved = std::make_unique<Saved>(Saved{mLayout, mDepth, mTilt, mSize, mSizeTitle});
    const double s = mPrintScale;
    mLayout.marginLeft *= s;
    mLayout.marginRight *= s;
    mLayout.marginTop *= s;
    mLayout.marginBottom *= s;
    mLayout.lineWidth *= s;
    mSizeTitle *= s;
    mDepth = int(mDepth * s);
    mTilt *= s;
    mSize *= s;
}

void graphicBaseView::resetPrinting(const QRectF& r)
{
    if (!(r.width() > width()) || !mSaved)
        return;
    mLayout = mSaved->layout;
    mDepth = mSaved->depth;
    mTilt = mSaved->tilt;
    mSize = mSaved->size;
    mSizeTitle = mSaved->sizeTitle;
    mSaved.reset();
}

void graphicBaseView::paintChart(QPainter& painter, const QRectF& r)
{
    setPrinting(r);
    struct Restore {
        graphicBaseView& view;
        const QRectF& r;
        ~Restore() { view.resetPrinting(r); }
    } restore{*this, r};
    mDrawn.clear();
    mDrawnPlot = mDrawnLegend = QRectF();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(r.x(), r.y() + r.height());
    painter.scale(1, -1);
    const QRectF local(0, 0, r.width(), r.height());
    // The legend box reaches past the top edge: kept inside r (a printed page's strips).
    painter.setClipRect(local, Qt::IntersectClip);
    painter.fillRect(local, Qt::white);
    drawChart(painter, local);
    drawTitle(painter, local);
    painter.restore();
}

const QImage& graphicBaseView::createImage()
{
    mImage = QImage();
    if (width() <= 0 || height() <= 0)
        return mImage;
    const double scale = std::min({300.0 / 72.0, kMaxImageSide / width(), kMaxImageSide / height()});
    const int w = std::max(1, int(width() * scale)), h = std::max(1, int(height() * scale));
    mImage = QImage(w, h, QImage::Format_RGB32);
    mImage.setDotsPerMeterX(int(std::lround(scale * 72 / 0.0254)));
    mImage.setDotsPerMeterY(int(std::lround(scale * 72 / 0.0254)));
    mImage.fill(Qt::white);
    const double saved = mPrintScale;
    mPrintScale = scale;
    {
        QPainter painter(&mImage);
        paintChart(painter, QRectF(0, 0, w, h));
    }
    mPrintScale = saved;
    return mImage;
}

bool graphicBaseView::clickAt(ChartPoint p, int clicks)
{
    if (mSelected)
        mSelected->clearSelection();
    for (const auto& e : mElements)
        for (int k : hitOrder(*e))
            if (ChartPointInRect(p, e->rect(k))) {
                mPeriod = k;
                mSelected = e.get();
                e->setSelect(k, true);
                e->setNbOfClicks((unsigned char)std::clamp(clicks, 0, 255));
                qCDebug(lcChartPick) << "value picked in series" << k << "clicks" << clicks;
                update();
                emit picked(e.get(), k);
                return true;
            }
    update();
    return false;
}

void graphicBaseView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintChart(painter, QRectF(0, 0, width(), height()));
}

void graphicBaseView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt({event->position().x(), height() - event->position().y()}, 1);
}

void graphicBaseView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt({event->position().x(), height() - event->position().y()}, 2);
}

ChartFrame graphicBaseView::frameFor(const QRectF& r) const
{
    ChartLayout layout = mLayout;
    // The plot, its depth and its right side's reach included, stays under the legend's
    // box, a little apart from it, wherever the chart is tall enough for both.
    const LegendBox legend = legendBox(r);
    if (legend.shown && legend.box.x() < r.width() - layout.marginRight + mDepth) {
        // y up: the box's y is its lower edge.
        const double top = r.height() - legend.box.y() + mDepth + 4 * layout.lineWidth;
        if (top > layout.marginTop && r.height() - top - layout.marginBottom - mTilt > 0)
            layout.marginTop = top;
    }
    const ChartFrame f = MakeChartFrame(r.width(), r.height(), layout, mDepth, mTilt, ymin(), ymax(),
                                        int(mElements.size()));
    mDrawnPlot = QRectF(QPointF(f.X0(), std::min(f.Baseline(f.X1()), f.Baseline(f.X0()))),
                        QPointF(f.X1() + f.depth, f.height - f.layout.marginTop + f.depth));
    return f;
}

const graphicBaseView::FontCache& graphicBaseView::fonts() const
{
    if (mFonts.family != mFont || mFonts.size != mSize) {
        mFonts.family = mFont;
        mFonts.size = mSize;
        mFonts.normal = MakeFont(mFont, mSize, false);
        mFonts.bold = MakeFont(mFont, mSize * 1.2, true);
        mFonts.height = QFontMetricsF(mFonts.normal).height();
    }
    return mFonts;
}

const graphicBaseView::Shaped& graphicBaseView::shaped(const QFont& font, const std::string& text) const
{
    auto in = std::find_if(mShapes.begin(), mShapes.end(), [&](const FontShapes& f) { return f.font == font; });
    if (in == mShapes.end()) {
        // The value, bold and legend fonts, and those of a printed enlargement.
        if (mShapes.size() >= 8)
            mShapes.erase(mShapes.begin());
        mShapes.push_back({font, {}});
        in = mShapes.end() - 1;
    }
    auto& texts = in->texts;
    if (auto found = texts.find(text); found != texts.end())
        return found->second;
    if (texts.size() >= 4096)
        texts.clear();
    Shaped s;
    const QString string = QString::fromStdString(text);
    QTextLayout layout(string, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        s.ascent = line.ascent();
        s.runs = layout.glyphRuns();
    }
    s.advance = QFontMetricsF(font).horizontalAdvance(string);
    return texts.emplace(text, std::move(s)).first->second;
}

void graphicBaseView::drawShaped(QPainter& p, const QFont& font, const std::string& text) const
{
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) {
        p.setFont(font);
        p.drawText(QPointF(0, 0), QString::fromStdString(text));
        return;
    }
    const Shaped& s = shaped(font, text);
    for (const QGlyphRun& run : s.runs)
        p.drawGlyphRun(QPointF(0, -s.ascent), run);
}

QFont graphicBaseView::valueFont(bool bold) const { return bold ? fonts().bold : fonts().normal; }
QFont graphicBaseView::titleFont(bool bold) const { return MakeFont(mFontTitle, mSizeTitle, bold); }
double graphicBaseView::textHeight() const { return fonts().height; }
double graphicBaseView::textWidth(const std::string& text) const { return shaped(valueFont(), text).advance; }

double graphicBaseView::labelNumber(const graphicElementsCharts& e, int k) const
{
    return mPourcentages ? e.pourcentage(k) : e.value(k);
}

std::string graphicBaseView::valueLabel(const graphicElementsCharts& e, int k) const
{
    if (mPourcentages)
        return ChartNumber(FormatValueWithPrecision(e.pourcentage(k), 0)) + " %";
    return ChartNumber(FormatValueWithPrecision(e.value(k), SInt16(e.precision())));
}

void graphicBaseView::drawFrameParts(QPainter& p, const ChartFrame& f,
                                     const std::function<void(int)>& slot)
{
    if (f.count == 0)
        return;
    const double lw = f.layout.lineWidth, x0 = f.X0(), x1 = f.X1();
    const double P = f.depth;
    auto stroke = [&](const QPainterPath& path, double width) {
        p.setPen(QPen(kFrameGrey, width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    QPainterPath axes;
    axes.moveTo(x0, f.Baseline(x0));
    axes.lineTo(x1, f.Baseline(x1));
    axes.moveTo(x0, f.Baseline(x0));
    axes.lineTo(x0, f.height - f.layout.marginTop);
    stroke(axes, lw);
    auto level = [&](double v, double tick) {
        QPainterPath path;
        path.moveTo(x0 - tick, f.Y(v, x0));
        path.lineTo(x0, f.Y(v, x0));
        path.lineTo(x0 + P, f.Y(v, x0) + P);
        path.lineTo(x1 + P, f.Y(v, x1) + P);
        return path;
    };
    stroke(level(f.vmin, 4 * lw), lw);
    stroke(level(f.vmax, 4 * lw), lw);
    const QFont font = valueFont();
    const QFontMetricsF metrics(font);
    // Every line is drawn; a label that would overlap one already written (a flat
    // chart) is left out, 0 first and the levels nearest to it next.
    std::vector<std::pair<double, double>> written;
    for (const ChartGridLine& line : ChartValueGrid(f.vmin, f.vmax, lw)) {
        stroke(level(line.value, 6), line.lineWidth);
        const double y = f.Y(line.value, x0) - metrics.height() / 2;
        if (std::any_of(written.begin(), written.end(),
                        [&](const auto& band) { return y < band.second && y + metrics.height() > band.first; }))
            continue;
        written.emplace_back(y, y + metrics.height());
        const double w = shaped(font, line.label).advance;
        drawText(p, line.label, {x0 - 6 - w - 3, y}, font);
    }
    const double s = f.SlotWidth();
    for (int i = 0; i < f.count; ++i) {
        const double x = x0 + i * s;
        QPainterPath tick;
        tick.moveTo(x, f.Baseline(x));
        tick.lineTo(x, f.Baseline(x) - 6 * lw);
        stroke(tick, lw);
        slot(i);
        const graphicElementsCharts& e = *mElements[size_t(i)];
        if (mPeriod < 1 || mPeriod > 3)
            continue;
        const std::string& name = e.name(mPeriod);
        const double w = shaped(font, name).advance;
        const double mx = f.SlotCentre(i), my = f.Baseline(mx);
        const bool bold = mSelected && (mSelected->name(1) == name || mSelected->name(2) == name ||
                                        mSelected->name(3) == name);
        drawTextAngle(p, name, {mx - w / 2, my - w}, f.layout.labelAngle, bold);
    }
}

void graphicBaseView::drawPlan(QPainter& p, const ChartFace& face, ChartColor c)
{
    const auto& [p1, p2, p3, p4] = face;
    const double ys = p3.y > p1.y ? p4.y : p3.y;
    const double ye = p1.y < p3.y ? p2.y : p1.y;
    QLinearGradient shading(QPointF(p4.x, ys), QPointF(p4.x, ye));
    shading.setColorAt(0, ToQColor(ChartShade(c, -1)));
    shading.setColorAt(1, ToQColor(ChartShade(c, 1)));
    shading.setSpread(QGradient::PadSpread);
    const QPointF corners[4] = {{p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}, {p4.x, p4.y}};
    // Filled without antialiasing (many times faster on raster targets), its edge
    // stroked with it, which smooths the outline.
    const bool antialias = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(shading));
    p.drawPolygon(corners, 4);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setPen(QPen(kFaceEdge, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(corners, 4);
}

namespace {
// Two box passes of radius 1 over the rows and the columns of a premultiplied image.
void BoxBlur(QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<QRgb> line(size_t(std::max(w, h)));
    auto pass = [&](bool rows) {
        const int outer = rows ? h : w, inner = rows ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> QRgb& {
                return rows ? reinterpret_cast<QRgb*>(image.scanLine(o))[i]
                            : reinterpret_cast<QRgb*>(image.scanLine(i))[o];
            };
            for (int i = 0; i < inner; ++i)
                line[size_t(i)] = at(i);
            for (int i = 0; i < inner; ++i) {
                int a = 0, r = 0, g = 0, b = 0, n = 0;
                for (int d = -1; d <= 1; ++d) {
                    const int j = i + d;
                    if (j < 0 || j >= inner)
                        continue;
                    const QRgb c = line[size_t(j)];
                    a += qAlpha(c), r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                }
                at(i) = qRgba(r / n, g / n, b / n, a / n);
            }
        }
    };
    for (int k = 0; k < 2; ++k) {
        pass(true);
        pass(false);
    }
}
} // namespace

void graphicBaseView::drawShadow(QPainter& p, QPointF offset, double blur, const QColor& colour,
                                 const QRectF& bounds, const std::function<void(QPainter&, const QColor&)>& draw)
{
    QPaintDevice* device = p.device();
    const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && device;
    if (!raster || blur < 1) {
        p.save();
        p.translate(offset);
        draw(p, colour);
        p.restore();
        return;
    }
    // Only the part of the device the shadow reaches.
    const double reach = 2 * blur + 2;
    const QRect area = p.worldTransform()
                           .mapRect(bounds.translated(offset))
                           .adjusted(-reach, -reach, reach, reach)
                           .toAlignedRect()
                           .intersected(QRect(0, 0, device->width(), device->height()));
    if (area.isEmpty())
        return;
    // Two pixels of the small image for the blur radius.
    const double scale = std::clamp(2.0 / blur, 1.0 / 32, 0.5);
    QImage small(int(area.width() * scale) + 3, int(area.height() * scale) + 3, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter sp(&small);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()) * p.worldTransform() *
                             QTransform::fromTranslate(-area.x(), -area.y()) * QTransform::fromScale(scale, scale));
        draw(sp, colour);
    }
    BoxBlur(small);
    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(area.x(), area.y(), small.width() / scale, small.height() / scale), small);
    p.restore();
}

void graphicBaseView::drawText(QPainter& p, const std::string& text, ChartPoint at, const QFont& font)
{
    if (text.empty())
        return;
    mDrawn.push_back({text, at, 0, font.bold()});
    const QFontMetricsF metrics(font);
    QTransform t = p.worldTransform();
    t.translate(at.x, at.y + metrics.descent());
    t.scale(1, -1);
    drawPlaced(p, t, font, text);
}

void graphicBaseView::drawPlaced(QPainter& p, const QTransform& place, const QFont& font, const std::string& text) const
{
    // Without a save and restore of the whole state, which replays the clip each time.
    const QTransform saved = p.worldTransform();
    const QPen pen = p.pen();
    p.setWorldTransform(place);
    p.setPen(Qt::black);
    drawShaped(p, font, text);
    p.setWorldTransform(saved);
    p.setPen(pen);
}

void graphicBaseView::drawTextAngle(QPainter& p, const std::string& text, ChartPoint at,
                                    double angle, bool bold)
{
    if (text.empty())
        return;
    mDrawn.push_back({text, at, angle, bold});
    const QFont font = valueFont(bold);
    if (!bold) {
        QTransform t = p.worldTransform();
        t.translate(at.x, at.y);
        t.rotate(angle);
        t.scale(1, -1);
        drawPlaced(p, t, font, text);
        return;
    }
    p.save();
    p.translate(at.x, at.y);
    p.rotate(angle);
    p.scale(1, -1);
    {
        QPainterPath path;
        path.addText(QPointF(0, 0), font, QString::fromStdString(text));
        p.setPen(QPen(Qt::black, 0.04 * font.pixelSize(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::black);
        p.drawPath(path);
    }
    p.restore();
}

graphicBaseView::LegendBox graphicBaseView::legendBox(const QRectF& r) const
{
    LegendBox legend;
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    auto width = [&](int k) { return title(k).empty() ? 0.0 : shaped(font, title(k)).advance; };
    const double h = metrics.height(), w1 = width(1), w2 = width(2), w3 = width(3);
    if (w1 <= 0)
        return legend;
    const int n = 1 + (w2 > 0 ? 1 : 0) + (w3 > 0 ? 1 : 0);
    legend.shown = true;
    legend.h = h;
    legend.v = n >= 2 ? std::max({w1, w2, w3}) : w1;
    const double W = r.width(), H = r.height(), R = mLayout.marginRight;
    legend.box = QRectF(W - legend.v - R - 9 - 0.9 * h, H - (2 * n + 1) * h / 2 - 3, legend.v + 12 + 0.9 * h,
                        H - (2 * n + 1) * h / 2);
    return legend;
}

void graphicBaseView::drawTitle(QPainter& p, const QRectF& r)
{
    const LegendBox legend = legendBox(r);
    if (!legend.shown)
        return;
    const QRectF& box = legend.box;
    mDrawnLegend = box;
    const double h = legend.h, v = legend.v, W = r.width(), H = r.height(), R = mLayout.marginRight;
    drawShadow(p, QPointF(2, -2), 3, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1), box,
               [&](QPainter& s, const QColor& c) { s.fillRect(box, c); });
    p.fillRect(box, QColor::fromRgbF(1, 1, 1, 0.7f));
    const int shown = mLegend.shown >= 3 ? 3 : mLegend.shown == 2 ? 2 : 1;
    for (int k = 1; k <= shown; ++k) {
        const double y = H - (2 * k + 1) * h / 2;
        drawText(p, title(k), {W - v - R, y}, titleFont(k == mPeriod));
        const double x = W - v - R - 4 * mLayout.lineWidth - h, side = 0.9 * h;
        ChartColor c = titleColor(k);
        c.alpha = 0.65;
        drawPlan(p, {{{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}}}, c);
    }
}

void EPSPDFView::setImage(const QImage& image)
{
    mImage = image;
    update();
}

ChartRect EPSPDFView::imagePlace(double iw, double ih, const ChartRect& r)
{
    double w = iw / (300.0 / 72.0), h = ih / (300.0 / 72.0);
    if (w > r.width && w > 0) {
        h = h / w * r.width;
        w = r.width;
    }
    if (h > r.height && h > 0) {
        w = w / h * r.height;
        h = r.height;
    }
    return {r.x, r.y + r.height - h, w, h};
}

void EPSPDFView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (mImage.isNull())
        return;
    const ChartRect place = imagePlace(mImage.width(), mImage.height(), {0, 0, double(width()), double(height())});
    painter.setOpacity(0.9);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(place.x, height() - place.y - place.height, place.width, place.height), mImage);
}
