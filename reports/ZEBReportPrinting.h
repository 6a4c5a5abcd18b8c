// The printing of a report's grid, the group's and an account's alike: between the
// module strips (header "<title> - <date>", footer "Page n/m"), the table view's pages
// scaled down to the largest scale that gives the fewest pages (not below
// kZEBLeastPrintScale, 1 when the grid fits), on the side that takes fewer pages.
// ZEBGridPrintable<Base> gives a module (Base) these printable answers over the grid its
// PrintedGrid() names.
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;
class CPTableView;

constexpr float kZEBLeastPrintScale = 0.7f;

// The scale of the grid in the body of a page, and the pages it then takes.
float ZEBGridPrintScale(CPTableView* view, const Rect& body, SInt32& pages);
// The side that prints the grid on fewer pages, else at the larger scale; the
// settings' own when both are alike or there is no grid.
SInt16 ZEBGridPrintOrientation(CPTableView* view, const Rect& upright, const Rect& turned);
void ZEBGridPageCount(CPTableView* view, const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst);
// The strips, then the grid's part of the page (only the strips without a grid).
bool ZEBDrawGridPage(CPTableView* view, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect,
                     const PString& title, const PString* subtitle);

template <class Base>
class ZEBGridPrintable : public Base {
public:
    using Base::Base;

    // The subtitle of the printed header (none); its title is the module's print title.
    virtual bool GetPrintSubtitle(PString&) { return false; }

    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override
    {
        return ZEBGridPrintOrientation(PrintedGrid(), upright, turned);
    }
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override
    {
        ZEBGridPageCount(PrintedGrid(), page, across, down, acrossFirst);
    }
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
    {
        PString title, subtitle;
        this->GetPrintTitle(title);
        const bool hasSubtitle = GetPrintSubtitle(subtitle);
        return ZEBDrawGridPage(PrintedGrid(), doc, page, env, rect, title, hasSubtitle ? &subtitle : nullptr);
    }

protected:
    // The table view shown, none when there is none.
    virtual CPTableView* PrintedGrid() = 0;
};
