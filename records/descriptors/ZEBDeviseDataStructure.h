// Descriptor of the group's currencies ('DEVI', Devise records); names from string
// list 381. The rate and the base are written with exactly 5 decimals ("6,55957",
// "1,00000") and read back as any number.
#pragma once

#include "records/Devise.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBDeviseDataStructure : public ZEBRecordDataStructure_T<Devise> {
public:
    static constexpr SInt16 kNamesList = 381;
    static constexpr SInt16 kFieldCount = 5;

    explicit ZEBDeviseDataStructure(CPResourceSet* set);

    void FieldToText(const void* record, SInt16 n, StringPtr text, bool numeric = false) const override;
    // The symbol's column is titled "Symbole"; texts keep its name "Symbol".
    void FieldTitle(SInt16 n, StringPtr title) const override;
};
