#include "reports/ZEBReportsInstall.h"

#include "reports/details/ZEBUserDetail.h"

void ZEBInstallReports()
{
    ZEBUserDetail::InstallDetailMaker();
}
