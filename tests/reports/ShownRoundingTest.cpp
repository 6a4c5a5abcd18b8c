// Whole figures in every group report: -4,50 and -42,50 of one category and one
// allocation show the same text in the category, allocations and cross reports and in
// the detail of the cell, halves rounded away from zero.
#include <functional>
#include <tuple>

#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserAffectations.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBilanCroise.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

class ShownRoundingTest : public ReportsGroupTest {
protected:
    ResID loisirs = 0, cadeaux = 0, voyage = 0, fete = 0;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        loisirs = AddGroupCategory("Loisirs", 1, 0);
        cadeaux = AddGroupCategory("Cadeaux", 1, 0);
        voyage = AddGroupAllocation("Voyage");
        fete = AddGroupAllocation("Fête");
        AddIn(12, -4.5, "Loisirs", "Voyage");
        AddIn(13, -42.5, "Cadeaux", "Fête");
    }
    ResID AddGroupAllocation(const char* name)
    {
        Affectation aff;
        Affectation::Init(aff);
        PString text = PString::FromUTF8(name);
        const ResID id = G().GetAffectations()->UniqueID();
        G().GetAffectations()->AddRecord(id, text, aff, nullptr);
        return id;
    }
    void AddIn(int day, double amount, const char* category, const char* allocation)
    {
        const UInt32 id = Add(a, day, 3, "x", category, false, amount, kOpPointe);
        Operation op;
        a->GetOperation(id, op);
        Affectation aff;
        Affectation::Init(aff);
        PString text = PString::FromUTF8(allocation);
        CPResourceSet* set = a->GetAffectations();
        if (!set->ExistsNamed(text))
            set->Add(set->UniqueID(), text, &aff, sizeof aff, nullptr);
        op.affectation = set->IdByName(text);
        a->ModifyOperation(id, op);
    }
    static SInt16 TotalColumn(CPTable& table)
    {
        CPTableHeader* columns = table.GetColumnHeader();
        for (SInt16 c = 1; c <= columns->Count(); ++c) {
            Str255 title = {};
            UInt8 style = 0;
            CPRGBColor colour{};
            columns->GetTitle(c, title, style, colour);
            if (U(title) == "Total")
                return c;
        }
        return 0;
    }
    static std::string Cell(CPTable& table, SInt16 row, SInt16 column)
    {
        table.Changed();
        Str255 text = {};
        CPRGBColor colour{};
        UInt8 style = 0, alignment = 0;
        table.PrepareRow(row);
        table.GetCellText(row, column, 1, text, colour, style, alignment);
        table.FinishRow(row);
        return U(text);
    }
};

TEST_F(ShownRoundingTest, HalvesRoundAwayFromZeroInEveryReport)
{
    const CPMonthPeriod march(3, 2024, 3, 2024);
    ZEBUserBilan bilan(&G(), 0, G().GetCategories(), false);
    bilan.GetPeriod() = march;
    bilan.PeriodChangeSteps(false);
    ZEBUserAffectations affectations(&G(), false);
    affectations.GetPeriod() = march;
    affectations.PeriodChangeSteps(false);
    ZEBUserBilanCroise croise(&G(), false);
    croise.GetPeriod() = march;
    croise.PeriodChangeSteps(false);

    // Each report's "Total" cell of the record's row.
    using Shown = std::function<std::string(ResID category, ResID allocation)>;
    const std::tuple<const char*, Shown> reports[] = {
        {"Bilan par catégories",
         [&](ResID category, ResID) {
             return Cell(bilan.GetTable(), bilan.GetRows().IdToEntry(category), TotalColumn(bilan.GetTable()));
         }},
        {"Bilan par affectations",
         [&](ResID, ResID allocation) {
             return Cell(affectations.GetTable(), affectations.GetRows().IdToEntry(allocation),
                         TotalColumn(affectations.GetTable()));
         }},
        {"Bilan croisé",
         [&](ResID category, ResID allocation) {
             SInt16 column = 0, row = 0;
             croise.GetTable().CellOf(category, allocation, column, row);
             return Cell(croise.GetTable(), row, column);
         }},
    };
    for (const auto& [name, shown] : reports) {
        EXPECT_EQ(shown(loisirs, voyage), "-5") << name;
        EXPECT_EQ(shown(cadeaux, fete), "-43") << name;
    }
}

// The report decimals changed while the report is open: its figures at once, not the
// values rounded to the former decimals.
TEST_F(ShownRoundingTest, AChangeOfTheReportDecimalsShowsAtOnce)
{
    ZEBUserBilan bilan(&G(), 0, G().GetCategories(), false);
    bilan.GetPeriod() = CPMonthPeriod(3, 2024, 3, 2024);
    bilan.PeriodChangeSteps(false);
    bilan.SetUpWindow(nullptr);   // shown in its own window
    CPTable& table = bilan.GetTable();
    const SInt16 row = bilan.GetRows().IdToEntry(loisirs), column = TotalColumn(table);
    const auto shown = [&] {
        Str255 text = {};
        CPRGBColor colour{};
        UInt8 style = 0, alignment = 0;
        table.PrepareRow(row);
        table.GetCellText(row, column, 1, text, colour, style, alignment);
        const double value = table.GetCellValue(row, column, 1, colour, style, alignment);
        table.FinishRow(row);
        return std::pair(U(text), value);
    };
    EXPECT_EQ(shown(), std::pair(std::string("-5"), -5.0));
    G().SetReportDecimals(2);
    EXPECT_EQ(shown(), std::pair(std::string("-4,50"), -4.5));
}

} // namespace
