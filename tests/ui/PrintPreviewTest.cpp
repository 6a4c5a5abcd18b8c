// The print preview without a platform view: the grid and its regrouping, the zoom
// levels and their commands, the page geometry, the current page and the keys, and
// printing the recorded pages through the recording print information.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/CPListener.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/CPKeyMap.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/printing/CPPrintPreview.h"
#include "ui/printing/CPPrintPreviewView.h"
#include "tests/ui/support/RecordingGraphicEnv.h"

namespace {

struct StripPrintable : CPPrintable {
    SInt16 across = 1, down = 6;
    bool acrossFirst = false;
    std::vector<SInt16> drawn;
    std::vector<std::pair<SInt16, SInt16>> places;   // (column, row) given with each page
    void GetPageCount(const Rect&, SInt16& a, SInt16& d, bool& first) override
    {
        a = across;
        d = down;
        first = acrossFirst;
    }
    bool DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
    {
        drawn.push_back(page.GetNumber());
        places.emplace_back(page.GetColumn(), page.GetRow());
        env.PaintRect(rect);
        return true;
    }
};

struct Messages : CPListener {
    std::vector<SInt32> codes;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kCPPreviewMessage)
            codes.push_back(code);
    }
};

struct Preview : ::testing::Test {
    FakePlatform platform;
    ScriptedServices services;
    CPPrintFormat format;
    StripPrintable printable;
    FakePrintInfo& info() { return *platform.printInfo; }
    void SetUp() override
    {
        format.GetPrintInfo();
        info().paper = Rect{0, 0, 842, 595};
        info().page = Rect{20, 20, 822, 575};
    }
    std::unique_ptr<CPPrintPreview> Make()
    {
        auto preview = std::make_unique<CPPrintPreview>(nullptr, printable, format, PString("Essai"));
        preview->Open(nullptr, nullptr, true);
        return preview;
    }
    static bool Enabled(CPPrintPreview& p, CPCommand command, bool* marked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(p.GetCommandState(command, enabled, mark));
        if (marked)
            *marked = mark;
        return enabled;
    }
};

} // namespace

TEST_F(Preview, LongStripsAreRegroupedIntoASquarerGrid)
{
    struct Case {
        SInt16 across, down;
        bool acrossFirst;
        SInt16 shownAcross, shownDown;
    };
    const Case cases[] = {
        {1, 30, true, 6, 5},   {1, 30, false, 5, 6},  {12, 1, true, 4, 3}, {12, 1, false, 3, 4},
        {1, 10, true, 1, 10},  {10, 1, true, 10, 1},  {1, 11, true, 4, 3}, {3, 2, true, 3, 2},
        {2, 30, true, 2, 30},
    };
    for (const Case& c : cases) {
        printable.across = c.across;
        printable.down = c.down;
        printable.acrossFirst = c.acrossFirst;
        auto preview = Make();
        EXPECT_EQ(preview->GetPagesAcross(), c.shownAcross) << c.across << "x" << c.down << " " << c.acrossFirst;
        EXPECT_EQ(preview->GetPagesDown(), c.shownDown) << c.across << "x" << c.down << " " << c.acrossFirst;
        EXPECT_EQ(preview->CountPages(), c.across * c.down);
    }
}

TEST_F(Preview, ARegroupedStripDrawsEachPageAtItsOwnPlace)
{
    // 12 columns of a wide table shown 4 x 3: each page still gets its own column.
    printable.across = 12;
    printable.down = 1;
    printable.acrossFirst = true;
    auto preview = Make();
    ASSERT_EQ(preview->GetPagesAcross(), 4);
    RecordingGraphicEnv env;
    preview->DrawPage(5, env, preview->GetStoredPageRect());
    preview->DrawPage(12, env, preview->GetStoredPageRect());
    EXPECT_EQ(printable.places, (std::vector<std::pair<SInt16, SInt16>>{{5, 1}, {12, 1}}));
    // Shown in the regrouped grid: page 5 opens the second row.
    Rect paper, area;
    ASSERT_TRUE(preview->GetPageFrames(5, paper, area));
    EXPECT_EQ(paper.left, 10);
    EXPECT_EQ(paper.top, 10 + 842 + 20);
}

TEST_F(Preview, ZoomLevelsCommandsAndContentSize)
{
    printable.across = 2;
    printable.down = 1;
    info().paper = Rect{0, 0, 800, 600};
    auto preview = Make();
    Messages messages;
    preview->AttachListener(&messages);
    EXPECT_EQ(preview->GetZoom(), 1);
    bool marked = false;
    EXPECT_TRUE(Enabled(*preview, kCPPreviewZoom100, &marked));
    EXPECT_TRUE(marked);
    ASSERT_TRUE(preview->RunCommand(kCPPreviewZoomIn));
    EXPECT_EQ(preview->GetZoom(), 2);
    EXPECT_FALSE(Enabled(*preview, kCPPreviewZoomIn));
    Enabled(*preview, kCPPreviewZoom200, &marked);
    EXPECT_TRUE(marked);
    preview->SetZoom(1);
    preview->Zoom(false);
    EXPECT_EQ(preview->GetZoom(), 0);
    Enabled(*preview, kCPPreviewZoom50, &marked);
    EXPECT_TRUE(marked);
    SInt32 width = 0, height = 0;
    preview->GetContentSize(width, height);
    EXPECT_EQ(width, 620);   // (600 + 20) x 2 x 1/2
    EXPECT_EQ(height, 410);
    preview->Zoom(false);
    EXPECT_EQ(preview->GetZoom(), -1);
    EXPECT_FALSE(Enabled(*preview, kCPPreviewZoomOut));
    preview->GetContentSize(width, height);
    EXPECT_EQ(width, 413);   // (600 + 20) x 2 / 3
    preview->SetZoom(7);
    EXPECT_EQ(preview->GetZoom(), 2);
    preview->SetZoom(-5);
    EXPECT_EQ(preview->GetZoom(), -1);
    Enabled(*preview, kCPPreviewZoom33, &marked);
    EXPECT_TRUE(marked);
    EXPECT_EQ(messages.codes, (std::vector<SInt32>{2, 2, 2, 2, 2, 2}));
    // Page setup and previewing again are never offered; print and save need pages.
    EXPECT_FALSE(Enabled(*preview, kCPPageSetupCommand));
    EXPECT_FALSE(Enabled(*preview, kCPPrintPreviewCommand));
    EXPECT_TRUE(Enabled(*preview, kCPPrintCommand));
    EXPECT_TRUE(Enabled(*preview, kCPSaveAsCommand));
    printable.down = 0;
    auto empty = Make();
    EXPECT_FALSE(Enabled(*empty, kCPPrintCommand));
    EXPECT_FALSE(Enabled(*empty, kCPSaveAsCommand));
    EXPECT_FALSE(empty->SaveAsPDF());
}

TEST_F(Preview, PagesArePlacedInTheGrid)
{
    printable.across = 3;
    printable.down = 2;
    printable.acrossFirst = true;
    auto preview = Make();
    Rect paper, area;
    ASSERT_TRUE(preview->GetPageFrames(5, paper, area));
    // Column 2, row 2 at scale 1: 10 + 615, 10 + 862.
    EXPECT_EQ(paper, (Rect{872, 625, 1714, 1220}));
    EXPECT_EQ(CPRectWidth(area), 555);
    EXPECT_EQ(CPRectHeight(area), 802);
    // The printable area where it prints: 20 points in, at the scale.
    EXPECT_EQ(area.left, 625 + 20);
    EXPECT_EQ(area.top, 872 + 20);
    preview->SetZoom(0);
    ASSERT_TRUE(preview->GetPageFrames(1, paper, area));
    EXPECT_EQ(paper, (Rect{10, 10, 431, 307}));
    EXPECT_EQ(area, (Rect{20, 20, 421, 297}));
    preview->SetZoom(1);
    EXPECT_FALSE(preview->GetPageFrames(7, paper, area));
    EXPECT_FALSE(preview->GetPageFrames(0, paper, area));
    SInt32 h = 0, v = 0;
    preview->GetPagePosition(6, h, v);
    EXPECT_EQ(h, 2 * 615);
    EXPECT_EQ(v, 862);
    // The page under a scroll position; the view scrolled to the end shows the last one.
    EXPECT_EQ(preview->PageAt(0, 0, 500, 500), 1);
    EXPECT_EQ(preview->PageAt(620, 0, 500, 500), 2);
    EXPECT_EQ(preview->PageAt(620, 900, 500, 500), 5);
    EXPECT_EQ(preview->PageAt(0, 0, 5000, 500), 3);
    EXPECT_EQ(preview->PageAt(0, 0, 5000, 5000), 6);
}

TEST_F(Preview, PagesFollowTheKeysAndCommands)
{
    auto preview = Make();
    Messages messages;
    preview->AttachListener(&messages);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_FALSE(Enabled(*preview, kCPPreviewFirstPage));
    EXPECT_TRUE(preview->HandleKey(kCPPageDownKey, 0));
    EXPECT_TRUE(preview->HandleKey(kCPDownArrowKey, 0));
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    EXPECT_TRUE(preview->HandleKey(kCPEndKey, 0));
    EXPECT_EQ(preview->GetCurrentPage(), 6);
    messages.codes.clear();
    EXPECT_TRUE(preview->HandleKey(kCPPageDownKey, 0));   // on the last page: nothing
    EXPECT_EQ(preview->GetCurrentPage(), 6);
    EXPECT_TRUE(messages.codes.empty());
    EXPECT_TRUE(preview->HandleKey(kCPHomeKey, 0));
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(messages.codes, (std::vector<SInt32>{1}));
    EXPECT_TRUE(preview->HandleKey(kCPLeftArrowKey, 0));
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    preview->GoToPage(99);
    EXPECT_EQ(preview->GetCurrentPage(), 6);
    EXPECT_FALSE(preview->HandleKey('a', 0));
}

TEST_F(Preview, PrintingPrintsTheRecordedPages)
{
    auto preview = Make();
    printable.drawn.clear();
    ASSERT_TRUE(preview->RunCommand(kCPPrintCommand));
    EXPECT_EQ(printable.drawn, (std::vector<SInt16>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(info().log.front(), "panel 1 6");
    EXPECT_EQ(info().pages.size(), 6u);
    // A page setup confirmed counts and records again; a refused one changes nothing.
    Messages messages;
    preview->AttachListener(&messages);
    info().layoutAnswer = false;
    preview->PageSetup();
    EXPECT_EQ(messages.codes, (std::vector<SInt32>{4}));
}

// The preview lays its pages out on the side the printable chooses for a job, prints them
// on that side, and leaves the shared settings as they were; a printable keeping the
// settings' side is previewed on it.
TEST_F(Preview, PagesAreLaidOutOnTheSideTheJobChoosesAndTheSettingsStay)
{
    struct Choosing : StripPrintable {
        SInt16 choice = kCPPrintKeepOrientation;
        FakePrintInfo* info = nullptr;
        std::vector<bool> landscapeCounting, landscapeDrawing;
        Rect lastRect{};
        SInt16 ChoosePrintOrientation(const Rect&, const Rect&) override { return choice; }
        void GetPageCount(const Rect& page, SInt16& a, SInt16& d, bool& first) override
        {
            landscapeCounting.push_back(info->landscape);
            StripPrintable::GetPageCount(page, a, d, first);
        }
        bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
        {
            landscapeDrawing.push_back(info->landscape);
            lastRect = rect;
            return StripPrintable::DrawPrintPage(doc, page, env, rect);
        }
    } choosing;
    choosing.info = &info();
    choosing.down = 2;
    const struct {
        SInt16 choice;
        bool landscape;
        Rect paper, page;
    } cases[] = {
        {kCPPrintLandscape, true, Rect{0, 0, 595, 842}, Rect{20, 20, 575, 822}},
        {kCPPrintPortrait, false, Rect{0, 0, 842, 595}, Rect{20, 20, 822, 575}},
        {kCPPrintKeepOrientation, false, Rect{0, 0, 842, 595}, Rect{20, 20, 822, 575}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        choosing.choice = c.choice;
        choosing.landscapeCounting.clear();
        choosing.landscapeDrawing.clear();
        info().log.clear();
        CPPrintPreview preview(nullptr, choosing, format, PString("Essai"));
        preview.Open(nullptr, nullptr, true);
        EXPECT_EQ(preview.CountPages(), 2);
        EXPECT_EQ(preview.GetPaperRect(), c.paper);
        EXPECT_EQ(preview.GetStoredPageRect(), c.page);
        EXPECT_EQ(choosing.landscapeCounting, std::vector<bool>{c.landscape});
        EXPECT_FALSE(info().landscape);
        EXPECT_EQ(info().page, (Rect{20, 20, 822, 575}));
        // Printed from the preview: on the side it shows, the settings put back after.
        ASSERT_TRUE(preview.RunCommand(kCPPrintCommand));
        EXPECT_EQ(choosing.landscapeDrawing, (std::vector<bool>{c.landscape, c.landscape}));
        EXPECT_EQ(choosing.lastRect, c.page);
        EXPECT_FALSE(info().landscape);
        const auto sets = std::count(info().log.begin(), info().log.end(), "setPageFormat");
        EXPECT_EQ(sets, c.landscape ? 4 : 0);
    }
    EXPECT_FALSE(info().landscape);
}

// The framework's page view and scroller: the content follows the zoom, going to a page
// scrolls the view there and the view tells the page under it, the zoom keeps the place
// in view, a wheel step scrolls ten times as far, and the view draws each page in its
// paper on the dark ground.
TEST_F(Preview, ThePageViewAndItsScrollerFollowThePreview)
{
    printable.across = 3;
    printable.down = 2;
    printable.acrossFirst = true;
    auto preview = Make();
    CPPrintPreviewScrollerView scroller(*preview, nullptr, nullptr, 1, 0, 0, 500, 500, 48);
    auto* view = new CPPrintPreviewView(*preview, nullptr, &scroller, 2, 0, 0, -1, -1, 48);
    scroller.SetScrolledView(view);
    EXPECT_EQ(scroller.GetPageView(), view);
    EXPECT_EQ(preview->GetPageView(), view);

    preview->SetZoom(1);
    SInt64 width = 0, height = 0;
    view->GetContentSize(width, height);
    EXPECT_EQ(width, 3 * 615);
    EXPECT_EQ(height, 2 * 862);

    preview->GoToPage(5);
    SInt64 h = 0, v = 0;
    view->GetScrollOffset(h, v);
    EXPECT_EQ(h, 615);
    EXPECT_EQ(v, 862);
    EXPECT_EQ(view->CurrentPage(), 5);
    EXPECT_EQ(preview->GetCurrentPage(), 5);
    // Half the scale: half the content, the same page in view.
    preview->SetZoom(0);
    view->GetContentSize(width, height);
    EXPECT_EQ(width, SInt64((595 + 20) * 3 / 2));   // 922.5 truncated
    view->GetScrollOffset(h, v);
    EXPECT_EQ(h, 307);
    EXPECT_EQ(v, 431);
    EXPECT_EQ(preview->GetCurrentPage(), 5);

    // One wheel step down: ten steps of the scroller.
    preview->GoToPage(1);
    view->GetScrollOffset(h, v);
    ASSERT_EQ(v, 0);
    scroller.HandleScroll(0, 0, true, -1);
    view->GetScrollOffset(h, v);
    EXPECT_EQ(v, kCPPreviewWheelFactor);

    // Drawn: the ground, then each page's paper framed and its printable area drawn.
    RecordingGraphicEnv env;
    printable.drawn.clear();
    view->Draw(env, Rect{0, 0, 900, 1000});
    ASSERT_FALSE(env.calls.empty());
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "RGBForeColor 34734 34734 34734"), env.calls.end());
    Rect paper, area;
    ASSERT_TRUE(preview->GetPageFrames(5, paper, area));
    const std::string frame = "FrameRect " + std::to_string(paper.top) + " " + std::to_string(paper.left) + " " +
                              std::to_string(paper.bottom) + " " + std::to_string(paper.right);
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), frame), env.calls.end()) << frame;
    EXPECT_EQ(printable.drawn, (std::vector<SInt16>{1, 2, 3, 4, 5, 6}));

    // Gone, the view no longer stands for the preview's place.
    scroller.SetScrolledView(nullptr);
    delete view;
    EXPECT_EQ(preview->GetPageView(), nullptr);
    preview->GoToPage(2);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
}
