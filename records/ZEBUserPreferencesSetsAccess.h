// ZEBUserPreferencesSetsAccess: what the category descriptors need of the group
// document: its budget items and the link between a group category and the budget item
// that holds it (kept in the budget items' order, keyed by the category's name). The
// group document implements it.
#pragma once

#include "core/CPTypes.h"

class CPResourceSet;

class ZEBUserPreferencesSetsAccess {
public:
    virtual ~ZEBUserPreferencesSetsAccess() = default;

    // 'PBDG', owned by the group.
    virtual CPResourceSet* GetPostes() const = 0;
    // False when the group has no category of that name or no budget item holds it;
    // else true with the budget item's id.
    virtual bool GetCategoryPoste(ConstStr255Param categoryName, ResID& posteId) = 0;
    // Puts the group category under the budget item of that name (an empty name: under
    // none); an unknown name adds that budget item when create is set. False when the
    // group has no category of that name.
    virtual bool SetCategoryPoste(ConstStr255Param categoryName, ConstStr255Param posteName, bool create) = 0;
};
