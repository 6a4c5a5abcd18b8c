#include "account/ZEBCompteForecast.h"

#include <algorithm>
#include <type_traits>

#include "account/ZEBCompte.h"
#include "account/ZEBOperationFunctions.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "core/CPEvaluateExpression.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/TimeUnit.h"

namespace {

// Occurrences of one schedule the forecast lists at most.
constexpr SInt32 kMaxOccurrences = 5000;

// The occurrences of a schedule from its next date up to end, within its limits and
// its month filter; the amount of each given by amountOf (false: none counted).
template <class Schedule, class AmountOf, class Add>
void ForEachOccurrence(Schedule record, CPDate end, AmountOf amountOf, Add add)
{
    for (SInt32 n = 0; n < kMaxOccurrences && record.next != 0; ++n) {
        if (CPCompareDates(record.next, end, false) > 0)
            return;
        if (record.hasDateLimit && CPCompareDates(record.next, record.dateLimit, false) > 0)
            return;
        if (record.hasNbrLimit && record.number >= record.numberLimit)
            return;
        if (IsMonthInFilter(record, SInt16(CPGetMonth(record.next)))) {
            double amount = 0;
            if (amountOf(record, amount))
                add(record.next, amount);
            ++record.number;
        }
        const CPDate before = record.next;
        AdvanceToNextDate(record);
        if (record.next <= before)
            return;
    }
}

template <class Functions, class Schedule>
bool EvaluateWith(ZEBCompte& account, const Schedule& record, double& amount, SInt16* errorOut)
{
    Functions functions(account, record);
    double value = 0;
    SInt16 error = 0, position = 0, length = 0;
    if (!CPEvaluateExpression(record.montant, &functions, value, error, position, length)) {
        if (errorOut)
            *errorOut = error;
        return false;
    }
    amount = record.debCred == 0 ? -value : value;
    return true;
}

template <class Record, class Set>
void CollectFrom(ZEBCompte& account, Set* set, bool simulation, CPDate end,
                 const ZEBCompteForecast::FailureHandler& failed, std::vector<ZEBTresorForecastItem>& out)
{
    if (!set)
        return;
    for (SInt16 p = 1; p <= set->Count(); ++p) {
        const ResID id = set->IdAt(p);
        Record record;
        if constexpr (std::is_same_v<Record, OperationAuto>)
            OperationAuto::Init(record, id);
        set->Read(id, &record, sizeof record);
        if constexpr (std::is_same_v<Record, OperationAuto>) {
            if (record.fictive)
                continue;
        } else if (!record.enabled) {
            continue;
        }
        ForEachOccurrence(
            record, end,
            [&](const Record& r, double& amount) {
                SInt16 error = 0;
                if (ZEBCompteForecast::Evaluate(account, r, amount, &error))
                    return true;
                if (failed)
                    failed(id, simulation, error);
                return false;
            },
            [&](CPDate date, double amount) { out.push_back({date, amount, id, simulation}); });
    }
}

} // namespace

bool ZEBCompteForecast::Evaluate(ZEBCompte& account, const OperationAuto& record, double& amount, SInt16* error)
{
    return EvaluateWith<ZEBOpAutoFunctions>(account, record, amount, error);
}

bool ZEBCompteForecast::Evaluate(ZEBCompte& account, const Simulation& record, double& amount, SInt16* error)
{
    return EvaluateWith<ZEBSimulationFunctions>(account, record, amount, error);
}

std::vector<ZEBTresorForecastItem> ZEBCompteForecast::Collect(ZEBCompte& account, CPDate end, bool simulations,
                                                              const FailureHandler& failed)
{
    std::vector<ZEBTresorForecastItem> items;
    CollectFrom<OperationAuto>(account, account.GetOpAutos(), false, end, failed, items);
    if (simulations)
        CollectFrom<Simulation>(account, account.GetSimulations(), true, end, failed, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const ZEBTresorForecastItem& a, const ZEBTresorForecastItem& b) { return a.date < b.date; });
    return items;
}

PString ZEBCompteForecast::Label(ZEBCompte& account, const ZEBTresorForecastItem& item)
{
    Str255 text = {};
    if (item.simulation) {
        ZEBCompteSimulationsSet* set = account.GetSimulations();
        if (!set || !set->Exists(item.id))
            return PString();
        Simulation record;
        if (set->SafeRead(item.id, &record, sizeof record) && record.libelle[0] > 0)
            return PString(record.libelle);
        set->GetName(item.id, text);
        return PString(text);
    }
    ZEBCompteOpAutosSet* set = account.GetOpAutos();
    if (!set || !set->Exists(item.id))
        return PString();
    OperationAuto record;
    OperationAuto::Init(record, item.id);
    if (set->SafeRead(item.id, &record, sizeof record) && record.libelle[0] > 0)
        return PString(record.libelle);
    set->GetName(item.id, text);
    return PString(text);
}

ResID ZEBCompteForecast::Category(ZEBCompte& account, const ZEBTresorForecastItem& item)
{
    ZEBCompteOpAutosSet* set = item.simulation ? nullptr : account.GetOpAutos();
    if (!set || !set->Exists(item.id))
        return 0;
    OperationAuto record;
    OperationAuto::Init(record, item.id);
    return set->SafeRead(item.id, &record, sizeof record) ? ResID(record.categorie) : ResID(0);
}

TresorCumul ZEBCompteForecast::WithOccurrences(const TresorCumul& final, const std::vector<ZEBTresorForecastItem>& items,
                                               bool simulations)
{
    // The final curve's days as amounts, then the occurrences.
    std::vector<TresorCumul::Item> entries;
    entries.reserve(final.Count() + items.size());
    double previous = 0;
    for (const TresorCumul::Item& item : final.Items()) {
        entries.push_back({item.date, item.cumul - previous});
        previous = item.cumul;
    }
    for (const ZEBTresorForecastItem& item : items)
        if (!item.simulation || simulations)
            entries.push_back({item.date, item.amount});
    TresorCumul curve;
    curve.SetBase(final.GetBase());
    curve.Build(std::move(entries));
    return curve;
}

CPDate ZEBCompteForecast::ScheduleHorizon(CPDate today)
{
    SInt16 month = 0, year = 0;
    CPAddMonths(SInt16(CPGetMonth(today)), SInt16(CPGetYear(today)), 13, month, year);
    // The day before the first of the month after.
    return CPMakeDate(1, month, year) - kCPSecondsPerDay;
}
