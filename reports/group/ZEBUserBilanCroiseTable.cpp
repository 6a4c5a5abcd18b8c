#include "reports/group/ZEBUserBilanCroiseTable.h"

#include "modules/base/ZEBModule.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBReportModes.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

std::vector<SInt16> ZEBCrossSelectedLines(CPTableView* view, bool categories)
{
    std::vector<SInt16> lines;
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->CountItems() < 1)
        return lines;
    const bool rows = categories != (view->GetOrientation() == 1);
    if (selection->GetKind() != (rows ? CPTableSelection::kRows : CPTableSelection::kColumns))
        return lines;
    for (SInt32 n = 1; n <= selection->CountItems(); ++n) {
        CPTableSelectionItem item{};
        if (selection->GetItem(n, item))
            lines.push_back(rows ? item.row : item.column);
    }
    return lines;
}

std::vector<ResID> ZEBCrossSelectedIds(CPTableView* view, CPResourceSet* set, bool categories, bool firstDecides)
{
    std::vector<ResID> ids;
    if (!set)
        return ids;
    const std::vector<SInt16> lines = ZEBCrossSelectedLines(view, categories);
    if (firstDecides && (lines.empty() || lines.front() < 1 || lines.front() > set->Count()))
        return ids;
    for (SInt16 position : lines)
        if (position >= 1 && position <= set->Count())
            ids.push_back(set->IdAt(position));
    return ids;
}

bool ZEBCrossSelectedId(CPTableView* view, CPResourceSet* set, bool categories, ResID& id)
{
    const std::vector<ResID> ids = ZEBCrossSelectedIds(view, set, categories, true);
    if (ids.empty())
        return false;
    id = ids.front();
    return true;
}

// --- The lines' commands -------------------------------------------------------------------

namespace {
constexpr SInt16 kCategoryTexts = 354, kAllocationTexts = 355;
} // namespace

void ZEBBilanCroiseReport::DeleteSelection()
{
    if (!EditsRecords())
        return;
    ResID id = 0;
    const bool category = GetSelectedCategory(id);
    if (!category && !GetSelectedAllocation(id))
        return;
    ZEBMonthReport::DeleteRecord(category ? GetCategorySet() : GetAllocationSet(), id,
                                 category ? kCategoryTexts : kAllocationTexts,
                                 [this, category](ResID r, StringPtr where) { return IsRecordUsed(category, r, where); });
}

void ZEBBilanCroiseReport::RenameSelection()
{
    ResID id = 0;
    const bool category = GetSelectedCategory(id);
    if (!EditsRecords() || (!category && !GetSelectedAllocation(id)))
        return;
    PString answer;
    if (!ZEBMonthReport::AskNewName(category ? GetCategorySet() : GetAllocationSet(), id,
                                    category ? kCategoryTexts : kAllocationTexts, answer))
        return;
    {
        // The operations move to the new name (a namesake's record): one rebuild after.
        ZEBHoldScope<ZEBBilanCroiseReport> held(*this);
        RenameRecord(category, id, answer);
    }
    RebuildCross();
}

void ZEBBilanCroiseReport::MergeSelection()
{
    bool category = true;
    std::vector<ResID> ids = SelectedIds(true);
    if (ids.empty()) {
        category = false;
        ids = SelectedIds(false);
    }
    if (!EditsRecords() || ids.empty())
        return;
    CPResourceSet* set = category ? GetCategorySet() : GetAllocationSet();
    PString name;
    const ResID target = ZEBMonthReport::ChooseMergeTarget(set, category ? kCategoryTexts : kAllocationTexts, name);
    if (target == 0)
        return;
    {
        ZEBHoldScope<ZEBBilanCroiseReport> held(*this);
        for (ResID id : ids) {
            if (id == target)
                continue;
            // The operations move to the target's name, then the record goes.
            RenameRecord(category, id, name);
            if (set->Exists(id))
                set->Remove(id);
        }
    }
    RebuildCross();
}

void ZEBBilanCroiseReport::RebuildCross()
{
    ZEBUserBilanCroiseTable& table = GetCrossTable();
    {
        ZEBHoldScope held(table);
        for (int back = 0; back < 3; ++back)
            GetCrossTotaux(back).ResetAndNotify();
    }
    table.Changed();
}

void ZEBBilanCroiseReport::EditSelection()
{
    ResID id = 0;
    if (GetSelectedCategory(id))
        GetCategorySet()->EditRecord(id, nullptr, nullptr);
    else if (GetSelectedAllocation(id))
        GetAllocationSet()->EditRecord(id, nullptr, nullptr);
}

bool ZEBBilanCroiseReport::GetCrossCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case kZEBBilanCroiseDeleteCommand:
    case kZEBBilanCroiseEditCommand:
    case kZEBBilanCroiseRenameCommand:
    case kZEBBilanCroiseMergeCommand: {
        ResID id = 0;
        enabled = GetSelectedCategory(id) || GetSelectedAllocation(id);
        marked = false;
        return true;
    }
    case kZEBBilanCroiseCategoriesCommand:
    case kZEBBilanCroiseSortCategoriesCommand:
    case kZEBBilanCroiseAllocationsCommand:
    case kZEBBilanCroiseSortAllocationsCommand:
        enabled = true;
        marked = false;
        return true;
    default: return false;
    }
}

bool ZEBBilanCroiseReport::RunCrossCommand(CPCommand command)
{
    switch (command) {
    case kZEBBilanCroiseDeleteCommand: DeleteSelection(); return true;
    case kZEBBilanCroiseEditCommand: EditSelection(); return true;
    case kZEBBilanCroiseRenameCommand: RenameSelection(); return true;
    case kZEBBilanCroiseMergeCommand: MergeSelection(); return true;
    case kZEBBilanCroiseSortCategoriesCommand:
        if (CPResourceSet* set = GetCategorySet())
            set->Sort();
        return true;
    case kZEBBilanCroiseSortAllocationsCommand:
        if (CPResourceSet* set = GetAllocationSet())
            set->Sort();
        return true;
    default: return false;
    }
}

ZEBUserBilanCroiseTable::ZEBUserBilanCroiseTable(ZEBMonthReport& month, ZEBBilanCroiseReport& report)
    : mMonth(month), mReport(report)
{
    for (int y = 0; y < 3; ++y) {
        mCaches[y].totals = &report.GetCrossTotaux(y);
        mCaches[y].items.reserve(5);
        mCaches[y].totals->AttachListener(this);
    }
    month.GetReportBroadcaster().AttachListener(this);
    SetBuffer(&mBuffer);
}

ZEBUserBilanCroiseTable::~ZEBUserBilanCroiseTable() = default;

void ZEBUserBilanCroiseTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mMonth.GetReportDecimals();
    grouping = mMonth.GetReportThousandsSeparator();
}

ResID ZEBUserBilanCroiseTable::CategoryOfRow(SInt16 row)
{
    CPResourceSet* set = mReport.GetCategorySet();
    return set && row >= 1 && row <= set->Count() ? set->IdAt(row) : 0;
}

ResID ZEBUserBilanCroiseTable::AllocationOfColumn(SInt16 column)
{
    CPResourceSet* set = mReport.GetAllocationSet();
    return set && column >= 1 && column <= set->Count() ? set->IdAt(column) : 0;
}

void ZEBUserBilanCroiseTable::CellOf(ResID category, ResID allocation, SInt16& column, SInt16& row)
{
    CPResourceSet* categories = mReport.GetCategorySet();
    CPResourceSet* allocations = mReport.GetAllocationSet();
    const SInt16 c = categories ? categories->Count() : 0, a = allocations ? allocations->Count() : 0;
    row = category != 0 && categories && categories->Exists(category) ? categories->PositionOf(category) : SInt16(c + 1);
    column = allocation != 0 && allocations && allocations->Exists(allocation) ? allocations->PositionOf(allocation)
                                                                              : SInt16(a + 1);
}

double ZEBUserBilanCroiseTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour,
                                             UInt8& style, UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    CPResourceSet* allocations = mReport.GetAllocationSet();
    if (column > (allocations ? allocations->Count() : 0) + 1)
        style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

double ZEBUserBilanCroiseTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                                 UInt8& alignment)
{
    const double value = CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

void ZEBUserBilanCroiseTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    PString name;
    ZEBReportModeLineName(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, name, colour);
    name.CopyTo(text);
}

unsigned char ZEBUserBilanCroiseTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    const unsigned char symbol = ZEBReportModeLineSymbol(mMonth.GetColourGroup(), mMonth.GetDisplayMode(), line, colour);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, colour);
}

MontantSet ZEBUserBilanCroiseTable::LineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts)
{
    return ZEBReportModeLineAmounts(mode, line, amounts);
}

void ZEBUserBilanCroiseTable::GetLineColor(SInt16 line, CPRGBColor& out, double value)
{
    const SInt16 mode = mMonth.GetDisplayMode();
    if (line < 1 || line > ZEBReportModeLineCount(mode))
        return;
    ZEBReportModeLineColor(mMonth.GetColourGroup(), mode, line, value, out);
}

void ZEBUserBilanCroiseTable::BeginRowCompute(SInt16 row)
{
    const ResID category = CategoryOfRow(row);
    CPResourceSet* allocations = mReport.GetAllocationSet();
    const SInt16 a = allocations ? allocations->Count() : 0;
    mKeys.clear();
    for (SInt16 i = 1; i <= a; ++i)
        mKeys.push_back(allocations->IdAt(i));
    mKeys.push_back(0);
    const int years = mMonth.GetDisplayMode() > 3 ? 3 : 1;
    for (int y = 0; y < 3; ++y) {
        RowCache& cache = mCaches[y];
        if (y < years) {
            cache.totals->GetRow(category, mKeys, cache.items, cache.total);
        } else {
            cache.items.clear();
            cache.total.Init();
        }
    }
    mCachedCategory = category;
    mCachedCurrency = 0;
}

double ZEBUserBilanCroiseTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    const SInt16 mode = mMonth.GetDisplayMode();
    if (line < 1 || line > 3)
        return 0;
    const RowCache& cache = mCaches[mode >= 4 ? line - 1 : 0];
    if (mode == 4 && line == 3)
        return 0;
    const size_t columns = mKeys.size();   // the allocations and "Non défini"
    if (column < 1)
        return 0;
    ExtMontantSet empty;
    const ExtMontantSet& source = size_t(column) <= columns
                                      ? (size_t(column) <= cache.items.size() ? cache.items[size_t(column) - 1].amounts
                                                                              : empty)
                                      : cache.total;
    bool planned = true, committed = true, reconciled = true;
    mMonth.GetStatusFlags(planned, committed, reconciled);
    const double value = ZEBReportShownAmount(LineAmounts(mode, line, source), planned, committed, reconciled);
    // Converted as totalled: only the cell format shows the report decimals.
    return mReport.CrossAmountToDisplay(value);
}

std::unique_ptr<ZEBDetailFilter> ZEBUserBilanCroiseTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line,
                                                                        SInt16)
{
    CPResourceSet* categories = mReport.GetCategorySet();
    CPResourceSet* allocations = mReport.GetAllocationSet();
    const SInt16 c = categories ? categories->Count() : 0, a = allocations ? allocations->Count() : 0;
    if (row < 1 || row > c + 2 || column < 1 || column > a + 2)
        return nullptr;
    const SInt16 mode = mMonth.GetDisplayMode();
    bool planned = true, committed = true, reconciled = true;
    mMonth.GetStatusFlags(planned, committed, reconciled);
    const UInt8 mask = ZEBReportModeStatusMask(mode, line, planned, committed, reconciled);
    const UInt8 side = ZEBReportModeSide(mode, line);
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    mMonth.GetPeriod().GetStartMonth(sm, sy);
    mMonth.GetPeriod().GetEndMonth(em, ey);
    const SInt16 back = (mode == 4 || mode == 5) && line >= 2 ? SInt16(line - 1) : 0;
    const SInt16 startYear = SInt16(sy - back), endYear = SInt16(ey - back);
    const ResID category = CategoryOfRow(row), allocation = AllocationOfColumn(column);
    const bool totalRow = row == c + 2, totalColumn = column == a + 2;
    return mReport.NewCrossCellFilter(mask, side, category, allocation, totalRow, totalColumn, SInt16(sm), startYear,
                                      SInt16(em), endYear);
}

void ZEBUserBilanCroiseTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == kZEBTotalizerMessage) {
        bool ours = false;
        for (const RowCache& cache : mCaches)
            ours = ours || broadcaster == static_cast<CPBroadcaster*>(cache.totals);
        if (!ours || mHeld)
            return;
        if (code == 1)
            Invalidate();
        else if (code == kTotalizerChanged || code == kTotalizerAccountDone || code == kTotalizerItemChanged)
            Changed();
        return;
    }
    if (broadcaster == &mMonth.GetReportBroadcaster() && kind == kZEBModuleMessage &&
        (code == kModuleCurrencySet || code == kModuleStatusDisplaySet))
        Changed();
}

// --- Headers -----------------------------------------------------------------------------

ZEBUserBilanCroiseTopLeft::ZEBUserBilanCroiseTopLeft(void* report) : CPTableTopLeft(report) {}

void ZEBUserBilanCroiseHeader::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPResourceTableHeader::GetTitle(index, text, style, colour);
    if (index == GetEntryCount() && text[0] == 0)
        PString(272, 2).CopyTo(text);   // "Non défini"
}
