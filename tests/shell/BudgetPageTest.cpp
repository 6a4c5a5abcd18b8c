// The group's budget page offscreen in the main window over a group of two accounts
// (closed at first) with two budget items over six months: the page as the user sees
// it (strip, formula bar, table, divider at a third), the formula field following the
// selection, "Valider", "Annuler" and their states, the lower pane, the budget items
// page, the stored divider, and what the field refuses.
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

#include <QApplication>
#include <QTimer>

#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/views/CocoaTableViewController.h"
#include "cocoa/views/CocoaViewController.h"
#include "editors/ZEBEditorsInstall.h"
#include "graphics/charts/graphicBaseView.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/ZEBReportsInstall.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "reports/group/ZEBUserBudget.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowGraphSubDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/dataviewer/CPDataViewer.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

class BudgetPage : public ShellTest {
protected:
    ResID courses = 0, loisirs = 0;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBRegisterListEditorPages();
        ZEBMainWindowGroupeBudgetDisplay::Register();
        services.SetNow(2024, 7, 10);
        ASSERT_NO_FATAL_FAILURE(StartReportGroup({kZEBBudgetModuleNumber}));
        ZEBUserPreferences* group = app->Group();
        Categorie cat;
        Categorie::Init(cat);
        cat.type = 1;
        group->GetCategories()->AddRecord(group->GetCategories()->UniqueID(), P("Alimentation"), cat, nullptr);
        ASSERT_TRUE(group->MoveCategoryToBudgetItem(P("Alimentation"), P("Courses"), true));
        courses = group->GetPostes()->IdByName(P("Courses"));
        loisirs = group->GetPostes()->UniqueID();
        Str255 name = {};
        P("Loisirs").CopyTo(name);
        group->GetPostes()->AddWithItems(loisirs, name, Poste(), CPArray_T<BudgetItem>(), nullptr);
        for (SInt16 month = 1; month <= 6; ++month) {
            group->GetTotaux()->SetBudgetAmount(courses, month, 2024, -300);
            if (month != 4)
                group->GetTotaux()->SetBudgetAmount(loisirs, month, 2024, -120);
        }
        ZEBUserBudgetPrefs prefs;
        prefs.period.begin = CPMonthPeriod(1, 2024, 6, 2024).GetStart();
        prefs.period.end = CPMonthPeriod(1, 2024, 6, 2024).GetEnd();
        group->SetBudgetPrefs(prefs);
        // The accounts spend on food, then close.
        for (const char* file : {"Courant.zebcompte", "Joint.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(app->OpenAccountFile(Spec(file), account));
            const ResID own = account->GetCategories()->UniqueID();
            account->GetCategories()->AddRecord(own, P("Alimentation"), cat, nullptr);
            for (SInt16 month = 1; month <= 6; ++month) {
                Operation op;
                Operation::Init(op);
                op.date = CPMakeDate(12, month, 2024);
                op.mois = CPMonth(month);
                op.montant = -140;
                op.categorie = own;
                op.status = kOpPointe;
                UInt32 id = 0;
                account->AddOperation(op, id);
            }
            app->CloseAccount(account);
        }
        Native()->resize(1200, 760);
        Window()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Native()));
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBTableView::SetDetailMaker(nullptr);
        CPGraphTableView::SetChartMaker(nullptr);
        ZEBMainWindowGroupeBudgetDisplay::Unregister();
        ZEBUnregisterListEditorPages();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    QWidget* Native() { return NativeOf(Window()); }
    // asked: whether the closed accounts are asked to open first.
    ZEBMainWindowGroupeBudgetDisplay* Show(bool asked = true)
    {
        if (asked)
            services.ExpectAsk("Souhaitez-vous ouvrir tous les comptes cochés pour le Budget ?", true);
        Window()->ShowGroupPage(kZEBGroupBudgetPage);
        services.VerifyAllConsumed();
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(Window()->GetCurrentDisplay());
    }
    bool AccountOpen(SInt16 position)
    {
        ZEBGroupAccount* account = nullptr;
        return app->Group()->GetAccounts().FindOpenAccount(position, account, false) && account;
    }
    static QLineEdit* Line(ZEBMainWindowGroupeBudgetDisplay& page)
    {
        auto* controller = dynamic_cast<CocoaViewController*>(page.GetFormulaField()->GetController());
        return controller ? qobject_cast<QLineEdit*>(controller->widget()) : nullptr;
    }
    static void Select(ZEBMainWindowGroupeBudgetDisplay& page, std::initializer_list<std::pair<int, int>> cells)
    {
        std::vector<CPTableSelectionItem> items;
        for (const auto& [column, row] : cells)
            items.push_back(CPTableSelectionItem{SInt16(column), SInt16(row)});
        CPTableSelection* selection = page.GetFrame().GetTableView()->GetSelection();
        selection->Clear();
        selection->SetItems(items, items.front());
        QCoreApplication::processEvents();
    }
    static std::string MessageOf(ZEBMainWindowDisplay& page) { return PaneMessageOf(page); }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        return Window()->GetCommandState(command, enabled, marked) && enabled;
    }
    double Budget(ResID item, SInt16 month) { return app->Group()->GetTotaux()->GetBudgetAmount(item, month, 2024); }
    QMenu* Menu(const QString& title) { return MenuOf(Window(), title); }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }
};

TEST_F(BudgetPage, ThePageOpensTheAccountsAndShowsTheBarsOverTheTable)
{
    // From an account's page: the budget's accounts open, the group is selected.
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    app->CloseAccount(Window()->GetAccountOf(Window()->GetSelectedDocument()));
    ASSERT_FALSE(AccountOpen(1));
    ASSERT_FALSE(AccountOpen(2));
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetBudget(), nullptr);
    EXPECT_TRUE(AccountOpen(1));
    EXPECT_TRUE(AccountOpen(2));
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);

    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), CPRectHeight(page->GetSplitView()->GetContainerRect()) / 3);
    EXPECT_EQ(MessageOf(*page), ZEBReportFrameHint().ToUTF8());
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Budget",
                                                "ZEB Money"}))
        << BarTitles(Window()).join(",").toStdString();
    QMenu* budget = Menu("Budget");
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->actions().size(), 18);
    EXPECT_EQ(CocoaFromControlText(budget->actions().first()->text()).toStdString(), "Postes budgétaires…");

    // The strip, the formula bar under it, the table under both.
    EXPECT_EQ(Frame(page->GetFormulaBar()).top, 34);
    EXPECT_EQ(Frame(page->GetFrame().GetTableView()).top, 68);
    ASSERT_EQ(page->GetPageStrip().GetButtons().size(), 6u);
    EXPECT_EQ(page->GetFrame().GetStrip()->CountItems(), 10);
    const Rect period = Frame(page->GetPageStrip().GetPeriodControl());
    EXPECT_LE(Frame(page->GetPageStrip().GetButtons().back()).right, period.left);
    EXPECT_LE(Frame(page->GetPageStrip().GetPeriodText()).right, Frame(page->GetPageStrip().GetFitButton()).left);
    // The right-hand items keep their place: the currency rightmost.
    EXPECT_LT(Frame(page->GetPageStrip().GetFitButton()).right, Frame(page->GetPageStrip().GetCurrencyPopUp()).left);
    EXPECT_EQ(Frame(page->GetPageStrip().GetCurrencyPopUp()).right, page->GetFrame().GetStrip()->GetWidth() - 5);
    EXPECT_EQ(page->GetFormulaBar()->CountItems(), 4);
    const Rect field = Frame(page->GetFormulaField());
    EXPECT_GT(field.left, Frame(page->GetFormulaBar()->FindPane(3)).right);
    EXPECT_GE(field.right, page->GetFormulaBar()->GetWidth() - 12);
    ASSERT_EQ(page->GetFrame().GetTableView()->CountRows(), 4);   // two items, "Total", "Cumul"
    QTest::qWait(400);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_budget_page.png"));
}

TEST_F(BudgetPage, TheFieldFollowsTheCellsAndValiderChangesThemInOneStep)
{
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QLineEdit* line = Line(*page);
    ASSERT_NE(line, nullptr);

    // An amount: its text all selected; no budget: empty.
    Select(*page, {{2, 2}});
    EXPECT_EQ(line->text().toStdString(), "-120,00");
    EXPECT_EQ(line->selectedText(), line->text());
    Select(*page, {{4, 2}});
    EXPECT_EQ(line->text(), QString());

    // Not focused: "Fonctions" and "Valider" are off; typed and validated, a formula.
    EXPECT_FALSE(Enabled(kZEBBudgetFunctionCommand));
    EXPECT_FALSE(Enabled(kZEBBudgetApplyCommand));
    Select(*page, {{1, 1}});
    line->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled(kZEBBudgetFunctionCommand));
    EXPECT_TRUE(Enabled(kZEBBudgetApplyCommand));
    line->selectAll();
    line->insert(QString::fromUtf8("Réalisé()*2"));
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(Budget(courses, 1), -560);   // two accounts of -140
    Select(*page, {{2, 1}});
    Select(*page, {{1, 1}});
    EXPECT_EQ(line->text().toStdString(), "Réalisé()*2");
    EXPECT_EQ(line->selectedText(), line->text());
    // A formula kept by the file shows as it was typed, not its value.
    PosteExtraItem extra;
    PosteExtraItem::InitMonth(extra, 5, 2024);
    const PString kept = P("Réalisé*2");
    std::memcpy(extra.formula, kept.Data(), size_t(kept.GetLength()) + 1);
    app->Group()->SetBudgetExtra(courses, 5, 2024, extra);
    Select(*page, {{5, 1}});
    EXPECT_EQ(line->text().toStdString(), "Réalisé*2");

    // The note buttons want exactly one cell.
    EXPECT_TRUE(Enabled(kZEBBudgetEditNoteCommand));
    EXPECT_TRUE(Enabled(kZEBBudgetDeleteNoteCommand));

    // Three cells at once, one undo step.
    Select(*page, {{1, 2}, {2, 2}, {3, 2}});
    EXPECT_FALSE(Enabled(kZEBBudgetEditNoteCommand));
    EXPECT_FALSE(Enabled(kZEBBudgetDeleteNoteCommand));
    line->setFocus();
    line->setText("-80");
    ASSERT_TRUE(Window()->RunCommand(kZEBBudgetApplyCommand));
    for (SInt16 month : {1, 2, 3})
        EXPECT_DOUBLE_EQ(Budget(loisirs, month), -80) << month;
    ZEBUserBudget* budget = page->GetBudget();
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(11, enabled, marked));
    EXPECT_TRUE(enabled);
    QMenu* edit = Menu(QString::fromUtf8("Édition"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->actions().first()->text().remove('&').toStdString(), "Annuler Appliquer une formule");
    ASSERT_TRUE(Window()->RunCommand(11));
    for (SInt16 month : {1, 2, 3})
        EXPECT_DOUBLE_EQ(Budget(loisirs, month), -120) << month;
    EXPECT_NE(budget->GetUndoHandler().GetAction(), nullptr);   // the redo

    // "Annuler" empties the field and leaves the cells.
    line->setFocus();
    line->setText("999");
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled(kZEBBudgetEmptyFieldCommand));
    ASSERT_TRUE(Window()->RunCommand(kZEBBudgetEmptyFieldCommand));
    EXPECT_EQ(line->text(), QString());
    for (SInt16 month : {1, 2, 3})
        EXPECT_DOUBLE_EQ(Budget(loisirs, month), -120) << month;
    EXPECT_FALSE(Enabled(kZEBBudgetEmptyFieldCommand));
    QTest::qWait(300);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_budget_page_formula.png"));
}

TEST_F(BudgetPage, WhatTheFieldRefusesChangesNoCell)
{
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QLineEdit* line = Line(*page);
    ASSERT_NE(line, nullptr);
    Select(*page, {{2, 1}, {3, 1}});
    line->setFocus();
    // No more than 255 characters are typed.
    line->setText(QString());
    QTest::keyClicks(line, QString(300, '1'));
    EXPECT_EQ(line->text().size(), 255);
    // A formula the evaluator refuses: its message, the cells as they were.
    line->setText("2*(3+");
    services.ExpectAlert("Erreur de formule");
    ASSERT_TRUE(Window()->RunCommand(kZEBBudgetApplyCommand));
    services.VerifyAllConsumed();
    EXPECT_DOUBLE_EQ(Budget(courses, 2), -300);
    EXPECT_DOUBLE_EQ(Budget(courses, 3), -300);
    EXPECT_EQ(page->GetBudget()->GetUndoHandler().GetAction(), nullptr);
}

TEST_F(BudgetPage, TheLowerPaneTheItemsPageAndTheStoredDivider)
{
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    // A cell: its operations; a whole row: its chart and "Graphique".
    Select(*page, {{2, 1}});
    EXPECT_EQ(page->GetSubId(), 1);
    EXPECT_NE(dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay()), nullptr);
    page->GetFrame().GetTableView()->GetSelection()->SelectRow(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 3);
    EXPECT_NE(dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay()), nullptr);
    EXPECT_TRUE(BarTitles(Window()).contains("Graphique"));
    QTest::qWait(400);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_budget_page_chart.png"));
    page->CollapseBottomPane(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), ZEBReportFrameHint().ToUTF8());
    EXPECT_FALSE(BarTitles(Window()).contains("Graphique"));
    page->OpenBottomPane(false);

    // "Postes budgétaires…": the items page in this window.
    ASSERT_TRUE(Enabled(kZEBBudgetItemsCommand));
    ASSERT_TRUE(Window()->RunCommand(kZEBBudgetItemsCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBGroupBudgetItemsPage);
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);

    // A stored divider of 40 shows at 50.
    app->Group()->GetModuleDisplayPrefs()->WritePageDisplay(kZEBBudgetModuleID, true, 40);
    page = Show(false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), 50);
}

// The row's chart below the table, as bars, curves and areas: each legend swatch shows
// its series in the colour its bars are painted in ("Réalisé", "Budgété", the
// difference), not grey, and the plot with its depth stays under the legend's box.
TEST_F(BudgetPage, TheChartsLegendShowsTheBarsColoursClearOfThePlot)
{
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    page->GetFrame().GetTableView()->GetSelection()->SelectRow(1, 0);
    QCoreApplication::processEvents();
    ASSERT_NE(dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay()), nullptr);
    const std::pair<CPCommand, const char*> kinds[] = {{914, "bars"}, {910, "curves"}, {911, "areas"}};
    for (const auto& [command, kind] : kinds) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(Window()->RunCommand(command));
        QTest::qWait(50);
        graphicBaseView* chart = nullptr;
        for (graphicBaseView* view : Native()->findChildren<graphicBaseView*>())
            if (view->isVisible())
                chart = view;
        ASSERT_NE(chart, nullptr);
        const QImage image = chart->grab().toImage();
        EXPECT_TRUE(image.save(QString("/tmp/zeb_budget_chart_%1.png").arg(kind)));
        ASSERT_EQ(chart->typeOfGraph(), 3);
        ASSERT_FALSE(chart->elements().empty());
        // The legend's texts stand a line apart; each swatch lies left of its text.
        std::vector<graphicBaseView::DrawnText> titles;
        for (int k = 1; k <= 3; ++k)
            for (const graphicBaseView::DrawnText& t : chart->drawnTexts())
                if (t.text == chart->title(k))
                    titles.push_back(t);
        ASSERT_EQ(titles.size(), 3u);
        const double h = titles[0].at.y - titles[1].at.y, lw = chart->layout().lineWidth;
        ASSERT_GT(h, 5);
        for (int k = 1; k <= 3; ++k) {
            const graphicBaseView::DrawnText& t = titles[size_t(k - 1)];
            const double x = t.at.x - 4 * lw - h + 0.45 * h, y = t.at.y + 0.45 * h;
            const QColor swatch = image.pixelColor(int(x), int(image.height() - y));
            const ChartColor bar = chart->elements().front()->color(k);
            const QColor painted = QColor::fromRgbF(float(bar.red), float(bar.green), float(bar.blue));
            EXPECT_GE(swatch.hsvSaturation(), 60) << "series " << k << " swatch " << swatch.name().toStdString();
            const int turn = std::abs(swatch.hsvHue() - painted.hsvHue());
            EXPECT_LE(std::min(turn, 360 - turn), 20)
                << "series " << k << " swatch " << swatch.name().toStdString() << " bar "
                << painted.name().toStdString();
        }
        ASSERT_FALSE(chart->drawnLegend().isEmpty());
        ASSERT_FALSE(chart->drawnPlot().isEmpty());
        EXPECT_FALSE(chart->drawnPlot().intersects(chart->drawnLegend()));
    }
}

// A formula with a typo is refused with where it is wrong, the part at fault selected in
// the field, and no cell changes; nothing is guessed in its place.
TEST_F(BudgetPage, AFormulaWithATypoIsRefusedWithItsPlace)
{
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    QLineEdit* line = Line(*page);
    ASSERT_NE(line, nullptr);
    const struct {
        const char* typed;
        const char* said;
        const char* selected;
    } cases[] = {
        {"150+*2", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB * \u00BB en position 5.", "*"},
        {"150+", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB + \u00BB en position 4.", "+"},
        {"150*/2", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB / \u00BB en position 5.", "/"},
        {"2**3", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB * \u00BB en position 3.", "*"},
        {"15O", "Erreur : 6, Erreur de formule ! Fonction inconnue ! \u00AB O \u00BB en position 3.", "O"},
        // A second decimal separator is a typo, never read as 123,4.
        {"12,3,4", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB , \u00BB en position 5.", ","},
        {"-150,5.2", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB . \u00BB en position 7.", "."},
        {"-", "Erreur : 3, Erreur de formule ! Caract\u00E8re incorrect ! \u00AB - \u00BB en position 1.", "-"},
    };
    for (const auto& c : cases) {
        Select(*page, {{2, 1}});
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QString::fromUtf8(c.typed));
        services.ExpectAlert();
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        services.VerifyAllConsumed();
        ASSERT_FALSE(services.messages.empty());
        // The alert's spaces before "!" are no-break ones.
        QString said = QString::fromStdString(services.messages.back());
        said.replace(QChar(0x00A0), ' ');
        EXPECT_EQ(said.toStdString(), c.said) << c.typed;
        EXPECT_EQ(line->selectedText().toStdString(), c.selected) << c.typed;
        EXPECT_DOUBLE_EQ(Budget(courses, 2), -300) << c.typed;
        EXPECT_EQ(page->GetBudget()->GetUndoHandler().GetAction(), nullptr) << c.typed;
    }
}

// Clicked as a user does: the row header "Courses" (its chart below), then March's "B"
// line alone; -70 typed and Return changes March only, and the undo puts March back,
// also once the page is left and shown again.
TEST_F(BudgetPage, AClickedCellAfterItsRowTakesTheFormulaAloneAndItsUndoPutsItBack)
{
    app->Group()->GetTotaux()->SetBudgetAmount(courses, 3, 2024, -50);
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    ZEBMainWindowTableView* view = page->GetFrame().GetTableView();
    auto* controller = dynamic_cast<CocoaTableViewController*>(view->GetController());
    ASSERT_NE(controller, nullptr);
    QWidget* viewport = controller->scrollView()->viewport();
    ASSERT_TRUE(viewport->isVisible());
    const int rowHeader = view->GetHeaderSize(0), columnHeader = view->GetHeaderSize(1);
    const int rowHeight = view->GetRowHeight(1);
    ASSERT_EQ(view->GetNbOfLines(), 3);   // R, B and the difference
    const QPoint header(rowHeader / 2, columnHeader + rowHeight / 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, header);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->GetSelection()->IsRowSelected(1));
    EXPECT_NE(dynamic_cast<ZEBMainWindowGraphSubDisplay*>(page->GetSubDisplay()), nullptr) << "the row's chart";

    int left = rowHeader;
    for (SInt16 c = 1; c < 3; ++c)
        left += view->GetColumnWidth(c);
    const QPoint marsB(left + view->GetColumnWidth(3) / 2, columnHeader + rowHeight / 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, marsB);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->GetSelection()->IsRowSelected(1));
    EXPECT_TRUE(view->GetSelection()->IsCellSelected(3, 1));
    EXPECT_FALSE(view->GetSelection()->IsCellSelected(2, 1));
    QLineEdit* line = Line(*page);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), "-50,00");
    QTest::mouseClick(line, Qt::LeftButton);
    line->selectAll();
    QTest::keyClicks(line, "-70");
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    for (SInt16 month = 1; month <= 6; ++month)
        EXPECT_DOUBLE_EQ(Budget(courses, month), month == 3 ? -70 : -300) << month;

    QMenu* edit = Menu(QString::fromUtf8("Édition"));
    ASSERT_NE(edit, nullptr);
    emit edit->aboutToShow();   // validated as it opens
    EXPECT_EQ(edit->actions().first()->text().remove('&').toStdString(), "Annuler Appliquer une formule");
    EXPECT_TRUE(edit->actions().first()->isEnabled());
    edit->actions().first()->trigger();
    QCoreApplication::processEvents();
    for (SInt16 month = 1; month <= 6; ++month)
        EXPECT_DOUBLE_EQ(Budget(courses, month), month == 3 ? -50 : -300) << month;

    // Left and shown again, the group's figures stand.
    Window()->ShowGroupPage(kZEBGroupAccountsPage);
    QCoreApplication::processEvents();
    page = Show(false);
    ASSERT_NE(page, nullptr);
    for (SInt16 month = 1; month <= 6; ++month)
        EXPECT_DOUBLE_EQ(Budget(courses, month), month == 3 ? -50 : -300) << month;
}

// March's "B" of "Courses" set to -150 on the page; then, on the budget items page as a
// user does it, a double click in the "Catégories" cell of "Courses", Return in the name
// dialog and OK in the chooser: every budgeted month of "Courses" stays, with its
// formula, also once the application starts over; so do the item's other edits (its
// dialog, a rename, "Catégories associées") and a cleared month put back by "Annuler".
TEST_F(BudgetPage, SettingAnItemsCategoriesKeepsItsBudget)
{
    ZEBInstallEditors();
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, {{3, 1}});
    QLineEdit* line = Line(*page);
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, "-150");
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    const auto expectBudget = [&](const char* when) {
        for (SInt16 month = 1; month <= 6; ++month) {
            EXPECT_DOUBLE_EQ(Budget(courses, month), month == 3 ? -150 : -300) << when << " " << month;
            EXPECT_DOUBLE_EQ(Budget(loisirs, month), month == 4 ? 0 : -120) << when << " " << month;
        }
    };
    expectBudget("typed");

    Window()->ShowGroupPage(kZEBGroupBudgetItemsPage);
    QCoreApplication::processEvents();
    auto* items = dynamic_cast<ZEBListEditorPage*>(Window()->GetCurrentDisplay());
    ASSERT_NE(items, nullptr);
    CPDataViewerListView* list = items->GetPageListView();
    auto* controller = dynamic_cast<CocoaListViewController*>(list->GetListController());
    ASSERT_NE(controller, nullptr);
    CocoaNSTableView* table = controller->table();
    const auto cell = [&](const char* name, const QString& title) {
        auto* model = table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            PString text;
            list->PrepareLine(row + 1);
            list->GetCellText(row + 1, 1, text);
            if (text.ToUTF8() != name)
                continue;
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                    return table->visualRect(model->index(row, c)).center();
        }
        ADD_FAILURE() << "no cell " << name << " " << title.toStdString();
        return QPoint();
    };
    // The name dialog answered with Return as the user does once it has the keys.
    const auto answerDialog = [](const std::function<void(QWidget&)>& answer) {
        auto poll = std::make_shared<std::function<void(int)>>();
        std::weak_ptr<std::function<void(int)>> weak = poll;
        *poll = [answer, weak](int tries) {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && QApplication::activeWindow() == modal) {
                answer(*modal);
                return;
            }
            if (auto again = weak.lock(); again && tries < 500)
                QTimer::singleShot(10, [again, tries] { (*again)(tries + 1); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(0); });
        return poll;
    };
    std::string title;
    auto pressReturn = [&](QWidget& modal) {
        title = modal.windowTitle().toStdString();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &modal, Qt::Key_Return);
    };
    {
        services.ExpectChooseSeveral("Courses", {1});   // "Alimentation"
        auto poll = answerDialog(pressReturn);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                           cell("Courses", QString::fromUtf8("Catégories")));
        QTest::qWait(50);
        services.VerifyAllConsumed();
        EXPECT_FALSE(title.empty()) << "no name dialog";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    expectBudget("categories chosen");
    ResID parent = 0;
    ASSERT_TRUE(app->Group()->GetPostes()->FindParent(
        app->Group()->GetCategories()->IdByName(P("Alimentation")), &parent));
    EXPECT_EQ(parent, courses);

    // The item's own dialog (951) on "Loisirs", then "Catégories associées" on it.
    UInt32 position = 0;
    CPDataViewer& viewer = dynamic_cast<CPDataViewer&>(*Window()->GetCurrentDisplay());
    ASSERT_TRUE(viewer.FindRowPosition(viewer.RowOfId(loisirs), position));
    list->SelectOneLine(SInt32(position) - 1);
    title.clear();
    {
        auto poll = answerDialog(pressReturn);
        ASSERT_TRUE(Window()->RunCommand(951));
        QTest::qWait(50);
        EXPECT_FALSE(title.empty()) << "no item dialog";
    }
    expectBudget("item edited");
    services.ExpectChooseSeveral("Loisirs", {});
    ASSERT_TRUE(Window()->RunCommand(9052));
    services.VerifyAllConsumed();
    expectBudget("associated categories");
    Str255 renamed = {};
    P("Sorties").CopyTo(renamed);
    app->Group()->GetPostes()->Rename(loisirs, renamed);
    expectBudget("renamed");

    // The application starts over on the group: the budget and March's formula stand.
    app->Quit();
    app.reset();
    Start();
    ZEBInstallReports();
    if (!app->Group()) {
        ASSERT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe")));
    }
    expectBudget("started over");
    page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, {{3, 1}});
    line = Line(*page);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), "-150");
    // March cleared ("Effacer"), then "Annuler": the month and its formula come back.
    ASSERT_TRUE(Window()->RunCommand(15));
    EXPECT_DOUBLE_EQ(Budget(courses, 3), 0);
    Select(*page, {{2, 1}});
    Select(*page, {{3, 1}});
    EXPECT_EQ(line->text().toStdString(), "");
    ASSERT_TRUE(Window()->RunCommand(kCPUndoCommand));
    expectBudget("cleared and put back");
    Select(*page, {{2, 1}});
    Select(*page, {{3, 1}});
    EXPECT_EQ(line->text().toStdString(), "-150");
}

// The group closing under the shown page takes the page, its formula bar and its module
// with it; the window goes back to a page of its own.
TEST_F(BudgetPage, TheGroupClosingUnderThePageLeavesNothingOfIt)
{
    ZEBMainWindowGroupeBudgetDisplay* page = Show();
    ASSERT_NE(page, nullptr);
    Select(*page, {{2, 1}});
    app->CloseGroup();
    QCoreApplication::processEvents();
    EXPECT_EQ(dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    EXPECT_FALSE(BarTitles(Window()).contains("Budget"));
}

}  // namespace

namespace {

// The budget a group never showed opens on the year of the day it is first shown; once
// shown, it keeps the period it was left on.
class BudgetFirstPeriod : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeBudgetDisplay::Register();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowGroupeBudgetDisplay::Unregister();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    std::string Shown()
    {
        Window()->ShowGroupPage(kZEBGroupBudgetPage);
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(Window()->GetCurrentDisplay());
        if (!page || !page->GetBudget())
            return "no page";
        const CPMonthPeriod& period = page->GetBudget()->GetPeriod();
        return CPDateToString(period.GetStart()).ToUTF8() + "-" + CPDateToString(period.GetEnd()).ToUTF8();
    }
};

TEST_F(BudgetFirstPeriod, OpensOnTheYearOfTheDayItIsFirstShown)
{
    services.SetNow(2026, 12, 30);
    Start();
    ZEBInstallReports();
    MakeGroup("Famille.zebgroupe", {});
    app->CloseGroup();
    services.SetNow(2027, 3, 10);
    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    EXPECT_EQ(Shown(), "01/01/27-31/12/27");
    // Shown once, the period it was left on comes back, whatever the day.
    Window()->ShowGroupPage(kZEBGroupAccountsPage);
    app->CloseGroup();
    services.SetNow(2028, 2, 1);
    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    EXPECT_EQ(Shown(), "01/01/27-31/12/27");
}

} // namespace
