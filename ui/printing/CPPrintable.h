// CPPrintable: what can be printed. It tells how many pages its content needs for a page
// rectangle and draws one page at a time into a drawing environment (the printer's, a
// PDF's or a preview's): PrintPage is BeginPrintPage, DrawPrintPage, EndPrintPage.
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;

constexpr SInt16 kCPPrintKeepOrientation = 0, kCPPrintPortrait = 1, kCPPrintLandscape = 2;

// The side whose page is wider (the settings' own when both are as wide): what prints a
// chart or a calendar, whose content runs across, chooses it.
SInt16 CPWiderPageOrientation(const Rect& upright, const Rect& turned);

class CPPrintable {
public:
    virtual ~CPPrintable();
    // Pages across and down for page (1 x 1 in the base) and their order: across first,
    // left to right then down; otherwise top to bottom then right (false in the base).
    virtual void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst);
    // The orientation one print job takes, given the page rectangle of the paper upright
    // and on its side: kCPPrintKeepOrientation (the settings' own, the base),
    // kCPPrintPortrait or kCPPrintLandscape.
    virtual SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned);
    // The document's title: the print job's name and the title a PDF written of it
    // carries (none in the base).
    virtual void GetPrintTitle(PString& title);
    virtual void BeginPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);
    virtual void EndPrintPage(CPPrintDoc& doc);
    // The three steps; EndPrintPage runs also when drawing throws. DrawPrintPage's answer.
    virtual bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);
    // Draws the part of the content on page (its number, column and row); false when
    // nothing was drawn.
    virtual bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);
};
