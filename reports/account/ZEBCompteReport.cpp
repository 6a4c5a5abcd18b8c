#include "reports/account/ZEBCompteReport.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "account/ZEBCompteTotaux.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "reports/ZEBReportPeriod.h"
#include "storage/CPResourceSet.h"
#include "ui/CPWindow.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableView.h"

PString ZEBReportAccountTitle(ZEBCompte& account, SInt16 entry)
{
    PString title(360, entry);
    Str255 name = {};
    account.GetName(name);
    CPReplacePlaceholders(title, name);
    return title;
}

ZEBCompteReport::ZEBCompteReport(ZEBCompte& account, SInt16 moduleId) : ZEBGridPrintable(account, moduleId) {}

ZEBCompteReport::~ZEBCompteReport() { AttachTableView(nullptr); }

SInt16 ZEBCompteReport::CountMonths() const { return ZEBReportMonthCount(mPeriod); }

ZEBTotaux* ZEBCompteReport::GetReportTotaux() { return GetCompte().GetTotaux(); }

SInt16 ZEBCompteReport::GetReportDecimals()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetReportDecimals() : GetCompte().GetDecimals();
}

bool ZEBCompteReport::GetReportThousandsSeparator()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetThousandsSeparator() : true;
}

ZEBUserPreferences* ZEBCompteReport::GetColourGroup() { return ZEBUserPreferences::GetCurrent(); }

void ZEBCompteReport::StartPeriod(const PeriodRec& stored)
{
    mPeriod.SetStart(stored.begin);
    mPeriod.SetEnd(stored.end);
}

PeriodRec ZEBCompteReport::StoredPeriod() const
{
    PeriodRec out;
    out.begin = mPeriod.GetStart();
    out.end = mPeriod.GetEnd();
    return out;
}

void ZEBCompteReport::GetPrintTitle(PString& title)
{
    GetKindTitle(title);
    if (CountMonths() > 0) {
        title += PString::FromUTF8(" - ");
        title += ZEBReportPeriodTitle(mPeriod);
    }
}

void ZEBCompteReport::AttachWindow(CPWindow* window)
{
    Open(window);
    if (!window)
        if (CPWindow* own = GetWindow()) {
            PString title;
            GetKindTitle(title);
            own->SetTitle(title);
        }
    SetDisplayMode(GetDisplayMode());
}

void ZEBCompteReport::AttachTableView(CPTableView* view)
{
    if (mTableView && IsListeningTo(mTableView))
        DetachFromBroadcaster(mTableView);
    mTableView = view;
    if (view) {
        view->AttachListener(this);
        view->SetNbOfLines(ZEBReportModeLineCount(GetDisplayMode()));
    }
}

CPTableView* ZEBCompteReport::GetTableView()
{
    return mTableView && IsListeningTo(mTableView) ? mTableView : nullptr;
}

bool ZEBCompteReport::ShowsPlanned() { return GetStatusFlag(0); }

bool ZEBCompteReport::ShowsCommitted() { return GetStatusFlag(1); }

bool ZEBCompteReport::ShowsReconciled() { return GetStatusFlag(2); }

void ZEBCompteReport::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    StoreStatusFlags(planned, committed, reconciled);
    ZEBCompteModule::SetStatusDisplay(planned, committed, reconciled);
    if (CPTable* table = GetReportTable())
        table->Changed();
}

void ZEBCompteReport::SetCurrency(DeviseCode code)
{
    StoreReportCurrency(code);
    ZEBCompteModule::SetCurrency(code);
    ZEBShowReportCurrency(GetCurrencyPopUp(), ZEBUserPreferences::GetCurrent(), GetCurrency());
}

DeviseCode ZEBCompteReport::GetCurrency()
{
    const DeviseCode stored = GetReportCurrency();
    return stored != 0 ? stored : GetCompte().GetCurrency();
}

bool ZEBCompteReport::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return ZEBReportCommandState(*this, *this, command, enabled, marked) ||
           ZEBCompteModule::GetCommandState(command, enabled, marked);
}

bool ZEBCompteReport::RunCommand(CPCommand command)
{
    return ZEBRunReportCommand(*this, *this, command, [this] {
               return ZEBChosenReportCurrency(GetCurrencyPopUp(), ZEBUserPreferences::GetCurrent());
           }) ||
           ZEBCompteModule::RunCommand(command);
}

void ZEBCompteReport::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPTableViewMessage && broadcaster == mTableView) {
        if (code == kCPTableViewSelection)
            TableSelectionChanged();
        return;
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBCompteReport::ShowAccountSettings()
{
    ZEBCompte& account = GetCompte();
    ZEBGetCompteCommandHooks().EditPreferences(account, account.GetPrefsTab());
}

void ZEBCompteReport::DeleteListRecord(const RecordList& list, ResID id)
{
    DeleteRecord(list.rows, id, list.texts, list.used);
}

void ZEBCompteReport::RenameListRecord(const RecordList& list, ResID id)
{
    PString answer;
    if (AskNewName(list.rows, id, list.texts, answer))
        list.renameTo(id, answer);
}

void ZEBCompteReport::MergeListRecords(const RecordList& list)
{
    const std::vector<ResID> ids = GetSelectedRecords(list.rows);
    if (ids.empty() || !list.targets)
        return;
    PString name;
    const ResID target = ChooseMergeTarget(list.targets, list.texts, name);
    if (target == 0)
        return;
    for (ResID id : ids)
        if (id != target)
            list.renameTo(id, name);
}

bool ZEBCompteReport::GetRecordCommandState(const RecordList& list, bool objectivesShown, CPCommand command,
                                            bool& enabled, bool& marked)
{
    if (command == list.remove || command == list.edit || command == list.rename || command == list.merge) {
        enabled = GetSelectedRecord(list.rows) != 0;
        marked = false;
        return true;
    }
    if (command == list.settings || command == list.sort) {
        enabled = true;
        marked = false;
        return true;
    }
    if (command == kZEBReportObjectivesCommand) {
        enabled = true;
        marked = objectivesShown;
        return true;
    }
    return false;
}

bool ZEBCompteReport::RunRecordCommand(const RecordList& list, CPCommand command)
{
    if (command == list.remove)
        DeleteListRecord(list, GetSelectedRecord(list.rows));
    else if (command == list.edit) {
        if (const ResID id = GetSelectedRecord(list.rows); id != 0)
            list.rows->EditRecord(id, nullptr, nullptr);
    } else if (command == list.rename)
        RenameListRecord(list, GetSelectedRecord(list.rows));
    else if (command == list.merge)
        MergeListRecords(list);
    else if (command == list.settings)
        list.showSettings();
    else if (command == list.sort) {
        if (list.rows)
            list.rows->Sort();
    } else
        return false;
    return true;
}
