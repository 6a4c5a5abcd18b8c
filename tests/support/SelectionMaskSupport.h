// Filters of the tests: a selection mask on one category.
#pragma once

#include "core/collections/CPArray_T.h"
#include "records/ZEBSelectionMask.h"

// The mask keeps the operations of that category alone.
inline void SelectCategory(ZEBSelectionMask& mask, ResID category)
{
    CPArray_T<ResID> ids;
    ids.AddItem(category);
    Handle categories = mask.categories;
    ZEBSelectionMask::SetIdList(categories, ids);
    mask.categories = categories;
}
