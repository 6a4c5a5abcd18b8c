// The detail of the group cash flow: the operations of the module's accounts dated
// (on their effective date, as the curves count them) from the first to the last day
// whose status belongs to the balance kind: 7 final (every status), 6 real (committed
// and reconciled), 4 bank (reconciled). Titled "Final", "Réel" or "En banque".
#pragma once

#include <memory>

#include "core/CPDate.h"
#include "reports/details/ZEBUserDetailFilter.h"

constexpr SInt16 kZEBTresorTitlesList = 350;

class ZEBUserTresorDetailFilter : public ZEBUserModuleDetailFilter {
public:
    ZEBUserTresorDetailFilter(ZEBUserPreferences* group, SInt16 module, SInt16 balanceKind, CPDate first, CPDate last);

    SInt16 GetBalanceKind() const { return GetStatusMask(); }
    CPDate GetFirstDate() const { return mFirst; }
    CPDate GetLastDate() const { return mLast; }
    // "Final", "Réel" or "En banque".
    PString GetTitle() const;
    void GetDescription(PString& out) override;
    // The effective day within the dates.
    bool AcceptsMonth(const Operation& op) override;

private:
    CPDate mFirst;
    CPDate mLast;
};

std::unique_ptr<ZEBUserDetailFilter> MakeTresorDetailFilter(ZEBUserPreferences* group, SInt16 module,
                                                            SInt16 balanceKind, CPDate first, CPDate last);
