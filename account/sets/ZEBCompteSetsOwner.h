// ZEBCompteSetsOwner: what the account's resource sets ask of the account that owns
// them. The account document implements it; each set keeps its owner from
// construction on and never changes it.
#pragma once

#include "core/CPTypes.h"

class CPResourceSet;
class ZEBCompte;
struct CPRGBColor;

// What the record dialogs receive from the group of accounts.
struct ZEBRecordDialogSettings {
    SInt16 decimals = 2;
    bool thousandsSeparator = false;
    void* colorChooserState = nullptr;   // the group's; the colour chooser reads and updates it
};

class ZEBCompteSetsOwner {
public:
    virtual ~ZEBCompteSetsOwner();

    virtual ZEBCompte* GetCompte() = 0;
    // The account's 'HIER' set, in which the user-ordered sets keep their orders.
    virtual CPResourceSet* GetResIndexes() const = 0;
    // A record was added to the categories (15), allocations (16) or payment modes
    // (17): the account broadcasts 'CPTE' with that code and itself as parameter.
    virtual void AnnounceRecordAdded(SInt32 code) = 0;
    // The group's colour of a colour id: true and the colour for the ids it knows,
    // false with the colour untouched for the others.
    virtual bool GetGroupColor(SInt16 colorID, CPRGBColor& outColor) = 0;
    virtual ZEBRecordDialogSettings GetRecordDialogSettings() = 0;
};
