// The operations list printed through its real views on the fake platform: the rows of
// each page and no others, the column titles, the totals strip with the page's running
// totals, the balances page, the printed line height.
#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/text/CPMacRoman.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListPrinter.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "modules/list/ZEBCompteListTotauxView.h"
#include "modules/list/ZEBCompteListView.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/modules/ThreeCategoriesFixture.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/views/CPView.h"

namespace {

// A text drawn on the page: where and what (UTF-8).
struct Drawn {
    int h = 0, v = 0;
    std::string text;
};

std::vector<Drawn> Texts(const RecordingGraphicEnv& env)
{
    std::vector<Drawn> out;
    for (const std::string& call : env.calls) {
        if (call.rfind("DrawStringAt ", 0) != 0)
            continue;
        std::istringstream in(call.substr(13));
        Drawn d;
        in >> d.h >> d.v;
        std::string rest;
        std::getline(in, rest);
        d.text = CPMacRomanToUTF8(rest.empty() ? rest : rest.substr(1));
        out.push_back(d);
    }
    return out;
}

bool HasText(const std::vector<Drawn>& texts, const std::string& text)
{
    return std::any_of(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text == text; });
}

bool HasTextStarting(const std::vector<Drawn>& texts, const std::string& prefix)
{
    return std::any_of(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text.rfind(prefix, 0) == 0; });
}

const std::vector<std::string> kLabels = {"Boulangerie", "Cinéma", "Marché",   "Pharmacie",
                                          "Médecin",     "Épicerie", "Dentiste", "Kiné"};

class ListPrintViewsTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 900, 600, 0};
    std::unique_ptr<ZEBCompteListSoldesView> soldes;
    std::unique_ptr<ZEBCompteListView> view;
    std::unique_ptr<ZEBCompteListTotauxView> totaux;
    std::unique_ptr<ZEBCompteListPrinter> printer;
    std::shared_ptr<FakePrintInfo> info = std::make_shared<FakePrintInfo>();
    CPPrintFormat format{info};
    // The printouts' title: the group, the account and the report.
    static std::string ListTitle() { return "Famille - Courant (Liste des opérations)"; }

    void SetUp() override
    {
        platform.screen = Rect{0, 0, 600, 800};
        ZEBContainer::SetCurrent(container.get());
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
        // By category: Alimentation 3, Loisirs 1, Santé 4; "Dentiste" reconciled.
        AddThreeCategoryOperations(*account, kOpPointe);
        list = new ZEBCompteList(*account);
        list->SetDisplayGroups(false);
        list->GetHeader().ColumnsChanged();
        soldes = std::make_unique<ZEBCompteListSoldesView>(*account, *list, nullptr, &host, 1, 0, 0, 800, 50, 20);
        view = std::make_unique<ZEBCompteListView>(*account, *list, nullptr, &host, 3, 0, 50, 800, 400, 48);
        totaux = std::make_unique<ZEBCompteListTotauxView>(*account, *list, nullptr, &host, 5, 0, 450, 800, 35, 17);
        printer = std::make_unique<ZEBCompteListPrinter>(*view, totaux.get(), soldes.get());
        list->SetPrintViews(printer.get());
        list->GetHeader().FitColumns(800);   // as the view's frame does on screen
        list->SetSortKeys(4, true, 0, true);
        list->GetListPrefs()->rupture1 = 1;
        list->GetListPrefs()->rupture2 = 0;
        list->GetListPrefs()->printTotaux = 0;
        list->GetListPrefs()->showTotaux = 1;
        list->GetListPrefs()->showMode = 0;
        list->ShowAllAndRebuild();
    }
    void TearDown() override
    {
        printer.reset();
        totaux.reset();
        view.reset();
        soldes.reset();
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    SInt16 CountPages()
    {
        SInt16 across = 0, down = 0;
        bool acrossFirst = true;
        list->GetPageCount(format.GetPageRect(), across, down, acrossFirst);
        return SInt16(across * down);
    }
    // Page n drawn into a fresh recording.
    RecordingGraphicEnv PrintPage(SInt16 number)
    {
        const SInt16 pages = CountPages();
        CPPrintDoc doc(format, 1, pages, 1, pages);
        CPPrintPage page(doc, number, 1, number);
        RecordingGraphicEnv env;
        static_cast<CPPrintable*>(list)->PrintPage(doc, page, env, format.GetPageRect());
        return env;
    }
    std::vector<std::string> OperationLabelsOn(const std::vector<Drawn>& texts)
    {
        std::vector<std::string> out;
        for (const Drawn& d : texts)
            if (std::find(kLabels.begin(), kLabels.end(), d.text) != kLabels.end())
                out.push_back(d.text);
        return out;
    }
};

TEST_F(ListPrintViewsTest, EachPageDrawsTheRowsOfItsRecordAndNoOthers)
{
    ASSERT_EQ(CountPages(), 3);
    const std::vector<std::vector<std::string>> expected = {
        {"Boulangerie", "Marché", "Épicerie"}, {"Cinéma"}, {"Pharmacie", "Médecin", "Dentiste", "Kiné"}};
    for (SInt16 n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::vector<Drawn> texts = Texts(PrintPage(n));
        EXPECT_EQ(OperationLabelsOn(texts), expected[size_t(n - 1)]);
        // The header strip, the column titles above the rows, the category of each row.
        EXPECT_TRUE(HasTextStarting(texts, ListTitle() + " - "));
        EXPECT_TRUE(HasText(texts, "Libellé"));
        EXPECT_TRUE(HasText(texts, "Catégorie"));
        // (the fake font is wide: a long name is shortened to its column)
        EXPECT_TRUE(HasTextStarting(texts, n == 1 ? "Alim" : n == 2 ? "Lois" : "Sant"));
    }
    // Page 1: amounts in French, a status mark, rows under the titles, one line apart.
    const std::vector<Drawn> texts = Texts(PrintPage(1));
    EXPECT_TRUE(HasTextStarting(texts, "-30,00"));
    EXPECT_TRUE(HasText(texts, "•"));   // committed
    const ListPageInfos& first = list->GetPageInfos()[0];
    std::vector<int> baselines;
    int titles = 0;
    for (const Drawn& d : texts) {
        if (d.text == "Libellé")
            titles = d.v;
        if (std::find(kLabels.begin(), kLabels.end(), d.text) != kLabels.end())
            baselines.push_back(d.v);
    }
    ASSERT_EQ(baselines.size(), 3u);
    EXPECT_GT(baselines[0], titles);
    EXPECT_EQ(baselines[1] - baselines[0], first.lineHeight);
    EXPECT_EQ(baselines[2] - baselines[1], first.lineHeight);
    // After printing the screen's columns are as they were.
    CPListHeaderItem libelle{};
    list->GetHeader().GetColumn(list->GetHeader().IndexOfColumnId(kListColLibelle), libelle);
    const UInt16 screenWidth = libelle.width;
    PrintPage(2);
    list->GetHeader().GetColumn(list->GetHeader().IndexOfColumnId(kListColLibelle), libelle);
    EXPECT_EQ(libelle.width, screenWidth);
}

TEST_F(ListPrintViewsTest, TheTotalsStripShowsThePagesRunningTotals)
{
    // Status totals: the page's running total, not the whole list's.
    const std::vector<std::string> totals = {"-47,00", "-65,00", "-260,00"};
    for (SInt16 n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::vector<Drawn> texts = Texts(PrintPage(n));
        EXPECT_TRUE(HasText(texts, "Total"));
        bool found = false;
        for (const Drawn& d : texts)
            found = found || d.text.rfind(totals[size_t(n - 1)], 0) == 0;
        EXPECT_TRUE(found) << totals[size_t(n - 1)];
        for (const Drawn& d : texts)
            EXPECT_NE(d.text.rfind("-260,00", 0) == 0 && n < 3, true) << d.text;
    }
    // Page 3's reconciled figure is Dentiste alone, its planned one Médecin.
    const std::vector<Drawn> last = Texts(PrintPage(3));
    auto starts = [&](const std::string& prefix) {
        return std::any_of(last.begin(), last.end(), [&](const Drawn& d) { return d.text.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(starts("-80,00"));
    EXPECT_TRUE(starts("-50,00"));
    EXPECT_TRUE(starts("-130,00"));   // committed: 5 + 18 + 30 + 25 + 12 + 40

    // Without the totals strip nothing of it prints.
    list->GetListPrefs()->showTotaux = 0;
    EXPECT_FALSE(HasText(Texts(PrintPage(1)), "Total"));
}

TEST_F(ListPrintViewsTest, WithTheTotalsTheBalancesComeFirstAboveThePagesRows)
{
    list->GetListPrefs()->printTotaux = 1;
    ASSERT_EQ(CountPages(), 3);
    const std::vector<Drawn> texts = Texts(PrintPage(1));
    // The five rows of the balances strip, one under the other.
    std::vector<int> rows;
    for (const char* label : {"Report pointé", "Somme pointée", "Plus-value pointée", "Total pointé",
                              "Solde en banque"}) {
        SCOPED_TRACE(label);
        auto it = std::find_if(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text == label; });
        ASSERT_NE(it, texts.end());
        rows.push_back(it->v);
    }
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i] - rows[i - 1], ZEBCompteListSoldesView::kPrintRowHeight);
    EXPECT_TRUE(HasText(texts, "Solde final"));
    EXPECT_TRUE(HasText(texts, "Page 1/3"));
    // Below them the page's rows under their column titles.
    EXPECT_EQ(OperationLabelsOn(texts), (std::vector<std::string>{"Boulangerie", "Marché", "Épicerie"}));
    auto at = [&](const std::string& text) {
        auto it = std::find_if(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text == text; });
        return it == texts.end() ? -1 : it->v;
    };
    EXPECT_GT(at("Libellé"), rows.back());
    EXPECT_GT(at("Boulangerie"), at("Libellé"));
    EXPECT_EQ(OperationLabelsOn(Texts(PrintPage(2))), (std::vector<std::string>{"Cinéma"}));
}

TEST_F(ListPrintViewsTest, ALineHeightOfThreePrintsFivePointLines)
{
    FakeListPeer* peer = platform.ListPeerOf(view.get());
    ASSERT_NE(peer, nullptr);
    peer->height = 3;
    list->GetListPrefs()->rupture1 = 0;
    CountPages();
    ASSERT_FALSE(list->GetPageInfos().empty());
    EXPECT_EQ(list->GetPageInfos()[0].lineHeight, 5);
    std::vector<int> baselines;
    for (const Drawn& d : Texts(PrintPage(1)))
        if (std::find(kLabels.begin(), kLabels.end(), d.text) != kLabels.end())
            baselines.push_back(d.v);
    ASSERT_EQ(baselines.size(), kLabels.size());
    for (size_t i = 1; i < baselines.size(); ++i)
        EXPECT_EQ(baselines[i] - baselines[i - 1], 5);
    // The screen keeps its own height.
    EXPECT_EQ(view->GetLineHeight(), 3);
}

TEST_F(ListPrintViewsTest, ANotesPictureStaysInItsNarrowPrintedColumn)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        if (PString(op.libelle).ToUTF8() == "Boulangerie") {
            op.note = 1;
            account->ModifyOperation(id, op);
        }
    list->ShowAllAndRebuild();
    const RecordingGraphicEnv env = PrintPage(1);
    int top = 0, left = 0, bottom = 0, right = 0;
    bool found = false;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawImageNamed smallpicture_note.tiff ", 0) == 0) {
            std::istringstream(call.substr(38)) >> top >> left >> bottom >> right;
            found = true;
        }
    ASSERT_TRUE(found);
    int labelLeft = 0;
    for (const Drawn& d : Texts(env))
        if (d.text == "Boulangerie")
            labelLeft = d.h;
    // A square inside the note column, which ends where the label's column begins.
    EXPECT_EQ(right - left, bottom - top);
    EXPECT_GT(right - left, 0);
    EXPECT_LE(right, labelLeft - view->GetTextInset());
}

TEST_F(ListPrintViewsTest, WithoutItsViewsTheListPrintsOnlyTheStrips)
{
    printer.reset();
    EXPECT_EQ(list->GetPrintViews(), nullptr);
    const std::vector<Drawn> texts = Texts(PrintPage(1));
    EXPECT_TRUE(HasTextStarting(texts, ListTitle() + " - "));
    EXPECT_TRUE(OperationLabelsOn(texts).empty());
}

// Counts what the rows announce.
struct RowsMessages : CPListener {
    int count = 0;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override { ++count; }
};

TEST_F(ListPrintViewsTest, ASplitPrintsItsPartsUnderItAndEveryFigureWhole)
{
    UInt32 marche = 0;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        if (PString(op.libelle).ToUTF8() == "Marché")
            marche = id;
    ASSERT_NE(marche, 0u);
    for (auto [label, amount] : {std::pair{"Fruits", -20.55}, std::pair{"Légumes", -9.45}}) {
        SousOperation sop = MakeSousOperation(amount);
        PString::FromUTF8(label).CopyTo(sop.libelle);
        UInt32 sid = 0;
        account->AddSousOperation(marche, sop, sid);
    }
    list->ShowAllAndRebuild();
    const UInt32 rows = list->CountRows();
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(marche, row));
    ASSERT_EQ(list->GetRow(row).data.op.extended, 0);   // closed on screen
    RowsMessages messages;
    list->GetRows().AttachListener(&messages);

    const std::vector<Drawn> texts = Texts(PrintPage(1));
    auto find = [&](const std::string& text) {
        auto it = std::find_if(texts.begin(), texts.end(), [&](const Drawn& d) { return d.text == text; });
        return it == texts.end() ? Drawn{-1, -1, ""} : *it;
    };
    const Drawn parent = find("Marché"), fruits = find("Fruits"), legumes = find("Légumes"), next = find("Épicerie");
    ASSERT_GE(fruits.v, 0);
    ASSERT_GE(legumes.v, 0);
    // Under their operation, before the next one, indented as on screen.
    EXPECT_EQ(fruits.v - parent.v, list->GetPageInfos()[0].lineHeight);
    EXPECT_EQ(legumes.v - fruits.v, list->GetPageInfos()[0].lineHeight);
    EXPECT_GT(next.v, legumes.v);
    EXPECT_EQ(fruits.h - parent.h, 15);
    // The figures, the dates and the categories whole in the wide test font.
    for (const char* whole : {"-5,00", "-30,00", "-12,00", "-20,55", "-9,45", "Alimentation", "01/02/24", "06/02/24"})
        EXPECT_TRUE(HasText(texts, whole)) << whole;
    for (const Drawn& d : texts)
        EXPECT_EQ(d.text.find("\u2026"), std::string::npos) << d.text;

    // The screen's rows as they were, and nothing said to the views.
    EXPECT_EQ(list->CountRows(), rows);
    ASSERT_TRUE(list->FindRow(marche, row));
    EXPECT_EQ(list->GetRow(row).data.op.extended, 0);
    EXPECT_EQ(messages.count, 0);
}

} // namespace

// The printed columns fill the paper; the label keeps at least its share of it when the
// window was narrow, the other columns keep their proportions; a wide window prints as
// it shows.
TEST_F(ListPrintViewsTest, ThePrintedLabelColumnHoldsItsShareOfThePaper)
{
    ZEBCompteListHeader& header = list->GetHeader();
    const SInt32 paper = 540;
    auto widths = [&]() {
        std::map<CPListHeaderColumnID, SInt32> out;
        for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
            CPListHeaderItem item{};
            header.GetColumn(n, item);
            if (item.visible)
                out[item.columnId] = item.width;
        }
        return out;
    };
    for (SInt32 window : {560, 700, 800, 1600}) {
        SCOPED_TRACE(window);
        header.FitColumns(window);
        const auto screen = widths();
        SInt32 screenTotal = 0;
        for (const auto& [id, w] : screen)
            screenTotal += w;
        {
            ZEBCompteListHeader::PrintFit fit(header, paper);
            const auto printed = widths();
            SInt32 total = 0;
            for (const auto& [id, w] : printed)
                total += w;
            EXPECT_EQ(total, paper);
            const SInt32 label = printed.at(kListColLibelle);
            EXPECT_GE(label, paper * ZEBCompteListHeader::PrintFit::kPrintElasticShare / 100 - 1);
            // As wide as the window gave it, unless a fixed column would go below its least.
            SInt32 fixedMins = 0;
            for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
                CPListHeaderItem item{};
                header.GetColumn(n, item);
                if (item.visible && CPListColumnClass(item.style) != 1)
                    fixedMins += item.min;
            }
            EXPECT_GE(label, std::min(SInt32(SInt64(screen.at(kListColLibelle)) * paper / screenTotal),
                                      paper - fixedMins) - 1);
            // The fixed columns stay at their least widths or above, the two dates alike.
            EXPECT_EQ(printed.at(kListColDate), printed.at(kListColDatePointe));
            for (UInt32 n = 1; n <= header.CountColumns(); ++n) {
                CPListHeaderItem item{};
                header.GetColumn(n, item);
                if (item.visible && CPListColumnClass(item.style) != 1) {
                    EXPECT_GE(item.width, item.min) << item.columnId;
                }
            }
        }
        EXPECT_EQ(widths(), screen);   // the screen's layout back
    }
}
