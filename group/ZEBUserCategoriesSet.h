// ZEBUserCategoriesSet ('CATE'): the group's master categories (40-byte Categorie) in
// user order ('HIER' 1001); label "Catégories", new record "Nouvelle catégorie".
//
// Deleting is allowed only when no account uses a category of that name (closed accounts
// are opened to check), and then removes that name from every account. Adds and removals
// keep the budget-item tree ('PBDG') in step.
//
// Three views split expense (kind 1), income (2) and savings (3) categories.
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Categorie.h"
#include "storage/CPOrderedResourceSet_T.h"
#include "storage/CPSubResourceSet.h"

class ZEBUserCategoriesSet : public ZEBUserRecordSet_T<Categorie, CPSortableResourceSet_T<Categorie>> {
public:
    static constexpr OSType kType = 'CATE';
    static constexpr ResID kOrderID = 1001;

    ZEBUserCategoriesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 2, 3, storage, kType, indexSet, kOrderID)
    {
    }

    // False when an account of the group uses the category (or cannot be opened).
    bool CanRemoveRecord(ResID id) override;
    // The category leaves the accounts that do not use it, then the set, then the
    // budget-items hierarchy.
    void RemoveAt(ResID id, SInt16 position) override;
    void AddRecord(ResID id, StringPtr name, const Categorie& record, SInt16* outPosition) override;
    // The colour of the record's colour index among the group's colours.
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // The category dialog with the budget item of the category; a category already in
    // the group moves under the budget item chosen there.
    bool EditRecordTyped(StringPtr name, Categorie& record) override;

private:
    void RefreshBudgetItems();
};

// A view of the categories of one kind over a category set (which it must not outlive).
class ZEBUserKindCategoriesSet : public CPSubResourceSet {
public:
    // kind: the first byte of the record; label, newName: items of list 354.
    ZEBUserKindCategoriesSet(CPResourceSet* categories, UInt8 kind, SInt16 label, SInt16 newName);

    bool Matches(ConstStr255Param name, const void* bytes, SInt32 size) override;
    void GetPluralName(StringPtr out) override;
    void GetDefaultName(StringPtr out) override;

private:
    UInt8 mKind;
    SInt16 mLabel;
    SInt16 mNewName;
};

// "Dépenses", new record "Nouvelle dépense".
class ZEBUserDepensesCategoriesSet : public ZEBUserKindCategoriesSet {
public:
    explicit ZEBUserDepensesCategoriesSet(CPResourceSet* categories) : ZEBUserKindCategoriesSet(categories, 1, 6, 7) {}
};

// "Recettes", new record "Nouvelle recette".
class ZEBUserRecettesCategoriesSet : public ZEBUserKindCategoriesSet {
public:
    explicit ZEBUserRecettesCategoriesSet(CPResourceSet* categories) : ZEBUserKindCategoriesSet(categories, 2, 8, 9) {}
};

// "Epargne", new record "Nouvelle épargne".
class ZEBUserEpargneCategoriesSet : public ZEBUserKindCategoriesSet {
public:
    explicit ZEBUserEpargneCategoriesSet(CPResourceSet* categories) : ZEBUserKindCategoriesSet(categories, 3, 10, 11)
    {
    }
};
