// The print preview of an account's operations list over the Qt bridge: its own window
// titled "<account> {Aperçu}", pages recorded once and shown one at a time from the
// toolbar, saved as a PDF of the same pages, gone with the account.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "cocoa/printing/CocoaPrintPreview.h"
#include "cocoa/CocoaWindowController_.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBPrintPreview.h"
#include "modules/base/ZEBWindow.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/shell/PrintPreviewTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPGraphicEnv.h"

namespace {

// Prints each row as its label and amount, as the list's views would.
class LabelPrintViews : public ZEBCompteListPrintViews {
public:
    explicit LabelPrintViews(ZEBCompteList& list, ZEBCompte& account) : mList(list), mAccount(account) {}
    ZEBCompteListPrintHeights GetPrintHeights() override { return {}; }
    bool PrintTopView(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& area) override
    {
        env.SetFont(3, 10, 1, 1);
        env.DrawStringAt(SInt16(area.left + 4), SInt16(area.bottom - 5), PString::FromUTF8("Libellé"));
        return true;
    }
    void PrintLines(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const ListPageInfos& infos,
                    const Rect& area) override
    {
        env.SetFont(3, 10, 0, 1);
        SInt16 baseline = SInt16(area.top + infos.lineHeight - 4);
        for (UInt32 line = infos.firstLine; line <= infos.lastLine; ++line, baseline += infos.lineHeight) {
            Operation op;
            if (mList.GetRowData(line, nullptr, &op, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
                env.DrawStringAt(SInt16(area.left + 4), baseline, op.libelle);
        }
    }
    void PrintTotaux(CPPrintDoc&, CPPrintPage&, CPGraphicEnv&, const ExtMontantSet&, const TvaMontant&,
                     const Rect&) override
    {
    }
    void PrintSoldes(CPPrintDoc&, CPPrintPage&, CPGraphicEnv&, const Rect&) override {}

private:
    ZEBCompteList& mList;
    ZEBCompte& mAccount;
};

} // namespace

TEST_F(ShellTest, ListPreviewShowsItsPagesAndSavesThemAsPDF)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    for (int i = 1; i <= 90; ++i) {
        Operation op = MakeOperation(("Opération " + std::to_string(i)).c_str(), -i, kOpEngage,
                                     CPMakeDate(1 + i % 28, 1 + i % 12, 2023));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    auto* list = new ZEBCompteList(*account);
    list->SetDisplayGroups(false);
    LabelPrintViews views(*list, *account);
    list->SetPrintViews(&views);
    list->Open(nullptr);
    const UInt32 windowsBefore = app->CountModuleWindows();

    ASSERT_TRUE(list->RunCommand(kCPPrintPreviewCommand));
    ASSERT_EQ(app->CountModuleWindows(), windowsBefore + 1);
    CPWindow* window = app->GetModuleWindow(app->CountModuleWindows());
    ASSERT_NE(dynamic_cast<ZEBWindow*>(window), nullptr);
    auto* preview = dynamic_cast<ZEBPrintPreview*>(window->GetOwner());
    ASSERT_NE(preview, nullptr);
    QWidget* native = static_cast<CocoaWindowController_*>(window->GetController())->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    EXPECT_EQ(native->windowTitle(), "Famille - Courant (Liste des opérations) {Aperçu}");
    const SInt16 pages = preview->CountPages();
    ASSERT_GE(pages, 3);
    // The balances head page 1, above its rows.
    EXPECT_EQ(size_t(pages), list->GetPageInfos().size());

    // The document commands wait while the preview is in front.
    bool enabled = true, marked = false;
    EXPECT_TRUE(preview->GetCommandState(3, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(preview->GetCommandState(kCPPreviewNextPage, enabled, marked));
    EXPECT_TRUE(enabled);

    auto* bar = native->findChild<QToolBar*>("PrintPreview");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(ActionFor(bar, kCPPreviewPreviousPage)->isEnabled());
    Click(bar, kCPPreviewNextPage);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    auto* peer = static_cast<CocoaPrintPreview*>(preview->GetPeer());
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(ActionFor(bar, kCPPreviewPreviousPage)->isEnabled());
    QLabel* label = nullptr;
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->text().startsWith("Page "))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("Page 2/%1").arg(pages));
    ASSERT_TRUE(preview->RunCommand(kCPPreviewZoom33));
    EXPECT_EQ(preview->GetZoom(), -1);
    EXPECT_TRUE(preview->GetCommandState(kCPPreviewZoom33, enabled, marked));
    EXPECT_TRUE(marked);
    EXPECT_FALSE(ActionFor(bar, kCPPreviewZoomOut)->isEnabled());
    native->resize(1100, 800);
    QTest::qWait(50);
    native->grab().toImage().save("/tmp/zeb_print_preview.png");

    // Saved as PDF: the same pages; a cancelled panel writes nothing.
    services.ExpectSaveFile(folder.Path("Liste.pdf"), false);
    ASSERT_TRUE(preview->RunCommand(kCPSaveAsCommand));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.Path("Liste.pdf"))));
    services.ExpectSaveFile(folder.Path("Liste"));
    ASSERT_TRUE(preview->RunCommand(kCPSaveAsCommand));
    EXPECT_EQ(PdfPageCount(folder.Path("Liste.pdf")), pages);
    EXPECT_NE(PdfPageText(folder.Path("Liste.pdf"), 2).find("Courant"), std::string::npos);
    EXPECT_NE(PdfPageText(folder.Path("Liste.pdf"), 2).find(std::string("Page 2/") + std::to_string(pages)),
              std::string::npos);
    // Drawn in points on the paper: the footer centred on the page rectangle, near its bottom.
    const Rect pageRect = list->GetPrintFormat().GetPageRect();
    const PdfBox footer = PdfWordBox(folder.Path("Liste.pdf"), 2, "Page");
    ASSERT_GT(footer.xMin, 0);
    EXPECT_NEAR((footer.xMin + footer.xMax) / 2, (pageRect.left + pageRect.right) / 2.0, 25);
    EXPECT_NEAR(footer.yMax, pageRect.bottom - 3, 6);
    PdfToPng(folder.Path("Liste.pdf"), "/tmp/zeb_print_preview_pdf");

    // The account closes: the preview and its window go.
    list->SetPrintViews(nullptr);
    app->CloseAccount(account);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->CountModuleWindows(), 0u);
}

TEST_F(ShellTest, ListPageSetupTakesThePageAndThePrintOptions)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    auto* list = new ZEBCompteList(*account);
    list->Open(nullptr);
    list->SetSortKeys(0, true, 4, true);   // date first: the first break box disabled
    list->GetListPrefs()->printTotaux = 0;
    list->GetListPrefs()->rupture1 = 1;
    list->GetListPrefs()->rupture2 = 0;
    auto* info = dynamic_cast<CPQtPrintInfo*>(&list->GetPrintFormat().GetPrintInfo());
    ASSERT_NE(info, nullptr);
    QPageLayout portrait = info->GetPageLayout();
    portrait.setOrientation(QPageLayout::Portrait);
    info->SetPageLayout(portrait);

    // Cancelled: nothing changes.
    bool cancelled = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>("item1")->click();
        QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
        cancelled = true;
    });
    ASSERT_TRUE(list->RunCommand(kCPPageSetupCommand));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(list->GetListPrefs()->printTotaux);

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Mise en page");
        auto* box1 = dialog->findChild<QCheckBox*>("item1");
        auto* box2 = dialog->findChild<QCheckBox*>("item2");
        auto* box3 = dialog->findChild<QCheckBox*>("item3");
        ASSERT_TRUE(box1 && box2 && box3);
        EXPECT_EQ(box2->text(), "Nouvelle page à chaque changement de : Date engagé");
        EXPECT_FALSE(box2->isEnabled());
        EXPECT_TRUE(box2->isChecked());   // kept as stored
        EXPECT_EQ(box3->text(), "Nouvelle page à chaque changement de : Catégorie");
        EXPECT_TRUE(box3->isEnabled());
        QTest::mouseClick(box1, Qt::LeftButton);
        QTest::mouseClick(box3, Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QRadioButton*>("landscape"), Qt::LeftButton);
        dialog->adjustSize();
        dialog->grab().toImage().save("/tmp/zeb_list_page_setup.png");
        QTest::mouseClick(dialog->findChild<QPushButton*>("ok"), Qt::LeftButton);
        seen = true;
    });
    ASSERT_TRUE(list->RunCommand(kCPPageSetupCommand));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(list->GetListPrefs()->printTotaux);
    EXPECT_TRUE(list->GetListPrefs()->rupture1);
    EXPECT_TRUE(list->GetListPrefs()->rupture2);
    EXPECT_EQ(info->GetPageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(list->GetPrintFormat().IsLandscape());
    info->SetPageLayout(portrait);
    app->CloseAccount(account);
}
