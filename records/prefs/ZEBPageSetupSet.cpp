#include "records/prefs/ZEBPageSetupSet.h"

#include "core/CPHandle.h"

ZEBPageSetupSet::~ZEBPageSetupSet() = default;

Handle ZEBPageSetupSet::LoadPrintFormat(ResID moduleID)
{
    if (moduleID == 0 || !Exists(moduleID))
        return nullptr;
    Handle h = nullptr;
    if (!ReadHandle(moduleID, &h)) {
        CPDisposeHandle(&h);
        return nullptr;
    }
    return h;
}

bool ZEBPageSetupSet::SavePrintFormat(ResID moduleID, Handle block)
{
    if (block == nullptr || CPGetHandleSize(block) == 0)
        return false;
    const unsigned char empty[1] = {0};
    return WriteHandle(moduleID, empty, block);
}
