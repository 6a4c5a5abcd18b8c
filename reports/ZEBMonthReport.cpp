#include "reports/ZEBMonthReport.h"

#include "reports/ZEBReportPeriod.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

void ZEBMonthReport::PeriodChangeSteps(bool rowsToo)
{
    if (CPTable* table = GetReportTable()) {
        table->HeaderChanged(GetReportColumns());
        if (rowsToo)
            table->HeaderChanged(GetReportRows());
        table->Changed();
    }
    PeriodChanged();
}

void ZEBMonthReport::SetDisplayMode(SInt16 mode)
{
    mode = ZEBReportModeInRange(mode);
    StoreDisplayMode(mode);
    if (CPTableView* view = GetTableView())
        view->SetNbOfLines(ZEBReportModeLineCount(mode));
    if (CPTable* table = GetReportTable())
        table->Changed();
    DisplayModeChanged();
}

bool ZEBMonthReport::GetMonthCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (HasPeriod() && ZEBReportPeriodCommandState(GetPeriod(), command, enabled, marked))
        return true;
    if (command >= kZEBReportModeFirstCommand && command < kZEBReportModeFirstCommand + CountDisplayModes()) {
        enabled = true;
        marked = GetDisplayMode() == SInt16(command - kZEBReportModeFirstCommand + 1);
        return true;
    }
    return false;
}

bool ZEBMonthReport::RunMonthCommand(CPCommand command)
{
    switch (HasPeriod() ? ZEBRunReportPeriodCommand(GetPeriod(), command, GetMinimumMonths())
                        : ZEBReportPeriodChange::NotHandled) {
    case ZEBReportPeriodChange::NotHandled: break;
    case ZEBReportPeriodChange::Unchanged: return true;
    case ZEBReportPeriodChange::Changed: PeriodChangeSteps(false); return true;
    case ZEBReportPeriodChange::ChangedWithRows: PeriodChangeSteps(true); return true;
    }
    if (command >= kZEBReportModeFirstCommand && command < kZEBReportModeFirstCommand + CountDisplayModes()) {
        SetDisplayMode(SInt16(command - kZEBReportModeFirstCommand + 1));
        return true;
    }
    return false;
}

ResID ZEBMonthReport::GetSelectedRecord(CPResourceSet* set)
{
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || !set)
        return 0;
    CPTableSelectionItem item{};
    if (selection->CountItems() < 1 || !selection->GetItem(1, item))
        return 0;
    const SInt16 row = view->GetOrientation() == 1 ? item.column : item.row;
    return row >= 1 && row <= set->Count() ? set->IdAt(row) : 0;
}

std::vector<ResID> ZEBMonthReport::GetSelectedRecords(CPResourceSet* set)
{
    std::vector<ResID> ids;
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || !set)
        return ids;
    for (SInt16 row = 1; row <= set->Count(); ++row) {
        const bool selected =
            view->GetOrientation() == 1 ? selection->IsColumnSelected(row) : selection->IsRowSelected(row);
        if (selected)
            ids.push_back(set->IdAt(row));
    }
    return ids;
}
