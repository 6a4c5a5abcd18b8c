#include "preferences/ZEBPreferencesInstall.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"

void ZEBInstallPreferences()
{
    // Commands 1113 of an account and 2002 of the group: their preferences dialogs on the
    // section asked for.
    ZEBGetCompteWindowOpeners().editPreferences = [](ZEBCompte& account, SInt16 section) {
        account.SetPreferencesTab(section);
        ZEBComptePrefsTabFormDialog::Open(account);
    };
    ZEBUserPreferences::PreferencesOpener() = [](ZEBUserPreferences& group, SInt16 section) {
        group.SetPreferencesTab(section);
        ZEBUserPrefsTabFormDialog::Open(group);
    };
}
