// ZEBCompteNotesTextSet and ZEBCompteNotesStyleSet: the notes of the account's notes
// module, one record of each under the note's id: its text in 'TEXT' (the record's
// name is the note's title) and its style runs in 'styl'. Records of any length, in
// the storage's order, names unique.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"

class ZEBCompteNotesTextSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'TEXT';

    ZEBCompteNotesTextSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);
};

class ZEBCompteNotesStyleSet : public ZEBCompteResourceSet_T<CPResourceSet> {
public:
    static constexpr OSType kType = 'styl';

    ZEBCompteNotesStyleSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);
};
