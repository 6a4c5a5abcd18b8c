// What an account asks of the open group of accounts. The group document implements
// it; the accounts reach it through their container.
#pragma once

#include "core/CPFileSpec.h"
#include "core/PString.h"
#include "records/RecordTypes.h"

class CPResourceSet;
class ZEBCompte;
struct CPRGBColor;

class ZEBCompteGroup {
public:
    virtual ~ZEBCompteGroup();

    // The code of the reference currency (the group's currency record 1).
    virtual DeviseCode GetReferenceCurrency() = 0;
    // Decimals of amounts (2 by default) and whether they are grouped by thousands.
    virtual SInt16 GetDecimals() = 0;
    virtual bool GetThousandsSeparator() = 0;
    // The group's master categories, allocations and payment modes (sets of Categorie,
    // Affectation and Mode records), which the accounts copy to and from by name.
    // None here.
    virtual CPResourceSet* GetMasterCategories() { return nullptr; }
    virtual CPResourceSet* GetMasterAffectations() { return nullptr; }
    virtual CPResourceSet* GetMasterModes() { return nullptr; }
    // Into and out of the reference currency, rounded to the group's decimals.
    virtual double ConvertToReferenceCurrency(DeviseCode currency, double amount) = 0;
    virtual double ConvertFromReferenceCurrency(DeviseCode currency, double amount) = 0;
    // The password kept in memory while the group is open, so that accounts sharing
    // it open without a prompt. Never stored.
    virtual void GetRememberedPassword(StringPtr out) = 0;
    virtual void SetRememberedPassword(ConstStr255Param password) = 0;
    // Records the account's currency in the group's accounts list.
    virtual void SetAccountCurrency(ZEBCompte* account, DeviseCode currency) = 0;
    // The colour of one of the group's colour ids (0 to 31); false, the colour
    // untouched, for any other id. None here.
    virtual bool GetColor(SInt16 colorID, CPRGBColor& outColor);
    // The colour chooser's state, handed to the record dialogs, which update it.
    virtual void* GetColorChooserState() { return nullptr; }
};
