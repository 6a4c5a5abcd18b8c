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
constexpr SInt16 kFirstSheetItem = 5;   // the base sheet; the sheet at position p is p + 5

// A choice among a set's records by name, in the set's order; false on Cancel.
bool ChooseInSet(ConstStr255Param title, CPResourceSet& set, ResID& outId)
{
    std::vector<PString> names;
    std::vector<ResID> ids;
    for (SInt16 p = 1; p <= set.Count(); ++p) {
        Str255 name = {};
        set.NameAt(p, name);
        names.emplace_back(name);
        ids.push_back(set.IdAt(p));
    }
    int choice = 0;
    if (names.empty() || !CPGetServices().ChooseItem(PString(title), names, choice) || choice < 1 ||
        size_t(choice) > ids.size())
        return false;
    outId = ids[size_t(choice) - 1];
    return true;
}

// One line, at most 255 characters: the first line of the answer.
PString OneLine(const PString& text)
{
    PString out;
    for (UInt8 i = 1; i <= text.GetLength(); ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            break;
        out += text[i];
    }
    return out;
}

Handle IdList(const std::vector<ResID>& ids)
{
    CPArray_T<ResID> array;
    for (ResID id : ids)
        array.AddItem(id);
    Handle list = nullptr;
    ZEBSelectionMask::SetIdList(list, array);
    return list;
}

} // namespace

PString ZEBFilterShownName(ConstStr255Param name)
{
    for (UInt8 i = 1; i <= name[0]; ++i)
        if (name[i] == ']')
            return PString(name, SInt16(i + 1), SInt16(name[0] - i));
    return PString(name);
}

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
    : mGroup(group), mReport(report), mTotaux(group ? group->GetTotaux() : nullptr)
{
    SetBuffer(&mBuffer);
    if (mTotaux)
        mTotaux->AttachListener(this);
    report.AttachListener(this);
}

ZEBUserFiltresTable::~ZEBUserFiltresTable() = default;

void ZEBUserFiltresTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mGroup ? mGroup->GetReportDecimals() : 0;
    grouping = mGroup ? mGroup->GetThousandsSeparator() : true;
}

double ZEBUserFiltresTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                         UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    if (column == mReport.CountMonths() + 1)
        style = kCPStyleBold;
    ZEBReportModeLineColor(mGroup, mReport.GetDisplayMode(), line, value, colour);
    return value;
}

double ZEBUserFiltresTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                             UInt8& alignment)
{
    const double value = CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    style = kCPStyleBold;
    ZEBReportModeLineColor(mGroup, mReport.GetDisplayMode(), line, value, colour);
    return value;
}

double ZEBUserFiltresTable::GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                             UInt8& alignment)
{
    const double value =
        column <= mReport.CountMonths() ? CPTable::GetCumulRowValue(column, line, colour, style, alignment) : 0;
    style = kCPStyleBold;
    ZEBReportModeLineColor(mGroup, mReport.GetDisplayMode(), line, value, colour);
    return value;
}

void ZEBUserFiltresTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    PString name;
    ZEBReportModeLineName(mGroup, mReport.GetDisplayMode(), line, name, colour);
    name.CopyTo(text);
}

unsigned char ZEBUserFiltresTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    const unsigned char symbol = ZEBReportModeLineSymbol(mGroup, mReport.GetDisplayMode(), line, colour);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, colour);
}

void ZEBUserFiltresTable::BeginRowCompute(SInt16 row)
{
    for (auto& items : mItems)
        items.clear();
    for (auto& total : mTotals)
        total.Init();
    const ResID sheet = mReport.GetSheetId();
    const ResID filter = row <= mReport.CountFiltersOf(sheet) ? mReport.FilterAt(sheet, row) : 0;
    if (!mTotaux || filter == 0)
        return;
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 years = mode == 4 ? 2 : mode == 5 ? 3 : 1;
    for (SInt16 y = 0; y < years; ++y) {
        CPMonthPeriod period = mReport.GetPeriod();
        ZEBReportShiftPeriod(period, -12 * y);
        if (ZEBReportMonthCount(period) == 0)
            continue;
        UInt16 sm = 1, sy = 0, em = 1, ey = 0;
        period.GetStartMonth(sm, sy);
        period.GetEndMonth(em, ey);
        mTotaux->GetFilterTotals(filter, SInt16(sm), SInt16(sy), SInt16(em), SInt16(ey), mItems[y], mTotals[y]);
    }
}

double ZEBUserFiltresTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 m = mReport.CountMonths();
    if ((mode == 4 && line > 2) || line > 3 || line < 1)
        return 0;
    const SInt16 year = mode == 4 || mode == 5 ? SInt16(line - 1) : 0;
    const auto amountsOf = [&](const ExtMontantSet& e) {
        return mode == 4 || mode == 5 ? e.Combined() : ZEBReportModeLineAmounts(mode, line, e);
    };
    MontantSet amounts;
    if (column >= 1 && column <= m) {
        if (size_t(column) <= mItems[year].size())
            amounts = amountsOf(mItems[year][size_t(column) - 1].montants);
    } else if (column == m + 1) {
        amounts = amountsOf(mTotals[year]);
    } else if (column == m + 2 && m >= 1) {
        const MontantSet total = amountsOf(mTotals[year]);
        amounts = MontantSet(total.prevu / m, total.engage / m, total.pointe / m);
    }
    const ZEBCompteFiltresPrefs& prefs = mReport.GetPrefs();
    double value = ZEBReportShownAmount(amounts, prefs.showPrevu, prefs.showEngage, prefs.showPointe);
    value = CPRoundToDecimals(mGroup ? mGroup->GetReportDecimals() : 0, value);
    return mReport.ConvertFromReference(value);
}

std::unique_ptr<ZEBDetailFilter> ZEBUserFiltresTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CPTableHeader* rows = GetRowHeader();
    if (!rows || !mGroup)
        return nullptr;
    const SInt16 data = rows->GetEntryCount();
    const SInt16 m = mReport.CountMonths();
    const bool monthColumn = column >= 1 && column <= m;
    const bool wholeColumn = column == m + 1 || (mReport.ShowsAverage() && column == m + 2);
    if (!monthColumn && !wholeColumn)
        return nullptr;
    if (row == data + 1 || row == data + 2) {
        CPAlertFromList(kTexts, 10);   // no detail of sums of filters
        return nullptr;
    }
    if (row < 1 || row > data)
        return nullptr;
    const ResID filter = mReport.FilterAt(mReport.GetSheetId(), row);
    const SInt16 mode = mReport.GetDisplayMode();
    const ZEBCompteFiltresPrefs& prefs = mReport.GetPrefs();
    const UInt8 mask = ZEBReportModeStatusMask(mode, line, prefs.showPrevu, prefs.showEngage, prefs.showPointe);
    const UInt8 side = ZEBReportModeSide(mode, line);
    CPMonthPeriod period = mReport.GetPeriod();
    ZEBReportShiftPeriod(period, -12 * ZEBReportModeYearsBack(mode, line));
    if (monthColumn) {
        SInt16 cm = 0, cy = 0;
        ZEBReportColumnMonth(period, column, cm, cy);
        return std::make_unique<ZEBUserFiltresFiltreMonthDetailFilter>(mGroup, &mReport, 0, mask, side, filter, cm,
                                                                        cy, 2);
    }
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    period.GetStartMonth(sm, sy);
    period.GetEndMonth(em, ey);
    return std::make_unique<ZEBUserFiltresFiltreMonthsDetailFilter>(mGroup, &mReport, 0, mask, side, filter,
                                                                     SInt16(sm), SInt16(sy), SInt16(em), SInt16(ey), 2);
}

void ZEBUserFiltresTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTotaux && kind == kZEBTotauxMessage) {
        if (code == kTotauxReset)
            Invalidate();
        else if (code == kTotauxChanged || code == kTotauxRecomputed || code == 6)
            Changed();
        return;
    }
    if (broadcaster != static_cast<CPBroadcaster*>(&mReport))
        return;
    if (kind == kZEBFiltresMessage && code == 1) {
        HeaderChanged(GetRowHeader());
        Changed();
    } else if (kind == kZEBModuleMessage && (code == kModuleCurrencySet || code == kModuleStatusDisplaySet)) {
        Changed();
    }
}

// --- Headers -----------------------------------------------------------------------------

SInt16 ZEBUserFiltresColumns::CountItems() { return mReport.CountMonths(); }

SInt16 ZEBUserFiltresColumns::CountAll() { return SInt16(CountItems() + (mReport.ShowsAverage() ? 2 : 1)); }

void ZEBUserFiltresColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const SInt16 m = CountItems();
    style = 0;
    if (index >= 1 && index <= m) {
        SInt16 month = 0, year = 0;
        ZEBReportColumnMonth(mReport.GetPeriod(), index, month, year);
        ZEBReportMonthTitle(month, year).CopyTo(text);
        return;
    }
    if (index == m + 1) {
        PString(375, 4).CopyTo(text);   // "Total"
        style = kCPStyleBold;
        return;
    }
    if (index == m + 2 && mReport.ShowsAverage()) {
        PString(375, 71).CopyTo(text);   // "Moyenne"
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

void ZEBUserFiltresRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPSubResourceTableHeader::GetTitle(index, text, style, colour);
    if (index >= 1 && index <= GetEntryCount())
        ZEBFilterShownName(text).CopyTo(text);
}

// --- Report ------------------------------------------------------------------------------

ZEBUserFiltres::ZEBUserFiltres(ZEBUserPreferences* group, bool registered)
    : ZEBUserReport(group, kZEBFiltresModuleNumber, kZEBFiltresModuleID), mRegistered(registered),
      mFilters(group ? group->GetFilters() : nullptr), mSheets(group ? group->GetFiltersSets() : nullptr),
      mTable(group, *this), mTopLeft(this), mColumns(&mTable, *this), mRows(&mTable, mSheets, mFilters)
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
    mCurrentSheet = GetSheetId();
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

void ZEBUserFiltres::GetStatusFlags(bool& planned, bool& committed, bool& reconciled)
{
    planned = mDisplay.showPrevu != 0;
    committed = mDisplay.showEngage != 0;
    reconciled = mDisplay.showPointe != 0;
}

void ZEBUserFiltres::StoreStatusFlags(bool planned, bool committed, bool reconciled)
{
    mDisplay.showPrevu = planned;
    mDisplay.showEngage = committed;
    mDisplay.showPointe = reconciled;
}

void ZEBUserFiltres::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        PString title(360, 63);
        Str255 name = {};
        if (GetGroup())
            GetGroup()->GetFileName(name);
        CPReplacePlaceholders(title, name);
        OpenOwnWindow(title, 0);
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

void ZEBUserFiltres::SelectSheet(ResID id)
{
    if (id != 0 && mSheets && mSheets->Exists(id)) {
        mCurrentSheet = id;
        Str255 name = {};
        mSheets->GetName(id, name);
        mSheetName = PString(name);
    } else {
        mCurrentSheet = 0;
        mSheetName = PString();
    }
    mDisplay.setID = mCurrentSheet;
    ShowSheet(mCurrentSheet);
    mRows.SetParentRecord(mCurrentSheet);
    ResID shown = mCurrentSheet;
    NotifyListeners(kZEBFiltresMessage, 1, &shown);
}

CPPopUpButton* ZEBUserFiltres::GetSheetPopUp() { return GetOwnWindow() ? GetOwnWindow()->GetSheetPopUp() : nullptr; }

CPPopUpButton* ZEBUserFiltres::GetFilterPopUp()
{
    return GetOwnWindow() ? GetOwnWindow()->GetFilterPopUp() : nullptr;
}

void ZEBUserFiltres::RefreshSheetPopUp()
{
    if (CPPopUpButton* popUp = GetSheetPopUp()) {
        popUp->RemoveNonFixedItems();
        Str255 name = {};
        CPGetIndString(359, 50, name);   // "Feuille de base"
        popUp->AppendItem(name, true, false, false);
        if (mSheets)
            for (SInt16 p = 1; p <= mSheets->Count(); ++p) {
                const ResID id = mSheets->IdAt(p);
                if (id == 0)
                    continue;
                mSheets->GetName(id, name);
                popUp->AppendItem(name, true, false, false);
            }
    }
    if (mCurrentSheet != 0 && mSheets && mSheets->Exists(mCurrentSheet))
        ShowSheet(mCurrentSheet);
    else
        SelectSheet(0);
}

ResID ZEBUserFiltres::GetChosenSheet()
{
    CPPopUpButton* popUp = GetSheetPopUp();
    if (!popUp || !mSheets)
        return 0;
    const SInt32 item = popUp->GetValue();
    const SInt32 position = item - kFirstSheetItem;
    if (position < 1 || position > mSheets->Count())
        return 0;
    return mSheets->IdAt(SInt16(position));
}

void ZEBUserFiltres::ShowSheet(ResID id)
{
    CPPopUpButton* popUp = GetSheetPopUp();
    if (!popUp)
        return;
    SInt16 position = 0;
    if (id != 0 && mSheets && mSheets->Exists(id))
        position = mSheets->PositionOf(id);
    popUp->SetValue(kFirstSheetItem + position);
}

SInt16 ZEBUserFiltres::CountFiltersOf(ResID sheet)
{
    if (!mSheets)
        return 0;
    try {
        return mSheets->CountSub(sheet);
    } catch (...) {
        return 0;
    }
}

ResID ZEBUserFiltres::FilterAt(ResID sheet, SInt16 line)
{
    if (!mSheets || line < 1 || line > CountFiltersOf(sheet))
        return 0;
    return mSheets->SubAt(sheet, line);
}

ResID ZEBUserFiltres::GetSelectedFilter(SInt16* outLine)
{
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return 0;
    const SInt16 count = CountSheetFilters();
    for (SInt16 line = 1; line <= count; ++line) {
        const bool selected =
            view->GetOrientation() == 1 ? selection->IsColumnSelected(line) : selection->IsRowSelected(line);
        if (selected) {
            if (outLine)
                *outLine = line;
            return FilterAt(mCurrentSheet, line);
        }
    }
    return 0;
}

void ZEBUserFiltres::ClearSelection()
{
    if (CPTableView* view = GetTableView())
        if (CPTableSelection* selection = view->GetSelection())
            selection->Clear();
}

void ZEBUserFiltres::SelectLine(SInt16 line)
{
    CPTableView* view = GetTableView();
    if (!view)
        return;
    if (!view->GetSelection())
        view->SetSelection(view->NewSelection());
    if (CPTableSelection* selection = view->GetSelection()) {
        selection->Clear();
        if (view->GetOrientation() == 1)
            selection->SelectColumn(line, 0);
        else
            selection->SelectRow(line, 0);
    }
}

void ZEBUserFiltres::PlaceFirst(ResID filter, ResID sheet)
{
    if (!mSheets)
        return;
    mSheets->MoveSubRecord(filter, sheet);   // its last filter
    SInt16 from = 0;
    mSheets->FindSubItem(filter, &from);
    const SInt16 to = SInt16(mSheets->PositionOfFlat(sheet, true) + 1);
    if (from > 0 && to > 0 && from != to)
        mSheets->Move(from, to);
}

bool ZEBUserFiltres::AskSheetName(SInt16 prompt, PString& name)
{
    for (;;) {
        if (!CPAskTextFromList(kTexts, prompt, name))
            return false;
        name = OneLine(name);
        if (name.GetLength() == 0)
            CPAlertFromList(kTexts, 2);
        else if (mSheets && mSheets->ExistsNamed(name))
            CPAlertFromList(kTexts, 3);
        else
            return true;
    }
}

bool ZEBUserFiltres::NewSheet()
{
    PString name;
    if (!mSheets || !AskSheetName(1, name))
        return false;
    const ResID id = mSheets->UniqueID();
    mSheets->Add(id, name, nullptr, 0, nullptr);
    RefreshSheetPopUp();
    SelectSheet(id);
    return true;
}

bool ZEBUserFiltres::RenameSheet()
{
    if (!mSheets || mCurrentSheet == 0)
        return false;
    PString name = mSheetName;
    if (!AskSheetName(6, name))
        return false;
    mSheetName = name;
    mSheets->Rename(mCurrentSheet, name);
    RefreshSheetPopUp();
    SelectSheet(mCurrentSheet);
    return true;
}

bool ZEBUserFiltres::DeleteSheet()
{
    if (!mSheets || !mFilters)
        return false;
    if (mCurrentSheet == 0) {
        CPAlertFromList(kTexts, 5);
        return false;
    }
    if (!CPConfirmFromList(kTexts, 4))
        return false;
    ClearSelection();
    const ResID sheet = mCurrentSheet;
    while (CountFiltersOf(sheet) > 0) {
        const ResID filter = FilterAt(sheet, 1);
        mFilters->Remove(filter);
        if (CountFiltersOf(sheet) > 0 && FilterAt(sheet, 1) == filter)
            break;   // the set kept it: never loop
    }
    SelectSheet(0);
    mSheets->Remove(sheet);
    RefreshSheetPopUp();
    return true;
}

bool ZEBUserFiltres::AddFilter()
{
    if (!mFilters)
        return false;
    PString name(kTexts, 8);
    if (!CPAskTextFromList(kTexts, 7, name))
        return false;
    name = OneLine(name);
    if (name.GetLength() == 0)
        return false;
    ResID id = 0;
    if (!mFilters->NewRecord(&id, name, nullptr))
        return false;
    PlaceFirst(id, mCurrentSheet);
    return true;
}

bool ZEBUserFiltres::DeleteFilter()
{
    const ResID filter = GetSelectedFilter();
    if (filter == 0 || !mFilters)
        return false;
    Str255 name = {};
    mFilters->GetName(filter, name);
    PString text(kTexts, 9);
    CPReplacePlaceholders(text, ZEBFilterShownName(name));
    if (!CPConfirm(text))
        return false;
    ClearSelection();
    mFilters->Remove(filter);
    return true;
}

bool ZEBUserFiltres::MoveFilter(SInt16 step)
{
    SInt16 line = 0;
    if (GetSelectedFilter(&line) == 0 || !mSheets)
        return false;
    const SInt16 target = SInt16(line + step);
    if (target < 1 || target > CountSheetFilters()) {
        CPGetServices().Beep();
        return false;
    }
    const SInt16 p = mSheets->PositionOfFlat(mCurrentSheet, true);
    mSheets->Move(SInt16(p + line), SInt16(p + target));
    SelectLine(target);
    return true;
}

bool ZEBUserFiltres::CopyFilterTo(bool move)
{
    const ResID filter = GetSelectedFilter();
    if (filter == 0 || !mSheets || !mFilters)
        return false;
    ResID sheet = 0;
    if (!ChooseInSet(PString(353, 77), *mSheets, sheet))
        return false;
    if (move) {
        ClearSelection();
        PlaceFirst(filter, sheet);
        SelectSheet(mCurrentSheet);
        return true;
    }
    ZEBSelectionMask mask;
    mFilters->ReadMask(filter, mask);
    Str255 name = {};
    mFilters->GetName(filter, name);
    mFilters->MakeUniqueName(name);
    const ResID copy = mFilters->UniqueID();
    mFilters->AddMask(copy, name, mask, nullptr);
    PlaceFirst(copy, sheet);
    return true;
}

bool ZEBUserFiltres::FollowUpSheet(bool ofAllocation)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !mSheets || !mFilters)
        return false;
    CPResourceSet* chosenSet = ofAllocation ? static_cast<CPResourceSet*>(group->GetAffectations())
                                            : static_cast<CPResourceSet*>(group->GetCategories());
    CPResourceSet* otherSet = ofAllocation ? static_cast<CPResourceSet*>(group->GetCategories())
                                           : static_cast<CPResourceSet*>(group->GetAffectations());
    ResID chosen = 0;
    if (!chosenSet || !otherSet || !ChooseInSet(PString(kTexts, ofAllocation ? 11 : 13), *chosenSet, chosen))
        return false;
    Str255 chosenName = {};
    chosenSet->GetName(chosen, chosenName);
    PString sheetName(chosenName);
    if (!AskSheetName(1, sheetName))
        return false;

    // The other records met with the chosen one, in the order met, in every account that
    // is open or opens (with its password); the others are skipped and said.
    std::vector<ResID> met;
    bool skipped = false;
    ZEBUserAccounts& accounts = group->GetAccounts();
    for (SInt16 position = 1; position <= accounts.CountAccounts(); ++position) {
        ZEBGroupAccount* account = nullptr;
        if (!accounts.FindOpenAccount(position, account, false) || !account)
            account = accounts.OpenAccount(position);
        if (!account) {
            skipped = true;
            continue;
        }
        CPResourceSet* own = ofAllocation ? account->GetAllocationSet() : account->GetCategorySet();
        CPResourceSet* ownOther = ofAllocation ? account->GetCategorySet() : account->GetAllocationSet();
        if (!own || !ownOther || !own->ExistsNamed(chosenName))
            continue;
        const ResID ownId = own->IdByName(chosenName);
        const auto meet = [&](ResID otherOwn) {
            Str255 name = {};
            if (otherOwn == 0 || !ownOther->Exists(otherOwn))
                return;
            ownOther->GetName(otherOwn, name);
            if (!otherSet->ExistsNamed(name))
                return;
            const ResID id = otherSet->IdByName(name);
            if (id != 0 && std::find(met.begin(), met.end(), id) == met.end())
                met.push_back(id);
        };
        account->ForEachOperation([&](const Operation& op, const std::vector<SousOperation>& sops) {
            if ((ofAllocation ? op.affectation : op.categorie) == ownId)
                meet(ofAllocation ? op.categorie : op.affectation);
            for (const SousOperation& sop : sops)
                if (!sop.header.deleted && (ofAllocation ? sop.affectation : sop.categorie) == ownId)
                    meet(ofAllocation ? sop.categorie : sop.affectation);
        });
    }
    if (met.empty()) {
        CPAlertFromList(kTexts, ofAllocation ? 12 : 14);
        return false;
    }
    if (skipped)
        CPAlertFromList(kTexts, 15);
    const ResID sheet = mSheets->UniqueID();
    mSheets->Add(sheet, sheetName, nullptr, 0, nullptr);
    for (ResID other : met) {
        ZEBSelectionMask mask;
        const Handle categories = IdList({ofAllocation ? other : chosen});
        const Handle allocations = IdList({ofAllocation ? chosen : other});
        mask.categories = categories;
        mask.affectations = allocations;
        const ResID filter = mFilters->UniqueID();
        Str255 otherName = {};
        otherSet->GetName(other, otherName);
        PString name = PString::FromUTF8("[") + CPIntToString(filter) + PString::FromUTF8("]") + PString(otherName);
        mFilters->AddMask(filter, name, mask, nullptr);
        mSheets->MoveSubRecord(filter, sheet);
    }
    RefreshSheetPopUp();
    SelectSheet(sheet);
    return true;
}

void ZEBUserFiltres::GetPrintTitle(PString& title)
{
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetFileName(name);
    title = PString(name);
}

bool ZEBUserFiltres::GetPrintSubtitle(PString& subtitle)
{
    subtitle = mCurrentSheet != 0 ? mSheetName : PString(359, 50);
    return true;
}

bool ZEBUserFiltres::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
    case kZEBFiltresSheetMenuCommand:
    case kZEBFiltresAddFilterCommand:
    case kZEBFiltresFilterMenuCommand:
    case kZEBFiltresNewSheetCommand:
    case kZEBFiltresFollowAllocationCommand:
    case kZEBFiltresFollowCategoryCommand:
    case 2013: enabled = true; return true;
    case kZEBFiltresEditFilterCommand:
    case kZEBFiltresDuplicateFilterCommand:
    case kZEBFiltresRenameFilterCommand:
    case kZEBFiltresDeleteFilterCommand:
    case kZEBFiltresUpCommand:
    case kZEBFiltresDownCommand: enabled = GetSelectedFilter() != 0; return true;
    case kZEBFiltresCopyToCommand:
    case kZEBFiltresMoveToCommand:
        enabled = GetSelectedFilter() != 0 && mSheets && mSheets->Count() > 1;
        return true;
    case kZEBFiltresRenameSheetCommand:
    case kZEBFiltresDeleteSheetCommand: enabled = mCurrentSheet != 0; return true;
    case kZEBReportObjectivesCommand:
        enabled = true;
        marked = ShowsAverage();
        return true;
    default: return ZEBUserReport::GetCommandState(command, enabled, marked);
    }
}

bool ZEBUserFiltres::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBFiltresSheetMenuCommand: {
        CPPopUpButton* popUp = GetSheetPopUp();
        const SInt32 item = popUp ? popUp->GetValue() : 0;
        if (item == 1)
            NewSheet();
        else if (item == 2)
            DeleteSheet();
        else if (item == 3)
            RenameSheet();
        else if (item == kFirstSheetItem)
            SelectSheet(0);
        else if (item > kFirstSheetItem) {
            ClearSelection();
            SelectSheet(GetChosenSheet());
        }
        return true;
    }
    case kZEBFiltresFilterMenuCommand: {
        CPPopUpButton* popUp = GetFilterPopUp();
        static const CPCommand kItems[] = {0, kZEBFiltresAddFilterCommand, kZEBFiltresEditFilterCommand,
                                           kZEBFiltresRenameFilterCommand, kZEBFiltresDeleteFilterCommand};
        const SInt32 item = popUp ? popUp->GetValue() : 0;
        if (item >= 1 && item <= 4)
            TryCommand(kItems[item]);
        return true;
    }
    case kZEBFiltresAddFilterCommand: AddFilter(); return true;
    case kZEBFiltresEditFilterCommand:
        if (const ResID id = GetSelectedFilter(); id != 0)
            mFilters->EditRecord(id, nullptr, nullptr);
        return true;
    case kZEBFiltresDuplicateFilterCommand:
        if (const ResID id = GetSelectedFilter(); id != 0) {
            SInt16 line = 0;
            GetSelectedFilter(&line);
            ResID copy = 0;
            Str255 name = {};
            mFilters->GetName(id, name);
            if (mFilters->DuplicateRecord(id, name, true, &copy, nullptr) && copy != 0 && mSheets) {
                // Right after the filter it copies.
                mSheets->MoveSubRecord(copy, mCurrentSheet);
                SInt16 from = 0;
                mSheets->FindSubItem(copy, &from);
                const SInt16 to = SInt16(mSheets->PositionOfFlat(mCurrentSheet, true) + line + 1);
                if (from > 0 && from != to)
                    mSheets->Move(from, to);
            }
        }
        return true;
    case kZEBFiltresRenameFilterCommand:
        if (const ResID id = GetSelectedFilter(); id != 0) {
            Str255 name = {};
            mFilters->GetName(id, name);
            PString answer(name);
            if (CPAskTextFromList(270, 6, answer)) {   // "Veuillez indiquer le nom :"
                answer = OneLine(answer);
                if (answer.GetLength() > 0 && mFilters->Exists(id))
                    mFilters->Rename(id, answer);
            }
        }
        return true;
    case kZEBFiltresCopyToCommand: CopyFilterTo(false); return true;
    case kZEBFiltresMoveToCommand: CopyFilterTo(true); return true;
    case kZEBFiltresNewSheetCommand: NewSheet(); return true;
    case kZEBFiltresRenameSheetCommand: RenameSheet(); return true;
    case kZEBFiltresDeleteSheetCommand: DeleteSheet(); return true;
    case kZEBFiltresFollowAllocationCommand: FollowUpSheet(true); return true;
    case kZEBFiltresFollowCategoryCommand: FollowUpSheet(false); return true;
    case kZEBFiltresDeleteFilterCommand: DeleteFilter(); return true;
    case kZEBFiltresUpCommand: MoveFilter(-1); return true;
    case kZEBFiltresDownCommand: MoveFilter(1); return true;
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
