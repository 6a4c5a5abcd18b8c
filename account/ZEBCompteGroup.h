// What an account asks of the open group of accounts. The application object
// (shell/AccountsContainer.h) answers every question from the open group document; the
// accounts reach it through their container. The bases below answer as if there were
// no group. One is kept by the program as it is: GetColorChooserState, null, since no
// record dialog keeps a colour chooser's state.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"

class CPFunctionsProvider;
class CPResourceSet;
class CPVariablesProvider;
class ZEBCompte;
class ZEBUserPreferencesSetsAccess;
struct CPRGBColor;
struct ZEBUserAddress;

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
    // The factor of a currency to the reference currency: 1 for none or for the
    // reference itself. 1 here.
    virtual double GetCurrencyFactor(DeviseCode currency);
    // The group's budget items and their categories, for the category descriptor of
    // the exchange texts; none here.
    virtual ZEBUserPreferencesSetsAccess* GetSetsAccess() { return nullptr; }

    // --- Formulas, currencies (defaults: none) and colours ------------------------------
    // The group's formula functions and text variables, which lead on to the standard
    // ones; the accounts chain their own providers over them. Null: the account falls
    // back on the standard providers.
    virtual CPFunctionsProvider* GetFunctionsProvider() { return nullptr; }
    virtual CPVariablesProvider* GetVariablesProvider() { return nullptr; }
    // The group's currencies, 1-based: the code, the symbol and the name of the
    // currency's formula function ("Dev" and the currency's name).
    virtual SInt16 CountCurrencies() { return 0; }
    virtual bool GetCurrencyAt(SInt16 /*position*/, DeviseCode& /*code*/, StringPtr /*symbol*/,
                               StringPtr /*functionName*/)
    {
        return false;
    }
    // The colour of one of the group's colour ids (0 to 31); false, the colour
    // untouched, for any other id. None here.
    virtual bool GetColor(SInt16 colorID, CPRGBColor& outColor);
    // The colour chooser's state, handed to the record dialogs, which update it. None
    // here, nor in the program: its colour pop-ups keep no state.
    virtual void* GetColorChooserState() { return nullptr; }

    // --- What the account's commands ask of the group; nothing by default -------------
    // Sends a 'USER' message from the group's broadcaster (20 and 21 around a copy of an
    // account, 24 and 25 around the rewrite of an open one). No window of the program
    // waits for them: the rewrite's closing and opening come as 'CONT' 7 and 6.
    virtual void BroadcastGroupMessage(SInt32 code, void* param);
    // The group's address record; false when it has none.
    virtual bool GetGroupAddress(ZEBUserAddress& out);
    // The 1-based position of the account's entry in the group's accounts list.
    virtual bool FindGroupAccountPosition(ZEBCompte* account, SInt16& outPosition);
    // The entry at that position refers to another file from now on.
    virtual void SetGroupAccountFile(SInt16 position, const CPFileSpec& file);
    // Opens an account file of the group; false when it did not open.
    virtual bool OpenGroupAccountFile(const CPFileSpec& file);
    // Adds the file at the top level of the group's accounts; false when it is not among
    // them (the group's store refused it, and said so; no group: nobody knows).
    virtual bool AddGroupAccount(const CPFileSpec& file);
    // The files of the group's accounts that are found, in the list's order.
    virtual std::vector<CPFileSpec> GetGroupAccountFiles();
    // The group document's file; false when there is no group.
    virtual bool GetGroupFile(CPFileSpec& out);
};
