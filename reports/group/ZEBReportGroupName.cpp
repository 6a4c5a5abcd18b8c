#include "reports/group/ZEBReportGroupName.h"

#include "group/ZEBUserPreferences.h"

void ZEBReportGroupName(ZEBUserPreferences& group, StringPtr out)
{
    group.GetGroupName(out);
    if (out[0] != 0)
        return;
    group.GetFileName(out);
    for (UInt8 i = out[0]; i > 1; --i)
        if (out[i] == '.') {
            out[0] = UInt8(i - 1);
            break;
        }
}
