// CPQuartzGraphicEnv: the drawing environment on a QPainter (a widget's paint event, an
// image, a printer). Framework coordinates are the painter's (top left, y down); a
// rectangle covers the pixels left..right-1 and top..bottom-1. The painter is not owned.
#pragma once

#include <QColor>
#include <QFont>

#include "ui/CPGraphicEnv.h"

class QPainter;

class CPQuartzGraphicEnv : public CPGraphicEnv {
public:
    CPQuartzGraphicEnv(QPainter* painter, const Rect& bounds, bool flipped = true);
    ~CPQuartzGraphicEnv() override;

    QPainter* GetContext() const { return mPainter; }
    const Rect& GetBounds() const { return mBounds; }

    void PenNormal() override;
    void GetPen(SInt16& h, SInt16& v) override;
    void SetPen(SInt16 h, SInt16 v) override;
    void Move(SInt16 dh, SInt16 dv) override;
    void MoveTo(SInt16 h, SInt16 v) override;
    void ClipRect(const Rect& r) override;
    bool IsColor() override { return true; }
    bool IsDarkMode() override { return mDark; }
    void RGBForeColor(const RGBColor& color) override;
    void RGBBackColor(const RGBColor& color) override;
    RGBColor GetForeColor() override { return mFore; }
    RGBColor GetBackColor() override { return mBack; }
    void PenSize(float width) override;
    void ResetState() override;
    void Line(SInt16 dh, SInt16 dv) override;
    void LineTo(SInt16 h, SInt16 v) override;
    void EraseRect(const Rect& r) override;
    void PaintRect(const Rect& r) override;
    void FrameRect(const Rect& r) override;
    void HiliteRect(const Rect& r) override;
    void SetFont(UInt16 fontID, UInt16 size, UInt8 face, SInt16 mode) override;
    void TextFont(UInt16 fontID) override;
    void TextSize(UInt16 size) override;
    void TextFace(UInt8 face) override;
    void TextMode(SInt16 mode) override;
    SInt16 StringWidth(ConstStr255Param text) override;
    void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) override;
    void PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size) override;
    void DrawImageNamed(ConstStr255Param name, const Rect& r) override;

    static QColor ToQColor(const RGBColor& color);

private:
    QFont CurrentFont() const;
    SInt32 MapY(SInt32 v) const { return mFlipped ? v : mBounds.bottom - v; }

    QPainter* mPainter;
    Rect mBounds;
    Rect mClip;
    bool mFlipped;
    bool mDark;
    SInt16 mPenH = 0, mPenV = 0;
    UInt16 mFontID = 0, mSize = 12;
    UInt8 mFace = 0;
    SInt16 mMode = 0;
    float mLineWidth = 1;
    RGBColor mFore{0, 0, 0}, mBack{0xFFFF, 0xFFFF, 0xFFFF};
};
