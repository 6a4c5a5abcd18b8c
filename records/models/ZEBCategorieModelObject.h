// Model objects of categories ('Cate', account and group) and budget items ('Post',
// group), which lead on to the years of the category report ('AnnB') and of the budget
// ('AnnD').
#pragma once

#include "records/models/ZEBRecordModelObject.h"
#include "records/models/ZEBYearModelObject.h"

class ZEBCategorieModelObject
    : public ZEBYearsModelObject_T<ZEBRecordModelObject_T<'Cate'>, kZEBClassBilanYear, ZEBBilanYearModelObject> {
public:
    // set: the document's 'CATE'; totals: the document's totals (not owned).
    template <class Selector>
    ZEBCategorieModelObject(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                            ZEBTotauxSource& totals, Selector selector)
        : ZEBYearsModelObject_T(totals, parent, set, std::move(descriptor), selector)
    {
    }
};

class ZEBPosteModelObject
    : public ZEBYearsModelObject_T<ZEBRecordModelObject_T<'Post'>, kZEBClassBudgetYear, ZEBBudgetYearModelObject> {
public:
    // set: the group's 'PBDG'; totals: the group's totals (not owned).
    template <class Selector>
    ZEBPosteModelObject(CPModelObject* parent, CPResourceSet& set, std::unique_ptr<CPDataStructure> descriptor,
                        ZEBTotauxSource& totals, Selector selector)
        : ZEBYearsModelObject_T(totals, parent, set, std::move(descriptor), selector)
    {
    }
};
