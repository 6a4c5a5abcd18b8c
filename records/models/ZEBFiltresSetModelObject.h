// Model objects of filter sets ('FFil', account and group) and of their filters
// ('Filt'), which lead on to the years of the filter report ('AnnF'). Both describe
// their record by its name only. The filters of a set are its sub-records in the
// filter sets' hierarchical order.
#pragma once

#include "records/models/ZEBYearModelObject.h"
#include "storage/CPResourceModelObject.h"
#include "storage/CPResourceStructure.h"

// Holds the name-only descriptor ahead of the model part that points to it.
struct ZEBNameOnlyStructure {
    explicit ZEBNameOnlyStructure(CPResourceSet& set) : nameOnly(1, &set) {}
    CPResourceStructure nameOnly;
};

class ZEBFiltresSetModelObject : private ZEBNameOnlyStructure, public CPResourceModelObject {
public:
    static constexpr OSType kClassCode = 'FFil';
    static constexpr OSType kFilterClass = 'Filt';

    // filterSets: 'FLTS' (hierarchical, with filters as its sub set); filters: 'FLTR'.
    template <class Selector>
    ZEBFiltresSetModelObject(CPModelObject* parent, CPResourceSet& filterSets, CPResourceSet& filters,
                             ZEBTotauxSource& totals, Selector selector)
        : ZEBNameOnlyStructure(filterSets),
          CPResourceModelObject(parent, filterSets, selector, &nameOnly, kClassCode),
          mFilters(filters),
          mTotals(totals)
    {
    }

    // 'Filt': the filters under this set; false when the set's record is missing.
    bool CountElements(OSType classCode, SInt32& count) override;
    // 'Filt': the n-th filter, or the filter of that name, of this set; false when there
    // is none.
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override;

private:
    CPResourceSet& mFilters;
    ZEBTotauxSource& mTotals;
};

class ZEBFiltreModelObject
    : private ZEBNameOnlyStructure,
      public ZEBYearsModelObject_T<CPSubResourceModelObject, kZEBClassFiltresYear, ZEBFiltresYearModelObject> {
public:
    static constexpr OSType kClassCode = 'Filt';

    // Selector: the filter's id, its position (CPAtPosition) or its name within the
    // filter set, or kCPNewRecord.
    template <class Selector>
    ZEBFiltreModelObject(CPModelObject* parent, CPResourceSet& filterSets, ResID filterSetId, CPResourceSet& filters,
                         ZEBTotauxSource& totals, Selector selector)
        : ZEBNameOnlyStructure(filters),
          ZEBYearsModelObject_T(totals, parent, filterSets, filterSetId, filters, selector, &nameOnly, kClassCode)
    {
    }
};
