// The group's accounts list printed from its page: the preview shows the list's lines
// under their titles and saves them as a PDF.
#include "modules/accounts/ZEBUserComptes.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/PrintPreviewTestSupport.h"
#include "tests/shell/GroupPagesTest.h"

namespace {

class UserComptesPrint : public GroupPagesTest {};

TEST_F(UserComptesPrint, ThePreviewOfTheAccountsListShowsItsLines)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte", "Carte.zebcompte"});
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ZEBUserComptes& module = *page->GetModule();
    ASSERT_EQ(page->GetListView()->CountLines(), 5);   // the group, three accounts, the global balance

    const UInt32 windowsBefore = app->CountModuleWindows();
    ASSERT_TRUE(module.RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 1);
    QWidget* native = nullptr;
    ZEBPrintPreview* preview = NewestPreview(*app, native);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(native->windowTitle().endsWith(" {Aperçu}"));
    EXPECT_FALSE(native->windowTitle().startsWith(" "));
    ASSERT_EQ(preview->CountPages(), 1);
    preview->RunCommand(kCPPreviewZoom100);
    native->resize(1100, 700);
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_accounts_preview.png");

    const std::string pdf = folder.Path("Comptes.pdf");
    services.ExpectSaveFile(pdf);
    ASSERT_TRUE(preview->RunCommand(kCPSaveAsCommand));
    ASSERT_EQ(PdfPageCount(pdf), 1);
    // The PDF saved from the preview is titled as the printout's header names it.
    EXPECT_EQ(PdfTitle(pdf), "Famille (Liste des comptes)");
    const std::string text = PdfPageText(pdf, 1);
    EXPECT_NE(text.find("Famille (Liste des comptes) - "), std::string::npos) << text;
    for (const char* name : {"Courant", "Livret", "Carte", "Solde global"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    // Closing the group takes the preview and its window.
    app->CloseGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->CountModuleWindows(), 0u);
}

} // namespace
