#include "reports/ZEBReportsInstall.h"

#include "reports/charts/ZEBGraph.h"
#include "reports/details/ZEBUserDetail.h"
#include "ui/tables/CPGraphTableView.h"

void ZEBInstallReports()
{
    ZEBUserDetail::InstallDetailMaker();
    // The report tables' charts open in chart windows of their own.
    CPGraphTableView::SetChartMaker([](CPGraphTableView& view, SInt16 headerKind, UInt8 chartKind,
                                       const PString& title) { ZEBOpenTableGraph(view, headerKind, chartKind, title); });
}
