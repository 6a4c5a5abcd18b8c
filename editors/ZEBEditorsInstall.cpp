#include "editors/ZEBEditorsInstall.h"

#include "account/ZEBCompteDialogs.h"
#include "editors/ZEBOpenEventsDialog.h"

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
    ZEBGetCompteDialogs().openEvents = &ZEBOpenEventsDialog;
}
