// A drawing environment that draws nothing and records every call as one line
// ("PaintRect 0 0 10 20", "RGBForeColor 65535 0 0"). Text is 6 pixels per character.
#pragma once

#include <string>
#include <vector>

#include "ui/CPGraphicEnv.h"

class RecordingGraphicEnv : public CPGraphicEnv {
public:
    void PenNormal() override;
    void GetPen(SInt16& h, SInt16& v) override;
    void SetPen(SInt16 h, SInt16 v) override;
    void Move(SInt16 dh, SInt16 dv) override;
    void MoveTo(SInt16 h, SInt16 v) override;
    void ClipRect(const Rect& r) override;
    bool IsColor() override { return color; }
    bool IsDarkMode() override { return dark; }
    void RGBForeColor(const RGBColor& c) override;
    void RGBBackColor(const RGBColor& c) override;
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
    void DrawHeaderBackground(const Rect& r, bool useColors, bool active) override;
    void DrawPlacardBackground(const Rect& r, bool useColors, bool active, bool printing) override;
    void DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode) override;

    std::vector<std::string> calls;
    bool color = true;
    bool dark = false;

private:
    void Record(const std::string& line) { calls.push_back(line); }
    SInt16 mPenH = 0, mPenV = 0;
    RGBColor mFore{0, 0, 0}, mBack{0xFFFF, 0xFFFF, 0xFFFF};
    UInt16 mFont = 0, mSize = 12;
    UInt8 mFace = 0;
    SInt16 mMode = 0;
};

std::string RectText(const Rect& r);
