// ZEBCompteTauxTVASet: the VAT rates of the account ('TVA ', 30-byte TauxTVA records),
// in the user's order (HIER 1004), names unique. Adding one makes the account
// broadcast 'CPTE' 22. Rates are never deleted nor edited through the lists: other
// records and sub-operations refer to them.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/TauxTVA.h"

class ZEBCompteTauxTVASet : public ZEBCompteTypedSet_T<TauxTVA, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'TVA ';
    static constexpr SInt32 kAddedMessage = 22;

    ZEBCompteTauxTVASet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void AddRecord(ResID id, StringPtr name, const TauxTVA& record, SInt16* outPosition) override;
    bool CanRemoveRecord(ResID) override { return false; }
    // No dialog: new, edit and edited duplicates end without a change.
    bool EditRecordTyped(StringPtr, TauxTVA&) override { return false; }
};
