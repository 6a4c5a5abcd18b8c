// An account's operations list printed from its page in the main window: the preview
// shows the rows of each page through the page's own views, saves them as a PDF, and
// prints them through the print job (its panel answered, the printer writing a PDF).
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QTest>
#include <QToolBar>

#include "cocoa/CocoaPrintPreview.h"
#include "cocoa/CocoaWindowController_.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListPrinter.h"
#include "modules/ZEBPrintPreview.h"
#include "modules/ZEBWindow.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/PrintPreviewTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CompteListPrint : public ShellTest {
protected:
    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }

    // Three categories of operations: 24 of food, 6 of leisure, 18 of health.
    ZEBMainWindowCompteListDisplay* OpenFixture()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
        if (!account)
            return nullptr;
        const struct {
            const char* category;
            const char* label;
            int count;
        } kinds[] = {{"Alimentation", "Épicerie", 24}, {"Loisirs", "Cinéma", 6}, {"Santé", "Pharmacie", 18}};
        int day = 0;
        for (const auto& kind : kinds) {
            const ResID category = AddTestCategory(*account, kind.category);
            for (int i = 1; i <= kind.count; ++i, ++day) {
                const std::string label = std::string(kind.label) + " " + std::to_string(i);
                Operation op = MakeOperation(label.c_str(), -(10.0 + i), OpStatus(i % 3),
                                             CPMakeDate(1 + day % 28, 1 + day / 28, 2026));
                op.categorie = category;
                UInt32 id = 0;
                account->AddOperation(op, id);
            }
        }
        return dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    }
};

TEST_F(CompteListPrint, ThePreviewOfTheAccountPageShowsItsRowsSavesAndPrintsThem)
{
    ZEBMainWindowCompteListDisplay* page = OpenFixture();
    ASSERT_NE(page, nullptr);
    QWidget* main = NativeOf(Window());
    main->resize(1100, 600);
    Window()->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ZEBCompteList* list = page->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(dynamic_cast<ZEBCompteListPrinter*>(list->GetPrintViews()), nullptr);
    list->SetDisplayGroups(false);
    list->SetSortKeys(4, true, 0, true);
    list->GetListPrefs()->rupture1 = 1;
    list->GetListPrefs()->printTotaux = 0;
    list->SetTotauxDisplay(true, 0);
    list->ShowAllAndRebuild();
    ASSERT_EQ(list->CountRows(), 48u);
    auto* info = dynamic_cast<CPQtPrintInfo*>(&list->GetPrintFormat().GetPrintInfo());
    ASSERT_NE(info, nullptr);
    QPageLayout portrait = info->GetPageLayout();
    portrait.setOrientation(QPageLayout::Portrait);
    portrait.setPageSize(QPageSize(QPageSize::A4));
    info->SetPageLayout(portrait);

    // Command 930 from the page: the preview in a window of its own.
    const UInt32 windowsBefore = app->CountModuleWindows();
    ASSERT_TRUE(page->RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 1);
    QWidget* native = nullptr;
    ZEBPrintPreview* preview = NewestPreview(*app, native);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(native->windowTitle(), "Courant {Aperçu}");
    // A page a category: food, leisure, health.
    ASSERT_EQ(preview->CountPages(), 3);
    const auto& infos = list->GetPageInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[1].firstLine, 25);
    EXPECT_EQ(infos[1].lastLine, 30);

    auto* bar = native->findChild<QToolBar*>("PrintPreview");
    ASSERT_NE(bar, nullptr);
    Click(bar, kCPPreviewNextPage);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    EXPECT_EQ(static_cast<CocoaPrintPreview*>(preview->GetPeer())->shownPage(), 2);
    Click(bar, kCPPreviewZoom100);
    native->resize(1100, 900);
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_list_preview_page2.png");

    // Saved as PDF: the same three pages, each with its rows, titles and totals.
    const std::string pdf = folder.Path("Courant.pdf");
    services.ExpectSaveFile(pdf);
    Click(bar, kCPSaveAsCommand);
    ASSERT_EQ(PdfPageCount(pdf), 3);
    const std::string page1 = PdfPageText(pdf, 1), page2 = PdfPageText(pdf, 2), page3 = PdfPageText(pdf, 3);
    EXPECT_TRUE(Contains(page1, "Épicerie 24"));
    EXPECT_FALSE(Contains(page1, "Cinéma"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(Contains(page2, "Cinéma " + std::to_string(i))) << i;
    EXPECT_FALSE(Contains(page2, "Épicerie"));
    EXPECT_FALSE(Contains(page2, "Pharmacie"));
    EXPECT_TRUE(Contains(page2, "Libellé"));
    EXPECT_TRUE(Contains(page2, "Loisirs"));
    EXPECT_TRUE(Contains(page2, "Total"));
    EXPECT_TRUE(Contains(page2, "-11,00"));
    EXPECT_TRUE(Contains(page3, "Pharmacie 18"));
    EXPECT_TRUE(Contains(page3, "Page 3/3"));
    PdfToPng(pdf, "/tmp/zeb_list_preview_pdf");

    // Print (9): the print panel, answered, then the job on the printer, here a PDF file.
    const std::string printed = folder.Path("Imprimé.pdf");
    info->SetOutputFile(QString::fromStdString(printed));
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    static std::vector<std::string> panels;
    panels.clear();
    CPQtPrintInfo::SetDialogRunner([](QDialog& dialog) {
        panels.push_back(dialog.metaObject()->className());
        return int(QDialog::Accepted);
    });
    Click(bar, kCPPrintCommand);
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    EXPECT_EQ(panels, std::vector<std::string>{"QPrintDialog"});
    ASSERT_EQ(PdfPageCount(printed), 3);
    EXPECT_TRUE(Contains(PdfPageText(printed, 2), "Cinéma 6"));
    EXPECT_FALSE(Contains(PdfPageText(printed, 2), "Pharmacie"));

    // A cancelled panel prints nothing.
    QFile::remove(QString::fromStdString(printed));
    info->SetOutputFile(QString::fromStdString(printed));
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    Click(bar, kCPPrintCommand);
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(printed)));

    // With the totals page: the balances first, then the three pages of rows.
    list->GetListPrefs()->printTotaux = 1;
    ASSERT_TRUE(page->RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 2);
    QWidget* secondNative = nullptr;
    ZEBPrintPreview* totals = NewestPreview(*app, secondNative);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->CountPages(), 4);
    EXPECT_EQ(totals->GetCurrentPage(), 1);
    totals->RunCommand(kCPPreviewZoom100);
    secondNative->resize(1100, 900);
    QTest::qWait(50);
    secondNative->grab().toImage().save("/tmp/zeb_list_preview_soldes.png");

    // Leaving the page deletes the list it made, and with it the preview of the list.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->CountModuleWindows(), windowsBefore);
}

} // namespace
