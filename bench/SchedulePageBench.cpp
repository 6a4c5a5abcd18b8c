// The group's first page (its accounts list over the schedule's month calendar) and the
// schedule page in the main window, offscreen, over a group of 20 accounts of 30,000
// operations (some 290,000 schedule items): each page shown (made, laid out and the
// window painted) and the window repainted where it stands, and the tool tip of the last
// item's line; with TZ set (/0) and unset (/1), as on most desktops. The floor, in the
// same run and the same zone: an account's operations list of that group shown and
// repainted ("x_list" is the ratio to it).
//
// The first showings ("FirstShown"): the group closed and opened again with its 20
// accounts before each one (untimed), so that nothing of an earlier showing is kept
// (the schedule built for the first time, the securities' gains computed), then the
// group's page shown, against an account's list shown first in such a group.
//
// Goal: the group's page and the schedule page shown within 3× and repainted within 2×
// an account's operations list of the same group, in both zones; the group's page shown
// first within 3× the list shown first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include <QApplication>
#include <QWidget>

#include "bench/BenchMainWindow.h"
#include "bench/BenchQt.h"
#include "cocoa/CocoaWindowController_.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "ui/CPWindow.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

void RegisterPages()
{
    ZEBMainWindowCompteListDisplay::Register();
    ZEBMainWindowGroupeEcheancierDisplay::Register();
}

struct Pages {
    MainWindowBench bench{"zeb-schedule-page-home", "zeb_bench_SchedulePageBench", &RegisterPages,
                          kZEBEcheancierModuleNumber};
    ZEBMainWindow& window = *bench.app->GetMainWindow(1);
    QWidget* native = static_cast<CocoaWindowController_*>(window.GetWindow()->GetController())->window();

    Pages()
    {
        native->resize(1200, 800);
        window.GetWindow()->Show();
        QCoreApplication::processEvents();
    }
    void Paint() { benchmark::DoNotOptimize(native->grab()); }
};

Pages& P()
{
    static Pages pages;
    return pages;
}

// TZ as the argument asks: 0 a zone named, 1 none.
void SetZone(const benchmark::State& state)
{
    if (state.range(0) == 0)
        ::setenv("TZ", "Europe/Paris", 1);
    else
        ::unsetenv("TZ");
}

// The floor's mean by zone, shown then repainted, in seconds.
double gListShown[2] = {0, 0};
double gListRepainted[2] = {0, 0};

// Times the step over the loop's iterations (the rest of each iteration untimed), and
// gives its mean against the floor's. The events posted are delivered around the step
// untimed, as the window's event loop delivers them between showings.
template <class Before, class Step>
void Measure(benchmark::State& state, Before before, Step step, double* keep, const double* floor)
{
    SetZone(state);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DeliverPostedEvents();
        before();
        DeliverPostedEvents();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        step();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double mean = state.iterations() > 0 ? total / double(state.iterations()) : 0;
    const size_t zone = size_t(state.range(0));
    if (keep)
        keep[zone] = mean;
    if (floor && floor[zone] > 0)
        state.counters["x_list"] = mean / floor[zone];
}

void ShowAccount(SInt32 which) { P().window.SelectDocument(kZEBFirstGroupAccount + which, true); }

void BM_FloorListShown(benchmark::State& state)
{
    Measure(
        state, [] { ShowAccount(2); },
        [] {
            ShowAccount(1);
            P().Paint();
        },
        gListShown, nullptr);
}

void BM_FloorListRepainted(benchmark::State& state)
{
    ShowAccount(1);
    P().Paint();
    Measure(
        state, [] {}, [] { P().Paint(); }, gListRepainted, nullptr);
}

void BM_GroupPageShown(benchmark::State& state)
{
    Measure(
        state, [] { ShowAccount(1); },
        [] {
            P().window.SelectDocument(kZEBGroupDocument, true);
            P().Paint();
        },
        nullptr, gListShown);
    if (!dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(P().window.GetCurrentDisplay()))
        state.SkipWithError("no accounts page");
}

// The group closed and opened again with its accounts, an account's list shown: nothing
// kept of an earlier showing of the page measured.
void ReopenGroup()
{
    ZEBCocoaApplication& app = *P().bench.app;
    CPFileSpec file;
    app.Group()->GetFileSpec(file);
    app.CloseGroup();
    app.OpenGroupFile(file, false);
    ZEBUserPreferences& group = *app.Group();
    for (SInt16 p = 1; p <= group.CountAccounts(); ++p)
        group.OpenAccount(p);
    P().window.RebuildTree();
    P().window.SelectDocument(kZEBFirstGroupAccount + 2, true);
    P().Paint();
}

// The floor's mean by zone, shown first.
double gListFirst[2] = {0, 0};

void BM_FloorListFirstShown(benchmark::State& state)
{
    Measure(
        state, [] { ReopenGroup(); },
        [] {
            ShowAccount(1);
            P().Paint();
        },
        gListFirst, nullptr);
}

void BM_GroupPageFirstShown(benchmark::State& state)
{
    Measure(
        state, [] { ReopenGroup(); },
        [] {
            P().window.SelectDocument(kZEBGroupDocument, true);
            P().Paint();
        },
        nullptr, gListFirst);
    if (!dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(P().window.GetCurrentDisplay()))
        state.SkipWithError("no accounts page");
}

void BM_GroupPageRepainted(benchmark::State& state)
{
    P().window.SelectDocument(kZEBGroupDocument, true);
    P().Paint();
    Measure(
        state, [] {}, [] { P().Paint(); }, nullptr, gListRepainted);
}

ZEBMainWindowGroupeEcheancierDisplay* SchedulePage()
{
    return dynamic_cast<ZEBMainWindowGroupeEcheancierDisplay*>(P().window.GetCurrentDisplay());
}

void BM_SchedulePageShown(benchmark::State& state)
{
    P().window.SelectDocument(kZEBGroupDocument, true);
    Measure(
        state, [] { P().window.ShowPage(kZEBGroupAccountsPage); },
        [] {
            P().window.ShowPage(kZEBGroupSchedulePage);
            P().Paint();
        },
        nullptr, gListShown);
    if (ZEBMainWindowGroupeEcheancierDisplay* page = SchedulePage(); page && page->GetSchedule())
        state.counters["items"] = double(page->GetSchedule()->GetItems().size());
    else
        state.SkipWithError("no schedule page");
}

void BM_SchedulePageRepainted(benchmark::State& state)
{
    P().window.SelectDocument(kZEBGroupDocument, true);
    P().window.ShowPage(kZEBGroupSchedulePage);
    P().Paint();
    Measure(
        state, [] {}, [] { P().Paint(); }, nullptr, gListRepainted);
}

// The tool tip of an item's line, as a move of the mouse over it asks it.
void BM_ScheduleToolTip(benchmark::State& state)
{
    P().window.SelectDocument(kZEBGroupDocument, true);
    P().window.ShowPage(kZEBGroupSchedulePage);
    P().Paint();
    ZEBMainWindowGroupeEcheancierDisplay* page = SchedulePage();
    ZEBUserEcheancierView* view = page ? page->GetCalendarView() : nullptr;
    if (!view) {
        state.SkipWithError("no calendar");
        return;
    }
    // The month of the last item, the first line of its day: the day's items come last.
    const std::vector<ZEBUserEcheancierItem>& items = page->GetSchedule()->GetItems();
    if (items.empty()) {
        state.SkipWithError("no items");
        return;
    }
    const CPDate last = items.back().date;
    view->SetMonth(last);
    const Rect bounds = view->GetBounds();
    Rect cell{};
    bool previous = false, next = false;
    if (!view->GetDayRect(bounds, last, cell, previous, next)) {
        state.SkipWithError("no cell");
        return;
    }
    const Point where{SInt16(cell.top + kZEBEcheancierFirstLine - 5), SInt16(cell.left + 10)};
    {
        PString text;
        Rect area{};
        if (!view->GetToolTip(where, text, area) || text.IsEmpty()) {
            state.SkipWithError("no item there");
            return;
        }
    }
    Measure(
        state, [] {},
        [&] {
            PString text;
            Rect area{};
            benchmark::DoNotOptimize(view->GetToolTip(where, text, area));
        },
        nullptr, gListRepainted);
}

}  // namespace

BENCHMARK(BM_FloorListShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorListRepainted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupPageShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorListFirstShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupPageFirstShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupPageRepainted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchedulePageShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchedulePageRepainted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleToolTip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
