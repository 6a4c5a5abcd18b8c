#include <gtest/gtest.h>

#include "records/ZEBMontantPrevEngPointe.h"
#include "records/models/ZEBYearModelObject.h"
#include "tests/records/ModelStandIns.h"
#include "tests/support/ScriptedServices.h"

namespace {

double Number(CPModelObject& o, OSType code)
{
    CPModelValue v;
    EXPECT_TRUE(o.GetProperty(code, v)) << std::string(PString::FromCode(code).Bytes());
    double d = -999;
    EXPECT_TRUE(v.GetNumber(d));
    return d;
}

TEST(MontantModelObjects, PlannedCommittedReconciledAndTotal)
{
    ZEBMontantPrevEngPointe node(nullptr, MontantSet(1.0, 2.5, 4.0));
    EXPECT_EQ(node.GetClassCode(), OSType('mPEP'));
    EXPECT_EQ(Number(node, 'pepP'), 1.0);
    EXPECT_EQ(Number(node, 'pepE'), 2.5);
    EXPECT_EQ(Number(node, 'pepT'), 4.0);
    EXPECT_EQ(Number(node, 0x706570B7), 7.5);
    EXPECT_FALSE(node.SetProperty('pepP', CPModelValue::Number(3)));
    EXPECT_EQ(Number(node, 'pepP'), 1.0);
    // Base properties still answer.
    CPModelValue v;
    EXPECT_TRUE(node.GetProperty(kCPPropertyName, v));
    EXPECT_FALSE(node.GetProperty('drpT', v));
}

TEST(MontantModelObjects, IncomeExpenseAndBalance)
{
    ZEBMontantDepRec node(nullptr, ExtMontant(100.0, 30.0));
    EXPECT_EQ(node.GetClassCode(), OSType('mDR '));
    EXPECT_EQ(Number(node, 'drRe'), 100.0);
    EXPECT_EQ(Number(node, 'drDe'), 30.0);
    EXPECT_EQ(Number(node, 'drTo'), 70.0);
    EXPECT_FALSE(node.SetProperty('drRe', CPModelValue::Number(1)));
}

TEST(MontantModelObjects, ExpenseAndIncomeSubObjects)
{
    ZEBMontantDepRecPrevEngPointe node(nullptr, Amounts(MontantSet(10, 20, 30), MontantSet(1, 2, 3)));
    EXPECT_EQ(node.GetClassCode(), OSType('mDRP'));
    EXPECT_EQ(Number(node, 'drpT'), 66.0);
    CPModelObjectPtr dep, rec, none;
    ASSERT_TRUE(node.GetPropertyObject('drpD', dep));
    ASSERT_TRUE(node.GetPropertyObject('drpR', rec));
    EXPECT_FALSE(node.GetPropertyObject('drpX', none));
    EXPECT_TRUE(dep.IsOwned());
    EXPECT_EQ(Number(*dep, 0x706570B7), 6.0);    // expense
    EXPECT_EQ(Number(*rec, 0x706570B7), 60.0);   // income
    EXPECT_EQ(Number(*rec, 'pepE'), 20.0);
    EXPECT_FALSE(node.SetProperty('drpT', CPModelValue::Number(0)));
}

class YearModelObjectTest : public ServicesTest {
protected:
    RecordedTotals totals;
};

TEST_F(YearModelObjectTest, MonthsByNameInAnyCaseAndAccents)
{
    totals.categories[{7, 3, 2024}] = Amounts(MontantSet(0, 50, 0), MontantSet(0, 0, 12.5));
    ZEBBilanYearModelObject year(nullptr, totals, 7, 2024);
    EXPECT_EQ(year.PropertyText(kCPPropertyName), PString("2024"));
    EXPECT_EQ(year.Property(kCPPropertyIndex).AsText(), PString("2024"));
    EXPECT_EQ(year.Property('Anne').AsText(), PString("2024"));
    SInt32 count = 0;
    ASSERT_TRUE(year.CountElements('MoiB', count));
    EXPECT_EQ(count, 12);

    const char* names[] = {"Mars", "mars", "MARS", "mArS"};
    for (const char* name : names) {
        CPModelObjectPtr month;
        ASSERT_TRUE(year.GetElementByName('MoiB', PString(name), month)) << name;
        EXPECT_EQ(month->Property(kCPPropertyIndex).AsText(), PString("3"));
        EXPECT_EQ(month->GetClassCode(), OSType('MoiB'));
        EXPECT_EQ(Number(*month, 'drpT'), 62.5);
    }
    CPModelObjectPtr month;
    ASSERT_TRUE(year.GetElementByName('MoiB', PString("FEVRIER"), month));   // accents ignored
    EXPECT_EQ(month->PropertyText(kCPPropertyName), PString::FromUTF8("Février"));
    EXPECT_FALSE(year.GetElementByName('MoiB', PString("Marsupial"), month));
    EXPECT_FALSE(year.GetElementByName('MoiB', PString(""), month));
    EXPECT_FALSE(year.GetElementByName('MoiF', PString("mars"), month));   // not a month of this report
    EXPECT_FALSE(year.GetElement('MoiB', 13, month));
    EXPECT_FALSE(year.GetElement('MoiB', 0, month));
}

TEST_F(YearModelObjectTest, MonthFiguresComeFromTheTotalsWhenAsked)
{
    totals.filters[{4, 12, 2023}] = Amounts(MontantSet(1, 2, 3), MontantSet(4, 5, 6));
    ZEBFiltresYearModelObject year(nullptr, totals, 4, 2023);
    CPModelObjectPtr december;
    ASSERT_TRUE(year.GetElement('MoiF', 12, december));
    EXPECT_EQ(totals.asked, std::vector<std::string>{"filter 4 12/2023"});
    EXPECT_EQ(december->Property('Mois').AsText(), PString("12"));
    EXPECT_EQ(december->Property('Anne').AsText(), PString("2023"));
    CPModelObjectPtr dep;
    ASSERT_TRUE(december->GetPropertyObject('drpD', dep));
    EXPECT_EQ(Number(*dep, 'pepT'), 6.0);
    // The node keeps the figures it was made with.
    totals.filters[{4, 12, 2023}] = ExtMontantSet();
    EXPECT_EQ(Number(*december, 'drpT'), 21.0);
}

TEST_F(YearModelObjectTest, BudgetMonthReadsAndStoresTheBudget)
{
    totals.budgets[{2, 5, 2024}] = 300.0;
    ZEBBudgetYearModelObject year(nullptr, totals, 2, 2024);
    EXPECT_EQ(year.GetClassCode(), OSType('AnnD'));
    CPModelObjectPtr may;
    ASSERT_TRUE(year.GetElementByName('MoiD', PString("mai"), may));
    EXPECT_EQ(totals.asked, std::vector<std::string>{"poste 2 5/2024"});
    EXPECT_EQ(Number(*may, 'Bdgt'), 300.0);
    EXPECT_TRUE(may->SetProperty('Bdgt', CPModelValue::Text(PString("450,25"))));
    EXPECT_DOUBLE_EQ((totals.budgets[{2, 5, 2024}]), 450.25);
    EXPECT_FALSE(may->SetProperty('Bdgt', CPModelValue::Text(PString("n/a"))));
    EXPECT_FALSE(may->SetProperty('drpT', CPModelValue::Number(1)));
    EXPECT_DOUBLE_EQ((totals.budgets[{2, 5, 2024}]), 450.25);
}

}  // namespace
