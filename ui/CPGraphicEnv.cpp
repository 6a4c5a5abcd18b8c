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
    PenMode(kCPPenCopyMode);
}

bool CPGraphicEnv::SetAntialias(bool on)
{
    const bool previous = mAntialias;
    mAntialias = on;
    return previous;
}

void CPGraphicEnv::SetShadow(bool on, float dx, float dy, float blur)
{
    mShadow = on;
    mShadowDX = dx;
    mShadowDY = dy;
    mShadowBlur = on ? blur : 0;
}

void CPGraphicEnv::PenMode(SInt16 mode) { mPenMode = mode; }

void CPGraphicEnv::FrameRoundRect(const Rect& r, SInt16) { FrameRect(r); }
void CPGraphicEnv::FrameOval(const Rect& r) { FrameRect(r); }
void CPGraphicEnv::PaintArc(const Rect&, SInt16, SInt16) {}

void CPGraphicEnv::FramePoly(const Point* points, SInt16 count)
{
    if (!points || count <= 0)
        return;
    MoveTo(points[0].h, points[0].v);
    for (SInt16 i = 1; i < count; ++i)
        LineTo(points[i].h, points[i].v);
    LineTo(points[0].h, points[0].v);
}

void CPGraphicEnv::PaintPoly(const Point*, SInt16) {}

void CPGraphicEnv::DrawPDFFile(const std::string&, const Rect&) {}
void CPGraphicEnv::DrawPDFPage(const CPPDFDocument*, const Rect&, SInt32) {}

void CPGraphicEnv::DrawImageData(std::string_view, const Rect&) {}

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

void CPGraphicEnv::TruncateText(PString& text, SInt16 width, SInt16, bool ellipsis)
{
    static const unsigned char kDots[] = "\x03...";
    if (StringWidth(text) <= width)
        return;
    if (!ellipsis) {
        FitText(text, width, false, false);
        return;
    }
    CutBefore(text, width, kDots, false, true);
}

void CPGraphicEnv::TruncateTextEnd(PString& text, SInt16 width, SInt16, bool ellipsis)
{
    static const unsigned char kEllipsis[] = "\x01\xC9";
    if (ellipsis && StringWidth(text) > width)
        CutBefore(text, width, kEllipsis, false, true);
    else
        FitText(text, width, false, ellipsis);
}

void CPGraphicEnv::CutBefore(PString& text, SInt16 width, ConstStr255Param suffix, bool trimBlanks,
                             bool markWhenEmpty)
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
    if (markWhenEmpty)
        text = PString(suffix);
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
    DrawStringAt(CPSaturate16(int64_t((SInt32(left) + right - StringWidth(text)) / 2)), baseline, text);
}

void CPGraphicEnv::DrawStringAligned(SInt16 hCode, SInt16 left, SInt16 right, SInt16 vCode, SInt16 top,
                                     SInt16 bottom, ConstStr255Param text)
{
    if (CPLength(text) == 0)
        return;
    const SInt32 width = StringWidth(text);
    SInt32 h = left;
    if (hCode == 3)
        h = (SInt32(left) + right) / 2 - width / 2;
    else if (hCode == 2)
        h = SInt32(right) - width;
    SInt32 v = bottom;
    if (vCode == 3)
        v = (SInt32(top) + bottom + mSize) / 2;
    else if (vCode == 1)
        v = SInt32(top) + mSize;
    DrawStringAt(CPSaturate16(int64_t(h)), CPSaturate16(int64_t(v)), text);
}

void CPGraphicEnv::DrawChar(unsigned char c)
{
    const unsigned char text[2] = {1, c};
    DrawString(text);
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

namespace {
const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kLightGrey{0xCCCC, 0xCCCC, 0xCCCC};
const RGBColor kMidGrey{40000, 40000, 40000};
const RGBColor kDarkGrey{0x87AE, 0x87AE, 0x87AE};
const RGBColor kHeaderGrey{0xDDDD, 0xDDDD, 0xDDDD};
const RGBColor kHeaderLineGrey{0x9999, 0x9999, 0x9999};
const RGBColor kSelectionBlue{0x3800, 0x7500, 0xD700};
const RGBColor kAlternateRowBlue{0xED00, 0xF300, 0xFE00};

// 13 colours in percent of each component.
constexpr UInt8 kChartPalette[13][3] = {{35, 9, 73},  {9, 13, 80}, {18, 55, 13}, {100, 92, 9}, {100, 46, 9},
                                        {93, 9, 12},  {42, 9, 69}, {27, 9, 78},  {9, 46, 20},  {36, 64, 20},
                                        {100, 80, 9}, {100, 57, 9}, {94, 12, 11}};
} // namespace

void CPGetChartColor(SInt16 index, RGBColor& color)
{
    const int i = ((int(index) % 13) + 13) % 13;
    auto component = [](UInt8 percent) { return UInt16(UInt32(percent) * 65535u / 100u); };
    color = RGBColor{component(kChartPalette[i][0]), component(kChartPalette[i][1]), component(kChartPalette[i][2])};
}

void CPGraphicEnv::SetChartForeColor(SInt16 index, RGBColor& color)
{
    CPGetChartColor(index, color);
    RGBForeColor(color);
}

void CPGraphicEnv::XorVerticalLine(SInt16 h, SInt16 v, SInt16 length)
{
    PenNormal();
    PenMode(kCPPenXorMode);
    MoveTo(h, v);
    Line(0, length);
    PenNormal();
}

void CPGraphicEnv::XorFrameRects(const Rect* first, const Rect* second)
{
    PenNormal();
    PenMode(kCPPenXorMode);
    if (first)
        FrameRect(*first);
    if (second)
        FrameRect(*second);
    PenMode(kCPPenCopyMode);
}

void CPGraphicEnv::XorVerticalLines(SInt16 h1, SInt16 h2, SInt16 top, SInt16 bottom)
{
    PenNormal();
    PenMode(kCPPenXorMode);
    for (SInt16 h : {h1, h2})
        if (h > 0) {
            MoveTo(h, top);
            LineTo(h, bottom);
        }
    PenMode(kCPPenCopyMode);
}

void CPGraphicEnv::DrawButton(const Rect& r, bool bevelled, bool pressed)
{
    const bool antialias = SetAntialias(false);
    const SInt16 t = r.top, l = r.left, b = r.bottom, rt = r.right;
    if (pressed && bevelled) {
        RGBForeColor(kMidGrey);
        PaintRect(r);
        RGBForeColor(kLightGrey);
        MoveTo(SInt16(rt - 2), SInt16(t + 1));
        LineTo(SInt16(rt - 2), SInt16(b - 2));
        LineTo(SInt16(l + 1), SInt16(b - 2));
        RGBForeColor(kDarkGrey);
        MoveTo(SInt16(l + 1), SInt16(b - 1));
        LineTo(SInt16(l + 1), SInt16(t + 1));
        LineTo(rt, SInt16(t + 1));
    } else if (pressed) {
        RGBBackColor(kBlack);
        EraseRect(r);
    } else if (bevelled) {
        RGBForeColor(kLightGrey);
        PaintRect(r);
        RGBForeColor(kWhite);
        MoveTo(SInt16(l + 1), SInt16(b - 1));
        LineTo(SInt16(l + 1), SInt16(t + 1));
        LineTo(rt, SInt16(t + 1));
    } else {
        RGBBackColor(kWhite);
        EraseRect(r);
    }
    RGBForeColor(kBlack);
    FrameRect(r);
    SetAntialias(antialias);
    ResetState();
}

void CPGraphicEnv::DrawFrame(const Rect& r, bool sunken)
{
    const bool antialias = SetAntialias(false);
    ResetState();
    if (sunken) {
        RGBForeColor(kDarkGrey);
        MoveTo(r.left, r.bottom);
        LineTo(r.left, r.top);
        LineTo(r.right, r.top);
        RGBForeColor(kWhite);
        MoveTo(r.right, SInt16(r.top + 1));
        LineTo(r.right, r.bottom);
        LineTo(SInt16(r.left + 1), r.bottom);
    } else {
        RGBForeColor(kBlack);
        FrameRect(r);
    }
    ResetState();
    SetAntialias(antialias);
}

void CPGraphicEnv::DrawListBackground(const Rect& r)
{
    RGBBackColor(kWhite);
    EraseRect(r);
}

void CPGraphicEnv::DrawRowBackground(const Rect& r, bool, bool selected, bool active, SInt32 row)
{
    if (!active)
        RGBBackColor(kWhite);
    else if (selected)
        RGBBackColor(kSelectionBlue);
    else
        RGBBackColor(row % 2 != 0 ? kAlternateRowBlue : kWhite);
    EraseRect(r);
}

void CPGraphicEnv::DrawTableHeaderBackground(const Rect& r, SInt16 kind, bool, bool, bool highlighted, bool flat)
{
    if (kind < kCPHeaderCorner || kind > kCPHeaderRow)
        return;
    if (!flat) {
        const char* name = kind == kCPHeaderCorner ? "table_topleft_header_bkg.tiff"
                           : kind == kCPHeaderColumn
                               ? (highlighted ? "table_hilited_column_header_bkg.tiff" : "table_column_header_bkg.tiff")
                               : (highlighted ? "table_hilited_row_header_bkg.tiff" : "table_row_header_bkg.tiff");
        DrawImageNamed(PString(name), r);
        return;
    }
    ResetState();
    const bool antialias = SetAntialias(false);
    RGBForeColor(kHeaderGrey);
    PaintRect(r);
    RGBForeColor(kHeaderLineGrey);
    Rect frame = r;
    if (kind == kCPHeaderColumn)
        frame.left = SInt16(frame.left - 1);
    else if (kind == kCPHeaderRow)
        frame.top = SInt16(frame.top - 1);
    FrameRect(frame);
    SetAntialias(antialias);
}

void CPGraphicEnv::DrawSortArrow(SInt16 h, SInt16 v, SInt16 width)
{
    RGBForeColor(kBlack);
    DrawDownTriangle(h, v, width);
}

void CPGraphicEnv::DrawGrip(const Rect& r, bool vertical, SInt16 count)
{
    ResetState();
    for (SInt16 k = 0; k < count; ++k) {
        if (vertical) {
            const SInt16 x = SInt16(r.left + 3 * k);
            RGBForeColor(kLightGrey);
            PaintRect(CPMakeRect(r.top, x, r.bottom, int64_t(x) + 3));
            RGBForeColor(kWhite);
            MoveTo(x, r.bottom);
            LineTo(x, r.top);
            LineTo(SInt16(x + 1), r.top);
            RGBForeColor(kDarkGrey);
            MoveTo(SInt16(x + 2), r.top);
            LineTo(SInt16(x + 2), r.bottom);
            LineTo(SInt16(x + 1), r.bottom);
        } else {
            const SInt16 y = SInt16(r.top + 3 * k);
            RGBForeColor(kLightGrey);
            PaintRect(CPMakeRect(y, r.left, int64_t(y) + 3, r.right));
            RGBForeColor(kWhite);
            MoveTo(r.left, y);
            LineTo(r.right, y);
            LineTo(r.right, SInt16(y + 1));
            RGBForeColor(kDarkGrey);
            MoveTo(r.right, SInt16(y + 2));
            LineTo(r.left, SInt16(y + 2));
            LineTo(r.left, SInt16(y + 1));
        }
    }
    ResetState();
}

void CPGraphicEnv::DrawDisclosure(const Rect& r, bool open)
{
    const SInt32 centre = (SInt32(r.top) + r.bottom) / 2;
    DrawImageNamed(PString(open ? "list_disclosure_open.tiff" : "list_disclosure_closed.tiff"),
                   CPMakeRect(centre - 6, r.left, centre + 6, int64_t(r.left) + 12));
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

SInt16 CPGraphicEnv::GetTextDescent() { return 0; }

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
    RGBForeColor(kBlack);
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

void CPDrawNinePartImage(CPGraphicEnv& env, ConstStr255Param name, const Rect& r, SInt16 cornerHeight,
                         SInt16 cornerWidth)
{
    const std::string text = PString(name).ToStdString();
    const size_t dot = text.rfind('.');
    const std::string stem = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : text.substr(dot);
    auto part = [&](const char* suffix, int64_t top, int64_t left, int64_t bottom, int64_t right) {
        if (bottom <= top || right <= left)
            return;   // no room left for that piece
        PString partName;
        CPSetPString(partName, stem + suffix + extension);
        env.DrawImageNamed(partName, CPMakeRect(top, left, bottom, right));
    };
    const int64_t cw = cornerWidth, ch = cornerHeight;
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
