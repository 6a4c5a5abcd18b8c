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

// The group's place for the registered report of a kind.
ZEBUserWindowSlot SlotOf(UInt8 kind) { return ZEBUserWindowSlot(size_t(ZEBUserWindowSlot::kBilan0) + kind); }

} // namespace

// --- Grid --------------------------------------------------------------------------------

ZEBUserBilanTable::ZEBUserBilanTable(ZEBUserPreferences* group, ZEBUserBilan& report)
    : ZEBUserMonthTable(group, report), mBilan(report)
{
}

ZEBUserBilanTable::ZEBUserBilanTable(ZEBUserPreferences* group, ZEBMonthReport& month, ZEBBilanReport& report)
    : ZEBUserMonthTable(group, month), mBilan(report)
{
}

bool ZEBUserBilanTable::IsBoldColumn(SInt16 column)
{
    const SInt16 m = mReport.CountMonths();
    return column == m + 1 || column == m + 4;
}

bool ZEBUserBilanTable::ShowsAverage() { return mBilan.ShowsObjectives(); }

ResID ZEBUserBilanTable::CategoryOfRow(SInt16 row)
{
    CPResourceSet* set = mBilan.GetCategorySet();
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
        if (mBilan.GetCategorySet()->SafeRead(mRowCategory, &record, sizeof record))
            mRowObjective = record.objectif;
    }
    ZEBUserMonthTable::BeginRowCompute(row);
}

void ZEBUserBilanTable::FetchRow(SInt16, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                 std::vector<ExtMontantSet>& months, ExtMontantSet& total)
{
    if (!mTotaux)
        return;
    mTotaux->GetCatTotals(mRowCategory, startMonth, startYear, endMonth, endYear, mItems, total);
    for (const CatTotalItem& item : mItems)
        months.push_back(item.montants);
}

double ZEBUserBilanTable::ComputeCellValue(SInt16, SInt16 column, SInt16 line, CPRGBColor&, UInt8&, UInt8&)
{
    const SInt16 m = mReport.CountMonths();
    // The objective as a reconciled amount of its side, shown as the line shows it.
    const auto objective = [&] {
        ExtMontantSet e;
        if (mRowObjective > 0)
            e.recette.pointe = mRowObjective;
        else
            e.depense.pointe = mRowObjective;
        return Shown(line, e);
    };
    MontantSet amounts;
    if (column <= m + 2) {
        amounts = ColumnAmounts(column, line);
    } else if (column == m + 3) {
        amounts = objective();
    } else if (column == m + 4) {
        const MontantSet a = ColumnAmounts(m + 2, line), o = objective();
        amounts = MontantSet(a.prevu - o.prevu, a.engage - o.engage, a.pointe - o.pointe);
    }
    return ShownValue(amounts);
}

std::unique_ptr<ZEBDetailFilter> ZEBUserBilanTable::NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16)
{
    CPTableHeader* rows = GetRowHeader();
    if (!rows)
        return nullptr;
    const SInt16 dataRows = rows->GetEntryCount();
    if (row < 1 || row > dataRows + 2)
        return nullptr;
    ZEBBilanReport::Cell cell{DetailOf(column, line), 0, row == dataRows + 1, row == dataRows + 2};
    if (!cell.total && !cell.cumul) {
        cell.category = CategoryOfRow(row);
        if (!cell.detail.monthColumn && !cell.detail.wholeColumn) {
            if (mBilan.ShowsObjectives() && column == mReport.CountMonths() + 3 && cell.category != 0)
                mBilan.EditObjective(cell.category);
            return nullptr;
        }
    }
    return mBilan.NewBilanCellFilter(cell);
}

// --- Headers -----------------------------------------------------------------------------

ZEBUserBilanColumns::ZEBUserBilanColumns(CPTable* table, ZEBUserBilan& report)
    : ZEBUserMonthColumns(table, report), mReport(report)
{
}

ZEBUserBilanColumns::ZEBUserBilanColumns(CPTable* table, ZEBMonthReport& month, ZEBBilanReport& report)
    : ZEBUserMonthColumns(table, month), mReport(report)
{
}

SInt16 ZEBUserBilanColumns::CountExtraColumns() { return mReport.ShowsObjectives() ? 3 : 0; }

void ZEBUserBilanRows::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    CPResourceTableHeader::GetTitle(index, text, style, colour);
    if (mGeneral && index == GetEntryCount() && text[0] == 0)
        PString(272, 2).CopyTo(text);   // "Non défini"
}

// --- Report ------------------------------------------------------------------------------

ZEBUserBilan::ZEBUserBilan(ZEBUserPreferences* group, UInt8 kind, CPResourceSet* categories, bool registered)
    : ZEBUserReport(group, kZEBBilanModuleNumber, kZEBBilanModuleID), mRegistered(registered), mKind(kind),
      mGeneral(kind == 0), mTable(group, *this), mTopLeft(this), mColumns(&mTable, *this),
      mRows(&mTable, categories, kind == 0), mCategories(categories)
{
    mDisplay = FreshPrefs();
    mPeriod.SetStart(mDisplay.period.begin);
    mPeriod.SetEnd(mDisplay.period.end);
    PeriodChanged();
    if (registered && group && kind <= 3)
        group->SetWindowSlot(SlotOf(kind), this);
}

ZEBUserBilan::~ZEBUserBilan()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    if (StoreSettings() && GetGroup()->GetWindowSlot(SlotOf(mKind)) == this)
        GetGroup()->SetWindowSlot(SlotOf(mKind), nullptr);
}

ZEBCompteBilanPrefs ZEBUserBilan::FreshPrefs() const
{
    ZEBCompteBilanPrefs stored;
    if (ZEBUserPreferences* group = GetGroup()) {
        group->GetBilanPrefs(stored);
        stored = Sane(stored);
    }
    return stored;
}

bool ZEBUserBilan::StoreSettings()
{
    return mStored.Store(WritesPrefs(), CurrentPrefs(),
                         [this](const ZEBCompteBilanPrefs& prefs) { GetGroup()->SetBilanPrefs(prefs); });
}

bool ZEBUserBilan::IsAsStored()
{
    return WritesPrefs() && GetGroup()->GetWindowSlot(SlotOf(mKind)) == this &&
           ZEBReportStoredPrefs<ZEBCompteBilanPrefs>::Same(FreshPrefs(), CurrentPrefs());
}

std::unique_ptr<ZEBDetailFilter> ZEBUserBilan::NewBilanCellFilter(const Cell& cell)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return nullptr;
    const ZEBUserMonthTable::CellDetail& d = cell.detail;
    const bool total = cell.total, cumul = cell.cumul;
    if (!total && !cumul) {
        if (d.monthColumn)
            return std::make_unique<ZEBUserBilanCatMonthDetailFilter>(group, 0, d.statusMask, d.side, cell.category,
                                                                       d.month, d.year, 2);
        if (d.wholeColumn)
            return std::make_unique<ZEBUserBilanCatMonthsDetailFilter>(group, 0, d.statusMask, d.side, cell.category,
                                                                        d.startMonth, d.startYear, d.endMonth,
                                                                        d.endYear, 2);
        return nullptr;
    }
    if (mGeneral) {
        if (total && d.monthColumn)
            return std::make_unique<ZEBUserBilanMonthDetailFilter>(group, 0, d.statusMask, d.side, d.month, d.year, 2);
        if (total && d.wholeColumn)
            return std::make_unique<ZEBUserBilanMonthsDetailFilter>(group, 0, d.statusMask, d.side, d.startMonth,
                                                                     d.startYear, d.endMonth, d.endYear, 2);
        if (cumul && d.monthColumn)
            return std::make_unique<ZEBUserBilanMonthsDetailFilter>(group, 0, d.statusMask, d.side, d.startMonth,
                                                                     d.startYear, d.month, d.year, 2);
        return nullptr;
    }
    const UInt8 type = mKind;
    if (total && d.monthColumn)
        return std::make_unique<ZEBUserBilanCatsMonthDetailFilter>(group, 0, d.statusMask, d.side, type, d.month,
                                                                    d.year, 2);
    if (total && d.wholeColumn)
        return std::make_unique<ZEBUserBilanCatsMonthsDetailFilter>(group, 0, d.statusMask, d.side, d.startMonth,
                                                                     d.startYear, d.endMonth, d.endYear, type, 2);
    if (cumul && d.monthColumn)
        return std::make_unique<ZEBUserBilanCatsMonthsDetailFilter>(group, 0, d.statusMask, d.side, d.startMonth,
                                                                     d.startYear, d.month, d.year, type, 2);
    return nullptr;
}

OSType ZEBUserBilan::GetKind() { return mKind <= 3 ? kKindCodes[mKind] : 0; }

void ZEBUserBilan::GetKindTitle(PString& out)
{
    out = ZEBReportGroupTitle(GetGroup(), SInt16(18 + (mKind <= 3 ? mKind : 0)));
}

void ZEBUserBilan::GetPrintTitle(PString& title)
{
    title = NameWithPeriod(PString(360, SInt16(18 + (mKind <= 3 ? mKind : 0))));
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

void ZEBAssignCategoryTypes(CPResourceSet* categories, ZEBTotaux& totals)
{
    if (!categories)
        return;
    const SInt32 now = SInt32(CPGetCurrentYear()) * 12 + CPGetCurrentMonth() - 1;
    // Ids first: writing a record may reorder a filtered set.
    std::vector<ResID> ids;
    for (SInt16 p = 1; p <= categories->Count(); ++p)
        ids.push_back(categories->IdAt(p));
    for (ResID id : ids) {
        Categorie record;
        if (!categories->SafeRead(id, &record, sizeof record) || record.type != 0)
            continue;
        double sum = 0;
        for (SInt32 k = now - 24; k < now; ++k)
            sum += totals.GetCatTotal(id, SInt16(k % 12 + 1), SInt16(k / 12)).TotalAll();
        record.type = sum > 0 ? 2 : 1;
        categories->Write(id, &record, sizeof record);
    }
}

void ZEBUserBilan::AssignCategoryTypes()
{
    ZEBUserPreferences* group = GetGroup();
    if (group && group->GetTotaux())
        ZEBAssignCategoryTypes(mCategories, *group->GetTotaux());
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
    Categorie record;
    if (!mCategories || !mCategories->SafeRead(category, &record, sizeof record))
        return;
    double objective = record.objectif;
    if (!AskObjective(mCategories, category, objective))
        return;
    record.objectif = objective;
    mCategories->Write(category, &record, sizeof record);
}

void ZEBUserBilan::DeleteCategory(ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    DeleteRecord(mCategories, id, 354, [group](ResID r, StringPtr where) { return group->IsCategoryUsed(r, where); });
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
