#include "reports/details/ZEBUserBudgetDetailFilter.h"

#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"

ZEBUserPosteFilterAddOn::ZEBUserPosteFilterAddOn(ZEBUserPreferences* group, ResID item) : mGroup(group), mItem(item)
{
    if (item == 0 || !group || !group->GetPostes() || !group->GetPostes()->Exists(item))
        return;
    Str255 name = {};
    group->GetPostes()->GetName(item, name);
    mName = PString(name);
}

void ZEBUserPosteFilterAddOn::AppendDescription(PString& text)
{
    if (mName.GetLength() == 0)
        return;
    text += PString::FromUTF8(", ");
    text += mName;
}

bool ZEBUserPosteFilterAddOn::AcceptsCategory(ZEBGroupAccount& account, ResID category)
{
    Str255 name = {};
    if (!mGroup || category == 0 || !account.GetCategoryName(category, name))
        return false;
    ResID item = 0;
    if (!mGroup->FindCategoryBudgetItem(name, item) || item == 0)
        return false;
    return mItem == 0 || item == mItem;
}

bool ZEBUserPosteFilterAddOn::AcceptsOperation(ZEBGroupAccount& account, const Operation& op)
{
    return AcceptsCategory(account, op.categorie);
}

bool ZEBUserPosteFilterAddOn::AcceptsSubOperation(ZEBGroupAccount& account, const Operation&, const SousOperation& sop)
{
    return AcceptsCategory(account, sop.categorie);
}

ZEBUserBudgetPosteMonthDetailFilter::ZEBUserBudgetPosteMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                         UInt8 statusMask, UInt8 side, ResID item,
                                                                         SInt16 month, SInt16 year, SInt16 option2)
    : ZEBUserMonthDetailFilter(group, kUserDetailModuleBudget, option0, 1, statusMask, side, month, year, option2)
{
    SetAddOn(new ZEBUserPosteFilterAddOn(group, item));
}

ZEBUserBudgetPosteMonthsDetailFilter::ZEBUserBudgetPosteMonthsDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                           UInt8 statusMask, UInt8 side, ResID item,
                                                                           SInt16 startMonth, SInt16 startYear,
                                                                           SInt16 endMonth, SInt16 endYear,
                                                                           SInt16 option2)
    : ZEBUserMonthsDetailFilter(group, kUserDetailModuleBudget, option0, 1, statusMask, side, startMonth, startYear,
                                endMonth, endYear, option2)
{
    SetAddOn(new ZEBUserPosteFilterAddOn(group, item));
}

ZEBUserBudgetPostesMonthDetailFilter::ZEBUserBudgetPostesMonthDetailFilter(ZEBUserPreferences* group, SInt16 option0,
                                                                           UInt8 statusMask, UInt8 side,
                                                                           SInt16 month, SInt16 year, SInt16 option2)
    : ZEBUserMonthDetailFilter(group, kUserDetailModuleBudget, option0, 1, statusMask, side, month, year, option2)
{
    SetAddOn(new ZEBUserPosteFilterAddOn(group, 0));
}

ZEBUserBudgetPostesMonthsDetailFilter::ZEBUserBudgetPostesMonthsDetailFilter(ZEBUserPreferences* group,
                                                                             SInt16 option0, UInt8 statusMask,
                                                                             UInt8 side, SInt16 startMonth,
                                                                             SInt16 startYear, SInt16 endMonth,
                                                                             SInt16 endYear, SInt16 option2)
    : ZEBUserMonthsDetailFilter(group, kUserDetailModuleBudget, option0, 1, statusMask, side, startMonth, startYear,
                                endMonth, endYear, option2)
{
    SetAddOn(new ZEBUserPosteFilterAddOn(group, 0));
}

ZEBUserPosteDetailFilter::ZEBUserPosteDetailFilter(ZEBUserPreferences* group, ResID item, UInt8 statusMask,
                                                   UInt8 side)
    : ZEBUserPosteFilterAddOn(group, item),
      ZEBUserModuleDetailFilter(group, 2, 0, 1, statusMask, side, 2)
{
    SetAddOn(this, false);
    SetSortColumn(2);
}
