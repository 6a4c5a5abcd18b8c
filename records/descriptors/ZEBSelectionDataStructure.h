// Descriptors of selections ('SEL '), filters ('FLTR') and filter sets ('FLTS').
//
// Selections and filters are ZEBSelectionMask records; names from string list 379.
// "Modes", "Catégories" and "Affectations" are the names of the records in the mask's
// id lists, joined by ","; writing names of which none exists leaves the list as it
// was. "Mois" is twelve characters, "O" for a month the mask keeps and "N" otherwise.
// A filter also has "Feuille de filtres", the filter set it belongs to: writing the
// name of a filter set moves the filter to the head of that set.
#pragma once

#include "records/descriptors/ZEBRecordDataStructure.h"
#include "records/ZEBSelectionMask.h"

class ZEBSelectionDataStructure : public ZEBRecordDataStructure_T<ZEBSelectionMask> {
public:
    static constexpr SInt16 kNamesList = 379;
    static constexpr SInt16 kFieldCount = 29;

    // None of the sets is owned.
    ZEBSelectionDataStructure(CPResourceSet* selections, CPResourceSet* categories, CPResourceSet* affectations,
                              CPResourceSet* modes);
    ZEBSelectionDataStructure(SInt16 fieldCount, CPResourceSet* selections, CPResourceSet* categories,
                              CPResourceSet* affectations, CPResourceSet* modes);

protected:
    void GetRecordField(ResID id, const ZEBSelectionMask& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, ZEBSelectionMask& rec, SInt16 n, const void* value) const override;

private:
    CPResourceSet* mCategories;
    CPResourceSet* mAffectations;
    CPResourceSet* mModes;
};

class ZEBFilterDataStructure : public ZEBSelectionDataStructure {
public:
    static constexpr SInt16 kFieldCount = 30;

    ZEBFilterDataStructure(CPResourceSet* filters, CPResourceSet* filterSets, CPResourceSet* categories,
                           CPResourceSet* affectations, CPResourceSet* modes);

    void FieldName(SInt16 n, StringPtr name) const override;
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override;
    void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const override;
    void SetField(void* record, SInt16 n, const void* value) const override;

private:
    CPResourceSet* mFilterSets;
};

class ZEBFilterSetDataStructure : public ZEBResourceDataStructure {
public:
    static constexpr SInt16 kNamesList = 389;
    static constexpr SInt16 kFieldCount = 1;

    explicit ZEBFilterSetDataStructure(CPResourceSet* filterSets)
        : ZEBResourceDataStructure(kFieldCount, filterSets, kNamesList, {})
    {
    }
};
