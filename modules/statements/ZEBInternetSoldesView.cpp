#include "modules/statements/ZEBInternetSoldesView.h"

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"

namespace {

constexpr SInt16 kLabels = 375;
constexpr SInt16 kPageTexts = 441;
constexpr SInt16 kNotShown = 3;
constexpr SInt16 kFigures = 3;
constexpr SInt16 kSlideSpeed = 30;

SInt16 GapColour(double gap) { return gap < 0 ? 1 : 2; }

} // namespace

ZEBInternetSoldesView::ZEBInternetSoldesView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBSlidingPanels(window, container, id, left, top, width, height, autoresize),
      mAccount(account),
      mModule(module)
{
    mAccount.AttachListener(this);
    mModule.ModuleBroadcaster().AttachListener(this);
    mModule.SetBalancesView(this);
    mModule.SetBalancesPrintPart(this);
    LayoutPanels();
}

ZEBInternetSoldesView::~ZEBInternetSoldesView()
{
    mModule.SetBalancesView(nullptr);
    mModule.SetBalancesPrintPart(nullptr);
}

SInt16 ZEBInternetSoldesView::GetFirstShownPanel() { return mModule.IsCardMode() ? 2 : 1; }

void ZEBInternetSoldesView::SetFirstShownPanel(SInt16 panel)
{
    if (panel == 2 && !mModule.IsCardMode())
        mModule.EnterCardMode();
    else if (panel == 1 && mModule.IsCardMode())
        mModule.LeaveCardMode();
    // A refused change brings the module's panel back.
    LayoutPanels();
}

ZEBInternetSoldesView::Figure ZEBInternetSoldesView::GetFigure(SInt16 panel, SInt16 figure)
{
    Figure out;
    if (panel == 1) {
        const double bank = mAccount.GetBalances().pointe;
        const double internet = mModule.GetPrefs().solde;
        out.label = PString(kLabels, SInt16(61 + figure));
        out.amount = figure == 1 ? bank : figure == 2 ? internet : bank - internet;
        if (figure == 3)
            out.colour = GapColour(out.amount);
        return out;
    }
    const bool reconciling = mModule.IsCardReconciliation();
    out.label = PString(kLabels, SInt16((reconciling ? 67 : 64) + figure));
    const double total = mModule.GetCardTotal();
    const double done = mModule.GetCardDone();
    out.amount = figure == 1 ? total : figure == 2 ? done : total - done;
    out.shown = figure == 1 || reconciling;
    if (figure == 3)
        out.colour = GapColour(out.amount);
    return out;
}

void ZEBInternetSoldesView::DrawPanelContent(CPGraphicEnv& env, SInt16 panel, const Rect* r)
{
    if (!r)
        return;
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    const bool thousands = group ? group->GetThousandsSeparator() : true;
    for (SInt16 n = 1; n <= kFigures; ++n) {
        DrawPanel(env, *r, n, kFigures);
        Rect box;
        GetPanelRect(r, n, kFigures, box);
        const Figure figure = GetFigure(panel, n);
        env.SetFont(0, 12, kCPPlainFace, 1);
        CPRGBColor c{0, 0, 0};
        if (DrawsInColor(env) && group && group->GetColor(ResID(figure.colour), c))
            env.RGBForeColor(RGBColor{c.red, c.green, c.blue});
        else
            env.RGBForeColor(env.GetDefaultForeColor());
        const PString amount =
            figure.shown ? CPNumberToString(decimals, thousands, figure.amount) : PString(kPageTexts, kNotShown);
        env.DrawTextCentered(box.left, box.right, SInt16(box.top + 31), amount);
        env.DrawTextCentered(box.left, box.right, SInt16(box.top + 14), figure.label);
    }
}

SInt16 ZEBInternetSoldesView::FigureAt(const Rect* bounds, Point where)
{
    if (!bounds)
        return 0;
    Rect area = *bounds;
    area.left = SInt16(area.left + kHorizontalMargin);
    for (SInt16 n = 1; n <= kFigures; ++n) {
        Rect box;
        GetPanelRect(&area, n, kFigures, box);
        if (where.h >= box.left && where.h < box.right)
            return n;
    }
    return 0;
}

void ZEBInternetSoldesView::AdjustPanelCursor(SInt16 panel, const Rect* bounds, Point where, Rect& area)
{
    if (bounds)
        area = *bounds;
    if (panel == 1 && FigureAt(bounds, where) == 1)
        CPSetCursor(0);
}

bool ZEBInternetSoldesView::OpenFigure(SInt16 panel, SInt16 figure)
{
    if (figure == 3) {
        CPBeep();
        return true;
    }
    if (panel != 1)
        return false;
    if (figure == 1)
        return ZEBOpenCompteDetail(std::make_unique<ZEBCompteSoldeDetailFilter>(mAccount, kDetailReconciled));
    if (figure == 2) {
        mModule.AskBankBalance();
        return true;
    }
    return false;
}

SInt32 ZEBInternetSoldesView::HandlePanelClick(const Point*, SInt16 panel, const Rect* bounds, Point where,
                                               SInt16, SInt16 clicks, UInt32)
{
    if (clicks < 2)
        return 0;
    const SInt16 figure = FigureAt(bounds, where);
    return figure && OpenFigure(panel, figure) ? 1 : 0;
}

void ZEBInternetSoldesView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster == &mModule.ModuleBroadcaster() && kind == kZEBInternetMessage) {
        if (code == kInternetCardModeChanged && param)
            SlideToPanel(*static_cast<const SInt16*>(param), kSlideSpeed);
        else if (code == kInternetBankBalanceSet)
            Invalidate();
        return;
    }
    if (broadcaster == static_cast<CPBroadcaster*>(&mAccount) && kind == kZEBCompteMessage &&
        (code == 6 || code == 7 || code == 8 || code == 12 || code == 14))
        Invalidate();
}

void ZEBInternetSoldesView::PrintPart(CPGraphicEnv& env, const Rect& area)
{
    BeginPrint(env);
    try {
        const Rect row{area.top, SInt16(area.left + kHorizontalMargin), SInt16(area.bottom - 4),
                       SInt16(area.right - kHorizontalMargin)};
        DrawPanelContent(env, GetFirstShownPanel(), &row);
    } catch (...) {
        EndPrint();
        throw;
    }
    EndPrint();
}
