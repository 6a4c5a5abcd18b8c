#include "ui/CPGraphicEnv.h"
#include <algorithm>
#include <string>

CPGraphicEnv::~CPGraphicEnv() = default;

RGBColor CPGraphicEnv::GetDefaultBackColor()
{
    return IsDarkMode() ? RGBColor{0, 0, 0} : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
}

RGBColor CPGraphicEnv::GetDefaultForeColor()
{
    return IsDarkMode() ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{0, 0, 0};
}

void CPGraphicEnv::PenNormal()
{
    RGBForeColor(GetDefaultForeColor());
    RGBBackColor(GetDefaultBackColor());
}

void CPGraphicEnv::GetPen(SInt16& h, SInt16& v)
{
    h = mPenH;
    v = mPenV;
}

void CPGraphicEnv::SetPen(SInt16 h, SInt16 v)
{
    mPenH = h;
    mPenV = v;
}

void CPGraphicEnv::Move(SInt16 dh, SInt16 dv)
{
    SetPen(SInt16(mPenH + dh), SInt16(mPenV + dv));
}

void CPGraphicEnv::MoveTo(SInt16 h, SInt16 v)
{
    SetPen(h, v);
}

void CPGraphicEnv::RGBForeColor(const RGBColor& color) { mFore = color; }
void CPGraphicEnv::RGBBackColor(const RGBColor& color) { mBack = color; }
void CPGraphicEnv::PenSize(float width) { mLineWidth = width; }

void CPGraphicEnv::ResetState()
{
    mPenH = mPenV = 0;
    mFore = GetDefaultForeColor();
    mBack = GetDefaultBackColor();
    mFontID = 0;
    mSize = 12;
    mFace = 0;
    mMode = 0;
}

void CPGraphicEnv::Line(SInt16 dh, SInt16 dv)
{
    LineTo(SInt16(mPenH + dh), SInt16(mPenV + dv));
}

void CPGraphicEnv::SetFont(UInt16 fontID, UInt16 size, UInt8 face, SInt16 mode)
{
    mFontID = fontID;
    mSize = size;
    mFace = face;
    mMode = mode;
}

void CPGraphicEnv::TextFont(UInt16 fontID) { mFontID = fontID; }
void CPGraphicEnv::TextSize(UInt16 size) { mSize = size; }
void CPGraphicEnv::TextFace(UInt8 face) { mFace = face; }
void CPGraphicEnv::TextMode(SInt16 mode) { mMode = mode; }

void CPGraphicEnv::TruncateText(PString& text, SInt16 width)
{
    static const unsigned char kEllipsis[] = "\x03...";
    if (StringWidth(text) > width)
        CutBefore(text, width, kEllipsis, false);
}

void CPGraphicEnv::CutBefore(PString& text, SInt16 width, ConstStr255Param suffix, bool trimBlanks)
{
    while (text.GetLength() > 0) {
        text.SetLength(UInt8(text.GetLength() - 1));
        if (trimBlanks)
            while (text.GetLength() > 0 && text[text.GetLength()] == ' ')
                text.SetLength(UInt8(text.GetLength() - 1));
        PString candidate(text);
        candidate += suffix;
        if (StringWidth(candidate) <= width) {
            text = candidate;
            return;
        }
    }
}

void CPGraphicEnv::FitText(PString& text, SInt16 width, bool trimBlanks, bool ellipsis)
{
    if (StringWidth(text) <= width)
        return;
    if (ellipsis) {
        // Mac Roman's ellipsis character.
        static const unsigned char kEllipsis[] = "\x01\xC9";
        CutBefore(text, width, kEllipsis, trimBlanks);
        return;
    }
    while (text.GetLength() > 0 && StringWidth(text) > width)
        text.SetLength(UInt8(text.GetLength() - 1));
    if (trimBlanks)
        while (text.GetLength() > 0 && text[text.GetLength()] == ' ')
            text.SetLength(UInt8(text.GetLength() - 1));
}

void CPGraphicEnv::FitTextFromStart(PString& text, SInt16 width)
{
    while (text.GetLength() > 0 && StringWidth(text) > width)
        text = PString(text, SInt16(2), SInt16(text.GetLength() - 1));
}

void CPGraphicEnv::DrawTextRight(SInt16 right, SInt16 baseline, ConstStr255Param text)
{
    DrawStringAt(SInt16(right - StringWidth(text)), baseline, text);
}

void CPGraphicEnv::DrawTextCentered(SInt16 left, SInt16 right, SInt16 baseline, ConstStr255Param text)
{
    DrawStringAt(SInt16(left + (right - left - StringWidth(text)) / 2), baseline, text);
}

void CPGraphicEnv::DrawString(ConstStr255Param text)
{
    SInt16 h, v;
    GetPen(h, v);
    DrawStringAt(h, v, text);
}

void CPGraphicEnv::DrawImageAt(ConstStr255Param name, SInt16 h, SInt16 v, SInt16 size)
{
    DrawImageNamed(name, CPMakeRect(v, h, int64_t(v) + size, int64_t(h) + size));
}

void CPGraphicEnv::DrawButton(const Rect& r, bool bevelled, bool pressed)
{
    RGBColor fore = GetForeColor();
    if (bevelled && IsColor()) {
        RGBForeColor(pressed ? RGBColor{0xAAAA, 0xAAAA, 0xAAAA} : RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
        PaintRect(r);
        DrawBevel(r, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, RGBColor{0x7777, 0x7777, 0x7777});
    } else {
        RGBForeColor(GetDefaultForeColor());
        FrameRect(r);
    }
    RGBForeColor(fore);
}

void CPGraphicEnv::DrawFrame(const Rect& r, bool sunken)
{
    RGBColor fore = GetForeColor();
    if (IsColor()) {
        RGBColor light{0xFFFF, 0xFFFF, 0xFFFF}, dark{0x8888, 0x8888, 0x8888};
        DrawBevel(r, sunken ? dark : light, sunken ? light : dark);
    } else {
        RGBForeColor(GetDefaultForeColor());
        FrameRect(r);
    }
    RGBForeColor(fore);
}

void CPGraphicEnv::DrawHeaderBackground(const Rect& r, bool useColors, bool active)
{
    RGBColor fore = GetForeColor();
    if (useColors) {
        // A light strip, a shade darker when the window is active, with a bottom rule.
        RGBForeColor(active ? RGBColor{0xE4E4, 0xE6E6, 0xE9E9} : RGBColor{0xF2F2, 0xF2F2, 0xF2F2});
        PaintRect(r);
        RGBForeColor(active ? RGBColor{0xB4B4, 0xB6B6, 0xBABA} : RGBColor{0xD0D0, 0xD0D0, 0xD0D0});
    } else {
        RGBForeColor(GetDefaultBackColor());
        PaintRect(r);
        RGBForeColor(GetDefaultForeColor());
    }
    MoveTo(r.left, SInt16(r.bottom - 1));
    LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
    RGBForeColor(fore);
}

void CPGraphicEnv::DrawPlacardBackground(const Rect& r, bool useColors, bool active, bool printing)
{
    RGBColor fore = GetForeColor();
    if (useColors && !printing) {
        RGBForeColor(active ? RGBColor{0xEEEE, 0xEEEE, 0xEEEE} : RGBColor{0xF6F6, 0xF6F6, 0xF6F6});
        PaintRect(r);
        RGBForeColor(active ? RGBColor{0x9999, 0x9999, 0x9999} : RGBColor{0xC4C4, 0xC4C4, 0xC4C4});
    } else {
        RGBForeColor(GetDefaultBackColor());
        PaintRect(r);
        RGBForeColor(GetDefaultForeColor());
    }
    FrameRect(r);
    RGBForeColor(fore);
}

void CPGraphicEnv::DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode)
{
    SInt32 width = StringWidth(text);
    SInt32 h = box.left;
    if (hAlign == 2)
        h = SInt32(box.right) - width;
    else if (hAlign == 3)
        h = (SInt32(box.left) + box.right - width) / 2;
    SInt32 v = box.bottom;
    if (vMode == 3)
        // Capitals stand about 0.7 em high: their middle on the box's.
        v = (SInt32(box.top) + box.bottom) / 2 + SInt32(mSize * 0.35);
    DrawStringAt(CPSaturate16(int64_t(h)), CPSaturate16(int64_t(v)), text);
}

void CPGraphicEnv::DrawBevel(const Rect& r, const RGBColor& topLeft, const RGBColor& bottomRight)
{
    RGBForeColor(topLeft);
    MoveTo(r.left, SInt16(r.bottom - 1));
    LineTo(r.left, r.top);
    LineTo(SInt16(r.right - 1), r.top);
    RGBForeColor(bottomRight);
    LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
    LineTo(r.left, SInt16(r.bottom - 1));
}

SInt16 CPGraphicEnv::GetFontLineHeight() { return SInt16(mSize); }

SInt16 CPGraphicEnv::GetFontDescent() { return 0; }

void CPGraphicEnv::DrawHeaderCellBackground(const Rect& r, SInt16, bool useColors, bool active, bool selected,
                                            bool printing)
{
    RGBColor saved = mFore;
    if (useColors && !printing) {
        UInt16 level = selected ? 45000 : (active ? 60000 : 62000);
        RGBForeColor(RGBColor{level, level, level});
        PaintRect(r);
    } else {
        RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        PaintRect(r);
        if (selected && !printing) {
            RGBForeColor(RGBColor{0, 0, 0});
            FrameRect(r);
        }
    }
    RGBForeColor(saved);
}

void CPGraphicEnv::DrawDownTriangle(SInt16 h, SInt16 v, SInt16 width)
{
    RGBColor saved = mFore;
    RGBForeColor(RGBColor{0, 0, 0});
    for (SInt16 line = 0; 2 * line < width; ++line) {
        MoveTo(SInt16(h + line), SInt16(v + line));
        LineTo(SInt16(h + width - 1 - line), SInt16(v + line));
    }
    RGBForeColor(saved);
}

void CPGraphicEnv::FillRoundRect(const Rect& r, SInt16) { PaintRect(r); }

void CPGraphicEnv::PaintOval(const Rect& r) { PaintRect(r); }

void CPGraphicEnv::DrawDisclosureTriangle(const Rect& r, bool open, bool active)
{
    const RGBColor saved = mFore;
    RGBForeColor(active ? RGBColor{0x4000, 0x4000, 0x4000} : RGBColor{0x9999, 0x9999, 0x9999});
    const SInt16 size = SInt16(std::min(r.right - r.left, r.bottom - r.top) / 2) | 1;
    const SInt16 h = SInt16((r.left + r.right - size) / 2), v = SInt16((r.top + r.bottom - size) / 2);
    for (SInt16 line = 0; 2 * line < size; ++line) {
        if (open) {
            MoveTo(SInt16(h + line), SInt16(v + size / 4 + line));
            LineTo(SInt16(h + size - 1 - line), SInt16(v + size / 4 + line));
        } else {
            MoveTo(SInt16(h + size / 4 + line), SInt16(v + line));
            LineTo(SInt16(h + size / 4 + line), SInt16(v + size - 1 - line));
        }
    }
    RGBForeColor(saved);
}

void CPGraphicEnv::DrawRaisedPanel(const Rect& r, bool inColor)
{
    RGBColor fore = GetForeColor();
    if (inColor) {
        DrawBevel(r, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, RGBColor{0x8888, 0x8888, 0x8888});
    } else {
        RGBForeColor(GetDefaultForeColor());
        FrameRect(r);
    }
    RGBForeColor(fore);
}

void CPDrawNinePartImage(CPGraphicEnv& env, ConstStr255Param name, const Rect& r, SInt16 cornerWidth,
                         SInt16 cornerHeight)
{
    const PString base(name);
    std::string text = base.ToStdString();
    const size_t dot = text.rfind('.');
    const std::string stem = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : text.substr(dot);
    auto part = [&](const char* suffix, int64_t top, int64_t left, int64_t bottom, int64_t right) {
        if (bottom <= top || right <= left)
            return;
        PString partName;
        CPSetPString(partName, stem + suffix + extension);
        env.DrawImageNamed(partName, CPMakeRect(top, left, bottom, right));
    };
    // Corners shrink to half the box when it is smaller than two corners.
    const int64_t cw = std::min<int64_t>(std::max<int64_t>(0, cornerWidth), CPRectWidth(r) / 2);
    const int64_t ch = std::min<int64_t>(std::max<int64_t>(0, cornerHeight), CPRectHeight(r) / 2);
    const int64_t t = r.top, l = r.left, b = r.bottom, rt = r.right;
    part("_tl", t, l, t + ch, l + cw);
    part("_t", t, l + cw, t + ch, rt - cw);
    part("_tr", t, rt - cw, t + ch, rt);
    part("_r", t + ch, rt - cw, b - ch, rt);
    part("_br", b - ch, rt - cw, b, rt);
    part("_b", b - ch, l + cw, b, rt - cw);
    part("_bl", b - ch, l, b, l + cw);
    part("_l", t + ch, l, b - ch, l + cw);
    part("_c", t + ch, l + cw, b - ch, rt - cw);
}
