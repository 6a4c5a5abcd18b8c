#include "reports/group/ZEBCompteFiltres.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPHandle.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBStackResourceSize.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBUserReport.h"
#include "storage/CPResourceSet.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableView.h"

namespace {

SInt32 MonthKey(CPDate date) { return SInt32(CPGetYear(date)) * 12 + CPGetMonth(date) - 1; }

// A filter's stored criteria list (null when it cannot be read) and whether it tests
// sub-operations apart.
Handle ReadCriteria(CPResourceSet* filters, ResID filter, CPDataEncoding& format, bool& sousOps)
{
    sousOps = false;
    if (!filters || filter == 0 || !filters->Exists(filter))
        return nullptr;
    Handle criteria = nullptr;
    try {
        ZEBStackResourceSize scope(*filters);
        const UInt32 size = filters->GetSize(filter);
        criteria = CPNewHandle(size);
        {
            CPHandleLock lock(criteria);
            filters->ReadRaw(filter, format, lock.Ptr(), SInt32(size));
        }
        sousOps = ZEBSelectionMask::IncludesSousOperations(criteria, format);
        return criteria;
    } catch (...) {
        DisposeHandle(criteria);
        return nullptr;
    }
}

// The amounts of an operation a filter takes: its own share or the whole operation,
// then its sub-operations apart when the filter tests them.
template <class Count>
void CountTaken(ZEBCompte& account, const Operation& op, Handle criteria, const CPDataEncoding& format, bool sousOps,
                Count count)
{
    if (op.header.deleted)
        return;
    const double own = sousOps && op.sousOpsNbr > 0 ? double(op.montant) - double(op.montantSousOp)
                                                    : double(op.montant);
    if (own != 0 && ZEBSelectionMask::MatchOperation(account, op, criteria, format))
        count(own);
    if (!sousOps || op.sousOpsNbr <= 0)
        return;
    SousOperation sop;
    UInt32 id = 0;
    for (bool more = account.FirstSousOperationOf(op, sop, id); more; more = account.NextSousOperationOf(op, sop, id))
        if (!sop.header.deleted && sop.montant != 0 &&
            ZEBSelectionMask::MatchSousOperation(account, op, sop, criteria, format))
            count(double(sop.montant));
}

} // namespace

// --- Detail filter -----------------------------------------------------------------------

ZEBCompteFiltresDetailFilter::ZEBCompteFiltresDetailFilter(ZEBCompte& account, ResID filter, UInt8 statusMask,
                                                           UInt8 side, SInt32 first, SInt32 last)
    : ZEBCompteOperationFilter(account, statusMask), mSide(side), mFirst(first), mLast(last)
{
    mCriteria = ReadCriteria(account.GetFilters(), filter, mFormat, mSousOps);
}

ZEBCompteFiltresDetailFilter::~ZEBCompteFiltresDetailFilter() { DisposeHandle(mCriteria); }

double ZEBCompteFiltresDetailFilter::TakenAmount(const Operation& op) const
{
    double taken = 0;
    CountTaken(GetAccount(), op, mCriteria, mFormat, mSousOps, [&](double amount) {
        if (mSide == 2 || (mSide == 0 && amount < 0) || (mSide == 1 && amount > 0))
            taken += amount;
    });
    return taken;
}

bool ZEBCompteFiltresDetailFilter::Matches(UInt32 id, const Operation& op) const
{
    if (!mCriteria || !ZEBCompteOperationFilter::Matches(id, op))
        return false;
    const SInt32 key = MonthKey(op.date);
    return key >= mFirst && key <= mLast && TakenAmount(op) != 0;
}

// --- Grid --------------------------------------------------------------------------------

ZEBCompteFiltresTable::ZEBCompteFiltresTable(ZEBCompte& account, ZEBCompteFiltres& report)
    : ZEBUserMonthTable(ZEBUserPreferences::GetCurrent(), report), mAccount(account), mFiltres(report)
{
}

void ZEBCompteFiltresTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    ZEBUserMonthTable::GetNumberFormat(decimals, grouping);
    if (!mGroup)
        decimals = mAccount.GetDecimals();
}

bool ZEBCompteFiltresTable::ShowsAverage() { return mFiltres.ShowsAverage(); }

void ZEBCompteFiltresTable::FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                     SInt16 endYear, std::vector<ExtMontantSet>& months, ExtMontantSet& total)
{
    const ResID sheet = mFiltres.GetSheetId();
    const ResID filter = mFiltres.FilterAt(sheet, row);
    if (filter != 0)
        mFiltres.GetFilterMonths(filter, startMonth, startYear, endMonth, endYear, months, total);
}

double ZEBCompteFiltresTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    bool planned = true, committed = true, reconciled = true;
    mFiltres.GetStatusFlags(planned, committed, reconciled);
    const double value = ZEBReportShownAmount(ColumnAmounts(column, line), planned, committed, reconciled);
    // Held in the account's currency, shown in the module's.
    return mFiltres.ConvertFromReference(value);
}

std::unique_ptr<ZEBDetailFilter> ZEBCompteFiltresTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CellDetail d{};
    if (!ZEBFiltresCellDetail(*this, mFiltres, row, column, line, d))
        return nullptr;
    const ResID filter = mFiltres.FilterAt(mFiltres.GetSheetId(), row);
    const SInt32 first = d.monthColumn ? SInt32(d.year) * 12 + d.month - 1 : SInt32(d.startYear) * 12 + d.startMonth - 1;
    const SInt32 last = d.monthColumn ? first : SInt32(d.endYear) * 12 + d.endMonth - 1;
    return std::make_unique<ZEBCompteFiltresDetailFilter>(mAccount, filter, d.statusMask, d.side, first, last);
}

void ZEBCompteFiltresTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster == static_cast<CPBroadcaster*>(&mFiltres) && kind == kZEBFiltresMessage && code == 1) {
        HeaderChanged(GetRowHeader());
        Changed();
        return;
    }
    // The group's totals play no part here.
    if (broadcaster == mTotaux)
        return;
    ZEBUserMonthTable::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Report ------------------------------------------------------------------------------

ZEBCompteFiltres::ZEBCompteFiltres(ZEBCompte& account, bool registered, SInt32 pageId)
    : ZEBGridPrintable(account, kZEBCompteFiltresModuleID),
      ZEBFilterSheets(account.GetFilters(), account.GetFiltersSets()), mRegistered(registered), mPageId(pageId),
      mTable(account, *this), mTopLeft(this), mColumns(&mTable, *this, mDisplay),
      mRows(&mTable, account.GetFiltersSets(), account.GetFilters())
{
    ZEBCompteFiltresPrefs stored;
    account.GetFiltresPrefs(stored);
    const ZEBCompteFiltresPrefs defaults;
    mDisplay = stored;
    if (mDisplay.displayMode < 1 || mDisplay.displayMode > kZEBReportModeCount)
        mDisplay.displayMode = defaults.displayMode;
    if (mDisplay.period.begin == 0 || mDisplay.period.end < mDisplay.period.begin)
        mDisplay.period = defaults.period;
    mPeriod.SetStart(mDisplay.period.begin);
    mPeriod.SetEnd(mDisplay.period.end);
    const DeviseCode shown = mDisplay.devise != 0 ? mDisplay.devise : account.GetCurrency();
    if (shown != 0)
        ZEBCompteModule::SetCurrency(shown);
    if (CPResourceSet* sheets = GetSheetRecords())
        sheets->AttachListener(this);
    if (CPResourceSet* filters = GetFilterRecords())
        filters->AttachListener(this);
    account.AttachListener(this);
    if (registered)
        account.SetModule(ZEBCompteModuleKind::Filtres, this);
    mRows.SetParentRecord(GetSheetId());
    KeepSheet(GetSheetId());
}

ZEBCompteFiltres::~ZEBCompteFiltres()
{
    AttachTableView(nullptr);
    if (mRegistered) {
        mDisplay.period.begin = mPeriod.GetStart();
        mDisplay.period.end = mPeriod.GetEnd();
        mAccount.SetFiltresPrefs(mDisplay);
        if (mAccount.GetModule(ZEBCompteModuleKind::Filtres) == this)
            mAccount.SetModule(ZEBCompteModuleKind::Filtres, nullptr);
    }
}

PString ZEBCompteFiltres::GetFiltresTitle() const
{
    PString title(360, 11);
    Str255 name = {};
    mAccount.GetName(name);
    CPReplacePlaceholders(title, name);
    return title;
}

void ZEBCompteFiltres::GetPrintTitle(PString& title)
{
    title = GetFiltresTitle();
    if (CountMonths() > 0) {
        title += PString::FromUTF8(" - ");
        title += ZEBReportPeriodTitle(mPeriod);
    }
}

void ZEBCompteFiltres::GetStatusFlags(bool& planned, bool& committed, bool& reconciled)
{
    planned = mDisplay.showPrevu != 0;
    committed = mDisplay.showEngage != 0;
    reconciled = mDisplay.showPointe != 0;
}

ResID ZEBCompteFiltres::GetSheetId() { return ExistingSheet(mDisplay.setID); }

void ZEBCompteFiltres::DropSums() { mSums.clear(); }

const std::map<SInt32, ExtMontantSet>& ZEBCompteFiltres::SumsOf(ResID filter)
{
    auto found = mSums.find(filter);
    if (found != mSums.end())
        return found->second;
    std::map<SInt32, ExtMontantSet>& sums = mSums[filter];
    CPDataEncoding format;
    bool sousOps = false;
    Handle criteria = ReadCriteria(GetFilterRecords(), filter, format, sousOps);
    if (!criteria)
        return sums;
    try {
        Operation op;
        UInt32 id = 0;
        for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
            if (op.status > 2)
                continue;
            const SInt32 key = MonthKey(op.date);
            CountTaken(mAccount, op, criteria, format, sousOps, [&](double amount) {
                sums[key].AddByStatus(OpStatus(op.status), amount > 0, amount);
            });
        }
    } catch (...) {
        sums.clear();
    }
    DisposeHandle(criteria);
    return sums;
}

void ZEBCompteFiltres::GetFilterMonths(ResID filter, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                       SInt16 endYear, std::vector<ExtMontantSet>& months, ExtMontantSet& total)
{
    const std::map<SInt32, ExtMontantSet>& sums = SumsOf(filter);
    const SInt32 first = SInt32(startYear) * 12 + startMonth - 1;
    const SInt32 last = SInt32(endYear) * 12 + endMonth - 1;
    total.Init();
    for (SInt32 key = first; key <= last && key - first < 1200; ++key) {
        const auto at = sums.find(key);
        const ExtMontantSet month = at != sums.end() ? at->second : ExtMontantSet();
        months.push_back(month);
        total = ExtMontantSet::Sum(total, month);
    }
}

void ZEBCompteFiltres::AttachWindow(CPWindow* window)
{
    Open(window);
    SetDisplayMode(GetDisplayMode());
    RefreshSheetPopUp();
    SelectSheet(mDisplay.setID);
}

void ZEBCompteFiltres::AttachTableView(CPTableView* view)
{
    if (mTableView && IsListeningTo(mTableView))
        DetachFromBroadcaster(mTableView);
    mTableView = view;
    if (view) {
        view->AttachListener(this);
        view->SetNbOfLines(ZEBReportModeLineCount(GetDisplayMode()));
    }
}

ZEBTotaux* ZEBCompteFiltres::GetReportTotaux()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetTotaux() : nullptr;
}

SInt16 ZEBCompteFiltres::GetReportDecimals()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetReportDecimals() : 0;
}

bool ZEBCompteFiltres::GetReportThousandsSeparator()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetThousandsSeparator() : true;
}

ZEBUserPreferences* ZEBCompteFiltres::GetColourGroup() { return ZEBUserPreferences::GetCurrent(); }

CPTableView* ZEBCompteFiltres::GetTableView()
{
    return mTableView && IsListeningTo(mTableView) ? mTableView : nullptr;
}

void ZEBCompteFiltres::SetDisplayMode(SInt16 mode)
{
    mDisplay.displayMode = ZEBReportModeInRange(mode);
    if (CPTableView* view = GetTableView())
        view->SetNbOfLines(ZEBReportModeLineCount(mDisplay.displayMode));
    mTable.Changed();
    DisplayModeChanged();
}

void ZEBCompteFiltres::PeriodChangeSteps()
{
    mTable.HeaderChanged(&mColumns);
    mTable.Changed();
    PeriodChanged();
}

void ZEBCompteFiltres::SheetSelected(ResID id)
{
    mDisplay.setID = id;
    mRows.SetParentRecord(id);
    ResID shown = id;
    NotifyListeners(kZEBFiltresMessage, 1, &shown);
}

bool ZEBCompteFiltres::GetFollowUpSets(bool ofAllocation, CPResourceSet*& chosen, CPResourceSet*& other)
{
    CPResourceSet* allocations = static_cast<CPResourceSet*>(mAccount.GetAffectations());
    CPResourceSet* categories = static_cast<CPResourceSet*>(mAccount.GetCategories());
    chosen = ofAllocation ? allocations : categories;
    other = ofAllocation ? categories : allocations;
    return chosen && other;
}

void ZEBCompteFiltres::CollectFollowUp(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet& other,
                                       std::vector<ResID>& met, bool&)
{
    CPResourceSet* categories = nullptr;
    CPResourceSet* allocations = nullptr;
    GetFollowUpSets(false, categories, allocations);
    MeetRecords(ofAllocation, chosenName, categories, allocations, other,
                [&](const PairVisitor& visit) {
                    Operation op;
                    UInt32 id = 0;
                    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
                        if (op.header.deleted)
                            continue;
                        visit(op.categorie, op.affectation);
                        SousOperation sop;
                        UInt32 sid = 0;
                        for (bool s = op.sousOpsNbr > 0 && mAccount.FirstSousOperationOf(op, sop, sid); s;
                             s = mAccount.NextSousOperationOf(op, sop, sid))
                            if (!sop.header.deleted)
                                visit(sop.categorie, sop.affectation);
                    }
                },
                met);
}

void ZEBCompteFiltres::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    ZEBStoreStatusFlags(mDisplay, planned, committed, reconciled);
    ZEBCompteModule::SetStatusDisplay(planned, committed, reconciled);   // 'MODU' 2: the table follows
}

void ZEBCompteFiltres::SetCurrency(DeviseCode code)
{
    mDisplay.devise = code;
    ZEBCompteModule::SetCurrency(code);   // 'MODU' 1: the table follows
}

bool ZEBCompteFiltres::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (GetSheetCommandState(command, enabled, marked))
        return true;
    marked = false;
    if (command >= kZEBReportModeFirstCommand && command < kZEBReportModeFirstCommand + kZEBReportModeCount) {
        enabled = true;
        marked = GetDisplayMode() == SInt16(command - kZEBReportModeFirstCommand + 1);
        return true;
    }
    switch (command) {
    case kZEBReportObjectivesCommand:
        enabled = true;
        marked = ShowsAverage();
        return true;
    case kZEBReportCurrencyCommand: enabled = true; return true;
    default: break;
    }
    return ZEBPeriodModuleCommandState(mPeriod, *this, GetTableView(), command, enabled, marked) ||
           ZEBCompteModule::GetCommandState(command, enabled, marked);
}

bool ZEBCompteFiltres::RunCommand(CPCommand command)
{
    if (RunSheetCommand(command))
        return true;
    if (command >= kZEBReportModeFirstCommand && command < kZEBReportModeFirstCommand + kZEBReportModeCount) {
        SetDisplayMode(SInt16(command - kZEBReportModeFirstCommand + 1));
        return true;
    }
    switch (command) {
    case kZEBReportObjectivesCommand:
        mDisplay.showAverage = !mDisplay.showAverage;
        mTable.HeaderChanged(&mColumns);
        mTable.Changed();
        return true;
    case kZEBReportCurrencyCommand:
        if (auto* devises = dynamic_cast<ZEBDevisesPopUpButton*>(GetCurrencyPopUp())) {
            if (const DeviseCode code = devises->GetChosenCurrency())
                SetCurrency(code);
        } else if (const DeviseCode code =
                       ZEBChosenReportCurrency(GetCurrencyPopUp(), ZEBUserPreferences::GetCurrent())) {
            SetCurrency(code);
        }
        return true;
    default: break;
    }
    return ZEBRunPeriodModuleCommand(mPeriod, *this, GetTableView(), command, [this] { PeriodChangeSteps(); }) ||
           ZEBCompteModule::RunCommand(command);
}

void ZEBCompteFiltres::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPTableViewMessage && mTableView && broadcaster == mTableView) {
        if (code == kCPTableViewSelection)
            TableSelectionChanged();
        return;
    }
    CPResourceSet* sheets = GetSheetRecords();
    CPResourceSet* filters = GetFilterRecords();
    if (sheets && broadcaster == static_cast<CPBroadcaster*>(sheets) && kind == kCPResourceSetMessage) {
        mTable.HeaderChanged(&mRows);
        mTable.Changed();
        RefreshSheetPopUp();
        return;
    }
    if (filters && broadcaster == static_cast<CPBroadcaster*>(filters) && kind == kCPResourceSetMessage) {
        DropSums();
        mTable.HeaderChanged(&mRows);
        mTable.Changed();
        return;
    }
    if (broadcaster == static_cast<CPBroadcaster*>(&mAccount) && kind == kZEBCompteMessage &&
        ((code >= kCompteOperationAdded && code <= kCompteSousOperationDeleted) || code == kCompteEndChanges)) {
        DropSums();
        mTable.Changed();
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}
