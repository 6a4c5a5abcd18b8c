#include "shell/ZEBUpdateCheck.h"

#include "core/CPAlerts.h"
#include "core/CPPreferences.h"
#include "core/CPServices.h"
#include "web/CPOpenURL.h"
#include "web/CPReachability.h"

namespace {

std::string Read(CPPreferences& preferences, const char* key)
{
    PString value;
    preferences.GetString(PString(key), PString(), value.Data());
    return value.ToUTF8();
}

}  // namespace

CPWorkSpaceSettings ZEBUpdateCheck::Settings(CPPreferences& preferences)
{
    return {Read(preferences, kCPWorkSpaceURLPref), Read(preferences, kCPWorkSpaceUpdateKeyPref),
            Read(preferences, kCPWorkSpaceQuoteKeyPref)};
}

bool ZEBUpdateCheck::Run(const CPWorkSpaceSettings& settings, ConstStr255Param productCode, bool silent)
{
    if (silent && !CPIsInternetReachable())
        return false;
    bool hasUpdate = false;
    PString message, link, error;
    if (!CPWorkSpaceCheckUpdate(settings, productCode, hasUpdate, message, link, error)) {
        if (!silent)
            CPAlert(error);
        return false;
    }
    if (hasUpdate && !message.IsEmpty()) {
        if (CPGetServices().Ask(CPAlertKind::Note, message, PString("OK"), PString(257, 4)) && !link.IsEmpty())
            CPOpenURL(link);
    } else if (!silent && !message.IsEmpty()) {
        CPNote(message);
    }
    return true;
}
