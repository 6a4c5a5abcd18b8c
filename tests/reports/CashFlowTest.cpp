#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/CPDate.h"
#include "reports/ZEBReportPeriod.h"
#include "group/ZEBUserTotaux.h"
#include "records/SousOperation.h"
#include "records/ZEBTotaux.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBTresorLayout.h"
#include "reports/group/ZEBUserTresorDetailFilter.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "reports/group/ZEBUserTresorWindow.h"
#include "ui/CPWindow.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/ui/support/RecordingGraphicEnv.h"

namespace {

constexpr UInt16 kLeftArrow = 28, kRightArrow = 29, kUpArrow = 30, kDownArrow = 31;

// A cash flow in its own window, showing the detail filters it is asked to show.
class TestTresor : public ZEBUserTresorWindow {
public:
    using ZEBUserTresorWindow::ZEBUserTresorWindow;
    void ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter) override { shown = std::move(filter); }
    std::unique_ptr<ZEBUserDetailFilter> shown;
};

class CashFlowTest : public G1Test {
protected:
    std::unique_ptr<TestTresor> module;

    void TearDown() override
    {
        module.reset();
        G1Test::TearDown();
    }
    TestTresor& Open()
    {
        module = std::make_unique<TestTresor>(&G());
        module->OpenDisplay(nullptr);
        return *module;
    }
    ZEBTotaux& T() { return *G().GetTotaux(); }
    ZEBUserTresorView& Curve() { return *module->GetCurveView(); }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(module->GetCommandState(command, enabled, marked));
        return enabled;
    }
    bool Marked(CPCommand command)
    {
        bool enabled = false, marked = false;
        module->GetCommandState(command, enabled, marked);
        return marked;
    }
    std::vector<std::string> HeaderTexts()
    {
        std::vector<std::string> out;
        for (const PString& t : module->GetHeaderView()->Texts())
            out.push_back(t.ToUTF8());
        return out;
    }
};

TEST_F(CashFlowTest, ANewGroupShowsTheYearAtOnePixelADayWithTheThreeCurves)
{
    ZEBCompteTresorPrefs prefs;
    G().GetTresorPrefs(prefs);
    EXPECT_EQ(prefs.devise, 0u);
    EXPECT_EQ(prefs.horizZoom, 1);
    EXPECT_EQ(prefs.vertZoom, 50);
    EXPECT_TRUE(prefs.showPrevu && prefs.showEngage && prefs.showPointe);
    EXPECT_FALSE(prefs.showGrid);
    Open();
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetStart(), D(1, 1), false));
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetEnd(), D(31, 12), false));
    EXPECT_DOUBLE_EQ(module->GetLayout().scale, 0.0125);
    EXPECT_EQ(module->GetKind(), OSType('eTre'));
    EXPECT_EQ(G().GetTresorWindow(), module.get());
}

TEST_F(CashFlowTest, TheThreeBalancesOfTheGroupInTheReferenceCurrency)
{
    Open();
    struct Case {
        CPDate date;
        double bank, real, final;
    } cases[] = {
        {D(9, 1), 1000, 1000, 1000}, {D(10, 1), 950, 950, 950},   {D(15, 1), 860, 860, 860},
        {D(31, 1), 860, 2860, 2860}, {D(5, 2), 860, 2860, 2830},  {D(20, 3), 860, 2860, 2821},
    };
    for (const Case& c : cases) {
        double final = 0, real = 0, bank = 0;
        T().GetBalancesAtDate(c.date, final, real, bank);
        EXPECT_NEAR(bank, c.bank, 1e-9) << CPDateToShortString(c.date).ToUTF8();
        EXPECT_NEAR(real, c.real, 1e-9) << CPDateToShortString(c.date).ToUTF8();
        EXPECT_NEAR(final, c.final, 1e-9) << CPDateToShortString(c.date).ToUTF8();
    }
    const ZEBTresorLayout& layout = module->GetLayout();
    EXPECT_DOUBLE_EQ(layout.axisTop, 3000);
    EXPECT_DOUBLE_EQ(layout.axisBottom, -1000);
    EXPECT_DOUBLE_EQ(layout.axisStep, 1000);
    EXPECT_EQ(layout.height, 50);
    EXPECT_EQ(layout.zeroOffset, 37);
    EXPECT_EQ(layout.width, 365);
    EXPECT_DOUBLE_EQ(layout.minimum, -100);
    EXPECT_DOUBLE_EQ(layout.maximum, 2860);
    // The views take the drawing's size.
    EXPECT_EQ(Curve().GetContentWidth(), 365);
    EXPECT_EQ(Curve().GetContentHeight(), 50);
    EXPECT_EQ(module->GetRuleView()->GetContentHeight(), 50);
}

TEST_F(CashFlowTest, TheScaleKeepsItsLeastRangeAndFollowsANegativeCurve)
{
    Open();
    // No curve shown: -100 to 1000 still.
    module->SetStatusDisplay(false, false, false);
    EXPECT_DOUBLE_EQ(module->GetLayout().minimum, -100);
    EXPECT_DOUBLE_EQ(module->GetLayout().maximum, 1000);
    EXPECT_DOUBLE_EQ(module->GetLayout().axisTop, 2000);   // nice(1010) = 2000
    // A deep overdraft: the bottom leads.
    module->SetStatusDisplay(true, true, true);
    Add(A, 1, 6, -12000, kOpPrevu, "Travaux");
    const ZEBTresorLayout& layout = module->GetLayout();
    EXPECT_DOUBLE_EQ(layout.minimum, 2821 - 12000);
    // The bottom leads: -nice(9270.79), its step 10000 / ceil(1), the top ceil(2888.6 / step).
    EXPECT_DOUBLE_EQ(layout.axisBottom, -10000);
    EXPECT_DOUBLE_EQ(layout.axisStep, 10000);
    EXPECT_DOUBLE_EQ(layout.axisTop, 10000);
    EXPECT_EQ(layout.zeroOffset, 125);
    EXPECT_EQ(layout.height, 250);
}

TEST_F(CashFlowTest, TheHeaderShowsTheCursorDayOrTheRangeStatistics)
{
    Open();
    module->SetSelectionDates(D(15, 2), 0);
    module->SelectionChanged();
    ZEBUserTresorHeaderView& header = *module->GetHeaderView();
    EXPECT_DOUBLE_EQ(header.GetBalances().pointe, 860);
    EXPECT_DOUBLE_EQ(header.GetBalances().engage, 2860);
    EXPECT_DOUBLE_EQ(header.GetBalances().prevu, 2830);
    const std::string nbsp = " ";   // the French grouping of the test services
    EXPECT_EQ(HeaderTexts(), (std::vector<std::string>{"Date : 15/02/2024, ", "Solde en banque : 860,00",
                                                       " • Solde réel : 2" + nbsp + "860,00",
                                                       " • Solde final : 2" + nbsp + "830,00"}));

    // The range of January, selected either way.
    for (auto [first, last] : {std::pair{D(1, 1), D(31, 1)}, std::pair{D(31, 1), D(1, 1)}}) {
        module->SetSelectionDates(first, last);
        module->SelectionChanged();
        EXPECT_DOUBLE_EQ(header.GetMinimum(), 860);
        EXPECT_DOUBLE_EQ(header.GetMaximum(), 1000);
        EXPECT_NEAR(header.GetMean(), 915.16, 0.005);
        EXPECT_NEAR(header.GetDeviation(), 62.88, 0.005);
        const std::vector<std::string> texts = HeaderTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Du 01/01/2024 au 31/01/2024 : ");
        EXPECT_EQ(texts[1], "Solde en banque mini : 860,00 • maxi : 1" + nbsp + "000,00 • moyen : 915,16 • écart type : 62,88");
    }
}

TEST_F(CashFlowTest, InDollarsTheHeaderConvertsAndNamesTheCurrency)
{
    G().SetThousandsSeparator(false);
    Open();
    module->SetCurrency('USD ');
    module->SetSelectionDates(D(15, 2), 0);
    module->SelectionChanged();
    const std::vector<std::string> texts = HeaderTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "Solde en banque : 955,56");   // 860 / 0.9
    EXPECT_EQ(texts[3], " • Solde final : 3144,44 ($)");
}

TEST_F(CashFlowTest, BankStatisticsOfAnEmptyOrReversedRange)
{
    double minimum = 1, maximum = 1, mean = 1, deviation = 1;
    T().EnableTresor();
    GetBankBalanceStats(T(), D(5, 1), D(5, 1), minimum, maximum, mean, deviation);
    EXPECT_DOUBLE_EQ(minimum, 1000);
    EXPECT_DOUBLE_EQ(mean, 1000);
    EXPECT_DOUBLE_EQ(deviation, 0);
    GetBankBalanceStats(T(), D(6, 1), D(5, 1), minimum, maximum, mean, deviation);
    EXPECT_DOUBLE_EQ(minimum, 1000);   // the base balance
    EXPECT_DOUBLE_EQ(maximum, 1000);
    EXPECT_DOUBLE_EQ(mean, 0);
    EXPECT_DOUBLE_EQ(deviation, 0);
}

TEST_F(CashFlowTest, ZoomCommandsStopAtTheirLimits)
{
    Open();
    struct Case {
        SInt16 from;
        SInt16 to;
    } lower[] = {{3, 1}, {2, 1}, {6, 4}};
    for (const Case& c : lower) {
        while (module->GetVertZoom() < c.from)
            module->RunCommand(kTresorCmdRaise);
        while (module->GetVertZoom() > c.from)
            module->RunCommand(kTresorCmdLower);
        if (module->GetVertZoom() != c.from)
            continue;   // 3 is reached from 1 only
        module->RunCommand(kTresorCmdLower);
        EXPECT_EQ(module->GetVertZoom(), c.to) << c.from;
    }
    while (module->GetVertZoom() > 1)
        module->RunCommand(kTresorCmdLower);
    EXPECT_FALSE(Enabled(kTresorCmdLower));
    module->RunCommand(kTresorCmdRaise);
    EXPECT_EQ(module->GetVertZoom(), 3);
    module->RunCommand(kTresorCmdLower);
    EXPECT_EQ(module->GetVertZoom(), 1);   // 3 is below 4

    EXPECT_FALSE(Enabled(kTresorCmdNarrow));
    for (int i = 0; i < 50; ++i)
        module->RunCommand(kTresorCmdWiden);
    EXPECT_EQ(module->GetHorizZoom(), 40);
    EXPECT_EQ(module->GetLayout().width, 365 * 40);
    EXPECT_TRUE(Enabled(kTresorCmdNarrow));
    // The command key with an arrow counts as handled at the limits too.
    EXPECT_TRUE(module->HandleKey(kRightArrow, kCPCmdKey));
    EXPECT_EQ(module->GetHorizZoom(), 40);
    EXPECT_TRUE(module->HandleKey(kLeftArrow, kCPCmdKey));
    EXPECT_EQ(module->GetHorizZoom(), 39);
    EXPECT_TRUE(module->HandleKey(kUpArrow, kCPCmdKey));
    EXPECT_EQ(module->GetVertZoom(), 3);
    EXPECT_TRUE(module->HandleKey(kDownArrow, kCPCmdKey));
    EXPECT_TRUE(module->HandleKey(kDownArrow, kCPCmdKey));
    EXPECT_EQ(module->GetVertZoom(), 1);
    EXPECT_FALSE(module->HandleKey('a', 0));
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(CashFlowTest, ADrawingBeyondSixteenBitsIsRefusedWithABeep)
{
    Open();
    // 36 months at 40 pixels a day would be 43,800 pixels wide.
    for (int i = 0; i < 39; ++i)
        module->RunCommand(kTresorCmdWiden);
    ASSERT_EQ(module->GetHorizZoom(), 40);
    services.ExpectAskText("Afficher combien de mois", "36");
    module->RunCommand(kTresorCmdMonthCount);
    EXPECT_EQ(module->GetPeriod().GetMonthCount(), 12);
    EXPECT_EQ(services.beeps, 1);
    // 24 months fit (29,200 pixels); from there widening is refused.
    module->RunCommand(kTresorCmdMonths24);
    EXPECT_EQ(module->GetPeriod().GetMonthCount(), 24);
    module->RunCommand(kTresorCmdNarrow);
    module->RunCommand(kTresorCmdNarrow);
    module->RunCommand(kTresorCmdNarrow);   // 37: 27,010 pixels
    module->RunCommand(kTresorCmdWiden);
    EXPECT_EQ(module->GetHorizZoom(), 38);
    // The vertical zoom: 4000 units at vertZoom x 0.25 / 1000 a unit stop at 32,767.
    const int beeps = services.beeps;
    for (int i = 0; i < 20000 && services.beeps == beeps; ++i)
        module->RunCommand(kTresorCmdRaise);
    EXPECT_EQ(services.beeps, beeps + 1);
    EXPECT_LE(4000 * module->GetVertZoom() * 0.25 / 1000, 32767);
    EXPECT_GT(4000 * (module->GetVertZoom() + 2) * 0.25 / 1000, 32767);
    EXPECT_EQ(module->GetLayout().height, SInt16(4000 * module->GetVertZoom() * 0.25 / 1000));
}

TEST_F(CashFlowTest, ColumnsAndDatesAtThreePixelsADay)
{
    Open();
    module->RunCommand(kTresorCmdWiden);
    module->RunCommand(kTresorCmdWiden);
    ASSERT_EQ(module->GetHorizZoom(), 3);
    EXPECT_TRUE(CPSameDate(Curve().DateOfColumn(5), D(3, 1), false));   // start + 2 days
    EXPECT_EQ(Curve().ColumnOfDate(D(3, 1)), 5);
    // A click left of the drawing and one beyond its end.
    RecordingGraphicEnv env;
    Curve().HandleClick(env, Point{10, -40}, 1, 1, 0);
    Curve().HandleMouseUp(env, Point{10, -40}, 0);
    EXPECT_EQ(Curve().GetCursorColumn(), 0);
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(1, 1), false));
    Curve().HandleClick(env, Point{10, 5000}, 1, 1, 0);
    Curve().HandleMouseUp(env, Point{10, 5000}, 0);
    EXPECT_EQ(Curve().GetCursorColumn(), 365 * 3 - 1);
}

TEST_F(CashFlowTest, DraggingMovesTheCursorAndShiftSelectsARange)
{
    Open();
    RecordingGraphicEnv env;
    KindLog log(kZEBTresorMessage);
    module->AttachListener(&log);
    // Column x ends day x + 1: column 9 is 11 January, column 20 the 22nd.
    Curve().HandleClick(env, Point{10, 9}, 1, 1, 0);
    Curve().HandleMouseDragged(env, Point{10, 20}, 0);
    Curve().HandleMouseUp(env, Point{10, 20}, 0);
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(22, 1), false));
    EXPECT_EQ(Curve().GetRangeEnd(), 0);
    const size_t afterCursor = log.codes.size();
    EXPECT_GE(afterCursor, 2u);
    // With shift the range grows from the cursor, leftwards here.
    Curve().HandleClick(env, Point{10, 20}, 1, 1, kCPShiftKey);
    Curve().HandleMouseDragged(env, Point{10, 9}, kCPShiftKey);
    Curve().HandleMouseUp(env, Point{10, 9}, kCPShiftKey);
    CPDate first = 0, last = 0;
    ASSERT_TRUE(module->GetSelectionDates(first, last));
    EXPECT_TRUE(CPSameDate(first, D(11, 1), false));
    EXPECT_TRUE(CPSameDate(last, D(22, 1), false));
    EXPECT_GT(log.codes.size(), afterCursor);
    for (SInt32 code : log.codes)
        EXPECT_EQ(code, kTresorSelectionChanged);
    // The detail of the range, and of its first day alone.
    module->RunCommand(kTresorCmdDetail);
    auto* filter = dynamic_cast<ZEBUserTresorDetailFilter*>(module->shown.get());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetBalanceKind(), kZEBTresorFinalBalance);
    EXPECT_EQ(filter->GetTitle().ToUTF8(), "Final");
    EXPECT_TRUE(CPSameDate(filter->GetFirstDate(), D(11, 1), false));
    EXPECT_TRUE(CPSameDate(filter->GetLastDate(), D(22, 1), false));
    module->OpenDetail(true);
    filter = dynamic_cast<ZEBUserTresorDetailFilter*>(module->shown.get());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(CPSameDate(filter->GetLastDate(), D(11, 1), false));
    log.StopListeningToAll();
}

TEST_F(CashFlowTest, TheCursorBlinksEverySecondsTicksAndIsDrawnInThePaint)
{
    Open();
    ASSERT_TRUE(Curve().IsCursorShown());
    services.now += std::chrono::milliseconds(1000 * 1000 / 60 + 100);   // past 1000 ticks
    Curve().SpendIdleTime();
    EXPECT_FALSE(Curve().IsCursorShown());
    Curve().SpendIdleTime();
    EXPECT_FALSE(Curve().IsCursorShown());
    services.now += std::chrono::seconds(17);
    Curve().SpendIdleTime();
    EXPECT_TRUE(Curve().IsCursorShown());
    // The inverted line is part of the paint, at the cursor's column.
    RecordingGraphicEnv env;
    Curve().Draw(env, Rect{0, 0, 50, 365});
    const SInt16 today = Curve().ColumnOfDate(D(10, 2));
    bool xorLine = false;
    for (size_t i = 0; i < env.calls.size(); ++i)
        if (env.calls[i] == "PenMode 10")
            xorLine = true;
    EXPECT_TRUE(xorLine);
    EXPECT_EQ(Curve().GetCursorColumn(), today);
}

TEST_F(CashFlowTest, PeriodCommandsMoveTheCursorOnlyWhenTheyResizeThePeriod)
{
    Open();
    module->SetSelectionDates(D(15, 2), 0);
    // 9105 moving the start after the cursor.
    services.ExpectAskText("Date de début de période", "01/06/24");
    module->RunCommand(kTresorCmdPeriodStart);
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetStart(), D(1, 6), false));
    EXPECT_EQ(module->GetPeriod().GetMonthCount(), 12);
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(1, 6), false));
    // Text that is no date, and a cancel, change nothing.
    services.ExpectAskText("Date de début de période", "demain");
    services.ExpectAskText("Date de début de période", "01/01/24", false);
    module->RunCommand(kTresorCmdPeriodStart);
    module->RunCommand(kTresorCmdPeriodStart);
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetStart(), D(1, 6), false));
    // 9108 leaves the cursor where it is, even outside the period.
    module->RunCommand(kTresorCmdPeriodBack);
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetStart(), D(1, 6, 2023), false));
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(1, 6), false));
    // Three months leave the cursor after the end: it comes to the end.
    module->RunCommand(kTresorCmdMonths3);
    EXPECT_TRUE(CPSameDate(module->GetPeriod().GetEnd(), D(31, 8, 2023), false));
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(31, 8, 2023), false));
    EXPECT_TRUE(Marked(kTresorCmdMonths3));
    EXPECT_FALSE(Marked(CPCommand(kTresorCmdMonths3 + 3)));
    // The day commands stay inside the period.
    module->RunCommand(kTresorCmdDayForward);
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(31, 8, 2023), false));
    module->RunCommand(kTresorCmdDayBack);
    EXPECT_TRUE(CPSameDate(Curve().GetCursorDate(), D(30, 8, 2023), false));
}

TEST_F(CashFlowTest, TheRecordIsWrittenBackAndADamagedOneRepaired)
{
    Open();
    module->RunCommand(kTresorCmdGrid);
    module->RunCommand(kTresorCmdWiden);
    module->RunCommand(kTresorCmdMonths6);
    module.reset();
    ZEBCompteTresorPrefs prefs;
    G().GetTresorPrefs(prefs);
    EXPECT_TRUE(prefs.showGrid);
    EXPECT_EQ(prefs.horizZoom, 2);
    EXPECT_TRUE(CPSameDate(prefs.period.end, D(30, 6), false));
    EXPECT_EQ(prefs.simuOffset, 200);   // kept as it was

    prefs.horizZoom = 90;
    prefs.vertZoom = -3;
    prefs.period.begin = D(1, 5);
    prefs.period.end = D(1, 4);
    prefs.simuOffset = 123;
    G().SetTresorPrefs(prefs);
    Open();
    EXPECT_EQ(module->GetHorizZoom(), 1);
    EXPECT_EQ(module->GetVertZoom(), 50);
    EXPECT_EQ(module->GetPeriod().GetMonthCount(), 12);
    EXPECT_EQ(module->GetPrefs().simuOffset, 123);
}

TEST_F(CashFlowTest, PrintingCutsTheDrawingIntoPagesAndTheRuleSignsTheAmountsBelowZero)
{
    Open();
    // 4000 units at 0.125 pixel: 500 high.
    while (module->GetVertZoom() < 500)
        module->RunCommand(kTresorCmdRaise);
    ASSERT_EQ(module->GetLayout().height, 500);
    SInt16 across = 0, down = 0;
    bool acrossFirst = false;
    Curve().GetPrintPageCount(Rect{0, 0, 400, 600}, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 2);
    module->CountPrintPages(Rect{0, 0, 441, 680}, across, down);   // a body of 400 x 600
    EXPECT_EQ(down, 2);

    RecordingGraphicEnv env;
    module->GetRuleView()->Draw(env, Rect{0, 0, 500, 80});
    // Each label with its baseline: above the zero line the amounts, below it the
    // negative amounts with their minus sign.
    const SInt32 zeroY = module->GetLayout().zeroOffset;
    std::vector<std::string> above, below;
    for (const std::string& call : env.calls) {
        int h = 0, v = 0, used = 0;
        if (std::sscanf(call.c_str(), "DrawStringAt %d %d %n", &h, &v, &used) < 2)
            continue;
        const std::string label = call.substr(size_t(used));
        if (v < zeroY)
            above.push_back(label);
        else if (v > zeroY + 4)
            below.push_back(label);
    }
    auto has = [](const std::vector<std::string>& labels, const std::string& text) {
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    };
    EXPECT_TRUE(has(above, "3 000"));
    EXPECT_TRUE(has(above, "1 000"));
    EXPECT_TRUE(has(below, "-1 000"));
    for (const std::string& l : above)
        EXPECT_EQ(l.find('-'), std::string::npos) << l;
    ASSERT_FALSE(below.empty());
    for (const std::string& l : below)
        EXPECT_EQ(l.rfind('-', 0), 0u) << l;
}

} // namespace

namespace {

// The marks at the drawing's top and bottom edges keep their labels within it, whole:
// no baseline above the font's ascent nor below the bottom less the descent.
TEST_F(CashFlowTest, TheRulesLabelsAtTheDrawingsEndsShowWhole)
{
    Open();
    while (module->GetVertZoom() < 500)
        module->RunCommand(kTresorCmdRaise);
    const ZEBTresorLayout& layout = module->GetLayout();
    ASSERT_EQ(layout.height, 500);
    RecordingGraphicEnv env;
    module->GetRuleView()->Draw(env, Rect{0, 0, 500, 80});
    env.SetFont(0, 12, kCPPlainFace, 0);
    int top = 32767, bottom = -32768;
    std::string topLabel, bottomLabel;
    for (const std::string& call : env.calls) {
        int h = 0, v = 0, used = 0;
        if (std::sscanf(call.c_str(), "DrawStringAt %d %d %n", &h, &v, &used) < 2)
            continue;
        if (v < top)
            top = v, topLabel = call.substr(size_t(used));
        if (v > bottom)
            bottom = v, bottomLabel = call.substr(size_t(used));
    }
    // The axis from 3 000 (the top edge) down to 1 000 below zero (the bottom edge).
    EXPECT_NE(topLabel.find("3 000"), std::string::npos) << topLabel;
    EXPECT_NE(bottomLabel.find("-1 000"), std::string::npos) << bottomLabel;
    EXPECT_GE(top, env.GetFontAscent()) << topLabel;
    EXPECT_LE(bottom, layout.height - env.GetFontDescent()) << bottomLabel;
}

TEST_F(CashFlowTest, TheDetailListsTheBalanceKindOverTheDaysInTheModuleCurrency)
{
    struct Case {
        SInt16 kind;
        CPDate first, last;
        std::vector<std::string> labels;
        const char* title;
    } cases[] = {
        {kZEBTresorBankBalance, D(1, 1), D(31, 1), {"A1", "B1"}, "En banque"},
        {kZEBTresorRealBalance, D(1, 1), D(31, 1), {"A1", "B1", "A3"}, "Réel"},
        {kZEBTresorFinalBalance, D(31, 1), D(31, 3), {"A3", "A2", "B2"}, "Final"},
        {kZEBTresorFinalBalance, D(15, 1), 0, {"B1"}, "Final"},   // one day
    };
    for (const Case& c : cases) {
        ZEBUserDetail* detail = ZEBUserDetail::OpenFromTresor(
            &G(), kZEBTresorModuleNumber, MakeTresorDetailFilter(&G(), kZEBTresorModuleNumber, c.kind, c.first, c.last),
            'USD ');
        ASSERT_NE(detail, nullptr);
        std::vector<std::string> labels;
        for (const ZEBUserDetailRow& row : detail->GetRows())
            labels.push_back(row.libelle.ToUTF8());
        EXPECT_EQ(labels, c.labels) << c.title;
        PString title;
        detail->GetTitle(title);
        EXPECT_EQ(title.ToUTF8(), c.title);
        if (c.kind == kZEBTresorBankBalance) {
            // In dollars: -50 EUR is -55.56 $, B1 its own -100 $.
            ASSERT_EQ(detail->GetRows().size(), 2u);
            EXPECT_NEAR(detail->GetRows()[0].amount, -55.56, 0.006);
            EXPECT_NEAR(detail->GetRows()[1].amount, -100, 0.006);
        }
        detail->CloseWindow();
    }
}

} // namespace

#include "tests/ui/support/FakePrintInfo.h"
#include "ui/printing/CPPrintHandler.h"

namespace {

TEST_F(CashFlowTest, ThePrintedPagesHoldTheStripsTheRuleAndTheCurvesBetweenThem)
{
    Open();
    // 4000 units at 0.125 pixel a unit: a drawing 500 high on pages of a 400-high body.
    while (module->GetVertZoom() < 500)
        module->RunCommand(kTresorCmdRaise);
    platform.sharedPrintInfo();
    FakePrintInfo& info = *platform.printInfo;
    info.page = Rect{0, 0, 441, 600};
    CPPrintFormat format;
    CPPrintHandler handler(static_cast<CPPrintable&>(*module), format);
    handler.Print(false);
    ASSERT_EQ(info.pages.size(), 2u);
    const std::string period = ZEBReportPeriodTitle(module->GetPeriod()).ToUTF8();
    EXPECT_FALSE(period.empty());
    for (size_t p = 0; p < 2; ++p) {
        const std::vector<std::string>& calls = info.pages[p]->calls;
        auto has = [&](const std::string& text) {
            return std::any_of(calls.begin(), calls.end(),
                               [&](const std::string& c) { return c.find(text) != std::string::npos; });
        };
        // The report and its period, then the date.
        EXPECT_TRUE(has(PString::FromUTF8("Famille (Trésorerie globale) - " + period + " - 10/02/2024").ToStdString()))
            << p;
        EXPECT_TRUE(has("Page " + std::to_string(p + 1) + "/2")) << p;
        // The rule's slice at the body's left, the curves' one pixel left of its edge.
        EXPECT_TRUE(has("Translate 0 " + std::to_string(21 - SInt32(p) * 400))) << p;
        EXPECT_TRUE(has("Translate 79 " + std::to_string(21 - SInt32(p) * 400))) << p;
    }
    // January's name, cut to its 31 pixels less 4 (six a character here), under the zero line.
    const std::vector<std::string>& first = info.pages[0]->calls;
    EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                            [](const std::string& c) { return c.rfind("DrawStringAt", 0) == 0 && c.find(" Janv") != std::string::npos && c.find(" Janvi") == std::string::npos; }));
}

} // namespace

namespace {

// The three curves' items and bases, bit for bit.
struct CurveBits {
    std::vector<TresorCumul::Item> items[3];
    double bases[3];
    explicit CurveBits(ZEBTotaux& totals)
    {
        const TresorCumul* curves[3] = {&totals.GetBankCurve(), &totals.GetRealCurve(), &totals.GetFinalCurve()};
        for (int c = 0; c < 3; ++c) {
            items[c] = curves[c]->Items();
            bases[c] = curves[c]->GetBase();
        }
    }
};

void ExpectSameBits(const CurveBits& followed, const CurveBits& computed, int step)
{
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(std::memcmp(&followed.bases[c], &computed.bases[c], sizeof(double)), 0) << "curve " << c;
        ASSERT_EQ(followed.items[c].size(), computed.items[c].size()) << "curve " << c << " step " << step;
        for (size_t i = 0; i < computed.items[c].size(); ++i) {
            EXPECT_EQ(followed.items[c][i].date, computed.items[c][i].date) << "curve " << c << " item " << i;
            EXPECT_EQ(std::memcmp(&followed.items[c][i].cumul, &computed.items[c][i].cumul, sizeof(double)), 0)
                << "curve " << c << " item " << i << " step " << step << ": " << followed.items[c][i].cumul
                << " against " << computed.items[c][i].cumul;
        }
    }
}

} // namespace

// The curves follow each change of an operation of either account (added at any second of
// a day, changed in amount, status, date or value date, given sub-operations, deleted)
// without being computed again from the operations, and stay those computed again, bit
// for bit: with no cash flow open, then with its window open.
TEST_F(CashFlowTest, TheCurvesFollowEachChangeBitForBitAsIfComputedAgain)
{
    ZEBUserTotaux& totals = *G().GetTotaux();
    totals.EnableTresor();
    std::mt19937 random(129);
    std::vector<std::pair<ZEBCompte*, UInt32>> live = {{A, A1}, {A, A2}, {A, A3}, {B, B1}, {B, B2}};
    const auto cents = [&] { return (int(random() % 2000001) - 1000000) / 100.0; };
    const auto date = [&] {
        return CPMakeDate(SInt16(1 + random() % 28), SInt16(1 + random() % 12), 2024) + CPDate(random() % 3 * 3600);
    };
    const auto change = [&](int /*step*/) {
        const unsigned kind = random() % 6;
        if (kind == 0 || live.size() < 3) {
            ZEBCompte* account = random() % 2 ? A : B;
            Operation op;
            Operation::Init(op);
            op.date = date();
            op.montant = cents();
            op.status = OpStatus(random() % 3);
            if (random() % 3 == 0)
                op.datePointe = date();
            UInt32 id = 0;
            account->AddOperation(op, id);
            live.emplace_back(account, id);
            return;
        }
        const size_t at = random() % live.size();
        const auto [account, id] = live[at];
        Operation op;
        account->GetOperation(id, op);
        switch (kind) {
        case 1: op.montant = cents(); break;
        case 2: op.status = OpStatus(random() % 3); break;
        case 3:
            op.date = date();
            op.datePointe = random() % 2 ? date() : 0;
            break;
        case 4: {
            SousOperation sop;
            SousOperation::Init(sop);
            sop.montant = cents();
            UInt32 sopId = 0;
            account->AddSousOperation(id, sop, sopId);
            return;
        }
        default: {
            account->DeleteOperation(id);
            live.erase(live.begin() + std::ptrdiff_t(at));
            return;
        }
        }
        account->ModifyOperation(id, op);
    };
    for (bool open : {false, true}) {
        if (open)
            Open();
        CurveBits start(totals);
        for (int round = 0; round < 4; ++round) {
            for (int step = 0; step < 60; ++step) {
                change(step);
                ASSERT_TRUE(totals.AreCurvesComputed()) << "the curves were dropped at step " << step;
            }
            const CurveBits followed(totals);
            totals.Reset(kTotauxTresor);
            totals.RecomputeParts(kTotauxTresor);
            ExpectSameBits(followed, CurveBits(totals), round);
        }
        if (open) {
            const double maximum = module->GetLayout().maximum;
            module->UpdateLayout();
            EXPECT_EQ(module->GetLayout().maximum, maximum);
        }
    }
}

// A cash flow whose window closed lets its panes go and lays nothing out while it
// lives on; opened again, it follows the totals.
TEST_F(CashFlowTest, AModuleWhoseWindowClosedNoLongerFollowsTheTotals)
{
    Open();
    EXPECT_DOUBLE_EQ(module->GetLayout().maximum, 2860);
    module->GetWindow()->Close();
    EXPECT_EQ(module->GetWindow(), nullptr);
    EXPECT_EQ(module->GetCurveView(), nullptr);
    EXPECT_EQ(module->GetHeaderView(), nullptr);
    Operation op;
    A->GetOperation(A3, op);
    op.montant = 5000;
    A->ModifyOperation(A3, op);
    EXPECT_DOUBLE_EQ(module->GetLayout().maximum, 2860);
    double final = 0, real = 0, bank = 0;
    T().GetBalancesAtDate(D(31, 1), final, real, bank);
    EXPECT_NEAR(real, 5860, 1e-9);
    module->OpenDisplay(nullptr);
    ASSERT_NE(module->GetCurveView(), nullptr);
    EXPECT_DOUBLE_EQ(module->GetLayout().maximum, 5860);
}

// Changes of the operations with the cash flow open: the curves and the scale are made
// again once the views are drawn next (the header's balances with them), as a layout
// made at once after each change gives them, and the scroll position stays while the
// drawing keeps its size.
TEST_F(CashFlowTest, ChangesAreLaidOutWhenTheViewsAreDrawnNext)
{
    Open();
    module->SetSelectionDates(D(15, 6), 0);
    module->SelectionChanged();
    platform.ClearLog();
    const UInt32 works = Add(A, 1, 6, -12000, kOpPrevu, "Travaux");
    Operation op;
    A->GetOperation(works, op);
    op.montant = -12500;
    A->ModifyOperation(works, op);
    op.montant = -12000;
    A->ModifyOperation(works, op);
    RecordingGraphicEnv env;
    Curve().Draw(env, Rect{0, 0, 50, 365});
    EXPECT_EQ(Curve().GetContentHeight(), 250);   // as laid out at once (the scale's test)
    EXPECT_EQ(module->GetRuleView()->GetContentHeight(), 250);
    EXPECT_FALSE(platform.Calls("scroller.scrollToOrigin").empty());   // a new size
    EXPECT_DOUBLE_EQ(module->GetLayout().minimum, 2821 - 12000);
    EXPECT_DOUBLE_EQ(module->GetHeaderView()->GetBalances().prevu, 2821 - 12000);
    const std::string nbsp = " ";
    EXPECT_EQ(HeaderTexts().back(), " • Solde final : -9" + nbsp + "179,00");

    // A change within the scale: the header follows, the drawing keeps its size and the
    // scroller its position.
    platform.ClearLog();
    op.montant = -11900;
    A->ModifyOperation(works, op);
    EXPECT_EQ(HeaderTexts().back(), " • Solde final : -9" + nbsp + "079,00");
    Curve().Draw(env, Rect{0, 0, 50, 365});
    EXPECT_EQ(Curve().GetContentHeight(), 250);
    EXPECT_TRUE(platform.Calls("scroller.scrollToOrigin").empty());
}
