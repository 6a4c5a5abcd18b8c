// The selection mask editor on Qt, offscreen, over an account of a real group: opened
// through the account's mask seam with one criterion set, grabbed as the user sees it,
// then a row picked with the mouse and the dialog cancelled.
#include <functional>

#include <QApplication>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "account/sets/ZEBSelectionMaskDialog.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "editors/ZEBEditorsInstall.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

QWidget* OpenDialogTitled(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    return nullptr;
}

// Runs action on the dialog once it shows (at most two seconds).
void WhenShown(const QString& title, std::function<void(QWidget*)> action, int tries = 40)
{
    QTimer::singleShot(50, [=] {
        if (QWidget* w = OpenDialogTitled(title)) {
            action(w);
            return;
        }
        if (tries > 0) {
            WhenShown(title, action, tries - 1);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ADD_FAILURE() << "shown: " << w->windowTitle().toStdString();
    });
}

} // namespace

TEST_F(ShellTest, SelectionMaskEditorWithADateRange)
{
    Start();
    ZEBInstallEditors();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    ASSERT_NE(account, nullptr);

    ZEBSelectionMask mask;
    mask.dateMode = 4;
    PString("01/01/2021").CopyTo(mask.dateMin);
    PString("31/03/2021").CopyTo(mask.dateMax);
    PString title = PString::FromUTF8("Montrer...");

    bool seen = false;
    QImage image, dateBlock;
    WhenShown("Montrer...", [&](QWidget* window) {
        seen = true;
        QApplication::processEvents();
        image = window->grab().toImage();
        image.save("/tmp/zeb_selection_mask.png");
        // A click on the "Date" row, then "Annuler".
        if (auto* list = window->findChild<QTableView*>()) {
            const QRect row = list->visualRect(list->model()->index(2, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        }
        WhenShown("Montrer...", [&](QWidget* again) {
            QApplication::processEvents();
            dateBlock = again->grab().toImage();
            dateBlock.save("/tmp/zeb_selection_mask_date.png");
            for (QPushButton* button : again->findChildren<QPushButton*>())
                if (CocoaFromControlText(button->text()) == "Annuler" && button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
        });
    });
    EXPECT_FALSE(ZEBEditCompteSelectionMask(account, title, mask, kZEBMaskKindList));
    EXPECT_TRUE(seen);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 640);
    ASSERT_FALSE(dateBlock.isNull());
    // Cancelled: the mask is as it was.
    EXPECT_EQ(mask.dateMode, 4);
    ZEBGetSelectionMaskDialog() = nullptr;
}
