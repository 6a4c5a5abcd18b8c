// The keyboard in the dialogs built from the descriptions, offscreen: Tab goes round every
// control shown, the text fields in the order of their items; every button and box shows
// a letter of its own; Alt and the letter runs it from a text field, which types nothing.
#include <algorithm>
#include <map>
#include <set>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "cocoa/CocoaStrings.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "dialogs/CPDialog.h"
#include "tests/cocoa/support/AccessLetter.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/support/DialogDescriptionRows.h"
#include "tests/support/ScriptedServices.h"

namespace {

template <class F>
SInt16 WaitWith(CPDialog& dialog, F action)
{
    QTimer::singleShot(0, action);
    return dialog.WaitForAction();
}

QWidget* Window(const CPDialog& dialog)
{
    return dynamic_cast<CocoaDialogController*>(dialog.GetController())->dialogPanel();
}

QWidget* View(const CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? item->view() : nullptr;
}

// The item of the dialog a widget is, or the innermost one it is part of; 0 for none.
SInt16 IndexOf(const CPDialog& dialog, QWidget* w)
{
    SInt16 found = 0;
    for (SInt16 i = 1; w && i <= dialog.GetItemCount(); ++i) {
        QWidget* view = View(dialog, i);
        if (view == w)
            return i;
        if (view && view->isAncestorOf(w) && (!found || View(dialog, found)->isAncestorOf(view)))
            found = i;
    }
    return found;
}

// The controls a user works with the keyboard, shown and enabled.
std::vector<QWidget*> Controls(QWidget* window)
{
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            part = part || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) ||
                   qobject_cast<QTabBar*>(p);
        if (!part && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                      qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w)))
            out.push_back(w);
    }
    return out;
}

bool IsTextField(QWidget* w)
{
    auto* combo = qobject_cast<QComboBox*>(w);
    return qobject_cast<QLineEdit*>(w) || (combo && combo->isEditable());
}

} // namespace

// Round the dialog by Tab from where it opens: every control shown is reached once, the
// text fields in the order of their items; Shift+Tab goes back one.
TEST(CocoaDialogKeys, TabGoesRoundEveryControlTheTextFieldsInTheirOrder)
{
    TestCocoaPlatform();
    ScriptedServices services;
    for (SInt32 id : {1000, 1001, 1201, 908, 1202}) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        CPDialog dialog(id, nullptr, 1, 2);
        dialog.Show();
        QWidget* window = Window(dialog);
        QApplication::setActiveWindow(window);
        const std::vector<QWidget*> controls = Controls(window);
        ASSERT_GE(controls.size(), 3u);
        std::vector<QWidget*> order;
        QWidget* start = QApplication::focusWidget();
        ASSERT_NE(start, nullptr) << "the dialog opens with the keyboard somewhere";
        for (size_t i = 0; i < 2 * controls.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            if (at == start)
                break;
            order.push_back(at);
        }
        EXPECT_EQ(QApplication::focusWidget(), start) << "Tab comes back round";
        order.insert(order.begin(), start);
        std::set<SInt16> reached;
        for (QWidget* w : order)
            reached.insert(IndexOf(dialog, w));
        for (QWidget* c : controls)
            EXPECT_TRUE(reached.count(IndexOf(dialog, c)))
                << "never reached: item " << IndexOf(dialog, c) << " " << c->metaObject()->className();
        EXPECT_EQ(reached.size(), order.size()) << "a control is reached twice in one round";
        // The text fields in their items' order, from the first.
        std::vector<SInt16> fields;
        for (QWidget* w : order)
            if (IsTextField(View(dialog, IndexOf(dialog, w))))
                fields.push_back(IndexOf(dialog, w));
        EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end())) << testing::PrintToString(fields);
        if (order.size() > 1) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), order.back()) << "Shift+Tab goes back";
        }
    }
}

// Every described dialog: the letters its buttons and boxes show are each one's own, and a
// titled one without a letter has none free in its title.
TEST(CocoaDialogKeys, EveryDialogGivesItsButtonsAndBoxesLettersOfTheirOwn)
{
    TestCocoaPlatform();
    ScriptedServices services;
    size_t lettered = 0;
    for (const DirectoryRow& row : kDirectory) {
        SCOPED_TRACE("dialog " + std::to_string(row.id) + " " + row.title);
        CPDialog dialog(row.id, nullptr, 1, 2);
        dialog.Show();
        QWidget* window = Window(dialog);
        std::map<QChar, QString> owners;
        std::vector<QAbstractButton*> without;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(window) || qobject_cast<QTabBar*>(b->parentWidget()))
                continue;
            const QChar letter = LetterOf(b->text());
            if (letter.isNull()) {
                without.push_back(b);
                continue;
            }
            ++lettered;
            EXPECT_FALSE(owners.count(letter)) << owners[letter].toStdString() << " and "
                                               << CocoaFromControlText(b->text()).toStdString() << " share "
                                               << QString(letter).toStdString();
            owners[letter] = CocoaFromControlText(b->text());
        }
        for (QAbstractButton* b : without)
            for (QChar c : CocoaFromControlText(b->text()).toLower())
                EXPECT_FALSE(c.unicode() < 128 && c.isLetterOrNumber() && !owners.count(c))
                    << CocoaFromControlText(b->text()).toStdString() << " shows no letter though "
                    << QString(c).toStdString() << " is free";
    }
    EXPECT_GT(lettered, 200u);
}

// Alt and the letter shown runs the control from the text field the user is in, as a
// click does, and the field keeps its text; Alt with a letter nobody shows types nothing.
TEST(CocoaDialogKeys, AltAndTheLetterRunsItsControlFromTheField)
{
    TestCocoaPlatform();
    ScriptedServices services;
    struct Case {
        SInt32 id;
        SInt16 field, control;
    } cases[] = {
        {1201, 9, 32},    // "Virement" from "Libellé"
        {1201, 9, 18},    // "Op. nulle"
        {1201, 9, 10},    // "Dico"
        {1000, 23, 41},   // "Calculer" from "Montant emprunté"
        {1000, 23, 15},   // "mensuel"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id) + " item " + std::to_string(c.control));
        CPDialog dialog(c.id, nullptr, 1, 2);
        dialog.Show();
        QApplication::setActiveWindow(Window(dialog));
        auto* field = qobject_cast<QLineEdit*>(View(dialog, c.field));
        auto* control = qobject_cast<QAbstractButton*>(View(dialog, c.control));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(control, nullptr);
        if (!control->isVisible())
            control->show();   // the panel the opener shows
        const QChar letter = LetterOf(control->text());
        ASSERT_FALSE(letter.isNull()) << control->text().toStdString();
        field->setFocus();
        field->setText("Loyer");
        const bool checked = control->isChecked();
        const Qt::Key key = Qt::Key(Qt::Key_A + (letter.unicode() - 'a'));
        EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(field, key, Qt::AltModifier); }), c.control);
        EXPECT_EQ(field->text(), "Loyer");
        if (qobject_cast<QCheckBox*>(control)) {
            EXPECT_NE(control->isChecked(), checked) << "the box is toggled";
        }
    }
    // A letter no control of the operation dialog shows.
    CPDialog dialog(1201, nullptr, 1, 2);
    dialog.Show();
    QApplication::setActiveWindow(Window(dialog));
    std::set<QChar> shown;
    for (QAbstractButton* b : Window(dialog)->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(Window(dialog)))
            shown.insert(LetterOf(b->text()));
    char free = 0;
    for (char c = 'z'; c >= 'a' && !free; --c)
        if (!shown.count(QChar(c)))
            free = c;
    ASSERT_NE(free, 0);
    auto* label = qobject_cast<QLineEdit*>(View(dialog, 9));
    label->setFocus();
    label->setText("Loyer");
    QTest::keyClick(label, Qt::Key(Qt::Key_A + (free - 'a')), Qt::AltModifier);
    EXPECT_EQ(label->text(), "Loyer");
}
