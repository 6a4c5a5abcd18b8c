// The chart of a month report's line: one item per month of the period, never the
// "Total" column (nor "Moyenne", "Objectif", "Ecart") as if it were one more month.
#include <functional>
#include <tuple>

#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/tables/CPTableGraph.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class ReportChartItemsTest : public ReportsGroupTest {
protected:
    template <class Report> static std::vector<std::string> ItemsOfFirstRow(Report& report)
    {
        report.GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        report.PeriodChangeSteps(false);
        ZEBTableView view(&report, &report.GetTable(), nullptr, 0, nullptr, nullptr, report.GetReportTopLeft(),
                          &report.GetColumns(), &report.GetRows(), nullptr, nullptr, 1, 0, 0, 800, 400, 0);
        view.CreateSubViews();
        report.SetTableView(&view);
        view.SetSelection(view.NewSelection());
        view.GetSelection()->SelectRow(1, 0);
        std::vector<std::string> names;
        {
            CPTableGraph chart(&view);
            for (SInt16 i = 1; i <= chart.GetItemCount(); ++i)
                names.push_back(chart.GetItemName(i).ToUTF8());
        }
        report.SetTableView(nullptr);
        return names;
    }
};

TEST_F(ReportChartItemsTest, TheItemsAreTheMonthsOfThePeriod)
{
    const std::vector<std::string> months{"Janvier 24", "Février 24", "Mars 24"};
    ZEBUserBilan bilan(&G(), 0, G().GetCategories(), false);
    EXPECT_EQ(ItemsOfFirstRow(bilan), months);
    ZEBUserAffectations affectations(&G(), false);
    EXPECT_EQ(ItemsOfFirstRow(affectations), months);
}

} // namespace
