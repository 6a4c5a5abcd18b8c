#include "records/models/ZEBYearModelObject.h"

namespace {

bool IsMonthClass(OSType classCode)
{
    return classCode == kZEBClassBilanMonth || classCode == kZEBClassFiltresMonth ||
           classCode == kZEBClassBudgetMonth;
}

}  // namespace

bool ZEBIsYearIndex(SInt32 index)
{
    return index >= 1 && index <= kZEBYearCount;
}

ZEBYearModelObject::ZEBYearModelObject(CPModelObject* parent, CPYear year, OSType classCode)
    : CPTempModelObject(parent, classCode), mYear(year)
{
}

void ZEBYearModelObject::GetName(PString& name)
{
    name = CPIntToString(mYear);
}

bool ZEBYearModelObject::GetIndex(SInt32& index)
{
    index = mYear;
    return true;
}

bool ZEBYearModelObject::CountElements(OSType classCode, SInt32& count)
{
    if (!IsMonthClass(classCode))
        return CPTempModelObject::CountElements(classCode, count);
    count = 12;
    return true;
}

bool ZEBYearModelObject::GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element)
{
    if (!IsMonthClass(classCode))
        return CPTempModelObject::GetElementByName(classCode, name, element);
    for (SInt16 m = 1; m <= 12; ++m) {
        if (CPEqualStringsOptions(CPGetMonthName(m), name, false, false))
            return GetElement(classCode, m, element);
    }
    return false;
}

bool ZEBYearModelObject::GetProperty(OSType property, CPModelValue& value)
{
    if (property == kZEBPropYear) {
        value.SetInteger(mYear);
        return true;
    }
    return CPTempModelObject::GetProperty(property, value);
}

ZEBMonthModelObject::ZEBMonthModelObject(CPModelObject* parent, const ExtMontantSet& value, CPMonth month,
                                         CPYear year, OSType classCode)
    : ZEBMontantDepRecPrevEngPointe(parent, value, classCode), mMonth(month), mYear(year)
{
}

void ZEBMonthModelObject::GetName(PString& name)
{
    name = CPGetMonthName(SInt16(mMonth));
}

bool ZEBMonthModelObject::GetIndex(SInt32& index)
{
    index = mMonth;
    return true;
}

bool ZEBMonthModelObject::GetProperty(OSType property, CPModelValue& value)
{
    if (property == kZEBPropYear) {
        value.SetInteger(mYear);
        return true;
    }
    if (property == kZEBPropMonth) {
        value.SetInteger(mMonth);
        return true;
    }
    return ZEBMontantDepRecPrevEngPointe::GetProperty(property, value);
}

ZEBBudgetMonthModelObject::ZEBBudgetMonthModelObject(CPModelObject* parent, const ExtMontantSet& value,
                                                     CPMonth month, CPYear year, ZEBTotauxSource& totals,
                                                     CPResID posteId)
    : ZEBMonthModelObject(parent, value, month, year, kZEBClassBudgetMonth), mTotals(totals), mPosteId(posteId)
{
}

bool ZEBBudgetMonthModelObject::GetProperty(OSType property, CPModelValue& value)
{
    if (property == kZEBPropBudget) {
        value.SetNumber(mTotals.GetBudgetAmount(mPosteId, GetMonth(), GetYear()));
        return true;
    }
    return ZEBMonthModelObject::GetProperty(property, value);
}

bool ZEBBudgetMonthModelObject::SetProperty(OSType property, const CPModelValue& value)
{
    double amount = 0;
    if (property != kZEBPropBudget || !value.GetNumber(amount))
        return false;
    mTotals.SetBudgetAmount(mPosteId, GetMonth(), GetYear(), amount);
    return true;
}
