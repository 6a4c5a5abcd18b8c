#include "modules/list/ZEBCompteListTotauxView.h"

#include <cmath>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTotaux.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBModule.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "modules/list/ZEBCompteListMenu.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"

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

void ZEBCompteListTotauxView::PrintTotals(CPGraphicEnv& env, const ExtMontantSet& totals, const TvaMontant& vat,
                                          const Rect& area)
{
    SetPrintValues(totals, vat);
    BeginPrint(env);
    try {
        Draw(env, area);
    } catch (...) {
        EndPrint();
        mHasPrintValues = false;
        throw;
    }
    EndPrint();
    mHasPrintValues = false;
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
            const PString converted = WithSymbol(mList.ConvertFromAccount(mAccount, figure.amount), mList.GetCurrency());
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
    if (broadcaster == &mList.GetListBroadcaster()) {
        if (kind == ZEBCompteList::kListMessage && code == ZEBCompteList::kListTotauxChanged)
            SlideToPanel(GetFirstShownPanel(), kSlideSteps);
        else if ((kind == ZEBCompteList::kListMessage && code == ZEBCompteList::kListVATChanged) ||
                 (kind == kZEBModuleMessage && code == kModuleCurrencySet) ||
                 (kind == kZEBCompteModuleMessage && code >= 5 && code <= 7))
            Invalidate();
        return;
    }
    if (mList.IsRowsBroadcaster(broadcaster))
        Invalidate();
}
