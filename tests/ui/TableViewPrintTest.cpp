// Printing a table view: the cutting into pages of whole rows and columns, and each
// page's four parts drawn without selection, marker or corner triangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/TableViewTestSupport.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/printing/CPPrintHandler.h"

namespace {

std::vector<CPTableViewPrintInfos> Cut(SInt16 rows, SInt16 columns, SInt32 width, SInt32 height, SInt32 colW,
                                       SInt32 rowH, SInt16& across, SInt16& down,
                                       SInt16 wideColumn = 0, SInt32 wideWidth = 0)
{
    CPArray_T<CPTableViewPrintInfos> pages;
    CPCutTableIntoPages(
        rows, columns, width, height, [&](SInt16) { return rowH; },
        [&](SInt16 c) { return c == wideColumn ? wideWidth : colW; }, pages, across, down);
    std::vector<CPTableViewPrintInfos> out;
    for (UInt32 i = 1; i <= pages.GetCount(); ++i)
        out.push_back(pages.GetItem(i));
    return out;
}

bool Has(const std::vector<std::string>& calls, const std::string& text)
{
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind("DrawTextInBox " + text + " ", 0) == 0; });
}

} // namespace

TEST(TableViewPrint, TheTableIsCutIntoPagesOfWholeRowsAndColumns)
{
    SInt16 across, down;
    // 30 rows of 20, 12 columns of 100 on 500 x 800 (a 620 x 820 page less 120 x 20).
    EXPECT_EQ(Cut(30, 12, 500, 800, 100, 20, across, down),
              (std::vector<CPTableViewPrintInfos>{{1, 1, 5, 30, 500, 600}, {6, 1, 5, 30, 500, 600},
                                                  {11, 1, 2, 30, 200, 600}}));
    EXPECT_EQ(across, 3);
    EXPECT_EQ(down, 1);
    // Bands go down before the next band's pages: records band by band, left to right.
    EXPECT_EQ(Cut(5, 3, 200, 40, 100, 20, across, down),
              (std::vector<CPTableViewPrintInfos>{{1, 1, 2, 2, 200, 40}, {3, 1, 1, 2, 100, 40},
                                                  {1, 3, 2, 2, 200, 40}, {3, 3, 1, 2, 100, 40},
                                                  {1, 5, 2, 1, 200, 20}, {3, 5, 1, 1, 100, 20}}));
    EXPECT_EQ(across, 2);
    EXPECT_EQ(down, 3);
    // Everything fits: one record covering it all.
    EXPECT_EQ(Cut(4, 6, 1000, 1000, 100, 20, across, down),
              (std::vector<CPTableViewPrintInfos>{{1, 1, 6, 4, 600, 80}}));
    EXPECT_EQ(across * down, 1);
    // Ten columns of 100 on a 620-point page with a 120-point row strip: 2 across.
    Cut(3, 10, 500, 800, 100, 20, across, down);
    EXPECT_EQ(across, 2);
    // No rows: still one band, with the column titles.
    EXPECT_EQ(Cut(0, 6, 500, 800, 100, 20, across, down),
              (std::vector<CPTableViewPrintInfos>{{1, 1, 5, 0, 500, 0}, {6, 1, 1, 0, 100, 0}}));
    EXPECT_EQ(down, 1);
    // A column wider than the area has a page of its own; a row taller, a band.
    EXPECT_EQ(Cut(1, 3, 250, 800, 100, 20, across, down, 2, 400),
              (std::vector<CPTableViewPrintInfos>{{1, 1, 1, 1, 100, 20}, {2, 1, 1, 1, 400, 20},
                                                  {3, 1, 1, 1, 100, 20}}));
    EXPECT_EQ(Cut(2, 1, 500, 10, 100, 20, across, down),
              (std::vector<CPTableViewPrintInfos>{{1, 1, 1, 1, 100, 20}, {1, 2, 1, 1, 100, 20}}));
}

class TableViewPrinting : public TableViewFixture {};

TEST_F(TableViewPrinting, EveryPageRepeatsTheCornerAndItsTitlesWithoutSelection)
{
    platform.sharedPrintInfo();
    FakePrintInfo& info = *platform.printInfo;
    info.page = Rect{20, 20, 840, 640};   // 620 x 820
    CPTableDisplayInfos infos;
    view->GetDisplayInfos(infos);
    infos.RowHeaderWidth = 120;
    infos.ColumnHeaderHeight = 20;
    infos.ColumnWidth = 100;
    infos.RowHeight = 20;
    infos.NbOfLines = 1;
    view->SetDisplayInfos(infos);
    rows.entries = 30;
    columns.entries = 12;
    for (SInt16 i = 5; i <= 30; ++i)
        rows.ids.push_back(SInt16(100 + i));
    for (SInt16 i = 7; i <= 12; ++i)
        columns.ids.push_back(SInt16(100 + i));
    table.Changed();
    Selection().SelectCell(2, 2, 0);

    CPPrintFormat format;
    CPPrintHandler handler(*view, format);
    handler.Print(false);
    ASSERT_EQ(info.pages.size(), 3u);
    EXPECT_EQ(view->GetPrintPages().GetCount(), 3u);
    const char* firsts[] = {"Col 1", "Col 6", "Col 11"};
    const char* lasts[] = {"Col 5", "Col 10", "Col 12"};
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<std::string>& calls = info.pages[i]->calls;
        EXPECT_TRUE(Has(calls, firsts[i])) << i;
        EXPECT_TRUE(Has(calls, lasts[i])) << i;
        EXPECT_FALSE(Has(calls, i == 0 ? "Col 6" : "Col 5")) << i;
        for (int r = 1; r <= 30; ++r)
            EXPECT_TRUE(Has(calls, "Ligne " + std::to_string(r))) << i << " " << r;
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& c) { return c.rfind("HiliteRect", 0) == 0; }),
                  0);
        // The corner at the page's top left, the cells moved under the titles.
        EXPECT_EQ(calls[1], "Translate 20 20");
        EXPECT_EQ(calls[2], "ClipTo 0 0 20 120");
    }
    const std::vector<std::string>& third = info.pages[2]->calls;
    EXPECT_NE(std::find(third.begin(), third.end(), "Translate -860 40"), third.end());   // 140 - 1000
    EXPECT_NE(std::find(third.begin(), third.end(), "ClipTo 0 1000 600 1200"), third.end());
    EXPECT_EQ(view->GetCurrentPrintPage(), (CPTableViewPrintInfos{11, 1, 2, 30, 200, 600}));
    // Nothing printed in the corner but its background: no menu triangle.
    for (const auto& page : info.pages)
        for (const std::string& c : page->calls)
            EXPECT_EQ(c.find("DownTriangle"), std::string::npos);
}

TEST_F(TableViewPrinting, APageBeyondTheRecordsPrintsNothing)
{
    SInt16 across, down;
    bool acrossFirst = false;
    ASSERT_TRUE(view->GetPrintPageCount(Rect{0, 0, 1000, 1000}, across, down, acrossFirst));
    EXPECT_TRUE(acrossFirst);
    EXPECT_EQ(across * down, 1);
    CPPrintFormat format;
    CPPrintDoc doc(format, across, down, 1, 3);
    CPPrintPage page(doc, 3, 3, 1);
    RecordingGraphicEnv out;
    EXPECT_FALSE(view->PrintPage(doc, page, out, Rect{0, 0, 1000, 1000}));
    EXPECT_TRUE(out.calls.empty());
    EXPECT_EQ(view->GetCurrentPrintPage(), (CPTableViewPrintInfos{1, 1, 0, 0, 0, 0}));
}

// Each page's first column has its left line, in its title and down its cells: the
// line before it belongs to the column of the page before, or to none.
TEST_F(TableViewPrinting, ThePagesFirstColumnHasItsLeftLine)
{
    platform.sharedPrintInfo();
    FakePrintInfo& info = *platform.printInfo;
    info.page = Rect{20, 20, 840, 640};   // 620 x 820
    CPTableDisplayInfos infos;
    view->GetDisplayInfos(infos);
    infos.RowHeaderWidth = 120;
    infos.ColumnHeaderHeight = 20;
    infos.ColumnWidth = 100;
    infos.RowHeight = 20;
    infos.NbOfLines = 1;
    view->SetDisplayInfos(infos);
    rows.entries = 30;
    columns.entries = 12;
    table.Changed();
    CPPrintFormat format;
    CPPrintHandler handler(*view, format);
    handler.Print(false);
    ASSERT_EQ(info.pages.size(), 3u);
    // In the content's coordinates: pages start at columns 1, 6 and 11.
    const int lefts[] = {0, 500, 1000};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string>& calls = info.pages[i]->calls;
        const std::string move = "MoveTo " + std::to_string(lefts[i]) + " 0";
        int titles = 0, cells = 0;
        for (size_t k = 0; k + 1 < calls.size(); ++k) {
            if (calls[k] != move)
                continue;
            if (calls[k + 1] == "LineTo " + std::to_string(lefts[i]) + " 19")
                ++titles;
            if (calls[k + 1] == "LineTo " + std::to_string(lefts[i]) + " 599")
                ++cells;
        }
        EXPECT_EQ(titles, 1);
        EXPECT_EQ(cells, 1);
    }
}
