#include "reports/group/ZEBUserBilan.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBWindow.h"
#include "records/Categorie.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {

constexpr OSType kKindCodes[] = {'eBil', 'eBiD', 'eBiR', 'eBiE'};
constexpr SInt16 kPositionIds[] = {2010, 2011, 2012, 2014};

// The record as far as it reads: a mode outside 1 to 5, flags other than 0 and 1 and a
// period that is no period take their defaults.
ZEBCompteBilanPrefs Sane(ZEBCompteBilanPrefs prefs)
{
    const ZEBCompteBilanPrefs defaults;
    if (prefs.displayMode < 1 || prefs.displayMode > kZEBReportModeCount)
        prefs.displayMode = defaults.displayMode;
    for (Boolean* flag : {&prefs.showPrevu, &prefs.showEngage, &prefs.showPointe, &prefs.showCumul,
                          &prefs.showObjectifs})
        if (*flag > 1)
            *flag = 1;
    if (prefs.period.begin == 0 || prefs.period.end == 0 || prefs.period.end < prefs.period.begin)
        prefs.period = defaults.period;
    return prefs;
}

} // namespace

// --- Grid --------------------------------------------------------------------------------

ZEBUserBilanTable::ZEBUserBilanTable(ZEBUserPreferences* group, ZEBUserBilan& report)
    : mGroup(group), mReport(report), mTotaux(group ? group->GetTotaux() : nullptr)
{
    SetBuffer(&mBuffer);
    if (mTotaux)
        mTotaux->AttachListener(this);
    report.AttachListener(this);
}

ZEBUserBilanTable::~ZEBUserBilanTable() = default;

void ZEBUserBilanTable::GetNumberFormat(SInt16& decimals, bool& grouping)
{
    decimals = mGroup ? mGroup->GetReportDecimals() : 0;
    grouping = mGroup ? mGroup->GetThousandsSeparator() : true;
}

double ZEBUserBilanTable::GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                       UInt8& alignment)
{
    const double value = CPTable::GetCellValue(row, column, line, colour, style, alignment);
    const SInt16 m = mReport.CountMonths();
    if (column == m + 1 || column == m + 4)
        style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

double ZEBUserBilanTable::GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                           UInt8& alignment)
{
    const double value = CPTable::GetTotalRowValue(column, line, colour, style, alignment);
    style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

double ZEBUserBilanTable::GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                                           UInt8& alignment)
{
    const double value =
        column <= mReport.CountMonths() ? CPTable::GetCumulRowValue(column, line, colour, style, alignment) : 0;
    style = kCPStyleBold;
    GetLineColor(line, colour, value);
    return value;
}

void ZEBUserBilanTable::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    PString name;
    ZEBReportModeLineName(mGroup, mReport.GetDisplayMode(), line, name, colour);
    name.CopyTo(text);
}

unsigned char ZEBUserBilanTable::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    const unsigned char symbol = ZEBReportModeLineSymbol(mGroup, mReport.GetDisplayMode(), line, colour);
    return symbol != 0 ? symbol : CPTable::GetLineSymbol(line, colour);
}

void ZEBUserBilanTable::GetLineColor(SInt16 line, CPRGBColor& out, double value)
{
    ZEBReportModeLineColor(mGroup, mReport.GetDisplayMode(), line, value, out);
}

MontantSet ZEBUserBilanTable::LineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts)
{
    return ZEBReportModeLineAmounts(mode, line, amounts);
}

ResID ZEBUserBilanTable::CategoryOfRow(SInt16 row)
{
    CPResourceSet* set = mReport.GetCategorySet();
    if (!set || row < 1 || row > set->Count())
        return 0;
    return set->IdAt(row);
}

void ZEBUserBilanTable::BeginRowCompute(SInt16 row)
{
    mRowCategory = CategoryOfRow(row);
    mRowCurrency = 0;
    mRowObjective = 0;
    if (mRowCategory != 0) {
        Categorie record;
        if (mReport.GetCategorySet()->SafeRead(mRowCategory, &record, sizeof record))
            mRowObjective = record.objectif;
    }
    for (auto& items : mItems)
        items.clear();
    for (auto& total : mTotals)
        total.Init();
    if (!mTotaux)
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
        mTotaux->GetCatTotals(mRowCategory, SInt16(sm), SInt16(sy), SInt16(em), SInt16(ey), mItems[y], mTotals[y]);
    }
}

double ZEBUserBilanTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 m = mReport.CountMonths();
    const SInt16 year = mode == 4 || mode == 5 ? SInt16(std::clamp<SInt16>(SInt16(line - 1), 0, 2)) : 0;
    if ((mode == 4 && line > 2) || line > 3)
        return 0;
    const auto amountsOf = [&](const ExtMontantSet& e) {
        return mode == 4 || mode == 5 ? e.Combined() : LineAmounts(mode, line, e);
    };
    const auto average = [&] {
        MontantSet total = amountsOf(mTotals[year]);
        if (m < 1)
            return MontantSet();
        return MontantSet(total.prevu / m, total.engage / m, total.pointe / m);
    };
    const auto objective = [&] {
        ExtMontantSet e;
        if (mRowObjective > 0)
            e.recette.pointe = mRowObjective;
        else
            e.depense.pointe = mRowObjective;
        return amountsOf(e);
    };
    MontantSet amounts;
    if (column >= 1 && column <= m) {
        if (size_t(column) <= mItems[year].size())
            amounts = amountsOf(mItems[year][size_t(column) - 1].montants);
    } else if (column == m + 1) {
        amounts = amountsOf(mTotals[year]);
    } else if (column == m + 2) {
        amounts = average();
    } else if (column == m + 3) {
        amounts = objective();
    } else if (column == m + 4) {
        const MontantSet a = average(), o = objective();
        amounts = MontantSet(a.prevu - o.prevu, a.engage - o.engage, a.pointe - o.pointe);
    }
    const ZEBCompteBilanPrefs& prefs = mReport.GetPrefs();
    double value = ZEBReportShownAmount(amounts, prefs.showPrevu, prefs.showEngage, prefs.showPointe);
    value = CPRoundToDecimals(mGroup ? mGroup->GetReportDecimals() : 0, value);
    return mReport.ConvertFromReference(value);
}

std::unique_ptr<ZEBDetailFilter> ZEBUserBilanTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CPTableHeader* rows = GetRowHeader();
    if (!rows || !mGroup)
        return nullptr;
    const SInt16 dataRows = rows->GetEntryCount();
    const bool total = row == dataRows + 1, cumul = row == dataRows + 2;
    if (row < 1 || row > dataRows + 2)
        return nullptr;
    const SInt16 mode = mReport.GetDisplayMode();
    const SInt16 m = mReport.CountMonths();
    const ZEBCompteBilanPrefs& prefs = mReport.GetPrefs();
    const UInt8 mask = ZEBReportModeStatusMask(mode, line, prefs.showPrevu, prefs.showEngage, prefs.showPointe);
    const UInt8 side = ZEBReportModeSide(mode, line);
    CPMonthPeriod period = mReport.GetPeriod();
    ZEBReportShiftPeriod(period, -12 * ZEBReportModeYearsBack(mode, line));
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    period.GetStartMonth(sm, sy);
    period.GetEndMonth(em, ey);
    SInt16 cm = 0, cy = 0;
    if (column >= 1 && column <= m)
        ZEBReportColumnMonth(period, column, cm, cy);
    const bool monthColumn = column >= 1 && column <= m;
    const bool objectives = mReport.ShowsObjectives();
    const bool wholeColumn = column == m + 1 || (objectives && column == m + 2);
    const UInt8 type = mReport.GetReportKind();
    if (!total && !cumul) {
        const ResID category = CategoryOfRow(row);
        if (monthColumn)
            return std::make_unique<ZEBUserBilanCatMonthDetailFilter>(mGroup, 0, mask, side, category, cm, cy, 2);
        if (wholeColumn)
            return std::make_unique<ZEBUserBilanCatMonthsDetailFilter>(mGroup, 0, mask, side, category, SInt16(sm),
                                                                        SInt16(sy), SInt16(em), SInt16(ey), 2);
        if (objectives && column == m + 3 && category != 0)
            mReport.EditObjective(category);
        return nullptr;
    }
    if (mReport.IsGeneral()) {
        if (total && monthColumn)
            return std::make_unique<ZEBUserBilanMonthDetailFilter>(mGroup, 0, mask, side, cm, cy, 2);
        if (total && wholeColumn)
            return std::make_unique<ZEBUserBilanMonthsDetailFilter>(mGroup, 0, mask, side, SInt16(sm), SInt16(sy),
                                                                     SInt16(em), SInt16(ey), 2);
        if (cumul && monthColumn)
            return std::make_unique<ZEBUserBilanMonthsDetailFilter>(mGroup, 0, mask, side, SInt16(sm), SInt16(sy),
                                                                     cm, cy, 2);
        return nullptr;
    }
    if (total && monthColumn)
        return std::make_unique<ZEBUserBilanCatsMonthDetailFilter>(mGroup, 0, mask, side, type, cm, cy, 2);
    if (total && wholeColumn)
        return std::make_unique<ZEBUserBilanCatsMonthsDetailFilter>(mGroup, 0, mask, side, SInt16(sm), SInt16(sy),
                                                                     SInt16(em), SInt16(ey), type, 2);
    if (cumul && monthColumn)
        return std::make_unique<ZEBUserBilanCatsMonthsDetailFilter>(mGroup, 0, mask, side, SInt16(sm), SInt16(sy), cm,
                                                                     cy, type, 2);
    return nullptr;
}

void ZEBUserBilanTable::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTotaux && kind == kZEBTotauxMessage) {
        if (code == kTotauxReset)
            Invalidate();
        else if (code == kTotauxChanged || code == kTotauxRecomputed || code == 4)
            Changed();
        return;
    }
    if (broadcaster == static_cast<CPBroadcaster*>(&mReport) && kind == kZEBModuleMessage &&
        (code == kModuleCurrencySet || code == kModuleStatusDisplaySet))
        Changed();
}

// --- Headers -----------------------------------------------------------------------------

SInt16 ZEBUserBilanColumns::CountItems() { return mReport.CountMonths(); }

SInt16 ZEBUserBilanColumns::CountAll() { return SInt16(CountItems() + (mReport.ShowsObjectives() ? 4 : 1)); }

void ZEBUserBilanColumns::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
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
    if (index >= m + 2 && index <= m + 4 && mReport.ShowsObjectives()) {
        PString(375, SInt16(71 + index - m - 2)).CopyTo(text);
        style = index == m + 4 ? kCPStyleBold : 0;
        return;
    }
    CPTableHeader::GetTitle(index, text, style, colour);
}

void ZEBUserBilanRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPResourceTableHeader::GetTitle(index, text, style, colour);
    if (mGeneral && index == GetEntryCount() && text[0] == 0)
        PString(272, 1).CopyTo(text);   // "Non défini"
}

// --- Report ------------------------------------------------------------------------------

ZEBUserBilan::ZEBUserBilan(ZEBUserPreferences* group, UInt8 kind, CPResourceSet* categories, bool registered)
    : ZEBUserReport(group, kZEBBilanModuleNumber, kZEBBilanModuleID), mRegistered(registered), mKind(kind),
      mGeneral(kind == 0), mTable(group, *this), mTopLeft(this), mColumns(&mTable, *this),
      mRows(&mTable, categories, kind == 0), mCategories(categories)
{
    if (group) {
        ZEBCompteBilanPrefs stored;
        group->GetBilanPrefs(stored);
        mDisplay = Sane(stored);
    }
    mPeriod.SetStart(mDisplay.period.begin);
    mPeriod.SetEnd(mDisplay.period.end);
    PeriodChanged();
    if (registered && group && kind <= 3)
        group->SetWindowSlot(ZEBUserWindowSlot(size_t(ZEBUserWindowSlot::kBilan0) + kind), this);
}

ZEBUserBilan::~ZEBUserBilan()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    ZEBUserPreferences* group = GetGroup();
    if (mRegistered && group && mKind <= 3) {
        mDisplay.period.begin = mPeriod.GetStart();
        mDisplay.period.end = mPeriod.GetEnd();
        group->SetBilanPrefs(mDisplay);
        const auto slot = ZEBUserWindowSlot(size_t(ZEBUserWindowSlot::kBilan0) + mKind);
        if (group->GetWindowSlot(slot) == this)
            group->SetWindowSlot(slot, nullptr);
    }
}

OSType ZEBUserBilan::GetKind() { return mKind <= 3 ? kKindCodes[mKind] : 0; }

void ZEBUserBilan::GetKindTitle(PString& out)
{
    out = PString(360, SInt16(18 + (mKind <= 3 ? mKind : 0)));
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetFileName(name);
    CPReplacePlaceholders(out, name);
}

void ZEBUserBilan::GetStatusFlags(bool& planned, bool& committed, bool& reconciled)
{
    planned = mDisplay.showPrevu != 0;
    committed = mDisplay.showEngage != 0;
    reconciled = mDisplay.showPointe != 0;
}

void ZEBUserBilan::StoreStatusFlags(bool planned, bool committed, bool reconciled)
{
    mDisplay.showPrevu = planned;
    mDisplay.showEngage = committed;
    mDisplay.showPointe = reconciled;
}

void ZEBUserBilan::SetUpWindow(CPWindow* window)
{
    if (window) {
        OpenWindow(window);
    } else {
        PString title;
        GetKindTitle(title);
        OpenOwnWindow(title, kPositionIds[mKind <= 3 ? mKind : 0]);
    }
    AssignCategoryTypes();
    SetDisplayMode(GetDisplayMode());
}

void ZEBUserBilan::AssignCategoryTypes()
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !mCategories || !group->GetTotaux())
        return;
    ZEBTotaux& totals = *group->GetTotaux();
    const SInt32 now = SInt32(CPGetCurrentYear()) * 12 + CPGetCurrentMonth() - 1;
    // Ids first: writing a record may reorder a filtered set.
    std::vector<ResID> ids;
    for (SInt16 p = 1; p <= mCategories->Count(); ++p)
        ids.push_back(mCategories->IdAt(p));
    for (ResID id : ids) {
        Categorie record;
        if (!mCategories->SafeRead(id, &record, sizeof record) || record.type != 0)
            continue;
        double sum = 0;
        for (SInt32 k = now - 24; k < now; ++k)
            sum += totals.GetCatTotal(id, SInt16(k % 12 + 1), SInt16(k / 12)).TotalAll();
        record.type = sum > 0 ? 2 : 1;
        mCategories->Write(id, &record, sizeof record);
    }
}

ResID ZEBUserBilan::GetSelectedCategory()
{
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!selection || !mCategories)
        return 0;
    CPTableSelectionItem item{};
    if (selection->CountItems() < 1 || !selection->GetItem(1, item))
        return 0;
    const SInt16 row = view->GetOrientation() == 1 ? item.column : item.row;
    return row >= 1 && row <= mCategories->Count() ? mCategories->IdAt(row) : 0;
}

void ZEBUserBilan::EditObjective(ResID category)
{
    ZEBUserPreferences* group = GetGroup();
    Categorie record;
    if (!group || !mCategories || !mCategories->SafeRead(category, &record, sizeof record))
        return;
    Str255 name = {}, text = {};
    mCategories->GetName(category, name);
    CPNumberToString(text, group->GetDecimals(), group->GetThousandsSeparator(), record.objectif);
    PString prompt(353, 58);
    CPReplacePlaceholders(prompt, name);
    PString answer(text);
    if (!CPAskText(prompt, answer))
        return;
    double value = 0;
    CPStandardFunctions functions;
    SInt16 error = 0, position = 0, length = 0;
    if (!CPEvaluateExpression(answer, &functions, value, error, position, length)) {
        CPGetServices().Beep();
        return;
    }
    record.objectif = value;
    mCategories->Write(category, &record, sizeof record);
}

void ZEBUserBilan::DeleteCategory(ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !mCategories || id == 0)
        return;
    Str255 where = {};
    if (group->IsCategoryUsed(id, where)) {
        PString text(354, 3);
        CPReplacePlaceholders(text, where);
        CPAlert(text);
        return;
    }
    Str255 name = {};
    mCategories->GetName(id, name);
    PString text(354, 4);
    CPReplacePlaceholders(text, name);
    if (CPConfirm(text))
        mCategories->Remove(id);
}

void ZEBUserBilan::RenameCategory(ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !mCategories || id == 0)
        return;
    Str255 name = {};
    mCategories->GetName(id, name);
    PString answer(name);
    if (!CPAskTextFromList(354, 1, answer) || answer.GetLength() == 0)
        return;
    if (group->GetCategories()->ExistsNamed(answer) && group->GetCategories()->IdByName(answer) != id &&
        !CPConfirmFromList(354, 2))
        return;
    group->RenameCategory(id, answer);   // merges into the category of that name
}

void ZEBUserBilan::MergeSelectedCategories()
{
    ZEBUserPreferences* group = GetGroup();
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    if (!group || !mCategories || !selection)
        return;
    std::vector<ResID> ids;
    for (SInt16 row = 1; row <= mCategories->Count(); ++row) {
        const bool selected = view->GetOrientation() == 1 ? selection->IsColumnSelected(row)
                                                          : selection->IsRowSelected(row);
        if (selected)
            ids.push_back(mCategories->IdAt(row));
    }
    if (ids.empty())
        return;
    std::vector<PString> names;
    for (SInt16 p = 1; p <= group->GetCategories()->Count(); ++p) {
        Str255 name = {};
        group->GetCategories()->NameAt(p, name);
        names.push_back(PString(name));
    }
    int choice = 0;
    if (!CPGetServices().ChooseItem(PString(354, 5), names, choice) || choice < 1 ||
        size_t(choice) > names.size())
        return;
    const ResID target = group->GetCategories()->IdAt(SInt16(choice));
    for (ResID id : ids) {
        if (id == target)
            continue;
        // The accounts' categories move to the target's name, then the record goes.
        group->RenameCategory(id, names[size_t(choice) - 1]);
        if (group->GetCategories()->Exists(id))
            group->GetCategories()->Remove(id);
    }
}

bool ZEBUserBilan::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case kZEBBilanDeleteCommand:
    case kZEBBilanEditCommand:
    case kZEBBilanRenameCommand:
    case kZEBBilanMergeCommand:
        enabled = GetSelectedCategory() != 0;
        marked = false;
        return true;
    case kZEBBilanCategoriesCommand:
    case kZEBBilanSortCommand:
        enabled = true;
        marked = false;
        return true;
    case kZEBReportObjectivesCommand:
        enabled = true;
        marked = ShowsObjectives();
        return true;
    case 2012:
    case 2017:
    case 2018:
    case 2019: {
        static const CPCommand kPages[] = {2012, 2017, 2018, 2019};
        enabled = mKind <= 3 && kPages[mKind] == command;
        marked = false;
        return true;
    }
    default: return ZEBUserReport::GetCommandState(command, enabled, marked);
    }
}

bool ZEBUserBilan::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBBilanDeleteCommand:
        DeleteCategory(GetSelectedCategory());
        return true;
    case kZEBBilanEditCommand:
        if (const ResID id = GetSelectedCategory(); id != 0 && mCategories)
            mCategories->EditRecord(id, nullptr, nullptr);
        return true;
    case kZEBBilanRenameCommand:
        RenameCategory(GetSelectedCategory());
        return true;
    case kZEBBilanMergeCommand:
        MergeSelectedCategories();
        return true;
    case kZEBBilanCategoriesCommand:
        EditCategories();
        return true;
    case kZEBBilanSortCommand:
        if (mCategories)
            mCategories->Sort();
        return true;
    case kZEBReportObjectivesCommand:
        mDisplay.showObjectifs = !mDisplay.showObjectifs;
        mTable.HeaderChanged(&mColumns);
        mTable.Changed();
        return true;
    case 2012:
    case 2017:
    case 2018:
    case 2019: return false;   // the page commands go on along the chain
    default: return ZEBUserReport::RunCommand(command);
    }
}
