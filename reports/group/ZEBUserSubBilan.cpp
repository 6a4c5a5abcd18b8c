#include "reports/group/ZEBUserSubBilan.h"

#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"

ZEBUserSubBilan::ZEBUserSubBilan(ZEBUserPreferences* group, UInt8 kind, bool registered)
    : ZEBUserCategoryTypeSet(group ? group->GetCategories() : nullptr, kind),
      ZEBUserBilan(group, kind, static_cast<ZEBUserCategoryTypeSet*>(this), registered)
{
}

ZEBUserSubBilan::~ZEBUserSubBilan() = default;

bool ZEBUserCategoryTypeSet::MatchesRecord(ConstStr255Param, const Categorie& record)
{
    return mType != 0 && record.type == mType;
}
