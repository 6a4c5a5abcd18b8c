// A drawing environment that draws nothing and records every call as one line
// ("PaintRect 0 0 10 20", "RGBForeColor 65535 0 0"). Text is 6 pixels per character.
#pragma once

#include <string>
#include <vector>

#include "ui/CPGraphicEnv.h"

class RecordingGraphicEnv : public CPGraphicEnv {
public:
    void PenNormal() override;
    void MoveTo(SInt16 h, SInt16 v) override;
    void ClipRect(const Rect& r) override;
    void SaveState() override;
    void RestoreState() override;
    void Translate(SInt16 dh, SInt16 dv) override;
    void Scale(float factor) override;
    void ClipTo(const Rect& r) override;
    bool IsColor() override { return color; }
    bool IsDarkMode() override { return dark; }
    void RGBForeColor(const RGBColor& c) override;
    void RGBBackColor(const RGBColor& c) override;
    void PenSize(float width) override;
    void ResetState() override;
    void LineTo(SInt16 h, SInt16 v) override;
    void EraseRect(const Rect& r) override;
    void PaintRect(const Rect& r) override;
    void FrameRect(const Rect& r) override;
    void HiliteRect(const Rect& r) override;
    void SetFont(UInt16 fontID, UInt16 size, UInt8 face, SInt16 mode) override;
    SInt16 StringWidth(ConstStr255Param text) override;
    void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) override;
    void PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size) override;
    void DrawImageNamed(ConstStr255Param name, const Rect& r) override;
    void DrawHeaderBackground(const Rect& r, bool useColors, bool active) override;
    void DrawPlacardBackground(const Rect& r, bool useColors, bool active, bool printing) override;
    void DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode) override;
    bool SetAntialias(bool on) override;
    void SetShadow(bool on, float dx, float dy, float blur) override;
    void PenMode(SInt16 mode) override;
    void FillRoundRect(const Rect& r, SInt16 radius) override;
    void PaintOval(const Rect& r) override;
    void FrameRoundRect(const Rect& r, SInt16 radius) override;
    void FrameOval(const Rect& r) override;
    void PaintArc(const Rect& r, SInt16 startAngle, SInt16 arcAngle) override;
    void FramePoly(const Point* points, SInt16 count) override;
    void PaintPoly(const Point* points, SInt16 count) override;
    void DrawPDFFile(const std::string& path, const Rect& r) override;
    // Recorded with the image's byte count.
    void DrawImageData(std::string_view bytes, const Rect& r) override;
    void DrawPDFPage(const CPPDFDocument* document, const Rect& r, SInt32 page) override;
    // The pen mode and antialiasing in force.
    SInt16 penMode() const { return mPenMode; }
    bool antialias() const { return mAntialias; }

    std::vector<std::string> calls;
    bool color = true;
    bool dark = false;

private:
    void Record(const std::string& line) { calls.push_back(line); }
};

std::string RectText(const Rect& r);
std::string ColorText(const RGBColor& c);
