#include "group/ZEBUserResIndexesSet.h"

ZEBUserResIndexesSet::ZEBUserResIndexesSet(ZEBUserPreferences* group, CPResourceStorage* storage)
    : CPResourceSet(storage, kType, -1), mGroup(group)
{
}

ZEBUserResIndexesSet::~ZEBUserResIndexesSet() = default;
