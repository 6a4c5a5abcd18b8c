// The filter-sheet pages offscreen in the main window: the account "Courant" of the
// group "Famille" with the filters "Alimentation" and "Loisirs" (its categories) over
// March 2024, and the tree's filter nodes following its sheets: one "Filtres" node
// without sheets, a folder once a sheet is made, a node per sheet up to the 98th; the
// strip and its sheet pop-up; the lower pane's message for a sum of filters; menus.
#include <QAbstractButton>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "core/collections/CPArray_T.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "records/Categorie.h"
#include "records/ZEBSelectionMask.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBMainWindowCompteFiltresDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "tests/shell/PeriodStripSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/SelectionMaskSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPMessageView.h"

namespace {

class FiltresPages : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    SInt32 doc = 0;
    ResID alimentation = 0, loisirs = 0;

    void SetUp() override
    {
        ZEBMainWindowCompteFiltresDisplay::Register();
        ZEBMainWindowGroupeFiltresDisplay::Register();
        services.SetNow(2024, 3, 20);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page = kZEBAccountFiltresPage; page <= kZEBAccountLastFiltresPage; ++page)
            ZEBPageFactory::Unregister(kZEBAccountKind, page);
        for (SInt32 page = kZEBGroupFiltresPage; page <= kZEBGroupLastFiltresPage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    ResID AddCategory(const char* name)
    {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = 1;
        const ResID id = account->GetCategories()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetCategories()->Add(id, text, &cat, sizeof cat, nullptr);
        return id;
    }
    void AddFilter(ResID id, const char* name, ResID category)
    {
        ZEBSelectionMask mask;
        SelectCategory(mask, category);
        PString text = PString::FromUTF8(name);
        static_cast<ZEBCompteFiltersSet*>(account->GetFilters())->AddMask(id, text, mask, nullptr);
    }
    void AddOperation(int day, double amount, ResID category, const char* label)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), 3, 2024);
        op.mois = 3;
        op.montant = amount;
        op.categorie = category;
        op.status = kOpPointe;
        PString::FromUTF8(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    void OpenFixture()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        doc = Window()->GetSelectedDocument();
        alimentation = AddCategory("Alimentation");
        loisirs = AddCategory("Loisirs");
        AddFilter(1, "Alimentation", alimentation);
        AddFilter(2, "Loisirs", loisirs);
        AddOperation(3, -42.5, alimentation, "Marché");
        AddOperation(12, -18, loisirs, "Cinéma");
        AddOperation(20, -60, alimentation, "Épicerie");
        ZEBCompteFiltresPrefs prefs;
        account->GetFiltresPrefs(prefs);
        prefs.period.begin = CPMakeDate(1, 1, 2024);
        prefs.period.end = CPMakeDate(31, 3, 2024);
        account->SetFiltresPrefs(prefs);
        Window()->RebuildTree();
    }
    ResID AddSheet(const std::string& name)
    {
        CPResourceSet* sheets = account->GetFiltersSets();
        const ResID id = sheets->UniqueID();
        PString text(name.c_str());
        sheets->Add(id, text, nullptr, 0, nullptr);
        return id;
    }
    ZEBMainWindowCompteFiltresDisplay* Show(SInt32 page)
    {
        Window()->ShowPage(page);
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowCompteFiltresDisplay*>(Window()->GetCurrentDisplay());
    }
    SInt32 Line(SInt32 page) const { return ZEBMainWindowDocumentsView::PageLineId(doc, page); }
    bool HasLine(SInt32 id)
    {
        SInt32 ref = 0;
        return Window()->GetDocumentsView()->FindByID(id, ref, nullptr);
    }
    std::string LineName(SInt32 id)
    {
        SInt32 ref = 0;
        CPHierarchicItem item;
        if (!Window()->GetDocumentsView()->FindByID(id, ref, nullptr) || !Window()->GetDocumentsView()->GetItem(ref, item))
            return {};
        return PString(item.name).ToUTF8();
    }
    SInt32 SelectedLine() { return Window()->GetDocumentsView()->GetSelectedDocument(); }
    static std::vector<std::string> Items(CPPopUpButton& popUp)
    {
        std::vector<std::string> out;
        for (SInt16 i = 1; i <= popUp.CountItems(); ++i) {
            PString text;
            popUp.GetItemText(i, text);
            out.push_back(text.ToUTF8());
        }
        return out;
    }
    template <class Page>
    static std::string MessageOf(Page& page) { return PaneMessageOf(page); }
    QWidget* Native() { return NativeOf(Window()); }
    // The strip at that window width: its period text, its period segments too narrow,
    // its shown items overlapping.
    template <class Page>
    PeriodStripLook StripAt(Page& page, int width)
    {
        Native()->resize(width, 760);
        QTest::qWait(50);
        CPViewToolbarView& strip = *page.GetFrame().GetStrip();
        std::vector<CPPane*> items{page.GetSheetPopUp()};
        for (SInt32 id : {3, 4, 5, 6, 7})
            items.push_back(page.GetStripButton(id));
        items.insert(items.end(), {page.GetPeriodControl(), page.GetPeriodText(), page.GetStripButton(11),
                                   page.GetCurrencyPopUp()});
        const std::string at = std::to_string(width) + " pixels";
        EXPECT_TRUE(page.GetStripButton(11)->IsVisible()) << at;
        EXPECT_TRUE(page.GetCurrencyPopUp()->IsVisible()) << at;
        EXPECT_EQ(OverlappingStripItems(strip, items), std::vector<std::string>{}) << at;
        EXPECT_EQ(CrampedSegments(*page.GetPeriodControl()), std::vector<std::string>{}) << at;
        return LookOfPeriodText(Native());
    }
    // Whole at 1200 pixels; larger when the window grows, back when it shrinks; cut
    // (the other items kept) in a narrower window, whole again at 1200.
    template <class Page>
    void CheckPeriodTextAtEveryWidth(Page& page, const char* png)
    {
        const PeriodStripLook at1200 = StripAt(page, 1200);
        EXPECT_TRUE(at1200.whole) << at1200.textWidth << " in " << at1200.labelWidth;
        EXPECT_GE(at1200.pointSize, 9);
        EXPECT_TRUE(Native()->grab().toImage().save(png));
        const PeriodStripLook wide = StripAt(page, 1600);
        EXPECT_TRUE(wide.whole) << wide.textWidth << " in " << wide.labelWidth;
        EXPECT_EQ(wide.pointSize, 14);
        const PeriodStripLook again = StripAt(page, 1200);
        EXPECT_TRUE(again.whole) << again.textWidth << " in " << again.labelWidth;
        EXPECT_EQ(again.pointSize, at1200.pointSize);
        const PeriodStripLook narrow = StripAt(page, 1000);
        EXPECT_EQ(narrow.pointSize, 9);
        const PeriodStripLook last = StripAt(page, 1200);
        EXPECT_TRUE(last.whole) << last.textWidth << " in " << last.labelWidth;
    }
    QStringList MenuItems(const QString& title)
    {
        QStringList out;
        for (QAction* action : static_cast<QMainWindow*>(Native())->menuBar()->actions())
            if (action->isVisible() && action->text().remove('&') == title && action->menu())
                for (QAction* item : action->menu()->actions())
                    if (!item->isSeparator())
                        out << item->text().remove('&');
        return out;
    }
};

TEST_F(FiltresPages, AnAccountWithoutSheetsHasOneNodeAndThePageItsStrip)
{
    OpenFixture();
    Native()->resize(1200, 760);
    QTest::qWait(20);
    ZEBMainWindowCompteFiltresDisplay* page = Show(kZEBAccountFiltresPage);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetFiltres(), nullptr);
    EXPECT_TRUE(HasLine(Line(2201)));
    EXPECT_FALSE(HasLine(Line(2200)));
    EXPECT_EQ(LineName(Line(2201)), "Filtres");
    EXPECT_EQ(SelectedLine(), Line(2201));
    ASSERT_NE(page->GetSheetPopUp(), nullptr);
    EXPECT_EQ(Items(*page->GetSheetPopUp()),
              (std::vector<std::string>{"Nouvelle feuille de filtres...", "Supprimer la feuille de filtres...",
                                        "Renommer la feuille de filtres...", "", "Feuille de base"}));   // "" the separator
    EXPECT_EQ(page->GetSheetPopUp()->GetValue(), 5);
    // The table over two thirds, the hint below.
    const SInt32 height = CPRectHeight(page->GetSplitView()->GetContainerRect());
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), height * 2 / 3);
    EXPECT_EQ(MessageOf(*page), ZEBReportFrameHint().ToUTF8());
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte",
                                               "Filtres", "ZEB Money"}))
        << BarTitles(Window()).join(",").toStdString();
    const QStringList filtres = MenuItems("Filtres");
    EXPECT_EQ(filtres.size(), 16) << filtres.join("|").toStdString();
    EXPECT_TRUE(filtres.contains("Nouvelle feuille de filtres vierge...")) << filtres.join("|").toStdString();
    EXPECT_TRUE(filtres.contains("Afficher la moyenne"));
    const QStringList edition = MenuItems(QString::fromUtf8("Édition"));
    EXPECT_TRUE(edition.contains(QString::fromUtf8("Déplacer le filtre vers une feuille…")))
        << edition.join("|").toStdString();
    for (SInt32 id : {3, 4, 5, 6, 7, 11})
        EXPECT_NE(page->GetStripButton(id), nullptr) << id;
    EXPECT_EQ(page->GetPeriodControl()->GetSelectedSegment(), 2);   // three months
    EXPECT_EQ(page->GetFiltres()->GetRows().Count(), 4);
    // The strip's "+" asks for a filter's name.
    services.ExpectAskText("", "Boulangerie", false);
    QAbstractButton* add = nullptr;
    for (QAbstractButton* button : Native()->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->toolTip() == QString::fromUtf8("Ajouter un filtre à la feuille courante"))
            add = button;
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    services.VerifyAllConsumed();
    QTest::qWait(600);
    // The period text gives way: the currency pop-up and 909 stay shown on the right.
    Rect text{}, fit{}, currency{};
    page->GetPeriodText()->GetFrame(text);
    page->GetStripButton(11)->GetFrame(fit);
    page->GetCurrencyPopUp()->GetFrame(currency);
    EXPECT_LT(text.right, fit.left);
    EXPECT_LT(fit.right, currency.left);
    int shownPopUps = 0;
    for (QWidget* w : Native()->findChildren<QWidget*>())
        if (w->isVisible() && std::string(w->metaObject()->className()) == "CocoaPopUpButton")
            ++shownPopUps;
    EXPECT_EQ(shownPopUps, 2);   // the sheets and the currencies
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_filtres_page.png"));
}

TEST_F(FiltresPages, SheetsMadeAndDeletedRebuildTheNodesAndTheTreeFollowsTheSheet)
{
    OpenFixture();
    ZEBMainWindowCompteFiltresDisplay* page = Show(kZEBAccountFiltresPage);
    ASSERT_NE(page, nullptr);
    services.ExpectAskText("Nom de la nouvelle feuille", "Voyages");
    ASSERT_TRUE(Window()->RunCommand(3608));
    services.VerifyAllConsumed();
    ZEBCompteFiltres* module = page->GetFiltres();
    const ResID voyages = module->GetCurrentSheet();
    ASSERT_NE(voyages, 0);
    EXPECT_EQ(Window()->GetCurrentDisplay(), page);
    EXPECT_EQ(page->GetPageId(), 2201);
    EXPECT_EQ(LineName(Line(2200)), "Filtres");
    EXPECT_EQ(LineName(Line(2201)), "Feuille de base");
    EXPECT_EQ(LineName(Line(2202)), "Voyages");
    EXPECT_EQ(SelectedLine(), Line(2202));
    EXPECT_EQ(Items(*page->GetSheetPopUp()).back(), "Voyages");
    EXPECT_EQ(page->GetSheetPopUp()->GetValue(), 6);

    // The base sheet from the pop-up; then the node of the sheet opens page 2202 on it.
    page->GetSheetPopUp()->SetValue(5);
    ASSERT_TRUE(Window()->RunCommand(3600));
    EXPECT_EQ(module->GetCurrentSheet(), 0);
    EXPECT_EQ(SelectedLine(), Line(2201));
    Window()->TreeSelectionChanged(Line(2202));
    QCoreApplication::processEvents();
    page = dynamic_cast<ZEBMainWindowCompteFiltresDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageId(), 2202);
    EXPECT_EQ(page->GetFiltres()->GetCurrentSheet(), voyages);
    EXPECT_EQ(SelectedLine(), Line(2202));

    // Deleting the current sheet: the base sheet, one node again.
    services.ExpectAsk("", true);
    ASSERT_TRUE(Window()->RunCommand(3610));
    services.VerifyAllConsumed();
    EXPECT_EQ(page->GetFiltres()->GetCurrentSheet(), 0);
    EXPECT_FALSE(HasLine(Line(2200)));
    EXPECT_EQ(SelectedLine(), Line(2201));
    EXPECT_EQ(page->GetPageId(), 2202);
}

TEST_F(FiltresPages, TheDetailOfASumOfFiltersIsTheLowerPanesMessage)
{
    OpenFixture();
    Native()->resize(1200, 760);
    ZEBMainWindowCompteFiltresDisplay* page = Show(kZEBAccountFiltresPage);
    ASSERT_NE(page, nullptr);
    CPTableSelection& selection = *page->GetFrame().GetTableView()->GetSelection();
    // March of "Alimentation": its two operations below.
    selection.SelectCell(3, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 1);
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetOperations().size(), 2u);
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_filtres_detail.png"));
    // March of "Total": the message and no alert.
    selection.SelectCell(3, 3, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageOf(*page), "Impossible d'obtenir le détail de sommes de filtres, désolé !");
    EXPECT_EQ(page->GetMessage().ToUTF8(), "Impossible d'obtenir le détail de sommes de filtres, désolé !");
    services.VerifyAllConsumed();
    QTest::qWait(600);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_filtres_somme.png"));
    // Back to the hint with no selection.
    selection.Clear();
    page->TableSelectionChanged();
    EXPECT_EQ(MessageOf(*page), ZEBReportFrameHint().ToUTF8());
}

TEST_F(FiltresPages, NodesAndPagesStopAtThe98thSheet)
{
    OpenFixture();
    std::vector<ResID> ids;
    for (int n = 1; n <= 99; ++n)
        ids.push_back(AddSheet("Feuille " + std::to_string(n)));
    Window()->RebuildTree();
    ZEBMainWindowCompteFiltresDisplay* page = Show(2299);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetFiltres()->GetCurrentSheet(), ids[97]);
    EXPECT_EQ(LineName(Line(2299)), "Feuille 98");
    EXPECT_FALSE(HasLine(Line(2300)));   // the detail page's id stays its own
    EXPECT_EQ(SelectedLine(), Line(2299));
    // The 99th through the pop-up: the folder is selected.
    page->GetSheetPopUp()->SetValue(5 + 99);
    ASSERT_TRUE(Window()->RunCommand(3600));
    EXPECT_EQ(page->GetFiltres()->GetCurrentSheet(), ids[98]);
    EXPECT_EQ(SelectedLine(), Line(2200));
    EXPECT_EQ(ZEBMainWindow::SheetOfPage(2300, account->GetFiltersSets(), 2201), 0);
}

TEST_F(FiltresPages, AStoredSheetThatIsGoneOpensTheBaseSheet)
{
    OpenFixture();
    AddSheet("Voyages");
    ZEBCompteFiltresPrefs prefs;
    account->GetFiltresPrefs(prefs);
    prefs.setID = 321;
    account->SetFiltresPrefs(prefs);
    Window()->RebuildTree();
    ZEBMainWindowCompteFiltresDisplay* page = Show(kZEBAccountFiltresPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetFiltres()->GetCurrentSheet(), 0);
    EXPECT_EQ(page->GetSheetPopUp()->GetValue(), 5);
    EXPECT_EQ(SelectedLine(), Line(2201));
}

TEST_F(FiltresPages, TheGroupPageHasItsMenuAndItsNodes)
{
    OpenFixture();
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    Window()->ShowPage(kZEBGroupFiltresPage);
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<ZEBMainWindowGroupeFiltresDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(BarTitles(Window()).contains("Filtres globaux")) << BarTitles(Window()).join(",").toStdString();
    EXPECT_TRUE(MenuItems(QString::fromUtf8("Édition")).contains(QString::fromUtf8("Déplacer vers…")));
    doc = kZEBGroupDocument;
    EXPECT_EQ(SelectedLine(), Line(1301));
    services.ExpectAskText("Nom de la nouvelle feuille", "Impôts");
    ASSERT_TRUE(Window()->RunCommand(3608));
    EXPECT_EQ(LineName(Line(1300)), "Filtres globaux");
    EXPECT_EQ(LineName(Line(1302)), "Impôts");
    EXPECT_EQ(SelectedLine(), Line(1302));
    EXPECT_EQ(page->GetPageId(), 1301);
    QTest::qWait(300);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_groupe_filtres_page.png"));
}

// The account's and the group's filter pages, at 1200 pixels and resized.
TEST_F(FiltresPages, ThePeriodTextShowsWholeAt1200PixelsAndFollowsTheWindowsWidth)
{
    OpenFixture();
    Native()->resize(1200, 760);
    QTest::qWait(20);
    ZEBMainWindowCompteFiltresDisplay* page = Show(kZEBAccountFiltresPage);
    ASSERT_NE(page, nullptr);
    {
        SCOPED_TRACE("account");
        CheckPeriodTextAtEveryWidth(*page, "/tmp/zeb_compte_filtres_period_1200.png");
    }
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    Window()->ShowPage(kZEBGroupFiltresPage);
    QCoreApplication::processEvents();
    auto* group = dynamic_cast<ZEBMainWindowGroupeFiltresDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(group, nullptr);
    {
        SCOPED_TRACE("group");
        CheckPeriodTextAtEveryWidth(*group, "/tmp/zeb_groupe_filtres_period_1200.png");
    }
}

}  // namespace
