// ZEBUserPostesSet ('PBDG'): the group's budget items, a 22-byte Poste header followed
// by 12-byte BudgetItem months, ordered by a hierarchic index ('HIER' 1003) whose
// sub-records are the group's categories: a category belongs to the budget item before
// it; the entry with id 0, "Catégories non affectées", holds the others. Label
// "Postes", new record "Nouveau poste".
#pragma once

#include "group/ZEBUserRecordSet_T.h"
#include "records/Poste.h"
#include "storage/CPResourceSetArray_T.h"

class ZEBUserPostesSet : public ZEBUserRawSet_T<CPHierResourceSetArray_T<Poste, BudgetItem>> {
public:
    static constexpr OSType kType = 'PBDG';
    static constexpr ResID kOrderID = 1003;

    // Give the categories with SetSubSet before attaching the ordering.
    ZEBUserPostesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet);
    ~ZEBUserPostesSet() override;

    StringPtr GetName(ResID id, StringPtr outName) override;
    bool CanRemoveRecord(ResID id) override;
    // The colour of the record's colour id among the group's colours.
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // Dialog 1102 "Poste budgétaire" on the name and the header.
    bool EditRecordTyped(StringPtr name, Poste& record) override;
};
