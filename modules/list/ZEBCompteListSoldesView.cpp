#include "modules/list/ZEBCompteListSoldesView.h"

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
    out.amount = panel == 1 ? double(set.pointe) : panel == 2 ? double(set.engage) : set.prevu;
    out.label = PString(375, SInt16(3 * page + 11 + 3 - panel));
    out.colour = SInt16(6 - panel);
    return true;
}

void ZEBCompteListSoldesView::DrawFigure(CPGraphicEnv& env, const Rect& box, const ZEBStripFigure& figure)
{
    env.DrawTextCentered(box.left, box.right, SInt16(box.top + 14), figure.label);
    env.DrawTextCentered(box.left, box.right, SInt16(box.top + 31), FigureText(figure.amount));
}

void ZEBCompteListSoldesView::PrintBalances(CPGraphicEnv& env, const Rect& area)
{
    BeginPrint(env);
    try {
        for (SInt16 page = 1; page <= CountPanels(); ++page) {
            const SInt16 top = SInt16(area.top + (page - 1) * kPrintRowHeight);
            if (top + kPrintRowHeight > area.bottom)
                break;
            // A row is as high as the strip's panels on screen, 4 points apart.
            const Rect row{top, SInt16(area.left + kHorizontalMargin), SInt16(top + kPrintRowHeight - 4),
                           SInt16(area.right - kHorizontalMargin)};
            DrawPanelContent(env, page, &row);
        }
    } catch (...) {
        EndPrint();
        throw;
    }
    EndPrint();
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
    if (broadcaster == &mList.GetListBroadcaster()) {
        if (kind == ZEBCompteList::kListMessage && code == ZEBCompteList::kListSoldesChanged)
            SlideToPanel(GetFirstShownPanel(), kSlideSteps);
        else if (kind == kZEBModuleMessage && code == kModuleCurrencySet)
            Invalidate();
        return;
    }
    if (kind == kZEBCompteMessage && (code == 6 || code == 7 || code == 8 || code == 12 || code == 14)) {
        Invalidate();
        return;
    }
    // The totals changed, or the quotes their securities are valued at.
    if (kind == 'TOTO' && (code == kTotauxChanged || code == kTotauxSecuritiesChanged))
        Invalidate();
}
