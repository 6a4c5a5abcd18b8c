#include "reports/group/ZEBUserFiltres.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "records/ZEBSelectionMask.h"
#include "reports/ZEBUserReportWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {
constexpr SInt16 kTexts = 358;
constexpr SInt16 kTitlesList = 360;
constexpr SInt16 kFiltersTitle = 63;   // "^1 (Filtres globaux)"
} // namespace

// --- Detail filters ----------------------------------------------------------------------

ZEBUserFiltresFilterAddOn::ZEBUserFiltresFilterAddOn(ZEBUserPreferences* group, ResID filter)
    : mGroup(group), mFilter(filter)
{
    if (!group || !group->GetTotaux())
        return;
    mSousOps = group->GetTotaux()->FilterTestsSubOperations(filter, mKnown);
    if (group->GetFilters() && group->GetFilters()->Exists(filter)) {
        Str255 name = {};
        group->GetFilters()->GetName(filter, name);
        mName = ZEBFilterShownName(name);
    }
}

void ZEBUserFiltresFilterAddOn::AppendDescription(PString& text)
{
    text += PString::FromUTF8(", ");
    text += mName;
}

bool ZEBUserFiltresFilterAddOn::AcceptsOperation(ZEBGroupAccount& account, const Operation& op)
{
    return mKnown && mGroup->GetTotaux()->FilterMatches(mFilter, account, op, nullptr, nullptr);
}

bool ZEBUserFiltresFilterAddOn::AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op,
                                                    const SousOperation& sop)
{
    return mKnown && mSousOps && mGroup->GetTotaux()->FilterMatches(mFilter, account, op, &sop, nullptr);
}

ZEBUserFiltresFiltreMonthsDetailFilter::ZEBUserFiltresFiltreMonthsDetailFilter(
    ZEBUserPreferences* group, ZEBUserFiltres*, SInt16 option0, UInt8 statusMask, UInt8 side, ResID filter,
    SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear, SInt16 option2)
    : ZEBUserModuleDetailFilter(group, kZEBFiltresModuleNumber, option0, 1, statusMask, side, option2),
      mFilterAddOn(new ZEBUserFiltresFilterAddOn(group, filter)),
      mFirst(SInt32(startYear) * 12 + startMonth - 1), mLast(SInt32(endYear) * 12 + endMonth - 1)
{
    SetAddOn(mFilterAddOn);
}

bool ZEBUserFiltresFiltreMonthsDetailFilter::AcceptsMonth(const Operation& op)
{
    const SInt32 key = SInt32(CPGetYear(op.date)) * 12 + CPGetMonth(op.date) - 1;
    return key >= mFirst && key <= mLast;
}

bool ZEBUserFiltresFiltreMonthsDetailFilter::SplitsOperations() { return mFilterAddOn->TestsSubOperations(); }

bool ZEBUserFiltresFiltreMonthsDetailFilter::Accepts(ZEBGroupAccount& account, const Operation& op,
                                                     const SousOperation* sop, double amount)
{
    return mFilterAddOn->IsKnown() && ZEBUserModuleDetailFilter::Accepts(account, op, sop, amount);
}

// --- Grid --------------------------------------------------------------------------------

ZEBUserFiltresTable::ZEBUserFiltresTable(ZEBUserPreferences* group, ZEBUserFiltres& report)
    : ZEBUserMonthTable(group, report), mFiltres(report)
{
}

bool ZEBUserFiltresTable::ShowsAverage() { return mFiltres.ShowsAverage(); }

void ZEBUserFiltresTable::FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                   std::vector<ExtMontantSet>& months, ExtMontantSet& total)
{
    const ResID sheet = mFiltres.GetSheetId();
    const ResID filter = row <= mFiltres.CountFiltersOf(sheet) ? mFiltres.FilterAt(sheet, row) : 0;
    if (!mTotaux || filter == 0)
        return;
    mTotaux->GetFilterTotals(filter, startMonth, startYear, endMonth, endYear, mItems, total);
    for (const FiltreTotalItem& item : mItems)
        months.push_back(item.montants);
}

double ZEBUserFiltresTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    return ShownValue(ColumnAmounts(column, line));
}

bool ZEBFiltresCellDetail(ZEBUserMonthTable& table, ZEBModule& report, SInt16 row, SInt16 column, SInt16 line,
                          ZEBUserMonthTable::CellDetail& detail)
{
    CPTableHeader* rows = table.GetRowHeader();
    if (!rows)
        return false;
    const SInt16 data = rows->GetEntryCount();
    detail = table.DetailOf(column, line);
    if (!detail.monthColumn && !detail.wholeColumn)
        return false;
    if (row == data + 1 || row == data + 2) {
        report.ShowAlert(PString(kTexts, 10));   // no detail of sums of filters
        return false;
    }
    return row >= 1 && row <= data;
}

std::unique_ptr<ZEBDetailFilter> ZEBUserFiltresTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CellDetail d{};
    if (!mGroup || !ZEBFiltresCellDetail(*this, mFiltres, row, column, line, d))
        return nullptr;
    const ResID filter = mFiltres.FilterAt(mFiltres.GetSheetId(), row);
    if (d.monthColumn)
        return std::make_unique<ZEBUserFiltresFiltreMonthDetailFilter>(mGroup, &mFiltres, 0, d.statusMask, d.side,
                                                                        filter, d.month, d.year, 2);
    return std::make_unique<ZEBUserFiltresFiltreMonthsDetailFilter>(mGroup, &mFiltres, 0, d.statusMask, d.side, filter,
                                                                     d.startMonth, d.startYear, d.endMonth, d.endYear,
                                                                     2);
}

void ZEBUserFiltresTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster == static_cast<CPBroadcaster*>(&mFiltres) && kind == kZEBFiltresMessage && code == 1) {
        HeaderChanged(GetRowHeader());
        Changed();
        return;
    }
    ZEBUserMonthTable::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Headers -----------------------------------------------------------------------------

void ZEBUserFiltresRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPSubResourceTableHeader::GetTitle(index, text, style, colour);
    if (index >= 1 && index <= GetEntryCount())
        ZEBFilterShownName(text).CopyTo(text);
}

// --- Report ------------------------------------------------------------------------------

ZEBUserFiltres::ZEBUserFiltres(ZEBUserPreferences* group, bool registered)
    : ZEBUserReport(group, kZEBFiltresModuleNumber, kZEBFiltresModuleID),
      ZEBFilterSheets(group ? static_cast<CPResourceSet*>(group->GetFilters()) : nullptr,
                      group ? static_cast<CPResourceSet*>(group->GetFiltersSets()) : nullptr), mRegistered(registered),
      mFilters(group ? group->GetFilters() : nullptr), mSheets(group ? group->GetFiltersSets() : nullptr),
      mTable(group, *this), mTopLeft(this), mColumns(&mTable, *this, mDisplay), mRows(&mTable, mSheets, mFilters)
{
    if (group) {
        ZEBCompteFiltresPrefs stored;
        group->GetFiltresPrefs(stored);
        const ZEBCompteFiltresPrefs defaults;
        mDisplay = stored;
        if (mDisplay.displayMode < 1 || mDisplay.displayMode > kZEBReportModeCount)
            mDisplay.displayMode = defaults.displayMode;
        if (mDisplay.period.begin == 0 || mDisplay.period.end < mDisplay.period.begin)
            mDisplay.period = defaults.period;
        if (registered)
            group->SetWindowSlot(ZEBUserWindowSlot::kFiltres, this);
    }
    mPeriod.SetStart(mDisplay.period.begin);
    mPeriod.SetEnd(mDisplay.period.end);
    if (mSheets)
        mSheets->AttachListener(this);
    mRows.SetParentRecord(GetSheetId());
    KeepSheet(GetSheetId());
    PeriodChanged();
}

ZEBUserFiltres::~ZEBUserFiltres()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    ZEBUserPreferences* group = GetGroup();
    if (mRegistered && group) {
        mDisplay.period.begin = mPeriod.GetStart();
        mDisplay.period.end = mPeriod.GetEnd();
        group->SetFiltresPrefs(mDisplay);
        if (group->GetWindowSlot(ZEBUserWindowSlot::kFiltres) == this)
            group->SetWindowSlot(ZEBUserWindowSlot::kFiltres, nullptr);
    }
}


void ZEBUserFiltres::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        OpenOwnWindow(ZEBReportGroupTitle(GetGroup(), 63), 0);
    }
    SetDisplayMode(GetDisplayMode());
    RefreshSheetPopUp();
    SelectSheet(mDisplay.setID);
}

ResID ZEBUserFiltres::GetSheetId()
{
    const ResID id = mDisplay.setID;
    return id != 0 && mSheets && mSheets->Exists(id) ? id : 0;
}

void ZEBUserFiltres::SetSheetId(ResID id)
{
    mDisplay.setID = id;
    mTable.HeaderChanged(&mRows);
    mTable.Changed();
}

void ZEBUserFiltres::SheetSelected(ResID id)
{
    mDisplay.setID = id;
    mRows.SetParentRecord(id);
    ResID shown = id;
    NotifyListeners(kZEBFiltresMessage, 1, &shown);
}

CPPopUpButton* ZEBUserFiltres::GetSheetPopUp() { return GetOwnWindow() ? GetOwnWindow()->GetSheetPopUp() : nullptr; }

CPPopUpButton* ZEBUserFiltres::GetFilterPopUp()
{
    return GetOwnWindow() ? GetOwnWindow()->GetFilterPopUp() : nullptr;
}

bool ZEBUserFiltres::GetFollowUpSets(bool ofAllocation, CPResourceSet*& chosen, CPResourceSet*& other)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return false;
    CPResourceSet* allocations = group->GetAffectations();
    CPResourceSet* categories = group->GetCategories();
    chosen = ofAllocation ? allocations : categories;
    other = ofAllocation ? categories : allocations;
    return chosen && other;
}

void ZEBUserFiltres::CollectFollowUp(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet& other,
                                     std::vector<ResID>& met, bool& skipped)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    ZEBUserAccounts& accounts = group->GetAccounts();
    for (SInt16 position = 1; position <= accounts.CountAccounts(); ++position) {
        ZEBGroupAccount* account = nullptr;
        if (!accounts.FindOpenAccount(position, account, false) || !account)
            account = accounts.OpenAccount(position);
        if (!account) {
            skipped = true;
            continue;
        }
        MeetRecords(ofAllocation, chosenName, account->GetCategorySet(), account->GetAllocationSet(), other,
                    [&](const PairVisitor& visit) {
                        account->ForEachOperation([&](const Operation& op, const std::vector<SousOperation>& sops) {
                            visit(op.categorie, op.affectation);
                            for (const SousOperation& sop : sops)
                                if (!sop.header.deleted)
                                    visit(sop.categorie, sop.affectation);
                        });
                    },
                    met);
    }
}

void ZEBUserFiltres::GetPrintTitle(PString& title) { title = NameWithPeriod(PString(kTitlesList, kFiltersTitle)); }

bool ZEBUserFiltres::GetPrintSubtitle(PString& subtitle)
{
    subtitle = GetCurrentSheet() != 0 ? GetSheetName() : PString(359, 50);
    return true;
}

bool ZEBUserFiltres::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (GetSheetCommandState(command, enabled, marked))
        return true;
    marked = false;
    switch (command) {
    case 2013: enabled = true; return true;
    case kZEBReportObjectivesCommand:
        enabled = true;
        marked = ShowsAverage();
        return true;
    default: return ZEBUserReport::GetCommandState(command, enabled, marked);
    }
}

bool ZEBUserFiltres::RunCommand(CPCommand command)
{
    if (RunSheetCommand(command))
        return true;
    switch (command) {
    case kZEBReportObjectivesCommand:
        mDisplay.showAverage = !mDisplay.showAverage;
        mTable.HeaderChanged(&mColumns);
        mTable.Changed();
        return true;
    case 2013: return false;   // on along the chain
    default: return ZEBUserReport::RunCommand(command);
    }
}

void ZEBUserFiltres::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster == static_cast<CPBroadcaster*>(mSheets) && kind == 'RSRC') {
        RefreshSheetPopUp();
        return;
    }
    ZEBUserReport::ReceiveMessage(broadcaster, kind, code, param);
}
