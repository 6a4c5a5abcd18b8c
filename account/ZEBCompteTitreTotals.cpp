// The securities part of an account's totals for a period: the totals by status of one
// security and the results of the average purchase price method.
#include "account/ZEBCompteTotaux.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"

namespace {

constexpr double kTiny = 1e-4;

// The factor that brings a quantity of that date to the units of the period's end.
double SplitRatio(const Titre& titre, CPDate date, CPDate end)
{
    if (titre.nbOfSplits <= 0)
        return 1;
    SInt32 from = 0, to = 0;
    if (!Titre::SplitFactorsBetween(titre, date, end, from, to) || from == 0 || to == 0)
        return 1;
    return double(to) / double(from);
}

using Move = ZEBCompteTotaux::TitreMove;

// A day as a number that orders days (local calendar, as the dates compare).
SInt32 DayKey(CPDate date) { return SInt32(CPGetYear(date)) * 10000 + CPGetMonth(date) * 100 + CPGetDay(date); }

// The days of a period as keys; an open end is no bound.
struct PeriodDays {
    SInt32 begin, end;
    explicit PeriodDays(const PeriodRec& period)
        : begin(period.begin != 0 ? DayKey(period.begin) : std::numeric_limits<SInt32>::min()),
          end(period.end != 0 ? DayKey(period.end) : std::numeric_limits<SInt32>::max())
    {
    }
};

bool ReadTitre(ZEBCompte& account, ResID id, Titre& titre)
{
    ZEBCompteTitresSet* titres = account.GetTitres();
    return titres && id != 0 && titres->Exists(id) && titres->SafeReadRecord(id, titre);
}

}  // namespace

const std::vector<ZEBCompteTotaux::TitreMove>& ZEBCompteTotaux::TitreMovesOf(ResID id)
{
    // One walk of the operations for every security of the account, kept until an
    // operation or a security changes.
    if (!mTitreMovesValid) {
        mTitreMoves.clear();
        mTitreMovesValid = true;
        Operation op;
        UInt32 opId = 0;
        for (bool more = mAccount.FirstOperation(op, opId); more; more = mAccount.NextOperation(op, opId))
            if (op.isATitre && op.titre != 0 && op.status <= kOpPointe)
                mTitreMoves[op.titre].push_back({op.date, DayKey(op.date), op.status, op.quantity, op.montant});
        // In date order; a stable sort keeps the store's order within a day.
        for (auto& [key, moves] : mTitreMoves)
            std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.day < b.day; });
    }
    static const std::vector<TitreMove> kNone;
    const auto found = mTitreMoves.find(id);
    return found != mTitreMoves.end() ? found->second : kNone;
}

void ZEBCompteTotaux::ForEachTitreMove(ResID id, const Titre& titre, const PeriodRec& period,
                                       const std::function<void(const TitreMove&, bool before)>& visit)
{
    const PeriodDays days(period);
    for (const Move& raw : TitreMovesOf(id)) {
        if (raw.day > days.end)
            break;   // after the period: ignored
        const Move m{raw.date, raw.day, raw.status, raw.quantity * SplitRatio(titre, raw.date, period.end),
                     raw.amount};
        visit(m, m.day < days.begin);
    }
}

bool ZEBCompteTotaux::GetTitreTotals(const PeriodRec& period, ResID id, TitreTotalValues& out)
{
    out = TitreTotalValues();
    Titre titre;
    if (!ReadTitre(mAccount, id, titre))
        return false;
    const double startRatio = SplitRatio(titre, 0, period.end);
    out.quantiteInitiale.pointe = titre.initialQuantity * startRatio;
    out.soldeInitial.pointe = titre.initialSolde;
    ForEachTitreMove(id, titre, period, [&](const Move& m, bool before) {
        if (before) {
            out.quantiteInitiale.AddByStatus(m.status, m.quantity);
            out.soldeInitial.AddByStatus(m.status, m.amount);
        } else if (m.amount >= 0) {
            out.quantiteAchetee.AddByStatus(m.status, std::fabs(m.quantity));
            out.totalAchats.AddByStatus(m.status, m.amount);
        } else {
            out.quantiteVendue.AddByStatus(m.status, std::fabs(m.quantity));
            out.totalVentes.AddByStatus(m.status, -m.amount);
        }
    });
    const double quote = titre.coursVente != 0 ? double(titre.coursVente) : double(titre.coursAchat);
    // The quote is of its own date: brought to the period's end units.
    const double quoteRatio = titre.dateMAJ != 0 ? SplitRatio(titre, period.end, titre.dateMAJ) : 1;
    const double endQuote = quote * quoteRatio;
    auto each = [&](double MontantSet::*part) {
        const double q = out.quantiteInitiale.*part + out.quantiteAchetee.*part - out.quantiteVendue.*part;
        const double s = out.soldeInitial.*part + out.totalAchats.*part - out.totalVentes.*part;
        out.quantite.*part = q;
        out.solde.*part = s;
        out.plusValue.*part = endQuote != 0 ? q * endQuote - s : 0;
    };
    each(&MontantSet::prevu);
    each(&MontantSet::engage);
    each(&MontantSet::pointe);
    return true;
}

bool ZEBCompteTotaux::GetTitreResults(const PeriodRec& period, ResID id, TitreResults& out, bool planned,
                                      bool committed, bool reconciled)
{
    out = TitreResults();
    Titre titre;
    if (!ReadTitre(mAccount, id, titre))
        return false;
    double quantity = titre.initialQuantity * SplitRatio(titre, 0, period.end);
    double price = std::fabs(quantity) < kTiny ? 0 : titre.initialPAMP / SplitRatio(titre, 0, period.end);
    double cost = quantity * price;
    double soldCost = 0;
    bool started = false;
    ForEachTitreMove(id, titre, period, [&](const Move& m, bool before) {
        const bool shown = (m.status == kOpPrevu && planned) || (m.status == kOpEngage && committed) ||
                           (m.status == kOpPointe && reconciled);
        if (!shown)
            return;
        const bool inPeriod = !before;
        if (inPeriod && !started) {
            out.startPAMP = price;
            started = true;
        }
        const double q = std::fabs(m.quantity);
        if (m.amount >= 0) {
            cost += m.amount;
            quantity += q;
            price = std::fabs(quantity) < kTiny ? 0 : cost / quantity;
        } else {
            if (inPeriod) {
                out.fiscalGain += -m.amount - q * price;
                soldCost += q * price;
            }
            quantity -= q;
            cost = quantity * price;
            if (std::fabs(quantity) < kTiny) {
                quantity = 0;
                cost = 0;
                price = 0;
            }
        }
    });
    if (!started)
        out.startPAMP = price;
    out.endPAMP = price;
    if (std::fabs(out.fiscalGain) >= kTiny && std::fabs(soldCost) >= kTiny)
        out.gainPercent = float(out.fiscalGain * 100 / soldCost);
    return true;
}
