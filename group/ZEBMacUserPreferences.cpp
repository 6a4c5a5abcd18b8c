#include "group/ZEBMacUserPreferences.h"

#include "core/files/CPFileOperations.h"
#include "group/ZEBGroupContainer.h"

ZEBMacUserPreferences::ZEBMacUserPreferences(ZEBGroupContainer* container, const CPFileSpec& file, void* owner)
    : ZEBUserPreferences(container, owner), mSpec(file)
{
}

ZEBMacUserPreferences::~ZEBMacUserPreferences() = default;

void ZEBMacUserPreferences::Open(bool created, bool reserved1, bool fixCurrencies, bool remember, bool reserved2)
{
    if (remember && GetContainer())
        GetContainer()->RememberGroup(mSpec);
    ZEBUserPreferences::Open(created, reserved1, fixCurrencies, remember, reserved2);
}

void ZEBMacUserPreferences::GetFileName(StringPtr outName) const { CPGetFileName(mSpec, outName, true); }
