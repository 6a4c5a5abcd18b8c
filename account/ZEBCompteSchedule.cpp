// The account's alerts for the group's schedule: large operations not yet reconciled,
// and the days on which the forecast balances cross the account's thresholds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "account/ZEBCompte.h"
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
// real curve's, then the final curve's not already listed, appended to items.
void AppendBalanceAlerts(const ZEBCompteEcheancierPrefs& settings, ZEBCompteTotaux& totaux, CPDate start,
                         ConstStr255Param name, std::vector<ZEBUserEcheancierItem>& items)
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
    walk(totaux.GetFinalCurve(), 0, true);
}

// What the account's schedule settings ask of it: its operations' items, its balance
// alerts (from its totals, when it has them).
struct ScheduleAsks {
    ZEBCompteEcheancierPrefs settings;
    bool withOperations = false;
    ZEBCompteTotaux* totaux = nullptr;

    explicit ScheduleAsks(ZEBCompte& account)
    {
        account.GetScheduleSettings(settings);
        withOperations = settings.hasSeuilOpPositif || settings.hasSeuilOpNegatif;
        if (settings.hasSeuilSoldePositif || settings.hasSeuilSoldeNegatif)
            totaux = account.GetTotaux();
    }
};

} // namespace

void ZEBCompte::GetScheduleItems(CPArray_T<ZEBUserEcheancierItem>& items)
{
    std::vector<ZEBUserEcheancierItem> own;
    AppendScheduleItems(own);
    for (const ZEBUserEcheancierItem& item : own)
        items.AddItem(item);
}

void ZEBCompte::AppendScheduleItems(std::vector<ZEBUserEcheancierItem>& items)
{
    const ScheduleAsks asks(*this);
    const ZEBCompteEcheancierPrefs& settings = asks.settings;
    const bool withOperations = asks.withOperations;
    ZEBCompteTotaux* totaux = asks.totaux;
    if (!withOperations && totaux == nullptr)
        return;
    // The operations' items and the latest reconciled date in one walk.
    CPDate start = 0;
    if (!WalkScheduleOperations(settings, withOperations, items, start))
        start = 0;
    if (totaux == nullptr)
        return;
    Str255 name = {};
    GetName(name);
    AppendBalanceAlerts(settings, *totaux, start, name, items);
}

bool ZEBCompte::AppendOrderedScheduleItems(std::vector<ZEBUserEcheancierItem>& items,
                                           std::vector<ZEBEcheancierKey>& keys,
                                           std::shared_ptr<const ZEBEcheancierRun>* shared)
{
    if (shared)
        shared->reset();
    const ScheduleAsks asks(*this);
    const ZEBCompteEcheancierPrefs& settings = asks.settings;
    const bool withOperations = asks.withOperations;
    ZEBCompteTotaux* totaux = asks.totaux;
    if (!withOperations && totaux == nullptr)
        return true;
    std::shared_ptr<const ZEBEcheancierRun> kept;
    CPDate start = 0;
    bool found = false;
    if (!WalkOrderedScheduleOperations(settings, withOperations, kept, start, found)) {
        AppendScheduleItems(items);
        return false;
    }
    if (!found)
        start = 0;
    // The balance alerts, made afresh, come first (their own order kept on a tie).
    if (totaux) {
        std::vector<ZEBUserEcheancierItem> alerts;
        Str255 name = {};
        GetName(name);
        AppendBalanceAlerts(settings, *totaux, start, name, alerts);
        if (!alerts.empty()) {
            CPDateZoneHold zone;
            ZEBEcheancierKeys maker;
            std::vector<UInt32> order;
            std::vector<ZEBEcheancierKey> alertKeys;
            maker.Order(alerts.data(), alerts.size(), order, alertKeys);
            for (UInt32 at : order)
                items.push_back(alerts[at]);
            keys.insert(keys.end(), alertKeys.begin(), alertKeys.end());
        }
    }
    if (kept && shared) {
        *shared = std::move(kept);
    } else if (kept) {
        items.insert(items.end(), kept->items.begin(), kept->items.end());
        keys.insert(keys.end(), kept->keys.begin(), kept->keys.end());
    }
    return true;
}
