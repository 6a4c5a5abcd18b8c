// Descriptor of the group's budget items ('PBDG', Poste records); names from string
// list 383.
#pragma once

#include "records/Poste.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBPosteDataStructure : public ZEBRecordDataStructure_T<Poste> {
public:
    static constexpr SInt16 kNamesList = 383;
    static constexpr SInt16 kFieldCount = 2;

    explicit ZEBPosteDataStructure(CPResourceSet* set);
};
