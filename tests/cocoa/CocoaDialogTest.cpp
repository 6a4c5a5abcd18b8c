// The dialogs on Qt, offscreen: 900 to 910 built by id, their classes, geometry and
// titles, waits driven by keys and clicks. Each window is saved as a PNG under
// /tmp/dialogs for a look.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaTextFit.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "cocoa/CocoaModalStack.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

CocoaDialogController& Controller(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogController*>(dialog.GetController());
}

QWidget* Widget(const CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? item->view() : nullptr;
}

template <class W>
W* As(const CPDialog& dialog, SInt16 index)
{
    return qobject_cast<W*>(Widget(dialog, index));
}

void Save(const CPDialog& dialog, const QString& name)
{
    QDir().mkpath("/tmp/dialogs");
    QWidget* window = Controller(dialog).dialogPanel();
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save("/tmp/dialogs/" + name + ".png")) << name.toStdString();
}

// Runs action once the wait's loop is running, then waits.
template <class F>
SInt16 WaitWith(CPDialog& dialog, F action)
{
    QTimer::singleShot(0, action);
    return dialog.WaitForAction();
}

constexpr auto E = &CPMakeDialogItemEntry;

} // namespace

TEST(CocoaDialog, StockDialogsByIdAsTheUserSeesThem)
{
    struct Case {
        SInt32 id;
        const char* title;
        int clientWidth, clientHeight;
        std::vector<std::pair<SInt16, const char*>> classes;
    } cases[] = {
        {900, "Alerte", 436, 140, {{1, "QPushButton"}, {2, "QLabel"}}},
        {901, "Demander", 435, 135, {{1, "QPushButton"}, {2, "QPushButton"}, {3, "QLabel"}, {4, "QLineEdit"}}},
        {902, "Confirmer", 435, 129, {{1, "QPushButton"}, {2, "QPushButton"}, {4, "QLabel"}}},
        {903, "Information", 437, 102, {{1, "QLabel"}}},
        {904, "Message", 436, 139, {{1, "QPushButton"}, {2, "QLabel"}}},
        {905, "Mot de passe", 435, 135, {{1, "QPushButton"}, {2, "QPushButton"}, {3, "QLabel"}, {4, "QLineEdit"}}},
        {906, "Progression", 340, 80, {{1, "QLabel"}, {2, "QProgressBar"}}},
        {907, "Enumération", 273, 375, {{1, "QPushButton"}, {2, "QPushButton"}}},
        {908, "Enumération/Edition", 385, 248,
         {{1, "QPushButton"}, {2, "QPushButton"}, {4, "QPushButton"}, {7, "QPushButton"}, {8, "QWidget"}}},
        {909, "Picture", 359, 159, {{1, "QPushButton"}}},
        {910, "Picture Yes Or Not", 417, 174, {{1, "QPushButton"}, {2, "QPushButton"}}},
    };
    for (const Case& c : cases) {
        CPDialog dialog(c.id, nullptr, 1, 2);
        QWidget* window = Controller(dialog).dialogPanel();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_EQ(window->width(), c.clientWidth) << c.id;
        EXPECT_EQ(window->height(), c.clientHeight) << c.id;
        EXPECT_TRUE(window->windowFlags() & Qt::Dialog);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint) << "no close button";
        for (const auto& [index, className] : c.classes) {
            QWidget* w = Widget(dialog, index);
            ASSERT_NE(w, nullptr) << c.id << " item " << index;
            EXPECT_STREQ(w->metaObject()->className(), className) << c.id << " item " << index;
            EXPECT_LE(w->geometry().right(), window->width()) << c.id << " item " << index << " fits";
            EXPECT_LE(w->geometry().bottom(), window->height()) << c.id << " item " << index << " fits";
        }
        Save(dialog, QString::number(c.id));
    }
}

TEST(CocoaDialog, Dialog901Geometry)
{
    CPDialog dialog(901, nullptr, 1, 2);
    struct Case {
        SInt16 index;
        QRect geometry;
        const char* text;
    } cases[] = {
        {1, QRect(315, 96, 110, 32), "OK"},
        {2, QRect(191, 96, 110, 32), "Annuler"},
        {3, QRect(85, 16, 344, 17), "^0"},
        {4, QRect(91, 49, 323, 22), ""},
    };
    for (const Case& c : cases) {
        QWidget* w = Widget(dialog, c.index);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.geometry) << c.index;
    }
    EXPECT_EQ(CocoaFromControlText(As<QPushButton>(dialog, 1)->text()), "OK");
    EXPECT_TRUE(As<QPushButton>(dialog, 1)->isDefault());
    EXPECT_EQ(CocoaFromControlText(As<QPushButton>(dialog, 2)->text()), "Annuler");
    EXPECT_EQ(As<QLabel>(dialog, 3)->text(), "^0");
    EXPECT_EQ(As<QLineEdit>(dialog, 4)->echoMode(), QLineEdit::Normal);
}

TEST(CocoaDialog, ReturnEscapeAndButtonsEndWaits)
{
    PString question = PString::FromUTF8("Nombre de mois à générer :");
    CPDialog dialog(901, nullptr, 1, 2);
    dialog.SetStaticText(3, question);
    CPDialogMinMaxLongTextItem months(dialog, 4, 12, 1, 120, true);
    dialog.Show();
    QLineEdit* edit = As<QLineEdit>(dialog, 4);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "12");
    EXPECT_TRUE(edit->hasSelectedText()) << "selected before the wait";

    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClick(edit, Qt::Key_Return); }), 1);
    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier); }), 1);
    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClick(edit, Qt::Key_Escape); }), 2);
    EXPECT_TRUE(dialog.HandleItemHit(2)) << "Annuler is the cancel item";
    QPushButton* cancel = As<QPushButton>(dialog, 2);
    EXPECT_EQ(WaitWith(dialog, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }), 2);

    // Typed keys go through the integer handler.
    edit->clear();
    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClicks(edit, "4"); }), 4);
    QTimer::singleShot(0, [edit] {
        QTest::keyClicks(edit, "a,");
        QTest::keyClick(edit, Qt::Key_Minus);
    });
    EXPECT_EQ(dialog.WaitForAction(), 4);
    EXPECT_EQ(TestServices().beeps, 2);
    EXPECT_EQ(edit->text(), "4-");
    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClick(edit, Qt::Key_Return); }), 1);
    edit->setText("400");
    TestServices().ExpectAlert("Cette valeur doit être comprise entre 1 et 120.");
    EXPECT_FALSE(dialog.HandleItemHit(1));
    edit->setText("48");
    EXPECT_TRUE(dialog.HandleItemHit(1));
    EXPECT_EQ(months.GetValue(), 48);
    Save(dialog, "901-question");
}

TEST(CocoaDialog, PlainButtonsReturnTheirIndex)
{
    CPDialog dialog(908, nullptr, 1, 2);
    dialog.Show();
    for (SInt16 index : {4, 5, 6, 7}) {
        QPushButton* button = As<QPushButton>(dialog, index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(WaitWith(dialog, [button] { QTest::mouseClick(button, Qt::LeftButton); }), index);
        EXPECT_FALSE(dialog.HandleItemHit(index));
    }
    // Return with the focus on a button clicks the default one.
    QPushButton* add = As<QPushButton>(dialog, 4);
    add->setFocus();
    EXPECT_EQ(WaitWith(dialog, [add] { QTest::keyClick(add, Qt::Key_Return); }), 1);
}

TEST(CocoaDialog, AWindowManagerCloseEndsTheWaitWith2)
{
    CPDialog dialog(902, nullptr, 1, 2);
    dialog.Show();
    QWidget* window = Controller(dialog).dialogPanel();
    EXPECT_EQ(WaitWith(dialog, [window] { window->close(); }), 2);
    EXPECT_TRUE(window->isVisible()) << "the window stays until the dialog goes";
}

TEST(CocoaDialog, EventsOutsideAWaitStopNothing)
{
    CPDialog dialog(908, nullptr, 1, 2);
    dialog.Show();
    QTest::mouseClick(As<QPushButton>(dialog, 4), Qt::LeftButton);
    EXPECT_EQ(CocoaModalStack::Depth(), 0);
    QPushButton* five = As<QPushButton>(dialog, 5);
    EXPECT_EQ(WaitWith(dialog, [five] { QTest::mouseClick(five, Qt::LeftButton); }), 5)
        << "the earlier click left no stop behind";
}

TEST(CocoaDialog, PasswordFieldsHideTheTextAndEndTheWaitOnChange)
{
    CPDialog dialog(905, nullptr, 1, 2);
    dialog.SetStaticText(3, PString::FromUTF8("Mot de passe du compte :"));
    CPDialogTextItem password(dialog, 4, PString(), true, 32);
    dialog.Show();
    QLineEdit* field = As<QLineEdit>(dialog, 4);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_EQ(WaitWith(dialog, [field] { QTest::keyClicks(field, "s3cr"); }), 4);
    PString read;
    password.GetText(read);
    EXPECT_EQ(read.ToUTF8(), "s3cr");
    for (const std::string& line : TestServices().logLines)
        EXPECT_EQ(line.find("s3cr"), std::string::npos) << line;
    Save(dialog, "905-password");
}

TEST(CocoaDialog, CharactersMacRomanLacksAreRefused)
{
    CPDialog dialog(901, nullptr, 1, 2);
    CPDialogTextItem text(dialog, 4, PString(), true, 255);
    dialog.Show();
    QLineEdit* edit = As<QLineEdit>(dialog, 4);
    QTimer::singleShot(0, [edit] {
        QKeyEvent kanji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u6F22"));
        QApplication::sendEvent(edit, &kanji);
        QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
        QApplication::sendEvent(edit, &eacute);
    });
    EXPECT_EQ(dialog.WaitForAction(), 4);
    EXPECT_EQ(edit->text(), QString::fromUtf8("é"));
    EXPECT_EQ(TestServices().beeps, 1);
    PString read;
    text.GetText(read);
    EXPECT_EQ(read.ToUTF8(), "é");
    EXPECT_TRUE(text.IsDirty());
}

TEST(CocoaDialog, ChecksRadiosAndStyledTexts)
{
    CPDialogDescription d;
    d.title = "Catégorie";
    d.count = 8;
    d.width = 360;
    d.height = 170;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.items = {E(1, 1, "OK", 210, 100, 90, 20),         E(2, 3, "Annuler", 110, 100, 90, 20),
               E(3, 4, "Couleur :", 10, 10, 80, 18),    E(4, 6, "", 92, 10, 150, 18),
               E(6, 5, "Dépense", 10, 40, 100, 18),     E(7, 5, "Recette", 120, 40, 100, 18),
               E(8, 6, "Solde prévu", 10, 70, 200, 18)};
    CPDialog dialog(d, nullptr, 1, 2);
    CPDialogCheckBox color(dialog, 3, false);
    CPDialogStaticTextItem colorName(dialog, 4, PString::FromUTF8("Rouge vif"), true);
    colorName.SetColor(0xFFFF, 0, 0);
    colorName.SetFont(0, 13, 1);
    CPDialogRadioButton spending(dialog, 6, 6, 7, true);
    CPDialogRadioButton income(dialog, 7, 6, 7, false);
    dialog.Show();

    auto* income7 = As<QRadioButton>(dialog, 7);
    auto* spending6 = As<QRadioButton>(dialog, 6);
    ASSERT_NE(income7, nullptr);
    EXPECT_FALSE(income7->autoExclusive());
    EXPECT_EQ(WaitWith(dialog, [income7] { QTest::mouseClick(income7, Qt::LeftButton); }), 7);
    EXPECT_TRUE(income.ClickSeen());
    EXPECT_FALSE(dialog.HandleItemHit(7));
    EXPECT_TRUE(income7->isChecked());
    EXPECT_FALSE(spending6->isChecked());
    EXPECT_EQ(WaitWith(dialog, [income7] { QTest::mouseClick(income7, Qt::LeftButton); }), 7);
    EXPECT_TRUE(income7->isChecked()) << "a click never turns a radio button off";

    color.SetValue(true);
    EXPECT_FALSE(color.ClickSeen());
    auto* box = As<QCheckBox>(dialog, 3);
    EXPECT_EQ(WaitWith(dialog, [box] { QTest::mouseClick(box, Qt::LeftButton); }), 3);
    EXPECT_TRUE(color.ClickSeen());
    EXPECT_FALSE(dialog.HandleItemHit(3));
    EXPECT_FALSE(color.GetValue());

    QLabel* name = As<QLabel>(dialog, 4);
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(name->font().bold());
    EXPECT_EQ(name->font().pointSize(), 13);
    Save(dialog, "styled");
}

TEST(CocoaDialog, PositionsAreBottomLeftOnThePrimaryScreen)
{
    CPDialog dialog(901, nullptr, 1, 2);   // test screen 1440 x 900
    dialog.MoveTo(SInt32((100 << 16) | 200));
    QWidget* window = Controller(dialog).dialogPanel();
    EXPECT_EQ(window->x(), 100);
    EXPECT_EQ(window->y() + window->height(), 900 - 200);
    EXPECT_EQ(dialog.GetPosition(), SInt32((100 << 16) | 200));
    dialog.MoveTo(-1);
    EXPECT_EQ(window->x(), (1440 - 435) / 2);
    EXPECT_EQ(window->size(), QSize(435, 135));
}

TEST(CocoaDialog, ImagesAreLookedUpByBareName)
{
    EXPECT_TRUE(CocoaDialogImageNamed("../x.png").isNull());
    EXPECT_TRUE(CocoaDialogImageNamed("/etc/hosts").isNull());
    EXPECT_TRUE(CocoaDialogImageNamed(":/images/a.png").isNull());
    EXPECT_TRUE(CocoaDialogImageNamed("missing-picture.png").isNull());
}

TEST(CocoaDialog, TextsAtTheBoundary)
{
    EXPECT_EQ(CocoaDialogTextFrom(QString::fromUtf8("Opération \u263A")).ToUTF8(), "Opération ?");
    EXPECT_EQ(CocoaDialogTextFrom(QString(300, 'x')).GetLength(), 255);
}

namespace {

CPDialogDescription UserItems()
{
    CPDialogDescription d;
    d.title = "Image";
    d.count = 5;
    d.width = 300;
    d.height = 150;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.items = {E(1, 1, "OK", 180, 80, 80, 20), E(2, 3, "Annuler", 90, 80, 80, 20), E(3, 20, "", 10, 10, 40, 40),
               E(4, 20, "", 100, 10, 60, 30), E(5, 7, "", 180, 10, 80, 16)};
    return d;
}

} // namespace

TEST(CocoaDialog, ImageItemsDrawTheirNamedPicture)
{
    CPDialog dialog(UserItems(), nullptr, 1, 2);
    CPDialogImageItem picture(dialog, 3, PString("dialog-test-picture.png"));
    CPDialogImageItem refused(dialog, 4);
    EXPECT_FALSE(refused.LoadImage(PString("../dialog-test-picture.png")));
    auto* item = dynamic_cast<CocoaDialogUserItem*>(dialog.GetCocoaItem(3));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->image().isNull());
    Save(dialog, "image");
    QImage shot = Widget(dialog, 3)->grab().toImage();
    EXPECT_GT(shot.pixelColor(5, 20).red(), 150) << "the left half is red";
    EXPECT_GT(shot.pixelColor(40, 20).blue(), 150) << "the right half is blue";
}

TEST(CocoaDialog, UserItemsAreDrawnByTheirHandler)
{
    CPDialog dialog(UserItems(), nullptr, 1, 2);
    CPDialogRectItem frame(dialog, 4, false);
    Save(dialog, "rect-item");
    QImage shot = Widget(dialog, 4)->grab().toImage();
    const QColor edge = shot.pixelColor(1, 10);
    EXPECT_EQ(edge.red(), 0x88) << "a darker grey frame inset by one";
    EXPECT_NE(shot.pixelColor(0, 10), edge);
}

TEST(CocoaDialog, EditingKeysPassTheHandler)
{
    CPDialog dialog(UserItems(), nullptr, 1, 2);
    CPDialogLongTextItem number(dialog, 5, 123, true);
    dialog.Show();
    QLineEdit* edit = As<QLineEdit>(dialog, 5);
    QTimer::singleShot(0, [edit] {
        QTest::keyClick(edit, Qt::Key_End);      // refused: swallowed with a beep
        QTest::keyClick(edit, Qt::Key_Left);     // accepted
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);   // the field's own
        QTest::keyClick(edit, Qt::Key_Backspace);
    });
    EXPECT_EQ(dialog.WaitForAction(), 5);
    EXPECT_EQ(TestServices().beeps, 1);
    EXPECT_EQ(edit->text(), "") << "select all, then backspace";
}

TEST(CocoaDialog, TabMovesTheFocusAndEndsTheWait)
{
    CPDialogDescription d = UserItems();
    d.items.push_back(E(6, 7, "", 180, 40, 80, 16));
    d.count = 6;
    CPDialog dialog(d, nullptr, 1, 2);
    CPDialogTextItem first(dialog, 5, PString("un"), true, 255);
    CPDialogTextItem second(dialog, 6, PString("deux"), false, 255);
    dialog.Show();
    QWidget* window = Controller(dialog).dialogPanel();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QLineEdit* edit = As<QLineEdit>(dialog, 5);
    edit->setFocus();
    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClick(edit, Qt::Key_Tab); }), 6);
    EXPECT_TRUE(As<QLineEdit>(dialog, 6)->hasFocus());
}

TEST(CocoaDialog, PastesAreNotFiltered)
{
    CPDialog dialog(UserItems(), nullptr, 1, 2);
    CPDialogLongTextItem number(dialog, 5);
    dialog.Show();
    QLineEdit* edit = As<QLineEdit>(dialog, 5);
    QApplication::clipboard()->setText("12a");
    EXPECT_EQ(WaitWith(dialog, [edit] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); }), 5);
    EXPECT_EQ(edit->text(), "12a");
    EXPECT_EQ(TestServices().beeps, 0);
}

// A field full to its limit takes no more characters, typed or set: what it shows is
// what the item reads.
TEST(CocoaDialog, AFieldTakesNoCharacterBeyondItsLimit)
{
    CPDialog dialog(UserItems(), nullptr, 1, 2);
    CPDialogTextItem code(dialog, 5, PString("abcde"), false, 5);
    dialog.Show();
    QLineEdit* edit = As<QLineEdit>(dialog, 5);
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_F);
    EXPECT_EQ(edit->text(), "abcde");
    EXPECT_EQ(WaitWith(dialog, [edit] {
                  QTest::keyClick(edit, Qt::Key_Backspace);
                  QTest::keyClick(edit, Qt::Key_F);
              }),
              5);
    EXPECT_TRUE(code.IsDirty());
    EXPECT_EQ(edit->text(), "abcdf");
    code.SetText(PString("uvwxyz"));
    EXPECT_EQ(edit->text(), "uvwxy");
    PString text;
    code.GetText(text);
    EXPECT_EQ(text.ToUTF8(), "uvwxy");
    code.SetMaxLength(3);
    EXPECT_EQ(edit->text(), "uvw");
}

TEST(CocoaDialog, AnInnerWaitMakesTheOuterOneGoOn)
{
    CPDialog outer(908, nullptr, 1, 2);
    outer.Show();
    SInt16 inner = 0;
    QPushButton* add = As<QPushButton>(outer, 4);
    QTimer::singleShot(0, [&] {
        CPDialog confirm(902, nullptr, 1, 2);
        confirm.Show();
        QPushButton* ok = As<QPushButton>(confirm, 1);
        QTimer::singleShot(0, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        inner = confirm.WaitForAction();
        EXPECT_EQ(CocoaModalStack::Depth(), 1) << "back in the outer wait";
        QTest::mouseClick(add, Qt::LeftButton);
    });
    EXPECT_EQ(outer.WaitForAction(), -1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(CocoaModalStack::Depth(), 0);
    EXPECT_EQ(WaitWith(outer, [add] { QTest::mouseClick(add, Qt::LeftButton); }), 4) << "only once";
}

TEST(CocoaDialog, AFieldStaysTheFocusItemWhileAButtonIsClicked)
{
    CPDialogDescription d = UserItems();
    d.items.push_back(E(6, 3, "f(x)", 180, 40, 50, 20));
    d.items.push_back(E(7, 7, "", 180, 60, 80, 16));
    d.count = 7;
    CPDialog dialog(d, nullptr, 1, 2);
    CPDialogTextItem amount(dialog, 5, PString(), true, 255);
    CPDialogTextItem other(dialog, 7, PString(), false, 255);
    dialog.Show();
    QWidget* window = Controller(dialog).dialogPanel();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QLineEdit* edit = As<QLineEdit>(dialog, 5);
    QPushButton* button = As<QPushButton>(dialog, 6);
    ASSERT_TRUE(edit && button);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "650*1,02+12,5");
    QTest::keyClick(edit, Qt::Key_Home);
    // A click on the button leaves the keyboard in the field.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    // The button reached by the keyboard takes Qt's focus; the field is still the one
    // being edited.
    button->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(edit->hasFocus());
    SInt16 start = -1, end = -1;
    amount.GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    amount.InsertText(PString("ABS("));
    amount.SetSelection(4, 4);
    PString text;
    amount.GetText(text);
    EXPECT_EQ(text.Bytes(), "ABS(650*1,02+12,5");
    EXPECT_TRUE(edit->hasFocus());
    Save(dialog, "function-inserted");
    EXPECT_FALSE(dialog.GetCocoaItem(7)->isEditing());
    // Another field with the focus is the one edited.
    QTest::mouseClick(As<QLineEdit>(dialog, 7), Qt::LeftButton);
    EXPECT_FALSE(dialog.GetCocoaItem(5)->isEditing());
    EXPECT_TRUE(dialog.GetCocoaItem(7)->isEditing());
}

// A window as narrow as the choosers' keeps its title whole in the title bar: the window
// grows to it, its items inside.
TEST(CocoaDialog, TitlesFitTheirWindows)
{
    const std::pair<SInt32, const char*> cases[] = {
        {907, "S\u00E9lectionnez une fonction"},
        {907, "S\u00E9lectionnez une variable"},
        {908, "S\u00E9lectionnez un mod\u00E8le..."},
        {907, "Mois"},
    };
    for (const auto& [id, utf8] : cases) {
        SCOPED_TRACE(utf8);
        const PString title = PString::FromUTF8(utf8);
        CPDialog dialog(id, &title, 1, 2);
        Controller(dialog).show();
        QApplication::processEvents();
        QWidget* window = Controller(dialog).dialogPanel();
        EXPECT_EQ(window->windowTitle().toStdString(), utf8);
        EXPECT_GE(window->width(), CocoaWindowTitleWidthNeeded(window));
        for (QWidget* item : {Widget(dialog, 1), Widget(dialog, 2), Widget(dialog, 3)}) {
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(window->rect().contains(QRect(item->mapTo(window, QPoint(0, 0)), item->size())));
        }
        Save(dialog, QString("title-%1-%2").arg(id).arg(QString::fromUtf8(utf8).left(16)));
        Controller(dialog).close();
    }
}
