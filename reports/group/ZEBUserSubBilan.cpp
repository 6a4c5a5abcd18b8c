#include "reports/group/ZEBUserSubBilan.h"

#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"

ZEBUserSubBilan::ZEBUserSubBilan(ZEBUserPreferences* group, UInt8 kind, bool registered)
    : CPSubResourceSet_T<Categorie>(group ? group->GetCategories() : nullptr),
      ZEBUserBilan(group, kind, static_cast<CPSubResourceSet_T<Categorie>*>(this), registered),
      mType(kind >= 1 && kind <= 3 ? kind : 0)
{
    // The type is known only now: the sub-set is made again with it.
    RebuildList();
}

ZEBUserSubBilan::~ZEBUserSubBilan() = default;

bool ZEBUserSubBilan::MatchesRecord(ConstStr255Param, const Categorie& record)
{
    return mType != 0 && record.type == mType;
}
