// Descriptor of allocations ('AFFE'); names from string list 385.
#pragma once

#include "records/Affectation.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBAffectationDataStructure : public ZEBRecordDataStructure_T<Affectation> {
public:
    static constexpr SInt16 kNamesList = 385;
    static constexpr SInt16 kFieldCount = 3;

    explicit ZEBAffectationDataStructure(CPResourceSet* set);
};
