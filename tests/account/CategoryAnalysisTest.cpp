// The category guesser and its analysis: which operations count, the scores, the
// buckets' month names and merges, and the analysis file.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEBCategoryAnalysis.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/streams/CPTabCrStream.h"

namespace {

class CategoryAnalysisTest : public AccountTest {
protected:
    std::unique_ptr<ZEB3Compte> account = Create();
    const double weights[5] = {1, 1, 1, 1, 1};

    CPResID AddCategory(const char* name, UInt8 type)
    {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = type;
        PString text = PString::FromUTF8(name);
        CPResID id = account->GetCategories()->UniqueID();
        account->GetCategories()->AddRecord(id, text, cat, nullptr);
        return id;
    }
    CPResID AddMode(const char* name)
    {
        Mode mode{};
        PString text = PString::FromUTF8(name);
        CPResID id = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(id, text, mode, nullptr);
        return id;
    }
    UInt32 Add(const char* label, double amount, CPDate date, CPResID cat, CPResID mode)
    {
        Operation op = MakeOperation(label, amount, kOpEngage, date);
        op.categorie = cat;
        op.mode = mode;
        op.mois = CPMonth(CPGetMonth(date));
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
};

}  // namespace

TEST_F(CategoryAnalysisTest, OnlySmallEverydayOperationsOfTheYearCountAndScoresUseTheMonthCaps)
{
    CPResID food = AddCategory("Alimentaire", 1);
    CPResID leisure = AddCategory("loisirs", 1);     // names compare without case
    CPResID salary = AddCategory("Salaire", 1);
    CPResID cb = AddMode("CB");
    CPResID transfer = AddMode("Virement");
    // Today is 10/02/2024: the window starts 10/02/2023.
    Add("Marché", -20, CPMakeDate(5, 3, 2023), food, cb);
    Add("Marché", -30, CPMakeDate(5, 12, 2023), food, cb);
    Add("Cinéma", -12, CPMakeDate(5, 1, 2024), leisure, AddMode("Chèque"));
    Add("Trop cher", -200, CPMakeDate(5, 3, 2023), leisure, cb);
    Add("Par virement", -10, CPMakeDate(5, 3, 2023), leisure, transfer);
    Add("Hors liste", -10, CPMakeDate(5, 3, 2023), salary, cb);
    Add("Trop vieux", -10, CPMakeDate(5, 1, 2023), leisure, cb);

    TestCategoriesStats candidates;
    GuessCategories(*account, true, CPMakeDate(5, 3, 2024), candidates, nullptr, weights);
    ASSERT_EQ(candidates.GetCount(), 2u);
    TestCategoriesStat first = candidates.GetItem(1);
    EXPECT_EQ(first.categorie, food);
    EXPECT_EQ(+first.sameDayOfMonth, 2u);
    EXPECT_EQ(+first.sameMonth, 1u);
    // March: the month counts with cap 15 and weight 4.
    double dayWeekKind = 2.0 / 12 + first.sameDayOfWeek / 10.0 + first.sameKindOfDay / 10.0;
    EXPECT_NEAR(first.score, dayWeekKind + 1.0 / 15, 1e-9);
    EXPECT_EQ(candidates.GetItem(2).categorie, leisure);

    // December: the special month's weight (here 0) and cap 10.
    const double noSpecial[5] = {1, 1, 1, 1, 0};
    GuessCategories(*account, true, CPMakeDate(5, 12, 2024), candidates, nullptr, noSpecial);
    ASSERT_GE(candidates.GetCount(), 1u);
    TestCategoriesStat dec = candidates.GetItem(1);
    EXPECT_EQ(dec.categorie, food);
    EXPECT_EQ(+dec.sameMonth, 1u);
    EXPECT_NEAR(dec.score, 2.0 / 12 + dec.sameDayOfWeek / 10.0 + dec.sameKindOfDay / 10.0, 1e-9);

    // Income categories are a different question.
    GuessCategories(*account, false, CPMakeDate(5, 3, 2024), candidates, nullptr, weights);
    EXPECT_EQ(candidates.GetCount(), 0u);
}

TEST_F(CategoryAnalysisTest, BucketsNameTheMonthsAndMergeEqualLines)
{
    CPResID food = AddCategory("Alimentaire", 1);
    CPResID cb = AddMode("CB");
    Add("Loyer Mars", -100, CPMakeDate(15, 3, 2023), food, cb);
    Add("Loyer Avril", -100, CPMakeDate(15, 4, 2023), food, cb);
    Add("Avance Mai", -100, CPMakeDate(15, 4, 2023), food, cb);

    CPHandleStream out;
    CPTabCrStream report(out, true);
    TestCategoriesStats candidates;
    GuessCategories(*account, true, CPMakeDate(15, 6, 2024), candidates, &report, weights);
    std::string text(*out.GetHandle(), GetHandleSize(out.GetHandle()));
    // Same day of the month: the two rents merge as one line counted twice; May after
    // April is MOIS+.
    EXPECT_NE(text.find("Loyer MOIS\t2\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Avance MOIS+\t1\r"), std::string::npos) << text;
    ASSERT_EQ(candidates.GetCount(), 1u);
    EXPECT_EQ(+candidates.GetItem(1).sameDayOfMonth, 3u);
}

TEST_F(CategoryAnalysisTest, AnalysisWritesOneRowPerWeightCombination)
{
    CPResID food = AddCategory("Alimentaire", 1);
    CPResID cb = AddMode("CB");
    Add("Marché", -20, CPMakeDate(5, 3, 2023), food, cb);
    Add("Marché", -20, CPMakeDate(5, 4, 2023), food, cb);
    services.ExpectSaveFile(Path("Analyse.txt"));
    AnalyseCategories(*account);
    std::string text = folder.Read("Analyse.txt");
    size_t lines = 0;
    for (char c : text)
        lines += c == '\r';
    EXPECT_EQ(lines, 3126u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.substr(0, text.find('\r')),
              "sameDayOfMonth\tsameDayOfWeek\tsameDayKindOfWeek\tsameMonth\tsameSpecialMonth\tecart type\t"
              "pos moyenne\tpos maximum\tgood answers\tgood 3 answers\tanswers");
    size_t second = text.find('\r') + 1;
    EXPECT_EQ(text.substr(second, text.find('\r', second) - second),
              "0,10\t0,10\t0,10\t0,10\t0,10\t0,00\t1,00\t0,00\t2,00\t2,00\t2");
}
