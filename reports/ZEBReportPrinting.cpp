#include "reports/ZEBReportPrinting.h"

#include <algorithm>

#include "modules/base/ZEBPrintStrips.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintable.h"
#include "ui/tables/CPTableView.h"

namespace {

// The body in the grid's own units at that scale, from (0, 0).
Rect UnscaledBody(const Rect& body, float scale)
{
    return Rect{0, 0, SInt16(std::min<float>(CPRectHeight(body) / scale, 32000)),
                SInt16(std::min<float>(CPRectWidth(body) / scale, 32000))};
}

} // namespace

float ZEBGridPrintScale(CPTableView* view, const Rect& body, SInt32& outPages)
{
    outPages = 1;
    if (!view)
        return 1;
    const SInt32 width = CPRectWidth(body), height = CPRectHeight(body);
    const SInt32 columnWidth = view->GetColumnWidth(1), rowHeight = view->GetRowHeight(1);
    const SInt32 columns = view->CountColumns(), rows = view->CountRows();
    if (width <= 0 || height <= 0 || columnWidth <= 0 || rowHeight <= 0)
        return 1;
    // Pages of whole columns and rows, each repeating the titles, as the view cuts them.
    auto cut = [](float room, SInt32 size, SInt32 count) {
        const SInt32 each = std::max<SInt32>(SInt32(room) / size, 1);
        return count <= 0 ? SInt32(1) : (count + each - 1) / each;
    };
    auto pages = [&](float scale) {
        return cut(width / scale - view->GetHeaderSize(0), columnWidth, columns) *
               cut(height / scale - view->GetHeaderSize(1), rowHeight, rows);
    };
    outPages = pages(kZEBLeastPrintScale);
    for (int percent = 100; percent > int(kZEBLeastPrintScale * 100); --percent)
        if (pages(float(percent) / 100) == outPages)
            return float(percent) / 100;
    return kZEBLeastPrintScale;
}

SInt16 ZEBGridPrintOrientation(CPTableView* view, const Rect& upright, const Rect& turned)
{
    if (!view)
        return kCPPrintKeepOrientation;
    SInt32 uprightPages = 0, turnedPages = 0;
    const float uprightScale = ZEBGridPrintScale(view, ZEBPrintBodyRect(upright), uprightPages);
    const float turnedScale = ZEBGridPrintScale(view, ZEBPrintBodyRect(turned), turnedPages);
    if (uprightPages != turnedPages)
        return turnedPages < uprightPages ? kCPPrintLandscape : kCPPrintPortrait;
    if (uprightScale != turnedScale)
        return turnedScale > uprightScale ? kCPPrintLandscape : kCPPrintPortrait;
    return kCPPrintKeepOrientation;
}

void ZEBGridPageCount(CPTableView* view, const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = down = 1;
    acrossFirst = false;
    if (!view)
        return;
    const Rect body = ZEBPrintBodyRect(page);
    SInt32 pages = 0;
    view->GetPrintPageCount(UnscaledBody(body, ZEBGridPrintScale(view, body, pages)), across, down, acrossFirst);
}

bool ZEBDrawGridPage(CPTableView* view, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect,
                     const PString& title, const PString* subtitle)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    ZEBDrawPrintHeader(doc, page, env, header, title.Data(), subtitle ? subtitle->Data() : nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    if (!view)
        return true;
    const Rect body = ZEBPrintBodyRect(rect);
    SInt32 pages = 0;
    const float scale = ZEBGridPrintScale(view, body, pages);
    env.SaveState();
    env.Translate(body.left, body.top);
    env.Scale(scale);
    bool drawn = false;
    try {
        drawn = view->PrintPage(doc, page, env, UnscaledBody(body, scale));
    } catch (...) {
        env.RestoreState();
        throw;
    }
    env.RestoreState();
    return drawn;
}
