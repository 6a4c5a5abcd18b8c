// The account page's toolbar and drops on its list, offscreen: the pop-ups as the user
// sees and drives them (the operation dialog opening on a chosen predefined operation,
// the colour mode recolouring the rows), text and files dropped from another program.
// Screenshots are kept under /tmp.
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "account/sets/ZEBCompteOpPredsSet.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/views/CocoaViewController.h"
#include "core/CPDate.h"
#include "editors/ZEBEditorsInstall.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/OpPredefinie.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPTextField.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

template <class W>
W* WidgetOf(CPPane& pane)
{
    auto* controller = dynamic_cast<CocoaViewController*>(pane.GetController());
    return controller ? qobject_cast<W*>(controller->widget()) : nullptr;
}

class CompteListToolbar : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ShellTest::TearDown();
    }
    ZEBMainWindowCompteListDisplay* OpenPage()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        account = Window()->GetAccountOf(Window()->GetSelectedDocument());
        if (!account)
            return nullptr;
        const struct {
            const char* label;
            double amount;
            OpStatus status;
        } lines[] = {{"Salaire", 1500.0, 2}, {"Boulangerie", -20.0, 1}, {"Loyer", -700.0, 0}};
        SInt16 day = 2;
        for (const auto& l : lines) {
            Operation op = MakeOperation(l.label, l.amount, l.status, CPMakeDate(day++, 3, 2026));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        if (!page)
            return nullptr;
        QWidget* native = NativeOf(Window());
        native->resize(1100, 600);
        Window()->GetWindow()->Show();
        if (!QTest::qWaitForWindowExposed(native))
            return nullptr;
        page->GetList()->SetDisplayGroups(false);
        QCoreApplication::processEvents();
        return page;
    }
    QTableView* Table(ZEBMainWindowCompteListDisplay& page)
    {
        auto* controller = dynamic_cast<CocoaViewController*>(page.GetListView()->GetListController());
        return controller ? controller->widget()->findChild<QTableView*>() ?: qobject_cast<QTableView*>(controller->widget())
                          : nullptr;
    }
    std::vector<std::string> Labels(ZEBCompteList& list) { return SortedOperationLabels(list, *account); }
    // The user clicks the button and, in the menu that opens, the action at index
    // (0 is the pull-down's hidden title); then is run inside what the choice opens.
    // Answers whether the menu opened and the item was there.
    static bool Pick(QToolButton& tool, int index, std::function<void()> then = {}, QStringList* checked = nullptr)
    {
        bool picked = false;
        QTimer::singleShot(200, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* action = menu ? menu->actions().value(index) : nullptr;
            if (!action)
                return;
            if (checked)
                for (QAction* a : menu->actions())
                    if (a->isChecked())
                        *checked << CocoaFromControlText(a->text());
            picked = true;
            if (then)
                QTimer::singleShot(300, then);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        QTest::mouseClick(&tool, Qt::LeftButton);
        QTest::qWait(then ? 700 : 100);
        return picked;
    }
    static QToolButton* Tool(CPPopUpButton* control)
    {
        auto* c = control ? dynamic_cast<CocoaPopUpButtonController*>(control->GetNSPopUpButton()) : nullptr;
        return c ? c->toolButton() : nullptr;
    }

    // Enter, move and drop of the data at the middle of the table, as another program's.
    bool Drop(QTableView& table, QMimeData& mime)
    {
        QWidget* port = table.viewport();
        const QPointF at(port->width() / 2.0, port->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &drop);
        return drop.isAccepted();
    }
};

TEST_F(CompteListToolbar, ThePopUpsFitAndANewOperationOpensOnThePredefinedOne)
{
    ZEBMainWindowCompteListDisplay* page = OpenPage();
    ASSERT_NE(page, nullptr);
    OpPredefinie record;
    PString::FromUTF8("Loyer mensuel").CopyTo(record.libelle);
    ZEBCompteOpPredsSet* set = account->GetOpPreds();
    set->AddRecord(set->UniqueID(), PString::FromUTF8("Loyer mensuel"), record, nullptr);
    QCoreApplication::processEvents();

    // Every pop-up inside the strip, none over another or over the search field.
    QWidget* strip = WidgetOf<QWidget>(*page->GetToolbar());
    ASSERT_NE(strip, nullptr);
    std::vector<QRect> frames;
    for (CPPopUpButton* control : {page->GetPredefinedControl(), page->GetPredefinedSsOpControl(),
                                   page->GetMenuControl(2), page->GetMenuControl(1), page->GetSelectionsControl(),
                                   page->GetColorModeControl(), page->GetMenuControl(3), page->GetCurrencyControl()}) {
        ASSERT_NE(control, nullptr);
        QWidget* w = WidgetOf<QWidget>(*control);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        frames.push_back(w->geometry());
    }
    frames.push_back(WidgetOf<QWidget>(*page->GetSearchField())->geometry());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(strip->rect().contains(frames[i])) << i;
        for (size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " " << j;
    }
    auto* newOp = dynamic_cast<CocoaPopUpButtonController*>(page->GetPredefinedControl()->GetNSPopUpButton());
    ASSERT_NE(newOp, nullptr);
    QToolButton* tool = newOp->toolButton();
    EXPECT_EQ(tool->text().toStdString(), "Opération");
    QStringList items;
    for (QAction* a : tool->menu()->actions())
        if (a->isVisible())
            items << CocoaFromControlText(a->text());
    EXPECT_EQ(items, (QStringList{QString::fromUtf8("Nouvelle opération..."), QString::fromUtf8("Loyer mensuel")}));
    EXPECT_EQ(page->GetColorModeControl()->GetValue(), 3);   // "Selon prévu/engagé/pointé"
    // The module currency among the group's currencies; choosing it sets the list's.
    auto* currency = dynamic_cast<CocoaPopUpButtonController*>(page->GetCurrencyControl()->GetNSPopUpButton());
    ASSERT_NE(currency, nullptr);
    QComboBox* currencies = currency->comboBox();
    ASSERT_EQ(currencies->count(), 1);
    EXPECT_EQ(currencies->currentText().toStdString(), "Euro");
    emit currencies->activated(0);
    EXPECT_EQ(page->GetList()->GetListPrefs()->devise, DeviseCode('EUR '));
    strip->grab().save("/tmp/zeb_compte_toolbar.png");
    NativeOf(Window())->grab().save("/tmp/zeb_compte_toolbar_page.png");

    // The user opens the button's menu and picks the predefined operation: the dialog
    // of a new operation opens filled from it; Escape leaves the account as it was.
    ZEBInstallEditors();
    QString title;
    QStringList fields;
    bool picked = false;
    auto inDialog = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        title = dialog->windowTitle();
        for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
            fields << e->text();
        dialog->grab().save("/tmp/zeb_compte_toolbar_dialog.png");
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
    picked = Pick(*tool, 2, inDialog);
    EXPECT_TRUE(picked);
    EXPECT_EQ(title.toStdString(), "Nouvelle opération");
    EXPECT_TRUE(fields.contains(QString::fromUtf8("Loyer mensuel"))) << fields.join("|").toStdString();
    EXPECT_EQ(page->GetList()->CountRows(), 3u);
    EXPECT_EQ(page->GetPredefinedControl()->GetValue(), 0);
}

TEST_F(CompteListToolbar, ChoosingAColourModeRecoloursTheRows)
{
    ZEBMainWindowCompteListDisplay* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    list->SetColorMode(0);
    QTableView* table = Table(*page);
    ASSERT_NE(table, nullptr);
    QCoreApplication::processEvents();
    const QImage plain = table->grab().toImage();
    QToolButton* tool = Tool(page->GetColorModeControl());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text().toStdString(), "Couleurs");
    QStringList checked;
    ASSERT_TRUE(Pick(*tool, 2, {}, &checked));   // "Selon dépense/recette"
    EXPECT_EQ(checked, QStringList{"Unie"});
    EXPECT_EQ(list->GetListPrefs()->colorMode, 1);
    ASSERT_TRUE(Pick(*tool, 1, {}, &checked));   // back to "Unie"
    EXPECT_EQ(checked, (QStringList{"Unie", QString::fromUtf8("Selon dépense/recette")}));
    EXPECT_EQ(list->GetListPrefs()->colorMode, 0);
    ASSERT_TRUE(Pick(*tool, 2));
    QCoreApplication::processEvents();
    const QImage bySign = table->grab().toImage();
    bySign.save("/tmp/zeb_compte_toolbar_colours.png");
    EXPECT_NE(plain, bySign);
}

TEST_F(CompteListToolbar, TextAndFilesDroppedFromAnotherProgram)
{
    ZEBMainWindowCompteListDisplay* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    QTableView* table = Table(*page);
    ASSERT_NE(table, nullptr);

    // Tab-separated text: every line is an operation, columns in the descriptor's order.
    QMimeData text;
    text.setText(QString::fromUtf8("05/03/2026\t\tCinéma\t\t\t\t\t\t\t-12,50\n"));
    EXPECT_TRUE(Drop(*table, text));
    EXPECT_EQ(Labels(*list), (std::vector<std::string>{"Boulangerie", "Cinéma", "Loyer", "Salaire"}));
    ASSERT_TRUE(list->GetUndoHandler().CanUndo());

    // A file the list does not take: refused at the drag, nothing changes.
    folder.Write("facture.pdf", "%PDF-1.4");
    QMimeData pdf;
    pdf.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Path("facture.pdf")))});
    EXPECT_FALSE(Drop(*table, pdf));
    EXPECT_EQ(list->CountRows(), 4u);

    // A QIF file is imported as one undoable step.
    folder.Write("releve.qif", "!Type:Bank\nD06/03/2026\nT-8.40\nPPharmacie\n^\n");
    QMimeData qif;
    qif.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Path("releve.qif")))});
    EXPECT_TRUE(Drop(*table, qif));
    EXPECT_EQ(Labels(*list), (std::vector<std::string>{"Boulangerie", "Cinéma", "Loyer", "Pharmacie", "Salaire"}));
    ASSERT_TRUE(list->GetUndoHandler().Undo());
    EXPECT_EQ(list->CountRows(), 4u);
    QCoreApplication::processEvents();
    table->grab().save("/tmp/zeb_compte_toolbar_drop.png");
}

}  // namespace

// At the default 960 x 600 and narrower, no control of the toolbar covers another: the
// search field shrinks or hides before the currency pop-up may reach "Couleurs" or
// "Dates"; widening brings it back.
TEST_F(CompteListToolbar, NoControlCoversAnotherAtTheDefaultSizeOrNarrower)
{
    ZEBMainWindowCompteListDisplay* page = OpenPage();
    ASSERT_NE(page, nullptr);
    QWidget* native = NativeOf(Window());
    auto* bar = dynamic_cast<CocoaViewController*>(page->GetToolbar()->GetController());
    ASSERT_NE(bar, nullptr);
    QWidget* strip = bar->widget();
    for (int width : {960, 800, 1100}) {
        native->resize(width, 600);
        QTest::qWait(30);
        std::vector<QRect> frames;
        QStringList names;
        for (QWidget* child : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(strip) || child->width() <= 0)
                continue;
            frames.push_back(child->geometry());
            auto* tool = child->findChild<QToolButton*>();
            names << (tool ? tool->text() : QString(child->metaObject()->className()));
        }
        ASSERT_GE(frames.size(), 7u) << width;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_LE(frames[i].right(), strip->width()) << names[int(i)].toStdString() << " at " << width;
            for (size_t j = i + 1; j < frames.size(); ++j)
                EXPECT_FALSE(frames[i].intersects(frames[j]))
                    << names[int(i)].toStdString() << " and " << names[int(j)].toStdString() << " at " << width;
        }
        native->grab().save(QString("/tmp/zeb_toolbar_%1.png").arg(width));
    }
    // Wide again: the search field is back.
    EXPECT_TRUE(page->GetSearchField()->IsVisible());
}
