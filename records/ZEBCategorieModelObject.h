// Model objects of categories ('Cate', account and group) and budget items ('Post',
// group), which lead on to the years of the category report ('AnnB') and of the budget
// ('AnnD'). Years are not bounded: the count is 65535 and the index is the year itself;
// by name the year is the name read as a number.
#pragma once

#include "records/ZEBRecordModelObject.h"
#include "records/ZEBYearModelObject.h"

class ZEBCategorieModelObject : public ZEBRecordModelObject {
public:
    static constexpr OSType kClassCode = 'Cate';

    // set: the document's 'CATE'; totals: the document's totals (not owned).
    template <class Selector>
    ZEBCategorieModelObject(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                            ZEBTotauxSource& totals, Selector selector)
        : ZEBRecordModelObject(parent, set, std::move(descriptor), selector, kClassCode), mTotals(totals)
    {
    }

    bool CountElements(OSType classCode, SInt32& count) override;
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override;

private:
    ZEBTotauxSource& mTotals;
};

class ZEBPosteModelObject : public ZEBRecordModelObject {
public:
    static constexpr OSType kClassCode = 'Post';

    // set: the group's 'PBDG'; totals: the group's totals (not owned).
    template <class Selector>
    ZEBPosteModelObject(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                        ZEBTotauxSource& totals, Selector selector)
        : ZEBRecordModelObject(parent, set, std::move(descriptor), selector, kClassCode), mTotals(totals)
    {
    }

    bool CountElements(OSType classCode, SInt32& count) override;
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override;

private:
    ZEBTotauxSource& mTotals;
};
