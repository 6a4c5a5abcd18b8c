// The printing of a table view: its pages and the four sub-views drawn in their parts
// of a page.
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPTableView.h"

namespace {
// Prints pane's content area (its own coordinates) into the page's part at (h, v),
// clipped to that part.
void PrintPart(CPPane* pane, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& part,
               const Rect& content)
{
    if (!pane || CPEmptyRect(part))
        return;
    env.SaveState();
    env.Translate(SInt16(part.left - content.left), SInt16(part.top - content.top));
    const Rect clip = CPMakeRect(content.top, content.left,
                                 std::min<SInt32>(content.bottom, SInt32(content.top) + CPRectHeight(part)),
                                 std::min<SInt32>(content.right, SInt32(content.left) + CPRectWidth(part)));
    env.ClipTo(clip);
    try {
        pane->PrintPage(doc, page, env, content);
    } catch (...) {
        env.RestoreState();
        throw;
    }
    env.RestoreState();
}
} // namespace

bool CPTableView::GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    const SInt32 height = SInt32(page.bottom) - page.top - GetHeaderSize(1);
    const SInt32 width = SInt32(page.right) - page.left - GetHeaderSize(0);
    CPCutTableIntoPages(
        CountRows(), CountColumns(), width, height, [this](SInt16 r) { return GetRowHeight(r); },
        [this](SInt16 c) { return GetColumnWidth(c); }, mPrintPages, across, down);
    acrossFirst = true;
    return true;
}

bool CPTableView::PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    const SInt16 number = page.GetNumber();
    if (number < 1 || UInt32(number) > mPrintPages.GetCount())
        return false;
    mPrintPage = mPrintPages.GetItem(UInt32(number));
    const CPTableViewPrintInfos& p = mPrintPage;
    const SInt32 rw = GetHeaderSize(0), hh = GetHeaderSize(1);
    const SInt32 x0 = SInt32(p.firstColumn - 1) * GetColumnWidth(1);
    const SInt32 y0 = SInt32(p.firstRow - 1) * GetRowHeight(1);
    const SInt32 top = rect.top, left = rect.left, bottom = rect.bottom, right = rect.right;
    // The corner with its own size; the titles of the page's columns and rows; its cells.
    PrintPart(mTopLeft, doc, page, env, CPMakeRect(top, left, top + hh, left + rw), CPMakeRect(0, 0, hh, rw));
    PrintPart(mHeaders[1], doc, page, env, CPMakeRect(top, left + rw, top + hh, right),
              CPMakeRect(0, x0, hh, x0 + p.width));
    PrintPart(mHeaders[0], doc, page, env, CPMakeRect(top + hh, left, bottom, left + rw),
              CPMakeRect(y0, 0, y0 + p.height, rw));
    PrintPart(mCells, doc, page, env, CPMakeRect(top + hh, left + rw, bottom, right),
              CPMakeRect(y0, x0, y0 + p.height, x0 + p.width));
    return true;
}
