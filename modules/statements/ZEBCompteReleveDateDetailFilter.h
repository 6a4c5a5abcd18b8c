// The filters of the operations behind a figure of the statements table: the account's
// reconciled operations up to a day (a balance), and the operations of one statement
// (by side, optionally of one payment mode).
#pragma once

#include "core/CPDate.h"
#include "records/Operation.h"
#include "records/RecordTypes.h"
#include "modules/list/ZEBCompteListDetailFilter.h"

class ZEBCompte;

// A statement number cut to its five characters, zero-padded.
void ZEBCopyReleveNumber(Releve& to, ConstStr255Param from);

// The operations behind a balance of the account: the reconciled, non-fictive ones
// reconciled up to a day (inclusive); or, behind a day or a range of days of the
// cash-flow curves, those of the statuses of the mask (7 final, 6 real, 4 bank) whose
// effective date, as the curves count it, falls within the days, with the occurrences
// the forecast adds on those days when the final balance shows them.
class ZEBCompteTresorDetailFilter : public ZEBCompteOperationFilter {
public:
    ZEBCompteTresorDetailFilter(ZEBCompte& account, CPDate until)
        : ZEBCompteOperationFilter(account, kDetailReconciled), mUntil(until)
    {
    }
    // One day when last is 0 or before first.
    ZEBCompteTresorDetailFilter(ZEBCompte& account, UInt8 statusMask, CPDate first, CPDate last);
    // 0 for a day or a range.
    CPDate GetUntil() const { return mUntil; }
    bool IsPeriod() const { return mFirst != 0; }
    CPDate GetFirstDate() const { return mFirst; }
    CPDate GetLastDate() const { return mLast; }
    bool Matches(UInt32 id, const Operation& op) const override;
    // The automatic operations' occurrences on the days, and the simulations' with them;
    // only for the days of the final balance (every status).
    void SetForecast(bool automatic, bool simulations);
    bool HasForecast() const override { return mAutomatic && IsPeriod() && GetStatusMask() == kDetailAllStatuses; }
    bool WithSimulations() const { return mSimulations; }
    void CollectForecast(std::vector<ZEBTresorForecastItem>& out) const override;

private:
    CPDate mUntil = 0;
    CPDate mFirst = 0, mLast = 0;
    bool mAutomatic = false, mSimulations = false;
};

// The reconciled, non-fictive operations of one statement between its dates. Side 0
// debits, 1 credits, 2 both; mode 0 any.
class ZEBCompteReleveDateDetailFilter : public ZEBCompteOperationFilter {
public:
    ZEBCompteReleveDateDetailFilter(ZEBCompte& account, SInt16 side, ConstStr255Param number, CPDate first,
                                    CPDate last, ResID mode);
    SInt16 GetSide() const { return mSide; }
    ResID GetMode() const { return mMode; }
    bool Matches(UInt32 id, const Operation& op) const override;

private:
    SInt16 mSide;
    Releve mNumber;
    CPDate mFirst, mLast;
    ResID mMode;
};
