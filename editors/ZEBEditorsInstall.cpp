#include "editors/ZEBEditorsInstall.h"

#include "account/ZEBCompteDialogs.h"
#include "account/sets/ZEBCompteRecordDialogs.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditLibelleTelematique.h"
#include "editors/ZEBEditOperationAuto.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "modules/ZEBCompteListDialogs.h"
#include "records/ZEBPlacementEmpruntSet.h"

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
    ZEBPlacementEmpruntSet::SetEditor(&ZEBEditPlacementEmprunt);
    ZEBGetCompteListDialogs().echelonnement = &ZEBEditEchelonnementDialog;
    ZEBGetRecordDialogs().editLibelleTelematique = &ZEBEditLibelleTelematiqueDialog;
    ZEBGetCompteDialogs().editOperationAuto = &ZEBEditOperationAutoDialog;
    ZEBGetCompteDialogs().editOpPredefinie = &ZEBEditOpPredefinieDialog;
    ZEBGetRecordDialogs().editSousOpPredefinie = &ZEBEditSousOpPredefinieDialog;
    ZEBGetRecordDialogs().editSimulation = &ZEBEditSimulationDialog;
}
