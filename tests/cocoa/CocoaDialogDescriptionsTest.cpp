// The record and business dialogs on Qt, offscreen: each built by id, its items checked as
// widgets (class, geometry, tab page), every view inside the client area, and a PNG of
// each tab page under /tmp/desc49 for a look. The instalments dialog as its opener sees
// it; the card fields of the payment mode take their clicks.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "dialogs/CPDialog.h"
#include "tests/support/DialogDescriptionRows.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

// Runs action once the wait's loop is running, then waits.
template <class F>
SInt16 WaitWith(CPDialog& dialog, F action)
{
    QTimer::singleShot(0, action);
    return dialog.WaitForAction();
}

CocoaDialogController& Controller(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogController*>(dialog.GetController());
}

QWidget* Widget(const CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? item->view() : nullptr;
}

QTabWidget* TabView(QWidget* window)
{
    return window->findChild<QTabWidget*>();
}

// The label of the tab page holding the widget, empty on the dialog itself.
QString PageOf(QWidget* window, QWidget* w)
{
    QTabWidget* tabs = TabView(window);
    if (!tabs)
        return {};
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(w))
            return tabs->tabText(i).replace("&&", "&");
    return {};
}

bool IsKind(QWidget* w, const std::string& kind)
{
    auto* combo = qobject_cast<QComboBox*>(w);
    if (kind == "button")
        return qobject_cast<QPushButton*>(w);
    if (kind == "checkbox")
        return w->inherits("QCheckBox");
    if (kind == "radio")
        return w->inherits("QRadioButton");
    if (kind == "static")
        return qobject_cast<QLabel*>(w);
    if (kind == "edit")
        return qobject_cast<QLineEdit*>(w);
    if (kind == "popup")
        return combo && !combo->isEditable();
    if (kind == "combo")
        return combo && combo->isEditable();
    if (kind == "list")
        return qobject_cast<QTableView*>(w);
    if (kind == "tabview")
        return qobject_cast<QTabWidget*>(w);
    if (kind == "user")
        return !combo && !qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !w->inherits("QAbstractButton");
    return false;
}

void SavePages(CPDialog& dialog, int32_t id)
{
    QDir().mkpath("/tmp/desc49");
    QWidget* window = Controller(dialog).dialogPanel();
    window->show();
    QApplication::processEvents();
    QTabWidget* tabs = TabView(window);
    const int pages = tabs ? tabs->count() : 1;
    for (int i = 0; i < pages; ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        QApplication::processEvents();
        const QString name = QString("/tmp/desc49/%1%2.png").arg(id).arg(tabs ? "-" + QString::number(i + 1) : "");
        EXPECT_TRUE(window->grab().save(name)) << name.toStdString();
    }
    if (tabs)
        tabs->setCurrentIndex(0);
}

} // namespace

TEST(CocoaDialogDescriptions, ItemsAsWidgetsInsideTheClientArea)
{
    for (const BuildRow& row : kBuilds) {
        SCOPED_TRACE(row.id);
        CPDialog dialog(row.id, nullptr, 1, 2);
        QWidget* window = Controller(dialog).dialogPanel();
        EXPECT_EQ(window->width(), row.width);
        EXPECT_EQ(window->height(), row.height - 22) << "the client area under the title bar";
        if (!row.pages.empty()) {
            QTabWidget* tabs = TabView(window);
            ASSERT_NE(tabs, nullptr);
            QStringList labels;
            for (int i = 0; i < tabs->count(); ++i)
                labels << tabs->tabText(i).replace("&&", "&");
            QStringList expected;
            for (const std::string& page : row.pages)
                expected << QString::fromStdString(page);
            EXPECT_EQ(labels, expected);
        }
        for (const ProbeRow& probe : kProbes) {
            if (probe.id != row.id || std::string(probe.kind) == "tabitem")
                continue;
            SCOPED_TRACE(probe.index);
            QWidget* w = Widget(dialog, SInt16(probe.index));
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(IsKind(w, probe.kind)) << probe.kind << " is " << w->metaObject()->className();
            const Rect& f = probe.frame;
            EXPECT_EQ(w->geometry(), QRect(f.left, f.top, f.right - f.left, f.bottom - f.top));
            const QString page = probe.page ? QString::fromStdString(row.pages.at(probe.page - 1)) : QString();
            EXPECT_EQ(PageOf(window, w), page);
            if (!probe.page) {
                EXPECT_EQ(w->parentWidget(), window);
            }
        }
        // Every view of the dialog, on its page or not, lies inside the client area.
        QList<QWidget*> views = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (QTabWidget* tabs = TabView(window))
            for (int i = 0; i < tabs->count(); ++i)
                for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    views.push_back(w);
        for (QWidget* w : views) {
            const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
            EXPECT_TRUE(window->rect().contains(inWindow))
                << w->metaObject()->className() << " at " << inWindow.x() << ", " << inWindow.y() << " "
                << inWindow.width() << " x " << inWindow.height();
        }
        SavePages(dialog, row.id);
    }
}

TEST(CocoaDialogDescriptions, TheInstalmentsAsTheirOpenerSeesThem)
{
    CPDialog dialog(1301, nullptr, 1, 2);
    QWidget* window = Controller(dialog).dialogPanel();
    EXPECT_EQ(window->size(), QSize(400, 162));
    auto* popUp = qobject_cast<QComboBox*>(Widget(dialog, 7));
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->isEditable());
    EXPECT_EQ(popUp->geometry(), QRect(269, 48, 121, 26));
    auto* count = qobject_cast<QLineEdit*>(Widget(dialog, 9));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->geometry(), QRect(225, 84, 44, 22));
    EXPECT_EQ(qobject_cast<QLabel*>(Widget(dialog, 3))->text(), "Date de la première échéance");
    EXPECT_EQ(qobject_cast<QLabel*>(Widget(dialog, 8))->text(), "Nombre d'échéances");
    EXPECT_EQ(CocoaFromControlText(qobject_cast<QPushButton*>(Widget(dialog, 2))->text()), "Annuler");
    PString title;
    dialog.GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Échéances");
}

TEST(CocoaDialogDescriptions, CardFieldsTakeTheirClicksThroughTheCoveredUserItem)
{
    CPDialog dialog(1211, nullptr, 1, 2);
    dialog.Show();
    QWidget* window = Controller(dialog).dialogPanel();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTabWidget* tabs = TabView(window);
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    auto* field = qobject_cast<QLineEdit*>(Widget(dialog, 31));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    const QPoint centre = field->mapTo(window, field->rect().center());
    EXPECT_EQ(window->childAt(centre), field) << "the user item over the card fields lets the mouse through";
    QTest::mouseClick(window->childAt(centre), Qt::LeftButton, {}, window->childAt(centre)->mapFrom(window, centre));
    EXPECT_TRUE(field->hasFocus());
}

TEST(CocoaDialogDescriptions, CardDetailsNeverReachTheLog)
{
    CPDialog dialog(1211, nullptr, 1, 2);
    dialog.Show();
    auto* holder = qobject_cast<QLineEdit*>(Widget(dialog, 29));
    auto* number = qobject_cast<QLineEdit*>(Widget(dialog, 31));
    auto* telephone = qobject_cast<QLineEdit*>(Widget(dialog, 36));
    ASSERT_TRUE(holder && number && telephone);
    TestServices().logLines.clear();
    QTest::keyClicks(holder, "Jeanne Martin");
    QTest::keyClicks(number, "4970123456789012");
    QTest::keyClicks(telephone, "0800901387");
    auto* ok = qobject_cast<QPushButton*>(Widget(dialog, 1));
    EXPECT_EQ(WaitWith(dialog, [ok] { ok->click(); }), 1);
    for (const std::string& line : TestServices().logLines) {
        EXPECT_EQ(line.find("Martin"), std::string::npos) << line;
        EXPECT_EQ(line.find("4970"), std::string::npos) << line;
        EXPECT_EQ(line.find("0800"), std::string::npos) << line;
    }
    EXPECT_EQ(number->text(), "4970123456789012");
}

TEST(CocoaDialogDescriptions, AnAmpersandInATabLabelIsShownAsItStands)
{
    CPDialog invoice(1504, nullptr, 1, 2);
    QTabWidget* tabs = TabView(Controller(invoice).dialogPanel());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), "Opération && Règlement") << "no shortcut mark";
    PString label;
    invoice.GetCocoaItem(15)->tabLabel(3, label);
    EXPECT_EQ(label.ToUTF8(), "Opération & Règlement");
}
