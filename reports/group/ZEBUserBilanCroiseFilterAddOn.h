// The details of the group cross report. ZEBUserBilanCroiseFilterAddOn restricts a
// detail to one master category and one master allocation of the group, matched by
// name in each account; id 0 stands for the operations without one and for those whose
// record has no namesake in the group, as the totals count them. It follows both sets:
// a renamed record is read again, a removed one leaves an empty name (and no operation
// passes for it).
//
// The four filters of the grid's cells: a pair, a category over every allocation, an
// allocation over every category, and everything; each the operations of the accounts
// of module 24 attributed to a range of months, of kind 26 ("Bilan global").
#pragma once

#include "core/CPListener.h"
#include "reports/details/ZEBUserDetailFilter.h"

class CPResourceSet;

constexpr SInt16 kZEBBilanCroiseDetailModule = 24;

class ZEBUserBilanCroiseFilterAddOn : public ZEBDetailFilterAddOn, public CPListener {
public:
    ZEBUserBilanCroiseFilterAddOn(ZEBUserPreferences* group, ResID category, ResID allocation);
    ~ZEBUserBilanCroiseFilterAddOn() override;

    // ", <category>" and ", <allocation>" for those that are not 0.
    void AppendDescription(PString& text) override;
    bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) override;
    bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    bool TestsFiguresOnly() override { return true; }
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    const PString& GetCategoryName() const { return mCategoryName; }
    const PString& GetAllocationName() const { return mAllocationName; }

private:
    bool Accepts(ZEBGroupAccount& account, ResID category, ResID allocation);

    ZEBUserPreferences* mGroup;
    CPResourceSet* mCategories;
    ResID mCategory;
    PString mCategoryName;
    CPResourceSet* mAllocations;
    ResID mAllocation;
    PString mAllocationName;
};

// A range of months of the cross report: module 24, options 0, 1 and 2, kind 26.
class ZEBUserBilanCroiseMonthsDetailFilter : public ZEBUserMonthsDetailFilter {
public:
    ZEBUserBilanCroiseMonthsDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, SInt16 startMonth,
                                         SInt16 startYear, SInt16 endMonth, SInt16 endYear);
};

// One category and one allocation (0 "Non défini").
class ZEBUserBilanCroiseDetailFilter : public ZEBUserBilanCroiseMonthsDetailFilter {
public:
    ZEBUserBilanCroiseDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, ResID category,
                                   ResID allocation, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                   SInt16 endYear);
};

// One category, every allocation.
class ZEBUserBilanCroiseCategorieDetailFilter : public ZEBUserBilanCroiseMonthsDetailFilter {
public:
    ZEBUserBilanCroiseCategorieDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, ResID category,
                                            SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear);
};

// One allocation, every category.
class ZEBUserBilanCroiseAffectationDetailFilter : public ZEBUserBilanCroiseMonthsDetailFilter {
public:
    ZEBUserBilanCroiseAffectationDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side,
                                              ResID allocation, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                              SInt16 endYear);
};

// Everything of the period.
class ZEBUserBilanCroiseTotalDetailFilter : public ZEBUserBilanCroiseMonthsDetailFilter {
public:
    using ZEBUserBilanCroiseMonthsDetailFilter::ZEBUserBilanCroiseMonthsDetailFilter;
};
