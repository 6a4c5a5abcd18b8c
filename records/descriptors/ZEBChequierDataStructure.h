// Descriptor of cheque books ('CHQS', Chequier records); names from string list 392.
// "N° du suivant" is the number of the next cheque (the record keeps its 1-based rank
// in the book).
#pragma once

#include "records/Chequier.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBChequierDataStructure : public ZEBRecordDataStructure_T<Chequier> {
public:
    static constexpr SInt16 kNamesList = 392;
    static constexpr SInt16 kFieldCount = 5;

    explicit ZEBChequierDataStructure(CPResourceSet* set);

protected:
    void GetRecordField(ResID id, const Chequier& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, Chequier& rec, SInt16 n, const void* value) const override;
};
