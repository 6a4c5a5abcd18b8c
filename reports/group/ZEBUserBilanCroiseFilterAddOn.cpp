#include "reports/group/ZEBUserBilanCroiseFilterAddOn.h"

#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "reports/group/ZEBUserAffectationDetailFilter.h"
#include "storage/CPResourceSet.h"

namespace {

// The record's name when it is there; empty otherwise.
PString NameIn(CPResourceSet* set, ResID id)
{
    if (!set || id == 0 || !set->Exists(id))
        return PString();
    Str255 name = {};
    set->GetName(id, name);
    return PString(name);
}

} // namespace

ZEBUserBilanCroiseFilterAddOn::ZEBUserBilanCroiseFilterAddOn(ZEBUserPreferences* group, ResID category,
                                                             ResID allocation)
    : mGroup(group), mCategories(group ? group->GetCategories() : nullptr), mCategory(category),
      mCategoryName(NameIn(mCategories, category)), mAllocations(group ? group->GetAffectations() : nullptr),
      mAllocation(allocation), mAllocationName(NameIn(mAllocations, allocation))
{
    for (CPResourceSet* set : {mCategories, mAllocations})
        if (set && !IsListeningTo(set))
            set->AttachListener(this);
}

ZEBUserBilanCroiseFilterAddOn::~ZEBUserBilanCroiseFilterAddOn() = default;

void ZEBUserBilanCroiseFilterAddOn::AppendDescription(PString& text)
{
    const auto append = [&text](const PString& name) {
        if (text.GetLength() > 0)
            text += PString::FromUTF8(", ");
        text += name;   // clipped at 255 bytes
    };
    if (mCategory != 0)
        append(mCategoryName);
    if (mAllocation != 0)
        append(mAllocationName);
}

bool ZEBUserBilanCroiseFilterAddOn::Accepts(ZEBGroupAccount& account, ResID category, ResID allocation)
{
    return ZEBMatchesMasterRecord(account.GetCategorySet(), mCategories, category,
                                  mCategory != 0 ? &mCategoryName : nullptr) &&
           ZEBMatchesMasterRecord(account.GetAllocationSet(), mAllocations, allocation,
                                  mAllocation != 0 ? &mAllocationName : nullptr);
}

bool ZEBUserBilanCroiseFilterAddOn::AcceptsOperation(ZEBGroupAccount& account, const Operation& op)
{
    return Accepts(account, op.categorie, op.affectation);
}

bool ZEBUserBilanCroiseFilterAddOn::AcceptsSubOperation(ZEBGroupAccount& account, const Operation&,
                                                        const SousOperation& sop)
{
    return Accepts(account, sop.categorie, sop.affectation);
}

void ZEBUserBilanCroiseFilterAddOn::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32, void*)
{
    if (kind != kCPResourceSetMessage || !broadcaster)
        return;
    if (mCategory != 0 && broadcaster == static_cast<CPBroadcaster*>(mCategories))
        mCategoryName = NameIn(mCategories, mCategory);
    if (mAllocation != 0 && broadcaster == static_cast<CPBroadcaster*>(mAllocations))
        mAllocationName = NameIn(mAllocations, mAllocation);
}

// --- The cells' filters -----------------------------------------------------------------

ZEBUserBilanCroiseMonthsDetailFilter::ZEBUserBilanCroiseMonthsDetailFilter(ZEBUserPreferences* group,
                                                                           UInt8 statusMask, UInt8 side,
                                                                           SInt16 startMonth, SInt16 startYear,
                                                                           SInt16 endMonth, SInt16 endYear)
    : ZEBUserMonthsDetailFilter(group, kZEBBilanCroiseDetailModule, 0, 1, statusMask, side, startMonth, startYear,
                                endMonth, endYear, 2)
{
    SetKind(kUserDetailKindBilan);
}

ZEBUserBilanCroiseDetailFilter::ZEBUserBilanCroiseDetailFilter(ZEBUserPreferences* group, UInt8 statusMask,
                                                               UInt8 side, ResID category, ResID allocation,
                                                               SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                                               SInt16 endYear)
    : ZEBUserBilanCroiseMonthsDetailFilter(group, statusMask, side, startMonth, startYear, endMonth, endYear)
{
    SetAddOn(new ZEBUserBilanCroiseFilterAddOn(group, category, allocation));
}

ZEBUserBilanCroiseCategorieDetailFilter::ZEBUserBilanCroiseCategorieDetailFilter(
    ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, ResID category, SInt16 startMonth, SInt16 startYear,
    SInt16 endMonth, SInt16 endYear)
    : ZEBUserBilanCroiseMonthsDetailFilter(group, statusMask, side, startMonth, startYear, endMonth, endYear)
{
    SetAddOn(new ZEBUserCategorieFilterAddOn(group, category));
}

ZEBUserBilanCroiseAffectationDetailFilter::ZEBUserBilanCroiseAffectationDetailFilter(
    ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, ResID allocation, SInt16 startMonth, SInt16 startYear,
    SInt16 endMonth, SInt16 endYear)
    : ZEBUserBilanCroiseMonthsDetailFilter(group, statusMask, side, startMonth, startYear, endMonth, endYear)
{
    SetAddOn(new ZEBUserAffectationFilterAddOn(group, allocation));
}
