// The print preview on Qt with a fixture printable of six numbered pages: the grid at
// level 0 as the user sees it, the toolbar, the keys, the zoom keeping its place, saving
// as PDF (read back with pdfinfo and pdftotext), a printable failing midway, the page
// format flattened and restored through QPageLayout, and the PDF writer's atomic file.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "cocoa/printing/CocoaPrintPreview.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPException.h"
#include "graphics/CPQuartzPDFGraphicEnv.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPWindow.h"
#include "ui/printing/CPPrintPage.h"

ScriptedServices& TestServices();

namespace {

// Page n: its number large at the top of its rectangle, a framed box.
struct NumberedPages : CPPrintable {
    SInt16 down = 6;
    SInt16 failOn = 0;
    void GetPageCount(const Rect&, SInt16& a, SInt16& d, bool& first) override
    {
        a = 1;
        d = down;
        first = false;
    }
    bool DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
    {
        if (page.GetNumber() == failOn)
            throw CPException(-36);
        env.FrameRect(rect);
        env.RGBForeColor(RGBColor{0x2000, 0x4000, 0xC000});
        env.PaintRect(CPMakeRect(rect.top + 60, rect.left + 40, rect.top + 260, rect.right - 40));
        env.RGBForeColor(RGBColor{0, 0, 0});
        env.TextSize(36);
        const std::string text = "Page " + std::to_string(page.GetNumber());
        env.DrawStringAt(SInt16(rect.left + 40), SInt16(rect.top + 40), PString(text.c_str()));
        return true;
    }
};

struct PreviewWindow {
    CPWindowOwner* owner = new CPWindowOwner(nullptr);
    CPWindow* window;
    std::unique_ptr<CPPrintPreview> preview;
    PreviewWindow(CPPrintable& printable, const CPPrintFormat& format)
    {
        PString title("Essai");
        Rect frame{60, 60, 760, 1000};
        window = new CPWindow(owner, 1, &title, 14, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
        preview = std::make_unique<CPPrintPreview>(nullptr, printable, format, PString("Essai"));
        preview->Open(window, nullptr, true);
        window->Show();
        (void)QTest::qWaitForWindowExposed(native());
    }
    ~PreviewWindow()
    {
        preview.reset();
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* native() const { return static_cast<CocoaWindowController_*>(window->GetController())->window(); }
    CocoaPrintPreview* peer() const { return static_cast<CocoaPrintPreview*>(preview->GetPeer()); }
};

} // namespace

TEST(CocoaPrintPreview, SixPagesSideBySideSavedAsPdf)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pdf");
    auto info = PdfPrintInfo(out, 300, 400, 20);
    CPPrintFormat format(info);
    NumberedPages printable;
    PreviewWindow w(printable, format);
    CocoaPrintPreview* peer = w.peer();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(w.preview->CountPages(), 6);
    EXPECT_EQ(peer->countRecorded(), 6);

    // The toolbar: seven buttons with their labels and tool tips.
    QToolBar* bar = peer->toolBar();
    std::vector<std::string> labels, tips;
    for (QAction* action : bar->actions())
        if (action->data().isValid()) {
            labels.push_back(action->text().toStdString());
            tips.push_back(action->toolTip().toStdString());
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    EXPECT_EQ(labels, (std::vector<std::string>{"Imprimer", "Première", "Précédente", "Suivante", "Dernière",
                                                "Zoom avant", "Zoom arrière"}));
    EXPECT_EQ(tips[1], "Première page");
    EXPECT_EQ(tips[6], "Zoom arrière");

    w.preview->SetZoom(0);
    w.native()->resize(900, 700);
    QTest::qWait(30);
    QImage shown = w.native()->grab().toImage();
    shown.save("/tmp/zeb_preview_level0.png");
    // At 1/2 the six pages of 340 x 440 points go down one column.
    SInt32 width = 0, height = 0;
    w.preview->GetContentSize(width, height);
    EXPECT_EQ(width, 180);
    EXPECT_EQ(height, 1380);
    // The framework's page view holds that content inside the framework's scroller.
    ASSERT_NE(peer->pageViewPane(), nullptr);
    EXPECT_EQ(w.preview->GetPageView(), peer->pageViewPane());
    EXPECT_EQ(w.preview->GetScrollerView(), peer->scrollerPane());
    EXPECT_EQ(peer->pageViewPane()->GetContentWidth(), 180);
    EXPECT_EQ(peer->pageViewPane()->GetContentHeight(), 1380);
    EXPECT_EQ(peer->pageView()->height(), 1380);
    EXPECT_GE(peer->pageView()->width(), 180);
    QImage pages = peer->pageView()->grab().toImage();
    EXPECT_EQ(pages.pixelColor(5, 5), QColor(0x87, 0x87, 0x87));
    EXPECT_EQ(pages.pixelColor(150, 200), QColor(Qt::white));   // page 1's paper beyond its box
    const QColor box = pages.pixelColor(95, 80);                 // page 1's blue box
    EXPECT_GT(box.blue(), 150);
    EXPECT_LT(box.red(), 80);

    // Keys: Page Down, End, Home.
    QTest::keyClick(peer->scrollArea(), Qt::Key_PageDown);
    EXPECT_EQ(w.preview->GetCurrentPage(), 2);
    QTest::keyClick(peer->scrollArea(), Qt::Key_End);
    EXPECT_EQ(w.preview->GetCurrentPage(), 6);
    QTest::keyClick(peer->scrollArea(), Qt::Key_PageDown);
    EXPECT_EQ(w.preview->GetCurrentPage(), 6);
    // The place in view stays when zooming: scrolled to page 6 at 1/2, at 1 the scroll
    // position doubles (as far as the content allows).
    w.preview->GoToPage(4);
    const int before = peer->scrollArea()->verticalScrollBar()->value();
    EXPECT_EQ(before, 3 * 230);
    w.preview->SetZoom(1);
    EXPECT_EQ(peer->scrollArea()->verticalScrollBar()->value(), 2 * before);
    QTest::keyClick(peer->scrollArea(), Qt::Key_Home);
    EXPECT_EQ(peer->scrollArea()->verticalScrollBar()->value(), 0);

    // The hand drag: the pages follow the pointer, never before the origin; a wheel
    // notch scrolls ten times the desktop's lines.
    QScrollBar* vertical = peer->scrollArea()->verticalScrollBar();
    QWidget* pages1 = peer->pageView();
    QTest::mousePress(pages1, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(pages1, QPoint(100, 200));
    QTest::mouseRelease(pages1, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(vertical->value(), 100);
    QTest::mousePress(pages1, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseMove(pages1, QPoint(100, 450));
    QTest::mouseRelease(pages1, Qt::LeftButton, {}, QPoint(100, 450));
    EXPECT_EQ(vertical->value(), 0);
    QWheelEvent wheel(QPointF(100, 100), pages1->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pages1, &wheel);
    EXPECT_EQ(vertical->value(), kCPPreviewWheelFactor * QApplication::wheelScrollLines());

    // Saved: six pages, page 4 reads "Page 4".
    const std::string pdf = dir.filePath("Essai.pdf").toStdString();
    TestServices().ExpectSaveFile(pdf);
    ASSERT_TRUE(w.preview->RunCommand(kCPSaveAsCommand));
    EXPECT_EQ(PdfPageCount(pdf), 6);
    EXPECT_EQ(PdfTitle(pdf), "Essai");   // the preview's title names the document
    EXPECT_NE(PdfPageText(pdf, 4).find("Page 4"), std::string::npos);
    EXPECT_EQ(PdfPageText(pdf, 4).find("Page 5"), std::string::npos);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".part").size(), 0);
    // The page's text stays where the printable drew it on the paper.
    const PdfBox word = PdfWordBox(pdf, 4, "Page");
    EXPECT_NEAR(word.xMin, 60, 3);
}

TEST(CocoaPrintPreview, APrintableFailingMidwayKeepsThePagesBefore)
{
    QTemporaryDir dir;
    auto info = PdfPrintInfo(dir.filePath("out.pdf"), 300, 400, 20);
    CPPrintFormat format(info);
    NumberedPages printable;
    printable.failOn = 4;
    TestServices().ExpectAlert();
    PreviewWindow w(printable, format);
    EXPECT_EQ(w.preview->CountPages(), 3);
    EXPECT_EQ(w.peer()->countRecorded(), 3);
    w.preview->RunCommand(kCPPreviewLastPage);
    EXPECT_EQ(w.preview->GetCurrentPage(), 3);
}

TEST(CocoaPrintPreview, TheFlattenedFormatRoundTripsThroughQPageLayout)
{
    QTemporaryDir dir;
    auto info = PdfPrintInfo(dir.filePath("a.pdf"), 300, 400, 20);
    info->SetPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36),
                                    QPageLayout::Point));
    CPPrintFormat format(info);
    const Rect page = format.GetPageRect();
    const std::vector<char> block = format.GetFlattened();
    ASSERT_FALSE(block.empty());
    auto other = PdfPrintInfo(dir.filePath("b.pdf"), 300, 400, 20);
    CPPrintFormat fresh(other);
    ASSERT_TRUE(fresh.SetFlattened(block));
    EXPECT_EQ(fresh.GetPageRect(), page);
    EXPECT_TRUE(fresh.IsLandscape());
    EXPECT_EQ(other->GetPageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_FALSE(fresh.SetFlattened({}));
    EXPECT_EQ(fresh.GetPageRect(), page);
}

TEST(CocoaPrintPreview, ThePdfWriterLeavesNoPartialFile)
{
    QTemporaryDir dir;
    auto info = PdfPrintInfo(dir.filePath("x.pdf"), 300, 400, 20);
    CPPrintFormat format(info);
    NumberedPages printable;
    const std::string good = dir.filePath("good.pdf").toStdString();
    EXPECT_EQ(CPWritePrintablePDF(printable, format, good), 6);
    EXPECT_EQ(PdfPageCount(good), 6);
    // Failing on page 3: no file under the name, no temporary left.
    printable.failOn = 3;
    const std::string bad = dir.filePath("bad.pdf").toStdString();
    EXPECT_THROW(CPWritePrintablePDF(printable, format, bad), CPException);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(bad)));
    // An existing file is replaced only by a whole one.
    EXPECT_THROW(CPWritePrintablePDF(printable, format, good), CPException);
    EXPECT_EQ(PdfPageCount(good), 6);
    // A folder that cannot be written.
    EXPECT_THROW(CPWritePrintablePDF(printable, format, "/proc/zeb-nowhere/x.pdf"), CPException);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
