#include "reports/group/ZEBUserBudget.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "dialogs/CPChooseItemDialog.h"
#include "editors/ZEBSmallRecordDialogs.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "reports/ZEBReportModes.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBUserReportWindow.h"
#include "ui/views/CPViewToolbarView.h"
#include "reports/details/ZEBUserBudgetDetailFilter.h"
#include "reports/group/ZEBBudgetAction.h"
#include "storage/CPResourceSet.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {

// A damaged record as far as it reads: a mode outside 1 to 6, flags other than 0 and
// 1, a period that is no period take their defaults.
ZEBUserBudgetPrefs Sane(ZEBUserBudgetPrefs prefs)
{
    const ZEBUserBudgetPrefs defaults;
    if (prefs.displayMode < 1 || prefs.displayMode > kZEBBudgetModeCount)
        prefs.displayMode = defaults.displayMode;
    for (Boolean* flag :
         {&prefs.showPrevu, &prefs.showEngage, &prefs.showPointe, &prefs.showCumul, &prefs.showObjectifs})
        if (*flag > 1)
            *flag = 1;
    if (prefs.period.begin == 0 || prefs.period.end == 0 || prefs.period.end < prefs.period.begin)
        prefs.period = defaults.period;
    return prefs;
}

SInt16 ModeLineCount(SInt16 mode)
{
    switch (mode) {
    case 1:
    case 4:
    case 6: return 3;
    case 3:
    case 5: return 2;
    default: return 1;
    }
}

constexpr unsigned char kDeltaSymbol = 198;   // '∆' in Mac Roman
constexpr UInt16 kBackspace = 8;

} // namespace

// --- Functions ---------------------------------------------------------------------------

ZEBBudgetFunctions::ZEBBudgetFunctions(CPFunctionsProvider* next, const double* values)
    : CPFunctionsProvider(next, 368, 11, 12), mValues(values)
{
}

bool ZEBBudgetFunctions::EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                                          bool& accepted)
{
    if (mValues && !mDescriptionsRead) {
        for (SInt16 item = 11; item <= 12; ++item)
            CPGetIndString(368, item, mDescriptions[item - 11]);
        mDescriptionsRead = true;
    }
    for (SInt16 item = 11; item <= 12; ++item)
        if (mValues && CPFunctionNameMatchesDescription(name, mDescriptions[item - 11])) {
            result = mValues[item - 11];
            accepted = true;
            return true;
        }
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

// --- Grid --------------------------------------------------------------------------------

ZEBUserBudgetTable::ZEBUserBudgetTable(ZEBUserPreferences* group, ZEBUserBudget& budget)
    : ZEBUserMonthTable(group, budget), mBudget(budget)
{
}

bool ZEBUserBudgetTable::ShowsAverage() { return mBudget.GetShowAverage(); }

ResID ZEBUserBudgetTable::ItemOfRow(SInt16 row)
{
    CPResourceSet* postes = static_cast<CPResourceSet*>(mBudget.GetPostes());
    if (!postes || row < 1 || row > postes->Count())
        return 0;
    return postes->IdAt(row);
}

void ZEBUserBudgetTable::BeginRowCompute(SInt16 row)
{
    mRowItem = ItemOfRow(row);
    mRowBudget.clear();
    mRowBudgetTotal = 0;
    ZEBUserTotaux* totals = mBudget.GetTotaux();
    if (totals && mBudget.GetBudgetMode() == 1 && mBudget.CountMonths() > 0) {
        UInt16 sm = 1, sy = 0, em = 1, ey = 0;
        mBudget.GetPeriod().GetStartMonth(sm, sy);
        mBudget.GetPeriod().GetEndMonth(em, ey);
        totals->GetBudgetAmounts(mRowItem, SInt16(sm), SInt16(sy), SInt16(em), SInt16(ey), mRowBudget,
                                 mRowBudgetTotal);
    }
    mConversion = {};
    if (ZEBUserPreferences* current = ZEBUserPreferences::GetCurrent()) {
        ZEBUserCurrencies currencies = current->GetCurrencies();
        mConversion = {true, currencies.GetCurrencyFactor(mBudget.GetCurrency()), currencies.GetDecimals()};
    }
    ZEBUserMonthTable::BeginRowCompute(row);
}

double ZEBUserBudgetTable::FromReference(double amount) const
{
    // ZEBUserCurrencies::ConvertFromReferenceCurrency's rule.
    if (!mConversion.group)
        return amount;
    if (amount > -1e-4 && amount < 1e-4)
        return 0.0;
    if (mConversion.factor == 0.0 || mConversion.factor == 1.0)
        return amount;
    return ZEBUserCurrencies::RoundConverted(mConversion.decimals, amount / mConversion.factor);
}

void ZEBUserBudgetTable::FetchRow(SInt16, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                  std::vector<ExtMontantSet>& months, ExtMontantSet& total)
{
    if (!mTotaux)
        return;
    mTotaux->GetPosteTotals(mRowItem, startMonth, startYear, endMonth, endYear, mItems, total);
    for (const PosteTotalItem& item : mItems)
        months.push_back(item.montants);
}

double ZEBUserBudgetTable::Value(const MontantSet& amounts)
{
    bool planned = true, committed = true, reconciled = true;
    mBudget.GetStatusFlags(planned, committed, reconciled);
    return FromReference(ZEBReportShownAmount(amounts, planned, committed, reconciled));
}

double ZEBUserBudgetTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    if (mBudget.GetBudgetMode() != 1)
        return Value(ColumnAmounts(column, line));
    const SInt16 m = mBudget.CountMonths();
    const double realised = Value(ColumnAmounts(column, 1));
    double budgeted = 0;
    if (column >= 1 && column <= m && size_t(column) <= mRowBudget.size())
        budgeted = mRowBudget[size_t(column) - 1].montant;
    else if (column == m + 1)
        budgeted = mRowBudgetTotal;
    else if (column == m + 2 && m >= 1)
        budgeted = mRowBudgetTotal / m;
    budgeted = FromReference(budgeted);
    switch (line) {
    case 1: return realised;
    case 2: return budgeted;
    case 3: return realised - budgeted;
    default: return 0;
    }
}

void ZEBUserBudgetTable::GetBudgetLineColor(SInt16 line, CPRGBColor& out, double value)
{
    // Colour ids 7 "Réalisé", 6 "Budgété", 2 "Recette", 1 "Dépense": entries id + 1.
    const SInt16 entry = line == 1 ? 8 : line == 2 ? 7 : value >= 0 ? 3 : 2;
    ZEBReportNamedColor(mGroup, entry, out);
}

double ZEBUserBudgetTable::Recoloured(SInt16 line, CPRGBColor& colour, double value)
{
    if (mBudget.GetBudgetMode() == 1)
        GetBudgetLineColor(line, colour, value);
    return value;
}

double ZEBUserBudgetTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                        UInt8& alignment)
{
    return Recoloured(line, colour, ZEBUserMonthTable::GetCellValue(row, column, line, colour, style, alignment));
}

double ZEBUserBudgetTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                            UInt8& alignment)
{
    return Recoloured(line, colour, ZEBUserMonthTable::GetTotalRowValue(column, line, colour, style, alignment));
}

double ZEBUserBudgetTable::GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                            UInt8& alignment)
{
    return Recoloured(line, colour, ZEBUserMonthTable::GetCumulRowValue(column, line, colour, style, alignment));
}

void ZEBUserBudgetTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    if (mBudget.GetBudgetMode() != 1) {
        ZEBUserMonthTable::GetLineName(line, text, colour);
        return;
    }
    ZEBReportNamedColor(mGroup, 1, colour);   // "Uni"
    PString(350, SInt16(line >= 1 && line <= 3 ? 62 + 2 * line : 64)).CopyTo(text);
}

unsigned char ZEBUserBudgetTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    if (mBudget.GetBudgetMode() != 1)
        return ZEBUserMonthTable::GetLineSymbol(line, colour);
    ZEBReportNamedColor(mGroup, 1, colour);
    return line == 1 ? 'R' : line == 2 ? 'B' : kDeltaSymbol;
}

bool ZEBUserBudgetTable::HasCellMarker(SInt16 row, SInt16 column)
{
    SInt16 month = 0, year = 0;
    ResID item = 0;
    PosteExtraItem extra;
    return mGroup && mBudget.IsBudgetCell(row, column, month, year, item) &&
           mGroup->GetBudgetExtra(item, UInt16(month), UInt16(year), extra) && extra.note != 0;
}

std::unique_ptr<ZEBDetailFilter> ZEBUserBudgetTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CPResourceSet* postes = static_cast<CPResourceSet*>(mBudget.GetPostes());
    if (!postes || !mGroup || row < 1)
        return nullptr;
    const SInt16 items = postes->Count();
    // In mode 1 every line of a cell is about the year shown.
    const SInt16 mode = mBudget.GetBudgetMode();
    const CellDetail d = DetailOf(column, mode == 1 ? 0 : line);
    bool planned = true, committed = true, reconciled = true;
    mBudget.GetStatusFlags(planned, committed, reconciled);
    const UInt8 mask = mode == 1 ? ZEBReportModeStatusMask(1, 0, planned, committed, reconciled) : d.statusMask;
    if (row <= items) {
        const ResID item = postes->IdAt(row);
        if (d.monthColumn)
            return std::make_unique<ZEBUserBudgetPosteMonthDetailFilter>(mGroup, 0, mask, d.side, item, d.month,
                                                                          d.year, 2);
        if (d.wholeColumn)
            return std::make_unique<ZEBUserBudgetPosteMonthsDetailFilter>(
                mGroup, 0, mask, d.side, item, d.startMonth, d.startYear, d.endMonth, d.endYear, 2);
        return nullptr;
    }
    if (row == items + 1) {
        if (d.monthColumn)
            return std::make_unique<ZEBUserBudgetPostesMonthDetailFilter>(mGroup, 0, mask, d.side, d.month, d.year,
                                                                           2);
        if (d.wholeColumn)
            return std::make_unique<ZEBUserBudgetPostesMonthsDetailFilter>(mGroup, 0, mask, d.side, d.startMonth,
                                                                            d.startYear, d.endMonth, d.endYear, 2);
        return nullptr;
    }
    if (row == items + 2 && d.monthColumn)
        return std::make_unique<ZEBUserBudgetPostesMonthsDetailFilter>(mGroup, 0, mask, d.side, d.startMonth,
                                                                        d.startYear, d.month, d.year, 2);
    return nullptr;
}

// --- Headers and entry field ---------------------------------------------------------------

ZEBUserBudgetColumns::ZEBUserBudgetColumns(CPTable* table, ZEBUserBudget& budget)
    : ZEBUserMonthColumns(table, budget), mBudget(budget)
{
}

SInt16 ZEBUserBudgetColumns::CountExtraColumns() { return mBudget.GetShowAverage() ? 1 : 0; }

ZEBUserBudgetTextField::ZEBUserBudgetTextField(ZEBUserBudget& budget, CPWindow* window, CPPaneContainer* container,
                                               SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                               UInt32 autoresize)
    : CPTextField(&budget, nullptr, kZEBBudgetApplyCommand, window, container, id, left, top, width, height,
                  autoresize, nullptr, false, 255),
      mBudget(budget)
{
    mBudget.SetEntryField(this);
}

ZEBUserBudgetTextField::~ZEBUserBudgetTextField()
{
    if (mBudget.GetEntryField() == this)
        mBudget.SetEntryField(nullptr);
}

void ZEBUserBudgetTextField::HandleAction() { mBudget.ApplyEntry(); }

// --- Module ------------------------------------------------------------------------------

ZEBUserBudget::ZEBUserBudget(ZEBUserPreferences* group, bool main)
    : ZEBUserReport(group, kZEBBudgetModuleNumber, kZEBBudgetModuleID), mMain(main),
      mPostes(group ? group->GetPostes() : nullptr), mExtras(group ? group->GetPostesExtra() : nullptr),
      mTable(group, *this), mTopLeft(this), mColumns(&mTable, *this),
      mRows(&mTable, static_cast<CPResourceSet*>(mPostes))
{
    mPrefs = FreshPrefs();
    if (group && main)
        group->SetWindowSlot(ZEBUserWindowSlot::kBudget, this);
    if (mExtras)
        static_cast<CPResourceSet*>(mExtras)->AttachListener(this);
    mPeriod.SetStart(mPrefs.period.begin);
    mPeriod.SetEnd(mPrefs.period.end);
    PeriodChanged();
}

ZEBUserBudget::~ZEBUserBudget()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    if (ZEBGroupContainer* container = group->GetContainer())
        container->CloseNoteWindows(group, kZEBBudgetNoteKind);
    if (StoreSettings() && group->GetWindowSlot(ZEBUserWindowSlot::kBudget) == this)
        group->SetWindowSlot(ZEBUserWindowSlot::kBudget, nullptr);
}

ZEBUserBudgetPrefs ZEBUserBudget::FreshPrefs() const
{
    ZEBUserBudgetPrefs stored;
    if (ZEBUserPreferences* group = GetGroup()) {
        group->GetBudgetPrefs(stored);
        stored = Sane(stored);
    }
    return stored;
}

bool ZEBUserBudget::StoreSettings()
{
    return mStored.Store(WritesPrefs(), CurrentPrefs(),
                         [this](const ZEBUserBudgetPrefs& prefs) { GetGroup()->SetBudgetPrefs(prefs); });
}

bool ZEBUserBudget::IsAsStored()
{
    return WritesPrefs() && GetGroup()->GetWindowSlot(ZEBUserWindowSlot::kBudget) == this &&
           ZEBReportStoredPrefs<ZEBUserBudgetPrefs>::Same(FreshPrefs(), CurrentPrefs());
}

ZEBUserTotaux* ZEBUserBudget::GetTotaux() const { return GetGroup() ? GetGroup()->GetTotaux() : nullptr; }

void ZEBUserBudget::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        OpenOwnWindow(ZEBReportGroupTitle(GetGroup(), 65), kZEBBudgetModuleID);
        // The entry field in the strip, after the period (the strip owns it).
        ZEBUserReportWindow* own = GetOwnWindow();
        if (own && own->GetHeaderStrip() && GetWindow()) {
            auto* field = new ZEBUserBudgetTextField(*this, GetWindow(), own->GetHeaderStrip(), 6, 0, 6, 240, 22, 0);
            own->GetHeaderStrip()->AddTextField(field, kCPToolbarLeft);
        }
    }
    SetDisplayMode(mPrefs.displayMode);
}

void ZEBUserBudget::SetDisplayMode(SInt16 mode)
{
    if (mode < 1 || mode > kZEBBudgetModeCount)
        mode = 1;
    mPrefs.displayMode = mode;
    if (CPTableView* view = GetTableView())
        view->SetNbOfLines(ModeLineCount(mode));
    mTable.Changed();
    DisplayModeChanged();
}

void ZEBUserBudget::SetShowAverage(bool on)
{
    mPrefs.showObjectifs = on;
    mTable.HeaderChanged(&mColumns);
    mTable.Changed();
}

bool ZEBUserBudget::CellToBudgetKey(SInt16 row, SInt16 column, SInt16 yearShift, SInt16& month, SInt16& year,
                                    ResID& item)
{
    CPResourceSet* postes = static_cast<CPResourceSet*>(mPostes);
    if (column < 1 || row < 1)
        return false;
    CPMonthPeriod period = mPeriod;
    if (yearShift != 0)
        ZEBReportShiftPeriod(period, 12 * yearShift);
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    period.GetStartMonth(sm, sy);
    period.GetEndMonth(em, ey);
    const SInt32 k = SInt32(column) + sm - 2;
    month = SInt16(k % 12 + 1);
    year = SInt16(sy + k / 12);
    const SInt16 items = mItemsHolds > 0 ? SInt16(mHeldItems.size()) : postes ? postes->Count() : 0;
    if (row <= items)
        item = mItemsHolds > 0 ? mHeldItems[size_t(row) - 1] : postes->IdAt(row);
    else if (row == items + 1)
        item = 0;
    else
        return false;
    return SInt32(year) * 12 + month <= SInt32(ey) * 12 + em;
}

bool ZEBUserBudget::IsBudgetCell(SInt16 row, SInt16 column, SInt16& month, SInt16& year, ResID& item)
{
    return CountMonths() > 0 && column <= CountMonths() && CellToBudgetKey(row, column, 0, month, year, item) &&
           item != 0;
}

void ZEBUserBudget::HoldRowItems()
{
    if (mItemsHolds++ > 0)
        return;
    mHeldItems.clear();
    if (auto* postes = static_cast<CPResourceSet*>(mPostes))
        for (SInt16 row = 1, count = postes->Count(); row <= count; ++row)
            mHeldItems.push_back(postes->IdAt(row));
}

void ZEBUserBudget::ReleaseRowItems()
{
    if (mItemsHolds > 0 && --mItemsHolds == 0)
        mHeldItems.clear();
}

double ZEBUserBudget::GetRealised(ResID item, SInt16 month, SInt16 year)
{
    ZEBUserTotaux* totals = GetTotaux();
    if (!totals)
        return 0;
    ExtMontantSet amounts;
    totals->GetPosteTotal(item, month, year, amounts);
    bool planned = true, committed = true, reconciled = true;
    GetStatusFlags(planned, committed, reconciled);
    return ZEBReportShownAmount(amounts.Combined(), planned, committed, reconciled);
}

std::vector<CPTableSelectionItem> ZEBUserBudget::SelectedCells()
{
    std::vector<CPTableSelectionItem> cells;
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->GetKind() == CPTableSelection::kNothing)
        return cells;
    for (SInt16 r = 1, rows = view->CountRows(); r <= rows; ++r)
        for (SInt16 c = 1, columns = view->CountColumns(); c <= columns; ++c) {
            if (!selection->IsCellSelected(c, r))
                continue;
            CPTableSelectionItem cell;
            view->TableCell(c, r, cell.row, cell.column);
            cells.push_back(cell);
        }
    return cells;
}

void ZEBUserBudget::TableSelectionChanged()
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserTotaux* totals = GetTotaux();
    if (!mEntry || !group || !totals)
        return;
    double remembered = 0;
    bool first = true;
    bool lastInPeriod = false;
    SInt16 lastMonth = 0, lastYear = 0;
    ResID lastItem = 0;
    for (const CPTableSelectionItem& cell : SelectedCells()) {
        SInt16 month = 0, year = 0;
        ResID item = 0;
        lastInPeriod = IsBudgetCell(cell.row, cell.column, month, year, item);
        if (!lastInPeriod)
            continue;
        lastMonth = month;
        lastYear = year;
        lastItem = item;
        const double amount = totals->GetBudgetAmount(item, month, year);
        if (first)
            remembered = amount;
        else if (amount != remembered)
            remembered = 0;
        first = false;
    }
    PosteExtraItem extra;
    if (lastInPeriod && group->GetBudgetExtra(lastItem, UInt16(lastMonth), UInt16(lastYear), extra) &&
        extra.formula[0] != 0) {
        mEntry->SetText(PString(extra.formula), -1, true);
        return;
    }
    if (remembered == 0) {
        mEntry->SetText(PString(), -1, false);
        return;
    }
    const SInt16 decimals = group->GetDecimals();
    mEntry->SetText(CPNumberToString(decimals, decimals != 0 && group->GetThousandsSeparator(), remembered), -1,
                    true);
}

bool ZEBUserBudget::ApplyFormulaToCell(ZEBBudgetAction& action, const PString& text, SInt16 row, SInt16 column,
                                       ZEBBudgetFunctions* functions)
{
    SInt16 month = 0, year = 0;
    ResID item = 0;
    ZEBUserTotaux* totals = GetTotaux();
    ZEBUserPreferences* group = GetGroup();
    if (!totals || !group || !IsBudgetCell(row, column, month, year, item))
        return true;   // not a budget cell: the walk goes on
    double value = 0;
    if (text.GetLength() > 0) {
        const double pair[2] = {GetRealised(item, month, year), action.GetAmount(item, month, year)};
        ZEBBudgetFunctions own(group, nullptr);
        if (!functions)
            functions = &own;
        functions->SetValues(pair);
        SInt16 error = 0, position = 0, length = 0;
        const bool evaluated = CPEvaluateExpression(text, functions, value, error, position, length);
        functions->SetValues(nullptr);
        if (!evaluated) {
            // "Erreur de formule !", then what is wrong and where; the field selects it.
            PString message(351, 22);
            message += PString::FromUTF8(" ");
            message += CPEvaluationErrorText(text, error, position, length);
            mFormulaError = {position, length};
            CPErrorAlert(error, message);
            return false;
        }
    }
    action.SetAmount(item, month, year, value);
    if (ZEBBudgetIsFormula(text))
        action.SetFormula(item, month, year, text, true);
    else
        action.SetFormula(item, month, year, PString(), false);
    return true;
}

void ZEBUserBudget::ApplyEntry()
{
    if (!mEntry)
        return;
    PString text;
    mEntry->GetText(text, 255);
    mFormulaError = {};
    ApplyText(text);
    if (!mEntry)
        return;
    const auto [position, length] = mFormulaError;
    if (position > 0)
        mEntry->SetSelection(SInt16(position - 1), SInt16(position - 1 + std::max<SInt16>(length, 1)));
    else
        mEntry->SelectAll();
}

bool ZEBUserBudget::ApplyText(const PString& text)
{
    // The whole text (at most 255) is evaluated; each cell's record keeps what it holds.
    if (SelectedCells().empty())
        return false;
    return PostAction(new ZEBBudgetApplyAction(*this, text));
}

bool ZEBUserBudget::HasCopyTarget(bool backward, bool toTheEnd)
{
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || selection->GetKind() == CPTableSelection::kNothing)
        return false;
    const SInt16 rows = view->CountRows(), columns = view->CountColumns();
    for (SInt16 r = 1; r <= rows; ++r)
        for (SInt16 c = 1; c <= columns; ++c) {
            if (!selection->IsCellSelected(c, r))
                continue;
            const SInt16 last = backward ? (toTheEnd ? SInt16(1) : SInt16(c - 1))
                                         : (toTheEnd ? columns : std::min<SInt16>(SInt16(c + 1), columns));
            for (SInt16 t = backward ? SInt16(c - 1) : SInt16(c + 1); backward ? t >= last : t <= last;
                 t = SInt16(t + (backward ? -1 : 1))) {
                SInt16 sRow = 0, sColumn = 0, tRow = 0, tColumn = 0, month = 0, year = 0;
                ResID item = 0;
                view->TableCell(c, r, sRow, sColumn);
                view->TableCell(t, r, tRow, tColumn);
                if (IsBudgetCell(sRow, sColumn, month, year, item) && IsBudgetCell(tRow, tColumn, month, year, item))
                    return true;
            }
        }
    return false;
}

void ZEBUserBudget::CopyCells(bool backward, bool toTheEnd)
{
    PostAction(new ZEBBudgetCopyAction(*this, backward, toTheEnd));
}

void ZEBUserBudget::Paste()
{
    Handle text = nullptr;
    if (!CPGetScrap('TEXT', &text) || !text) {
        if (text)
            DisposeHandle(text);
        return;
    }
    std::string bytes(static_cast<const char*>(*text), size_t(GetHandleSize(text)));
    DisposeHandle(text);
    PostAction(new ZEBBudgetPasteAction(*this, bytes));
}

bool ZEBUserBudget::GetSingleSelectedCell(SInt16& row, SInt16& column)
{
    const std::vector<CPTableSelectionItem> cells = SelectedCells();
    if (cells.size() != 1)
        return false;
    row = cells[0].row;
    column = cells[0].column;
    return true;
}

void ZEBUserBudget::EditCellNote()
{
    ZEBUserPreferences* group = GetGroup();
    SInt16 row = 0, column = 0, month = 0, year = 0;
    ResID item = 0;
    if (!group || !GetSingleSelectedCell(row, column) || !IsBudgetCell(row, column, month, year, item))
        return;
    PosteExtraItem extra;
    if (!group->GetBudgetExtra(item, UInt16(month), UInt16(year), extra))
        PosteExtraItem::InitMonth(extra, CPMonth(month), CPYear(year));
    const UInt32 key = ZEBBudgetNoteKey(UInt16(month), UInt16(year));
    ZEBSmallNote note;
    ZEBSmallNoteInfos frame;
    group->GetSmallNote(kZEBBudgetNoteKind, item, key, note, frame);
    if (ZEBGroupContainer* container = group->GetContainer())
        container->OpenNoteWindow(group, kZEBBudgetNoteKind, item, key, extra.note, CellNoteTitle(item, month, year),
                                  note, frame);
}

PString ZEBUserBudget::CellNoteTitle(ResID item, SInt16 month, SInt16 year)
{
    Str255 name = {};
    if (mPostes && static_cast<CPResourceSet*>(mPostes)->Exists(item))
        static_cast<CPResourceSet*>(mPostes)->GetName(item, name);
    PString title(name);
    title += (unsigned char)'-';
    title += ZEBReportMonthTitle(month, year);
    return title;
}

void ZEBUserBudget::DeleteCellNote()
{
    ZEBUserPreferences* group = GetGroup();
    SInt16 row = 0, column = 0, month = 0, year = 0;
    ResID item = 0;
    if (!group || !GetSingleSelectedCell(row, column) || !IsBudgetCell(row, column, month, year, item))
        return;
    group->DeleteSmallNote(kZEBBudgetNoteKind, item, ZEBBudgetNoteKey(UInt16(month), UInt16(year)));
    if (CPTableView* view = GetTableView())
        view->Refresh();
}

SInt32 ZEBUserBudget::TakeNotePopUpChoice()
{
    CPPopUpButton* popUp = GetNotePopUp();
    if (!popUp)
        return 0;
    const SInt32 choice = popUp->GetValue();
    popUp->SetValue(-1);
    return choice;
}

void ZEBUserBudget::EditBudgetItems()
{
    if (ZEBUserPreferences* group = GetGroup())
        group->OpenPreferences(9);
}

bool ZEBUserBudget::HandleKey(UInt16 character, UInt32) { return character == kBackspace; }

bool ZEBUserBudget::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    SInt16 row = 0, column = 0;
    switch (command) {
    case kZEBBudgetCopyCommand:
        enabled = !SelectedCells().empty();
        return true;
    case kZEBBudgetPasteCommand:
        enabled = !SelectedCells().empty() && CPScrapHasType('TEXT');
        return true;
    case kZEBBudgetCopyBackCommand:
    case kZEBBudgetCopyFirstCommand:
    case kZEBBudgetCopyNextCommand:
    case kZEBBudgetCopyLastCommand:
        // Grey while no selected budget amount has a month to go to.
        enabled = HasCopyTarget(command == kZEBBudgetCopyBackCommand || command == kZEBBudgetCopyFirstCommand,
                                command == kZEBBudgetCopyFirstCommand || command == kZEBBudgetCopyLastCommand);
        return true;
    case kZEBBudgetClearCommand:
        enabled = !SelectedCells().empty();   // the amounts of the cells selected
        return true;
    case kZEBBudgetFormulaCommand:
    case kZEBBudgetItemsCommand:
        enabled = true;
        return true;
    case kZEBBudgetFunctionCommand:
    case kZEBBudgetApplyCommand:
        enabled = mEntry && mEntry->IsFirstResponder();
        return true;
    case kZEBBudgetEmptyFieldCommand: {
        PString text;
        if (mEntry)
            mEntry->GetText(text, 255);
        enabled = mEntry && mEntry->IsFirstResponder() && text.GetLength() > 0;
        return true;
    }
    case kZEBBudgetNotePopUpCommand:
    case kZEBBudgetEditNoteCommand:
    case kZEBBudgetDeleteNoteCommand:
        enabled = GetSingleSelectedCell(row, column);
        return true;
    case kZEBBudgetModeCommand:
        enabled = true;
        marked = mPrefs.displayMode == 1;
        return true;
    case kZEBReportObjectivesCommand:
        enabled = true;
        marked = GetShowAverage();
        return true;
    case kZEBBudgetPageCommand:
        return false;   // the window owner's
    default:
        if (command >= kZEBReportModeFirstCommand && command <= kZEBReportModeLastCommand) {
            enabled = true;
            marked = mPrefs.displayMode == SInt16(command - kZEBReportModeFirstCommand + 2);
            return true;
        }
        return ZEBUserReport::GetCommandState(command, enabled, marked);
    }
}

bool ZEBUserBudget::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBBudgetCopyCommand:
        if (CPTableView* view = GetTableView())
            view->CopyLineText(mPrefs.displayMode == 1 ? 2 : 1);
        return true;
    case kZEBBudgetPasteCommand:
        Paste();
        return true;
    case kZEBBudgetClearCommand:
        ApplyText(PString());
        if (mEntry)
            mEntry->SetText(PString(), -1, false);
        return true;
    case kZEBBudgetFunctionCommand: {
        if (!mEntry || !GetGroup())
            return true;
        ZEBBudgetFunctions functions(GetGroup(), nullptr);
        SInt16 index = 0, start = 0, end = 0;
        PString chosen;
        mEntry->GetSelection(start, end);
        SInt32 position = start;
        if (CPChooseFunction(PString(270, 12), functions, index, chosen, position, 0, 0))
            mEntry->InsertText(chosen);
        return true;
    }
    case kZEBBudgetApplyCommand:
        ApplyEntry();
        return true;
    case kZEBBudgetEmptyFieldCommand:
        if (mEntry)
            mEntry->SetText(PString(), -1, false);
        return true;
    case kZEBBudgetModeCommand:
        SetDisplayMode(1);
        return true;
    case kZEBBudgetFormulaCommand: {
        Str255 formula = {};
        SInt32 position = 0;
        if (ZEBEditors::ZEBEditApplyBudget(GetGroup(), formula, &position))
            ApplyText(PString(formula));
        return true;
    }
    case kZEBBudgetCopyBackCommand: CopyCells(true, false); return true;
    case kZEBBudgetCopyFirstCommand: CopyCells(true, true); return true;
    case kZEBBudgetCopyNextCommand: CopyCells(false, false); return true;
    case kZEBBudgetCopyLastCommand: CopyCells(false, true); return true;
    case kZEBBudgetItemsCommand:
        EditBudgetItems();
        return true;
    case kZEBBudgetNotePopUpCommand: {
        const SInt32 choice = TakeNotePopUpChoice();
        if (choice == 1)
            EditCellNote();
        else if (choice == 2)
            DeleteCellNote();
        return true;
    }
    case kZEBBudgetEditNoteCommand:
        EditCellNote();
        return true;
    case kZEBBudgetDeleteNoteCommand:
        DeleteCellNote();
        return true;
    case kZEBReportObjectivesCommand:
        SetShowAverage(!GetShowAverage());
        return true;
    case kZEBBudgetPageCommand:
        return false;
    default:
        if (command >= kZEBReportModeFirstCommand && command <= kZEBReportModeLastCommand) {
            SetDisplayMode(SInt16(command - kZEBReportModeFirstCommand + 2));
            return true;
        }
        return ZEBUserReport::RunCommand(command);
    }
}

void ZEBUserBudget::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPResourceSetMessage && mExtras &&
        broadcaster == static_cast<CPBroadcaster*>(static_cast<CPResourceSet*>(mExtras))) {
        if (code == kCPResourceSetRebuilt || code == kCPResourceSetEndChanges || code == kCPResourceSetAdded ||
            code == kCPResourceSetWritten || code == kCPResourceSetRemoved)
            if (CPTableView* view = GetTableView())
                view->Refresh();
        return;
    }
    ZEBUserReport::ReceiveMessage(broadcaster, kind, code, param);
}
