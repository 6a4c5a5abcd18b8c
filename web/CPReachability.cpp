#include "web/CPReachability.h"

#include "core/CPServices.h"

bool CPGetInternetReachability(SInt16& state) { return CPGetServices().NetworkReachability(state); }

bool CPIsInternetReachable()
{
    SInt16 state = 0;
    return CPGetInternetReachability(state) && state == 3;
}

bool CPIsHostReachable(ConstStr255Param host)
{
    return CPLength(host) > 0 && CPGetServices().IsHostReachable(StringWithPString(host));
}
