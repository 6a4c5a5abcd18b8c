#include "reports/group/ZEBUserTresorRuleView.h"

#include <algorithm>
#include <cmath>

#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "reports/group/ZEBTresorSource.h"
#include "reports/group/ZEBUserTresorView.h"
#include "ui/CPGraphicEnv.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};

SInt16 To16(double v) { return SInt16(std::clamp(v, -32768.0, 32767.0)); }

void Tick(CPGraphicEnv& env, SInt16 right, SInt16 y, SInt16 length)
{
    env.MoveTo(right, y);
    env.LineTo(SInt16(right - length), y);
}

} // namespace

ZEBUserTresorRuleView::ZEBUserTresorRuleView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPScrollingView(window, container, id, left, top, width, height, autoresize), mGroup(group), mModule(module)
{
    if (mModule) {
        mModule->SetRuleView(this);
        (mSource = &mModule->GetTresorBroadcaster())->AttachListener(this);
    }
}

ZEBUserTresorRuleView::~ZEBUserTresorRuleView()
{
    if (mModule && mModule->GetRuleView() == this)
        mModule->SetRuleView(nullptr);
}

void ZEBUserTresorRuleView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (mModule && broadcaster == mSource && kind == 'MODU' && code == 1)
        Invalidate();
}

void ZEBUserTresorRuleView::Draw(CPGraphicEnv& env, const Rect& area)
{
    if (!mModule)
        return;
    const ZEBTresorLayout& layout = mModule->GetLayout();
    const SInt16 X = GetWidth();
    const SInt16 zeroY = layout.zeroOffset;
    if (!IsPrinting()) {
        Rect visible = area;
        GetVisibleRect(visible);
        env.DrawImageNamed(PString::FromUTF8("picture_treso_rule_bkg.tiff"),
                           Rect{-1, 0, SInt16(std::max(visible.bottom, area.bottom) + 1), X});
    }
    env.SetFont(0, 12, kCPPlainFace, 0);
    env.RGBForeColor(kBlack);
    const SInt16 lh = SInt16(env.GetFontAscent() + 4);
    // A label's baseline, 4 below its mark, kept within the drawing's top and bottom so
    // that the marks at the ends show their labels whole.
    const SInt16 highest = SInt16(env.GetFontAscent() + 2);
    const SInt16 lowest = SInt16(std::max<SInt32>(highest, layout.height - env.GetFontDescent() - 2));
    auto baseline = [&](SInt16 y) { return SInt16(std::clamp<SInt32>(y + 4, highest, lowest)); };
    Tick(env, X, zeroY, 4);
    Str255 symbol = {};
    if (mGroup)
        mGroup->GetCurrencies().GetCurrencySymbol(mModule->GetTresorCurrency(), symbol);
    env.DrawTextRight(SInt16(X - 7), baseline(zeroY), symbol);

    const ZEBTresorMarks marks = ZEBComputeTresorMarks(*mModule);
    if (!(marks.pixels > 0) || !(marks.step > 0))
        return;
    const bool thousands = mGroup && mGroup->GetThousandsSeparator();
    const double p = marks.pixels, step = marks.step;
    static constexpr double kQuarters[] = {0.75, 0.5, 0.25, 0};
    auto side = [&](SInt32 count, double sign) {
        for (SInt32 i = 1; i <= count; ++i)
            for (int q = 0; q < 4; ++q) {
                const double amount = (i - kQuarters[q]) * step;
                const SInt16 y = To16(zeroY - sign * amount * p / step);
                if (sign > 0 ? y < area.top : y > area.bottom)
                    return;
                const bool whole = q == 3, half = q == 1;
                Tick(env, SInt16(X - 1), y, whole || half ? 4 : 2);
                // Below zero an amount is negative, and is written so. A half or quarter
                // label is left out within a line of the drawing's ends, where the whole
                // marks' labels are held.
                const SInt16 at = baseline(y);
                const bool nearEnd = at - highest < lh || lowest - at < lh;
                if (whole || (!nearEnd && ((half && 2 * lh < p) || (!whole && !half && 4 * lh < p))))
                    env.DrawTextRight(SInt16(X - 7), at, CPNumberToString(0, thousands, sign * amount));
            }
    };
    side(marks.up, 1);
    side(marks.down, -1);
}

bool ZEBUserTresorRuleView::GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    const SInt32 h = std::max<SInt32>(1, CPRectHeight(page));
    const SInt32 ch = mModule ? mModule->GetLayout().height : GetContentHeight();
    across = 1;
    down = SInt16(std::max<SInt32>(1, (ch + h - 1) / h));
    acrossFirst = true;
    return true;
}

void ZEBUserTresorRuleView::PrintSlice(CPGraphicEnv& env, SInt16 down, const Rect& rect)
{
    if (!mModule)
        return;
    const SInt16 h = SInt16(CPRectHeight(rect));
    const SInt16 offV = SInt16((down - 1) * h);
    const Rect part{offV, 0, std::min<SInt16>(SInt16(offV + h), mModule->GetLayout().height), GetWidth()};
    if (part.bottom <= part.top)
        return;
    const bool printing = IsPrinting();
    SetPrinting(true);
    env.SaveState();
    env.Translate(rect.left, SInt16(rect.top - offV));
    env.ClipTo(part);
    env.ClipRect(part);
    Draw(env, part);
    env.RestoreState();
    SetPrinting(printing);
}
