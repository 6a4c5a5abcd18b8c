// Descriptors of payment modes ('MODE', Mode records); names from string list 386.
//
// ZEBModeDataStructure (an account's modes): "Chéquier" is the cheque book's name in
// the account's 'CHQS' set, "Virement" the transfer destination's name in its 'DEST'
// set, or "À la saisie" when the mode asks for one at entry. "Débit" and "Crédit" are
// 0 for a disabled side, else 1 + the side's kind.
//
// ZEBUserModeDataStructure (the group's modes): the same record, fields 1 to 10; the
// group has no cheque books nor destinations, so "Chéquier" and "Virement" only carry
// "À la saisie".
#pragma once

#include "records/Mode.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

class ZEBModeDataStructureBase : public ZEBRecordDataStructure_T<Mode> {
public:
    static constexpr SInt16 kNamesList = 386;
    static constexpr SInt16 kFieldCount = 16;

protected:
    // chequiers and destinations may be null (the group's modes).
    ZEBModeDataStructureBase(CPResourceSet* modes, CPResourceSet* chequiers, CPResourceSet* destinations,
                             bool withCards);

    void GetRecordField(ResID id, const Mode& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, Mode& rec, SInt16 n, const void* value) const override;

private:
    CPResourceSet* mChequiers;
    CPResourceSet* mDestinations;
};

class ZEBModeDataStructure : public ZEBModeDataStructureBase {
public:
    // None of the sets is owned.
    ZEBModeDataStructure(CPResourceSet* modes, CPResourceSet* chequiers, CPResourceSet* destinations);
};

class ZEBUserModeDataStructure : public ZEBModeDataStructureBase {
public:
    explicit ZEBUserModeDataStructure(CPResourceSet* modes);
};
