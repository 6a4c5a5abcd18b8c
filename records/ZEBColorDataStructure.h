// Descriptor of the group's colours ('COLO', three 16-bit components); names from
// string list 380.
#pragma once

#include "core/CPRect.h"
#include "records/ZEBRecordDataStructure.h"

// The colour record of the 'COLO' set: its components from red to blue.
struct ZEBColorRecord {
    CPRGBColor color{0, 0, 0};
};
static_assert(sizeof(ZEBColorRecord) == 6);

class ZEBColorDataStructure : public ZEBRecordDataStructure_T<ZEBColorRecord> {
public:
    static constexpr SInt16 kNamesList = 380;
    static constexpr SInt16 kFieldCount = 4;

    explicit ZEBColorDataStructure(CPResourceSet* set);
};
