// The document maker writing real PDF files through Qt offscreen: pages of the page
// rect's size, items where the script puts them, a PDF page placed from another file
// whose page count and size QtPdf reads, and no file when the script fails.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/files/CPDocSource.h"
#include "documents/CPDocMaker.h"
#include "graphics/CPQtDocMakerPDF.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/core/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class DocMakerPDF : public ::testing::Test {
protected:
    void SetUp() override { CPInstallQtDocMakerPDF(); }
    void TearDown() override { CPDocMakerSetPDFServices({}); }

    bool Make(const std::string& script, const std::string& name)
    {
        folder.Write(name + ".txt", script);
        CPDocSource source;
        source.OpenFileInFolder(folder.Spec(), PString((name + ".txt").c_str()));
        CPDocMaker maker(nullptr, CPDocLocation(folder.Spec()), source, format, nullptr);
        const bool made = maker.MakePDF(folder.Spec(name));
        source.Close();
        return made;
    }

    TempFolder folder;
    // A page rect of 400 x 300 points at (20, 20).
    CPPrintFormat format{PdfPrintInfo(QString::fromStdString(folder.Path("unused.pdf")), 400, 300, 20)};
};

}  // namespace

TEST_F(DocMakerPDF, ScriptsBecomePagesOfThePageRectsSize)
{
    ASSERT_EQ(format.GetPageRect(), (Rect{20, 20, 320, 420}));
    ASSERT_TRUE(Make("TEXT\tTEXT=Bonjour,HPOS=100,VPOS=200,SIZE=14\rNEWPAGE\r"
                     "TEXT\tTEXT=Page <NOPAGE>,HPOS=40,VPOS=60\rNEWPAGE\r"
                     "COLUMN\tNAME=A,WIDTH=REMAINING,TITLE=Montant,CONTENT=<L>\r"
                     "TABLE\tCOLUMN=A,LEFT=20,RIGHT=400,TOP=40,LINES=2,BKGCOLOR=LIGHTGRAY\r",
                     "lettre"));
    const std::string pdf = folder.Path("lettre.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_NE(PdfPageText(pdf, 1).find("Bonjour"), std::string::npos);
    EXPECT_NE(PdfPageText(pdf, 2).find("Page 2"), std::string::npos);
    EXPECT_NE(PdfPageText(pdf, 3).find("Montant"), std::string::npos);
    // The page rect's (100, 200) is the PDF page's (80, 180): the text's start and baseline.
    const PdfBox box = PdfWordBox(pdf, 1, "Bonjour");
    EXPECT_NEAR(box.xMin, 80, 2);
    EXPECT_NEAR(box.yMax, 180, 5);
    if (const char* dir = std::getenv("ZEB_DOC_PNG_DIR"))
        PdfToPng(pdf, std::string(dir) + "/docmaker");
    // No temporary is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);

    // The first document's page 1, placed twice across at its natural size.
    ASSERT_TRUE(Make("DOC\tFILE=lettre.pdf,HNBR=2,HPOS=-20,VPOS=-20\rTEXT\tTEXT=Copie,HPOS=10,VPOS=290\r", "copie"));
    const std::string copy = folder.Path("copie.pdf");
    EXPECT_EQ(PdfPageCount(copy), 1);
    EXPECT_EQ(CPDocMakerCountPDFPages(pdf), 3);
    Rect page1{};
    ASSERT_TRUE(CPDocMakerGetPDFPageBox(pdf, 1, page1));
    EXPECT_EQ(page1, (Rect{0, 0, 300, 400}));
    EXPECT_EQ(CPDocMakerCountPDFPages(folder.Path("lettre.txt")), 0);
}

TEST_F(DocMakerPDF, AFailingScriptLeavesNoFile)
{
    folder.Write("ancien.pdf", "ancien");
    EXPECT_THROW(Make("LABEL\tNAME=L\rNEWPAGE\rGOTO\tLABEL=L\r", "ancien"), CPException);
    EXPECT_EQ(folder.Read("ancien.pdf"), "ancien");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}
