// ZEBCompteTitresSet: the securities of the account ('TITR', 136-byte Titre records),
// in the user's order (HIER 1006), names unique. A security's initial balance is part
// of the reconciled carried-forward amount: adding (or duplicating) a security adds
// it, changing it adds the difference, deleting the security takes it away again. A
// security that an operation moves cannot be deleted.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Titre.h"

class ZEBCompteTitresSet : public ZEBCompteTypedSet_T<Titre, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'TITR';

    ZEBCompteTitresSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void AddRecord(ResID id, StringPtr name, const Titre& record, SInt16* outPosition) override;
    void WriteRecord(ResID id, const Titre& record) override;
    bool CanRemoveRecord(ResID id) override;
    // The operations are cleared of the security before it goes; they stay cleared
    // when the removal fails.
    void RemoveAt(ResID id, SInt16 position) override;
    bool EditRecordTyped(StringPtr name, Titre& record) override;

private:
    void AddToReport(double amount);
};
