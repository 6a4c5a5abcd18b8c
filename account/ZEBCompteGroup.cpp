#include "account/ZEBCompteGroup.h"

ZEBCompteGroup::~ZEBCompteGroup() = default;
