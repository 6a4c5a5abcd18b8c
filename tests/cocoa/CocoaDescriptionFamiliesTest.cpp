// The column choosers, the calculator, categories and allocations, the group's records,
// the operation, its companions and the selection on Qt, offscreen: each dialog built by
// id, its widgets' classes, geometry and parents, every view inside the window (but the
// calculator's panels), and a PNG of each under /tmp/dialogs for a look.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cocoa/CocoaStrings.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "cocoa/dialogs/CocoaDialogList.h"
#include "dialogs/CPDialog.h"
#include "tests/dialogs/support/DescriptionFamilyCases.h"

using namespace DescriptionFamilyCases;

namespace {

CocoaDialogController& Controller(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogController*>(dialog.GetController());
}

QWidget* View(const CPDialog& dialog, SInt32 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(SInt16(index)));
    return item ? item->view() : nullptr;
}

// The widget a kind of item is shown as.
bool IsKind(QWidget* w, const std::string& kind)
{
    if (kind == "button")
        return qobject_cast<QPushButton*>(w) != nullptr;
    if (kind == "checkbox")
        return qobject_cast<QCheckBox*>(w) != nullptr;
    if (kind == "radio")
        return qobject_cast<QRadioButton*>(w) != nullptr;
    if (kind == "static")
        return qobject_cast<QLabel*>(w) != nullptr;
    if (kind == "edit")
        return qobject_cast<QLineEdit*>(w) != nullptr;
    if (kind == "combo") {
        auto* combo = qobject_cast<QComboBox*>(w);
        return combo && combo->isEditable();
    }
    if (kind == "popup") {
        auto* popup = qobject_cast<QComboBox*>(w);
        return popup && !popup->isEditable();
    }
    if (kind == "user")
        return w && std::string(w->metaObject()->className()) == "QWidget";
    if (kind == "list")
        return qobject_cast<QTableView*>(w) != nullptr;
    if (kind == "box")
        return qobject_cast<QFrame*>(w) != nullptr && qobject_cast<QLabel*>(w) == nullptr;
    if (kind == "color")
        return qobject_cast<QToolButton*>(w) != nullptr;
    return false;
}

QString Text(QWidget* w)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return QString();
}

void Save(const CPDialog& dialog, int32_t id)
{
    QDir().mkpath("/tmp/dialogs");
    QWidget* window = Controller(dialog).dialogPanel();
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QString("/tmp/dialogs/%1.png").arg(id))) << id;
}

} // namespace

TEST(CocoaDescriptionFamilies, EachDialogByIdAsTheUserSeesIt)
{
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.id);
        CPDialog dialog(c.id, nullptr, 1, 2);
        QWidget* window = Controller(dialog).dialogPanel();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        SInt16 width = 0, height = 0;
        BuiltFrame(c, width, height);
        EXPECT_EQ(window->width(), width);
        EXPECT_EQ(window->height(), height - 22) << "the client area, under the title bar";

        size_t views = 0;
        for (SInt32 index = 1; index <= 100; ++index) {
            QWidget* w = View(dialog, index);
            if (!w)
                continue;
            ++views;
            EXPECT_TRUE(window->isAncestorOf(w)) << index;
            const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
            if (OnCalculatorPanel(c.id, index))
                EXPECT_FALSE(window->rect().contains(inWindow)) << index << " stays outside";
            else
                EXPECT_TRUE(window->rect().contains(inWindow))
                    << index << " at " << inWindow.x() << ", " << inWindow.y() << " " << inWindow.width() << " x "
                    << inWindow.height();
        }
        EXPECT_EQ(views, c.views);
        Save(dialog, c.id);
    }
}

TEST(CocoaDescriptionFamilies, WidgetsStandWhereTheUserSeesThem)
{
    std::unique_ptr<CPDialog> dialog;
    int32_t built = 0;
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::to_string(c.id) + " item " + std::to_string(c.index));
        if (built != c.id) {
            dialog.reset();
            dialog = std::make_unique<CPDialog>(c.id, nullptr, 1, 2);
            built = c.id;
        }
        QWidget* window = Controller(*dialog).dialogPanel();
        QWidget* w = View(*dialog, c.index);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(IsKind(w, c.kind)) << c.kind << ", not " << w->metaObject()->className();
        EXPECT_EQ(Text(w).toStdString(), c.title);
        EXPECT_EQ(w->geometry(), QRect(c.left, c.top, c.width, c.height));
        if (c.inBox) {
            QWidget* box = View(*dialog, 7);
            ASSERT_NE(box, nullptr);
            EXPECT_NE(w->parentWidget(), window);
            EXPECT_TRUE(box->isAncestorOf(w));
        } else {
            EXPECT_EQ(w->parentWidget(), window);
        }
    }
}

TEST(CocoaDescriptionFamilies, OperationDialogEndsOnEscapeThroughItsCancelButton)
{
    CPDialog dialog(1201, nullptr, 1, 2);
    dialog.Show();
    auto* cancel = qobject_cast<QPushButton*>(View(dialog, 2));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(CocoaFromControlText(cancel->text()), "Annuler");
    auto* ok = qobject_cast<QPushButton*>(View(dialog, 1));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QWidget* label = View(dialog, 9);
    ASSERT_NE(label, nullptr);
    QTimer::singleShot(0, [label] { QTest::keyClick(label, Qt::Key_Escape); });
    EXPECT_EQ(dialog.WaitForAction(), 2);
    QTimer::singleShot(0, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    EXPECT_EQ(dialog.WaitForAction(), 2);
    for (SInt32 index : {14, 22, 29, 36, 39, 42, 45, 48, 51})
        EXPECT_EQ(View(dialog, index), nullptr) << index;
}

TEST(CocoaDescriptionFamilies, SelectionEditorsLieInTheirBox)
{
    CPDialog dialog(1001, nullptr, 1, 2);
    QWidget* box = View(dialog, 7);
    ASSERT_NE(box, nullptr);
    for (SInt32 index : {8, 9, 14, 16, 22, 24, 34, 36, 39}) {
        QWidget* w = View(dialog, index);
        ASSERT_NE(w, nullptr) << index;
        EXPECT_TRUE(box->isAncestorOf(w)) << index;
    }
    EXPECT_EQ(Text(View(dialog, 8)), "Libellé");
    EXPECT_EQ(Text(View(dialog, 39)), "Pointé");
    QWidget* reset = View(dialog, 40);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(box->isAncestorOf(reset));
    EXPECT_EQ(Text(reset), "Remise à zéro");
    QWidget* label = View(dialog, -6);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Text(label), "Sélections");
    for (SInt32 index : {15, 25, 27, 29, 35})
        EXPECT_EQ(View(dialog, index), nullptr) << index;
}

TEST(CocoaDescriptionFamilies, ClicksEndTheWaitWithTheirIndex)
{
    struct Case {
        int32_t id;
        SInt32 index;
        const char* text;
    } cases[] = {
        {960, 7, ">"}, {962, 8, ">>"}, {962, 5, "<"}, {1104, 6, "Réalisé()"}, {1100, 3, "Fichier…"},
        {1100, 12, "Sauvegarde"}, {1200, 2, "Plus tard"}, {1000, 43, "Copier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " item " + std::to_string(c.index));
        CPDialog dialog(c.id, nullptr, 1, 2);
        dialog.Show();
        auto* button = qobject_cast<QAbstractButton*>(View(dialog, c.index));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(CocoaFromControlText(button->text()).toStdString(), c.text);
        QTimer::singleShot(0, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(dialog.WaitForAction(), c.index);
    }
    // 1041's second box is shown although it carries no handler.
    CPDialog invoice(1041, nullptr, 0, 0);
    invoice.Show();
    QApplication::processEvents();
    ASSERT_NE(View(invoice, 2), nullptr);
    EXPECT_TRUE(View(invoice, 2)->isVisible());
}

TEST(CocoaDescriptionFamilies, EventsListHasNoCheckColumn)
{
    CPDialog events(1200, nullptr, 1, 2);
    auto* list = dynamic_cast<CocoaDialogList*>(events.GetCocoaItem(3));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->hasMarks());
    EXPECT_EQ(list->textColumn(), 0);
    EXPECT_EQ(list->view()->geometry(), QRect(12, 13, 652, 270));
    EXPECT_EQ(Text(View(events, 2)), "Plus tard");
}

TEST(CocoaDescriptionFamilies, SelectionWithOnlyTheLabelEditorShown)
{
    // The way the selection editor opens: one criterion editor shown in the box.
    CPDialog dialog(1001, nullptr, 1, 2);
    dialog.SetItemRangeVisible(13, 39, false);
    dialog.HideItem(3);
    for (SInt32 index = 8; index <= 12; ++index)
        EXPECT_FALSE(View(dialog, index)->isHidden()) << index;
    Save(dialog, 10011);
    QWidget* box = View(dialog, 7);
    for (SInt32 index = 8; index <= 12; ++index) {
        const QRect inBox(View(dialog, index)->mapTo(box, QPoint(0, 0)), View(dialog, index)->size());
        EXPECT_TRUE(box->rect().contains(inBox)) << index;
    }
}
