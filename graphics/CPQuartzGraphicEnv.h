// CPQuartzGraphicEnv: the drawing environment on a QPainter (a widget's paint event, an
// image, a printer). Framework coordinates are the painter's (top left, y down); a
// rectangle covers the pixels left..right-1 and top..bottom-1. The painter is not owned.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "ui/CPGraphicEnv.h"

class QPainter;

class CPQuartzGraphicEnv : public CPGraphicEnv {
public:
    CPQuartzGraphicEnv(QPainter* painter, const Rect& bounds, bool flipped = true);
    ~CPQuartzGraphicEnv() override;

    QPainter* GetContext() const { return mPainter; }
    const Rect& GetBounds() const { return mBounds; }

    void ClipRect(const Rect& r) override;
    void SaveState() override;
    void RestoreState() override;
    void Translate(SInt16 dh, SInt16 dv) override;
    void Scale(float factor) override;
    void ClipTo(const Rect& r) override;
    bool IsColor() override { return true; }
    bool IsDarkMode() override { return mDark; }
    bool SetAntialias(bool on) override;
    void LineTo(SInt16 h, SInt16 v) override;
    void EraseRect(const Rect& r) override;
    void PaintRect(const Rect& r) override;
    void FillRoundRect(const Rect& r, SInt16 radius) override;
    void PaintOval(const Rect& r) override;
    void FrameRoundRect(const Rect& r, SInt16 radius) override;
    void FrameOval(const Rect& r) override;
    void PaintArc(const Rect& r, SInt16 startAngle, SInt16 arcAngle) override;
    void FramePoly(const Point* points, SInt16 count) override;
    void PaintPoly(const Point* points, SInt16 count) override;
    void DrawPDFFile(const std::string& path, const Rect& r) override;
    void DrawImageData(std::string_view bytes, const Rect& r) override;
    void DrawPDFPage(const CPPDFDocument* document, const Rect& r, SInt32 page) override;
    void DrawDisclosureTriangle(const Rect& r, bool open, bool active) override;
    void FrameRect(const Rect& r) override;
    void HiliteRect(const Rect& r) override;
    SInt16 StringWidth(ConstStr255Param text) override;
    SInt16 GetFontLineHeight() override;
    SInt16 GetTextDescent() override;
    void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) override;
    void PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size) override;
    void DrawImageNamed(ConstStr255Param name, const Rect& r) override;
    // Centred on the font's metrics.
    void DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode) override;

    // The font texts are drawn in: the font id's family at the size and face set.
    QFont CurrentFont() const;
    static QColor ToQColor(const RGBColor& color);
    // Where named images come from (the bridge's resource images); none: nothing drawn.
    using ImageProvider = QImage (*)(const QString& name);
    static void SetImageProvider(ImageProvider provider);

    // The painter draws on pixels (an image, a widget): the exclusive-or mode and
    // blurred shadows work there only.
    bool IsRasterTarget() const;
    // Where the exclusive-or mode draws instead of the painter (a mask shown by
    // exclusive-or over the content), none: the painter's own pixels.
    void SetXorPainter(QPainter* painter) { mXorPainter = painter; }

private:
    // Draws with colour, filled (no pen) or stroked (the pen width): the shadow first when
    // one is set, toggled in the exclusive-or mode (nothing on paper in that mode).
    template <class F>
    void Paint(bool fill, const QColor& colour, F&& draw);
    // Fills the shape draw makes in r with the fore colour.
    template <class F>
    void FillShape(const Rect& r, F&& draw);
    // r on the painter: left..right, top..bottom.
    QRectF MapRect(const Rect& r) const;
    void DrawPDFImage(const class CPQtPDFDocument& document, const Rect& r, int pageIndex);
    SInt32 MapY(SInt32 v) const { return mFlipped ? v : mBounds.bottom - v; }

    QPainter* mPainter;
    QPainter* mXorPainter = nullptr;
    Rect mBounds;
    Rect mClip;
    bool mFlipped;
    bool mDark;
};
