#include "reports/totalizers/ZEBOperationTotalizer.h"

#include <cmath>
#include <cstdlib>

#include "core/CPDate.h"
#include "group/ZEBGroupAccount.h"
#include "records/OperationOrdering.h"

void ZEBAddShare(ExtMontantSet& amounts, UInt8 status, double amount)
{
    if (status > kOpPointe)
        return;
    amounts.AddByStatus(status, amount >= 0, amount);
}

bool ZEBIsNegligible(const ExtMontantSet& a)
{
    for (double v : {a.depense.prevu, a.depense.engage, a.depense.pointe, a.recette.prevu, a.recette.engage,
                     a.recette.pointe})
        if (std::fabs(v) >= 1e-4)
            return false;
    return true;
}

ExtMontantSet* ZEBWalkCells::Probe(UInt64 key)
{
    if (mSlots.empty())
        return nullptr;
    for (size_t i = Hash(key);; i = (i + 1) & (mSlots.size() - 1)) {
        const UInt32 at = mSlots[i];
        if (at == 0)
            return nullptr;
        if (mCells[at - 1].key == key) {
            mLast = at;
            return &mCells[at - 1].amounts;
        }
    }
}

ZEBOperationTotalizer::ZEBOperationTotalizer() = default;
ZEBOperationTotalizer::~ZEBOperationTotalizer() = default;

void ZEBOperationTotalizer::ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) {}

void ZEBOperationTotalizer::BroadcastChanged() { NotifyListeners(kZEBTotalizerMessage, kTotalizerChanged, nullptr); }

void ZEBOperationTotalizer::SetWholeOperations(bool whole)
{
    if (whole == mWhole)
        return;
    mWhole = whole;
    Reset();
    BroadcastChanged();
}

bool ZEBOperationTotalizer::AcceptsOperation(ZEBGroupAccount&, const Operation&) { return true; }
bool ZEBOperationTotalizer::AcceptsSubOperation(ZEBGroupAccount&, const Operation&, const SousOperation&)
{
    return true;
}
bool ZEBOperationTotalizer::AcceptsAccount(ZEBGroupAccount&) { return true; }

void ZEBOperationTotalizer::AttributionMonth(const Operation& op, const SousOperation* sop, SInt16& month,
                                             SInt16& year)
{
    auto valid = [](CPMonth m) { return m >= 1 && m <= 12; };
    const CPMonth m = sop && valid(sop->mois) ? sop->mois : valid(op.mois) ? op.mois : CPMonth(CPGetMonth(op.date));
    month = SInt16(m);
    year = SInt16(YearOfOperationMonth(m, op.date));
}

void ZEBOperationTotalizer::AddOperation(ZEBGroupAccount& account, const Operation& op, bool quiet)
{
    ZEBTotalizerShare share{};
    if (AcceptsOperation(account, op) && OperationShare(account, op, share))
        Count(share, 1, quiet);
}

void ZEBOperationTotalizer::RemoveOperation(ZEBGroupAccount& account, const Operation& op, bool quiet)
{
    ZEBTotalizerShare share{};
    if (AcceptsOperation(account, op) && OperationShare(account, op, share))
        Count(share, -1, quiet);
}

void ZEBOperationTotalizer::ModifyOperation(ZEBGroupAccount& account, const Operation& before, const Operation& after)
{
    ZEBTotalizerShare a{}, b{};
    const bool had = AcceptsOperation(account, before) && OperationShare(account, before, a);
    const bool has = AcceptsOperation(account, after) && OperationShare(account, after, b);
    Move(had ? &a : nullptr, has ? &b : nullptr);
}

void ZEBOperationTotalizer::AddSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                                            bool quiet)
{
    ZEBTotalizerShare share{};
    if (AcceptsSubOperation(account, op, sop) && SubOperationShare(account, op, sop, share))
        Count(share, 1, quiet);
    // The operation's own part gave that amount up (the message holds the operation after).
    AdjustRemainder(account, op, SubOperationAmount(sop), -1, quiet);
}

void ZEBOperationTotalizer::AdjustRemainder(ZEBGroupAccount& account, const Operation& op, double amount,
                                            double sign, bool quiet)
{
    if (mWalking || amount == 0)
        return;
    ZEBTotalizerShare share{};
    if (AcceptsOperation(account, op) && OperationShare(account, op, share)) {
        share.amount = amount;
        Count(share, sign, quiet);
    }
}

void ZEBOperationTotalizer::RemoveSubOperation(ZEBGroupAccount& account, const Operation& op,
                                               const SousOperation& sop, bool quiet)
{
    ZEBTotalizerShare share{};
    if (AcceptsSubOperation(account, op, sop) && SubOperationShare(account, op, sop, share))
        Count(share, -1, quiet);
    AdjustRemainder(account, op, SubOperationAmount(sop), 1, quiet);
}

void ZEBOperationTotalizer::ModifySubOperation(ZEBGroupAccount& account, const Operation& op,
                                               const SousOperation& before, const SousOperation& after)
{
    ZEBTotalizerShare a{}, b{};
    const bool had = AcceptsSubOperation(account, op, before) && SubOperationShare(account, op, before, a);
    const bool has = AcceptsSubOperation(account, op, after) && SubOperationShare(account, op, after, b);
    Move(had ? &a : nullptr, has ? &b : nullptr);
    AdjustRemainder(account, op, SubOperationAmount(after) - SubOperationAmount(before), -1, false);
}

void ZEBOperationTotalizer::Walk(ZEBGroupAccount& account, bool add)
{
    // Whole operations: their remainders are as they stand.
    const bool walking = mWalking;
    mWalking = true;
    // The months and years of the days met stay known from walk to walk in one zone.
    mWalkDays.Prepare();
    const bool direct = CountsWalkedRecords();
    if (direct)
        WalkStarts();
    try {
        const ZEBRecordFiguresList* figures = direct && CountsWalkedFigures() ? account.GetRecordFigures() : nullptr;
        if (figures) {
            CountWalkedFigures(account, *figures, add);
        } else {
            account.ForEachStoredOperation(StoredFields(), [&](const Operation& op, const std::vector<SousOperation>& subs) {
                if (direct) {
                    CountWalked(account, op, subs, add);
                } else if (add) {
                    AddOperation(account, op, true);
                    if (op.sousOpsNbr > 0)
                        for (const SousOperation& sop : subs)
                            AddSubOperation(account, op, sop, true);
                } else {
                    if (op.sousOpsNbr > 0)
                        for (const SousOperation& sop : subs)
                            RemoveSubOperation(account, op, sop, true);
                    RemoveOperation(account, op, true);
                }
            });
        }
    } catch (...) {
        if (direct)
            WalkEnds();
        mWalking = walking;
        throw;
    }
    if (direct)
        WalkEnds();
    mWalking = walking;
}

void ZEBOperationTotalizer::AddAllOperations(ZEBGroupAccount& account, bool quiet)
{
    Walk(account, true);
    if (!quiet)
        NotifyListeners(kZEBTotalizerMessage, kTotalizerAccountDone, &account);
}

void ZEBOperationTotalizer::RemoveAllOperations(ZEBGroupAccount& account, bool quiet)
{
    Walk(account, false);
    if (!quiet)
        NotifyListeners(kZEBTotalizerMessage, kTotalizerAccountDone, &account);
}

void ZEBOperationTotalizer::ResetAndNotify()
{
    Reset();
    BroadcastChanged();
}
