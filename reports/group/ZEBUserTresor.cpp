#include "reports/group/ZEBUserTresor.h"

#include <algorithm>
#include <cmath>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBPrintStrips.h"
#include "records/ZEBTotaux.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserTresorDetailFilter.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/CPWindow.h"
#include "ui/views/CPCalendarView.h"
#include "ui/printing/CPPrintPage.h"

namespace {

constexpr SInt16 kTitlesList = 360;
constexpr SInt16 kTresorTitle = 66;     // "^1 (Trésorerie globale)"
} // namespace

ZEBUserTresor::ZEBUserTresor(ZEBUserPreferences* group, bool main)
    : ZEBUserModule(group, kZEBTresorModuleNumber, kZEBTresorModuleID), mMain(main)
{
    if (mMain && group)
        group->SetWindowSlot(ZEBUserWindowSlot::kTresor, this);
    if (group)
        group->GetTresorPrefs(mPrefs);
    Repair(mPrefs);
    mPeriod.SetStart(mPrefs.period.begin);
    mPeriod.SetEnd(mPrefs.period.end);
    PeriodChanged();
}

ZEBUserTresor::~ZEBUserTresor()
{
    ZEBUserPreferences* group = GetGroup();
    if (mMain && group) {
        mPrefs.period.begin = mPeriod.GetStart();
        mPrefs.period.end = mPeriod.GetEnd();
        group->SetTresorPrefs(mPrefs);
        if (group->GetTresorWindow() == this)
            group->SetWindowSlot(ZEBUserWindowSlot::kTresor, nullptr);
    }
}

ZEBTotaux* ZEBUserTresor::GetTotals()
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserTotaux* totals = group ? group->GetTotaux() : nullptr;
    if (totals && !totals->IsPartEnabled(kTotauxTresor))
        totals->EnableTresor();
    return totals;
}

bool ZEBUserTresor::ShowsForeignCurrency()
{
    ZEBUserPreferences* group = GetGroup();
    return group && group->FindCurrency(GetCurrency()) != 1;
}

// --- Forecast -----------------------------------------------------------------------------

void ZEBUserTresor::ComputeForecast()
{
    if (mForecastValid)
        return;
    mForecastValid = true;
    mForecast.clear();
    mForecastCurve = TresorCumul();
    ZEBUserPreferences* group = GetGroup();
    ZEBTotaux* totals = GetTotals();
    if (!group || !totals)
        return;
    const CPDate end = mPeriod.GetEnd();
    const DeviseCode reference = group->GetReferenceCurrency();
    // The included accounts found in one walk of the list, not one walk each.
    for (SInt16 position : group->GetModuleAccountPositions(kZEBTresorModuleNumber)) {
        ZEBGroupAccount* member = nullptr;
        if (!group->FindOpenAccount(position, member, false) || !member || member->IsClosing())
            continue;
        auto* account = dynamic_cast<ZEBCompte*>(member);
        if (!account)
            continue;
        const DeviseCode code = member->GetCurrency();
        for (ZEBTresorForecastItem item : ZEBCompteForecast::Collect(*account, end, false)) {
            if (code != 0 && code != reference)
                item.amount = group->ConvertToReferenceCurrency(code, item.amount);
            mForecast.push_back(item);
        }
    }
    std::stable_sort(mForecast.begin(), mForecast.end(),
                     [](const ZEBTresorForecastItem& a, const ZEBTresorForecastItem& b) { return a.date < b.date; });
    if (!mForecast.empty())
        mForecastCurve = ZEBCompteForecast::WithOccurrences(totals->GetFinalCurve(), mForecast, false);
}

const std::vector<ZEBTresorForecastItem>& ZEBUserTresor::GetForecastItems()
{
    ComputeForecast();
    return mForecast;
}

const TresorCumul& ZEBUserTresor::GetForecastCurve()
{
    ComputeForecast();
    return mForecast.empty() && GetTotals() ? GetTotals()->GetFinalCurve() : mForecastCurve;
}

void ZEBUserTresor::PrepareScale(ZEBTresorScaleParams& params)
{
    params.extra = params.extra2 = nullptr;
    // The accounts' operations and automatic operations may have changed since: made
    // again at every layout.
    if (&params == &mParams)
        mForecastValid = false;
    if (IsPlannedShown() && !GetForecastItems().empty())
        params.extra = &mForecastCurve;
}

ZEBTresorExtraCurve ZEBUserTresor::GetExtraCurve(SInt16 index)
{
    if (index == 0 && IsPlannedShown() && !GetForecastItems().empty())
        return {&mForecastCurve, kZEBTresorForecastColor};
    return {};
}

void ZEBUserTresor::GetShownBalances(CPDate date, double& final, double& real, double& bank)
{
    ZEBTresorSource::GetShownBalances(date, final, real, bank);
    if (IsPlannedShown() && GetTotals() && !GetForecastItems().empty())
        final = mForecastCurve.GetBalanceAtDate(date);
}

MontantSet ZEBUserTresor::GetLatentGains()
{
    MontantSet gains;
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return gains;
    const DeviseCode reference = group->GetReferenceCurrency();
    for (SInt16 i = 1, count = CountAccounts(); i <= count; ++i) {
        SInt16 position = 0;
        ZEBGroupAccount* member = nullptr;
        if (!GetAccountAt(i, position) || !group->FindOpenAccount(position, member, false) || !member ||
            member->IsClosing())
            continue;
        const MontantSet gain = member->GetPlusValue();
        const DeviseCode code = member->GetCurrency();
        const auto convert = [&](double amount) {
            return code != 0 && code != reference && amount != 0 ? group->ConvertToReferenceCurrency(code, amount)
                                                                 : amount;
        };
        gains.prevu += convert(gain.prevu);
        gains.engage += convert(gain.engage);
        gains.pointe += convert(gain.pointe);
    }
    return gains;
}

void ZEBUserTresor::ApplyToAccount(ZEBGroupAccount* account)
{
    if (CPBroadcaster* broadcaster = account ? account->GetAccountBroadcaster() : nullptr)
        if (!IsListeningTo(broadcaster))
            broadcaster->AttachListener(this);
}

void ZEBUserTresor::AccountOpened(ZEBGroupAccount* account) { ApplyToAccount(account); }

void ZEBUserTresor::AccountClosing(ZEBGroupAccount* account)
{
    if (CPBroadcaster* broadcaster = account ? account->GetAccountBroadcaster() : nullptr)
        if (IsListeningTo(broadcaster))
            DetachFromBroadcaster(broadcaster);
    mForecastValid = false;
}

void ZEBUserTresor::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBCompteMessage) {
        // The totals announce the operations' changes; the automatic operations' are
        // heard here.
        if (code == kCompteOpAutosChanged) {
            mForecastValid = false;
            if (mCurve)
                UpdateLayout();
        }
        if (code == kComptePlusValuePublished && mHeader)
            mHeader->RefreshValues();
        return;
    }
    ZEBUserModule::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Display ------------------------------------------------------------------------------

void ZEBUserTresor::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned;
    mPrefs.showEngage = committed;
    mPrefs.showPointe = reconciled;
    ZEBUserModule::SetStatusDisplay(planned, committed, reconciled);
    UpdateLayout();
}

void ZEBUserTresor::SetCurrency(DeviseCode code)
{
    // The reference currency stays 0 in the record when it was so.
    ZEBUserPreferences* group = GetGroup();
    if (!(mPrefs.devise == 0 && group && code == group->GetReferenceCurrency()))
        mPrefs.devise = code;
    ZEBUserModule::SetCurrency(mPrefs.devise != 0 ? mPrefs.devise : code);
    UpdateCurrencyPopup(code);
}

DeviseCode ZEBUserTresor::ReadCurrencyPopup(CPCommand command)
{
    auto* popUp = dynamic_cast<CPPopUpButton*>(GetControl(command));
    ZEBUserPreferences* group = GetGroup();
    if (!popUp || !group)
        return GetCurrency();
    return group->GetCurrencies().GetCurrencyCodeAt(SInt16(popUp->GetValue()));
}

void ZEBUserTresor::UpdateCurrencyPopup(DeviseCode code)
{
    auto* popUp = dynamic_cast<CPPopUpButton*>(GetControl(kTresorCmdCurrency));
    ZEBUserPreferences* group = GetGroup();
    if (!popUp || !group)
        return;
    popUp->SetValue(group->GetCurrencies().GetCurrencyIndex(code));
    Str255 name = {};
    group->GetCurrencies().GetCurrencyName(code, name);
    popUp->SetText(name);
}

// --- Window -------------------------------------------------------------------------------

void ZEBUserTresor::OpenDisplay(CPWindow* window)
{
    const bool own = !window && !GetWindow();
    OpenWindow(window);
    MakePanes();
    UpdateLayout();
    if (mCurve)
        mCurve->SetCursorDate(CPGetCurrentDate());
    SelectionChanged();
    if (own && GetWindow()) {
        PString title(kTitlesList, kTresorTitle);
        if (ZEBUserPreferences* group = GetGroup()) {
            Str255 name = {};
            group->GetShownName(name);
            CPReplacePlaceholders(title, name);
        }
        GetWindow()->SetTitle(title);
        GetWindow()->Show();
    }
}

// --- Detail -------------------------------------------------------------------------------

SInt16 ZEBUserTresor::DetailBalanceKind()
{
    CPPopUpButton* popUp = GetCurvePopup();
    const SInt32 item = popUp ? popUp->GetValue() : 0;
    return item == 3 ? kZEBTresorBankBalance : item == 2 ? kZEBTresorRealBalance : kZEBTresorFinalBalance;
}

// --- Keys and commands --------------------------------------------------------------------

bool ZEBUserTresor::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (GetTresorCommandState(command, enabled, marked))
        return true;
    switch (command) {
    case kTresorCmdDetail:
        enabled = true;
        return true;
    case kTresorCmdPage:
        ZEBUserModule::GetCommandState(command, enabled, marked);
        enabled = true;
        return true;
    default: break;
    }
    return ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserTresor::RunCommand(CPCommand command)
{
    if (command == kTresorCmdCurrency) {
        SetCurrency(ReadCurrencyPopup(kTresorCmdCurrency));
        return true;
    }
    if (RunTresorCommand(command))
        return true;
    if (command == kTresorCmdDetail) {
        OpenDetail(false);
        return true;
    }
    return ZEBUserModule::RunCommand(command);
}

// --- Printing -----------------------------------------------------------------------------

void ZEBUserTresor::CountPrintPages(const Rect& page, SInt16& across, SInt16& down)
{
    ZEBTresorSource::CountPrintPages(ZEBPrintBodyRect(page), across, down);
}

void ZEBUserTresor::GetPrintTitle(PString& title)
{
    Str255 name = {};
    if (ZEBUserPreferences* group = GetGroup())
        group->GetShownName(name);
    title = TresorTitle(PString(kTitlesList, kTresorTitle), name);
}

bool ZEBUserTresor::PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    PString title;
    GetPrintTitle(title);
    return DrawTresorPage(doc, page, env, rect, title);
}

void ZEBUserTresor::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    CountTresorPages(page, across, down, acrossFirst);
}

bool ZEBUserTresor::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    return PrintPage(doc, page, env, rect);
}

void ZEBUserTresor::OpenDetail(bool singleDay)
{
    CPDate first = 0, last = 0;
    const bool range = GetSelectionDates(first, last);
    ShowDetail(MakeTresorDetailFilter(GetGroup(), GetModuleNumber(), DetailBalanceKind(), first,
                                      singleDay || !range ? first : last));
}

void ZEBUserTresor::ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter)
{
    ZEBUserDetail::OpenFromTresor(GetGroup(), GetModuleNumber(), std::move(filter), GetCurrency());
}
