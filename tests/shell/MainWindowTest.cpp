#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "cocoa/CocoaWindowController_.h"
#include "shell/ZEBMainWindow.h"
#include "ui/CPWindow.h"

namespace {
CocoaWindowController_* ControllerOf(CPWindow& w)
{
    return static_cast<CocoaWindowController_*>(w.GetController());
}
} // namespace

TEST(MainWindow, IsTheResizableClosableDocumentWindow)
{
    auto* owner = new ZEBMainWindow;
    CPWindow* window = owner->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(owner->OwnsWindow());
    CocoaWindowController_* c = ControllerOf(*window);
    EXPECT_EQ(c->window()->windowTitle(), "ZEB Money");
    EXPECT_TRUE(c->isResizable());
    EXPECT_TRUE(c->isClosable());
    EXPECT_EQ(qobject_cast<CocoaPanel*>(c->window()), nullptr);
    Rect frame = window->GetFrame();
    Rect screen;
    window->GetScreenRect(screen);
    EXPECT_GE(frame.top, screen.top);
    EXPECT_LE(frame.right, screen.right);
    window->Show();
    (void)QTest::qWaitForWindowExposed(c->window());
    c->window()->menuBar();   // the menus arrive in it
    QImage image = c->window()->grab().toImage();
    image.save("/tmp/zeb_shell_mainwindow.png");
    EXPECT_FALSE(image.isNull());
    delete owner;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MainWindow, ClosingItQuits)
{
    auto* owner = new ZEBMainWindow;
    owner->GetWindow()->Show();
    QPointer<QWidget> native = ControllerOf(*owner->GetWindow())->window();
    (void)QTest::qWaitForWindowExposed(native);
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, native, [native] { native->close(); });   // the user closes it
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    int code = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(code, 0);   // quit, not the safety timer
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull());   // owner and window are gone with it
}

TEST(MainWindow, CtrlWClosesItAsItsCloseButtonDoes)
{
    auto* owner = new ZEBMainWindow;
    owner->GetWindow()->Show();
    QPointer<QWidget> native = ControllerOf(*owner->GetWindow())->window();
    QApplication::setActiveWindow(native);
    ASSERT_TRUE(QTest::qWaitForWindowActive(native));
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, native, [native] { QTest::keyClick(native, Qt::Key_W, Qt::ControlModifier); });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    int code = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(code, 0);   // quit, not the safety timer
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull());
    if (!native.isNull())
        delete owner;
}
