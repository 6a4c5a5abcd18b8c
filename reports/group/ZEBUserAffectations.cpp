#include "reports/group/ZEBUserAffectations.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/Affectation.h"
#include "records/ZEBTotaux.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kPositionId = 2013;
constexpr SInt16 kDetailModule = 5;   // the accounts the totals count

} // namespace

// --- Details -----------------------------------------------------------------------------

ZEBUserAffectationsMonthDetailFilter::ZEBUserAffectationsMonthDetailFilter(ZEBUserPreferences* group,
                                                                           UInt8 statusMask, UInt8 side,
                                                                           SInt16 month, SInt16 year)
    : ZEBUserMonthDetailFilter(group, kDetailModule, 0, 1, statusMask, side, month, year, 2)
{
    SetKind(kUserDetailKindAffectation);
}

ZEBUserAffectationsMonthsDetailFilter::ZEBUserAffectationsMonthsDetailFilter(ZEBUserPreferences* group,
                                                                             UInt8 statusMask, UInt8 side,
                                                                             SInt16 startMonth, SInt16 startYear,
                                                                             SInt16 endMonth, SInt16 endYear)
    : ZEBUserMonthsDetailFilter(group, kDetailModule, 0, 1, statusMask, side, startMonth, startYear, endMonth,
                                endYear, 2)
{
    SetKind(kUserDetailKindAffectation);
}

ZEBUserAffectationsAffectationMonthDetailFilter::ZEBUserAffectationsAffectationMonthDetailFilter(
    ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, ResID allocation, SInt16 month, SInt16 year)
    : ZEBUserAffectationsMonthDetailFilter(group, statusMask, side, month, year)
{
    SetAddOn(new ZEBUserAffectationFilterAddOn(group, allocation));
}

ZEBUserAffectationsAffectationMonthsDetailFilter::ZEBUserAffectationsAffectationMonthsDetailFilter(
    ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, ResID allocation, SInt16 startMonth, SInt16 startYear,
    SInt16 endMonth, SInt16 endYear)
    : ZEBUserAffectationsMonthsDetailFilter(group, statusMask, side, startMonth, startYear, endMonth, endYear)
{
    SetAddOn(new ZEBUserAffectationFilterAddOn(group, allocation));
}

// --- Grid --------------------------------------------------------------------------------

ZEBUserAffectationsTable::ZEBUserAffectationsTable(ZEBUserPreferences*, ZEBUserAffectations& report,
                                                   ZEBUserAffectationsTotaux&)
    : ZEBUserAffectationsTable(static_cast<ZEBMonthReport&>(report), static_cast<ZEBAffectationsReport&>(report))
{
}

ZEBUserAffectationsTable::ZEBUserAffectationsTable(ZEBMonthReport& month, ZEBAffectationsReport& report)
    : mMonth(month), mReport(report), mTotaux(report.GetAllocationTotals())
{
    SetBuffer(&mBuffer);
    if (mTotaux)
        mTotaux->AttachListener(this);
    month.GetReportBroadcaster().AttachListener(this);
}

ZEBUserAffectationsTable::~ZEBUserAffectationsTable() = default;

void ZEBUserAffectationsTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mMonth.GetReportDecimals();
    grouping = mMonth.GetReportThousandsSeparator();
}

double ZEBUserAffectationsTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour,
                                              UInt8& style, UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    const SInt16 m = mMonth.CountMonths();
    if (column == m + 1 || column == m + 4)
        style = kCPStyleBold;
    ZEBReportModeLineColor(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, value, colour);
    return value;
}

double ZEBUserAffectationsTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                                  UInt8& alignment)
{
    const double value = CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    style = kCPStyleBold;
    ZEBReportModeLineColor(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, value, colour);
    return value;
}

double ZEBUserAffectationsTable::GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                                  UInt8& alignment)
{
    const double value =
        column <= mMonth.CountMonths() ? CPTable::GetCumulRowValue(column, line, colour, style, alignment) : 0;
    style = kCPStyleBold;
    ZEBReportModeLineColor(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, value, colour);
    return value;
}

void ZEBUserAffectationsTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    PString name;
    ZEBReportModeLineName(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, name, colour);
    name.CopyTo(text);
}

unsigned char ZEBUserAffectationsTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    const unsigned char symbol = ZEBReportModeLineSymbol(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, colour);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, colour);
}

ResID ZEBUserAffectationsTable::AllocationOfRow(SInt16 row)
{
    CPResourceSet* set = mReport.GetAllocationSet();
    if (!set || row < 1 || row > set->Count())
        return 0;
    return set->IdAt(row);
}

void ZEBUserAffectationsTable::BeginRowCompute(SInt16 row)
{
    mRowAllocation = AllocationOfRow(row);
    mRowObjective = 0;
    if (mRowAllocation != 0) {
        Affectation record;
        if (mReport.GetAllocationSet()->SafeRead(mRowAllocation, &record, sizeof record))
            mRowObjective = record.objectif;
    }
    for (auto& items : mItems)
        items.clear();
    for (auto& total : mTotals)
        total.Init();
    const SInt16 mode = mMonth.GetDisplayMode();
    const SInt16 years = mode == 4 ? 2 : mode == 5 ? 3 : 1;
    const SInt16 m = mMonth.CountMonths();
    for (SInt16 y = 0; y < years; ++y) {
        CPMonthPeriod period = mMonth.GetPeriod();
        ZEBReportShiftPeriod(period, -12 * y);
        for (SInt16 k = 1; k <= m; ++k) {
            SInt16 month = 0, year = 0;
            ZEBReportColumnMonth(period, k, month, year);
            const ExtMontantSet item = mReport.GetAllocationItem(mRowAllocation, month, year);
            mItems[y].push_back(item);
            mTotals[y] = ExtMontantSet::Sum(mTotals[y], item);
        }
    }
}

double ZEBUserAffectationsTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    const SInt16 mode = mMonth.GetDisplayMode();
    const SInt16 m = mMonth.CountMonths();
    if ((mode == 4 && line > 2) || line > 3 || line < 1)
        return 0;
    const size_t year = mode == 4 || mode == 5 ? size_t(line - 1) : 0;
    const auto& items = mItems[year];
    const MontantSet amounts = ZEBReportCellAmounts(
        mode, line, column, m, [&](SInt16 k) { return size_t(k) <= items.size() ? items[size_t(k) - 1] : ExtMontantSet(); },
        mTotals[year], mRowObjective);
    const ZEBCompteAffectationsPrefs& prefs = mReport.GetPrefs();
    // Converted as computed: only the cell format shows the report decimals.
    return mMonth.ToDisplayCurrency(
        ZEBReportShownAmount(amounts, prefs.showPrevu, prefs.showEngage, prefs.showPointe));
}

std::unique_ptr<ZEBDetailFilter> ZEBUserAffectationsTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line,
                                                                         SInt16)
{
    CPTableHeader* rows = GetRowHeader();
    if (!rows)
        return nullptr;
    const SInt16 dataRows = rows->GetEntryCount();
    if (row < 1 || row > dataRows + 2)
        return nullptr;
    const SInt16 mode = mMonth.GetDisplayMode();
    const SInt16 m = mMonth.CountMonths();
    const ZEBCompteAffectationsPrefs& prefs = mReport.GetPrefs();
    ZEBAffectationsReport::Cell cell{};
    cell.total = row == dataRows + 1;
    cell.cumul = row == dataRows + 2;
    cell.statusMask = ZEBReportModeStatusMask(mode, line, prefs.showPrevu, prefs.showEngage, prefs.showPointe);
    cell.side = ZEBReportModeSide(mode, line);
    CPMonthPeriod period = mMonth.GetPeriod();
    ZEBReportShiftPeriod(period, -12 * ZEBReportModeYearsBack(mode, line));
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    period.GetStartMonth(sm, sy);
    period.GetEndMonth(em, ey);
    cell.startMonth = SInt16(sm);
    cell.startYear = SInt16(sy);
    cell.endMonth = SInt16(em);
    cell.endYear = SInt16(ey);
    cell.monthColumn = column >= 1 && column <= m;
    if (cell.monthColumn)
        ZEBReportColumnMonth(period, column, cell.month, cell.year);
    const bool objectives = mReport.ShowsObjectives();
    cell.wholeColumn = column == m + 1 || (objectives && column == m + 2);
    if (!cell.total && !cell.cumul) {
        cell.allocation = AllocationOfRow(row);
        if (!cell.monthColumn && !cell.wholeColumn) {
            if (objectives && column == m + 3 && cell.allocation != 0)
                mReport.EditObjective(cell.allocation);
            return nullptr;
        }
    }
    return mReport.NewAffectationCellFilter(cell);
}

void ZEBUserAffectationsTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTotaux && kind == kZEBTotalizerMessage) {
        if (code == 1)
            Invalidate();
        else if (code == kTotalizerChanged || code == kTotalizerAccountDone || code == kTotalizerItemChanged)
            Changed();
        return;
    }
    if (broadcaster == mTotaux && kind == kZEBTotauxMessage) {
        if (code == kTotauxReset)
            Invalidate();
        else if (code == kTotauxChanged || code == kTotauxRecomputed)
            Changed();
        return;
    }
    if (broadcaster == &mMonth.GetReportBroadcaster() && kind == kZEBModuleMessage &&
        (code == kModuleCurrencySet || code == kModuleStatusDisplaySet))
        Changed();
}

// --- Headers -----------------------------------------------------------------------------

ZEBUserAffectationsTopLeft::ZEBUserAffectationsTopLeft(void* report) : CPTableTopLeft(report) {}

SInt16 ZEBUserAffectationsColumns::CountItems() { return mMonth.CountMonths(); }

SInt16 ZEBUserAffectationsColumns::CountAll()
{
    return SInt16(CountItems() + (mReport.ShowsObjectives() ? 4 : 1));
}

void ZEBUserAffectationsColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const SInt16 m = CountItems();
    style = 0;
    if (index >= 1 && index <= m) {
        SInt16 month = 0, year = 0;
        ZEBReportColumnMonth(mMonth.GetPeriod(), index, month, year);
        ZEBReportMonthTitle(month, year).CopyTo(text);
        return;
    }
    if (index == m + 1) {
        PString(276, 1).CopyTo(text);   // "Total"
        style = kCPStyleBold;
        return;
    }
    if (index >= m + 2 && index <= m + 4 && mReport.ShowsObjectives()) {
        PString(375, SInt16(71 + index - m - 2)).CopyTo(text);
        style = index == m + 4 ? kCPStyleBold : 0;
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

void ZEBUserAffectationsRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPResourceTableHeader::GetTitle(index, text, style, colour);
    if (index == GetEntryCount() && text[0] == 0)
        PString(272, 2).CopyTo(text);   // "Non défini"
}

std::unique_ptr<ZEBDetailFilter> ZEBUserAffectations::NewAffectationCellFilter(const Cell& cell)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return nullptr;
    const UInt8 mask = cell.statusMask, side = cell.side;
    if (!cell.total && !cell.cumul) {
        if (cell.monthColumn)
            return std::make_unique<ZEBUserAffectationsAffectationMonthDetailFilter>(group, mask, side,
                                                                                     cell.allocation, cell.month,
                                                                                     cell.year);
        if (cell.wholeColumn)
            return std::make_unique<ZEBUserAffectationsAffectationMonthsDetailFilter>(
                group, mask, side, cell.allocation, cell.startMonth, cell.startYear, cell.endMonth, cell.endYear);
        return nullptr;
    }
    if (cell.total && cell.monthColumn)
        return std::make_unique<ZEBUserAffectationsMonthDetailFilter>(group, mask, side, cell.month, cell.year);
    if (cell.total && cell.wholeColumn)
        return std::make_unique<ZEBUserAffectationsMonthsDetailFilter>(group, mask, side, cell.startMonth,
                                                                       cell.startYear, cell.endMonth, cell.endYear);
    if (cell.cumul && cell.monthColumn)
        return std::make_unique<ZEBUserAffectationsMonthsDetailFilter>(group, mask, side, cell.startMonth,
                                                                       cell.startYear, cell.month, cell.year);
    return nullptr;
}

// --- Report ------------------------------------------------------------------------------

ZEBUserAffectations::ZEBUserAffectations(ZEBUserPreferences* group, bool registered)
    : ZEBUserReport(group, kZEBAffectationsModuleNumber, kZEBAffectationsModuleID), mRegistered(registered),
      mAllocations(group ? group->GetAffectations() : nullptr), mTotaux(group), mTable(group, *this, mTotaux),
      mTopLeft(static_cast<ZEBUserReport*>(this)), mColumns(&mTable, *this, *this), mRows(&mTable, mAllocations)
{
    mDisplay = FreshPrefs();
    mPeriod.SetStart(mDisplay.period.begin);
    mPeriod.SetEnd(mDisplay.period.end);
    PeriodChanged();
    if (registered && group)
        group->SetWindowSlot(ZEBUserWindowSlot::kAffectations, this);
}

ZEBUserAffectations::~ZEBUserAffectations()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    if (StoreSettings() && GetGroup()->GetWindowSlot(ZEBUserWindowSlot::kAffectations) == this)
        GetGroup()->SetWindowSlot(ZEBUserWindowSlot::kAffectations, nullptr);
}

ZEBCompteAffectationsPrefs ZEBUserAffectations::FreshPrefs() const
{
    ZEBCompteAffectationsPrefs stored;
    if (ZEBUserPreferences* group = GetGroup()) {
        group->GetAffectationsPrefs(stored);
        stored = ZEBReportSanePrefs(stored);
    }
    return stored;
}

bool ZEBUserAffectations::StoreSettings()
{
    return mStored.Store(WritesPrefs(), CurrentPrefs(),
                         [this](const ZEBCompteAffectationsPrefs& prefs) { GetGroup()->SetAffectationsPrefs(prefs); });
}

bool ZEBUserAffectations::IsAsStored()
{
    return WritesPrefs() && GetGroup()->GetWindowSlot(ZEBUserWindowSlot::kAffectations) == this &&
           ZEBReportStoredPrefs<ZEBCompteAffectationsPrefs>::Same(FreshPrefs(), CurrentPrefs());
}

void ZEBUserAffectations::SetShowsObjectives(bool on)
{
    mDisplay.showObjectifs = on;
    mTable.HeaderChanged(&mColumns);
    mTable.Changed();
}

namespace {
const char* const kTitlePattern = "^1 (Bilan global des affectations)";
}

void ZEBUserAffectations::GetPrintTitle(PString& title) { title = NameWithPeriod(PString::FromUTF8(kTitlePattern)); }

void ZEBUserAffectations::GetKindTitle(PString& out)
{
    out = PString::FromUTF8(kTitlePattern);
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetShownName(name);
    CPReplacePlaceholders(out, name);
}

void ZEBUserAffectations::GetStatusFlags(bool& planned, bool& committed, bool& reconciled)
{
    planned = mDisplay.showPrevu != 0;
    committed = mDisplay.showEngage != 0;
    reconciled = mDisplay.showPointe != 0;
}

void ZEBUserAffectations::StoreStatusFlags(bool planned, bool committed, bool reconciled)
{
    mDisplay.showPrevu = planned;
    mDisplay.showEngage = committed;
    mDisplay.showPointe = reconciled;
}

void ZEBUserAffectations::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        PString title;
        GetKindTitle(title);
        OpenOwnWindow(title, kPositionId);
    }
    SetDisplayMode(GetDisplayMode());
}

ResID ZEBUserAffectations::GetSelectedAllocation() { return GetSelectedRecord(mAllocations); }

void ZEBUserAffectations::EditObjective(ResID allocation)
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

void ZEBUserAffectations::DeleteAllocation(ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    DeleteRecord(mAllocations, id, 355, [group](ResID r, StringPtr where) { return group->IsAllocationUsed(r, where); });
}

void ZEBUserAffectations::RenameAllocation(ResID id)
{
    PString answer;
    if (!GetGroup() || !AskNewName(mAllocations, id, 355, answer))
        return;
    GetGroup()->RenameAllocation(id, answer);   // merges into the allocation of that name
    // The accounts' allocations now answer to other master records.
    mTotaux.ResetAndNotify();
}

void ZEBUserAffectations::MergeSelectedAllocations()
{
    ZEBUserPreferences* group = GetGroup();
    const std::vector<ResID> ids = GetSelectedRecords(mAllocations);
    if (!group || ids.empty())
        return;
    PString name;
    const ResID target = ChooseMergeTarget(mAllocations, 355, name);
    if (target == 0)
        return;
    for (ResID id : ids) {
        if (id == target)
            continue;
        // The accounts' allocations move to the target's name, then the record goes.
        group->RenameAllocation(id, name);
        if (mAllocations->Exists(id))
            mAllocations->Remove(id);
    }
    mTotaux.ResetAndNotify();
}

bool ZEBUserAffectations::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case kZEBAffectationsDeleteCommand:
    case kZEBAffectationsEditCommand:
    case kZEBAffectationsRenameCommand:
    case kZEBAffectationsMergeCommand:
        enabled = GetSelectedAllocation() != 0;
        marked = false;
        return true;
    case kZEBAffectationsListCommand:
    case kZEBAffectationsSortCommand:
        enabled = true;
        marked = false;
        return true;
    case kZEBReportObjectivesCommand:
        enabled = true;
        marked = ShowsObjectives();
        return true;
    case kZEBAffectationsPageCommand:
        enabled = true;
        marked = false;
        return true;
    default: return ZEBUserReport::GetCommandState(command, enabled, marked);
    }
}

bool ZEBUserAffectations::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBAffectationsDeleteCommand:
        DeleteAllocation(GetSelectedAllocation());
        return true;
    case kZEBAffectationsEditCommand:
        if (const ResID id = GetSelectedAllocation(); id != 0 && mAllocations)
            mAllocations->EditRecord(id, nullptr, nullptr);
        return true;
    case kZEBAffectationsRenameCommand:
        RenameAllocation(GetSelectedAllocation());
        return true;
    case kZEBAffectationsMergeCommand:
        MergeSelectedAllocations();
        return true;
    case kZEBAffectationsListCommand:
        EditAllocations();
        return true;
    case kZEBAffectationsSortCommand:
        if (mAllocations)
            mAllocations->Sort();
        return true;
    case kZEBReportObjectivesCommand:
        SetShowsObjectives(!ShowsObjectives());
        return true;
    case kZEBAffectationsPageCommand: return false;   // the page's own, on along the chain
    default: return ZEBUserReport::RunCommand(command);
    }
}
