// ZEBUserFiltersSetsSet ('FLTS'): the filter sheets, named folders (variable size)
// ordered by a hierarchic index ('HIER' 1015) whose sub-records are the saved filters.
// The root sheet, id 0, is "Feuille de base" and cannot be removed. Label "Feuilles de
// filtres", new record "Nouvelle feuille de filtres".
#pragma once

#include "core/CPAlerts.h"
#include "group/ZEBUserRecordSet_T.h"
#include "storage/CPHierarchicResourceSet.h"

class ZEBUserFiltersSetsSet : public ZEBUserRawSet_T<CPHierarchicResourceSet> {
public:
    static constexpr OSType kType = 'FLTS';
    static constexpr ResID kOrderID = 1015;

    // Give the filters with SetSubSet before attaching the ordering.
    ZEBUserFiltersSetsSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRawSet_T(group, 48, 49, storage, kType, indexSet, kOrderID, -1)
    {
    }

    void GetUndefinedName(StringPtr out) override { CPGetIndString(kZEBSetNamesList, 50, out); }
    StringPtr GetName(ResID id, StringPtr outName) override
    {
        if (id == 0) {
            GetUndefinedName(outName);
            return outName;
        }
        return ZEBUserRawSet_T::GetName(id, outName);
    }
    bool CanRemoveRecord(ResID id) override { return id != 0 && ZEBUserRawSet_T::CanRemoveRecord(id); }
    // A sheet is only its name: "Feuilles de filtres" and the name.
    bool EditRecordDialog(StringPtr name, void*, SInt32) override
    {
        Str255 label = {};
        GetPluralName(label);
        PString text(name);
        if (!CPAskText(label, text))
            return false;
        text.CopyTo(name);
        return true;
    }
};
