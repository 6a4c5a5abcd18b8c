#include "records/models/ZEBFiltresSetModelObject.h"

bool ZEBFiltresSetModelObject::CountElements(OSType classCode, SInt32& count)
{
    if (classCode != kFilterClass)
        return CPResourceModelObject::CountElements(classCode, count);
    if (!RecordExists())
        return false;
    count = GetSet().CountSub(GetRecordId());
    return true;
}

bool ZEBFiltresSetModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kFilterClass)
        return CPResourceModelObject::GetElement(classCode, index, element);
    if (!RecordExists() || index < 1 || index > INT16_MAX)
        return false;
    auto filter = std::make_unique<ZEBFiltreModelObject>(this, GetSet(), GetRecordId(), mFilters, mTotals,
                                                         CPAtPosition{SInt16(index)});
    if (filter->GetRecordId() == 0)
        return false;
    element = std::move(filter);
    return true;
}

bool ZEBFiltresSetModelObject::GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element)
{
    if (classCode != kFilterClass)
        return CPResourceModelObject::GetElementByName(classCode, name, element);
    if (!RecordExists())
        return false;
    auto filter = std::make_unique<ZEBFiltreModelObject>(this, GetSet(), GetRecordId(), mFilters, mTotals, name);
    if (filter->GetRecordId() == 0)
        return false;
    element = std::move(filter);
    return true;
}
