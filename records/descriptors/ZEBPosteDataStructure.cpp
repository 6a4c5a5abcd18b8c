#include "records/descriptors/ZEBPosteDataStructure.h"

ZEBPosteDataStructure::ZEBPosteDataStructure(CPResourceSet* set)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {2, 'colr', 'shrt', offsetof(Poste, colorID), 2},
                               })
{
}
