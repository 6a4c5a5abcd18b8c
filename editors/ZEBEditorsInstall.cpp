#include "editors/ZEBEditorsInstall.h"

#include "account/sets/ZEBCompteRecordDialogs.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditLibelleTelematique.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "modules/ZEBCompteListDialogs.h"
#include "records/ZEBPlacementEmpruntSet.h"

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
    ZEBPlacementEmpruntSet::SetEditor(&ZEBEditPlacementEmprunt);
    ZEBGetCompteListDialogs().echelonnement = &ZEBEditEchelonnementDialog;
    ZEBGetRecordDialogs().editLibelleTelematique = &ZEBEditLibelleTelematiqueDialog;
}
