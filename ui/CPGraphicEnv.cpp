#include "ui/CPGraphicEnv.h"

CPGraphicEnv::~CPGraphicEnv() = default;

RGBColor CPGraphicEnv::GetDefaultBackColor()
{
    return IsDarkMode() ? RGBColor{0, 0, 0} : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
}

RGBColor CPGraphicEnv::GetDefaultForeColor()
{
    return IsDarkMode() ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{0, 0, 0};
}

void CPGraphicEnv::TruncateText(PString& text, SInt16 width)
{
    if (StringWidth(text) <= width)
        return;
    static const unsigned char kEllipsis[] = "\x03...";
    while (text.GetLength() > 0) {
        text.SetLength(UInt8(text.GetLength() - 1));
        PString candidate(text);
        candidate += kEllipsis;
        if (StringWidth(candidate) <= width) {
            text = candidate;
            return;
        }
    }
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
        RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        MoveTo(r.left, SInt16(r.bottom - 1));
        LineTo(r.left, r.top);
        LineTo(SInt16(r.right - 1), r.top);
        RGBForeColor(RGBColor{0x7777, 0x7777, 0x7777});
        LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
        LineTo(r.left, SInt16(r.bottom - 1));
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
        RGBForeColor(sunken ? dark : light);
        MoveTo(r.left, SInt16(r.bottom - 1));
        LineTo(r.left, r.top);
        LineTo(SInt16(r.right - 1), r.top);
        RGBForeColor(sunken ? light : dark);
        LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
        LineTo(r.left, SInt16(r.bottom - 1));
    } else {
        RGBForeColor(GetDefaultForeColor());
        FrameRect(r);
    }
    RGBForeColor(fore);
}
