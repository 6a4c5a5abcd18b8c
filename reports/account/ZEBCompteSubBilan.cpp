#include "reports/account/ZEBCompteSubBilan.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteCategoriesSet.h"

ZEBCompteSubBilan::ZEBCompteSubBilan(ZEBCompte& account, UInt8 kind, bool registered)
    : ZEBUserCategoryTypeSet(account.GetCategories(), kind),
      ZEBCompteBilan(account, kind, static_cast<ZEBUserCategoryTypeSet*>(this), registered)
{
}

ZEBCompteSubBilan::~ZEBCompteSubBilan() = default;
