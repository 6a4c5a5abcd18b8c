// The print loop on the recording print information: pages of the grid in their order,
// the range the user picks, cancelling, failures, and formats sharing their settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/CPWindowOwner.h"
#include "ui/printing/CPPageSetupDialog.h"
#include "ui/printing/CPPrintHandler.h"

namespace {

struct GridPrintable : CPPrintable {
    SInt16 across = 1, down = 1;
    bool acrossFirst = true;
    bool counts = true;
    SInt16 throwOnPage = 0;
    SInt16 throwCode = 0;
    bool throwBare = false;
    std::vector<std::pair<SInt16, SInt16>> printed;   // (column, row) of each page drawn
    std::vector<SInt16> numbers;
    Rect lastRect{};

    void GetPageCount(const Rect&, SInt16& a, SInt16& d, bool& first) override
    {
        if (!counts)
            return CPPrintable::GetPageCount(Rect{}, a, d, first);
        a = across;
        d = down;
        first = acrossFirst;
    }
    bool DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
    {
        if (page.GetNumber() == throwOnPage) {
            if (throwBare)
                throw SInt16(throwCode);
            throw CPException(throwCode);
        }
        printed.emplace_back(page.GetColumn(), page.GetRow());
        numbers.push_back(page.GetNumber());
        lastRect = rect;
        env.PaintRect(rect);
        return true;
    }
};

struct PrintJob : ::testing::Test {
    FakePlatform platform;
    ScriptedServices services;
    CPPrintFormat format;
    GridPrintable printable;
    CPPrintHandler handler{printable, format};
    FakePrintInfo& info() { return *platform.printInfo; }
    void SetUp() override { format.GetPrintInfo(); }
};

} // namespace

TEST_F(PrintJob, APrintableThatCountsNothingPrintsOnePage)
{
    printable.counts = false;
    handler.Print(false);
    EXPECT_EQ(printable.numbers, (std::vector<SInt16>{1}));
    EXPECT_EQ(info().log, (std::vector<std::string>{"document 1 1", "page 1", "endPage", "endDocument"}));
    // The page rectangle is the format's; each page draws on its own environment.
    EXPECT_EQ(printable.lastRect, info().page);
    ASSERT_EQ(info().pages.size(), 1u);
    EXPECT_EQ(info().pages[0]->calls.back(), "PaintRect 20 20 822 575");
}

TEST_F(PrintJob, PagesFollowTheGridAcrossFirstOrDownFirst)
{
    const std::vector<std::pair<SInt16, SInt16>> acrossFirst{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
    const std::vector<std::pair<SInt16, SInt16>> downFirst{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
    for (bool first : {true, false}) {
        printable.printed.clear();
        printable.across = 3;
        printable.down = 2;
        printable.acrossFirst = first;
        handler.Print(false);
        EXPECT_EQ(printable.printed, first ? acrossFirst : downFirst);
    }
}

TEST_F(PrintJob, TheRangeChosenInThePanelIsKeptWithinTheDocument)
{
    struct Case {
        SInt16 first, last;
        std::vector<SInt16> pages;
    };
    const Case cases[] = {
        {4, 99, {4, 5, 6}},         // beyond the end: to the end
        {2, -1, {2, 3, 4, 5, 6}},   // the last page unknown: to the end
        {-2, 3, {1, 2, 3}},         // below 1: from 1
        {5, 2, {5}},                // last before first: the first alone
    };
    printable.across = 3;
    printable.down = 2;
    for (const Case& c : cases) {
        printable.numbers.clear();
        info().panelFirst = c.first;
        info().panelLast = c.last;
        handler.Print(true);
        EXPECT_EQ(printable.numbers, c.pages) << c.first << "-" << c.last;
    }
    // The panel was offered the whole document.
    EXPECT_EQ(info().log.front(), "panel 1 6");
}

TEST_F(PrintJob, ThePanelCancelledPrintsNothing)
{
    info().panelAnswer = false;
    EXPECT_NO_THROW(handler.Print(true));
    EXPECT_TRUE(printable.numbers.empty());
    EXPECT_EQ(info().log, (std::vector<std::string>{"panel 1 1"}));
}

TEST_F(PrintJob, CancellingEndsTheJobQuietlyAfterThatPage)
{
    printable.across = 5;
    for (bool bare : {false, true}) {
        info().log.clear();
        printable.numbers.clear();
        printable.throwOnPage = 2;
        printable.throwCode = kCPPrintCancelled;
        printable.throwBare = bare;
        EXPECT_NO_THROW(handler.Print(false));
        EXPECT_EQ(printable.numbers, (std::vector<SInt16>{1}));
        // Page 2 is ended normally, no page follows, the document is closed (kept).
        EXPECT_EQ(info().log, (std::vector<std::string>{"document 1 5", "page 1", "endPage", "page 2", "endPage",
                                                        "endDocument"}));
    }
}

TEST_F(PrintJob, AFailureAbandonsTheDocumentAndReachesTheCaller)
{
    printable.across = 4;
    printable.throwOnPage = 3;
    printable.throwCode = -34;
    try {
        handler.Print(false);
        FAIL() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), -34);
    }
    EXPECT_EQ(printable.numbers, (std::vector<SInt16>{1, 2}));
    EXPECT_EQ(info().log.back(), "abandon");

    // A page the platform cannot open, and a document it refuses, fail the same way.
    info().log.clear();
    printable.throwOnPage = 0;
    info().failingPage = 2;
    EXPECT_THROW(handler.Print(false), CPException);
    EXPECT_EQ(info().log, (std::vector<std::string>{"document 1 4", "page 1", "endPage", "abandon"}));
    info().refuseDocument = true;
    EXPECT_THROW(handler.Print(false), CPException);
    // Through the command catcher the failure is one French alert.
    services.ExpectAlert();
    EXPECT_FALSE(CPCatchAndAlert([&] { handler.Print(false); }));
}

// The settings are shared by every window: the orientation a printable chooses holds
// for its job only, whatever the job's end; the others print on the settings as they are.
TEST_F(PrintJob, TheOrientationAPrintableChoosesHoldsForItsJobOnly)
{
    struct Choosing : GridPrintable {
        SInt16 choice = kCPPrintKeepOrientation;
        Rect upright{}, turned{};
        bool landscapeWhileDrawing = false;
        FakePrintInfo* info = nullptr;
        SInt16 ChoosePrintOrientation(const Rect& u, const Rect& t) override
        {
            upright = u;
            turned = t;
            return choice;
        }
        bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
        {
            landscapeWhileDrawing = info->landscape;
            return GridPrintable::DrawPrintPage(doc, page, env, rect);
        }
    } choosing;
    choosing.info = &info();
    CPPrintHandler job(choosing, format);
    const Rect portraitPage = info().page;

    const struct {
        SInt16 choice;
        bool failing, landscape;
        Rect page;
    } cases[] = {
        {kCPPrintLandscape, false, true, Rect{20, 20, 575, 822}},
        {kCPPrintLandscape, true, true, Rect{20, 20, 575, 822}},
        {kCPPrintPortrait, false, false, portraitPage},
        {kCPPrintKeepOrientation, false, false, portraitPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice * 10 + c.failing);
        info().log.clear();
        choosing.choice = c.choice;
        choosing.throwOnPage = c.failing ? 1 : 0;
        choosing.throwCode = -34;
        if (c.failing)
            EXPECT_THROW(job.Print(false), CPException);
        else
            job.Print(false);
        // Both sides offered with the margins of the settings.
        EXPECT_EQ(choosing.upright, portraitPage);
        EXPECT_EQ(choosing.turned, (Rect{20, 20, 575, 822}));
        if (!c.failing) {
            EXPECT_EQ(choosing.landscapeWhileDrawing, c.landscape);
            EXPECT_EQ(choosing.lastRect, c.page);
        }
        // Afterwards the settings are as they were, touched only for a turned job.
        EXPECT_FALSE(info().landscape);
        EXPECT_EQ(info().page, portraitPage);
        const auto sets = std::count(info().log.begin(), info().log.end(), "setPageFormat");
        EXPECT_EQ(sets, c.landscape ? 2 : 0);
    }
}

TEST_F(PrintJob, FormatsShareTheirSettingsAndHaveFallbacks)
{
    CPPrintFormat copy(format);
    CPPrintFormat other;   // also the shared information
    info().page = Rect{36, 36, 806, 559};
    EXPECT_EQ(copy.GetPageRect(), (Rect{36, 36, 806, 559}));
    EXPECT_EQ(other.GetPageRect(), (Rect{36, 36, 806, 559}));
    EXPECT_EQ(format.GetPaperSize(), (Rect{0, 0, 842, 595}));
    EXPECT_TRUE(copy.RunPageLayout(nullptr));
    EXPECT_EQ(info().log, (std::vector<std::string>{"pageLayout"}));
    info().knowsRects = false;
    EXPECT_EQ(format.GetPageRect(), (Rect{20, 20, 380, 580}));
    EXPECT_EQ(format.GetPaperSize(), (Rect{0, 0, 400, 600}));
    EXPECT_TRUE(format.GetFlattened().empty());
}

TEST_F(PrintJob, APageRendersIntoAnyEnvironment)
{
    // A preview's page: no platform document, the page drawn where the caller says.
    printable.across = 2;
    CPPrintDoc doc(format, 2, 1, 1, 2);
    CPPrintPage page(doc, 2, 2, 1);
    RecordingGraphicEnv env;
    handler.RenderPage(doc, page, env, page.GetPageRect());
    EXPECT_EQ(printable.numbers, (std::vector<SInt16>{2}));
    EXPECT_EQ(env.calls.back(), "PaintRect 20 20 822 575");
    EXPECT_EQ(page.GetGraphicEnv(), nullptr);
    EXPECT_TRUE(info().log.empty());
    EXPECT_EQ(doc.GetPageCount(), 2);
}

TEST_F(PrintJob, TheFlattenedFormatCarriesThePageSetup)
{
    // A4 landscape, 36-point margins: flattened and restored into another format.
    info().landscape = true;
    info().paper = Rect{0, 0, 595, 842};
    info().page = Rect{36, 36, 559, 806};
    const std::vector<char> block = format.GetFlattened();
    ASSERT_EQ(block.size(), 19u);
    EXPECT_EQ(std::string(block.data(), 3), "ZPF");
    FakePrintInfo other;
    other.paper = Rect{0, 0, 792, 612};
    other.page = Rect{18, 18, 774, 594};
    CPPrintFormat fresh(std::shared_ptr<CPPrintInfo>(&other, [](CPPrintInfo*) {}));
    ASSERT_TRUE(fresh.SetFlattened(block));
    EXPECT_EQ(fresh.GetPageRect(), (Rect{36, 36, 559, 806}));
    EXPECT_EQ(fresh.GetPaperSize(), (Rect{0, 0, 595, 842}));
    EXPECT_TRUE(fresh.IsLandscape());

    // Blocks that are empty, foreign, cut, of another version or with impossible sizes
    // leave the settings as they are.
    auto changed = [&](size_t at, char value) {
        std::vector<char> b = block;
        b[at] = value;
        return b;
    };
    auto with16 = [&](size_t at, UInt16 value) {
        std::vector<char> b = block;
        b[at] = char(value >> 8);
        b[at + 1] = char(value & 0xFF);
        return b;
    };
    std::vector<char> longer = block;
    longer.push_back(0);
    const std::vector<std::vector<char>> refused{
        {},
        std::vector<char>(block.begin(), block.end() - 1),
        longer,
        changed(0, 'X'),
        changed(3, 2),
        changed(10, 2),
        with16(6, 0),        // width 0
        with16(8, 14401),    // height beyond 200 inches
        with16(11, 20000),   // a margin beyond 200 inches
        with16(11, 806),     // left + right leave nothing of the 842 points across
        {'P', 'M', 'P', 'r', 'i', 'n', 't'},
    };
    for (const auto& bad : refused) {
        FakePrintInfo untouched;
        CPPrintFormat target(std::shared_ptr<CPPrintInfo>(&untouched, [](CPPrintInfo*) {}));
        EXPECT_FALSE(target.SetFlattened(bad)) << bad.size();
        EXPECT_EQ(target.GetPageRect(), (Rect{20, 20, 822, 575}));
        EXPECT_TRUE(untouched.log.empty());
    }
    // Without rectangles the platform gives no format: nothing to store.
    info().knowsRects = false;
    EXPECT_TRUE(format.GetFlattened().empty());
}

TEST_F(PrintJob, AGridBeyondThePageNumbersIsRefusedBeforeThePanel)
{
    // 200 x 200 would wrap to a negative 16-bit total.
    printable.across = 200;
    printable.down = 200;
    try {
        handler.Print(true);
        FAIL() << "printed";
    } catch (const CPException& e) {
        EXPECT_EQ(PString(e.GetMessage()).ToUTF8(), "Impossible d'imprimer un document de plus de 32767 pages !");
    }
    EXPECT_TRUE(info().log.empty());
    // 32,767 pages are still counted.
    printable.across = 1;
    printable.down = 32767;
    info().panelAnswer = false;
    handler.Print(true);
    EXPECT_EQ(info().log, (std::vector<std::string>{"panel 1 32767"}));
}

namespace {
struct PreviewingHandler : CPPrintHandler {
    using CPPrintHandler::CPPrintHandler;
    CPWindowOwner* made = nullptr;
    int asked = 0, validated = 0, released = 0;
    bool valid = true;
    CPWindowOwner* CreatePrintPreview(CPPrintable&, const CPPrintFormat&) override
    {
        ++asked;
        return made;
    }
    bool ValidateSession() override
    {
        ++validated;
        return valid;
    }
    void SessionReleased() override { ++released; }
};
} // namespace

TEST_F(PrintJob, PreviewsAndSessionsThroughTheHandlersHooks)
{
    PreviewingHandler previewing(printable, format);
    EXPECT_FALSE(previewing.ShowPrintPreview());   // nothing made
    EXPECT_EQ(previewing.asked, 1);
    CPWindowOwner owner(nullptr);
    previewing.made = &owner;
    EXPECT_TRUE(previewing.ShowPrintPreview());   // no window to show: still made
    EXPECT_FALSE(handler.ShowPrintPreview());     // none in the base

    printable.down = 2;
    previewing.Print(false);
    EXPECT_EQ(previewing.validated, 1);
    EXPECT_EQ(previewing.released, 1);
    EXPECT_EQ(printable.numbers, (std::vector<SInt16>{1, 2}));
    // Settings refused: nothing printed, the session still released.
    previewing.valid = false;
    info().log.clear();
    previewing.Print(true);
    EXPECT_TRUE(info().log.empty());
    EXPECT_EQ(previewing.released, 2);
    // Copies go through the print settings.
    previewing.SetCopies(3);
    EXPECT_EQ(previewing.GetCopies(), 3);
    previewing.SetCopies(-2);
    EXPECT_EQ(previewing.GetCopies(), 1);
}

TEST(PrintDialogs, AppendedItemsAndPrinters)
{
    FakePlatform platform;
    CPPrintFormat format;
    int record = 7;
    CPPrintJobDialog job(format, 130, &record);
    EXPECT_TRUE(job.IsJobDialog());
    EXPECT_EQ(job.GetData(), &record);
    EXPECT_EQ(job.GetFirstAppendedItem(), 0);
    job.AddItem(PString("Couleurs"), true);
    job.AddItem(PString("Grille"), false, true, 1);
    job.SetAppendedItems(12, 2);
    EXPECT_EQ(job.ToDialogItem(1), 12);
    EXPECT_EQ(job.FromDialogItem(13), 2);
    job.HandleAppendedItem(2);
    EXPECT_TRUE(job.GetAddedItems()[1].value);
    job.HandleAppendedItem(1);   // unchecking the first disables the second
    EXPECT_FALSE(job.IsItemActive(2));
    job.HandleAppendedItem(2);   // not active: unchanged
    EXPECT_TRUE(job.GetAddedItems()[1].value);
    EXPECT_FALSE(job.Run(nullptr));   // no platform panel: cancel
    CPPageSetupDialog setup(format, 131);
    EXPECT_FALSE(setup.IsJobDialog());

    CPPrinter printer;
    EXPECT_TRUE(printer.GetName().IsEmpty());
    printer.SetName(PString("Bureau"), false);
    printer.SetName(PString("Autre"), true);
    EXPECT_EQ(printer.GetName().ToStdString(), "Bureau");
    EXPECT_EQ(printer.Open(), 0);
    EXPECT_EQ(printer.GetStatus(), 0);
}
