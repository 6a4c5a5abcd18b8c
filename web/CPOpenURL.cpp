#include "web/CPOpenURL.h"

#include "core/CPDownloadURL.h"
#include "core/CPServices.h"

bool CPOpenURL(ConstStr255Param address)
{
    const std::string url = StringWithPString(address);
    if (!CPIsHttpAddress(url)) {
        CPLog("CPOpenURL : address refused (" + CPHttpSiteOf(url) + ")");
        return false;
    }
    return CPGetServices().OpenURL(url);
}
