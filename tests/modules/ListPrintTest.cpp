// Pagination of the operations list over three categories: pages of whole lines, early
// breaks on the break keys only, the totals page, the carried totals.
#include <gtest/gtest.h>

#include "tests/modules/ListTestSupport.h"
#include "tests/modules/ThreeCategoriesFixture.h"

namespace {

class PrintFixture : public ListTest {
protected:
    CPResID alimentation = 0, loisirs = 0, sante = 0;

    PrintFixture()
    {
        const ThreeCategories ids = AddThreeCategoryOperations(*account);
        alimentation = ids.alimentation;
        loisirs = ids.loisirs;
        sante = ids.sante;
        list->ShowAllAndRebuild();
    }
    // first-last:kind per page.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> out;
        for (const ListPageInfos& p : list->GetPageInfos())
            out.push_back(std::to_string(p.firstLine) + "-" + std::to_string(p.lastLine) + ":" +
                          std::to_string(p.breakKind));
        return out;
    }
};

// 140 points high: room for three lines of 17 points.
const Rect kPage = {0, 0, 140, 500};

struct PaginationCase {
    const char* name;
    UInt8 key1, key2;
    bool rupture1, rupture2;
    SInt16 pageHeight;
    std::vector<std::string> pages;
    // With the balances printed: above the rows of page 1, which holds fewer of them
    // (one on these short pages).
    std::vector<std::string> pagesWithBalances;
};

TEST_F(PrintFixture, PagesFollowTheBreakKeysOfTheSettings)
{
    const std::vector<PaginationCase> cases = {
        {"date, no break key", 0, 3, true, true, 140, {"1-3:0", "4-6:0", "7-8:0"},
         {"1-1:0", "2-4:0", "5-7:0", "8-8:0"}},
        {"category breaks even after a short page", 4, 0, true, false, 140, {"1-3:0", "4-4:1", "5-7:0", "8-8:0"},
         {"1-1:0", "2-3:1", "4-4:1", "5-7:0", "8-8:0"}},
        {"second key without the first never breaks", 4, 0, false, true, 140, {"1-3:0", "4-6:0", "7-8:0"},
         {"1-1:0", "2-4:0", "5-7:0", "8-8:0"}},
        {"date then category: kind 2", 0, 4, true, true, 140,
         {"1-1:2", "2-2:2", "3-3:2", "4-5:2", "6-6:2", "7-8:0"},
         {"1-1:0", "2-2:2", "3-3:2", "4-5:2", "6-6:2", "7-8:0"}},
        {"security is no break key", 24, 0, true, false, 140, {"1-3:0", "4-6:0", "7-8:0"},
         {"1-1:0", "2-4:0", "5-7:0", "8-8:0"}},
        {"a page without room takes one line", 4, 0, false, false, 60,
         {"1-1:0", "2-2:0", "3-3:0", "4-4:0", "5-5:0", "6-6:0", "7-7:0", "8-8:0"},
         {"1-1:0", "2-2:0", "3-3:0", "4-4:0", "5-5:0", "6-6:0", "7-7:0", "8-8:0"}},
        {"taller page", 0, 3, false, false, 400, {"1-8:0"}, {"1-8:0"}},
    };
    for (const PaginationCase& c : cases) {
        SCOPED_TRACE(c.name);
        list->SetSortKeys(c.key1, true, c.key2, true);
        list->GetListPrefs()->rupture1 = c.rupture1;
        list->GetListPrefs()->rupture2 = c.rupture2;
        list->GetListPrefs()->showTotaux = 0;
        for (UInt8 totaux : {0, 1}) {
            list->GetListPrefs()->printTotaux = totaux;
            SInt16 first = 0, last = 0;
            bool flag = true;
            list->Paginate(Rect{0, 0, c.pageHeight, 500}, ZEBCompteListPrintHeights(), first, last, flag);
            EXPECT_EQ(first, 1);
            EXPECT_FALSE(flag);
            const std::vector<std::string>& pages = totaux ? c.pagesWithBalances : c.pages;
            EXPECT_EQ(Pages(), pages) << int(totaux);
            // No page of the balances alone: every page holds rows.
            EXPECT_EQ(size_t(last), pages.size()) << int(totaux);
        }
    }
}

TEST_F(PrintFixture, EveryBreakKeyBreaksAndNoOtherDoes)
{
    // One field of the operations made to change at line 4 of the date order.
    for (UInt8 key = 0; key <= 26; ++key) {
        SCOPED_TRACE(int(key));
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
            const bool late = op.date >= CPMakeDate(4, 2, 2024);
            Operation changed = op;
            changed.categorie = 0;
            changed.mode = changed.tva = changed.tiers = changed.affaire = changed.affectation = late ? 2 : 1;
            changed.mois = late ? 3 : 2;
            changed.titre = late ? 2 : 1;
            if (memcmp(&changed, &op, sizeof op) != 0)
                account->ModifyOperation(id, changed);
        }
        list->SetSortKeys(0, true, key, true);
        list->GetListPrefs()->rupture1 = 1;
        list->GetListPrefs()->rupture2 = 1;
        SInt16 first = 0, last = 0;
        bool flag = false;
        list->Paginate(Rect{0, 0, 400, 500}, ZEBCompteListPrintHeights(), first, last, flag);
        const bool breaks = key == 5 || key == 6 || key == 10 || key == 20 || key == 21 || key == 22;
        const std::vector<std::string> broken = {"1-3:2", "4-8:0"}, whole = {"1-8:0"};
        EXPECT_EQ(Pages(), breaks ? broken : whole);
    }
}

// A page never ends between an operation and its parts: it ends before the operation,
// whose amount then counts on the next page. Parts longer than a page still go on.
TEST_F(PrintFixture, ASplitStaysWithItsOperation)
{
    list->SetSortKeys(0, true, 3, true);
    list->GetListPrefs()->rupture1 = 0;
    list->GetListPrefs()->showTotaux = 0;
    list->GetListPrefs()->printTotaux = 0;
    SInt16 first = 0, last = 0;
    bool flag = false;
    list->Paginate(kPage, ZEBCompteListPrintHeights(), first, last, flag);
    const MontantSet whole = list->GetPageInfos().back().totals.Combined();
    const UInt32 third = list->GetRow(3).data.op.op;
    Operation op;
    account->GetOperation(third, op);
    for (double amount : {op.montant / 2, op.montant / 2}) {
        UInt32 sid = 0;
        SousOperation part = MakeSousOperation(amount, op.montantTva / 2);
        account->AddSousOperation(third, part, sid);
    }
    list->ShowAllAndRebuild();
    list->Paginate(kPage, ZEBCompteListPrintHeights(), first, last, flag);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-2:0", "3-5:0", "6-8:0", "9-10:0"}));
    // The operation moved to the next page is counted once, there.
    const auto& pages = list->GetPageInfos();
    ASSERT_EQ(pages.size(), 4u);
    const MontantSet split = pages.back().totals.Combined();
    EXPECT_DOUBLE_EQ(split.prevu, whole.prevu);
    EXPECT_DOUBLE_EQ(split.engage, whole.engage);
    EXPECT_DOUBLE_EQ(split.pointe, whole.pointe);
    double firstTwo = 0;
    for (UInt32 row : {1u, 2u}) {
        Operation shown;
        account->GetOperation(list->GetRow(row).data.op.op, shown);
        firstTwo += shown.montant;
    }
    EXPECT_DOUBLE_EQ(pages[0].totals.Combined().Total(), firstTwo);

    // Parts that do not fit on one page follow their operation over the next.
    for (int n = 0; n < 4; ++n) {
        UInt32 sid = 0;
        SousOperation part = MakeSousOperation(0);
        account->AddSousOperation(third, part, sid);
    }
    list->ShowAllAndRebuild();
    list->Paginate(kPage, ZEBCompteListPrintHeights(), first, last, flag);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-2:0", "3-5:0", "6-8:0", "9-11:0", "12-14:0"}));
}

TEST_F(PrintFixture, TotalsAreCarriedFromPageToPage)
{
    list->SetSortKeys(4, true, 0, true);
    list->GetListPrefs()->rupture1 = 1;
    list->GetListPrefs()->printTotaux = 0;
    SInt16 first = 0, last = 0;
    bool flag = false;
    list->Paginate(kPage, ZEBCompteListPrintHeights(), first, last, flag);
    const auto& pages = list->GetPageInfos();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_DOUBLE_EQ(pages[0].totals.depense.engage, -47);
    EXPECT_DOUBLE_EQ(pages[0].carried.engage, 0);
    EXPECT_DOUBLE_EQ(pages[1].carried.engage, -47);
    EXPECT_DOUBLE_EQ(pages[1].carried.prevu, 0);
    EXPECT_DOUBLE_EQ(pages[3].carried.prevu, -50);
    EXPECT_DOUBLE_EQ(pages[3].carried.engage, -47 - 18 - 25 - 80);
    EXPECT_NEAR(pages[0].vat.tva, -47.0 / 6, 1e-9);
    EXPECT_NEAR(pages[0].vat.ht, -47.0 * 5 / 6, 1e-9);
    EXPECT_EQ(pages[0].categorie, SInt16(alimentation));
    EXPECT_EQ(pages[1].categorie, SInt16(loisirs));
    EXPECT_EQ(pages[2].categorie, SInt16(sante));
}

TEST_F(PrintFixture, AnEmptyListHasOnlyTheTotalsPage)
{
    for (UInt32 id : [&] {
             std::vector<UInt32> ids;
             for (const OpView& v : LiveOperations(*account))
                 ids.push_back(v.id);
             return ids;
         }())
        account->DeleteOperation(id);
    ASSERT_EQ(list->CountRows(), 0u);
    SInt16 first = 0, last = 0;
    bool flag = false;
    list->GetListPrefs()->printTotaux = 0;
    list->Paginate(kPage, ZEBCompteListPrintHeights(), first, last, flag);
    EXPECT_EQ(last, 0);
    list->GetListPrefs()->printTotaux = 1;
    list->Paginate(kPage, ZEBCompteListPrintHeights(), first, last, flag);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(list->GetPageInfos().empty());
}

TEST(ListPageLayout, GeometryOfAPage)
{
    ZEBCompteListPrintHeights heights;
    heights.soldesLine = 12;
    heights.header = 20;
    heights.totaux = 30;
    heights.line = 3;
    ZEBCompteListPageLayout layout;
    ZEBCompteList::ComputePageLayout(Rect{10, 20, 610, 420}, heights, true, layout);
    EXPECT_EQ(layout.header.top, 10);
    EXPECT_EQ(layout.header.bottom, 31);
    EXPECT_EQ(layout.footer.top, 590);
    EXPECT_EQ(layout.soldes.top, 41);
    EXPECT_EQ(layout.soldes.bottom, 101);
    EXPECT_EQ(layout.columnHeader.top, 36);
    EXPECT_EQ(layout.columnHeader.bottom, 58);
    EXPECT_EQ(layout.rowsTop, 57);
    EXPECT_EQ(layout.totaux.bottom, 585);
    EXPECT_EQ(layout.totaux.top, 555);
    EXPECT_EQ(layout.rowsBottom, 556);
    EXPECT_EQ(layout.lineHeight, 5);   // 3 points print as 5
    EXPECT_EQ(layout.linesPerPage, (556 - (57 + 20)) / 5);
    ZEBCompteList::ComputePageLayout(Rect{10, 20, 610, 420}, heights, false, layout);
    EXPECT_EQ(layout.totaux.top, 585);
    EXPECT_EQ(layout.rowsBottom, 586);
    // The first page with the balances: the column header 5 below them, the rows under it.
    ZEBCompteList::ComputeFirstPageLayout(Rect{10, 20, 610, 420}, heights, true, layout);
    EXPECT_EQ(layout.soldes.top, 41);
    EXPECT_EQ(layout.soldes.bottom, 101);
    EXPECT_EQ(layout.columnHeader.top, 106);
    EXPECT_EQ(layout.columnHeader.bottom, 128);
    EXPECT_EQ(layout.rowsTop, 127);
    EXPECT_EQ(layout.rowsBottom, 556);
    EXPECT_EQ(layout.linesPerPage, (556 - (127 + 20)) / 5);
}

} // namespace
