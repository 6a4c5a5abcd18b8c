// The preferences dialog on Qt, offscreen: the pane list shows the panes' names, a click
// on another pane's row runs that pane with its title, OK applies the changed panes. The
// window is saved as /tmp/desc49/prefs.png for a look.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogList.h"
#include "dialogs/CPPrefsDialog.h"
#include "dialogs/CPPrefsPane.h"

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

CPDialogDescription PrefsFixture()
{
    CPDialogDescription d;
    d.title = "Préférences";
    d.count = 7;
    d.width = 520;
    d.height = 360;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.convert = true;
    d.items = {E(1, 1, "OK", 360, 240, 80, 20),        E(2, 3, "Annuler", 270, 240, 80, 20),
               E(3, 3, "Rétablir", 150, 240, 80, 20),  E(4, 3, "Appliquer", 10, 240, 90, 20),
               E(5, 6, "", 150, 10, 300, 16),          E(6, 13, "", 10, 10, 120, 220),
               E(7, 20, "", 150, 32, 300, 1)};
    return d;
}

class Pane : public CPPrefsPane {
public:
    Pane(CPPrefsDialog& dialog, SInt16 id, const char* name, const char* title)
        : CPPrefsPane(dialog, id, PString::FromUTF8(name), 0, 0, PString::FromUTF8(title))
    {
    }
    void Apply() override { ++applies; }
    int applies = 0;
};

class Prefs : public CPPrefsDialog {
public:
    Prefs() : CPPrefsDialog(PrefsFixture(), nullptr, false) {}
    bool OpenPane(CPPrefsPane&) override { return true; }
};

CocoaDialogController& Controller(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogController*>(dialog.GetController());
}

QWidget* Widget(const CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? item->view() : nullptr;
}

} // namespace

TEST(CocoaPrefsDialog, AClickOnAnotherPaneRunsItAndOkApplies)
{
    Prefs dialog;
    Pane display(dialog, 10, "Affichage", "Affichage des comptes");
    Pane bank(dialog, 20, "Banque", "Connexion à la banque");
    display.SetChanged(true);
    auto* list = dynamic_cast<CocoaDialogList*>(dialog.GetCocoaItem(6));
    ASSERT_NE(list, nullptr);
    QTableView* table = list->tableView();
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->index(1, list->textColumn()).data().toString(), "Banque");
    auto* title = qobject_cast<QLabel*>(Widget(dialog, 5));
    ASSERT_NE(title, nullptr);

    QString firstTitle, secondTitle;
    QTimer::singleShot(0, [&] {
        firstTitle = title->text();
        const QPoint row = table->visualRect(table->model()->index(1, list->textColumn())).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
        QTimer::singleShot(0, [&] {
            secondTitle = title->text();
            QDir().mkpath("/tmp/desc49");
            QWidget* window = Controller(dialog).dialogPanel();
            EXPECT_TRUE(window->grab().save("/tmp/desc49/prefs.png"));
            qobject_cast<QPushButton*>(Widget(dialog, 1))->click();
        });
    });
    SInt16 id = 10;
    dialog.Run(id, nullptr);
    EXPECT_EQ(firstTitle, "Affichage des comptes");
    EXPECT_EQ(secondTitle, "Connexion à la banque");
    EXPECT_EQ(id, 20);
    EXPECT_EQ(display.applies, 1);
    EXPECT_EQ(bank.applies, 0) << "unchanged";
}
