// The allocation details of the group: ZEBUserAffectationFilterAddOn restricts a detail
// to one master allocation of the group, matched by name in each account (id 0: the
// operations without allocation and those whose allocation has no namesake in the
// group, as the allocations' totals count them); ZEBUserAffectationDetailFilter is every
// operation of one allocation over every account of the group (kind 37), by date with
// its running total.
#pragma once

#include "reports/details/ZEBUserDetailFilter.h"

constexpr SInt16 kUserDetailKindAffectation = 37;

class CPResourceSet;

// Whether an account's record (0: none) stands for the master record named name, or,
// when name is null, for "Non défini": no record, or one the master set has no
// namesake of.
bool ZEBMatchesMasterRecord(CPResourceSet* own, CPResourceSet* master, ResID id, const PString* name);

class ZEBUserAffectationFilterAddOn : public ZEBDetailFilterAddOn {
public:
    ZEBUserAffectationFilterAddOn(ZEBUserPreferences* group, ResID allocation);
    void AppendDescription(PString& text) override;
    bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) override;
    bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    bool TestsFiguresOnly() override { return true; }
    bool AcceptsAllocation(ZEBGroupAccount& account, ResID allocation);

private:
    ZEBUserPreferences* mGroup;
    ResID mAllocation;
    PString mName;
};

class ZEBUserAffectationDetailFilter : public ZEBUserAffectationFilterAddOn, public ZEBUserModuleDetailFilter {
public:
    ZEBUserAffectationDetailFilter(ZEBUserPreferences* group, ResID allocation);
};
