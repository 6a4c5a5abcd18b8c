#include "graphics/CPQuartzGraphicEnv.h"

#include <algorithm>
#include <QPolygonF>

#include <string>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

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
    if (mPainter)
        mPainter->setRenderHint(QPainter::TextAntialiasing, true);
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

void CPQuartzGraphicEnv::ClipTo(const Rect& r)
{
    if (mPainter)
        mPainter->setClipRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)),
                              mPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CPQuartzGraphicEnv::LineTo(SInt16 h, SInt16 v)
{
    if (mPainter) {
        QPen pen(ToQColor(mFore));
        pen.setWidthF(mLineWidth);
        mPainter->setPen(pen);
        mPainter->drawLine(QPointF(mPenH + 0.5, MapY(mPenV) + 0.5), QPointF(h + 0.5, MapY(v) + 0.5));
    }
    SetPen(h, v);
}

void CPQuartzGraphicEnv::EraseRect(const Rect& r)
{
    if (mPainter && !CPEmptyRect(r))
        mPainter->fillRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)),
                           ToQColor(mBack));
}

void CPQuartzGraphicEnv::PaintRect(const Rect& r)
{
    if (mPainter && !CPEmptyRect(r))
        mPainter->fillRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)),
                           ToQColor(mFore));
}

template <class F>
void CPQuartzGraphicEnv::FillShape(const Rect& r, F&& draw)
{
    if (!mPainter || CPEmptyRect(r))
        return;
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing);
    mPainter->setPen(Qt::NoPen);
    mPainter->setBrush(ToQColor(mFore));
    draw(*mPainter, QRectF(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)));
    mPainter->restore();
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
    if (!mPainter || CPEmptyRect(r))
        return;
    QPen pen(ToQColor(mFore));
    pen.setWidth(1);
    mPainter->setPen(pen);
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r) - 1, CPRectHeight(r) - 1));
}

void CPQuartzGraphicEnv::HiliteRect(const Rect& r)
{
    if (mPainter && !CPEmptyRect(r))
        mPainter->fillRect(QRect(r.left, MapY(mFlipped ? r.top : r.bottom), CPRectWidth(r), CPRectHeight(r)),
                           QColor::fromRgbF(56 / 255.0f, 117 / 255.0f, 215 / 255.0f, 0.4f));
}

QFont CPQuartzGraphicEnv::CurrentFont() const
{
    QFont font = QApplication::font();
    // 0 is the system font; a family this machine lacks (the Mac's "Geneva") draws in
    // the program's text font, never in whatever face the font matcher would choose.
    PString family;
    if (mFontID > 0 && CPFontNameFromID(SInt16(mFontID), family)) {
        const QString name = QString::fromStdString(family.ToUTF8());
        if (QFontDatabase::hasFamily(name))
            font.setFamily(name);
    }
    font.setPixelSize(mSize > 0 ? mSize : 12);
    font.setBold(mFace & kCPBoldFace);
    font.setItalic(mFace & kCPItalicFace);
    font.setUnderline(mFace & kCPUnderlineFace);
    return font;
}

SInt16 CPQuartzGraphicEnv::StringWidth(ConstStr255Param text)
{
    QFontMetrics metrics(CurrentFont());
    return CPSaturate16(int64_t(metrics.horizontalAdvance(ToQString(text))));
}

SInt16 CPQuartzGraphicEnv::GetFontLineHeight()
{
    QFontMetrics metrics(CurrentFont());
    return CPSaturate16(int64_t(metrics.height()));
}

SInt16 CPQuartzGraphicEnv::GetFontDescent()
{
    QFontMetrics metrics(CurrentFont());
    return CPSaturate16(int64_t(metrics.descent()));
}

void CPQuartzGraphicEnv::DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text)
{
    if (CPLength(text) == 0)
        return;
    QString s = ToQString(text);
    if (mPainter) {
        mPainter->setFont(CurrentFont());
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
    QFontMetrics metrics(CurrentFont());
    SInt32 width = metrics.horizontalAdvance(ToQString(text));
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
