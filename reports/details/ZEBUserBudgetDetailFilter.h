// The detail filters of the group budget: the operations (module 8) attributed to a
// month or a run of months whose category (matched by name with the group's) is
// placed under one budget item, or under any of them; and the whole story of one
// budget item over every account (ZEBUserPosteDetailFilter).
#pragma once

#include "reports/details/ZEBUserDetailFilter.h"

constexpr SInt16 kUserDetailModuleBudget = 8;

// The operations under one budget item (0: under any budget item).
class ZEBUserPosteFilterAddOn : public ZEBDetailFilterAddOn {
public:
    ZEBUserPosteFilterAddOn(ZEBUserPreferences* group, ResID item);
    void AppendDescription(PString& text) override;
    bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) override;
    bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    bool TestsFiguresOnly() override { return true; }
    bool AcceptsCategory(ZEBGroupAccount& account, ResID category);

private:
    ZEBUserPreferences* mGroup;
    ResID mItem;
    PString mName;
};

class ZEBUserBudgetPosteMonthDetailFilter : public ZEBUserMonthDetailFilter {
public:
    ZEBUserBudgetPosteMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                        ResID item, SInt16 month, SInt16 year, SInt16 option2);
};
class ZEBUserBudgetPosteMonthsDetailFilter : public ZEBUserMonthsDetailFilter {
public:
    ZEBUserBudgetPosteMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                         ResID item, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                         SInt16 endYear, SInt16 option2);
};
// Every budget item together.
class ZEBUserBudgetPostesMonthDetailFilter : public ZEBUserMonthDetailFilter {
public:
    ZEBUserBudgetPostesMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                         SInt16 month, SInt16 year, SInt16 option2);
};
class ZEBUserBudgetPostesMonthsDetailFilter : public ZEBUserMonthsDetailFilter {
public:
    ZEBUserBudgetPostesMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0, UInt8 statusMask, UInt8 side,
                                          SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                          SInt16 option2);
};

// One budget item over every account of the group (module 2), sorted by date.
class ZEBUserPosteDetailFilter : public ZEBUserPosteFilterAddOn, public ZEBUserModuleDetailFilter {
public:
    ZEBUserPosteDetailFilter(ZEBUserPreferences* group, ResID item, UInt8 statusMask, UInt8 side);
};
