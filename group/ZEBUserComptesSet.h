// ZEBUserComptesSet ('CPTE'): the group's accounts list, one 456-byte UserCompte entry
// per account file, named after the file (with its extension), in the user's order
// (stored in 'HIER' under 1000, no sub-records). Label "Comptes", new entry "Nouveau
// compte". Positions of the group's account operations are positions in that order.
//
// An entry is never written with a readable password: every typed write and addition
// first turns a password kept by an earlier version into a verifier
// (ZEBUserComptePassword).
#pragma once

#include <functional>

#include "group/ZEBUserRecordSet_T.h"
#include "records/UserCompte.h"
#include "storage/CPOrderedResourceSet_T.h"

class ZEBUserComptesSet : public ZEBUserRecordSet_T<UserCompte, CPHierResourceSet_T<UserCompte>> {
public:
    static constexpr OSType kType = 'CPTE';
    static constexpr ResID kOrderID = 1000;

    ZEBUserComptesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 26, 27, storage, kType, indexSet, kOrderID)
    {
    }

    // The entry dialog that new, edit and duplicate go through (the group gives it its
    // own file): true when the user confirms. Without one nothing is edited.
    using Editor = std::function<bool(StringPtr name, UserCompte& entry)>;
    void SetEditor(Editor editor) { mEditor = std::move(editor); }
    bool EditRecordTyped(StringPtr name, UserCompte& entry) override;

    void WriteRecord(ResID id, const UserCompte& entry) override;
    void AddRecord(ResID id, StringPtr name, const UserCompte& entry, SInt16* outPosition) override;

private:
    Editor mEditor;
};
