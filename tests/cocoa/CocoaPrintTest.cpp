// The print job on Qt: a QPrinter writing a PDF at 72 dpi (one unit, one point), read
// back with pdfinfo and pdftotext; failures leave no file and reach the user as one
// French alert.
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/CPException.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/TableViewTestSupport.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintHandler.h"

namespace {

// Writes "Page <n> (<column>, <row>)" at the top left of each page's rectangle and
// frames the rectangle.
struct LabelPrintable : CPPrintable {
    SInt16 across = 1, down = 1;
    bool acrossFirst = true;
    Rect counted{};
    void GetPageCount(const Rect& page, SInt16& a, SInt16& d, bool& first) override
    {
        counted = page;
        a = across;
        d = down;
        first = acrossFirst;
    }
    bool DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
    {
        env.FrameRect(rect);
        const std::string text = "Page " + std::to_string(page.GetNumber()) + " (" + std::to_string(page.GetColumn()) +
                                 ", " + std::to_string(page.GetRow()) + ")";
        env.DrawStringAt(rect.left + 10, rect.top + 30, PString(text.c_str()));
        return true;
    }
};

std::string TempPath(const char* name)
{
    return (QDir::tempPath() + "/zeb-print-" + QString::number(QCoreApplication::applicationPid()) + "-" + name)
        .toStdString();
}

} // namespace

TEST(CocoaPrint, APdfHoldsEveryPageOfTheGridInItsOrder)
{
    TestCocoaPlatform();
    ScriptedServices services;
    const std::string path = TempPath("grid.pdf");
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 620, 820));
    // The page rectangle is the printable area in points, inside 20-point margins.
    EXPECT_EQ(format.GetPageRect(), (Rect{20, 20, 840, 640}));
    EXPECT_EQ(format.GetPaperSize(), (Rect{0, 0, 860, 660}));
    EXPECT_FALSE(format.IsLandscape());

    LabelPrintable printable;
    printable.across = 3;
    printable.down = 2;
    CPPrintHandler handler(printable, format);
    handler.Print(false);
    EXPECT_EQ(printable.counted, (Rect{20, 20, 840, 640}));
    ASSERT_EQ(PdfPageCount(path), 6);
    const char* expected[] = {"Page 1 (1, 1)", "Page 2 (2, 1)", "Page 3 (3, 1)",
                              "Page 4 (1, 2)", "Page 5 (2, 2)", "Page 6 (3, 2)"};
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(PdfPageText(path, i + 1).find(expected[i]), std::string::npos) << PdfPageText(path, i + 1);
    PdfToPng(path, "/tmp/t41/grid");
    QFile::remove(QString::fromStdString(path));
}

TEST(CocoaPrint, PagesAreDrawnInPaperPointsFromThePageRectangle)
{
    TestCocoaPlatform();
    ScriptedServices services;
    const std::string path = TempPath("origin.pdf");
    QFile::remove(QString::fromStdString(path));
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 620, 820));
    LabelPrintable printable;
    CPPrintHandler handler(printable, format);
    handler.Print(false);
    // "Page" is drawn 10 points right of the page rectangle's left edge (20), its
    // baseline 30 points below its top: the margin counts once.
    const PdfBox box = PdfWordBox(path, 1, "Page");
    QFile::remove(QString::fromStdString(path));
    EXPECT_NEAR(box.xMin, 30.0, 1.0);
    EXPECT_GT(box.yMax, 40.0);
    EXPECT_LT(box.yMax, 54.0);
}

TEST(CocoaPrint, APlaceThatCannotBeWrittenEndsInAFrenchAlertAndNoFile)
{
    TestCocoaPlatform();
    ScriptedServices services;
    // A "folder" that is a plain file: no one can write in it.
    const QString folder = QString::fromStdString(TempPath("plain-file"));
    {
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString path = folder + "/relevé.pdf";
    CPPrintFormat format(PdfPrintInfo(path, 620, 820));
    LabelPrintable printable;
    CPPrintHandler handler(printable, format);
    try {
        handler.Print(false);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(StringWithPString(e.GetMessage()),
                  "Impossible d'écrire le fichier PDF «\u00A0relevé.pdf\u00A0»\u00A0!");
    }
    services.ExpectAlert("Impossible d'écrire le fichier PDF");
    EXPECT_FALSE(CPCatchAndAlert([&] { handler.Print(false); }));
    EXPECT_FALSE(QFile::exists(path));
    QFile::remove(folder);
}

TEST(CocoaPrint, AJobThatFailsMidwayRemovesItsPartialPdf)
{
    TestCocoaPlatform();
    ScriptedServices services;
    struct Failing : LabelPrintable {
        bool DrawPrintPage(CPPrintDoc& d, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override
        {
            if (page.GetNumber() == 2)
                throw CPException(SInt16(-34));
            return LabelPrintable::DrawPrintPage(d, page, env, rect);
        }
    } printable;
    printable.across = 3;
    const std::string path = TempPath("partial.pdf");
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 620, 820));
    CPPrintHandler handler(printable, format);
    EXPECT_THROW(handler.Print(false), CPException);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(CocoaPrint, ATableWiderThanThePagePrintsItsColumnsAcrossPages)
{
    TestCocoaPlatform();
    ScriptedServices services;
    LinesTable table;
    for (int r = 1; r <= 30; ++r)
        table.grid.push_back(std::vector<double>(12, double(r)));
    NamedHeader rows{&table, true, 30, "Ligne"};
    NamedHeader columns{&table, false, 12, "Col"};
    CPTableTopLeft corner{nullptr};
    CPTableView view(&table, &corner, &columns, &rows, nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    view.CreateSubViews();
    CPTableDisplayInfos infos;
    view.GetDisplayInfos(infos);
    infos.RowHeaderWidth = 120;
    infos.ColumnHeaderHeight = 20;
    infos.ColumnWidth = 100;
    infos.RowHeight = 20;
    infos.NbOfLines = 1;
    view.SetDisplayInfos(infos);
    view.GetSelection()->SelectCell(1, 1, 0);

    const std::string path = TempPath("table.pdf");
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 620, 820));
    CPPrintHandler handler(view, format);
    handler.Print(false);
    ASSERT_EQ(PdfPageCount(path), 3);
    const std::vector<std::vector<std::string>> present{{"Col 1", "Col 5"}, {"Col 6", "Col 10"}, {"Col 11", "Col 12"}};
    const std::vector<std::vector<std::string>> absent{{"Col 6"}, {"Col 5", "Col 11"}, {"Col 10"}};
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfPageText(path, page);
        for (const std::string& title : present[size_t(page - 1)])
            EXPECT_NE(text.find(title), std::string::npos) << page << " " << title;
        for (const std::string& title : absent[size_t(page - 1)])
            EXPECT_EQ(text.find(title), std::string::npos) << page << " " << title;
        for (int r = 1; r <= 30; ++r)
            EXPECT_NE(text.find("Ligne " + std::to_string(r)), std::string::npos) << page << " " << r;
    }
    PdfToPng(path, "/tmp/t41/table");
    QFile::remove(QString::fromStdString(path));
}

TEST(CocoaPrint, ThePanelsAreQtsAndCancellingThemPrintsNothing)
{
    TestCocoaPlatform();
    CPPrintFormat shared;   // the application's print information, its panels on the modal stack
    ASSERT_NE(dynamic_cast<CPQtPrintInfo*>(&shared.GetPrintInfo()), nullptr);
    ASSERT_NE(CPQtPrintInfo::GetDialogRunner(), nullptr);
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    static std::vector<std::string> shown;
    shown.clear();
    CPQtPrintInfo::SetDialogRunner([](QDialog& dialog) {
        shown.push_back(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    ScriptedServices services;
    const std::string path = TempPath("cancelled.pdf");
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 620, 820));
    LabelPrintable printable;
    printable.across = 2;
    CPPrintHandler handler(printable, format);
    EXPECT_NO_THROW(handler.Print(true));
    EXPECT_FALSE(format.RunPageLayout(nullptr));
    CPQtPrintInfo::SetDialogRunner(previous);
    EXPECT_EQ(shown, (std::vector<std::string>{"QPrintDialog", "QPageSetupDialog"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}
