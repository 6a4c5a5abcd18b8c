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
bool Listed(const CPArray_T<ZEBUserEcheancierItem>& items, const std::vector<UInt32>& balanceAlerts,
            const ZEBUserEcheancierItem& alert)
{
    for (UInt32 i : balanceAlerts)
        if (SameAlert(items.GetItem(i), alert))
            return true;
    return false;
}

} // namespace

void ZEBCompte::GetScheduleItems(CPArray_T<ZEBUserEcheancierItem>& items)
{
    ZEBCompteEcheancierPrefs settings;
    GetScheduleSettings(settings);

    if (settings.hasSeuilOpPositif || settings.hasSeuilOpNegatif) {
        const auto alert = [&](double amount) {
            return std::fabs(amount) >= 0.0001 &&
                   ((settings.hasSeuilOpPositif && amount > settings.seuilOpPositif) ||
                    (settings.hasSeuilOpNegatif && amount < -settings.seuilOpNegatif));
        };
        ForEachUnreconciledOperation(alert, [&](const Operation& op) {
            const double amount = op.montant;
            ZEBUserEcheancierItem item;
            item.type = 1;
            item.dataID = op.header.dataID;
            item.date = op.status == kOpEngage ? Operation::EffectiveDate(op) : op.date;
            item.status = op.status;
            item.montant = amount;
            PutLabel(op.libelle, item);
            items.AddItem(item);
        });
    }

    if (!settings.hasSeuilSoldePositif && !settings.hasSeuilSoldeNegatif)
        return;
    ZEBCompteTotaux* totaux = GetTotaux();
    if (totaux == nullptr)
        return;
    CPDate start = 0;
    if (!GetLastReconciledDate(start))
        start = 0;
    double startBalance = 0;
    {
        const TresorCumul& bank = totaux->GetBankCurve();
        if (!bank.GetBalanceAt(bank.FindDate(start), startBalance))
            startBalance = 0;
    }
    Str255 name = {};
    GetName(name);
    std::vector<UInt32> balanceAlerts;
    for (UInt32 i = 1; i <= items.GetCount(); ++i)
        if (items.GetItem(i).type == 2)
            balanceAlerts.push_back(i);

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
            items.AddItem(item);
            balanceAlerts.push_back(items.GetCount());
        }
    };
    walk(totaux->GetRealCurve(), 1, false);
    walk(totaux->GetFinalCurve(), 0, true);
}
