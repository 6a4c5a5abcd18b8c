// "Nouveau compte…" from the menu bar opens the new-account assistant over the open
// group; its panels are grabbed offscreen and driven with the mouse and the keyboard.
#include <set>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "assistants/ZEBNewCompteAssistantForm.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaViewController.h"
#include "core/files/CPFileOperations.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

template <class W>
W* WidgetOf(CPPane* pane)
{
    return qobject_cast<W*>(dynamic_cast<CocoaViewController*>(pane->GetController())->widget());
}

QAction* MenuItem(QMainWindow* native, CPCommand command)
{
    for (QAction* bar : native->menuBar()->actions())
        if (QMenu* menu = bar->menu())
            for (QAction* action : menu->actions())
                if (CocoaCommands::CommandOf(action) == command)
                    return action;
    return nullptr;
}

// One type scale and one margin on a panel: its texts and choices at one size, its bold
// title starting where its items start, right of the picture.
void ExpectOneLook(QWidget* window, const char* panel)
{
    SCOPED_TRACE(panel);
    const QLabel* title = nullptr;
    std::set<qreal> sizes;
    int left = window->width();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || (!qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w) &&
                                        !qobject_cast<QRadioButton*>(w)))
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->text().isEmpty())
            continue;
        const int x = w->mapTo(window, QPoint(0, 0)).x();
        if (label && label->font().bold()) {
            title = label;
            continue;
        }
        sizes.insert(w->font().pointSizeF());
        left = std::min(left, x);
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(sizes.size(), 1u) << "sizes " << sizes.size();
    EXPECT_GT(title->font().pointSizeF(), *sizes.begin());
    EXPECT_EQ(title->mapTo(window, QPoint(0, 0)).x(), left);
    EXPECT_LE(title->mapTo(window, QPoint(0, 0)).x() + title->width(), window->width());
}

} // namespace

TEST_F(ShellTest, NewAccountFromTheMenuThroughTheAssistant)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    auto* native = qobject_cast<QMainWindow*>(NativeOf(Window()));
    ASSERT_NE(native, nullptr);
    QAction* item = MenuItem(native, kZEBNewAccountCommand);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CocoaFromControlText(item->text()), QString::fromUtf8("Nouveau compte…"));
    item->trigger();
    Settle();
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* form = dynamic_cast<ZEBNewCompteAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(form, nullptr);
    QPointer<QWidget> window = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    EXPECT_EQ(window->size(), QSize(600, 445));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Assistant de création de comptes"));
    window->grab().save("/tmp/zeb_new_account_1.png");
    ExpectOneLook(window, "welcome");

    auto next = [&] {
        QTest::mouseClick(WidgetOf<QPushButton>(form->GetNavigationButton(kCPAssistantNextItem)), Qt::LeftButton);
        Settle();
    };
    next();
    auto* kind = dynamic_cast<ZEBUserNewCompteAssistantNewStep1Panel*>(form->GetCurrentPanel());
    ASSERT_NE(kind, nullptr);
    auto* empty = WidgetOf<QRadioButton>(kind->GetRadio(kZEBNewCompteEmpty));
    EXPECT_TRUE(WidgetOf<QRadioButton>(kind->GetRadio(kZEBNewCompteWithSetup))->isChecked());
    window->grab().save("/tmp/zeb_new_account_2.png");
    ExpectOneLook(window, "kind");
    QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(8, empty->height() / 2));
    EXPECT_TRUE(empty->isChecked());
    EXPECT_EQ(form->mMode, kZEBNewCompteEmpty);
    next();
    auto* naming = dynamic_cast<ZEBUserNewCompteAssistantNamePanel*>(form->GetCurrentPanel());
    ASSERT_NE(naming, nullptr);
    auto* field = WidgetOf<QLineEdit>(naming->GetNameField());
    EXPECT_EQ(field->text(), QString::fromUtf8("Compte chèque"));
    window->grab().save("/tmp/zeb_new_account_3.png");
    ExpectOneLook(window, "name");
    // An empty name in the group's folder: no "Suite".
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(WidgetOf<QPushButton>(form->GetNavigationButton(kCPAssistantNextItem))->isEnabled());
    QTest::keyClicks(field, "Livret");
    EXPECT_TRUE(WidgetOf<QPushButton>(form->GetNavigationButton(kCPAssistantNextItem))->isEnabled());
    // Return: the account is made beside the group, added to it and shown.
    QApplication::setActiveWindow(window);
    QTest::keyClick(field, Qt::Key_Return);
    for (int i = 0; i < 50 && window; ++i) {
        QTest::qWait(10);
        Settle();
    }
    EXPECT_FALSE(window);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_TRUE(CPFileExists(Spec("Livret.zebcompte")));
    EXPECT_EQ(app->Group()->GetAccounts().CountAccounts(), 2);
    EXPECT_EQ(app->CountOpenAccounts(), 1u);
}
