#include "records/prefs/ZEBModuleDisplayPrefsSet.h"

ZEBModuleDisplayPrefsSet::~ZEBModuleDisplayPrefsSet() = default;

bool ZEBModuleDisplayPrefsSet::ReadPageDisplay(ResID id, bool& secondPaneShown, SInt32& divider, bool withMinimum)
{
    ZEBModuleDisplayPrefs prefs;
    if (!SafeReadRecord(id, prefs))
        return false;
    secondPaneShown = prefs.kind != 0;
    divider = prefs.id;
    if (withMinimum && divider < kModuleDisplayMinDivider)
        divider = kModuleDisplayMinDivider;
    return true;
}

bool ZEBModuleDisplayPrefsSet::WritePageDisplay(ResID id, bool secondPaneShown, SInt32 divider)
{
    ZEBModuleDisplayPrefs prefs;
    prefs.kind = secondPaneShown ? 1 : 0;
    prefs.id = divider;
    const unsigned char empty[1] = {0};
    return WriteOrAddRecord(id, empty, prefs);
}
