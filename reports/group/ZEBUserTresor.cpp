#include "reports/group/ZEBUserTresor.h"

#include <algorithm>
#include <cmath>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBPrintStrips.h"
#include "records/ZEBTotaux.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBReportGroupName.h"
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
constexpr SInt16 kHeaderStrip = 21;
constexpr SInt16 kFooterStrip = 20;

// The body of a printed page: between the header and footer strips.
Rect Body(const Rect& page)
{
    Rect body = page;
    body.top = SInt16(page.top + kHeaderStrip);
    body.bottom = SInt16(page.bottom - kFooterStrip);
    return body;
}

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
            ZEBReportGroupName(*group, name);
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
    ZEBTresorSource::CountPrintPages(Body(page), across, down);
}

bool ZEBUserTresor::PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    Str255 name = {};
    if (ZEBUserPreferences* group = GetGroup())
        ZEBReportGroupName(*group, name);
    ZEBDrawPrintHeader(doc, page, env, header, name, nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    PrintSlices(page, env, Body(rect));
    return true;
}

void ZEBUserTresor::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    acrossFirst = true;
    CountPrintPages(page, across, down);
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
