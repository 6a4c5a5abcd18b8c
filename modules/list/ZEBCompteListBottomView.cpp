#include "modules/list/ZEBCompteListBottomView.h"

#include <cmath>

#include "account/ZEBCompte.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListMenu.h"
#include "ui/CPGraphicEnv.h"

namespace {

// Name and figure entries of list 437 by mode 0 to 4.
constexpr SInt16 kModeName[5] = {20, 24, 26, 28, 22};

PString Amount(double value)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return CPNumberToString(group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
}

PString Count(UInt32 n) { return CPNumberToString(0, false, double(n)); }

// The pattern without the sign in front of its placeholder when the figure put there
// shows zero.
PString UnsignedZero(const PString& pattern, const char* placeholder, const PString& figure)
{
    if (figure != Amount(0))
        return pattern;
    const std::string text = pattern.ToStdString();
    const size_t at = text.find(placeholder);
    if (at == std::string::npos || at == 0 || (text[at - 1] != '-' && text[at - 1] != '+'))
        return pattern;
    return PString((text.substr(0, at - 1) + text.substr(at)).c_str());
}

}  // namespace

ZEBCompteListBottomView::ZEBCompteListBottomView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize, bool placard)
    : CPPlacardView(window, container, id, left, top, width, height, autoresize), mAccount(account), mList(list),
      mPlacard(placard)
{
    mList.GetListBroadcaster().AttachListener(this);
    mList.GetRows().AttachListener(this);
    mAccount.AttachListener(this);
    mList.mBottomView = this;
}

ZEBCompteListBottomView::~ZEBCompteListBottomView()
{
    if (mList.mBottomView == this)
        mList.mBottomView = nullptr;
}

PString ZEBCompteListBottomView::GetModeName()
{
    const ListClickMode mode = mList.GetClickMode();
    return mode <= 4 ? PString(437, kModeName[mode]) : PString();
}

PString ZEBCompteListBottomView::GetFigureText()
{
    const ListClickMode mode = mList.GetClickMode();
    if (mode > 4)
        return PString();
    PString text(437, SInt16(kModeName[mode] + 1));
    if (mode == 3) {
        UInt32 shown = 0;
        for (UInt32 row = 1; row <= mList.CountRows(); ++row)
            if (mList.GetRowType(row) == kListDataOperation)
                ++shown;
        CPReplacePlaceholders(text, Count(mList.CountSelectedOperationLines()), Count(shown),
                              Count(mAccount.CountOperations()));
        return text;
    }
    const ExtMontant total = mList.GetClickTotal();
    CPReplacePlaceholders(text, Amount(total.Solde()));
    const PString debits = Amount(std::fabs(total.depense)), credits = Amount(std::fabs(total.recette));
    if (debits != Amount(0) || credits != Amount(0)) {
        // A side that shows zero has no sign: "(0,00 • +2 450,00)".
        PString sides = UnsignedZero(UnsignedZero(PString(437, 30), "^2", debits), "^3", credits);
        CPReplacePlaceholders(sides, nullptr, debits, credits);
        text += sides;
    }
    return text;
}

void ZEBCompteListBottomView::Draw(CPGraphicEnv& env, const Rect& area)
{
    const Rect bounds = GetBounds();
    if (mPlacard)
        env.DrawPlacardBackground(Rect{bounds.top, bounds.left, bounds.bottom, SInt16(bounds.left + kModeWidth)},
                                  DrawsInColor(env), IsActive(), IsPrinting());
    else
        CPPlacardView::Draw(env, area);
    env.SetFont(0, 10, 0, 1);
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.DrawStringAt(SInt16(bounds.left + 6), SInt16(bounds.top + 14), GetModeName());
    env.DrawDownTriangle(SInt16(bounds.left + 65), SInt16(bounds.top + 9), 7);
    if (mPlacard)
        env.DrawPlacardBackground(Rect{bounds.top, SInt16(bounds.left + kModeWidth - 1), bounds.bottom, bounds.right},
                                  DrawsInColor(env), IsActive(), IsPrinting());
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.DrawStringAt(SInt16(bounds.left + 85), SInt16(bounds.top + 14), GetFigureText());
}

bool ZEBCompteListBottomView::GetToolTip(Point where, PString& text, Rect& area)
{
    const Rect bounds = GetBounds();
    const ListClickMode mode = mList.GetClickMode();
    if (where.h - bounds.left < kModeWidth) {
        text = PString(403, 36);
        area = Rect{bounds.top, bounds.left, bounds.bottom, SInt16(bounds.left + kModeWidth)};
        return true;
    }
    if (mode > 3) {
        text = PString();
        return false;
    }
    text = PString(403, SInt16(37 + mode));
    area = Rect{bounds.top, SInt16(bounds.left + kModeWidth), bounds.bottom, bounds.right};
    return !text.IsEmpty();
}

bool ZEBCompteListBottomView::HandleClick(CPGraphicEnv&, Point where, SInt16, SInt16, UInt32)
{
    if (where.h - GetBounds().left >= kModeWidth)
        return false;
    RunModeMenu();
    return true;
}

void ZEBCompteListBottomView::RunModeMenu()
{
    ZEBCompteListMenu menu(48);
    const ListClickMode mode = mList.GetClickMode();
    menu.Mark(mode <= 3 ? SInt16(mode + 1) : 1);
    const SInt16 item = menu.PopUp(this, nullptr, nullptr);
    if (item >= 1 && item <= 4)
        mList.SetClickMode(ListClickMode(item - 1));
    else if (item == 6)
        mList.ResetClickTotal();
    else if (item == 7)
        mList.CopyClickTotal();
    Refresh();
}

void ZEBCompteListBottomView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    const ListClickMode mode = mList.GetClickMode();
    if (kind == ZEBCompteList::kListMessage && broadcaster == &mList.GetListBroadcaster()) {
        if (code == ZEBCompteList::kListClickModeChanged || (code == ZEBCompteList::kListSelectionChanged && (mode == 2 || mode == 3)))
            Refresh();
        return;
    }
    if (kind == kZEBCompteMessage && (code == 6 || code == 7 || code == 8)) {
        Refresh();
        return;
    }
    if (mList.IsRowsBroadcaster(broadcaster) && mode == 3)
        Refresh();
}
