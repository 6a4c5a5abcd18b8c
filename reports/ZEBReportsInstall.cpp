#include "reports/ZEBReportsInstall.h"

void ZEBInstallReports()
{
}
