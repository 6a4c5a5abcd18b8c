// ZEBUserComptesSet: the group's accounts ('CPTE'), one UserCompte entry per account
// file, named after the file (with its extension), in the user's order (record 1000
// of the group's 'HIER' set, one flat list). Positions of the group's account
// operations are positions in that order.
//
// An entry is never written with a readable password: every typed write and addition
// first turns a password kept by an earlier version into a verifier
// (ZEBUserComptePassword).
//
// Build it with CPMakeOrderedSet (or call AttachIndex once it is built).
#pragma once

#include <functional>

#include "records/UserCompte.h"
#include "storage/CPHierResourceSet_T.h"

constexpr OSType kZEBComptesType = 'CPTE';
constexpr ResID kZEBComptesOrderID = 1000;

class ZEBUserComptesSet : public CPHierResourceSet_T<UserCompte> {
public:
    ZEBUserComptesSet(CPResourceStorage* storage, CPResourceSet* indexSet);

    // "Comptes".
    void GetPluralName(StringPtr out) override;
    // "Nouveau compte".
    void GetDefaultName(StringPtr out) override;

    // The entry dialog that new, edit and duplicate go through (the group gives it its
    // own file): true when the user confirms. Without one nothing is edited.
    using Editor = std::function<bool(StringPtr name, UserCompte& entry)>;
    void SetEditor(Editor editor) { mEditor = std::move(editor); }
    bool EditRecordTyped(StringPtr name, UserCompte& entry) override;

    void InitRecord(ResID id, UserCompte& entry) override;
    void WriteRecord(ResID id, const UserCompte& entry) override;
    void AddRecord(ResID id, StringPtr name, const UserCompte& entry, SInt16* outPosition) override;
    void RecordToFormat(ResID id, UserCompte& entry, const CPDataEncoding& context) override;
    void RecordFromFormat(ResID id, UserCompte& entry, const CPDataEncoding& context) override;

private:
    Editor mEditor;
};
