#include "editors/ZEBEditorsInstall.h"

#include "account/ZEBCompteDialogs.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBCompteSsOperationDialog.h"
#include "editors/ZEBOpenEventsDialog.h"

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
    ZEBGetCompteDialogs().openEvents = &ZEBOpenEventsDialog;
    ZEBOperationEntry::SetMaker([](ZEBCompteGroup* group, ZEBCompte& account, bool) {
        return std::unique_ptr<ZEBOperationEntry>(new ZEBCompteOperationDialog(group, account, true));
    });
    ZEBSsOperationEntry::SetMaker([](ZEBCompteGroup* group, ZEBCompte& account) {
        return std::unique_ptr<ZEBSsOperationEntry>(new ZEBCompteSsOperationDialog(group, account));
    });
}
