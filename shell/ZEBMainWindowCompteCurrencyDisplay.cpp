#include "shell/ZEBMainWindowCompteCurrencyDisplay.h"

#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPResourceSet.h"

CPBroadcaster* ZEBListenToGroupCurrencies(CPListener& listener)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    ZEBUserDevisesSet* currencies = group ? group->GetDevises() : nullptr;
    if (!currencies)
        return nullptr;
    auto* set = static_cast<CPBroadcaster*>(currencies);
    set->AttachListener(&listener);
    return set;
}

bool ZEBGroupCurrenciesChanged(OSType kind, SInt32 code)
{
    if (kind != kCPResourceSetMessage)
        return false;
    switch (code) {
    case kCPResourceSetRebuilt:
    case kCPResourceSetEndChanges:
    case kCPResourceSetAdded:
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed:
    case kCPResourceSetRemoved:
    case kCPResourceSetEndListChanges:
    case kCPResourceSetMoved:
    case kCPResourceSetSorted: return true;
    default: return false;
    }
}

void ZEBShownCurrency::Shown(DeviseCode code)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    mId = group && code != 0 ? group->FindCurrency(code) : 0;
}

DeviseCode ZEBShownCurrency::AfterChange() const
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetCurrencyCode(mId) : 0;
}
