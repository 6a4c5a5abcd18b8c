// ZEBCompteFiltersSetsSet: the account's filter sheets ('FLTS'), names without data,
// arranged with the account's filters in one tree (HIER 1015): the sheets are its
// nodes, the filters its leaves. Sheet 0 is the base sheet ("Feuille de base"), which
// has no record and holds the filters no sheet holds. When the tree is loaded, entries
// whose record has gone are dropped and the filters it lacks are added to the base
// sheet.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "storage/CPHierarchicResourceSet.h"

class ZEBCompteFiltersSetsSet : public ZEBCompteResourceSet_T<CPHierarchicResourceSet> {
public:
    static constexpr OSType kType = 'FLTS';
    static constexpr SInt16 kBaseSheetName = 50;   // 359/50 "Feuille de base"

    // filters: the account's filter set, the tree's leaves (not owned).
    ZEBCompteFiltersSetsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage, CPResourceSet* filters);

    CPResourceSet* GetFilters() const { return mFilters; }

    // Sheet 0: "Feuille de base"; another id: the record's name.
    StringPtr GetName(ResID id, StringPtr outName) override;
    void GetUndefinedName(StringPtr out) override;
    // The base sheet cannot be removed.
    bool CanRemoveRecord(ResID id) override;
    // Asks for the sheet's name, with the set's label as the message.
    bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size) override;

private:
    CPResourceSet* mFilters;
};
