// Descriptor of securities ('TITR', Titre records); names from string list 391.
//
// "Splits" is the list of the security's splits, each "{date,from,to}" (for example
// {01/02/03,1,2}{15/06/04,1,10}). Writing it replaces the splits: the groups whose date
// parses are stored in order, up to the record's 8; the others are skipped.
#pragma once

#include "records/Titre.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBTitreDataStructure : public ZEBRecordDataStructure_T<Titre> {
public:
    static constexpr SInt16 kNamesList = 391;
    static constexpr SInt16 kFieldCount = 10;

    // withoutSplits leaves the "Splits" field out (9 fields).
    ZEBTitreDataStructure(CPResourceSet* set, bool withoutSplits);

protected:
    void GetRecordField(ResID id, const Titre& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, Titre& rec, SInt16 n, const void* value) const override;
};

// The splits as text, and back into the record (replacing its splits).
void ZEBTitreSplitsToText(const Titre& titre, StringPtr out);
void ZEBTextToTitreSplits(ConstStr255Param text, Titre& titre);
