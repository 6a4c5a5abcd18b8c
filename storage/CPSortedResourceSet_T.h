// CPSortedResourceSet_T<T>: the typed set of records T listed in name order (equal
// names in order of arrival), computed in memory once the ordering is attached
// (AttachIndex, or CPMakeOrderedSet). Built on (storage, type).
#pragma once

#include "storage/CPResourceSet_T.h"
#include "storage/CPSortedResourceSet.h"

template <class T>
using CPSortedResourceSet_T = CPResourceSet_T<T, CPSortedResourceSet>;
