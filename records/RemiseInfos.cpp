#include "records/RemiseInfos.h"

#include <cstring>

void RemiseInfos::Init(RemiseInfos& infos)
{
    std::memset(static_cast<void*>(&infos), 0, sizeof infos);
    infos.group = 1;
}

void PointageInfos::Init(PointageInfos& infos)
{
    std::memset(static_cast<void*>(&infos), 0, sizeof infos);
}
