#include "assistants/ZEBAssistantsInstall.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "assistants/ZEBCompteConvertDeviseAssistantForm.h"
#include "assistants/ZEBCompteHistoriqueAssistantForm.h"
#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "assistants/ZEBNewGroupAssistantForm.h"
#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "assistants/ZEBUserConvertDeviseAssistantForm.h"
#include "group/ZEBUserPreferences.h"
#include "assistants/ZEBUserSendSoldesAssistantForm.h"
#include "modules/accounts/ZEBUserComptes.h"

// Each assistant with an opener adds its install line here. The repair assistant has
// no command that opens it.
void ZEBInstallAssistants()
{
    ZEBCompteWindowOpeners& openers = ZEBGetCompteWindowOpeners();
    openers.historyWizard = [](ZEBCompte& account) { ZEBCompteHistoriqueAssistantForm::Open(account, &account); };
    openers.currencyWizard = [](ZEBCompte& account) { ZEBCompteConvertDeviseAssistantForm::Open(account, &account); };
    openers.setupAssistant = [](ZEBCompte& account) { ZEBCompteSetupAssistantForm::Open(account); };
    using Kind = ZEBUserPreferences::AssistantKind;
    ZEBUserPreferences::AssistantOpener(Kind::kReferenceCurrency) = [](ZEBUserPreferences& group) {
        ZEBUserConvertDeviseAssistantForm::Open(group, &group);
    };
    ZEBUserPreferences::AssistantOpener(Kind::kNewGroup) = [](ZEBUserPreferences& group) {
        ZEBNewGroupAssistantForm::Open(&group);
    };
    ZEBUserPreferences::PhoneSyncAssistantOpener() = [](ZEBUserPreferences& group, bool uploadsFirst) {
        ZEBSyncOpenAssistant(&group, uploadsFirst);
    };
    ZEBUserComptes::SetSendBalancesAssistant(
        [](ZEBUserPreferences& group) { ZEBUserSendSoldesAssistantForm::Open(group); });
}
