// CPSortableResourceSet_T<T>: the typed set of records T in an order the user chooses,
// stored as record indexID of indexSet (the document's 'HIER' set). Built on
// (storage, type, indexSet, indexID); the ordering is attached once the whole set
// exists (AttachIndex, or CPMakeOrderedSet). Sorting compares CompareTypedRecords.
#pragma once

#include "storage/CPResourceSet_T.h"
#include "storage/CPSortableResourceSet.h"

template <class T>
using CPSortableResourceSet_T = CPResourceSet_T<T, CPSortableResourceSet>;
