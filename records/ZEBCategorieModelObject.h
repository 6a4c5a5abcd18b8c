// Model objects of categories ('Cate', account and group) and budget items ('Post',
// group), which lead on to the years of the category report ('AnnB') and of the budget
// ('AnnD'). Years are not bounded: the count is 65535 and the index is the year itself;
// by name the year is the name read as a number.
#pragma once

#include "records/ZEBRecordModelObject.h"
#include "records/ZEBYearModelObject.h"

// A record whose elements of class kYearClass are its years (Year nodes over totals).
template <OSType kClass, OSType kYearClass, class Year>
class ZEBYearsRecordModelObject_T : public ZEBRecordModelObject_T<kClass> {
public:
    // totals: the document's totals (not owned).
    template <class Selector>
    ZEBYearsRecordModelObject_T(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                                ZEBTotauxSource& totals, Selector selector)
        : ZEBRecordModelObject_T<kClass>(parent, set, std::move(descriptor), selector), mTotals(totals)
    {
    }

    bool CountElements(OSType classCode, SInt32& count) override
    {
        if (classCode != kYearClass)
            return ZEBRecordModelObject::CountElements(classCode, count);
        count = kZEBYearCount;
        return true;
    }
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override
    {
        if (classCode != kYearClass)
            return ZEBRecordModelObject::GetElement(classCode, index, element);
        if (!ZEBIsYearIndex(index))
            return false;
        element = std::make_unique<Year>(this, mTotals, this->GetRecordId(), CPYear(index));
        return true;
    }
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override
    {
        if (classCode != kYearClass)
            return ZEBRecordModelObject::GetElementByName(classCode, name, element);
        return GetElement(classCode, CPStringToInt(name), element);
    }

private:
    ZEBTotauxSource& mTotals;
};

// set: the document's 'CATE'.
class ZEBCategorieModelObject
    : public ZEBYearsRecordModelObject_T<'Cate', kZEBClassBilanYear, ZEBBilanYearModelObject> {
public:
    using ZEBYearsRecordModelObject_T::ZEBYearsRecordModelObject_T;
};

// set: the group's 'PBDG'.
class ZEBPosteModelObject : public ZEBYearsRecordModelObject_T<'Post', kZEBClassBudgetYear, ZEBBudgetYearModelObject> {
public:
    using ZEBYearsRecordModelObject_T::ZEBYearsRecordModelObject_T;
};
