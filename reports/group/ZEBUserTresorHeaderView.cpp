#include "reports/group/ZEBUserTresorHeaderView.h"

#include "core/CPDate.h"
#include "core/CPRect.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "records/ZEBTotaux.h"
#include "reports/group/ZEBTresorSource.h"
#include "ui/CPGraphicEnv.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr SInt16 kLeastFontSize = 9;

void Color(ZEBUserPreferences* group, CPGraphicEnv& env, SInt16 id)
{
    CPRGBColor c{};
    if (group && group->GetColor(id, c))
        env.RGBForeColor(RGBColor{c.red, c.green, c.blue});
}

} // namespace

ZEBUserTresorHeaderView::ZEBUserTresorHeaderView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize)
    : CPWindowHeaderView(window, container, id, left, top, width, height, autoresize),
      mGroup(group),
      mModule(module),
      mDate(CPGetCurrentDate()),
      mEndDate(CPGetCurrentDate())
{
    if (mModule) {
        mModule->SetHeaderView(this);
        (mSource = &mModule->GetTresorBroadcaster())->AttachListener(this);
    }
}

ZEBUserTresorHeaderView::~ZEBUserTresorHeaderView()
{
    if (mModule && mModule->GetHeaderView() == this)
        mModule->SetHeaderView(nullptr);
}

void ZEBUserTresorHeaderView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (!mModule || broadcaster != mSource)
        return;
    if ((kind == kZEBTresorMessage && (code == kTresorPeriodChanged || code == kTresorSelectionChanged)) ||
        (kind == 'MODU' && code == 1))
        RefreshValues();
}

void ZEBUserTresorHeaderView::RefreshValues()
{
    if (!mModule)
        return;
    const bool range = mModule->GetSelectionDates(mDate, mEndDate);
    if (ZEBTotaux* totals = mModule->GetTotals()) {
        if (!range) {
            double final = 0, real = 0, bank = 0;
            mModule->GetShownBalances(mDate, final, real, bank);
            mBalances.Set(final, real, bank);
            mGains = mModule->GetLatentGains();
        } else {
            GetBankBalanceStats(*totals, mDate, mEndDate, mMinimum, mMaximum, mMean, mDeviation);
        }
    }
    // The whole line of text: its commas and descenders reach below the baseline.
    InvalidateRect(Rect{0, 0, GetHeight(), GetWidth()});
}

PString ZEBUserTresorHeaderView::Amount(double value)
{
    if (mModule->ShowsForeignCurrency())
        value = mModule->TresorFromReference(value);
    const SInt16 decimals = mGroup ? mGroup->GetDecimals() : 2;
    const bool thousands = mGroup && mGroup->GetThousandsSeparator();
    return CPNumberToString(decimals, thousands, value);
}

std::vector<PString> ZEBUserTresorHeaderView::Texts()
{
    if (mModule)
        mModule->GetLayout();   // its values brought up to date
    std::vector<PString> texts;
    if (mDate == 0 || !mModule)
        return texts;
    if (mEndDate != 0) {
        PString dates(kZEBTresorStringList, 6);
        CPReplacePlaceholders(dates, CPDateToShortString(mDate), CPDateToShortString(mEndDate));
        texts.push_back(dates);
        PString stats(kZEBTresorStringList, 7);
        CPReplacePlaceholders(stats, Amount(mMinimum), Amount(mMaximum), Amount(mMean), Amount(mDeviation));
        texts.push_back(stats);
    } else {
        PString date(kZEBTresorStringList, 1);
        CPReplacePlaceholders(date, CPDateToShortString(mDate));
        texts.push_back(date);
        const double values[] = {mBalances.pointe, mBalances.engage, mBalances.prevu};
        for (SInt16 i = 0; i < 3; ++i) {
            PString text(kZEBTresorStringList, SInt16(2 + i));
            CPReplacePlaceholders(text, Amount(values[i]));
            texts.push_back(text);
        }
        // Every status's gains, as the portfolio values the holdings: the final
        // balance's difference, and the others' while the gains are all reconciled.
        const double gains = double(mGains.prevu) + double(mGains.engage) + double(mGains.pointe);
        const SInt16 decimals = mGroup ? mGroup->GetDecimals() : 2;
        if (CPRoundToDecimals(decimals, mModule->ShowsForeignCurrency() ? mModule->TresorFromReference(gains) : gains) !=
            0) {
            PString text(kZEBTresorStringList, kZEBTresorGainsItem);
            CPReplacePlaceholders(text, Amount(gains));
            texts.push_back(text);
        }
    }
    if (mModule->ShowsForeignCurrency() && mGroup) {
        Str255 symbol = {};
        mGroup->GetCurrencies().GetCurrencySymbol(mModule->GetTresorCurrency(), symbol);
        texts.back() += PString::FromUTF8(" (");
        texts.back() += symbol;
        texts.back() += PString::FromUTF8(")");
    }
    return texts;
}

const MontantSet& ZEBUserTresorHeaderView::GetBalances()
{
    if (mModule)
        mModule->GetLayout();
    return mBalances;
}

const MontantSet& ZEBUserTresorHeaderView::GetLatentGains()
{
    if (mModule)
        mModule->GetLayout();
    return mGains;
}

void ZEBUserTresorHeaderView::Draw(CPGraphicEnv& env, const Rect&)
{
    Rect r;
    GetBounds(r);
    r = Rect{0, 0, SInt16(r.bottom - r.top), SInt16(r.right - r.left)};
    env.DrawImageNamed(PString::FromUTF8("slidingPanel_back.png"), r);
    const Rect inset{SInt16(r.top + 5), SInt16(r.left + 6), SInt16(r.bottom - 5), SInt16(r.right - 6)};
    CPDrawNinePartImage(env, PString::FromUTF8("slidingPanel.png"), inset, 5, 5);
    const std::vector<PString> texts = Texts();
    if (texts.empty())
        return;
    // Size 12, smaller (not below 9) while the line would not fit in the panel.
    const SInt32 room = SInt32(inset.right - inset.left) - 16;
    SInt16 size = 12;
    for (;; --size) {
        env.SetFont(0, size, kCPPlainFace, 0);
        SInt32 width = 0;
        for (const PString& text : texts) {
            Str255 pascal = {};
            text.CopyTo(pascal);
            width += env.StringWidth(pascal);
        }
        if (width <= room || size <= kLeastFontSize)
            break;
    }
    env.RGBForeColor(kBlack);
    const bool colour = DrawsInColor(env);
    env.MoveTo(SInt16(inset.left + 8), SInt16(inset.top + 20));
    if (mEndDate != 0) {
        env.DrawString(texts[0]);
        if (colour)
            Color(mGroup, env, 5);
        env.DrawString(texts[1]);
    } else {
        env.DrawString(texts[0]);
        // The balances in their curves' colours, the gains in black.
        const SInt16 colours[] = {5, 4, 3};
        for (size_t i = 1; i < texts.size(); ++i) {
            if (colour && i <= 3)
                Color(mGroup, env, colours[i - 1]);
            else if (i > 3)
                env.RGBForeColor(kBlack);
            env.DrawString(texts[i]);
        }
    }
    env.RGBForeColor(kBlack);
}
