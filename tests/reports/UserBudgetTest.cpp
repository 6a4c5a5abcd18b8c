// The group budget over the fixture group: the budget item "Courses" holds Alimentation
// (-140 in January, A1 and B1; -30 in February, A2) with -100 budgeted in January and
// February; "Loisirs" holds nothing. Its grid, entry field, formulas, undoable actions,
// clipboard, notes and settings.
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/CPPlatformBridges.h"
#include "storage/MacResourceStorage.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "reports/details/ZEBUserBudgetDetailFilter.h"
#include "reports/group/ZEBBudgetAction.h"
#include "reports/group/ZEBUserBudget.h"
#include "reports/group/ZEBUserPostesListe.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/support/TextMenuBar.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"
#include "ui/views/CPView.h"

namespace {

class UserBudgetTest : public ReportsGroupTest {
protected:
    TextMenuBar menuBar;
    std::unique_ptr<ZEBUserBudget> budget;
    std::unique_ptr<ZEBTableView> view;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 800, 600, 0};
    std::unique_ptr<ZEBUserBudgetTextField> field;
    ResID courses = 0, loisirs = 0;
    using Texts = std::vector<std::string>;

    void SetUp() override
    {
        ReportsGroupTest::SetUp();
        ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Alimentation"), P("Courses"), true));
        courses = G().GetPostes()->IdByName(P("Courses"));
        loisirs = G().GetPostes()->UniqueID();
        Str255 name = {};
        P("Loisirs").CopyTo(name);
        G().GetPostes()->AddWithItems(loisirs, name, Poste(), CPArray_T<BudgetItem>(), nullptr);
        T().SetBudgetAmount(courses, 1, 2024, -100);
        T().SetBudgetAmount(courses, 2, 2024, -100);
        budget = std::make_unique<ZEBUserBudget>(&G(), true);
        view = std::make_unique<ZEBTableView>(budget.get(), &budget->GetTable(), nullptr, 0, nullptr, nullptr,
                                              budget->GetReportTopLeft(), &budget->GetColumns(), &budget->GetRows(),
                                              nullptr, nullptr, 1, 0, 0, 800, 400, 0);
        view->CreateSubViews();
        budget->SetTableView(view.get());
        view->SetSelection(view->NewSelection());
        field = std::make_unique<ZEBUserBudgetTextField>(*budget, nullptr, &host, 5, 10, 10, 200, 22, 0);
        SetPeriod(1, 3);
        budget->SetDisplayMode(1);
    }
    void TearDown() override
    {
        field.reset();
        budget->SetTableView(nullptr);
        view.reset();
        budget.reset();
        ReportsGroupTest::TearDown();
    }
    static PString P(const char* text) { return PString::FromUTF8(text); }
    void SetPeriod(SInt16 first, SInt16 last)
    {
        budget->GetPeriod() = CPMonthPeriod(UInt16(first), 2024, UInt16(last), 2024);
        budget->PeriodChangeSteps(false);
    }
    // The texts of one row (items, then Total and Cumul) for one value line.
    Texts Row(SInt16 row, SInt16 line)
    {
        return GridRow(*budget, row, line);
    }
    double Value(SInt16 row, SInt16 column, SInt16 line)
    {
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = kCPAlignLeft;
        budget->GetTable().PrepareRow(row);
        return budget->GetTable().GetCellValue(row, column, line, colour, style, alignment);
    }
    // Selects view cells {column, row}.
    void Select(std::initializer_list<std::pair<SInt16, SInt16>> cells)
    {
        std::vector<CPTableSelectionItem> items;
        for (auto [column, row] : cells)
            items.push_back({column, row});
        view->GetSelection()->Clear();
        view->GetSelection()->SetItems(items, items.front());
        budget->TableSelectionChanged();
    }
    std::string FieldText()
    {
        PString text;
        field->GetText(text, 255);
        return text.ToUTF8();
    }
    double Amount(ResID item, SInt16 month) { return T().GetBudgetAmount(item, month, 2024); }
    std::string Formula(ResID item, SInt16 month)
    {
        PosteExtraItem extra;
        if (!G().GetBudgetExtra(item, UInt16(month), 2024, extra))
            return "(none)";
        return PString(extra.formula).ToUTF8();
    }
    bool Run(CPCommand command) { return budget->RunCommand(command); }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(budget->GetCommandState(command, enabled, marked));
        return enabled;
    }
    std::string UndoText()
    {
        bool enabled = false, marked = false;
        budget->GetUndoHandler().GetCommandState(11, enabled, marked);
        return menuBar.texts[11];
    }
    void Clipboard(const std::string& text) { services.PasteboardPut(CPPasteboardTypeName('TEXT'), text); }
};

TEST_F(UserBudgetTest, ModeOneShowsRealisedBudgetedAndTheDifference)
{
    budget->SetShowAverage(true);
    Texts titles;
    for (SInt16 c = 1; c <= budget->GetColumns().Count(); ++c) {
        Str255 text = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        budget->GetColumns().GetTitle(c, text, style, colour);
        titles.push_back(U(text));
    }
    EXPECT_EQ(titles, (Texts{"Janvier 24", "Février 24", "Mars 24", "Total", "Moyenne"}));
    Texts rows;
    for (SInt16 r = 1; r <= budget->GetRows().Count(); ++r) {
        Str255 text = {};
        UInt8 style = 0;
        CPRGBColor colour{0, 0, 0};
        budget->GetRows().GetTitle(r, text, style, colour);
        rows.push_back(U(text));
    }
    EXPECT_EQ(rows, (Texts{"Courses", "Loisirs", "Total", "Cumul"}));
    EXPECT_EQ(Row(1, 1), (Texts{"-140", "-30", "", "-170", "-57"}));
    EXPECT_EQ(Row(1, 2), (Texts{"-100", "-100", "", "-200", "-67"}));
    EXPECT_EQ(Row(1, 3), (Texts{"-40", "70", "", "30", "10"}));
    EXPECT_EQ(Row(2, 1), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(Row(3, 3), (Texts{"-40", "70", "", "30", "10"}));   // Total
    EXPECT_EQ(Row(4, 1), (Texts{"-140", "-170", "-170", "", ""}));   // Cumul: months only
    // The average keeps its decimals; only the number format rounds it.
    EXPECT_NEAR(Value(1, 5, 1), -170.0 / 3, 1e-9);
    EXPECT_NEAR(Value(1, 5, 2), -200.0 / 3, 1e-9);
    // Line names and symbols of mode 1.
    Str255 name = {};
    CPRGBColor colour{0, 0, 0};
    budget->GetTable().GetLineName(3, name, colour);
    EXPECT_EQ(U(name), "Ecart");
    EXPECT_EQ(budget->GetTable().GetLineSymbol(2, colour), 'B');
    EXPECT_EQ(view->GetNbOfLines(), 3);
}

TEST_F(UserBudgetTest, InDollarsTheCellsConvertAsTheReportDoes)
{
    budget->SetCurrency('USD ');
    budget->GetTable().Changed();
    EXPECT_NEAR(Value(1, 1, 1), -155.56, 1e-9);   // -140 / 0.9
    EXPECT_DOUBLE_EQ(Value(1, 1, 1), budget->ConvertFromReference(-140));
    EXPECT_DOUBLE_EQ(Value(1, 1, 2), budget->ConvertFromReference(-100));
    EXPECT_DOUBLE_EQ(Value(1, 4, 2), budget->ConvertFromReference(-200));
    EXPECT_NEAR(Value(1, 1, 3), Value(1, 1, 1) - Value(1, 1, 2), 1e-9);
    EXPECT_DOUBLE_EQ(Value(2, 1, 1), 0);
}

TEST_F(UserBudgetTest, OtherModesAreTheMonthReportsModes)
{
    struct Case {
        CPCommand command;
        SInt16 mode, lines, line;
        Texts courses;
    };
    const Case cases[] = {
        {9100, 2, 1, 1, {"-140", "-30", "", "-170"}},
        {9101, 3, 2, 1, {"-140", "-30", "", "-170"}},
        {9102, 4, 3, 1, {"", "-30", "", "-30"}},     // planned
        {9102, 4, 3, 3, {"-140", "", "", "-140"}},   // reconciled
        {9103, 5, 2, 2, {"", "", "", ""}},           // the year before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(budget->GetBudgetMode(), c.mode);
        EXPECT_EQ(view->GetNbOfLines(), c.lines);
        bool enabled = false, marked = false;
        budget->GetCommandState(c.command, enabled, marked);
        EXPECT_TRUE(marked);
        budget->GetCommandState(3703, enabled, marked);
        EXPECT_FALSE(marked);
        EXPECT_EQ(Row(1, c.line), c.courses);
    }
}

TEST_F(UserBudgetTest, HiddenCommittedAmountsEmptyTheirLineAndCumulTotalsOpenNothing)
{
    ASSERT_TRUE(Run(9102));        // "Prévu, Engagé, Pointé"
    ASSERT_TRUE(Run(1901));        // committed hidden
    budget->SetShowAverage(true);
    EXPECT_EQ(Row(1, 2), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(Row(4, 1), (Texts{"", "-30", "-30", "", ""}));
    EXPECT_EQ(budget->GetTable().NewCellFilter(4, 4, 1, 0), nullptr);
    EXPECT_EQ(budget->GetTable().NewCellFilter(4, 5, 1, 0), nullptr);
    // A figure opens the operations behind it.
    ASSERT_TRUE(Run(1903));
    ASSERT_TRUE(Run(3703));
    auto filter = budget->GetTable().NewCellFilter(1, 1, 1, 0);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(Labels(dynamic_cast<ZEBUserDetailFilter&>(*filter)), (Texts{"A1", "B1"}));
    auto all = budget->GetTable().NewCellFilter(3, 4, 1, 0);   // Total line, Total column
    ASSERT_NE(all, nullptr);
    EXPECT_NEAR(Sum(dynamic_cast<ZEBUserDetailFilter&>(*all)), -170, 1e-9);
}

TEST_F(UserBudgetTest, CellsMapToItemMonthAndYear)
{
    SetPeriod(11, 12);
    budget->GetPeriod() = CPMonthPeriod(11, 2023, 2, 2024);
    budget->PeriodChangeSteps(false);
    struct Case {
        SInt16 row, column, shift;
        bool ok;
        SInt16 month, year;
        ResID item;
    };
    const Case cases[] = {
        {1, 1, 0, true, 11, 2023, courses}, {2, 3, 0, true, 1, 2024, loisirs}, {3, 4, 0, true, 2, 2024, 0},
        {1, 5, 0, false, 3, 2024, courses}, {4, 1, 0, false, 0, 0, 0},          {1, 2, -1, true, 12, 2022, courses},
    };
    for (const Case& c : cases) {
        SInt16 month = 0, year = 0;
        ResID item = -1;
        EXPECT_EQ(budget->CellToBudgetKey(c.row, c.column, c.shift, month, year, item), c.ok);
        if (c.ok || c.row <= 3) {
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(year, c.year);
            EXPECT_EQ(item, c.item);
        }
    }
}

TEST_F(UserBudgetTest, TheEntryFieldShowsTheSelectionsAmountOrFormula)
{
    Select({{1, 1}, {2, 1}});   // Courses January and February
    EXPECT_EQ(FieldText(), "-100,00");
    Select({{1, 1}, {1, 2}});   // Courses and Loisirs in January
    EXPECT_EQ(FieldText(), "");
    Select({{3, 1}});
    ASSERT_TRUE(budget->ApplyText(P("Réalisé()-5")));
    Select({{3, 1}});
    EXPECT_EQ(FieldText(), "Réalisé()-5");
}

TEST_F(UserBudgetTest, ApplyStoresAmountsAndKeepsOnlyRealFormulas)
{
    Select({{3, 1}});   // Courses March
    ASSERT_TRUE(budget->ApplyText(P("100")));
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 100);
    EXPECT_EQ(Formula(courses, 3), "(none)");
    ASSERT_TRUE(budget->ApplyText(P("-100")));
    EXPECT_DOUBLE_EQ(Amount(courses, 3), -100);
    EXPECT_EQ(Formula(courses, 3), "-100");
    ASSERT_TRUE(budget->ApplyText(P("100")));   // a plain number drops the formula
    EXPECT_EQ(Formula(courses, 3), "");
    Select({{1, 1}});
    ASSERT_TRUE(budget->ApplyText(P("Budgété()*2")));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -200);
    ASSERT_TRUE(budget->ApplyText(P("Réalisé()")));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -140);
    EXPECT_EQ(Formula(courses, 1), "Réalisé()");
    // "Effacer": 0 and no formula.
    Select({{1, 1}, {3, 1}});
    ASSERT_TRUE(Run(15));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), 0);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 0);
    EXPECT_EQ(Formula(courses, 3), "");
}

TEST_F(UserBudgetTest, TheTotalLineAndMonthsPastThePeriodAreNeverWritten)
{
    const SInt16 extrasBefore = G().GetPostesExtra()->Count();
    Select({{1, 3}, {4, 1}});   // the Total line in January, the Total column of Courses
    budget->ApplyText(P("-5*2"));
    EXPECT_EQ(G().GetPostesExtra()->Count(), extrasBefore);   // no record under item 0
    EXPECT_FALSE(G().GetPostesExtra()->Exists(0));
    EXPECT_DOUBLE_EQ(Amount(courses, 4), 0);
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -100);
}

TEST_F(UserBudgetTest, AFormulaErrorStopsTheWalkAndOneUndoRestores)
{
    // March divides by nothing realised: January and February stay changed, Loisirs
    // is never reached.
    Select({{1, 1}, {2, 1}, {3, 1}, {1, 2}});
    services.ExpectAlert("Erreur de formule");
    ASSERT_TRUE(budget->ApplyText(P("Budgété()/Réalisé()*1000")));
    services.VerifyAllConsumed();
    EXPECT_NEAR(Amount(courses, 1), -100.0 / -140 * 1000, 1e-9);
    EXPECT_NEAR(Amount(courses, 2), -100.0 / -30 * 1000, 1e-9);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 0);
    EXPECT_EQ(Formula(loisirs, 1), "(none)");
    ASSERT_TRUE(Run(11));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -100);
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -100);
    EXPECT_EQ(Formula(courses, 1), "(none)");

    services.ExpectAlert("Erreur de formule");
    Select({{1, 1}, {2, 1}, {3, 1}});
    budget->ApplyText(P("Réalisé*("));
    services.VerifyAllConsumed();
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().rfind("Erreur", 0), 0u) << services.messages.back();
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -100);
}

namespace {

std::string GroupFilePath(ZEBUserPreferences& group)
{
    auto* storage = dynamic_cast<MacResourceStorage*>(group.GetResourceStorage());
    return storage ? CPGetResFilePath(ResFileRefNum(storage->GetRefNum())) : std::string();
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How many times the body rewrote the group file.
int Rewrites(ZEBUserPreferences& group, const std::function<void()>& body)
{
    const std::string path = GroupFilePath(group);
    const size_t slash = path.rfind('/');
    EXPECT_NE(slash, std::string::npos);
    const std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // A store renames a whole file over it, or writes it in place (one writing close).
    EXPECT_GE(::inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    body();
    int count = 0;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name)
                ++count;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    ::close(fd);
    return count;
}

} // namespace

TEST_F(UserBudgetTest, AnActionItsUndoAndItsRedoEachRewriteTheGroupFileOnce)
{
    ASSERT_FALSE(GroupFilePath(G()).empty());
    Select({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}});
    EXPECT_EQ(Rewrites(G(), [&] { ASSERT_TRUE(budget->ApplyText(P("Budgété()-10"))); }), 1);
    EXPECT_EQ(Row(1, 2), (Texts{"-110", "-110", "-10", "-230"}));
    EXPECT_EQ(Formula(loisirs, 3), "Budgété()-10");
    EXPECT_EQ(Rewrites(G(), [&] { ASSERT_TRUE(Run(11)); }), 1);
    EXPECT_EQ(Row(1, 2), (Texts{"-100", "-100", "", "-200"}));
    EXPECT_EQ(Formula(loisirs, 3), "(none)");
    EXPECT_EQ(Rewrites(G(), [&] { ASSERT_TRUE(Run(11)); }), 1);
    EXPECT_DOUBLE_EQ(Amount(loisirs, 2), -10);
    // Copy to the months after, and a pasted column.
    Select({{1, 1}});
    EXPECT_EQ(Rewrites(G(), [&] { ASSERT_TRUE(Run(3708)); }), 1);
    EXPECT_EQ(Row(1, 2), (Texts{"-110", "-110", "-110", "-330"}));
    Select({{1, 0}});
    Clipboard("Janvier 24\r-10\r-20");
    EXPECT_EQ(Rewrites(G(), [&] { ASSERT_TRUE(Run(kZEBBudgetPasteCommand)); }), 1);
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -10);
    EXPECT_DOUBLE_EQ(Amount(loisirs, 1), -20);
}

TEST_F(UserBudgetTest, AnApplyLeavesTheFileTheCellByCellWritesLeaveAndKeepsTheNotes)
{
    // February of Courses has a note and no formula.
    PosteExtraItem noted;
    PosteExtraItem::InitMonth(noted, 2, 2024);
    noted.note = 77;
    G().SetBudgetExtra(courses, 2, 2024, noted);
    Select({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}});
    ASSERT_TRUE(budget->ApplyText(P("Budgété()*2")));
    const std::string path = GroupFilePath(G());
    const std::string applied = Bytes(path);
    PosteExtraItem extra;
    ASSERT_TRUE(G().GetBudgetExtra(courses, 2, 2024, extra));
    EXPECT_EQ(extra.note, 77);
    EXPECT_EQ(PString(extra.formula).ToUTF8(), "Budgété()*2");
    ASSERT_TRUE(Run(11));
    ASSERT_TRUE(G().GetBudgetExtra(courses, 2, 2024, extra));
    EXPECT_EQ(extra.note, 77);
    EXPECT_EQ(Formula(courses, 2), "");
    EXPECT_EQ(Formula(courses, 1), "(none)");
    // The same cells written one by one through the group's own calls.
    const PString formula = P("Budgété()*2");
    for (auto [item, month, amount] : {std::tuple{courses, 1, -200.0}, {courses, 2, -200.0}, {courses, 3, 0.0},
                                       {loisirs, 1, 0.0}}) {
        T().SetBudgetAmount(item, SInt16(month), 2024, amount);
        if (!G().GetBudgetExtra(item, UInt16(month), 2024, extra))
            PosteExtraItem::InitMonth(extra, CPMonth(month), 2024);
        extra.formula[0] = UInt8(formula.GetLength());
        std::memcpy(extra.formula + 1, formula.Data() + 1, size_t(formula.GetLength()));
        G().SetBudgetExtra(item, UInt16(month), 2024, extra);
    }
    EXPECT_EQ(Bytes(path), applied);
}

TEST_F(UserBudgetTest, AnApplyTheFileRefusesChangesNoCell)
{
    Select({{1, 1}, {2, 1}, {3, 1}, {1, 2}});
    const std::string path = GroupFilePath(G());
    const std::string before = Bytes(path);
    ASSERT_GT(before.size(), 1000u);
    rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    services.ExpectAlert("ressource");
    const bool posted = budget->ApplyText(P("Budgété()*3"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    services.VerifyAllConsumed();
    EXPECT_FALSE(posted);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -100);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 0);
    EXPECT_EQ(Formula(courses, 1), "(none)");
    EXPECT_EQ(Formula(loisirs, 1), "(none)");
    EXPECT_EQ(Row(1, 2), (Texts{"-100", "-100", "", "-200"}));
    // Nothing to undo; the next apply is written.
    Run(11);
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -100);
    ASSERT_TRUE(budget->ApplyText(P("5")));
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 5);
    EXPECT_NE(Bytes(path), before);
}

TEST_F(UserBudgetTest, AFormulaRefusedAtTheFirstCellLeavesNoStepToUndo)
{
    Select({{1, 1}, {2, 1}});
    for (const char* refused : {"2*(3+", "Inconnue()"}) {
        services.ExpectAlert("Erreur de formule");
        EXPECT_FALSE(budget->ApplyText(P(refused))) << refused;
        services.VerifyAllConsumed();
        EXPECT_EQ(budget->GetUndoHandler().GetAction(), nullptr) << refused;
        EXPECT_DOUBLE_EQ(Amount(courses, 1), -100) << refused;
        EXPECT_DOUBLE_EQ(Amount(courses, 2), -100) << refused;
        EXPECT_EQ(Formula(courses, 1), "(none)") << refused;
    }
}

TEST_F(UserBudgetTest, AFormulaLongerThanTheRecordIsAppliedWholeAndStoredCut)
{
    Select({{1, 1}});
    // 69 and 255 characters: evaluated whole, the record keeps its first 63.
    const std::string group = "(1+1+1+1)";
    for (int groups : {7, 9}) {
        std::string formula = group;
        for (int i = 1; i < groups; ++i)
            formula += "+" + group;
        if (groups == 9)
            formula = "(" + formula + ")*2" + std::string(255 - formula.size() - 4, ' ');
        const size_t length = formula.size();
        EXPECT_TRUE(budget->ApplyText(P(formula.c_str()))) << length;
        services.VerifyAllConsumed();
        EXPECT_DOUBLE_EQ(Amount(courses, 1), groups == 9 ? 72 : 28) << length;
        EXPECT_EQ(Formula(courses, 1), formula.substr(0, 63)) << length;
    }
    const std::string fits = "1+" + std::string(61, '1');   // 63
    EXPECT_TRUE(budget->ApplyText(P(fits.c_str())));
    EXPECT_EQ(Formula(courses, 1), fits);
}

TEST_F(UserBudgetTest, UndoAndRedoOfAnApplyRestoreAmountsAndFormulas)
{
    Select({{3, 1}});
    ASSERT_TRUE(budget->ApplyText(P("-7")));   // March had a formula before the apply
    Select({{1, 1}, {2, 1}, {3, 1}});
    ASSERT_TRUE(budget->ApplyText(P("Budgété()-10")));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -110);
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -110);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), -17);
    EXPECT_EQ(UndoText(), "Annuler Appliquer une formule");
    ASSERT_TRUE(Run(11));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -100);
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -100);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), -7);
    EXPECT_EQ(Formula(courses, 1), "(none)");   // the extra item the apply made is gone
    EXPECT_EQ(Formula(courses, 3), "-7");
    EXPECT_EQ(Row(1, 2), (Texts{"-100", "-100", "-7", "-207"}));
    EXPECT_EQ(UndoText(), "Refaire Appliquer une formule");
    ASSERT_TRUE(Run(11));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -110);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), -17);
    EXPECT_EQ(Formula(courses, 1), "Budgété()-10");
}

TEST_F(UserBudgetTest, CopyToTheLastMonthStopsAtThePeriodsEnd)
{
    SetPeriod(1, 12);
    Select({{1, 1}});
    ASSERT_TRUE(Run(3708));
    auto* action = dynamic_cast<ZEBBudgetAction*>(budget->GetUndoHandler().GetAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->CountChanges(), 11u);
    for (SInt16 m = 2; m <= 12; ++m)
        EXPECT_DOUBLE_EQ(Amount(courses, m), -100) << m;
    EXPECT_DOUBLE_EQ(T().GetBudgetAmount(courses, 1, 2025), 0);
    EXPECT_EQ(UndoText(), "Annuler Copier");
    ASSERT_TRUE(Run(11));
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -100);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 0);
    EXPECT_DOUBLE_EQ(Amount(courses, 12), 0);
}

TEST_F(UserBudgetTest, CopyCarriesTheFormulaAndCopyBackFromTheFirstMonthDoesNothing)
{
    Select({{1, 1}});
    ASSERT_TRUE(Run(3705));
    EXPECT_EQ(budget->GetUndoHandler().GetAction(), nullptr);
    ASSERT_TRUE(budget->ApplyText(P("-60*2")));
    ASSERT_TRUE(Run(3707));   // to February, which has no extra item
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -120);
    EXPECT_EQ(Formula(courses, 2), "-60*2");
    Select({{3, 1}});
    ASSERT_TRUE(budget->ApplyText(P("-1+1")));
    Select({{2, 2}});                    // Loisirs February, no formula
    ASSERT_TRUE(Run(3707));              // Loisirs March gets nothing extra
    EXPECT_EQ(Formula(loisirs, 3), "(none)");
    Select({{3, 1}});
    ASSERT_TRUE(Run(3705));              // March's formula onto February
    EXPECT_EQ(Formula(courses, 2), "-1+1");
    ASSERT_TRUE(Run(11));
    EXPECT_EQ(Formula(courses, 2), "-60*2");
}

TEST_F(UserBudgetTest, PasteFitsTheSelectionsShape)
{
    // A whole column: the title line skipped, then one line per row.
    view->GetSelection()->Clear();
    view->GetSelection()->SelectColumn(1, 0);
    Clipboard("Janvier 24\r-10\r-20");
    EXPECT_TRUE(Enabled(14));
    ASSERT_TRUE(Run(14));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), -10);
    EXPECT_DOUBLE_EQ(Amount(loisirs, 1), -20);
    EXPECT_EQ(UndoText(), "Annuler Copier");
    // One number into one cell.
    Select({{2, 2}});
    Clipboard("35,5");
    ASSERT_TRUE(Run(14));
    EXPECT_DOUBLE_EQ(Amount(loisirs, 2), 35.5);
    EXPECT_DOUBLE_EQ(Amount(loisirs, 1), -20);
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -100);
    // A whole row: the title field skipped; a field that is no number is skipped, and
    // fields beyond the period are dropped.
    view->GetSelection()->Clear();
    view->GetSelection()->SelectRow(1, 0);
    Clipboard("Courses\t1\tx\t3\t4\t5\t6\t7");
    ASSERT_TRUE(Run(14));
    EXPECT_DOUBLE_EQ(Amount(courses, 1), 1);
    EXPECT_DOUBLE_EQ(Amount(courses, 2), -100);
    EXPECT_DOUBLE_EQ(Amount(courses, 3), 3);
    EXPECT_DOUBLE_EQ(Amount(courses, 4), 0);
    // Two fields into one cell: a beep, nothing set, no action kept.
    Select({{3, 2}});
    Clipboard("1\t2");
    const int beeps = services.beeps;
    ASSERT_TRUE(Run(14));
    EXPECT_EQ(services.beeps, beeps + 1);
    EXPECT_DOUBLE_EQ(Amount(loisirs, 3), 0);
    EXPECT_EQ(budget->GetUndoHandler().GetAction(), nullptr);
    // A formula is never evaluated.
    Select({{3, 2}});
    Clipboard("Budgété()*2");
    ASSERT_TRUE(Run(14));
    EXPECT_DOUBLE_EQ(Amount(loisirs, 3), 0);
}

TEST_F(UserBudgetTest, NotesBelongToOneSelectedBudgetCell)
{
    EXPECT_EQ(ZEBBudgetNoteKey(3, 2024), 259075u);
    Select({{1, 1}, {2, 1}});
    EXPECT_FALSE(Enabled(3712));
    EXPECT_FALSE(Enabled(3713));
    EXPECT_FALSE(Enabled(3711));
    Select({{3, 1}});
    EXPECT_TRUE(Enabled(3712));
    EXPECT_TRUE(Enabled(3713));
    EXPECT_EQ(budget->CellNoteTitle(courses, 3, 2024).ToUTF8(), "Courses-Mars 24");
    ZEBSmallNote note;
    note.text = "Anniversaire";
    ASSERT_TRUE(G().SetSmallNote(kZEBBudgetNoteKind, courses, 259075, note, ZEBSmallNoteInfos()));
    EXPECT_TRUE(budget->HasCellNote(1, 3));
    EXPECT_FALSE(budget->HasCellNote(1, 2));
    EXPECT_FALSE(budget->HasCellNote(3, 3));
    ASSERT_TRUE(Run(3713));
    EXPECT_FALSE(budget->HasCellNote(1, 3));
}

TEST_F(UserBudgetTest, BackspaceIsSwallowedAndTheSettingsComeBackSane)
{
    EXPECT_TRUE(budget->HandleKey(8, 0));
    EXPECT_FALSE(budget->HandleKey('a', 0));
    ASSERT_TRUE(Run(9104));
    budget->SetShowAverage(true);
    field.reset();
    budget->SetTableView(nullptr);
    view.reset();
    budget.reset();   // written back
    ZEBUserBudgetPrefs stored;
    G().GetBudgetPrefs(stored);
    EXPECT_EQ(stored.displayMode, 6);
    EXPECT_EQ(stored.showObjectifs, 1);
    EXPECT_EQ(stored.period.begin, CPMonthPeriod(1, 2024, 3, 2024).GetStart());
    // A damaged record: the bad fields take their defaults.
    stored.displayMode = 9;
    stored.showPrevu = 7;
    std::swap(stored.period.begin, stored.period.end);
    G().SetBudgetPrefs(stored);
    budget = std::make_unique<ZEBUserBudget>(&G(), false);
    EXPECT_EQ(budget->GetBudgetMode(), 1);
    EXPECT_EQ(budget->GetPrefs().showPrevu, 1);
    EXPECT_EQ(budget->GetPrefs().showObjectifs, 1);
    EXPECT_EQ(budget->CountMonths(), 12);
}

} // namespace

namespace {

class BudgetItemsListTest : public UserBudgetTest {
protected:
    std::unique_ptr<ZEBUserPostesListe> list;
    std::unique_ptr<ZEBUserPostesListView> listView;

    void SetUp() override
    {
        UserBudgetTest::SetUp();
        Poste header;
        CPArray_T<BudgetItem> months;
        G().GetPostes()->ReadWithItems(courses, header, months);
        header.colorID = 6;
        G().GetPostes()->WriteWithItems(courses, header, months);
        list = std::make_unique<ZEBUserPostesListe>(&G());
        listView = std::make_unique<ZEBUserPostesListView>(&G(), list.get(), nullptr, &host, 3, 0, 0, 700, 300, 0);
        list->Activate(&host);
    }
    void TearDown() override
    {
        listView.reset();
        list.reset();
        UserBudgetTest::TearDown();
    }
    SInt32 LineOf(ResID item)
    {
        for (SInt32 line = 1; line <= listView->CountLines(); ++line)
            if (list->RecordIdAtRow(UInt32(line)) == item)
                return line;
        return 0;
    }
    std::string Cell(ResID item, SInt16 column)
    {
        PString text;
        const SInt32 line = LineOf(item);
        listView->PrepareLine(line);
        listView->GetCellText(line, column, text);
        return text.ToUTF8();
    }
};

TEST_F(BudgetItemsListTest, ItemsShowTheirColourAndCategories)
{
    Texts titles;
    for (UInt16 k = 1; k <= list->ColumnCount(); ++k) {
        CPDataViewerColumnInfo info;
        ASSERT_TRUE(list->GetColumnInfo(list->ColumnIdAt(k), info));
        titles.push_back(info.title.ToUTF8() + " " + std::to_string(info.width));
    }
    EXPECT_EQ(titles, (Texts{"Nom 250", "Couleur 110", "Catégories 300"}));
    EXPECT_EQ(Cell(courses, 1), "Courses");
    EXPECT_EQ(Cell(courses, 2), "Budgété");
    EXPECT_EQ(Cell(courses, 3), "Alimentation");
    EXPECT_EQ(Cell(loisirs, 3), "");
    // The swatch: rounded by 4, from 1 below the top to 3 above the bottom, 2 to 27 in.
    Rect swatch;
    CPRGBColor colour{};
    ASSERT_TRUE(listView->SwatchRect(CPMakeRect(20, 300, 38, 380), 6, swatch, colour));
    EXPECT_EQ(swatch.top, 21);
    EXPECT_EQ(swatch.left, 302);
    EXPECT_EQ(swatch.bottom, 35);
    EXPECT_EQ(swatch.right, 327);
    EXPECT_FALSE(listView->SwatchRect(CPMakeRect(20, 300, 38, 380), 40, swatch, colour));
}

TEST_F(BudgetItemsListTest, AttachingACategoryTakesItFromItsOtherItem)
{
    services.ExpectChoose("Loisirs", 1);   // Alimentation, the first category
    ASSERT_TRUE(list->ChooseCategories(loisirs));
    services.VerifyAllConsumed();
    EXPECT_EQ(Cell(courses, 3), "");
    EXPECT_EQ(Cell(loisirs, 3), "Alimentation");
    // The grid follows: Loisirs realises what Courses did.
    EXPECT_EQ(Row(2, 1), (Texts{"-140", "-30", "", "-170"}));
    EXPECT_EQ(Row(1, 1), (Texts{"", "", "", ""}));
    // Cancelled: nothing moves.
    services.ExpectChoose("Courses", 1, false);
    EXPECT_FALSE(list->ChooseCategories(courses));
    EXPECT_EQ(Cell(loisirs, 3), "Alimentation");
}

TEST_F(BudgetItemsListTest, TheItemsDetailListsItsOperationsWithARunningTotal)
{
    ZEBUserPosteDetailFilter filter(&G(), courses, kUserDetailAllStatuses, kUserDetailBothSides);
    filter.SetShowRunningTotal(true);
    std::vector<ZEBUserDetailRow> rows;
    filter.Collect(rows);
    Texts labels;
    for (const ZEBUserDetailRow& row : rows)
        labels.push_back(U(row.libelle));
    EXPECT_EQ(labels, (Texts{"A1", "B1", "A2"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows.back().cumul, -170, 1e-9);
    ZEBUserPosteDetailFilter none(&G(), loisirs, kUserDetailAllStatuses, kUserDetailBothSides);
    EXPECT_TRUE(Labels(none).empty());
}

} // namespace

namespace {

TEST_F(UserBudgetTest, ANoteGoesWithItsBudgetItem)
{
    ZEBSmallNote note;
    note.text = "Cadeaux";
    ASSERT_TRUE(G().SetSmallNote(kZEBBudgetNoteKind, loisirs, ZEBBudgetNoteKey(2, 2024), note, ZEBSmallNoteInfos()));
    PosteExtraItem extra;
    ASSERT_TRUE(G().GetBudgetExtra(loisirs, 2, 2024, extra));
    const ResID noteId = extra.note;
    ASSERT_NE(noteId, 0);
    ASSERT_TRUE(G().GetSmallNotesTexts()->Exists(noteId));
    G().GetPostes()->Remove(loisirs);
    EXPECT_FALSE(G().GetSmallNotesTexts()->Exists(noteId));
    EXPECT_FALSE(G().GetPostesExtra()->Exists(loisirs));
    EXPECT_EQ(budget->GetRows().GetEntryCount(), 1);
}

} // namespace

namespace {

TEST(BudgetClipboard, LinesOfFieldsBoundedByTheGrid)
{
    struct Case {
        std::string text;
        size_t cap;
        std::vector<std::vector<std::string>> lines;
    };
    const Case cases[] = {
        {"", 5, {{}}},
        {"12", 5, {{"12"}}},
        {"Janvier 24\r-10\r-20", 5, {{"Janvier 24"}, {"-10"}, {"-20"}}},
        {"a\r\nb\n", 5, {{"a"}, {"b"}}},
        {"Courses\t1\t2", 5, {{"Courses", "1", "2"}}},
        {"1\t2\t3\t4\r5\r6\r7", 2, {{"1", "2"}, {"5"}}},   // at most two lines of two fields
        {"\t\r", 5, {{"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::vector<std::string>> got;
        for (const auto& line : ZEBBudgetClipboardLines(c.text, c.cap)) {
            got.emplace_back();
            for (const PString& field : line)
                got.back().push_back(field.ToUTF8());
        }
        EXPECT_EQ(got, c.lines);
    }
}

} // namespace
