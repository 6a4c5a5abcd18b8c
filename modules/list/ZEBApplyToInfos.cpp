#include "modules/list/ZEBApplyToInfos.h"

#include <cstring>

void ZEBApplyToInfos::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}
