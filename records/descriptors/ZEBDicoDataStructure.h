// Name-only descriptors: the payees dictionary ('TIER', string list 387) and the
// transfer destinations ('DEST', string list 388). Their records carry nothing that a
// descriptor shows; no record is ever read.
#pragma once

#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBNameOnlyDataStructure : public ZEBResourceDataStructure {
public:
    static constexpr SInt16 kFieldCount = 1;

protected:
    ZEBNameOnlyDataStructure(CPResourceSet* set, SInt16 namesList) : ZEBResourceDataStructure(kFieldCount, set, namesList, {})
    {
    }
};

class ZEBDicoDataStructure : public ZEBNameOnlyDataStructure {
public:
    static constexpr SInt16 kNamesList = 387;
    explicit ZEBDicoDataStructure(CPResourceSet* set) : ZEBNameOnlyDataStructure(set, kNamesList) {}
};

class ZEBDestinationDataStructure : public ZEBNameOnlyDataStructure {
public:
    static constexpr SInt16 kNamesList = 388;
    explicit ZEBDestinationDataStructure(CPResourceSet* set) : ZEBNameOnlyDataStructure(set, kNamesList) {}
};
