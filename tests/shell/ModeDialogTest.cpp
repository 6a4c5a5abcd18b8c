// The payment-mode dialog on Qt, offscreen, as its user sees it: the card tab of a
// credit card, reached by a click on its tab, grabbed to /tmp/zeb_mode_card.png; the
// colour of a mode in an open group, its name drawn in it (/tmp/zeb_mode_color.png).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "editors/ZEBEditMode.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ScriptedServices.h"

namespace {

QWidget* ModeWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Mode de paiement"))
            return w;
    return nullptr;
}

QPushButton* Button(QWidget* window, const char* text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (CocoaFromControlText(b->text()) == QString::fromUtf8(text))
            return b;
    return nullptr;
}

void Put(unsigned char* field, const char* text)
{
    field[0] = UInt8(std::strlen(text));
    std::memcpy(field + 1, text, field[0]);
}

} // namespace

TEST(ModeDialog, CardTabOfACreditCardShowsItsParticulars)
{
    TestServices().SetNow(2024, 2, 10);
    Mode mode;
    mode.type = kModeCarteCredit;
    Put(mode.titulaireCarte, "Jeanne Martin");
    Put(mode.noCarte, "4970 1012 3456 7890");
    Put(mode.noAppelCarte, "0800 90 11 22");
    mode.expirationCarte = CPMakeDate(31, 5, 2027);
    mode.releveSepare = true;
    PString name = PString::FromUTF8("Carte Visa");

    QString holder, expiry;
    bool cardTab = false, labelsFit = true;
    QImage picture;
    QTimer::singleShot(50, [&] {
        QWidget* window = ModeWindow();
        ASSERT_NE(window, nullptr);
        QTabWidget* tabs = window->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(1), QString("Carte"));
        window->grab().toImage().save("/tmp/zeb_mode_general.png");
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        QTimer::singleShot(50, [&, window, tabs] {
            cardTab = tabs->currentIndex() == 1;
            for (QLabel* label : tabs->widget(1)->findChildren<QLabel*>())
                if (label->isVisible() && label->sizeHint().width() > label->width() + 2)
                    labelsFit = false;
            for (QLineEdit* edit : tabs->widget(1)->findChildren<QLineEdit*>()) {
                if (edit->text().startsWith("Jeanne"))
                    holder = edit->text();
                if (edit->text().contains("/"))
                    expiry = edit->text();
            }
            picture = window->grab().toImage();
            picture.save("/tmp/zeb_mode_card.png");
            QPushButton* cancel = Button(window, "Annuler");
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
    });
    const Mode before = mode;
    EXPECT_FALSE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_TRUE(cardTab);
    EXPECT_TRUE(labelsFit);
    EXPECT_EQ(holder, QString("Jeanne Martin"));
    EXPECT_EQ(expiry, QString("31/05/27"));
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(std::memcmp(&mode, &before, sizeof mode), 0);
}

class ModeDialogInGroup : public ShellTest {};

TEST_F(ModeDialogInGroup, ColourNameIsDrawnInTheGroupsColour)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    ASSERT_NE(group, nullptr);
    CPRGBColor rgb{0, 0, 0};
    Str255 colorName = {};
    ASSERT_TRUE(group->GetColor(3, rgb, colorName));

    Mode mode;
    mode.type = kModeCheque;
    mode.colorID = 3;
    PString name = PString::FromUTF8("Chèque");
    QString shownName;
    QColor shownColor;
    bool boxChecked = false;
    QTimer::singleShot(50, [&] {
        QWidget* window = ModeWindow();
        ASSERT_NE(window, nullptr);
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == QString::fromStdString(PString(colorName).ToUTF8())) {
                shownName = label->text();
                shownColor = label->palette().color(label->foregroundRole());
            }
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->inherits("QCheckBox") && CocoaFromControlText(w->property("text").toString()) == QString::fromUtf8("Couleur :"))
                boxChecked = w->property("checked").toBool();
        window->grab().toImage().save("/tmp/zeb_mode_color.png");
        QTest::mouseClick(Button(window, "Annuler"), Qt::LeftButton);
    });
    EXPECT_FALSE(ZEBEditors::ZEBEditMode(nullptr, name, mode, 2, true, nullptr));
    EXPECT_FALSE(shownName.isEmpty());
    EXPECT_TRUE(boxChecked);
    EXPECT_EQ(shownColor.red(), rgb.red >> 8);
    EXPECT_EQ(shownColor.green(), rgb.green >> 8);
    EXPECT_EQ(shownColor.blue(), rgb.blue >> 8);
}
