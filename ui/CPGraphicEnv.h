// CPGraphicEnv: the one drawing interface of every view and printed page. Integer
// coordinates, origin at the top left, v downwards; strings are Mac Roman, length-prefixed.
// The Qt back end is graphics/CPQuartzGraphicEnv; tests draw on a recording one.
#pragma once

#include <string>
#include <string_view>

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPPDFDocument;


// Text faces (bits).
constexpr UInt8 kCPPlainFace = 0;
constexpr UInt8 kCPBoldFace = 1;
constexpr UInt8 kCPItalicFace = 2;
constexpr UInt8 kCPUnderlineFace = 4;

// Pen modes: copy, and exclusive-or (drag feedback that a second drawing erases).
constexpr SInt16 kCPPenCopyMode = 8;
constexpr SInt16 kCPPenXorMode = 10;

// DrawTableHeaderBackground kinds.
constexpr SInt16 kCPHeaderCorner = 0;
constexpr SInt16 kCPHeaderColumn = 1;
constexpr SInt16 kCPHeaderRow = 2;

class CPGraphicEnv {
public:
    virtual ~CPGraphicEnv();

    // Fore colour black and back colour white (white on black in dark mode), copy mode.
    virtual void PenNormal();
    virtual void GetPen(SInt16& h, SInt16& v);
    virtual void SetPen(SInt16 h, SInt16 v);
    virtual void Move(SInt16 dh, SInt16 dv);
    virtual void MoveTo(SInt16 h, SInt16 v);
    // Records the clip rectangle; drawing is not clipped by it.
    virtual void ClipRect(const Rect& r) = 0;
    // A sub-area: SaveState, then Translate moves the origin by (dh, dv) and ClipTo limits
    // drawing to r (in the moved coordinates), until the matching RestoreState; they nest.
    // The base draws nowhere, so it only keeps the calls balanced.
    virtual void SaveState() {}
    virtual void RestoreState() {}
    virtual void Translate(SInt16, SInt16) {}
    // Scales what follows about the (moved) origin, until the matching RestoreState.
    virtual void Scale(float) {}
    virtual void ClipTo(const Rect&) {}
    virtual bool IsColor() = 0;
    virtual SInt16 GetPixelDepth() { return 24; }
    virtual bool IsDarkMode() = 0;
    virtual RGBColor GetDefaultBackColor();
    virtual RGBColor GetDefaultForeColor();
    RGBColor GetWhiteColor() const { return RGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }
    // The text colour of selected lines (white in the base).
    virtual RGBColor GetSelectedTextColor() { return RGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }
    // The fore colour serves fills, strokes and text.
    virtual void RGBForeColor(const RGBColor& color);
    virtual void RGBBackColor(const RGBColor& color);
    virtual RGBColor GetForeColor() { return mFore; }
    virtual RGBColor GetBackColor() { return mBack; }
    virtual void PenSize(float width);
    // Answers the previous setting.
    virtual bool SetAntialias(bool on);
    // An offset copy (dx right, dy up) of what is filled or stroked next, translucent
    // black, blurred by blur where the target can; off: no shadow.
    virtual void SetShadow(bool on, float dx, float dy, float blur);
    // kCPPenXorMode: strokes and fills toggle the pixels of screen feedback; nothing is
    // drawn in that mode on paper. Any other mode copies.
    virtual void PenMode(SInt16 mode);
    SInt16 GetPenMode() const { return mPenMode; }
    // Pen (0, 0), default colours, font 0, size 12, plain, mode 0.
    virtual void ResetState();
    // A line from the pen, which moves to its end.
    virtual void Line(SInt16 dh, SInt16 dv);
    virtual void LineTo(SInt16 h, SInt16 v) = 0;
    virtual void EraseRect(const Rect& r) = 0;   // with the back colour
    virtual void PaintRect(const Rect& r) = 0;   // with the fore colour
    virtual void FrameRect(const Rect& r) = 0;
    // The selection overlay: blue (56, 117, 215)/255 at opacity 0.4.
    virtual void HiliteRect(const Rect& r) = 0;
    void PaintRoundRect(const Rect& r, SInt16 radius) { FillRoundRect(r, radius); }
    // Outlines: a rectangle with rounded corners, the inscribed oval (the base frames r).
    virtual void FrameRoundRect(const Rect& r, SInt16 radius);
    virtual void FrameOval(const Rect& r);
    // The pie slice of the oval in r from start over arc degrees, clockwise from 12
    // o'clock (nothing in the base).
    virtual void PaintArc(const Rect& r, SInt16 startAngle, SInt16 arcAngle);
    // The closed polygon through count points; nothing for count <= 0.
    virtual void FramePoly(const Point* points, SInt16 count);
    virtual void PaintPoly(const Point* points, SInt16 count);

    // Font 0, size 12, plain, mode 0.
    void ResetFont() { SetFont(0, 12, 0, 0); }
    virtual void SetFont(UInt16 fontID, UInt16 size, UInt8 face, SInt16 mode);
    virtual void TextFont(UInt16 fontID);
    virtual void TextSize(UInt16 size);
    UInt16 GetTextSize() const { return mSize; }
    virtual void TextFace(UInt8 face);
    virtual void TextMode(SInt16 mode);
    virtual SInt16 StringWidth(ConstStr255Param text) = 0;
    // A text wider than width loses characters from its end; with ellipsis it then ends
    // with "..." (three dots), the whole text and mark fitting. A text that fits is left
    // whole; when not even the mark fits, the mark alone.
    void TruncateText(PString& text, SInt16 width, SInt16 unused = 0, bool ellipsis = true);
    // The same with the one-character ellipsis "…".
    void TruncateTextEnd(PString& text, SInt16 width, SInt16 unused, bool ellipsis);
    // Characters dropped from the start until the text fits; no mark.
    void TruncateTextStart(PString& text, SInt16 width) { FitTextFromStart(text, width); }
    // Removes characters from the end until text fits width. ellipsis: "…" goes at the
    // end first and the characters before it are removed; trimBlanks: a cut text also
    // loses the blanks it then ends with.
    virtual void FitText(PString& text, SInt16 width, bool trimBlanks, bool ellipsis);
    // Removes characters from the start until text fits width.
    virtual void FitTextFromStart(PString& text, SInt16 width);
    // The selection overlay (HiliteRect), opacity back to full after it.
    void HighlightRect(const Rect& r) { HiliteRect(r); }
    // Text ending at right / centred between left and right, on the baseline.
    void DrawTextRight(SInt16 right, SInt16 baseline, ConstStr255Param text);
    void DrawTextCentered(SInt16 left, SInt16 right, SInt16 baseline, ConstStr255Param text);
    void DrawStringRight(SInt16 right, SInt16 v, ConstStr255Param text) { DrawTextRight(right, v, text); }
    void DrawStringCentered(SInt16 left, SInt16 right, SInt16 v, ConstStr255Param text)
    {
        DrawTextCentered(left, right, v, text);
    }
    // hCode 3 centred between left and right, 2 ending at right, else from left; vCode 3
    // the baseline at (top + bottom + size) / 2, 1 at top + size, else at bottom.
    void DrawStringAligned(SInt16 hCode, SInt16 left, SInt16 right, SInt16 vCode, SInt16 top, SInt16 bottom,
                           ConstStr255Param text);
    void DrawString(ConstStr255Param text);
    // The one character at the pen.
    void DrawChar(unsigned char c);
    // Baseline starting at (h, v); the pen moves to the end of the text.
    virtual void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) = 0;
    // The layout metrics of the current size, whatever the font: descent and leading a
    // tenth of the size (truncated), ascent the rest.
    SInt16 GetFontAscent() { return SInt16(mSize - 2 * GetFontDescent()); }
    SInt16 GetFontDescent() { return SInt16(mSize / 10); }
    SInt16 GetFontLeading() { return SInt16(mSize / 10); }

    // 16-point icon of the application's icons by id at (h, v).
    virtual void PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size) = 0;
    // The named image stretched into r.
    virtual void DrawImageNamed(ConstStr255Param name, const Rect& r) = 0;
    void DrawImageAt(ConstStr255Param name, SInt16 h, SInt16 v, SInt16 size);
    // Page 1 of the PDF file at path / the page (from 1) of document, scaled into r;
    // nothing when the file or page cannot be read (nothing in the base).
    virtual void DrawPDFFile(const std::string& path, const Rect& r);
    virtual void DrawPDFPage(const CPPDFDocument* document, const Rect& r, SInt32 page);
    // A PNG or JPEG image held in bytes, scaled into r; nothing for other bytes (nothing
    // in the base).
    virtual void DrawImageData(std::string_view bytes, const Rect& r);

    // Stock looks, the same on every target. A box in button look: bevelled light grey
    // (mid grey pressed), else white (black pressed), framed black; a plain black or a
    // sunken frame. Both leave the state as ResetState does.
    virtual void DrawButton(const Rect& r, bool bevelled, bool pressed);
    virtual void DrawFrame(const Rect& r, bool sunken);
    void DrawWindowHeader(const Rect& r, bool bevelled) { DrawButton(r, bevelled, false); }
    void DrawPlacard(const Rect& r, bool bevelled) { DrawButton(r, bevelled, false); }
    void DrawListFrame(const Rect& r, bool sunken) { DrawFrame(r, sunken); }
    void DrawHeaderButton(const Rect& r, bool bevelled, bool, bool pressed) { DrawButton(r, bevelled, pressed); }
    void DrawBevelBox(const Rect& r, bool bevelled) { DrawButton(r, bevelled, false); }
    // White; the back colour stays white.
    void DrawListBackground(const Rect& r);
    // Active lists: selection blue, else light blue on odd rows and white on even ones;
    // inactive lists white. The back colour keeps that colour.
    void DrawRowBackground(const Rect& r, bool, bool selected, bool active, SInt32 row);
    // kind kCPHeaderCorner, kCPHeaderColumn or kCPHeaderRow; flat: grey with a grey
    // frame, else the header images; any other kind draws nothing.
    void DrawTableHeaderBackground(const Rect& r, SInt16 kind, bool, bool, bool highlighted, bool flat);
    // A black triangle pointing down, width wide on row v; the fore colour stays black.
    void DrawSortArrow(SInt16 h, SInt16 v, SInt16 width);
    // count ridges 3 pixels apart, vertical ones from left, horizontal ones from top.
    void DrawGrip(const Rect& r, bool vertical, SInt16 count);
    // The disclosure image, 12 pixels square at the left of r, centred vertically.
    void DrawDisclosure(const Rect& r, bool open);

    // The chart palette's colour at index, made the fore colour.
    void SetChartForeColor(SInt16 index, RGBColor& color);
    // Exclusive-or feedback (drawn again, it goes away): a vertical line from (h, v); the
    // frames of the rectangles given; vertical lines at h1 and h2 (those above 0).
    void XorVerticalLine(SInt16 h, SInt16 v, SInt16 length);
    void XorFrameRects(const Rect* first, const Rect* second);
    void XorVerticalLines(SInt16 h1, SInt16 h2, SInt16 top, SInt16 bottom);
    // The raised panel frame: bevelled in colour, a plain frame without.
    void DrawRaisedPanel(const Rect& r, bool inColor);

    // The backgrounds of the window header strip and of placards, active or inactive;
    // without colours (or while printing, for placards) a plain framed look.
    virtual void DrawHeaderBackground(const Rect& r, bool useColors, bool active);
    virtual void DrawPlacardBackground(const Rect& r, bool useColors, bool active, bool printing);
    // One line of text in box: hAlign 1 left, 2 right, 3 centred; vMode 3 centred on the
    // box's middle, else on a baseline at its bottom. The base takes the text size as the
    // font's em; platforms centre on the font's real metrics.
    virtual void DrawTextInBox(ConstStr255Param text, const Rect& box, SInt16 hAlign, SInt16 vMode);
    // The line height of the current font (the text size in the base).
    virtual SInt16 GetFontLineHeight();
    // How far the current font's letters really reach below the baseline (0 in the base).
    virtual SInt16 GetTextDescent();
    // The background of a header cell: direction 0 a corner, 1 a horizontal strip, 2 a
    // vertical one; selected cells darker.
    virtual void DrawHeaderCellBackground(const Rect& r, SInt16 direction, bool useColors, bool active,
                                          bool selected, bool printing);
    // A black down-pointing triangle width pixels wide, its top-left corner at (h, v).
    virtual void DrawDownTriangle(SInt16 h, SInt16 v, SInt16 width);
    // Filled with the fore colour: a rectangle with rounded corners, an oval.
    virtual void FillRoundRect(const Rect& r, SInt16 radius);
    virtual void PaintOval(const Rect& r);
    // The triangle of a row that opens: pointing down when open, right when closed,
    // grey when inactive, centred in r.
    virtual void DrawDisclosureTriangle(const Rect& r, bool open, bool active);

protected:
    // The drawing state every environment keeps.
    SInt16 mPenH = 0, mPenV = 0;
    float mLineWidth = 1;
    RGBColor mFore{0, 0, 0}, mBack{0xFFFF, 0xFFFF, 0xFFFF};
    UInt16 mFontID = 0, mSize = 12;
    UInt8 mFace = 0;
    SInt16 mMode = 0;
    SInt16 mPenMode = kCPPenCopyMode;
    bool mAntialias = true;
    bool mShadow = false;
    float mShadowDX = 0, mShadowDY = 0, mShadowBlur = 0;

private:
    // Removes characters from the end until text followed by suffix fits width; when
    // nothing does, text is left empty, or is the suffix alone with markWhenEmpty.
    void CutBefore(PString& text, SInt16 width, ConstStr255Param suffix, bool trimBlanks, bool markWhenEmpty = false);
    // Light top-left and dark bottom-right edges of a box.
    void DrawBevel(const Rect& r, const RGBColor& topLeft, const RGBColor& bottomRight);
};

// Fills r from the nine images named name with "_tl", "_t", "_tr", "_r", "_br", "_b",
// "_bl", "_l" and "_c" before the last dot: corners cornerWidth by cornerHeight, whatever
// the size of r, edges and centre stretched between them (those left no room not drawn).
void CPDrawNinePartImage(CPGraphicEnv& env, ConstStr255Param name, const Rect& r, SInt16 cornerHeight,
                         SInt16 cornerWidth);

// The chart palette: 13 colours, index taken modulo 13 (never negative).
void CPGetChartColor(SInt16 index, RGBColor& color);
