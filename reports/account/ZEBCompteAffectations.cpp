#include "reports/account/ZEBCompteAffectations.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "account/ZEBCompteTotaux.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "records/Affectation.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "storage/CPResourceSet.h"

ZEBCompteAffectations::ZEBCompteAffectations(ZEBCompte& account, bool registered)
    : ZEBCompteStoredReport(account, kZEBCompteAffectationsModuleID), mRegistered(registered),
      mAllocations(account.GetAffectations()), mTable(*this, *this), mTopLeft(this), mColumns(&mTable, *this, *this),
      mRows(&mTable, mAllocations)
{
    ZEBCompteAffectationsPrefs stored;
    account.GetAffectationsPrefs(stored);
    mDisplay = ZEBReportSanePrefs(stored);
    StartPeriod(mDisplay.period);
    if (mDisplay.devise != 0)
        ZEBCompteModule::SetCurrency(mDisplay.devise);
    if (registered)
        account.SetModule(ZEBCompteModuleKind::Affectations, this);
    PeriodChanged();
}

ZEBCompteAffectations::~ZEBCompteAffectations()
{
    AttachTableView(nullptr);
    ZEBCompte& account = GetCompte();
    if (mRegistered) {
        mDisplay.period = StoredPeriod();
        account.SetAffectationsPrefs(mDisplay);
        if (account.GetModule(ZEBCompteModuleKind::Affectations) == this)
            account.SetModule(ZEBCompteModuleKind::Affectations, nullptr);
    }
}

void ZEBCompteAffectations::GetKindTitle(PString& out) { out = ZEBReportAccountTitle(GetCompte(), 9); }

SInt16 ZEBCompteAffectations::GetAmountDecimals() { return GetCompte().GetDecimals(); }

ExtMontantSet ZEBCompteAffectations::GetAllocationItem(ResID allocation, SInt16 month, SInt16 year)
{
    ZEBCompteTotaux* totals = GetCompte().GetTotaux();
    return totals ? totals->GetAffectationTotal(allocation, month, year) : ExtMontantSet();
}

CPBroadcaster* ZEBCompteAffectations::GetAllocationTotals() { return GetCompte().GetTotaux(); }

void ZEBCompteAffectations::EditObjective(ResID allocation)
{
    Affectation record;
    if (!mAllocations || !mAllocations->SafeRead(allocation, &record, sizeof record))
        return;
    double objective = record.objectif;
    if (!AskObjective(mAllocations, allocation, objective))
        return;
    record.objectif = objective;
    mAllocations->Write(allocation, &record, sizeof record);
}

std::unique_ptr<ZEBDetailFilter> ZEBCompteAffectations::NewAffectationCellFilter(const Cell& cell)
{
    SInt16 sm = cell.startMonth, sy = cell.startYear, em = cell.endMonth, ey = cell.endYear;
    if (cell.monthColumn && !cell.cumul) {
        sm = em = cell.month;
        sy = ey = cell.year;
    } else if (cell.monthColumn && cell.cumul) {
        em = cell.month;
        ey = cell.year;
    } else if (!cell.wholeColumn || cell.cumul) {
        return nullptr;
    }
    std::function<bool(ResID)> counts = [](ResID) { return true; };
    if (!cell.total && !cell.cumul)
        counts = [allocation = cell.allocation](ResID id) { return id == allocation; };
    return std::make_unique<ZEBCompteReportDetailFilter>(GetCompte(), cell.statusMask, cell.side,
                                                         ZEBCompteReportDetailFilter::Field::Allocation, sm, sy, em,
                                                         ey, false, std::move(counts));
}

ZEBCompteReport::RecordList ZEBCompteAffectations::Allocations()
{
    ZEBCompte& account = GetCompte();
    return {mAllocations,
            mAllocations,
            355,
            kZEBAffectationsDeleteCommand,
            kZEBAffectationsEditCommand,
            kZEBAffectationsRenameCommand,
            kZEBAffectationsMergeCommand,
            kZEBCompteAffectationsListCommand,
            kZEBCompteAffectationsSortCommand,
            [&account](ResID r, StringPtr where) { return account.IsAffectationUsed(r, where); },
            [&account](ResID r, ConstStr255Param name) { account.RenameAffectation(r, name); },
            [this] { ShowAllocationsSettings(); }};
}

void ZEBCompteAffectations::ShowAllocationsSettings() { ShowAccountSettings(); }

void ZEBCompteAffectations::DeleteAllocation(ResID id) { DeleteListRecord(Allocations(), id); }

void ZEBCompteAffectations::RenameAllocation(ResID id) { RenameListRecord(Allocations(), id); }

void ZEBCompteAffectations::MergeSelectedAllocations() { MergeListRecords(Allocations()); }

bool ZEBCompteAffectations::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return GetListReportCommandState(Allocations(), command, enabled, marked);
}

bool ZEBCompteAffectations::RunCommand(CPCommand command) { return RunListReportCommand(Allocations(), command); }
