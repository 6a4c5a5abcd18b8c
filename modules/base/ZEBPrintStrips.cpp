#include "modules/base/ZEBPrintStrips.h"

#include <algorithm>

#include "core/CPDate.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/printing/CPPrintable.h"

namespace {

constexpr SInt16 kStripsList = 367;
constexpr SInt16 kHeaderHeight = 21;
constexpr SInt16 kFooterHeight = 20;
constexpr UInt16 kStripsFont = 3;
constexpr UInt16 kStripsSize = 9;

void PrepareStrip(CPGraphicEnv& env)
{
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
    env.SetFont(kStripsFont, kStripsSize, 0, 1);
}

} // namespace

void ZEBPrintHeaderRect(const Rect& page, Rect& out)
{
    out = page;
    out.bottom = SInt16(page.top + kHeaderHeight);
}

void ZEBPrintFooterRect(const Rect& page, Rect& out)
{
    out = page;
    out.top = SInt16(page.bottom - kFooterHeight);
}

Rect ZEBPrintBodyRect(const Rect& page)
{
    Rect header, footer;
    ZEBPrintHeaderRect(page, header);
    ZEBPrintFooterRect(page, footer);
    return Rect{header.bottom, page.left, footer.top, page.right};
}

PString ZEBPrintHeaderText(ConstStr255Param title, ConstStr255Param subtitle)
{
    // One pass over the list's text, so a title holding "^2" stays as it is.
    PString text(kStripsList, 1);
    const PString date = CPDateToShortString(CPGetCurrentDate());
    const unsigned char empty[1] = {0};
    CPReplacePlaceholders(text, title ? title : empty, date);
    if (subtitle) {
        PString suffix(kStripsList, 2);
        CPReplacePlaceholders(suffix, nullptr, nullptr, nullptr, subtitle);
        text += suffix;   // cut at 255 characters
    }
    return text;
}

PString ZEBPrintFooterText(SInt16 page, SInt16 pageCount)
{
    PString text(kStripsList, 3);
    CPReplacePlaceholders(text, CPIntToString(page), CPIntToString(pageCount));
    return text;
}

void ZEBDrawPrintHeader(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& strip, ConstStr255Param title,
                        ConstStr255Param subtitle)
{
    PrepareStrip(env);
    env.DrawTextCentered(strip.left, strip.right, SInt16(strip.bottom - 8), ZEBPrintHeaderText(title, subtitle));
}

void ZEBDrawPrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& strip)
{
    PrepareStrip(env);
    env.DrawTextCentered(strip.left, strip.right, SInt16(strip.bottom - 3),
                         ZEBPrintFooterText(page.GetNumber(), doc.GetPageCount()));
}

SInt16 ZEBListPrintOrientation(CPListWithHeaderView* list, const Rect& upright, const Rect& turned)
{
    if (!list)
        return kCPPrintKeepOrientation;
    const float uprightScale = list->GetPrintScale(CPRectWidth(ZEBPrintBodyRect(upright)));
    const float turnedScale = list->GetPrintScale(CPRectWidth(ZEBPrintBodyRect(turned)));
    if (uprightScale == turnedScale)
        return kCPPrintKeepOrientation;
    return turnedScale > uprightScale ? kCPPrintLandscape : kCPPrintPortrait;
}

void ZEBListPageCount(CPListWithHeaderView* list, const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = down = 1;
    acrossFirst = false;
    if (list)
        list->GetPrintPageCount(ZEBPrintBodyRect(page), across, down, acrossFirst);
    down = std::max<SInt16>(down, 1);   // an empty list prints its titles
}

bool ZEBDrawListPage(CPListWithHeaderView* list, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env,
                     const Rect& rect, ConstStr255Param title)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    ZEBDrawPrintHeader(doc, page, env, header, title, nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    return list ? list->PrintPage(doc, page, env, ZEBPrintBodyRect(rect)) : true;
}
