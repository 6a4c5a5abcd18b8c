// ZEBCompteTargetsSet: the account's transfer destinations ('DEST', 2-byte
// CompteTarget records naming the destination account's file reference), in the
// user's order (HIER 1014), names unique. A destination is edited by choosing the
// other account's file, never the account's own; it is named after that account. A
// destination that something of the account names cannot be deleted; deleting one
// drops its file reference and clears it from the account's records.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/CompteTarget.h"

class ZEBCompteTargetsSet : public ZEBCompteTypedSet_T<CompteTarget, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'DEST';

    ZEBCompteTargetsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    // A new destination is first chosen among the group's accounts (by their names,
    // "Autre compte…" last); otherwise, and to edit one, the open panel on account files
    // ('CPT2', 'CPT3'), in the destination's folder or the group's. The account's own
    // file is refused ("Vous ne pouvez établir de virement d'un compte sur lui-même !")
    // and the choice comes back. True with the record's reference and the account's name.
    bool EditRecordTyped(StringPtr name, CompteTarget& record) override;
    // A destination that something of the account already names (a transfer made, a
    // mode, an automatic or predefined operation) keeps leading where it leads: another
    // account chosen for it is the destination of that account (the one there is, else
    // a new one), whose name and position are answered. Others are edited in place.
    bool EditRecord(ResID id, StringPtr outName, SInt16* outPosition) override;

private:
    // The file chosen for the record as EditRecordTyped offers it; false when cancelled.
    bool ChooseFile(const CompteTarget& record, CPFileSpec& chosen);
};

// The name of the account of a file, as destinations show it: the file's name without
// the accounts' own extension (any other extension stays).
PString ZEBTargetNameOfFile(const CPFileSpec& file);
