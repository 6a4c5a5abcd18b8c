#include "reports/ZEBMonthReport.h"

#include "core/CPAlerts.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/base/ZEBModule.h"
#include "reports/ZEBReportPeriod.h"
#include "ui/controls/CPPopUpButton.h"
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

void ZEBMonthReport::DeleteRecord(CPResourceSet* set, ResID id, SInt16 list,
                                 const std::function<bool(ResID, StringPtr)>& used)
{
    if (!set || id == 0)
        return;
    Str255 where = {};
    if (used(id, where)) {
        PString text(list, 3);
        CPReplacePlaceholders(text, where);
        CPAlert(text);
        return;
    }
    Str255 name = {};
    set->GetName(id, name);
    PString text(list, 4);
    CPReplacePlaceholders(text, name);
    if (CPConfirm(text))
        set->Remove(id);
}

bool ZEBMonthReport::AskObjective(CPResourceSet* set, ResID id, double& objective)
{
    if (!set)
        return false;
    Str255 name = {}, text = {};
    set->GetName(id, name);
    CPNumberToString(text, GetAmountDecimals(), GetReportThousandsSeparator(), objective);
    PString prompt(353, 58);
    CPReplacePlaceholders(prompt, name);
    PString answer(text);
    if (!CPAskText(prompt, answer))
        return false;
    double value = 0;
    CPStandardFunctions functions;
    SInt16 error = 0, position = 0, length = 0;
    if (!CPEvaluateExpression(answer, &functions, value, error, position, length)) {
        CPGetServices().Beep();
        return false;
    }
    objective = value;
    return true;
}

bool ZEBMonthReport::AskNewName(CPResourceSet* set, ResID id, SInt16 list, PString& answer)
{
    if (!set || id == 0)
        return false;
    Str255 name = {};
    set->GetName(id, name);
    answer = PString(name);
    if (!CPAskTextFromList(list, 1, answer) || answer.GetLength() == 0)
        return false;
    return !(set->ExistsNamed(answer) && set->IdByName(answer) != id && !CPConfirmFromList(list, 2));
}

ResID ZEBMonthReport::ChooseMergeTarget(CPResourceSet* set, SInt16 list, PString& name)
{
    if (!set)
        return 0;
    std::vector<PString> names;
    for (SInt16 p = 1; p <= set->Count(); ++p) {
        Str255 text = {};
        set->NameAt(p, text);
        names.push_back(PString(text));
    }
    int choice = 0;
    if (!CPGetServices().ChooseItem(PString(list, 5), names, choice) || choice < 1 || size_t(choice) > names.size())
        return 0;
    name = names[size_t(choice) - 1];
    return set->IdAt(SInt16(choice));
}

DeviseCode ZEBChosenReportCurrency(CPPopUpButton* control, ZEBUserPreferences* group)
{
    if (!control || !group)
        return 0;
    return group->GetCurrencies().GetCurrencyCodeAt(SInt16(control->GetValue()));
}

void ZEBShowReportCurrency(CPPopUpButton* control, ZEBUserPreferences* group, DeviseCode code)
{
    if (!control || !group)
        return;
    ZEBFillCurrencyItems(*control, group);
    control->SetValue(group->GetCurrencies().GetCurrencyIndex(code != 0 ? code : group->GetReferenceCurrency()));
}

bool ZEBReportCommandState(ZEBMonthReport& report, ZEBModule& module, CPCommand command, bool& enabled,
                           bool& marked)
{
    if (report.GetMonthCommandState(command, enabled, marked))
        return true;
    if (command == kZEBReportCurrencyCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    if (module.GetStatusCommandState(command, enabled, marked, false))
        return true;
    CPTableView* view = report.GetTableView();
    return view && view->GetCommandState(command, enabled, marked);
}

bool ZEBRunReportCommand(ZEBMonthReport& report, ZEBModule& module, CPCommand command,
                         const std::function<DeviseCode()>& chosen)
{
    if (report.RunMonthCommand(command))
        return true;
    if (command == kZEBReportCurrencyCommand) {
        if (const DeviseCode code = chosen())
            module.SetCurrency(code);
        return true;
    }
    if (module.RunStatusCommand(command))
        return true;
    CPTableView* view = report.GetTableView();
    return view && view->RunCommand(command);
}

bool ZEBPeriodModuleCommandState(CPMonthPeriod& period, ZEBModule& module, CPTableView* view, CPCommand command,
                                 bool& enabled, bool& marked)
{
    return ZEBReportPeriodCommandState(period, command, enabled, marked) ||
           module.GetStatusCommandState(command, enabled, marked, false) ||
           (view && view->GetCommandState(command, enabled, marked));
}

bool ZEBRunPeriodModuleCommand(CPMonthPeriod& period, ZEBModule& module, CPTableView* view, CPCommand command,
                               const std::function<void()>& periodChanged)
{
    switch (ZEBRunReportPeriodCommand(period, command, 1)) {
    case ZEBReportPeriodChange::NotHandled: break;
    case ZEBReportPeriodChange::Unchanged: return true;
    case ZEBReportPeriodChange::Changed:
    case ZEBReportPeriodChange::ChangedWithRows: periodChanged(); return true;
    }
    return module.RunStatusCommand(command) || (view && view->RunCommand(command));
}

bool ZEBMonthReport::GetStatusFlag(int which)
{
    bool flags[3] = {true, true, true};
    GetStatusFlags(flags[0], flags[1], flags[2]);
    return flags[which];
}
