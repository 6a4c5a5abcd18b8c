#include "modules/ZEBCompteListSoldesView.h"

#include <cmath>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTotaux.h"
#include "core/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListDetailFilter.h"
#include "modules/ZEBCompteListMenu.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"

namespace {

constexpr SInt16 kSlideSteps = 30;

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

PString WithSymbol(double amount, DeviseCode code)
{
    PString text = Amount(amount);
    const PString symbol = Symbol(code);
    if (!symbol.IsEmpty()) {
        text += PString(" ");
        text += symbol;
    }
    return text;
}

}  // namespace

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
        text += WithSymbol(mList.ConvertFromAccount(amount), mList.GetCurrency());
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

// --- Balances ---------------------------------------------------------------------------------------

ZEBCompteListSoldesView::ZEBCompteListSoldesView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBCompteListStrip(account, list, window, container, id, left, top, width, height, autoresize)
{
    mAccount.AttachListener(this);
    if (ZEBCompteTotaux* totals = mAccount.GetTotaux())
        totals->AttachListener(this);
    mList.mSoldesView = this;
    LayoutPanels();
}

ZEBCompteListSoldesView::~ZEBCompteListSoldesView()
{
    if (mList.mSoldesView == this)
        mList.mSoldesView = nullptr;
}

SInt16 ZEBCompteListSoldesView::GetFirstShownPanel()
{
    const SInt16 page = mList.GetListPrefs()->soldesMode;
    return page >= 1 && page <= 5 ? page : 5;
}

void ZEBCompteListSoldesView::SetFirstShownPanel(SInt16 page) { mList.SetSoldesMode(page); }

bool ZEBCompteListSoldesView::GetPanelToolTip(const Point*, SInt16 panel, const Rect* bounds, Point, PString& text,
                                              Rect& area)
{
    text = PString(403, panel);
    if (bounds)
        area = *bounds;
    return !text.IsEmpty();
}

bool ZEBCompteListSoldesView::GetPanelValue(SInt16 page, SInt16 panel, ZEBStripFigure& out)
{
    if (page < 1 || page > 5 || panel < 1 || panel > 3)
        return false;
    MontantSet set;
    switch (page) {
    case 1: set = mAccount.GetReport(); break;
    case 2: set = mAccount.GetTotal(); break;
    case 3: set = mAccount.GetPlusValue(); break;
    case 4: set = mAccount.GetStatusTotals(); break;
    default: set = mAccount.GetBalances(); break;
    }
    out.amount = panel == 1 ? set.pointe : panel == 2 ? set.engage : set.prevu;
    out.label = PString(375, SInt16(3 * page + 11 + 3 - panel));
    out.colour = SInt16(6 - panel);
    return true;
}

void ZEBCompteListSoldesView::DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure)
{
    env.DrawTextCentered(box.left, box.right, SInt16(box.top + 14), figure.label);
    env.DrawTextCentered(box.left, box.right, SInt16(box.top + 31), FigureText(figure.amount));
}

bool ZEBCompteListSoldesView::OpenPanelDetail(SInt16 page, SInt16 panel)
{
    const UInt8 status = UInt8(panel == 1 ? kDetailReconciled : panel == 2 ? kDetailCommitted : kDetailPlanned);
    switch (page) {
    case 2: return ZEBOpenCompteDetail(std::make_unique<ZEBCompteSumDetailFilter>(mAccount, status));
    case 4: return ZEBOpenCompteDetail(std::make_unique<ZEBCompteTotalDetailFilter>(mAccount, status));
    case 5: {
        const UInt8 mask = UInt8(panel == 1 ? 4 : panel == 2 ? 6 : 7);
        return ZEBOpenCompteDetail(std::make_unique<ZEBCompteSoldeDetailFilter>(mAccount, mask));
    }
    default: return false;   // the carried-forward amounts and the gains have no list
    }
}

void ZEBCompteListSoldesView::RunPageMenu()
{
    ZEBCompteListMenu menu(46);
    const SInt16 page = GetFirstShownPanel();
    menu.Mark(page > 3 ? SInt16(page + 1) : page);
    const SInt16 item = menu.PopUp(this, nullptr, nullptr);
    if (item == 8)
        mList.ToggleSoldes();
    else if (item >= 1 && item <= 6 && item != 4)
        SetFirstShownPanel(item > 3 ? SInt16(item - 1) : item);
}

void ZEBCompteListSoldesView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == ZEBCompteList::kListMessage && broadcaster == &mList.GetListBroadcaster()) {
        if (code == ZEBCompteList::kListSoldesChanged)
            SlideToPanel(GetFirstShownPanel(), kSlideSteps);
        else if (code == kListCurrencyChanged)
            Refresh();
        return;
    }
    if (kind == kZEBCompteMessage && (code == 6 || code == 7 || code == 8 || code == 12 || code == 14)) {
        Refresh();
        return;
    }
    if (kind == 'TOTO' && code == 2)
        Refresh();
}

// --- Totals ------------------------------------------------------------------------------------------

ZEBCompteListTotauxView::ZEBCompteListTotauxView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBCompteListStrip(account, list, window, container, id, left, top, width, height, autoresize)
{
    mList.mTotauxView = this;
    mList.GetRows().AttachListener(this);
    LayoutPanels();
}

ZEBCompteListTotauxView::~ZEBCompteListTotauxView()
{
    if (mList.mTotauxView == this)
        mList.mTotauxView = nullptr;
}

SInt16 ZEBCompteListTotauxView::GetFirstShownPanel()
{
    const UInt8 mode = mList.GetListPrefs()->showMode;
    return mode == 2 ? 3 : mode == 1 ? 2 : 1;
}

void ZEBCompteListTotauxView::SetFirstShownPanel(SInt16 page)
{
    mList.SetTotauxDisplay(true, ListTotauxViewMode(page == 3 ? 2 : page == 2 ? 1 : 0));
}

bool ZEBCompteListTotauxView::GetPanelToolTip(const Point*, SInt16, const Rect* bounds, Point, PString& text,
                                              Rect& area)
{
    text = PString(403, 32);
    if (bounds)
        area = *bounds;
    return !text.IsEmpty();
}

void ZEBCompteListTotauxView::ComputeTotals(ExtMontantSet& totals, TvaMontant& vat)
{
    totals.Init();
    vat.Init();
    if (mHasPrintValues && IsPrinting()) {
        totals = mPrintTotals;
        vat = mPrintVAT;
        return;
    }
    for (UInt32 row = 1; row <= mList.CountRows(); ++row) {
        const ListDataItem item = mList.GetRow(row);
        if (item.type != kListDataOperation)
            continue;
        Operation op;
        mAccount.GetOperation(item.data.op.op, op);
        totals.AddByStatus(op.status, op.montant > 0, op.montant);
        vat.Add(double(op.montant) - double(op.montantTva), op.montantTva);
    }
}

void ZEBCompteListTotauxView::SetPrintValues(const ExtMontantSet& totals, const TvaMontant& vat)
{
    mPrintTotals = totals;
    mPrintVAT = vat;
    mHasPrintValues = true;
}

bool ZEBCompteListTotauxView::GetPanelValue(SInt16 page, SInt16 panel, ZEBStripFigure& out)
{
    ExtMontantSet t;
    TvaMontant vat;
    ComputeTotals(t, vat);
    const double all = t.TotalAll();
    auto signColour = [](double x) { return SInt16(x > 0 ? 2 : 1); };
    switch (page) {
    case 1:
        switch (panel) {
        case 1: out = {t.Pointe(), PString(375, 3), 5}; return true;
        case 2: out = {t.Engage(), PString(375, 2), 4}; return true;
        case 3: out = {t.Prevu(), PString(375, 1), 3}; return true;
        case 4: out = {all, PString(375, 4), signColour(all)}; return true;
        default: return false;
        }
    case 2:
        switch (panel) {
        case 1: out = {t.depense.Total(), PString(375, 8), 1}; return true;
        case 2: out = {t.recette.Total(), PString(375, 9), 2}; return true;
        case 3: out = {all, PString(375, 4), signColour(all)}; return true;
        default: return false;
        }
    case 3:
        switch (panel) {
        case 1: out = {vat.ht, PString(375, 34), signColour(vat.ht)}; return true;
        case 2: out = {vat.tva, PString(375, 35), signColour(vat.tva)}; return true;
        case 3: out = {vat.Total(), PString(375, 36), signColour(vat.Total())}; return true;
        default: return false;
        }
    default: return false;
    }
}

void ZEBCompteListTotauxView::DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure)
{
    const SInt16 baseline = SInt16(box.top + 17);
    PString amount = FigureText(figure.amount);
    const SInt16 width = SInt16(box.right - box.left);
    if (mList.ShowsOtherCurrency()) {
        const SInt16 needed = SInt16(env.StringWidth(figure.label) + env.StringWidth(amount) + 20);
        if (width - needed <= 7) {
            const PString converted = WithSymbol(mList.ConvertFromAccount(figure.amount), mList.GetCurrency());
            env.DrawTextCentered(box.left, box.right, baseline, converted);
            return;
        }
    }
    const SInt16 amountWidth = env.StringWidth(amount);
    env.DrawTextRight(SInt16(box.right - 8), baseline, amount);
    PString label = figure.label;
    const SInt16 room = SInt16(width - amountWidth - 20);
    if (env.StringWidth(label) > room - 8)
        env.TruncateText(label, room);
    env.DrawStringAt(SInt16(box.left + 8), baseline, label);
}

bool ZEBCompteListTotauxView::OpenPanelDetail(SInt16 page, SInt16 panel)
{
    UInt8 status = kDetailAllStatuses;
    ZEBDetailSide side = ZEBDetailSide::Both;
    ZEBDetailVAT vat = ZEBDetailVAT::None;
    if (page == 1)
        status = UInt8(panel == 1 ? 4 : panel == 2 ? 2 : panel == 3 ? 1 : 7);
    else if (page == 2)
        side = panel == 1 ? ZEBDetailSide::Expenses : panel == 2 ? ZEBDetailSide::Income : ZEBDetailSide::Both;
    else
        vat = panel == 2 ? ZEBDetailVAT::VAT : ZEBDetailVAT::WithoutVAT;
    return ZEBOpenCompteDetail(std::make_unique<ZEBCompteListDetailFilter>(mAccount, mList, status, side, vat));
}

void ZEBCompteListTotauxView::RunPageMenu()
{
    ZEBCompteListMenu menu(47);
    const SInt16 page = GetFirstShownPanel();
    if (page <= 2)
        menu.Mark(page);
    const SInt16 item = menu.PopUp(this, nullptr, nullptr);
    if (item <= 0)
        return;
    if (item > CountPanels())
        mList.ToggleTotaux();
    else
        SetFirstShownPanel(item);
}

void ZEBCompteListTotauxView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == ZEBCompteList::kListMessage && broadcaster == &mList.GetListBroadcaster()) {
        if (code == ZEBCompteList::kListTotauxChanged)
            SlideToPanel(GetFirstShownPanel(), kSlideSteps);
        else if (code == ZEBCompteList::kListVATChanged || code == kListCurrencyChanged)
            Refresh();
        return;
    }
    if (broadcaster == &mList.GetRows())
        Refresh();
}
