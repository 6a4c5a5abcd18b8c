// ZEBCompteCategoriesSet: the account's categories ('CATE', 40-byte Categorie records),
// in the user's order (HIER 1001), names unique. Adding one makes the account
// broadcast 'CPTE' 15; the list colour is the group's colour of its colour id. A
// category that something of the account names cannot be deleted; deleting one
// clears it from the account's records first.
//
// The three views of one kind of categories (expense, income, savings) are built on a
// full category set: they hold only the ids of its records of their kind, in its
// order, and do everything else through it.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Categorie.h"
#include "storage/CPSubResourceSet_T.h"

class ZEBCompteCategoriesSet : public ZEBCompteTypedSet_T<Categorie, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'CATE';
    static constexpr SInt32 kAddedMessage = 15;

    ZEBCompteCategoriesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void AddRecord(ResID id, StringPtr name, const Categorie& record, SInt16* outPosition) override;
    bool CanRemoveRecord(ResID id) override;
    void RemoveAt(ResID id, SInt16 position) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // The category dialog: the name editable, no budget item to choose.
    bool EditRecordTyped(StringPtr name, Categorie& record) override;
    // "Non définie": the word agrees with the feminine noun.
    void GetUndefinedName(StringPtr out) override;
    // By name only, in the platform's order.
    SInt16 CompareTypedRecords(ConstStr255Param nameA, const Categorie& a, ConstStr255Param nameB,
                               const Categorie& b) override;
};

// The categories of one kind of a full category set.
class ZEBCompteKindCategoriesSet : public CPSubResourceSet_T<Categorie> {
public:
    ZEBCompteKindCategoriesSet(CPResourceSet* categories, TypeOfCategorie kind)
        : CPSubResourceSet_T(categories), mKind(kind)
    {
    }
    TypeOfCategorie GetKind() const { return mKind; }
    bool MatchesRecord(ConstStr255Param, const Categorie& record) override { return record.type == mKind; }

private:
    TypeOfCategorie mKind;
};

class ZEBCompteDepensesCategoriesSet : public ZEBCompteKindCategoriesSet {
public:
    explicit ZEBCompteDepensesCategoriesSet(CPResourceSet* categories)
        : ZEBCompteKindCategoriesSet(categories, kCategorieDepense)
    {
    }
};

class ZEBCompteRecettesCategoriesSet : public ZEBCompteKindCategoriesSet {
public:
    explicit ZEBCompteRecettesCategoriesSet(CPResourceSet* categories)
        : ZEBCompteKindCategoriesSet(categories, kCategorieRecette)
    {
    }
};

class ZEBCompteEpargneCategoriesSet : public ZEBCompteKindCategoriesSet {
public:
    explicit ZEBCompteEpargneCategoriesSet(CPResourceSet* categories)
        : ZEBCompteKindCategoriesSet(categories, kCategorieEpargne)
    {
    }
};
