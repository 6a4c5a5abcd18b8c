#include "modules/list/ZEBCompteListStrip.h"

#include <cmath>

#include "account/ZEBCompte.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"




namespace {

RGBColor Colour(SInt16 index)
{
    CPRGBColor c{0, 0, 0};
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!group || !group->GetColor(ResID(index), c))
        return RGBColor{0, 0, 0};
    return RGBColor{c.red, c.green, c.blue};
}

PString Amount(double value)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return CPNumberToString(group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
}

PString Symbol(DeviseCode code)
{
    Str255 symbol = {};
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
        group->GetCurrencies().GetCurrencySymbol(code, symbol);
    return PString(symbol);
}

}  // namespace

PString ZEBCompteListStrip::WithSymbol(double amount, DeviseCode code)
{
    PString text = Amount(amount);
    const PString symbol = Symbol(code);
    if (!symbol.IsEmpty()) {
        text += PString(" ");
        text += symbol;
    }
    return text;
}

// --- Both strips --------------------------------------------------------------------------------

ZEBCompteListStrip::ZEBCompteListStrip(ZEBCompte& account, ZEBCompteList& list, CPWindow* window,
                                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                       SInt32 height, UInt32 autoresize)
    : ZEBSlidingPanels(window, container, id, left, top, width, height, autoresize), mAccount(account), mList(list)
{
    mList.GetListBroadcaster().AttachListener(this);
}

PString ZEBCompteListStrip::FigureText(double amount)
{
    PString text = WithSymbol(amount, mAccount.GetCurrency());
    if (mList.ShowsOtherCurrency()) {
        text += PString(" (");
        text += WithSymbol(mList.ConvertFromAccount(mAccount, amount), mList.GetCurrency());
        text += PString(")");
    }
    return text;
}

void ZEBCompteListStrip::DrawPanelContent(CPGraphicEnv& env, SInt16 page, const Rect* r)
{
    const SInt16 count = CountFigures(page);
    for (SInt16 panel = 1; panel <= count; ++panel) {
        DrawPanel(env, *r, panel, count);
        ZEBStripFigure figure;
        if (!GetPanelValue(page, panel, figure))
            continue;
        Rect box;
        GetPanelRect(r, panel, count, box);
        env.SetFont(0, 12, kCPPlainFace, 1);
        env.RGBForeColor(DrawsInColor(env) ? Colour(figure.colour) : RGBColor{0, 0, 0});
        DrawFigure(env, box, figure);
    }
}

void ZEBCompteListStrip::AdjustPanelCursor(SInt16, const Rect* bounds, Point, Rect& area)
{
    if (bounds)
        area = *bounds;
    CPSetCursor(kCPDisappearingItemCursor);
}

SInt32 ZEBCompteListStrip::HandlePanelClick(const Point*, SInt16 page, const Rect* bounds, Point where,
                                            SInt16 button, SInt16 clicks, UInt32 modifiers)
{
    if (button == 2 || (modifiers & kCPControlKey)) {
        CPSetCursor(kCPArrowCursor);
        RunPageMenu();
        return 1;
    }
    if (clicks >= 2 && bounds) {
        const SInt16 count = CountFigures(page);
        Rect area = *bounds;
        area.left = SInt16(area.left + kHorizontalMargin);
        for (SInt16 panel = 1; panel <= count; ++panel) {
            Rect box;
            GetPanelRect(&area, panel, count, box);
            if (where.h >= box.left && where.h < box.right)
                return OpenPanelDetail(page, panel) ? 1 : 0;
        }
    }
    return 0;
}
