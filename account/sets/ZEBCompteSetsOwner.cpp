#include "account/sets/ZEBCompteSetsOwner.h"

ZEBCompteSetsOwner::~ZEBCompteSetsOwner() = default;
