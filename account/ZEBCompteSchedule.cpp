// The account's alerts for the group's schedule: large operations not yet reconciled,
// the occurrences its automatic operations will bring (as its forecast counts them), and
// the days on which the forecast balances cross the account's thresholds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteForecast.h"
#include "account/ZEBCompteTotaux.h"
#include "core/CPDate.h"

namespace {

constexpr UInt8 kLabelLength = 31;

void PutLabel(ConstStr255Param text, ZEBUserEcheancierItem& item)
{
    const UInt8 n = std::min<UInt8>(text[0], kLabelLength);
    item.libelle[0] = n;
    std::memcpy(item.libelle + 1, text + 1, n);
}

bool SameAlert(const ZEBUserEcheancierItem& a, const ZEBUserEcheancierItem& b)
{
    return a.type == b.type && a.compteID == b.compteID && a.dataID == b.dataID && CPSameDate(a.date, b.date, false) &&
           a.libelle[0] == b.libelle[0] && std::memcmp(a.libelle + 1, b.libelle + 1, a.libelle[0]) == 0;
}

// Only balance alerts can equal a balance alert: the positions of those in the array.
bool Listed(const std::vector<ZEBUserEcheancierItem>& items, const std::vector<size_t>& balanceAlerts,
            const ZEBUserEcheancierItem& alert)
{
    for (size_t i : balanceAlerts)
        if (SameAlert(items[i], alert))
            return true;
    return false;
}

// The days the forecast balances cross the thresholds, after the balance at start: the
// real curve's, then the final curve's (with the occurrences to come) not already
// listed, appended to items.
void AppendBalanceAlerts(const ZEBCompteEcheancierPrefs& settings, ZEBCompteTotaux& totaux,
                         const TresorCumul* forecast, CPDate start, ConstStr255Param name,
                         std::vector<ZEBUserEcheancierItem>& items)
{
    double startBalance = 0;
    {
        const TresorCumul& bank = totaux.GetBankCurve();
        if (!bank.GetBalanceAt(bank.FindDate(start), startBalance))
            startBalance = 0;
    }
    std::vector<size_t> balanceAlerts;

    auto walk = [&](const TresorCumul& curve, OpStatus status, bool skipListed) {
        double previous = startBalance;
        for (UInt32 i = 1; i <= curve.Count(); ++i) {
            double value = 0;
            CPDate date = 0;
            if (!curve.GetBalanceAt(i, value) || !curve.GetDateAt(i, date))
                break;
            SInt32 direction = 0;
            if (settings.hasSeuilSoldePositif && previous <= settings.seuilSoldePositif &&
                settings.seuilSoldePositif < value)
                direction = 1;
            else if (settings.hasSeuilSoldeNegatif && previous >= settings.seuilSoldeNegatif &&
                     settings.seuilSoldeNegatif > value)
                direction = -1;
            previous = value;
            if (direction == 0)
                continue;
            ZEBUserEcheancierItem item;
            item.type = 2;
            item.dataID = 0;
            item.date = date;
            item.montant = value;
            item.status = status;
            item.extra = direction;
            PutLabel(name, item);
            if (skipListed && Listed(items, balanceAlerts, item))
                continue;
            items.push_back(item);
            balanceAlerts.push_back(items.size() - 1);
        }
    };
    walk(totaux.GetRealCurve(), 1, false);
    walk(forecast ? *forecast : totaux.GetFinalCurve(), 0, true);
}

// What the account's schedule settings ask of it: its operations' items, its balance
// alerts (from its totals, when it has them), and the occurrences of its automatic
// operations up to the schedule's horizon, as its forecast counts them.
struct ScheduleAsks {
    ZEBCompteEcheancierPrefs settings;
    bool withOperations = false;
    ZEBCompteTotaux* totaux = nullptr;
    std::vector<ZEBTresorForecastItem> occurrences;

    explicit ScheduleAsks(ZEBCompte& account)
    {
        account.GetScheduleSettings(settings);
        withOperations = settings.hasSeuilOpPositif || settings.hasSeuilOpNegatif;
        if (settings.hasSeuilSoldePositif || settings.hasSeuilSoldeNegatif)
            totaux = account.GetTotaux();
        if (withOperations || totaux)
            occurrences = ZEBCompteForecast::Collect(
                account, ZEBCompteForecast::ScheduleHorizon(CPGetCurrentDate()), false);
    }
    // The final curve with the occurrences, when there are some.
    const TresorCumul* Forecast()
    {
        if (!totaux || occurrences.empty())
            return nullptr;
        if (!mForecast)
            mForecast = std::make_unique<TresorCumul>(
                ZEBCompteForecast::WithOccurrences(totaux->GetFinalCurve(), occurrences, false));
        return mForecast.get();
    }
    // The occurrences that pass the operation thresholds, as planned operations of no
    // id: the automatic operation's id in extra.
    void AppendOccurrences(ZEBCompte& account, std::vector<ZEBUserEcheancierItem>& items) const
    {
        if (!withOperations)
            return;
        std::vector<std::pair<ResID, PString>> labels;
        for (const ZEBTresorForecastItem& occurrence : occurrences) {
            if (!ZEBCompte::PassesOperationThresholds(settings, occurrence.amount))
                continue;
            auto known = std::find_if(labels.begin(), labels.end(),
                                      [&](const auto& l) { return l.first == occurrence.id; });
            if (known == labels.end()) {
                labels.emplace_back(occurrence.id, ZEBCompteForecast::Label(account, occurrence));
                known = labels.end() - 1;
            }
            ZEBUserEcheancierItem& item = items.emplace_back();
            item.type = 1;
            item.dataID = 0;
            item.date = occurrence.date;
            item.status = kOpPrevu;
            item.montant = occurrence.amount;
            item.extra = occurrence.id;
            PutLabel(known->second.Data(), item);
        }
    }

private:
    std::unique_ptr<TresorCumul> mForecast;
};

} // namespace

void ZEBCompte::GetScheduleItems(CPArray_T<ZEBUserEcheancierItem>& items)
{
    std::vector<ZEBUserEcheancierItem> own;
    AppendScheduleItems(own);
    for (const ZEBUserEcheancierItem& item : own)
        items.AddItem(item);
}

namespace {

// The items in the account's own order: its operations' (the walk's order), the
// occurrences to come, the balance alerts.
void AppendInAccountOrder(ZEBCompte& account, ScheduleAsks& asks, std::vector<ZEBUserEcheancierItem>& items)
{
    if (!asks.withOperations && asks.totaux == nullptr)
        return;
    // The operations' items and the latest reconciled date in one walk.
    CPDate start = 0;
    if (!account.WalkScheduleOperations(asks.settings, asks.withOperations, items, start))
        start = 0;
    asks.AppendOccurrences(account, items);
    if (asks.totaux == nullptr)
        return;
    Str255 name = {};
    account.GetName(name);
    AppendBalanceAlerts(asks.settings, *asks.totaux, asks.Forecast(), start, name, items);
}

// Items made afresh put in the schedule's order, appended with their keys.
void AppendOrdered(std::vector<ZEBUserEcheancierItem>& made, std::vector<ZEBUserEcheancierItem>& items,
                   std::vector<ZEBEcheancierKey>& keys)
{
    if (made.empty())
        return;
    CPDateZoneHold zone;
    ZEBEcheancierKeys maker;
    std::vector<UInt32> order;
    std::vector<ZEBEcheancierKey> madeKeys;
    maker.Order(made.data(), made.size(), order, madeKeys);
    for (UInt32 at : order)
        items.push_back(made[at]);
    keys.insert(keys.end(), madeKeys.begin(), madeKeys.end());
}

} // namespace

void ZEBCompte::AppendScheduleItems(std::vector<ZEBUserEcheancierItem>& items)
{
    ScheduleAsks asks(*this);
    AppendInAccountOrder(*this, asks, items);
}

bool ZEBCompte::AppendOrderedScheduleItems(std::vector<ZEBUserEcheancierItem>& items,
                                           std::vector<ZEBEcheancierKey>& keys,
                                           std::shared_ptr<const ZEBEcheancierRun>* shared)
{
    if (shared)
        shared->reset();
    ScheduleAsks asks(*this);
    const ZEBCompteEcheancierPrefs& settings = asks.settings;
    const bool withOperations = asks.withOperations;
    ZEBCompteTotaux* totaux = asks.totaux;
    if (!withOperations && totaux == nullptr)
        return true;
    std::shared_ptr<const ZEBEcheancierRun> kept;
    CPDate start = 0;
    bool found = false;
    if (!WalkOrderedScheduleOperations(settings, withOperations, kept, start, found)) {
        AppendInAccountOrder(*this, asks, items);
        return false;
    }
    if (!found)
        start = 0;
    // The balance alerts, made afresh, come first (their own order kept on a tie).
    if (totaux) {
        std::vector<ZEBUserEcheancierItem> alerts;
        Str255 name = {};
        GetName(name);
        AppendBalanceAlerts(settings, *totaux, asks.Forecast(), start, name, alerts);
        AppendOrdered(alerts, items, keys);
    }
    // Then the occurrences to come, made afresh too, among the operations' items.
    std::vector<ZEBUserEcheancierItem> occurrences;
    asks.AppendOccurrences(*this, occurrences);
    if (occurrences.empty()) {
        if (kept && shared) {
            *shared = std::move(kept);
        } else if (kept) {
            items.insert(items.end(), kept->items.begin(), kept->items.end());
            keys.insert(keys.end(), kept->keys.begin(), kept->keys.end());
        }
        return true;
    }
    if (kept && shared) {
        // Merged with the shared operations' items by the schedule.
        AppendOrdered(occurrences, items, keys);
        *shared = std::move(kept);
        return true;
    }
    std::vector<ZEBUserEcheancierItem> own;
    std::vector<ZEBEcheancierKey> ownKeys;
    AppendOrdered(occurrences, own, ownKeys);
    // Both runs in order: merged, the earlier on a tie.
    size_t o = 0, k = 0;
    const size_t keptCount = kept ? kept->items.size() : 0;
    items.reserve(items.size() + own.size() + keptCount);
    while (o < own.size() || k < keptCount) {
        if (k == keptCount || (o < own.size() && !ZEBEcheancierKeyBefore(kept->keys[k], ownKeys[o]))) {
            items.push_back(own[o]);
            keys.push_back(ownKeys[o++]);
        } else {
            items.push_back(kept->items[k]);
            keys.push_back(kept->keys[k++]);
        }
    }
    return true;
}
