// The preferences dialogs of an account and of the group: the tab set in a modal panel
// titled "Préférences de ^1" (the account file's name without its extension, the group
// file's with it), opened on the section the document remembers. "OK" writes the
// changed sections and remembers the section shown; "Annuler" writes nothing and
// leaves the remembered section as it was.
#pragma once

#include "preferences/ZEBComptePrefsTabFormView.h"
#include "preferences/ZEBUserPrefsTabFormView.h"
#include "ui/forms/CPFormViewDialog.h"

class ZEBCompte;
class ZEBUserPreferences;

// "Préférences de ^1" with the name, within 255 characters.
PString ZEBPreferencesDialogTitle(ConstStr255Param name);

class ZEBComptePrefsTabFormDialog
    : public CPFormViewDialogWithDataOwner_T<ZEBCompte, ZEBComptePrefsTabForDialogFormView> {
public:
    explicit ZEBComptePrefsTabFormDialog(ZEBCompte& account);
    // A new dialog on the remembered section, centred and shown (it deletes itself).
    static ZEBComptePrefsTabFormDialog* Open(ZEBCompte& account);

    // The section shown is remembered, then the changed sections are written.
    void Confirm() override;

private:
    ZEBCompte& mAccount;
};

class ZEBUserPrefsTabFormDialog
    : public CPFormViewDialogWithDataOwner_T<ZEBUserPreferences, ZEBUserPrefsTabForDialogFormView> {
public:
    explicit ZEBUserPrefsTabFormDialog(ZEBUserPreferences& group);
    static ZEBUserPrefsTabFormDialog* Open(ZEBUserPreferences& group);

    void Confirm() override;

private:
    ZEBUserPreferences& mGroup;
};
