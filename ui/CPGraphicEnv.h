// CPGraphicEnv: the one drawing interface of every view and printed page. Integer
// coordinates, origin at the top left, v downwards; strings are Mac Roman, length-prefixed.
// The Qt back end is graphics/CPQuartzGraphicEnv; tests draw on a recording one.
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"


// Text faces (bits).
constexpr UInt8 kCPPlainFace = 0;
constexpr UInt8 kCPBoldFace = 1;
constexpr UInt8 kCPItalicFace = 2;
constexpr UInt8 kCPUnderlineFace = 4;

class CPGraphicEnv {
public:
    virtual ~CPGraphicEnv();

    // Fore colour black and back colour white (white on black in dark mode).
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
    virtual void ClipTo(const Rect&) {}
    virtual bool IsColor() = 0;
    virtual bool IsDarkMode() = 0;
    virtual RGBColor GetDefaultBackColor();
    virtual RGBColor GetDefaultForeColor();
    // The text colour of selected lines (white in the base).
    virtual RGBColor GetSelectedTextColor() { return RGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }
    // The fore colour serves fills, strokes and text.
    virtual void RGBForeColor(const RGBColor& color);
    virtual void RGBBackColor(const RGBColor& color);
    virtual RGBColor GetForeColor() { return mFore; }
    virtual RGBColor GetBackColor() { return mBack; }
    virtual void PenSize(float width);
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

    virtual void SetFont(UInt16 fontID, UInt16 size, UInt8 face, SInt16 mode);
    virtual void TextFont(UInt16 fontID);
    virtual void TextSize(UInt16 size);
    virtual void TextFace(UInt8 face);
    virtual void TextMode(SInt16 mode);
    virtual SInt16 StringWidth(ConstStr255Param text) = 0;
    // Shortens text to width pixels, ending it with "..." when it had to be cut.
    virtual void TruncateText(PString& text, SInt16 width);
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
    void DrawString(ConstStr255Param text);
    // Baseline starting at (h, v); the pen moves to the end of the text.
    virtual void DrawStringAt(SInt16 h, SInt16 v, ConstStr255Param text) = 0;

    // 16-point icon of the application's icons by id at (h, v).
    virtual void PlotIcon(SInt16 iconID, SInt16 h, SInt16 v, SInt16 size) = 0;
    // The named image stretched into r.
    virtual void DrawImageNamed(ConstStr255Param name, const Rect& r) = 0;
    void DrawImageAt(ConstStr255Param name, SInt16 h, SInt16 v, SInt16 size);
    // Stock looks: a button box (bevelled light grey in colour, a plain frame without)
    // and a plain or sunken (raised panel) frame.
    virtual void DrawButton(const Rect& r, bool bevelled, bool pressed);
    virtual void DrawFrame(const Rect& r, bool sunken);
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
    // How far the current font's letters reach below the baseline (0 in the base).
    virtual SInt16 GetFontDescent();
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

private:
    // Removes characters from the end until text followed by suffix fits width.
    void CutBefore(PString& text, SInt16 width, ConstStr255Param suffix, bool trimBlanks);
    // Light top-left and dark bottom-right edges of a box.
    void DrawBevel(const Rect& r, const RGBColor& topLeft, const RGBColor& bottomRight);
};

// Fills r from the nine images named name with "_tl", "_t", "_tr", "_r", "_br", "_b",
// "_bl", "_l" and "_c" before the extension: corners cornerWidth by cornerHeight, edges
// and centre stretched between them.
void CPDrawNinePartImage(CPGraphicEnv& env, ConstStr255Param name, const Rect& r, SInt16 cornerWidth,
                         SInt16 cornerHeight);
