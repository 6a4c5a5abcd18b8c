// ZEBCompteSubBilan: the account's category report of kinds 1 to 3 (expenses, income,
// savings): at once the account's categories of that type, in the set's order, and the
// report over them (no "Non défini" line; its Total and Cumul open the categories of the
// type). The account twin of ZEBUserSubBilan.
#pragma once

#include "reports/account/ZEBCompteBilan.h"
#include "reports/group/ZEBUserSubBilan.h"

// The account's report of kinds 1 to 3: at once the account's categories of that type
// and the report over them.
class ZEBCompteSubBilan : public ZEBUserCategoryTypeSet, public ZEBCompteBilan {
public:
    ZEBCompteSubBilan(ZEBCompte& account, UInt8 kind, bool registered);
    ~ZEBCompteSubBilan() override;
};
