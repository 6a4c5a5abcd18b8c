#include "graphics/charts/camembert.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "graphics/CPChartGeometry.h"
#include "ui/CPChartValueFormats.h"

namespace {
constexpr double kMaxImageSide = 16384;

struct Vec {
    double x = 0, y = 0, z = 0;
};

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec Normalised(Vec v)
{
    const double l = std::sqrt(Dot(v, v));
    return l > 0 ? Vec{v.x / l, v.y / l, v.z / l} : v;
}

// The camera: moved back, turned by theta about x, then by phi about y.
struct Camera {
    double cosT, sinT, cosP, sinP, back;
    Vec Rotate(Vec v) const
    {
        const Vec y{v.x * cosP + v.z * sinP, v.y, -v.x * sinP + v.z * cosP};
        return Vec{y.x, y.y * cosT - y.z * sinT, y.y * sinT + y.z * cosT};
    }
    Vec Eye(Vec v) const
    {
        Vec e = Rotate(v);
        e.z += back;
        return e;
    }
};

// The frustum -1..1 at 1.75 onto a square of side pixels, y down.
QPointF Project(Vec e, int side)
{
    const double w = -e.z > 1e-6 ? -e.z : 1e-6;
    const double x = 1.75 * e.x / w, y = 1.75 * e.y / w;
    return QPointF((x + 1) / 2 * side, side - (y + 1) / 2 * side);
}

struct Light {
    Vec towards;
    double diffuse, specular;
};
const Light kLights[3] = {{{1, 0, 0}, 0.2, 0.2}, {{0, 1, 0}, 0.2, 0.2}, {{0, 0, -1}, 1, 1}};

// The fixed-function colour of a face: global ambient 0.2 and the three lights, the
// colour as ambient and diffuse material, white specular of shininess 64.
ChartColor Lit(ChartColor c, Vec n)
{
    double r = 0.2 * c.red, g = 0.2 * c.green, b = 0.2 * c.blue;
    for (const Light& l : kLights) {
        const double d = Dot(n, l.towards);
        if (d <= 0)
            continue;
        r += l.diffuse * c.red * d;
        g += l.diffuse * c.green * d;
        b += l.diffuse * c.blue * d;
        const Vec h = Normalised(Vec{l.towards.x, l.towards.y, l.towards.z + 1});
        const double s = std::pow(std::max(0.0, Dot(n, h)), 64) * l.specular;
        r += s, g += s, b += s;
    }
    return ChartColor{std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0), c.alpha};
}

QColor ToQColor(ChartColor c, double alpha)
{
    auto f = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(f(c.red), f(c.green), f(c.blue), f(alpha));
}

bool InBox(const PieVertex& v)
{
    auto in = [](float c) { return c >= -1.58f && c <= 1.58f; };
    return in(v.x) && in(v.y) && in(v.z);
}

std::string ValueText(const graphicElementsCamemberts& e, int k, bool percents)
{
    if (e.value(k) == 0)
        return {};
    if (percents)
        return ChartNumber(FormatValueWithPrecision(e.pourcentage(k), 0)) + " %";
    return ChartNumber(FormatValueWithPrecision(e.value(k), SInt16(e.precision())));
}
} // namespace

camembert::camembert(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

camembert::~camembert() { purgeMemory(); }

graphicElementsCamemberts& camembert::addElement(std::unique_ptr<graphicElementsCamemberts> element)
{
    if (mSelected)
        mSelected->clearSelection();
    mSelected = nullptr;
    mElements.push_back(std::move(element));
    update();
    return *mElements.back();
}

void camembert::resetGraph()
{
    mElements.clear();
    mSelected = nullptr;
    mLegend = ChartLegend();
    update();
}

void camembert::selectElement(graphicElementsCamemberts* element, int serie)
{
    if (mSelected)
        mSelected->clearSelection();
    mSelected = nullptr;
    if (element) {
        mSelected = element;
        mPeriod = serie;
        for (int k = 1; k <= 3; ++k)
            element->setSelect(k, serie == k);
    }
    update();
}

void camembert::rechercherName(const std::string& name)
{
    int serie = 0;
    if (auto* found = ChartFindByName(mElements, name, serie))
        selectElement(found, serie);
    else
        selectElement(nullptr, 0);
}

void camembert::setTitle(const std::string& text) { mLegend.SetTitle(1, text), update(); }
void camembert::setTitle2(const std::string& text) { mLegend.SetTitle(2, text), update(); }
void camembert::setTitle3(const std::string& text) { mLegend.SetTitle(3, text), update(); }
void camembert::setColor(int k, ChartColor c) { mLegend.SetColor(k, c, false), update(); }

void camembert::setBackColor(double red, double green, double blue)
{
    mBackground[0] = red, mBackground[1] = green, mBackground[2] = blue;
    update();
}

PieVertex camembert::portionShift(const graphicElementsCamemberts& e, int k)
{
    if (!e.select(k))
        return {};
    const double a = (e.tmin(k) + e.tmax(k)) / 2;
    if (!(a > 0))
        return {};
    return PieVertex{float(std::cos(a) / 10), float(std::sin(a) / 10), 0};
}

QImage camembert::renderScene(int side, bool hitTest, double labelSize) const
{
    side = std::max(1, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgbF(float(mBackground[0]), float(mBackground[1]), float(mBackground[2]),
                                float(mBackground[3])));
    const double t = mTheta * M_PI / 180, f = mPhi * M_PI / 180;
    const Camera camera{std::cos(t), std::sin(t), std::cos(f), std::sin(f), -2.5 * mDepth - 2.5};
    struct Quad {
        std::array<QPointF, 4> corners;
        double depth;
        QColor colour;
    };
    struct Label {
        QPointF at;
        std::string text;
    };
    std::vector<Quad> quads;
    std::vector<Label> labels;
    for (const auto& e : mElements) {
        for (int k = 1; k <= e->pies(); ++k) {
            const graphicElementsCamemberts::Grid& points = e->points(k);
            const graphicElementsCamemberts::Grid& normals = e->normals(k);
            if (points.size() < size_t(graphicElementsCamemberts::kStepU + 1))
                continue;
            const ChartColor c = e->color(k);
            const PieVertex shift = portionShift(*e, k);
            auto eye = [&](const PieVertex& v) {
                return camera.Eye(Vec{v.x + shift.x, v.y + shift.y, v.z + shift.z});
            };
            for (int r = 0; r < graphicElementsCamemberts::kStepU; ++r)
                for (int col = 0; col <= graphicElementsCamemberts::kStepT + 1; ++col) {
                    const PieVertex* v[4] = {&points[size_t(r)][size_t(col)], &points[size_t(r + 1)][size_t(col)],
                                             &points[size_t(r + 1)][size_t(col + 1)],
                                             &points[size_t(r)][size_t(col + 1)]};
                    if (!InBox(*v[0]) || !InBox(*v[1]) || !InBox(*v[2]) || !InBox(*v[3]))
                        continue;
                    Quad q;
                    double depth = 0, area = 0;
                    for (int i = 0; i < 4; ++i) {
                        const Vec e3 = eye(*v[i]);
                        depth += e3.z;
                        q.corners[size_t(i)] = Project(e3, side);
                    }
                    for (int i = 0; i < 4; ++i) {
                        const QPointF& a = q.corners[size_t(i)];
                        const QPointF& b = q.corners[size_t((i + 1) % 4)];
                        area += a.x() * b.y() - b.x() * a.y();
                    }
                    // Counter-clockwise on screen (y up) faces the camera; y is down here.
                    if (area >= 0)
                        continue;
                    q.depth = depth / 4;
                    if (hitTest) {
                        q.colour = ToQColor(c, 1);
                    } else {
                        const PieVertex& n = normals[size_t(r)][size_t(col)];
                        q.colour = ToQColor(Lit(c, camera.Rotate(Vec{n.x, n.y, n.z})), c.alpha);
                    }
                    quads.push_back(q);
                }
            if (hitTest)
                continue;
            const std::string value = ValueText(*e, k, mPourcentages);
            const std::string name = e->value(k) == 0 ? std::string() : e->name(k);
            if (value.empty() && name.empty())
                continue;
            const PieVertex& at = points[size_t(2 * graphicElementsCamemberts::kStepU / 3)]
                                        [size_t(graphicElementsCamemberts::kStepT / 2)];
            const PieVertex& top = points[size_t(graphicElementsCamemberts::kStepU / 2)]
                                         [size_t(graphicElementsCamemberts::kStepT / 2)];
            labels.push_back({Project(eye(PieVertex{at.x, at.y, float(top.z + 0.02)}), side),
                              ChartText(value + " : " + name)});
        }
    }
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth < b.depth; });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (const Quad& q : quads) {
        painter.setBrush(q.colour);
        painter.drawPolygon(q.corners.data(), 4);
    }
    if (!labels.empty()) {
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(std::max(1, int(std::lround(labelSize))));
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const Label& l : labels)
            painter.drawText(l.at, QString::fromStdString(l.text));
    }
    return image;
}

QRectF camembert::imageRect(const QRectF& r) const
{
    const double side = std::floor(std::max(r.width(), r.height()));
    return QRectF(r.x() + std::floor(r.width() / 2 - side / 2), r.y() + std::floor(r.height() / 2 - side / 2), side,
                  side);
}

void camembert::paintPie(QPainter& painter, const QRectF& r)
{
    setPrinting(r);
    const QRectF place = imageRect(r);
    const int side = int(place.width());
    const bool doubled = width() < 1024 && !mScaled;
    mImage = renderScene(doubled ? 2 * side : side, false, width() < 1024 ? 18 : 12);
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, mImage);
    // The reflection: the image mirrored, fading from 0.85 to nothing downwards.
    QImage mirror = mImage.mirrored(false, true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter mask(&mirror);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(0, 0, 0, mirror.height());
        fade.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.85f));
        fade.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0));
        mask.fillRect(mirror.rect(), fade);
    }
    const double off = reflectionOffset(), rr = side / 3.1, q = doubled ? 2 * side / 3.1 : rr;
    const QRectF target(place.x(), place.y() + 2 * rr + off, side, side - rr);
    const QRectF source(0, off, mirror.width(), mirror.height() - q);
    painter.drawImage(target, mirror, source);
    drawTitle(painter, r);
    painter.restore();
    resetPrinting(r);
}

void camembert::drawTitle(QPainter& p, const QRectF& r)
{
    QFont font(QString::fromStdString(mFontTitle));
    font.setPixelSize(std::max(1, int(std::lround(mSizeTitle))));
    const QFontMetricsF metrics(font);
    auto width = [&](int k) { return metrics.horizontalAdvance(QString::fromStdString(title(k))); };
    if (width(1) <= 0)
        return;
    const int n = 1 + (width(2) > 0 ? 1 : 0) + (width(3) > 0 ? 1 : 0);
    const double W = r.width(), h = metrics.height(), m = 0.45 * h, s = 0.9 * h;
    const double centres[3][3] = {{W / 2, 0, 0}, {W / 4, 3 * W / 4, 0}, {W / 6, W / 2, 5 * W / 6}};
    for (int k = 1; k <= n; ++k) {
        const double x = r.x() + centres[n - 1][k - 1], w = width(k);
        const double baseline = r.y() + mMarginTop + h / 2;
        const QRectF box(x - w / 2 - m - 5, r.y() + mMarginTop - h + m + 5, w + 22 + s, 1.5 * h);
        // The shadow: an offset copy spread over its radius.
        for (int i = 0; i < 3; ++i)
            p.fillRect(box.translated(2, 2).adjusted(-i, -i, i, i), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.18f));
        p.fillRect(box, QColor::fromRgbF(1, 1, 1, 0.8f));
        QFont shown = font;
        shown.setBold(k == mPeriod);
        p.setFont(shown);
        p.setPen(Qt::black);
        p.drawText(QPointF(x - w / 2 + m + 10, baseline), QString::fromStdString(title(k)));
        const ChartColor c = mLegend.Color(k);
        const QRectF swatch(x - w / 2 - m + 5, baseline + m - s, s, s);
        QLinearGradient shade(swatch.bottomLeft(), swatch.topLeft());
        shade.setColorAt(0, ToQColor(ChartShade(c, -1), 0.65));
        shade.setColorAt(1, ToQColor(ChartShade(c, 1), 0.65));
        p.fillRect(swatch, QBrush(shade));
    }
}

const QImage& camembert::createImage()
{
    const double larger = std::max(width(), height());
    const int side = int(std::min(larger * 300.0 / 72.0, kMaxImageSide));
    mScaled = true;
    mImage = renderScene(side, false, 12 * side / std::max(1.0, larger));
    mScaled = false;
    return mImage;
}

void camembert::setPrinting(const QRectF& r)
{
    if (!(width() < r.width()))
        return;
    mSizeTitle *= 300.0 / 72.0;
    mLineWidth *= 300.0 / 72.0;
}

void camembert::resetPrinting(const QRectF& r)
{
    if (!(width() < r.width()))
        return;
    mSizeTitle *= 72.0 / 300.0;
    mLineWidth *= 72.0 / 300.0;
}

bool camembert::clickAt(QPointF p, int clicks)
{
    const QRectF place = imageRect(QRectF(0, 0, width(), height()));
    const QImage flat = renderScene(int(place.width()), true, 0);
    const QPoint at = (p - place.topLeft()).toPoint();
    if (mSelected)
        mSelected->clearSelection();
    bool hit = false;
    if (flat.rect().contains(at)) {
        const QColor c = flat.pixelColor(at);
        auto same = [&](ChartColor e) {
            return std::fabs(c.redF() - e.red) <= 0.01 && std::fabs(c.greenF() - e.green) <= 0.01 &&
                   std::fabs(c.blueF() - e.blue) <= 0.01;
        };
        for (const auto& e : mElements) {
            const bool match = e->type() == 1 ? same(e->color(1)) : (same(e->color(2)) || same(e->color(3)));
            if (!match)
                continue;
            mSelected = e.get();
            const double W = width();
            int k = 0;
            if (e->type() == 1)
                k = 1;
            else if (e->type() == 2)
                k = p.x() <= W / 2 ? 1 : p.x() <= W ? 2 : 0;
            else
                k = p.x() <= W / 3 ? 1 : p.x() <= 2 * W / 3 ? 2 : p.x() <= W ? 3 : 0;
            if (k) {
                mPeriod = k;
                e->setSelect(k, true);
                e->setNbOfClicks((unsigned char)std::clamp(clicks, 0, 255));
                hit = true;
                emit picked(e.get(), k);
            }
            break;
        }
    }
    update();
    return hit;
}

void camembert::purgeMemory()
{
    mElements.clear();
    mLegend = ChartLegend();
    mSelected = nullptr;
}

void camembert::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPie(painter, QRectF(0, 0, width(), height()));
}

void camembert::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt(event->position(), 1);
}

void camembert::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt(event->position(), 2);
}
