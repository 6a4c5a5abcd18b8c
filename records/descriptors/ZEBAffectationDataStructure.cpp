#include "records/descriptors/ZEBAffectationDataStructure.h"

ZEBAffectationDataStructure::ZEBAffectationDataStructure(CPResourceSet* set)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {2, 'objt', 'num ', offsetof(Affectation, objectif), 8},
                                   {3, 'colr', 'shrt', offsetof(Affectation, colorID), 2},
                               })
{
}
