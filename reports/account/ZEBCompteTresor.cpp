#include "reports/account/ZEBCompteTresor.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTotaux.h"
#include "account/ZEBOperationFunctions.h"
#include "account/actions/ZEBCompteAdjustDatesPointageAction.h"
#include "account/actions/ZEBCompteAdjustOpPrevuesAction.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPServices.h"
#include "group/ZEBUserPreferences.h"
#include "modules/details/ZEBCompteDetail.h"
#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"
#include "records/OperationAuto.h"
#include "storage/CPResourceSet.h"
#include "records/Simulation.h"
#include "records/TimeUnit.h"
#include "reports/account/ZEBCompteTresorSimuListView.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/menus/CPMenu.h"

namespace {

constexpr UInt8 kFinalMask = 7, kRealMask = 6, kBankMask = 4;
constexpr SInt16 kTitlesList = 360;
constexpr SInt16 kTresorTitle = 13;   // "^1 (Trésorerie)"

} // namespace

void ZEBCompteTresor::GetPrintTitle(PString& title)
{
    Str255 name = {};
    mAccount.GetName(name);
    title = TresorTitle(PString(kTitlesList, kTresorTitle), name);
}

bool ZEBCompteTresor::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    PString title;
    GetPrintTitle(title);
    return DrawTresorPage(doc, page, env, rect, title);
}

ZEBCompteTresor::ZEBCompteTresor(ZEBCompte& account, bool registered)
    : ZEBCompteModule(account, kZEBCompteTresorModuleID), mRegistered(registered)
{
    if (mRegistered && !account.GetModule(ZEBCompteModuleKind::Tresor))
        account.SetModule(ZEBCompteModuleKind::Tresor, this);
    else
        mRegistered = false;
    account.GetTresorPrefs(mPrefs);
    Repair(mPrefs);
    mPeriod.SetStart(mPrefs.period.begin);
    mPeriod.SetEnd(mPrefs.period.end);
    ZEBCompteModule::SetCurrency(mPrefs.devise != 0 ? mPrefs.devise : GetReferenceCurrency());
    // Their changes make the forecast again.
    if (CPResourceSet* autos = account.GetOpAutos())
        autos->AttachListener(this);
    if (CPResourceSet* simulations = account.GetSimulations())
        simulations->AttachListener(this);
}

ZEBCompteTresor::~ZEBCompteTresor()
{
    mSimuList = nullptr;
    if (mRegistered) {
        mPrefs.period.begin = mPeriod.GetStart();
        mPrefs.period.end = mPeriod.GetEnd();
        mAccount.SetTresorPrefs(mPrefs);
        if (mAccount.GetModule(ZEBCompteModuleKind::Tresor) == this)
            mAccount.SetModule(ZEBCompteModuleKind::Tresor, nullptr);
    }
}

void ZEBCompteTresor::Repair(ZEBCompteTresorPrefs& prefs)
{
    ZEBTresorSource::Repair(prefs);
    if (prefs.simuOffset < 0)
        prefs.simuOffset = 0;
}

ZEBUserPreferences* ZEBCompteTresor::GetGroupPrefs() const { return ZEBUserPreferences::GetCurrent(); }

// --- Source -------------------------------------------------------------------------------

ZEBTotaux* ZEBCompteTresor::GetTotals()
{
    ZEBCompteTotaux* totals = mAccount.GetTotaux();
    if (totals && !totals->IsPartEnabled(kTotauxTresor))
        totals->EnableTresor();
    return totals;
}

DeviseCode ZEBCompteTresor::AccountCurrency()
{
    DeviseCode own = GetReferenceCurrency();
    if (own == 0)
        if (ZEBUserPreferences* group = GetGroupPrefs())
            own = group->GetReferenceCurrency();
    return own;
}

bool ZEBCompteTresor::ShowsForeignCurrency() { return GetCurrency() != AccountCurrency(); }

double ZEBCompteTresor::TresorFromReference(double amount)
{
    return ConvertAmount(AccountCurrency(), 0, amount, 0);
}

SInt16 ZEBCompteTresor::CountExtraCurves() { return GetShowSimulations() ? 2 : 1; }

ZEBTresorExtraCurve ZEBCompteTresor::GetExtraCurve(SInt16 index)
{
    // A forecast that adds nothing would hide the final balance under it.
    const auto adds = [this](bool simulation) {
        const auto& items = GetForecastItems();
        return std::any_of(items.begin(), items.end(),
                           [simulation](const ZEBTresorForecastItem& item) { return item.simulation == simulation; });
    };
    if (index == 0 && IsPlannedShown() && adds(false))
        return {&GetForecastCurve(), kZEBTresorForecastColor};
    if (index == 1 && GetShowSimulations() && adds(true))
        return {&GetSimulationCurve(), kZEBTresorSimulationColor};
    return {};
}

MontantSet ZEBCompteTresor::GetLatentGains() { return mAccount.GetPlusValue(); }

void ZEBCompteTresor::GetShownBalances(CPDate date, double& final, double& real, double& bank)
{
    ZEBTresorSource::GetShownBalances(date, final, real, bank);
    if (IsPlannedShown() && GetTotals())
        final = GetForecastCurve().GetBalanceAtDate(date);
}

void ZEBCompteTresor::PrepareScale(ZEBTresorScaleParams& params)
{
    params.extra = params.extra2 = nullptr;
    if (&params == &mParams && mForecastEnd != mPeriod.GetEnd())
        InvalidateForecast();
    if (IsPlannedShown())
        params.extra = &GetForecastCurve();
    if (GetShowSimulations())
        params.extra2 = &GetSimulationCurve();
}

// --- Forecast -----------------------------------------------------------------------------

void ZEBCompteTresor::InvalidateForecast() { mForecastValid = false; }

const std::vector<ZEBTresorForecastItem>& ZEBCompteTresor::GetForecastItems()
{
    ComputeForecast();
    return mForecast;
}

const TresorCumul& ZEBCompteTresor::GetForecastCurve()
{
    ComputeForecast();
    return mForecastCurve;
}

const TresorCumul& ZEBCompteTresor::GetSimulationCurve()
{
    ComputeForecast();
    return mSimulationCurve;
}

void ZEBCompteTresor::AddFailure(ResID id, bool simulation, SInt16 error)
{
    for (const ZEBTresorForecastFailure& failure : mFailures)
        if (failure.id == id && failure.simulation == simulation)
            return;
    ZEBTresorForecastFailure failure{id, simulation, PString(), CPEvaluationErrorMessage(error)};
    Str255 name = {};
    CPResourceSet* set = simulation ? static_cast<CPResourceSet*>(mAccount.GetSimulations())
                                    : static_cast<CPResourceSet*>(mAccount.GetOpAutos());
    if (set && set->GetName(id, name))
        failure.name = PString(name);
    mFailures.push_back(std::move(failure));
}

const std::vector<ZEBTresorForecastFailure>& ZEBCompteTresor::GetForecastFailures()
{
    ComputeForecast();
    return mFailures;
}

PString ZEBCompteTresor::ForecastFailuresText()
{
    const auto& failures = GetForecastFailures();
    if (failures.empty())
        return PString();
    const auto quoted = [](const ZEBTresorForecastFailure& failure) {
        PString text = PString::FromUTF8("\u00AB\u00A0");
        text += failure.name;
        text += PString::FromUTF8("\u00A0\u00BB");
        return text;
    };
    PString text = PString::FromUTF8("La pr\u00E9vision ne compte pas ");
    if (failures.size() == 1) {
        text += quoted(failures.front());
        text += PString::FromUTF8(" : sa formule ne se calcule pas (");
        text += failures.front().error;
        text += PString::FromUTF8(").");
        return text;
    }
    for (size_t i = 0; i < failures.size(); ++i) {
        if (i > 0)
            text += PString::FromUTF8(i + 1 == failures.size() ? " et " : ", ");
        text += quoted(failures[i]);
        text += PString::FromUTF8(" (");
        text += failures[i].error;
        text += PString::FromUTF8(")");
    }
    text += PString::FromUTF8(" : leurs formules ne se calculent pas.");
    return text;
}

bool ZEBCompteTresor::EditForecastFailure()
{
    const auto& failures = GetForecastFailures();
    if (failures.empty())
        return false;
    const ZEBTresorForecastFailure failure = failures.front();
    CPResourceSet* set = failure.simulation ? static_cast<CPResourceSet*>(mAccount.GetSimulations())
                                            : static_cast<CPResourceSet*>(mAccount.GetOpAutos());
    if (!set || !set->Exists(failure.id))
        return false;
    Str255 name = {};
    SInt16 position = 0;
    return set->EditRecord(failure.id, name, &position);
}

void ZEBCompteTresor::ComputeForecast()
{
    if (mForecastValid)
        return;
    mForecastValid = true;
    mForecastEnd = mPeriod.GetEnd();
    mForecast.clear();
    mFailures.clear();
    mForecast = ZEBCompteForecast::Collect(mAccount, mForecastEnd, GetShowSimulations(),
                                           [this](ResID id, bool simulation, SInt16 error) {
                                               AddFailure(id, simulation, error);
                                           });
    ZEBTotaux* totals = GetTotals();
    if (!totals) {
        mForecastCurve = mSimulationCurve = TresorCumul();
        return;
    }
    const TresorCumul& final = totals->GetFinalCurve();
    mForecastCurve = ZEBCompteForecast::WithOccurrences(final, mForecast, false);
    mSimulationCurve =
        GetShowSimulations() ? ZEBCompteForecast::WithOccurrences(final, mForecast, true) : TresorCumul();
}

bool ZEBCompteTresor::EvaluateSimulation(const Simulation& record, double& amount)
{
    return ZEBCompteForecast::Evaluate(mAccount, record, amount);
}

ZEBCompteSimulationsSet* ZEBCompteTresor::GetSimulations() const { return mAccount.GetSimulations(); }

CPListHeader& ZEBCompteTresor::GetSimulationsHeader()
{
    if (!mSimuHeader)
        mSimuHeader = std::make_unique<ZEBCompteTresorSimuHeader>(*this);
    return *mSimuHeader;
}

SInt16 ZEBCompteTresor::GetSimuOffset(SInt16 height) const
{
    const SInt16 most = SInt16(std::max<SInt32>(kZEBTresorSimuMinPane, height - kZEBTresorSimuMinPane));
    const SInt16 offset = mPrefs.simuOffset > 0 ? mPrefs.simuOffset : SInt16(height / 2);
    return std::clamp<SInt16>(offset, kZEBTresorSimuMinPane, most);
}

void ZEBCompteTresor::SetSimuOffset(SInt16 offset, SInt16 height)
{
    const SInt16 most = SInt16(std::max<SInt32>(kZEBTresorSimuMinPane, height - kZEBTresorSimuMinPane));
    mPrefs.simuOffset = std::clamp<SInt16>(offset, kZEBTresorSimuMinPane, most);
}

void ZEBCompteTresor::SetShowSimulations(bool on)
{
    if ((mPrefs.showSimulation != 0) == on)
        return;
    mPrefs.showSimulation = on;
    InvalidateForecast();
    UpdateLayout();
}

// --- Messages -----------------------------------------------------------------------------

void ZEBCompteTresor::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPResourceSetMessage && broadcaster &&
        (broadcaster == static_cast<CPBroadcaster*>(mAccount.GetOpAutos()) ||
         broadcaster == static_cast<CPBroadcaster*>(mAccount.GetSimulations()))) {
        if (code != kCPResourceSetBeginChanges && code != kCPResourceSetBeginListChanges) {
            InvalidateForecast();
            if (mCurve)
                UpdateLayout();
        }
        return;
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
    if (broadcaster == static_cast<CPBroadcaster*>(&mAccount) && kind == kZEBCompteMessage) {
        // Within a batch the layout waits for its end.
        if (code == kCompteBeginChanges) {
            ++mBatchDepth;
            return;
        }
        if (code == kCompteEndChanges) {
            mBatchDepth = mBatchDepth > 0 ? mBatchDepth - 1 : 0;
            if (mBatchDepth == 0 && !mForecastValid && mCurve)
                UpdateLayout();
            return;
        }
        if (code >= kCompteOperationAdded && code <= kCompteSousOperationDeleted) {
            InvalidateForecast();
            if (mCurve && mBatchDepth == 0)
                UpdateLayout();
        }
        if (code == kComptePlusValuePublished && mHeader)
            mHeader->RefreshValues();
    }
}

// --- Display ------------------------------------------------------------------------------

void ZEBCompteTresor::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned;
    mPrefs.showEngage = committed;
    mPrefs.showPointe = reconciled;
    ZEBCompteModule::SetStatusDisplay(planned, committed, reconciled);
    UpdateLayout();
}

void ZEBCompteTresor::SetCurrency(DeviseCode code)
{
    mPrefs.devise = code == GetReferenceCurrency() ? 0 : code;
    ZEBCompteModule::SetCurrency(code != 0 ? code : GetReferenceCurrency());
    ShowCurrency(GetCurrency());
    UpdateLayout();
}

void ZEBCompteTresor::ShowCurrency(DeviseCode code)
{
    if (CPPopUpButton* popUp = GetCurrencyPopUp())
        if (ZEBUserPreferences* group = GetGroupPrefs())
            popUp->SetValue(group->GetCurrencies().GetCurrencyIndex(code));
}

DeviseCode ZEBCompteTresor::ChosenCurrency()
{
    CPPopUpButton* popUp = GetCurrencyPopUp();
    ZEBUserPreferences* group = GetGroupPrefs();
    return popUp && group ? group->GetCurrencies().GetCurrencyCodeAt(SInt16(popUp->GetValue())) : 0;
}

void ZEBCompteTresor::AttachWindow(CPWindow* window)
{
    Open(window);
    UpdateLayout();
    if (mCurve)
        mCurve->SetCursorDate(CPGetCurrentDate());
}

void ZEBCompteTresor::SelectionChanged() { ZEBTresorSource::SelectionChanged(); }

// --- Detail -------------------------------------------------------------------------------

UInt8 ZEBCompteTresor::DetailStatusMask()
{
    CPPopUpButton* popUp = GetDetailKindPopUp();
    const SInt32 item = popUp ? popUp->GetValue() : 0;
    return item == 3 ? kBankMask : item == 2 ? kRealMask : kFinalMask;
}

void ZEBCompteTresor::ShowPeriodDetail(bool inPlace)
{
    CPDate first = 0, last = 0;
    const bool range = GetSelectionDates(first, last);
    if (first == 0)
        return;
    (void)inPlace;
    auto filter = std::make_unique<ZEBCompteTresorDetailFilter>(mAccount, DetailStatusMask(), first, range ? last : 0);
    // What the final balance's curve adds on those days is listed with the operations.
    filter->SetForecast(IsPlannedShown(), GetShowSimulations());
    OpenDetail(std::move(filter));
}

void ZEBCompteTresor::OpenDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter)
{
    if (filter)
        ZEBCompteDetail::Open(mAccount, std::move(filter), 1, 1);
}

bool ZEBCompteTresor::AdjustReconciliationDates()
{
    return PostAction(new ZEBCompteAdjustDatesPointageAction(mAccount));
}

bool ZEBCompteTresor::AdjustPlannedOperations() { return PostAction(new ZEBCompteAdjustOpPrevuesAction(mAccount)); }

bool ZEBCompteTresor::NewSimulation()
{
    ZEBCompteSimulationsSet* simulations = GetSimulations();
    if (!simulations)
        return false;
    ResID id = 0;
    SInt16 position = 0;
    Str255 name = {};
    if (!simulations->NewRecord(&id, name, &position))
        return false;
    if (!GetShowSimulations())
        SetShowSimulations(true);
    InvalidateForecast();
    UpdateLayout();
    return true;
}

// --- Actions menu -------------------------------------------------------------------------

void ZEBCompteTresor::FillActionsMenu(CPMenu& menu)
{
    struct Item {
        const char* text;
        CPCommand command;
    };
    static const Item kItems[] = {
        {"Grille", kTresorCmdGrid},
        {"Afficher les simulations", kCTresorCmdSimulations},
        {"Nouvelle simulation\u2026", kCTresorCmdNewSimulation},
        {nullptr, 0},
        {"Ajuster les dates de pointage", kCTresorCmdAdjustDates},
        {"Ajuster les op\u00E9rations pr\u00E9vues", kCTresorCmdAdjustPlanned},
    };
    menu.RemoveNonFixedItems();
    mActionCommands.clear();
    for (const Item& item : kItems) {
        mActionCommands.push_back(item.command);
        if (!item.text) {
            menu.AppendSeparator(false);
            continue;
        }
        bool enabled = false, marked = false;
        GetCommandState(item.command, enabled, marked);
        menu.AppendItem(PString::FromUTF8(item.text), enabled, marked, false);
    }
}

bool ZEBCompteTresor::RunChosenAction(SInt32 item)
{
    if (item < 1 || item > SInt32(mActionCommands.size()))
        return false;
    const CPCommand command = mActionCommands[size_t(item - 1)];
    bool enabled = false, marked = false;
    if (command == 0 || !GetCommandState(command, enabled, marked) || !enabled)
        return false;
    return RunCommand(command);
}

// --- Commands -----------------------------------------------------------------------------

bool ZEBCompteTresor::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (GetTresorCommandState(command, enabled, marked))
        return true;
    switch (command) {
    case kCTresorCmdAdjustDates:
    case kCTresorCmdAdjustPlanned:
    case kCTresorCmdActions:
        enabled = true;
        return true;
    case kCTresorCmdSimulations:
        enabled = GetSimulations() != nullptr;
        marked = GetShowSimulations();
        return true;
    case kCTresorCmdNewSimulation:
        enabled = GetSimulations() != nullptr;
        return true;
    case kCTresorCmdEditFailure:
        enabled = !GetForecastFailures().empty();
        return true;
    case kCTresorCmdDelete:
        if (!mSimuList)
            break;
        enabled = !mSimuList->SelectedIds().empty();
        return true;
    default: break;
    }
    return ZEBCompteModule::GetCommandState(command, enabled, marked);
}

bool ZEBCompteTresor::RunCommand(CPCommand command)
{
    if (command == kTresorCmdCurrency) {
        if (const DeviseCode code = ChosenCurrency())
            SetCurrency(code);
        return true;
    }
    if (RunTresorCommand(command))
        return true;
    switch (command) {
    case kCTresorCmdAdjustDates: AdjustReconciliationDates(); return true;
    case kCTresorCmdAdjustPlanned: AdjustPlannedOperations(); return true;
    case kCTresorCmdSimulations: SetShowSimulations(!GetShowSimulations()); return true;
    case kCTresorCmdNewSimulation: NewSimulation(); return true;
    case kCTresorCmdEditFailure: EditForecastFailure(); return true;
    case kCTresorCmdDelete:
        if (!mSimuList)
            break;
        mSimuList->DeleteSelected();
        return true;
    case kCTresorCmdActions: {
        CPPopUpButton* popUp = GetActionsPopUp();
        RunChosenAction(popUp ? popUp->GetValue() : 0);
        return true;
    }
    default: break;
    }
    return ZEBCompteModule::RunCommand(command);
}
