#include "tests/ui/support/RecordingGraphicEnv.h"

std::string RectText(const Rect& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
           std::to_string(r.right);
}

std::string ColorText(const RGBColor& c)
{
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

namespace {
std::string Text(ConstStr255Param s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}
} // namespace

void RecordingGraphicEnv::PenNormal()
{
    Record("PenNormal");
    CPGraphicEnv::PenNormal();
}

void RecordingGraphicEnv::MoveTo(SInt16 h, SInt16 v)
{
    Record("MoveTo " + std::to_string(h) + " " + std::to_string(v));
    SetPen(h, v);
}

void RecordingGraphicEnv::ClipRect(const Rect& r) { Record("ClipRect " + RectText(r)); }
void RecordingGraphicEnv::SaveState() { Record("SaveState"); }
void RecordingGraphicEnv::RestoreState() { Record("RestoreState"); }
void RecordingGraphicEnv::Scale(float factor)
{
    Record("Scale " + std::to_string(int(factor * 100 + 0.5f)) + "%");
}

void RecordingGraphicEnv::Translate(SInt16 dh, SInt16 dv)
{
    Record("Translate " + std::to_string(dh) + " " + std::to_string(dv));
}
void RecordingGraphicEnv::ClipTo(const Rect& r) { Record("ClipTo " + RectText(r)); }

void RecordingGraphicEnv::RGBForeColor(const RGBColor& c)
{
    Record("RGBForeColor " + ColorText(c));
    CPGraphicEnv::RGBForeColor(c);
}

void RecordingGraphicEnv::RGBBackColor(const RGBColor& c)
{
    Record("RGBBackColor " + ColorText(c));
    CPGraphicEnv::RGBBackColor(c);
}

void RecordingGraphicEnv::PenSize(float width)
{
    Record("PenSize " + std::to_string(int(width)));
    CPGraphicEnv::PenSize(width);
}

void RecordingGraphicEnv::ResetState()
{
    Record("ResetState");
    CPGraphicEnv::ResetState();
}

void RecordingGraphicEnv::LineTo(SInt16 h, SInt16 v)
{
    Record("LineTo " + std::to_string(h) + " " + std::to_string(v));
    SetPen(h, v);
}

void RecordingGraphicEnv::EraseRect(const Rect& r) { Record("EraseRect " + RectText(r)); }
void RecordingGraphicEnv::PaintRect(const Rect& r) { Record("PaintRect " + RectText(r)); }
void RecordingGraphicEnv::FrameRect(const Rect& r) { Record("FrameRect " + RectText(r)); }
void RecordingGraphicEnv::HiliteRect(const Rect& r) { Record("HiliteRect " + RectText(r)); }

void RecordingGraphicEnv::SetFont(UInt16 fontID, UInt16 size, UInt8 face, SInt16 mode)
{
    CPGraphicEnv::SetFont(fontID, size, face, mode);
    Record("SetFont " + std::to_string(fontID) + " " + std::to_string(size) + " " + std::to_string(face));
}


SInt16 RecordingGraphicEnv::StringWidth(ConstStr255Param text)
{
    return SInt16(6 * text[0]);
}

void RecordingGraphicEnv::DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text)
{
    Record("DrawStringAt " + std::to_string(h) + " " + std::to_string(v) + " " + Text(text));
    SetPen(SInt16(h + StringWidth(text)), v);
}

void RecordingGraphicEnv::PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size)
{
    Record("PlotIcon " + std::to_string(iconID) + " " + std::to_string(h) + " " + std::to_string(v) + " " +
           std::to_string(size));
}

void RecordingGraphicEnv::DrawImageNamed(ConstStr255Param name, const Rect& r)
{
    Record("DrawImageNamed " + Text(name) + " " + RectText(r));
}

void RecordingGraphicEnv::DrawHeaderBackground(const Rect& r, bool useColors, bool active)
{
    Record("DrawHeaderBackground " + RectText(r) + " " + std::to_string(useColors) + " " + std::to_string(active));
}

void RecordingGraphicEnv::DrawPlacardBackground(const Rect& r, bool useColors, bool active, bool printing)
{
    Record("DrawPlacardBackground " + RectText(r) + " " + std::to_string(useColors) + " " + std::to_string(active) +
           " " + std::to_string(printing));
}

void RecordingGraphicEnv::DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode)
{
    Record("DrawTextInBox " + Text(text) + " " + RectText(box) + " " + std::to_string(hAlign) + " " +
           std::to_string(vMode));
}

bool RecordingGraphicEnv::SetAntialias(bool on)
{
    Record("SetAntialias " + std::to_string(on));
    return CPGraphicEnv::SetAntialias(on);
}

void RecordingGraphicEnv::SetShadow(bool on, float dx, float dy, float blur)
{
    Record("SetShadow " + std::to_string(on) + " " + std::to_string(int(dx)) + " " + std::to_string(int(dy)) + " " +
           std::to_string(int(blur)));
    CPGraphicEnv::SetShadow(on, dx, dy, blur);
}

void RecordingGraphicEnv::PenMode(SInt16 mode)
{
    Record("PenMode " + std::to_string(mode));
    CPGraphicEnv::PenMode(mode);
}

void RecordingGraphicEnv::FillRoundRect(const Rect& r, SInt16 radius)
{
    Record("PaintRoundRect " + RectText(r) + " " + std::to_string(radius));
}

void RecordingGraphicEnv::PaintOval(const Rect& r) { Record("PaintOval " + RectText(r)); }

void RecordingGraphicEnv::FrameRoundRect(const Rect& r, SInt16 radius)
{
    Record("FrameRoundRect " + RectText(r) + " " + std::to_string(radius));
}

void RecordingGraphicEnv::FrameOval(const Rect& r) { Record("FrameOval " + RectText(r)); }

void RecordingGraphicEnv::PaintArc(const Rect& r, SInt16 startAngle, SInt16 arcAngle)
{
    Record("PaintArc " + RectText(r) + " " + std::to_string(startAngle) + " " + std::to_string(arcAngle));
}

namespace {
std::string PointsText(const Point* points, SInt16 count)
{
    std::string text;
    for (SInt16 i = 0; points && i < count; ++i)
        text += " " + std::to_string(points[i].h) + "," + std::to_string(points[i].v);
    return text;
}
} // namespace

void RecordingGraphicEnv::FramePoly(const Point* points, SInt16 count)
{
    if (points && count > 0)
        Record("FramePoly" + PointsText(points, count));
}

void RecordingGraphicEnv::PaintPoly(const Point* points, SInt16 count)
{
    if (points && count > 0)
        Record("PaintPoly" + PointsText(points, count));
}

void RecordingGraphicEnv::DrawImageData(std::string_view bytes, const Rect& r)
{
    Record("DrawImageData " + std::to_string(bytes.size()) + " " + RectText(r));
}

void RecordingGraphicEnv::DrawPDFFile(const std::string& path, const Rect& r)
{
    Record("DrawPDFFile " + path + " " + RectText(r));
}

void RecordingGraphicEnv::DrawPDFPage(const CPPDFDocument* document, const Rect& r, SInt32 page)
{
    Record("DrawPDFPage " + std::string(document ? "doc" : "none") + " " + RectText(r) + " " + std::to_string(page));
}
