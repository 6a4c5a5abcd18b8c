// The side and status combos of the record entry dialogs. The side combo's entry 1 is
// the negative side ("Dépense", or "Vente" for securities), entry 2 the positive one
// ("Recette", "Achat"), whatever their titles; the status combo's entry n is the status
// n - 1 (planned, committed, reconciled). Both pick their entry from a typed letter.
#pragma once

#include "dialogs/CPDialogComboItem.h"

// Menus of the operation dialogs' combos.
constexpr SInt16 kZEBSideMenu = 17;     // "Dépense", "Recette"
constexpr SInt16 kZEBStatusMenu = 18;   // "Prévu", "Engagé", "Pointé"

class ZEBDepRecComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;

    // "+", "A", "R" (either case) select entry 2, "-", "D", "V" entry 1; the key goes no
    // further. Any other key is the combo's.
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    // 0 or 1 selects entry side + 1; any other value changes nothing.
    virtual void SetSide(SInt16 side);
    // The selected entry minus 1.
    virtual SInt16 GetSide();
};

class ZEBOpStatusComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;

    // "P" selects entry 1, "E" entry 2, "T" entry 3 (either case); any other key is the
    // combo's.
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
};
