#include "records/ZEBCategorieModelObject.h"

bool ZEBCategorieModelObject::CountElements(OSType classCode, SInt32& count)
{
    if (classCode != kZEBClassBilanYear)
        return ZEBRecordModelObject::CountElements(classCode, count);
    count = kZEBYearCount;
    return true;
}

bool ZEBCategorieModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassBilanYear)
        return ZEBRecordModelObject::GetElement(classCode, index, element);
    if (!ZEBIsYearIndex(index))
        return false;
    element = std::make_unique<ZEBBilanYearModelObject>(this, mTotals, GetRecordId(), CPYear(index));
    return true;
}

bool ZEBCategorieModelObject::GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassBilanYear)
        return ZEBRecordModelObject::GetElementByName(classCode, name, element);
    return GetElement(classCode, CPStringToInt(name), element);
}

bool ZEBPosteModelObject::CountElements(OSType classCode, SInt32& count)
{
    if (classCode != kZEBClassBudgetYear)
        return ZEBRecordModelObject::CountElements(classCode, count);
    count = kZEBYearCount;
    return true;
}

bool ZEBPosteModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassBudgetYear)
        return ZEBRecordModelObject::GetElement(classCode, index, element);
    if (!ZEBIsYearIndex(index))
        return false;
    element = std::make_unique<ZEBBudgetYearModelObject>(this, mTotals, GetRecordId(), CPYear(index));
    return true;
}

bool ZEBPosteModelObject::GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassBudgetYear)
        return ZEBRecordModelObject::GetElementByName(classCode, name, element);
    return GetElement(classCode, CPStringToInt(name), element);
}
