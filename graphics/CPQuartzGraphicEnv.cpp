#include "graphics/CPQuartzGraphicEnv.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <QPolygonF>

#include <string>
#include <unordered_map>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <QPaintEngine>
#include <QPainterPath>

#include "graphics/CPQtPDFDocument.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTableView.h"

namespace {
QString ToQString(ConstStr255Param text)
{
    return QString::fromStdString(StringWithPString(text));
}
} // namespace

CPQuartzGraphicEnv::CPQuartzGraphicEnv(QPainter* painter, const Rect& bounds, bool flipped)
    : mPainter(painter), mBounds(bounds), mClip(bounds), mFlipped(flipped), mDark(CPGetPlatform().isDarkMode())
{
    if (mPainter) {
        mPainter->setRenderHint(QPainter::TextAntialiasing, true);
        mPainter->setRenderHint(QPainter::Antialiasing, true);
    }
}

bool CPQuartzGraphicEnv::IsRasterTarget() const
{
    return mPainter && mPainter->paintEngine() && mPainter->paintEngine()->type() == QPaintEngine::Raster;
}

QRectF CPQuartzGraphicEnv::MapRect(const Rect& r) const
{
    return QRectF(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r));
}

bool CPQuartzGraphicEnv::SetAntialias(bool on)
{
    if (mPainter)
        mPainter->setRenderHint(QPainter::Antialiasing, on);
    return CPGraphicEnv::SetAntialias(on);
}

template <class F>
void CPQuartzGraphicEnv::Paint(bool fill, const QColor& colour, F&& draw)
{
    QPainter* target = mPainter;
    const bool toggle = mPenMode == kCPPenXorMode;
    if (toggle && mXorPainter)
        target = mXorPainter;
    else if (toggle && !IsRasterTarget())
        return;   // screen feedback only
    if (!target)
        return;
    target->save();
    target->setRenderHint(QPainter::Antialiasing, mAntialias && !toggle);
    auto use = [&](const QColor& c) {
        if (fill) {
            target->setPen(Qt::NoPen);
            target->setBrush(c);
        } else {
            QPen pen(c);
            pen.setWidthF(mLineWidth);
            target->setPen(pen);
            target->setBrush(Qt::NoBrush);
        }
    };
    if (mShadow && !toggle) {
        const QPointF offset(mShadowDX, mFlipped ? mShadowDY : -mShadowDY);
        // A blur is a few fainter copies spread over its radius.
        const int steps = IsRasterTarget() && mShadowBlur >= 1 ? 2 : 0;
        const int copies = (2 * steps + 1) * (2 * steps + 1);
        const qreal spread = steps ? mShadowBlur / (2.0 * steps) : 0;
        QColor shade(0, 0, 0);
        shade.setAlphaF(float(1.0 - std::pow(1.0 - 0.33, 1.0 / copies)));
        use(shade);
        for (int i = -steps; i <= steps; ++i)
            for (int j = -steps; j <= steps; ++j) {
                target->save();
                target->translate(offset + QPointF(i * spread, j * spread));
                draw(*target);
                target->restore();
            }
    }
    if (toggle) {
        // White inverts the colour bits, whatever the fore colour; drawn again, restores them.
        use(QColor(255, 255, 255));
        target->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    } else {
        use(colour);
    }
    draw(*target);
    target->restore();
}

CPQuartzGraphicEnv::~CPQuartzGraphicEnv() = default;

QColor CPQuartzGraphicEnv::ToQColor(const RGBColor& c)
{
    return QColor::fromRgbF(float(c.red / 65536.0), float(c.green / 65536.0), float(c.blue / 65536.0), 1.0f);
}

void CPQuartzGraphicEnv::ClipRect(const Rect& r) { mClip = r; }

void CPQuartzGraphicEnv::SaveState()
{
    if (mPainter)
        mPainter->save();
}

void CPQuartzGraphicEnv::RestoreState()
{
    if (mPainter)
        mPainter->restore();
}

void CPQuartzGraphicEnv::Translate(SInt16 dh, SInt16 dv)
{
    if (mPainter)
        mPainter->translate(dh, mFlipped ? dv : -dv);
}

void CPQuartzGraphicEnv::Scale(float factor)
{
    if (!mPainter || factor <= 0)
        return;
    // Upwards the origin of v is the bounds' bottom: v maps to bottom - factor * v.
    if (!mFlipped)
        mPainter->translate(0, qreal(mBounds.bottom) * (1 - factor));
    mPainter->scale(factor, factor);
}

void CPQuartzGraphicEnv::ClipTo(const Rect& r)
{
    if (mPainter)
        mPainter->setClipRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)),
                              mPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CPQuartzGraphicEnv::LineTo(SInt16 h, SInt16 v)
{
    const QPointF from(mPenH + 0.5, MapY(mPenV) + 0.5), to(h + 0.5, MapY(v) + 0.5);
    SetPen(h, v);
    Paint(false, ToQColor(mFore), [&](QPainter& p) { p.drawLine(from, to); });
}

void CPQuartzGraphicEnv::EraseRect(const Rect& r)
{
    if (!CPEmptyRect(r))
        Paint(true, ToQColor(mBack), [&](QPainter& p) { p.drawRect(MapRect(r)); });
}

void CPQuartzGraphicEnv::PaintRect(const Rect& r)
{
    if (!CPEmptyRect(r))
        Paint(true, ToQColor(mFore), [&](QPainter& p) { p.drawRect(MapRect(r)); });
}

template <class F>
void CPQuartzGraphicEnv::FillShape(const Rect& r, F&& draw)
{
    if (CPEmptyRect(r))
        return;
    const QRectF box = MapRect(r);
    Paint(true, ToQColor(mFore), [&](QPainter& p) { draw(p, box); });
}

void CPQuartzGraphicEnv::FrameRoundRect(const Rect& r, SInt16 radius)
{
    if (CPEmptyRect(r))
        return;
    const QRectF box = MapRect(r).adjusted(0.5, 0.5, -0.5, -0.5);
    Paint(false, ToQColor(mFore), [&](QPainter& p) { p.drawRoundedRect(box, radius, radius); });
}

void CPQuartzGraphicEnv::FrameOval(const Rect& r)
{
    if (CPEmptyRect(r))
        return;
    const QRectF box = MapRect(r).adjusted(0.5, 0.5, -0.5, -0.5);
    Paint(false, ToQColor(mFore), [&](QPainter& p) { p.drawEllipse(box); });
}

void CPQuartzGraphicEnv::PaintArc(const Rect& r, SInt16 startAngle, SInt16 arcAngle)
{
    if (CPEmptyRect(r))
        return;
    const QRectF box = MapRect(r);
    const SInt32 ch = (SInt32(r.left) + r.right) / 2, cv = (SInt32(r.top) + r.bottom) / 2;
    const qreal radius = std::max(CPRectWidth(r), CPRectHeight(r)) / 2;
    const QPointF centre(ch, MapY(cv));
    // Qt counts degrees counter-clockwise from 3 o'clock on a surface growing downwards;
    // an unflipped environment mirrors the slice as it mirrors everything.
    const qreal start = mFlipped ? 90.0 - startAngle : startAngle - 90.0;
    const qreal sweep = mFlipped ? -arcAngle : arcAngle;
    QPainterPath slice;
    slice.moveTo(centre);
    slice.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
    slice.closeSubpath();
    QPainterPath oval;
    oval.addEllipse(box);
    const QPainterPath shape = oval.intersected(slice);
    Paint(true, ToQColor(mFore), [&](QPainter& p) { p.drawPath(shape); });
}

void CPQuartzGraphicEnv::FramePoly(const Point* points, SInt16 count)
{
    if (!points || count <= 0)
        return;
    QPolygonF polygon;
    for (SInt16 i = 0; i < count; ++i)
        polygon << QPointF(points[i].h + 0.5, MapY(points[i].v) + 0.5);
    Paint(false, ToQColor(mFore), [&](QPainter& p) { p.drawPolygon(polygon); });
    SetPen(points[0].h, points[0].v);
}

void CPQuartzGraphicEnv::PaintPoly(const Point* points, SInt16 count)
{
    if (!points || count <= 0)
        return;
    QPolygonF polygon;
    for (SInt16 i = 0; i < count; ++i)
        polygon << QPointF(points[i].h, MapY(points[i].v));
    Paint(true, ToQColor(mFore), [&](QPainter& p) { p.drawPolygon(polygon); });
}

void CPQuartzGraphicEnv::FillRoundRect(const Rect& r, SInt16 radius)
{
    FillShape(r, [radius](QPainter& p, const QRectF& box) { p.drawRoundedRect(box, radius, radius); });
}

void CPQuartzGraphicEnv::PaintOval(const Rect& r)
{
    FillShape(r, [](QPainter& p, const QRectF& box) { p.drawEllipse(box); });
}


void CPQuartzGraphicEnv::DrawDisclosureTriangle(const Rect& r, bool open, bool active)
{
    if (!mPainter || CPEmptyRect(r))
        return;
    const qreal size = std::min(CPRectWidth(r), CPRectHeight(r)) * 0.5;
    const QPointF c(r.left + CPRectWidth(r) / 2.0, MapY(mFlipped ? r.top : r.bottom) + CPRectHeight(r) / 2.0);
    QPolygonF triangle;
    if (open)
        triangle << QPointF(c.x() - size / 2, c.y() - size / 4) << QPointF(c.x() + size / 2, c.y() - size / 4)
                 << QPointF(c.x(), c.y() + size / 2);
    else
        triangle << QPointF(c.x() - size / 4, c.y() - size / 2) << QPointF(c.x() - size / 4, c.y() + size / 2)
                 << QPointF(c.x() + size / 2, c.y());
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing);
    mPainter->setPen(Qt::NoPen);
    mPainter->setBrush(active ? QColor(0x40, 0x40, 0x40) : QColor(0x99, 0x99, 0x99));
    mPainter->drawPolygon(triangle);
    mPainter->restore();
}

void CPQuartzGraphicEnv::FrameRect(const Rect& r)
{
    if (CPEmptyRect(r))
        return;
    // The outline's pixels are the rectangle's outer ones.
    const QRectF box = MapRect(r).adjusted(0.5, 0.5, -0.5, -0.5);
    Paint(false, ToQColor(mFore), [&](QPainter& p) {
        QPen pen = p.pen();
        pen.setWidth(1);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.drawRect(box);
    });
}

void CPQuartzGraphicEnv::HiliteRect(const Rect& r)
{
    if (mPainter && !CPEmptyRect(r))
        mPainter->fillRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)),
                           QColor::fromRgbF(56 / 255.0f, 117 / 255.0f, 215 / 255.0f, 0.4f));
}

namespace {
// The fonts asked while drawing, resolved once for the application font in force: the
// family looked up in the font database once, the metrics made once, and the widths of
// the texts measured kept (a list measures each cell's text to fit it, then draws it).
struct ResolvedFont {
    explicit ResolvedFont(const QFont& f) : font(f), metrics(f) {}
    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, int> widths;   // by the text's own bytes
};

class FontCache {
public:
    ResolvedFont& Get(UInt16 id, UInt16 size, UInt8 face)
    {
        const QFont app = QApplication::font();
        if (!mHasApp || !(app == mApp) || mFonts.size() > kMaxFonts) {
            mFonts.clear();
            mApp = app;
            mHasApp = true;
        }
        const uint64_t key = (uint64_t(id) << 24) | (uint64_t(size) << 8) | face;
        auto found = mFonts.find(key);
        if (found != mFonts.end())
            return *found->second;
        return *mFonts.emplace(key, std::make_unique<ResolvedFont>(Make(app, id, size, face))).first->second;
    }

private:
    static constexpr size_t kMaxFonts = 64;

    QFont Make(QFont font, UInt16 id, UInt16 size, UInt8 face)
    {
        // 0 is the system font; a family this machine lacks (the Mac's "Geneva") draws in
        // the program's text font, never in whatever face the font matcher would choose.
        PString family;
        if (id > 0 && CPFontNameFromID(SInt16(id), family)) {
            const QString name = QString::fromStdString(family.ToUTF8());
            auto known = mFamilies.find(name);
            if (known == mFamilies.end())
                known = mFamilies.insert(name, QFontDatabase::hasFamily(name));
            if (known.value())
                font.setFamily(name);
        }
        font.setPixelSize(size > 0 ? size : 12);
        font.setBold(face & kCPBoldFace);
        font.setItalic(face & kCPItalicFace);
        font.setUnderline(face & kCPUnderlineFace);
        return font;
    }

    QFont mApp;
    bool mHasApp = false;
    std::unordered_map<uint64_t, std::unique_ptr<ResolvedFont>> mFonts;
    QHash<QString, bool> mFamilies;
};

ResolvedFont& Resolved(UInt16 id, UInt16 size, UInt8 face)
{
    static FontCache cache;
    return cache.Get(id, size, face);
}
} // namespace

QFont CPQuartzGraphicEnv::CurrentFont() const
{
    return Resolved(mFontID, mSize, mFace).font;
}

SInt16 CPQuartzGraphicEnv::StringWidth(ConstStr255Param text)
{
    ResolvedFont& resolved = Resolved(mFontID, mSize, mFace);
    std::string bytes(reinterpret_cast<const char*>(text) + 1, CPLength(text));
    auto known = resolved.widths.find(bytes);
    if (known == resolved.widths.end()) {
        if (resolved.widths.size() > 20000)
            resolved.widths.clear();
        known = resolved.widths.emplace(std::move(bytes), resolved.metrics.horizontalAdvance(ToQString(text))).first;
    }
    return CPSaturate16(int64_t(known->second));
}

SInt16 CPQuartzGraphicEnv::GetFontLineHeight()
{
    return CPSaturate16(int64_t(Resolved(mFontID, mSize, mFace).metrics.height()));
}

SInt16 CPQuartzGraphicEnv::GetTextDescent()
{
    return CPSaturate16(int64_t(Resolved(mFontID, mSize, mFace).metrics.descent()));
}

void CPQuartzGraphicEnv::DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text)
{
    if (CPLength(text) == 0)
        return;
    QString s = ToQString(text);
    if (mPainter) {
        mPainter->setFont(Resolved(mFontID, mSize, mFace).font);
        mPainter->setPen(ToQColor(mFore));
        mPainter->drawText(QPoint(h, MapY(v)), s);
    }
    SetPen(SInt16(h + StringWidth(text)), v);
}

// Icons are the application's images named "icon_<id>".
void CPQuartzGraphicEnv::PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size)
{
    const std::string name = "icon_" + std::to_string(iconID);
    PString text(name.c_str());
    DrawImageNamed(text, Rect{v, h, SInt16(v + size), SInt16(h + size)});
}

namespace {
CPQuartzGraphicEnv::ImageProvider gImageProvider = nullptr;
}

void CPQuartzGraphicEnv::SetImageProvider(ImageProvider provider)
{
    gImageProvider = provider;
}

void CPQuartzGraphicEnv::DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode)
{
    const QFontMetrics& metrics = Resolved(mFontID, mSize, mFace).metrics;
    SInt32 width = StringWidth(text);
    SInt32 h = box.left;
    if (hAlign == 2)
        h = SInt32(box.right) - width;
    else if (hAlign == 3)
        h = (SInt32(box.left) + box.right - width) / 2;
    SInt32 v = box.bottom - metrics.descent();
    if (vMode == 3)
        v = (SInt32(box.top) + box.bottom + metrics.ascent() - metrics.descent()) / 2;
    DrawStringAt(CPSaturate16(int64_t(h)), CPSaturate16(int64_t(v)), text);
}

void CPQuartzGraphicEnv::DrawImageNamed(ConstStr255Param name, const Rect& r)
{
    if (!mPainter || CPEmptyRect(r))
        return;
    QImage image = gImageProvider ? gImageProvider(ToQString(name)) : QImage();
    if (image.isNull())
        return;
    mPainter->drawImage(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)), image);
}

void CPQuartzGraphicEnv::DrawPDFImage(const CPQtPDFDocument& document, const Rect& r, int pageIndex)
{
    if (!mPainter || CPEmptyRect(r))
        return;
    const QRectF box = MapRect(r);
    // The target's pixels under the rectangle, never more than it covers.
    const QTransform device = mPainter->deviceTransform();
    const qreal sx = std::hypot(device.m11(), device.m12()), sy = std::hypot(device.m21(), device.m22());
    const int width = int(std::clamp(box.width() * sx, 1.0, 8192.0));
    const int height = int(std::clamp(box.height() * sy, 1.0, 8192.0));
    const QImage page = document.Render(pageIndex, QSize(width, height));
    if (page.isNull())
        return;
    mPainter->drawImage(box, page);
}

void CPQuartzGraphicEnv::DrawPDFFile(const std::string& path, const Rect& r)
{
    const std::unique_ptr<CPQtPDFDocument> document = CPQtPDFDocument::Open(path);
    if (document && document->GetPageCount() >= 1)
        DrawPDFImage(*document, r, 0);
}

void CPQuartzGraphicEnv::DrawImageData(std::string_view bytes, const Rect& r)
{
    if (!mPainter || CPEmptyRect(r) || bytes.size() > (64u << 20))
        return;
    const bool png = bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8);
    const bool jpeg = bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3);
    if (!png && !jpeg)
        return;
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), png ? "PNG" : "JPEG"))
        return;
    mPainter->drawImage(MapRect(r), image);
}

void CPQuartzGraphicEnv::DrawPDFPage(const CPPDFDocument* document, const Rect& r, SInt32 page)
{
    const auto* pdf = dynamic_cast<const CPQtPDFDocument*>(document);
    if (!pdf || page <= 0 || page > pdf->GetPageCount())
        return;
    DrawPDFImage(*pdf, r, int(page - 1));
}
