// The group reports over the group of the totals benchmarks (20 accounts of 30,000
// operations, ten categories), each beside the floor that sums the same operations'
// amounts in memory: the category report (one whole fill of a twelve-month grid with the
// totals computed, one changed operation until the grid is filled again); the cash flow
// (its curves from scratch with its layout, one repaint of a year of its curve view at
// three pixels a day on an image; one changed operation with no cash flow, with its
// module open in its window, and after its window closed); the schedule (the items of
// the twenty open accounts loaded and sorted, the same schedule made again with
// nothing changed over five and twenty accounts, and one changed operation with the
// schedule alive); the allocations' totals (rebuilt, and one changed operation); the
// filters report (ten filters on one sheet: their totals from scratch and one fill, and
// the fill alone); the cross report (a period command rebuilding its three totalizers
// and filling the grid once, and one fill alone); the portfolio (ten securities an
// account, every tenth operation moving one: the securities part for another period,
// then one fill of its 200 lines); the budget (ten budget items over the ten
// categories: one fill of a twelve-month grid in mode 1, and an apply over the 120
// cells with the grid filled again).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/BenchGroup.h"
#include "core/collections/CPArray_T.h"
#include "group/ZEBUserFiltersSet.h"
#include "records/ZEBSelectionMask.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserFiltres.h"
#include "bench/BenchQt.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "group/ZEBUserAffectationsSet.h"
#include "records/Affectation.h"
#include "reports/group/ZEBUserAffectationsTotaux.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "reports/group/ZEBUserTresorView.h"
#include "reports/group/ZEBUserTresorWindow.h"
#include "reports/group/ZEBUserTitres.h"
#include "ui/CPWindow.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "reports/group/ZEBUserBudget.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"
#include "ui/tables/ZEBTableView.h"

namespace {

using namespace bench;

struct Report {
    std::unique_ptr<ZEBUserBilan> bilan;
    explicit Report(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, 5, true);
        bilan = std::make_unique<ZEBUserBilan>(&group, 0, group.GetCategories(), false);
        bilan->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        bilan->PeriodChangeSteps(false);
    }
    double Corner()
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        bilan->GetTable().PrepareTotalRow(13);
        return bilan->GetTable().GetTotalRowValue(13, 1, colour, style, alignment);
    }
};

void BM_CategoryReportFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Report report(s);
    for (auto _ : state) {
        report.bilan->GetTable().Changed();
        benchmark::DoNotOptimize(report.Corner());
    }
}

void BM_CategoryReportOneChange(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Report report(s);
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        s.first->ModifyOperation(s.changedId, op);   // the totals, then the grid, follow
        benchmark::DoNotOptimize(report.Corner());
    }
}

// Ten filters on the base sheet, one category each.
struct Filters {
    std::unique_ptr<ZEBUserFiltres> report;
    explicit Filters(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, 6, true);
        if (group.GetFilters()->Count() == 0)
            for (int c = 0; c < kCategories; ++c) {
                ZEBSelectionMask mask;
                CPArray_T<ResID> ids;
                ids.AddItem(ResID(130 + c));
                Handle categories = mask.categories;
                ZEBSelectionMask::SetIdList(categories, ids);
                mask.categories = categories;
                PString name = CategoryName(c);
                group.GetFilters()->AddMask(ResID(500 + c), name, mask, nullptr);
            }
        report = std::make_unique<ZEBUserFiltres>(&group, false);
        report->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        report->PeriodChangeSteps(false);
    }
    double Corner()
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        report->GetTable().PrepareTotalRow(13);
        return report->GetTable().GetTotalRowValue(13, 1, colour, style, alignment);
    }
};

// The filter part computed from scratch, then one fill.
void BM_FiltersReportFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Filters filters(s);
    ZEBUserTotaux& totals = *s.container->Group()->GetTotaux();
    for (auto _ : state) {
        totals.Reset(kTotauxFilters);
        totals.RecomputeFilters();
        filters.report->GetTable().Changed();
        benchmark::DoNotOptimize(filters.Corner());
    }
}

// The fill alone, the totals computed.
void BM_FiltersReportFillOnly20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Filters filters(s);
    for (auto _ : state) {
        filters.report->GetTable().Changed();
        benchmark::DoNotOptimize(filters.Corner());
    }
}

using bench::EnsureQt;

void BM_CashFlowLayout20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences& group = *s.container->Group();
    ZEBUserTotaux& totals = *group.GetTotaux();
    auto* module = new ZEBUserTresorWindow(&group, false);   // the group's dependant
    for (auto _ : state) {
        totals.Reset(kTotauxTresor);
        totals.RecomputeParts(kTotauxTresor);
        module->UpdateLayout();
        benchmark::DoNotOptimize(module->GetLayout().height);
    }
    delete module;
}

void BM_CashFlowPaintYear(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    EnsureQt();
    ZEBUserPreferences& group = *s.container->Group();
    auto* module = new ZEBUserTresorWindow(&group, false);
    module->OpenDisplay(nullptr);
    module->RunCommand(kTresorCmdWiden);
    module->RunCommand(kTresorCmdWiden);
    ZEBUserTresorView& view = *module->GetCurveView();
    const ZEBTresorLayout& layout = module->GetLayout();
    // A window's worth of the drawing: the year wide, 600 pixels high around the zero line.
    const SInt16 top = SInt16(std::max(0, layout.zeroOffset - 300));
    const Rect area{top, 0, SInt16(top + 600), layout.width};
    QImage image(layout.width, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.translate(0, -top);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, SInt16(top + 600), layout.width}, true);
        view.Draw(env, area);
    }
    state.counters["width"] = layout.width;
    state.counters["height"] = layout.height;
    module->GetWindow()->Close();
}

// One changed operation of the first account: the floor without any cash flow, then
// with the group's cash-flow module open in its window, then with that module still
// alive after its window closed; and with the module open, the change followed by its
// layout asked for (as the window's next drawing does), alone or after ten changes.
// The goal: one change with the cash flow open within 3× the floor ("x_floor").
void OneChange(benchmark::State& state, Setup& s)
{
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        op.status = OpStatus(n % 3);
        s.first->ModifyOperation(s.changedId, op);
    }
}

// The floor's mean, in seconds.
double gOneChangeFloor = 0;

void RatioToFloor(benchmark::State& state, double seconds)
{
    if (gOneChangeFloor > 0 && state.iterations() > 0)
        state.counters["x_floor"] = seconds / double(state.iterations()) / gOneChangeFloor;
}

void BM_OneChangeNoCashFlow(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    OneChange(state, TheSetup(30000));
    if (state.iterations() > 0)
        gOneChangeFloor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                          double(state.iterations());
}

void BM_OneChangeCashFlowOpen(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    EnsureQt();
    ZEBUserPreferences& group = *s.container->Group();
    auto module = std::make_unique<ZEBUserTresorWindow>(&group, false);
    module->OpenDisplay(nullptr);
    const auto start = std::chrono::steady_clock::now();
    OneChange(state, s);
    RatioToFloor(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(module->GetLayout().height);
}

// changes changed operations, then the layout the window's drawing asks for.
void ChangesLaidOut(benchmark::State& state, int changes)
{
    Setup& s = TheSetup(30000);
    EnsureQt();
    ZEBUserPreferences& group = *s.container->Group();
    auto module = std::make_unique<ZEBUserTresorWindow>(&group, false);
    module->OpenDisplay(nullptr);
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        for (int c = 0; c < changes; ++c) {
            op.montant = -20.0 - (n++ % 50);
            op.status = OpStatus(n % 3);
            s.first->ModifyOperation(s.changedId, op);
        }
        benchmark::DoNotOptimize(module->GetLayout().height);
    }
}

void BM_OneChangeCashFlowLaidOut(benchmark::State& state) { ChangesLaidOut(state, 1); }
void BM_TenChangesCashFlowLaidOut(benchmark::State& state) { ChangesLaidOut(state, 10); }

void BM_OneChangeCashFlowWindowClosed(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    EnsureQt();
    ZEBUserPreferences& group = *s.container->Group();
    auto module = std::make_unique<ZEBUserTresorWindow>(&group, false);
    module->OpenDisplay(nullptr);
    module->GetWindow()->Close();
    OneChange(state, s);
}

void BM_ScheduleRebuild20(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences& group = *s.container->Group();
    auto* module = new ZEBUserEcheancier(&group, false);
    size_t items = 0;
    for (auto _ : state) {
        // As after a change that reaches the schedule: the group's kept items go.
        group.GetScheduleCache().Forget();
        module->Rebuild();
        items = module->GetItems().size();
    }
    state.counters["items"] = double(items);
    delete module;
}

// One changed operation with the schedule alive: that account's items read again and
// put in their places.
void BM_ScheduleOneChange(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences& group = *s.container->Group();
    ZEBUserEcheancier module(&group, false);
    module.Rebuild();
    OneChange(state, s);
    state.counters["items"] = double(module.GetItems().size());
}

// The schedule made again with nothing changed (its page shown again, as under the
// accounts list): the group's kept items taken as they are, not copied, so what it
// costs follows the accounts, not their items. Over the first `accounts` accounts.
void ScheduleShownAgain(benchmark::State& state, SInt16 accounts)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences& group = *s.container->Group();
    const SInt16 count = group.CountAccounts();
    for (SInt16 p = 1; p <= count; ++p)
        group.SetModuleFlag(p, kZEBEcheancierModuleNumber, p <= accounts);
    size_t items = 0;
    group.GetScheduleCache().Forget();
    ZEBUserEcheancier(&group, false).Rebuild();
    const UInt32 builds = group.GetScheduleCache().CountBuilds();
    for (auto _ : state) {
        ZEBUserEcheancier module(&group, false);
        module.Rebuild();
        items = module.GetItems().size();
    }
    state.counters["items"] = double(items);
    state.counters["builds"] = double(group.GetScheduleCache().CountBuilds() - builds);
    for (SInt16 p = 1; p <= count; ++p)
        group.SetModuleFlag(p, kZEBEcheancierModuleNumber, true);
}

void BM_ScheduleShownAgain5(benchmark::State& state) { ScheduleShownAgain(state, 5); }
void BM_ScheduleShownAgain20(benchmark::State& state) { ScheduleShownAgain(state, 20); }


// Ten allocations in the group; every operation of the first account carries one of
// them, by the account's own allocation of the same name.
void AddTenAllocations(ZEBUserPreferences& group)
{
    for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
        group.SetModuleFlag(p, 5, true);
    Affectation record;
    Affectation::Init(record);
    for (int a = 0; a < 10 && !group.GetAffectations()->ExistsNamed(PString(("Affectation " + std::to_string(a)).c_str())); ++a) {
        PString name(("Affectation " + std::to_string(a)).c_str());
        group.GetAffectations()->AddRecord(ResID(500 + a), name, record, nullptr);
    }
}

struct Allocations {
    std::unique_ptr<ZEBUserAffectationsTotaux> totals;
    explicit Allocations(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        AddTenAllocations(group);
        totals = std::make_unique<ZEBUserAffectationsTotaux>(&group);
    }
};

void BM_AllocationsTotalizerRebuild20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Allocations allocations(s);
    for (auto _ : state) {
        allocations.totals->ResetAndNotify();
        benchmark::DoNotOptimize(allocations.totals->GetItems().size());
    }
    state.counters["items"] = double(allocations.totals->GetItems().size());
}

void BM_AllocationsOneChange(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Allocations allocations(s);
    Operation op;
    s.first->GetOperation(s.changedId, op);
    int n = 0;
    for (auto _ : state) {
        op.montant = -20.0 - (n++ % 50);
        s.first->ModifyOperation(s.changedId, op);   // 'CPTE' 7 to the totalizer
        benchmark::DoNotOptimize(allocations.totals->GetItem(0, 1, 2024).TotalAll());
    }
}

// The securities part made again for a period that alternates, then one fill.
void BM_PortfolioFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    ZEBUserPreferences& group = *s.container->Group();
    for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
        group.SetModuleFlag(p, kZEBTitresModuleNumber, true);
    ZEBUserTitres report(&group, false);
    report.GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
    int n = 0;
    for (auto _ : state) {
        report.GetPeriod().SetMonthCount(n++ % 2 == 0 ? 11 : 12);
        report.PeriodChangeSteps(false);
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        report.GetTable().PrepareTotalRow(kTitresColumnValue);
        benchmark::DoNotOptimize(report.GetTable().GetTotalRowValue(kTitresColumnValue, 1, colour, style, alignment));
    }
    state.counters["lines"] = double(report.GetRows().GetEntryCount());
}

// The ten categories by the ten allocations over 2024.
struct Cross {
    std::unique_ptr<ZEBUserBilanCroise> report;
    explicit Cross(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        AddTenAllocations(group);
        report = std::make_unique<ZEBUserBilanCroise>(&group, false);
        report->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        report->PeriodChangeSteps(false);
    }
    double Corner()
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        const SInt16 column = report->GetColumns().Count();
        report->GetTable().PrepareTotalRow(column);
        return report->GetTable().GetTotalRowValue(column, 1, colour, style, alignment);
    }
};

// Goal: at most 9 times the floor (three rebuilds of at most 3 times each).
void BM_CrossReportPeriodChange20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Cross cross(s);
    int n = 0;
    for (auto _ : state) {
        cross.report->RunCommand(n++ % 2 == 0 ? kZEBReportBackCommand : kZEBReportOnCommand);
        benchmark::DoNotOptimize(cross.Corner());
    }
    state.counters["items"] = double(cross.report->GetTotaux(0).GetItems().size());
}

// Goal: at most 0.2 times the floor.
void BM_CrossReportFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Cross cross(s);
    for (auto _ : state) {
        cross.report->GetTable().Changed();
        benchmark::DoNotOptimize(cross.Corner());
    }
}

// Ten budget items, one category each, each with twelve budgeted months.
struct Budget {
    std::unique_ptr<ZEBUserBudget> budget;
    explicit Budget(Setup& s)
    {
        ZEBUserPreferences& group = *s.container->Group();
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
            group.SetModuleFlag(p, 8, true);
        if (group.GetPostes()->Count() == 0) {
            for (SInt16 c = 1; c <= std::min<SInt16>(10, group.GetCategories()->Count()); ++c) {
                Str255 category = {}, item = {};
                group.GetCategories()->NameAt(c, category);
                PString name = PString::FromUTF8("Poste ");
                name += PString(category);
                name.CopyTo(item);
                group.MoveCategoryToBudgetItem(category, item, true);
            }
            for (SInt16 p = 1; p <= group.GetPostes()->Count(); ++p)
                for (SInt16 m = 1; m <= 12; ++m)
                    group.GetTotaux()->SetBudgetAmount(group.GetPostes()->IdAt(p), m, 2024, -100.0 * p);
        }
        budget = std::make_unique<ZEBUserBudget>(&group, false);
        budget->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        budget->PeriodChangeSteps(false);
        budget->SetDisplayMode(1);
    }
    double Corner()
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = 0;
        budget->GetTable().PrepareTotalRow(13);
        return budget->GetTable().GetTotalRowValue(13, 3, colour, style, alignment);
    }
};

void BM_BudgetFill20x30000(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    Budget budget(s);
    benchmark::DoNotOptimize(budget.Corner());   // the totals computed once
    for (auto _ : state) {
        budget.budget->GetTable().Changed();
        benchmark::DoNotOptimize(budget.Corner());
    }
}

void BM_BudgetApply120Cells(benchmark::State& state)
{
    Setup& s = TheSetup(30000);
    EnsureQt();
    Budget budget(s);
    // The grid's view, as its page holds it.
    auto table = std::make_unique<ZEBTableView>(budget.budget.get(), &budget.budget->GetTable(), nullptr, 0, nullptr,
                                                nullptr, budget.budget->GetReportTopLeft(),
                                                &budget.budget->GetColumns(), &budget.budget->GetRows(), nullptr,
                                                nullptr, 1, 0, 0, 1000, 500, 0);
    table->CreateSubViews();
    budget.budget->SetTableView(table.get());
    table->SetSelection(table->NewSelection());
    CPTableView* view = table.get();
    std::vector<CPTableSelectionItem> cells;
    for (SInt16 row = 1; row <= budget.budget->GetPostes()->Count(); ++row)
        for (SInt16 column = 1; column <= 12; ++column)
            cells.push_back({column, row});
    view->GetSelection()->Clear();
    view->GetSelection()->SetItems(cells, cells.front());
    benchmark::DoNotOptimize(budget.Corner());
    int n = 0;
    for (auto _ : state) {
        budget.budget->ApplyText(PString::FromUTF8((n++ % 2) ? "Budgété()*2/2" : "Réalisé()-10"));
        benchmark::DoNotOptimize(budget.Corner());
    }
    state.counters["cells"] = double(cells.size());
    budget.budget->SetTableView(nullptr);
    table.reset();
    budget.budget.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_SumAmounts20x30000(benchmark::State& state) { SumAmountsFloor(state); }

} // namespace

BENCHMARK(BM_SumAmounts20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryReportOneChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltersReportFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltersReportFillOnly20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashFlowLayout20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashFlowPaintYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneChangeNoCashFlow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneChangeCashFlowOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneChangeCashFlowWindowClosed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneChangeCashFlowLaidOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenChangesCashFlowLaidOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScheduleRebuild20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleShownAgain5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleShownAgain20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleOneChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsTotalizerRebuild20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsOneChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossReportPeriodChange20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossReportFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortfolioFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetFill20x30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetApply120Cells)->Unit(benchmark::kMillisecond);
