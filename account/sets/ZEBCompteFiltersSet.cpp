#include "account/sets/ZEBCompteFiltersSet.h"

#include "core/text/CPMacRoman.h"

namespace {

// The order of the filters' names.
class FilterNamesIndex : public CPSortedResourceIndex {
public:
    explicit FilterNamesIndex(CPResourceSet* set) : CPSortedResourceIndex(set)
    {
        // The base ordered the names with its own comparison while it was being built.
        Rebuild(nullptr, 0);
    }
    SInt16 CompareRecords(ConstStr255Param nameA, ConstStr255Param nameB) override
    {
        return ZEBCompareFilterNames(nameA, nameB);
    }
};

char32_t Folded(UInt8 c) { return CPMacRomanToUnicode(CPMacRomanUpper(CPMacRomanStripDiacritic(c))); }

} // namespace

SInt16 ZEBCompareFilterNames(ConstStr255Param a, ConstStr255Param b)
{
    const int la = CPLength(a), lb = CPLength(b);
    for (int i = 1; i <= std::min(la, lb); ++i) {
        const char32_t fa = Folded(a[i]), fb = Folded(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (la != lb)
        return la < lb ? -1 : 1;
    const int c = CPCompareStrings(a, b);
    return SInt16(c < 0 ? -1 : (c > 0 ? 1 : 0));
}

ZEBCompteFiltersSet::ZEBCompteFiltersSet(ZEBCompteSetsOwner* owner, ZEBSelectionSource* account,
                                         CPResourceStorage* storage)
    : ZEBCompteMaskSet_T(owner, {38, 39}, account, kZEBMaskKindFilter, storage, kType, kMaskSize)
{
}

SInt16 ZEBCompteFiltersSet::CompareRecords(ConstStr255Param nameA, const void*, SInt32, ConstStr255Param nameB,
                                           const void*, SInt32)
{
    return ZEBCompareFilterNames(nameA, nameB);
}

std::unique_ptr<CPSortedResourceIndex> ZEBCompteFiltersSet::MakeOrdering()
{
    return std::make_unique<FilterNamesIndex>(this);
}
