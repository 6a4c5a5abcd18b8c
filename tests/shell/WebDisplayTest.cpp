// The web sub-display, offscreen: a statement's two-page PDF written by the program's
// own PDF output, shown page by page as wide as the view; a file that does not read, a
// link or a statement without a file, and a refused address, each shown as a message.
#include <filesystem>

#include <QImage>
#include <QPdfDocument>
#include <QPdfView>
#include <QTest>

#include "cocoa/pdf/CocoaPdfViewController.h"
#include "modules/statements/ZEBCompteReleves.h"
#include "records/Operation.h"
#include "shell/ZEBMainWindowWebDisplay.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StatementPdfSupport.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/views/CPPdfView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWebView.h"

namespace {

namespace fs = std::filesystem;

class WebDisplay : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    std::unique_ptr<ZEBCompteReleves> module;
    std::unique_ptr<CPContainerView> holder;
    std::string pdfFolder;

    void SetUp() override
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        for (const char* number : {"12", "13"}) {
            Operation op;
            Operation::Init(op);
            PString::FromUTF8("Op").CopyTo(op.libelle);
            op.montant = -20;
            op.status = kOpPointe;
            op.date = op.datePointe = CPMakeDate(number[1] == '2' ? 2 : 3, 3, 2024);
            PString::FromUTF8(number).CopyTo(op.releve);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        module = std::make_unique<ZEBCompteReleves>(*account, false);
        module->Rebuild();
        pdfFolder = folder.Path("Courant.zebcompte (Relevés)/Relevés PDF");
        fs::create_directories(pdfFolder);
        holder = std::make_unique<CPContainerView>(Window()->GetWindow(), nullptr, 77, 0, 0, 600, 500, 0);
    }
    void TearDown() override
    {
        holder.reset();
        module.reset();
        ShellTest::TearDown();
    }
    ZEBReleveItem Statement(UInt32 row)
    {
        ZEBReleveItem item{};
        EXPECT_TRUE(module->GetStatement(row, item));
        return item;
    }
    std::unique_ptr<ZEBMainWindowWebDisplay> Show(UInt32 row)
    {
        return std::make_unique<ZEBMainWindowWebDisplay>(*Window(), Window()->GetSelectedDocument(), 2005, *holder,
                                                         *module, Statement(row));
    }
};

TEST_F(WebDisplay, AStatementsPdfShowsItsTwoPagesAsWideAsTheView)
{
    const std::string pdf = pdfFolder + "/12.pdf";
    WriteStatementPdf(pdf);
    ASSERT_EQ(PdfPageCount(pdf), 2);
    auto display = Show(1);
    ASSERT_NE(display->GetPdfView(), nullptr) << display->GetMessage().ToUTF8();
    CPPdfView& view = *display->GetPdfView();
    EXPECT_EQ(view.CountPages(), 2);
    EXPECT_EQ(view.GetCurrentPage(), 1);
    auto* controller = dynamic_cast<CocoaPdfViewController*>(view.GetPdfView());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->pdfView()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    EXPECT_EQ(controller->document()->pageCount(), 2);
    view.GoToPage(2);
    EXPECT_EQ(view.GetCurrentPage(), 2);
    view.GoToPage(3);   // past the end: stays
    EXPECT_EQ(view.GetCurrentPage(), 2);
    view.GoToPage(1);
    QTest::qWait(200);
    EXPECT_TRUE(controller->widget()->grab().toImage().save("/tmp/zeb_web_display_pdf.png"));
}

TEST_F(WebDisplay, WhatCannotBeShownIsSaid)
{
    // No file for statement 13.
    EXPECT_EQ(Show(2)->GetMessage().ToUTF8(), "Impossible de lire le relevé PDF 13 !");
    // A file that is no PDF.
    std::ofstream(pdfFolder + "/13.pdf") << "pas un PDF";
    auto unreadable = Show(2);
    EXPECT_EQ(unreadable->GetPdfView(), nullptr);
    EXPECT_EQ(unreadable->GetMessage().ToUTF8(), "Impossible de lire le relevé PDF 13.pdf !");
    // A link to a PDF elsewhere is not followed.
    const std::string outside = folder.Path("ailleurs.pdf");
    WriteStatementPdf(outside);
    fs::create_symlink(outside, pdfFolder + "/12.pdf");
    auto linked = Show(1);
    EXPECT_EQ(linked->GetPdfView(), nullptr);
    EXPECT_EQ(linked->GetMessage().ToUTF8(), "Impossible de lire le relevé PDF 12 !");

    // Addresses: only http and https.
    for (const char* address : {"file:///etc/passwd", "javascript://alert(1)", "ftp://banque.example/"}) {
        SCOPED_TRACE(address);
        ZEBMainWindowWebDisplay web(*Window(), Window()->GetSelectedDocument(), 2005, *holder, address, nullptr);
        EXPECT_EQ(web.GetWebView(), nullptr);
        EXPECT_EQ(web.GetMessage().ToUTF8(), std::string("Adresse non autorisée : ") + address);
    }
}

} // namespace
