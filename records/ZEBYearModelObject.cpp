#include "records/ZEBYearModelObject.h"

namespace {

bool IsMonthClass(OSType classCode)
{
    return classCode == kZEBClassBilanMonth || classCode == kZEBClassFiltresMonth ||
           classCode == kZEBClassBudgetMonth;
}

bool IsMonth(SInt32 index)
{
    return index >= 1 && index <= 12;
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

ZEBBilanYearModelObject::ZEBBilanYearModelObject(CPModelObject* parent, ZEBTotauxSource& totals,
                                                 CPResID categoryId, CPYear year)
    : ZEBYearModelObject(parent, year, kZEBClassBilanYear), mTotals(totals), mCategoryId(categoryId)
{
}

bool ZEBBilanYearModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassBilanMonth || !IsMonth(index))
        return ZEBYearModelObject::GetElement(classCode, index, element);
    ExtMontantSet amounts;
    mTotals.GetCatTotal(mCategoryId, CPMonth(index), GetYear(), amounts);
    element = std::make_unique<ZEBBilanMonthModelObject>(this, amounts, CPMonth(index), GetYear());
    return true;
}

ZEBFiltresYearModelObject::ZEBFiltresYearModelObject(CPModelObject* parent, ZEBTotauxSource& totals,
                                                     CPResID filterId, CPYear year)
    : ZEBYearModelObject(parent, year, kZEBClassFiltresYear), mTotals(totals), mFilterId(filterId)
{
}

bool ZEBFiltresYearModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassFiltresMonth || !IsMonth(index))
        return ZEBYearModelObject::GetElement(classCode, index, element);
    ExtMontantSet amounts;
    mTotals.GetFilterTotal(mFilterId, CPMonth(index), GetYear(), amounts);
    element = std::make_unique<ZEBFiltresMonthModelObject>(this, amounts, CPMonth(index), GetYear());
    return true;
}

ZEBBudgetYearModelObject::ZEBBudgetYearModelObject(CPModelObject* parent, ZEBTotauxSource& totals,
                                                   CPResID posteId, CPYear year)
    : ZEBYearModelObject(parent, year, kZEBClassBudgetYear), mTotals(totals), mPosteId(posteId)
{
}

bool ZEBBudgetYearModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassBudgetMonth || !IsMonth(index))
        return ZEBYearModelObject::GetElement(classCode, index, element);
    ExtMontantSet amounts;
    mTotals.GetPosteTotal(mPosteId, CPMonth(index), GetYear(), amounts);
    element = std::make_unique<ZEBBudgetMonthModelObject>(this, amounts, CPMonth(index), GetYear(), mTotals,
                                                          mPosteId);
    return true;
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
