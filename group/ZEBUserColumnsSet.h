// The group's two sets of presentations (saved column sets, variable size, in name
// order): 'UCOL' for the group's own lists ("Présentations") and 'LCOL' for the account
// lists that the accounts of the group share ("Présentations (groupe de comptes)").
#pragma once

#include "core/CPAlerts.h"
#include "group/ZEBUserRecordSet_T.h"

// The name prompt of a presentation: "Nom de la présentation :".
inline bool ZEBAskPresentationName(StringPtr name)
{
    PString text(name);
    if (!CPAskTextFromList(kZEBSetNamesList, 44, text))
        return false;
    text.CopyTo(name);
    return true;
}
#include "storage/CPSortedResourceSet.h"

class ZEBUserColumnsSet : public ZEBUserRawSet_T<CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'UCOL';

    ZEBUserColumnsSet(ZEBUserPreferences* group, CPResourceStorage* storage)
        : ZEBUserRawSet_T(group, 40, 0, storage, kType, -1)
    {
    }
    bool EditRecordDialog(StringPtr name, void*, SInt32) override { return ZEBAskPresentationName(name); }
};

class ZEBUserListColumnsSet : public ZEBUserRawSet_T<CPSortedResourceSet> {
public:
    static constexpr OSType kType = 'LCOL';

    ZEBUserListColumnsSet(ZEBUserPreferences* group, CPResourceStorage* storage)
        : ZEBUserRawSet_T(group, 41, 0, storage, kType, -1)
    {
    }
    bool EditRecordDialog(StringPtr name, void*, SInt32) override { return ZEBAskPresentationName(name); }
};
