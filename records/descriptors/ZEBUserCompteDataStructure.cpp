#include "records/descriptors/ZEBUserCompteDataStructure.h"

ZEBUserCompteDataStructure::ZEBUserCompteDataStructure(CPResourceSet* set)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {5, 'gSol', 'bool', offsetof(UserCompte, solde), 1},
                                   {6, 'gTre', 'bool', offsetof(UserCompte, tresor), 1},
                                   {7, 'gBil', 'bool', offsetof(UserCompte, bilan), 1},
                                   {8, 'gFil', 'bool', offsetof(UserCompte, filters), 1},
                                   {9, 'gPor', 'bool', offsetof(UserCompte, titres), 1},
                                   {10, 'gBud', 'bool', offsetof(UserCompte, budget), 1},
                                   {11, 'gEch', 'bool', offsetof(UserCompte, echeancier), 1},
                                   {12, 'gPro', 'bool', offsetof(UserCompte, pro), 1},
                               })
{
}
