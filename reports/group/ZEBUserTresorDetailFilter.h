// The detail of the group cash flow: the operations of the module's accounts dated
// (on their effective date, as the curves count them) from the first to the last day
// whose status belongs to the balance kind: 7 final (every status), 6 real (committed
// and reconciled), 4 bank (reconciled). Titled "Final", "Réel" or "En banque".
#pragma once

#include <memory>

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"
#include "ui/ZEBDetailFilter.h"

struct Operation;
class ZEBUserPreferences;

constexpr SInt16 kZEBTresorTitlesList = 350;

class ZEBUserTresorDetailFilter : public ZEBDetailFilter {
public:
    ZEBUserTresorDetailFilter(ZEBUserPreferences* group, UInt8 module, SInt16 balanceKind, CPDate first, CPDate last);

    UInt8 GetModule() const { return mModule; }
    SInt16 GetBalanceKind() const { return mKind; }
    CPDate GetFirstDate() const { return mFirst; }
    CPDate GetLastDate() const { return mLast; }
    // "Final", "Réel" or "En banque".
    PString GetTitle() const;
    // Its status and its effective day.
    bool AcceptsOperation(const Operation& op) const;

private:
    ZEBUserPreferences* mGroup;
    UInt8 mModule;
    SInt16 mKind;
    CPDate mFirst;
    CPDate mLast;
};

std::unique_ptr<ZEBDetailFilter> MakeTresorDetailFilter(ZEBUserPreferences* group, UInt8 module, SInt16 balanceKind,
                                                        CPDate first, CPDate last);
