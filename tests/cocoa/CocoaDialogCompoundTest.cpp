// The compound dialog items on Qt, offscreen: pop-ups, combo boxes, colour wells, tab
// views, boxes and line items, driven with QTest and saved under /tmp/dialogs.
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "cocoa/dialogs/CocoaDialogBox.h"
#include "cocoa/dialogs/CocoaDialogColorSelector.h"
#include "cocoa/dialogs/CocoaDialogComboBox.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogPopUp.h"
#include "cocoa/dialogs/CocoaDialogTabView.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogGroupItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPKeyMap.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

CocoaDialogController& Controller(const CPDialog& dialog)
{
    return *dynamic_cast<CocoaDialogController*>(dialog.GetController());
}

template <class W>
W* As(const CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? qobject_cast<W*>(item->view()) : nullptr;
}

QImage Show(const CPDialog& dialog, const QString& name)
{
    QWidget* window = Controller(dialog).dialogPanel();
    window->show();
    QApplication::processEvents();
    QDir().mkpath("/tmp/dialogs");
    QImage image = window->grab().toImage();
    EXPECT_TRUE(image.save("/tmp/dialogs/" + name + ".png"));
    return image;
}

template <class F>
SInt16 WaitWith(CPDialog& dialog, F action)
{
    QTimer::singleShot(0, action);
    return dialog.WaitForAction();
}

// 3 label and 4 pop-up, 5 combo (top 100), 6 colour, 7 edit, 8 line.
CPDialogDescription Fields()
{
    CPDialogDescription d;
    d.title = "Écriture";
    d.count = 8;
    d.width = 420;
    d.height = 260;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 320, 215, 90, 20));
    d.items.push_back(E(2, 2, "Annuler", 220, 215, 90, 20));
    d.items.push_back(E(3, 6, "Mois :", 20, 100, 70, 16));
    auto popUp = E(4, 10, "Style :", 20, 20, 250, 20);
    popUp.offset = 70;
    d.items.push_back(popUp);
    d.items.push_back(E(5, 11, "", 100, 100, 160, 20));
    d.items.push_back(E(6, 22, "", 300, 100, 40, 24));
    d.items.push_back(E(7, 7, "", 100, 150, 160, 20));
    d.items.push_back(E(8, 20, "", 20, 190, 380, 10));
    return d;
}

// A months combo that counts the keys its filter sees.
class CountingMonths : public CPMonthsComboItem {
public:
    using CPMonthsComboItem::CPMonthsComboItem;
    int keys = 0;
    bool FilterKey(UInt16 modifiers, unsigned char& key) override
    {
        ++keys;
        return CPMonthsComboItem::FilterKey(modifiers, key);
    }
};

// Completes from two labels.
class Labels : public CPDialogAutoTextItem {
public:
    using CPDialogAutoTextItem::CPDialogAutoTextItem;
    bool FindCandidates(ConstStr255Param prefix) override
    {
        mCandidate = 0;
        return CPStringBeginsWith(PString::FromUTF8("Loyer"), prefix, false);
    }
    SInt16 CountCandidates() override { return 2; }
    void GetCandidate(SInt16 number, PString& text) override
    {
        text = PString::FromUTF8(number == 1 ? "Loyer" : "Loyer garage");
    }
};

} // namespace

TEST(CocoaDialogCompound, DateAndCompletingFieldsTyped)
{
    CPDialog dialog(Fields(), nullptr, 1, 2);
    CPDialogDateTextItem date(dialog, 7, CPMakeDate(15, 1, 2024), true);
    QLineEdit* field = As<QLineEdit>(dialog, 7);
    ASSERT_NE(field, nullptr);
    Show(dialog, "compound-date");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_PageUp);
    EXPECT_EQ(field->text(), "15/02/24");
    QTest::keyClick(field, Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(field->text(), "15/02/25");
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(field->text(), "28/02/25");
    QTest::keyClick(field, Qt::Key_J);
    EXPECT_EQ(field->text(), "10/02/24");
    QTest::keyClick(field, Qt::Key_Q);   // refused
    EXPECT_EQ(field->text(), "10/02/24");

    Labels labels(dialog, 7);
    labels.SetCompletion(true, true);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_L, Qt::ShiftModifier);
    EXPECT_EQ(field->text(), "Loyer");
    EXPECT_EQ(field->selectedText(), "oyer");
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), "Loyer garage");
    EXPECT_EQ(field->selectedText(), "oyer garage");
    Show(dialog, "compound-completion");
    field->setCursorPosition(2);
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_FALSE(labels.IsCompletionOn());
    EXPECT_EQ(field->text(), "Loxyer garage");
}

TEST(CocoaDialogCompound, PopUpComboColourAndLineAsTheUserSeesThem)
{
    CPDialog dialog(Fields(), nullptr, 1, 2);
    CPDialogPopUpItem popUp(dialog, 4, 252, 1);
    CountingMonths months(dialog, 5, 0, 14, 1, nullptr);
    CPDialogColorSelectorItem color(dialog, 6, RGBColor{0, 0, 0xFFFF});
    CPDialogTextItem edit(dialog, 7);
    CPDialogLineItem line(dialog, 8, false);

    QComboBox* box = As<QComboBox>(dialog, 4);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->height(), 26);
    EXPECT_EQ(box->count(), 10);
    EXPECT_EQ(box->currentText(), "Normal");
    QComboBox* combo = As<QComboBox>(dialog, 5);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->geometry(), QRect(100, 98, 160, 28));
    EXPECT_EQ(combo->maxVisibleItems(), 20);
    EXPECT_EQ(combo->currentText(), "Janvier");
    EXPECT_EQ(As<QWidget>(dialog, 8)->height(), 3);
    const QImage image = Show(dialog, "compound-fields");
    // The line item draws its black line; the colour well shows blue.
    const QPoint onLine = As<QWidget>(dialog, 8)->mapTo(Controller(dialog).dialogPanel(), QPoint(100, 0));
    EXPECT_LT(image.pixelColor(onLine).lightness(), 200);
    const QPoint inWell = As<QWidget>(dialog, 6)->geometry().center();
    EXPECT_EQ(image.pixelColor(inWell), QColor(0, 0, 255));

    // The user steps the pop-up with the keyboard: a pick, pending until the hit.
    box->setFocus();
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::keyClick(box, Qt::Key_Down); }), 4);
    EXPECT_EQ(popUp.GetValue(), 1);
    EXPECT_TRUE(popUp.IsDirty());
    dialog.HandleItemHit(4);
    EXPECT_EQ(popUp.GetValue(), 3);   // past the separator
    popUp.SetValue(2);                // a separator can be selected by code only
    popUp.SetValue(4);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Italique"));
    EXPECT_FALSE(popUp.IsDirty());

    // The combo: every key passes the handler once, none reaches the text.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(months.keys, 1);
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Février"));
    EXPECT_EQ(months.GetValue(), 2);
    QTest::keyClick(combo, Qt::Key_7);
    EXPECT_EQ(combo->currentText(), "Juillet");
    QTest::keyClick(combo, Qt::Key_X);
    EXPECT_EQ(combo->currentText(), "Juillet");
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), "Janvier");
    EXPECT_EQ(months.keys, 4);
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(months.keys, 4);
    EXPECT_FALSE(combo->hasFocus());
    EXPECT_EQ(WaitWith(dialog, [&] { combo->setFocus(); QTest::keyClick(combo, Qt::Key_Escape); }), 2);

    // A pick from the combo's list is reported; selections by code are not.
    EXPECT_EQ(WaitWith(dialog, [&] {
                  combo->setCurrentIndex(4);
                  emit combo->activated(4);
              }),
              5);
    EXPECT_TRUE(months.IsDirty());
    months.SetDirty(false);
    EXPECT_EQ(months.GetValue(), 5);

    // The colour well opens the chooser and keeps its answer.
    CocoaDialogColorSelector::SetChooser([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(255, 0, 0)); });
    QTest::mouseClick(As<QToolButton>(dialog, 6), Qt::LeftButton);
    CocoaDialogColorSelector::SetChooser(nullptr);
    RGBColor read{};
    color.GetColor(read);
    EXPECT_EQ(read.red, 65535);
    EXPECT_EQ(read.blue, 0);
    Show(dialog, "compound-fields-after");
}

TEST(CocoaDialogCompound, TabPagesAndBoxesHoldTheirItems)
{
    CPDialogDescription d;
    d.title = "Préférences";
    d.count = 9;
    d.width = 380;
    d.height = 330;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 280, 290, 90, 20));
    d.items.push_back(E(2, 14, "", 10, 10, 360, 170));
    d.items.push_back(E(0, 15, "Général", 0, 0, 0, 0));
    d.items.push_back(E(3, 4, "Sauvegarde automatique", 20, 50, 220, 20));
    auto end1 = E(4, 16, "", 0, 0, 0, 0);
    end1.tab = 2;
    d.items.push_back(end1);
    d.items.push_back(E(0, 15, "Affichage", 0, 0, 0, 0));
    d.items.push_back(E(5, 4, "Afficher les centimes", 20, 50, 220, 20));
    auto end2 = E(6, 16, "", 0, 0, 0, 0);
    end2.tab = 2;
    d.items.push_back(end2);
    d.items.push_back(E(7, 17, "", 10, 190, 360, 90));
    d.items.push_back(E(0, 18, "", 0, 0, 0, 0));
    d.items.push_back(E(8, 4, "Dans la boîte", 10, 10, 200, 20));
    d.items.push_back(E(0, 19, "", 0, 0, 0, 0));
    d.items.push_back(E(9, 6, "Fin", 10, 290, 60, 16));
    CPDialog dialog(d, nullptr, 1, -1);

    QTabWidget* tabs = As<QTabWidget>(dialog, 2);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("Général"));
    EXPECT_EQ(tabs->tabText(1), "Affichage");
    QWidget* inFirst = As<QWidget>(dialog, 3);
    QWidget* inSecond = As<QWidget>(dialog, 5);
    ASSERT_NE(inFirst, nullptr);
    EXPECT_EQ(inFirst->parentWidget(), tabs->widget(0));
    EXPECT_EQ(inSecond->parentWidget(), tabs->widget(1));
    QFrame* box = As<QFrame>(dialog, 7);
    ASSERT_NE(box, nullptr);
    QWidget* inBox = As<QWidget>(dialog, 8);
    ASSERT_NE(inBox, nullptr);
    EXPECT_EQ(inBox->parentWidget()->parentWidget(), box);
    EXPECT_EQ(inBox->parentWidget()->size(), box->size());
    Show(dialog, "compound-tabs");
    EXPECT_TRUE(inFirst->isVisible());
    EXPECT_FALSE(inSecond->isVisible());

    // The user selects the second page: the wait ends with the tab view.
    const QRect second = tabs->tabBar()->tabRect(1);
    EXPECT_EQ(WaitWith(dialog, [&] { QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, second.center()); }), 2);
    EXPECT_EQ(dialog.GetCocoaItem(2)->selectedTab(), 1);
    EXPECT_TRUE(inSecond->isVisible());
    Show(dialog, "compound-tabs-second");
}
