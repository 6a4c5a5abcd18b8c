// The operations behind a figure of an account's category or allocation report: those
// of the statuses of the mask, dated (or attributed, when the totals key so) within
// the months, whose category (or allocation), or one of whose sub-operations', is one
// the figure counts, on the figure's side (0 expenses, 1 income, 2 both).
#pragma once

#include <functional>

#include "modules/list/ZEBCompteListDetailFilter.h"

class ZEBCompteReportDetailFilter : public ZEBCompteRecordDetailFilter {
public:
    enum class Field : UInt8 { Category, Allocation };
    // counts: whether a record id is one the figure counts.
    ZEBCompteReportDetailFilter(ZEBCompte& account, UInt8 statusMask, UInt8 side, Field field, SInt16 startMonth,
                                SInt16 startYear, SInt16 endMonth, SInt16 endYear, bool byAttribution,
                                std::function<bool(ResID)> counts);
    Field GetField() const { return mField; }
    // The first and last months as year * 12 + month - 1.
    SInt32 GetFirstMonth() const { return mFirst; }
    SInt32 GetLastMonth() const { return mLast; }
    bool Matches(UInt32 id, const Operation& op) const override;

protected:
    bool Carries(const Operation& op) const override;
    bool SubCarries(const SousOperation& sop) const override;
    bool TestsSubOperations() const override { return true; }

private:
    Field mField;
    SInt32 mFirst, mLast;
    bool mByAttribution;
    std::function<bool(ResID)> mCounts;
};
