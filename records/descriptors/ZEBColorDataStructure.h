// Descriptor of the group's colours ('COLO', three 16-bit components); names from
// string list 380.
#pragma once

#include "core/text/CPDataEncoding.h"
#include "core/CPRect.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

// The colour record of the 'COLO' set: its components from red to blue, each swapped
// alone on conversion.
struct ZEBColorRecord {
    CPRGBColor color{0, 0, 0};

    static void ToFormat(ZEBColorRecord& c, const CPDataEncoding& context) { Convert(c, context); }
    static void FromFormat(ZEBColorRecord& c, const CPDataEncoding& context) { Convert(c, context); }

private:
    static void Convert(ZEBColorRecord& c, const CPDataEncoding& context)
    {
        c.color.red = CPSwapIfNeeded(c.color.red, context);
        c.color.green = CPSwapIfNeeded(c.color.green, context);
        c.color.blue = CPSwapIfNeeded(c.color.blue, context);
    }
};
static_assert(sizeof(ZEBColorRecord) == 6 && std::is_trivially_copyable_v<ZEBColorRecord>);

class ZEBColorDataStructure : public ZEBRecordDataStructure_T<ZEBColorRecord> {
public:
    static constexpr SInt16 kNamesList = 380;
    static constexpr SInt16 kFieldCount = 4;

    explicit ZEBColorDataStructure(CPResourceSet* set);
};
