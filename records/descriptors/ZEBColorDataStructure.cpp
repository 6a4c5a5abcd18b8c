#include "records/descriptors/ZEBColorDataStructure.h"

ZEBColorDataStructure::ZEBColorDataStructure(CPResourceSet* set)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {2, 'red ', 'shrt', 0, 2},
                                   {3, 'gren', 'shrt', 2, 2},
                                   {4, 'blue', 'shrt', 4, 2},
                               })
{
}
