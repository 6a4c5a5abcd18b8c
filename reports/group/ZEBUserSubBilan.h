// ZEBUserSubBilan: the category report of kinds 1 to 3 (expenses, income, savings): at
// once the group's master categories of that type, in the master set's order, and the
// report over itself (no "Non défini" line; its Total and Cumul open the categories of
// the type).
#pragma once

#include "records/Categorie.h"
#include "reports/group/ZEBUserBilan.h"
#include "storage/CPSubResourceSet_T.h"

class ZEBUserSubBilan : public CPSubResourceSet_T<Categorie>, public ZEBUserBilan {
public:
    ZEBUserSubBilan(ZEBUserPreferences* group, UInt8 kind, bool registered);
    ~ZEBUserSubBilan() override;

    UInt8 GetCategoryType() const { return mType; }
    bool MatchesRecord(ConstStr255Param name, const Categorie& record) override;

private:
    UInt8 mType;
};
