#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaCustomView.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPGraphicEnv.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

ScriptedServices& TestServices();

namespace {

class RedView : public CPView {
public:
    using CPView::CPView;
    struct Click {
        Point where;
        SInt16 button, clicks;
        UInt32 modifiers;
    };
    std::vector<Click> clicks;
    std::vector<UInt16> keys;
    std::vector<std::pair<SInt16, SInt16>> frames;
    int idle = 0, cursorAsks = 0, draws = 0;
    bool throwInDraw = false;
    void Draw(CPGraphicEnv& env, const Rect& area) override
    {
        ++draws;
        if (throwInDraw)
            throw CPException(3);
        env.RGBForeColor(RGBColor{0xFFFF, 0, 0});
        env.PaintRect(area);
        env.RGBForeColor(RGBColor{0, 0, 0});
        PString text;
        StringToPString("Relevé", text);
        env.DrawStringAt(4, 14, text);
    }
    bool HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16 count, UInt32 modifiers) override
    {
        clicks.push_back(Click{where, button, count, modifiers});
        return true;
    }
    bool HandleKey(UInt16 c, UInt32) override
    {
        keys.push_back(c);
        return c == kCPLeftArrowKey;
    }
    void SpendIdleTime() override { ++idle; }
    void ContentResized(SInt16 w, SInt16 h) override { frames.emplace_back(w, h); }
    void UpdateCursor(Point, Rect& area) override
    {
        ++cursorAsks;
        area = Rect{0, 0, 20, 20};
    }
    bool GetToolTip(Point where, PString& text, Rect& area) override
    {
        area = Rect{0, 0, 50, 50};
        if (where.h > 50)
            return false;
        StringToPString("Solde prévu", text);
        return true;
    }
};

class KeyOwner : public CPWindowOwner {
public:
    KeyOwner() : CPWindowOwner(nullptr) {}
    std::vector<std::pair<UInt16, UInt32>> keys;
    bool HandleKey(UInt16 c, UInt32 m) override
    {
        keys.emplace_back(c, m);
        if (c == 'q')
            throw CPException(SInt16(0));   // stops silently
        if (c == 'z')
            throw CPException(7);
        return true;
    }
};

QWidget* WidgetOf(CPPane& pane)
{
    return static_cast<CocoaNativeView*>(pane.GetView())->widget();
}

QWidget* WindowWidget(CPWindow& window)
{
    return static_cast<CocoaWindowController_*>(window.GetController())->window();
}

struct Fixture {
    KeyOwner* owner = new KeyOwner;
    CPWindow* window;
    RedView* view;
    Fixture()
    {
        PString title;
        StringToPString("Relevés", title);
        Rect frame{100, 100, 300, 500};
        window = new CPWindow(owner, 1, &title, 14, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
        view = new RedView(window, nullptr, 1, 10, 10, 100, 50, 0);
        window->Show();
        (void)QTest::qWaitForWindowExposed(WindowWidget(*window));
    }
    ~Fixture()
    {
        window->RemovePane(view);
        delete view;
        delete owner;   // closes its window
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(CocoaCustomView, PaintsWhatTheViewDraws)
{
    Fixture f;
    QWidget* w = WidgetOf(*f.view);
    QImage image = WindowWidget(*f.window)->grab().toImage();
    image.save("/tmp/zeb_cocoa_redview.png");
    QPoint inView = w->mapTo(WindowWidget(*f.window), QPoint(60, 40));
    QColor c = image.pixelColor(inView);
    EXPECT_GT(c.red(), 250);
    EXPECT_LT(c.green(), 5);
    EXPECT_LT(c.blue(), 5);
    QPoint outside = w->mapTo(WindowWidget(*f.window), QPoint(150, 40));
    EXPECT_NE(image.pixelColor(outside), QColor(Qt::red));
}

TEST(CocoaCustomView, APaintThatThrowsLeavesTheWindowUsable)
{
    Fixture f;
    f.view->throwInDraw = true;
    WidgetOf(*f.view)->grab();
    EXPECT_NE(TestServices().logLines.size(), 0u);
    EXPECT_NE(TestServices().logLines.back().find("drawRect"), std::string::npos);
    f.view->throwInDraw = false;
    QImage image = WidgetOf(*f.view)->grab().toImage();
    EXPECT_GT(image.pixelColor(50, 40).red(), 250);
}

TEST(CocoaCustomView, ClicksReachTheViewWithTheBoundsOrigin)
{
    Fixture f;
    QWidget* w = WidgetOf(*f.view);
    QTest::mouseClick(w, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    f.view->GetView()->setBoundsOrigin(100, 0);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    ASSERT_EQ(f.view->clicks.size(), 3u);
    EXPECT_EQ(f.view->clicks[0].where, (Point{6, 5}));
    EXPECT_EQ(f.view->clicks[0].button, 1);
    EXPECT_EQ(f.view->clicks[0].modifiers, kCPCmdKey);
    EXPECT_EQ(f.view->clicks[1].button, 2);
    EXPECT_EQ(f.view->clicks[2].where, (Point{6, 105}));
    auto* controller = dynamic_cast<CocoaViewController*>(f.view->GetController());
    EXPECT_TRUE(controller->hasLastEvent());   // a primary click stays the last event

    // A view that hands its primary clicks to its container does not see them.
    f.view->GetView()->setHandleMouseDown(true);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(f.view->clicks.size(), 3u);
}

TEST(CocoaCustomView, KeysGoToTheViewThenToTheWindowOwner)
{
    Fixture f;
    QWidget* w = WidgetOf(*f.view);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Left, Qt::KeypadModifier);
    EXPECT_EQ(f.view->keys, (std::vector<UInt16>{28}));
    EXPECT_TRUE(f.owner->keys.empty());
    QTest::keyClick(w, Qt::Key_X);   // not handled by the view: on to the owner
    ASSERT_EQ(f.owner->keys.size(), 1u);
    EXPECT_EQ(f.owner->keys[0].first, 'x');
    QTest::keyClick(WindowWidget(*f.window), Qt::Key_Delete);
    QTest::keyClick(WindowWidget(*f.window), Qt::Key_Backspace, Qt::ShiftModifier);
    ASSERT_EQ(f.owner->keys.size(), 3u);
    EXPECT_EQ(f.owner->keys[1], (std::pair<UInt16, UInt32>(8, 0)));
    EXPECT_EQ(f.owner->keys[2], (std::pair<UInt16, UInt32>(8, kCPShiftKey)));
}

// Return in a text field of the window is the field's; from the view it goes on.
TEST(CocoaCustomView, ReturnInATextFieldStaysThere)
{
    Fixture f;
    auto* field = new QLineEdit(WidgetOf(*f.view));
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(f.owner->keys.empty());
    delete field;
    QWidget* w = WidgetOf(*f.view);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_EQ(f.owner->keys.size(), 1u);
    EXPECT_EQ(f.owner->keys[0].first, 13);
}

TEST(CocoaCustomView, CursorIsAskedOncePerArea)
{
    Fixture f;
    QWidget* w = WidgetOf(*f.view);
    QTest::mouseMove(w, QPoint(5, 5));
    QTest::mouseMove(w, QPoint(10, 12));   // inside the area it gave
    QTest::mouseMove(w, QPoint(20, 20));   // on the edge: inside
    EXPECT_EQ(f.view->cursorAsks, 1);
    QTest::mouseMove(w, QPoint(40, 30));
    EXPECT_EQ(f.view->cursorAsks, 2);
    f.view->CursorChanged();
    QTest::mouseMove(w, QPoint(41, 30));
    EXPECT_EQ(f.view->cursorAsks, 3);
}

TEST(CocoaCustomView, FrameChangesAndIdleTicks)
{
    Fixture f;
    f.view->SetSize(40000, 30, false);
    ASSERT_FALSE(f.view->frames.empty());
    EXPECT_EQ(f.view->frames.back().second, 30);
    f.view->StartIdleTimer();
    f.view->StartIdleTimer();   // still one timer
    QTest::qWait(350);
    int ticks = f.view->idle;
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 4);
    // Ticks wait while a blocking wait runs.
    QTimer::singleShot(350, [] { CocoaModalStack::StopInnermost(); });
    CocoaModalStack::Run();
    EXPECT_LE(f.view->idle, ticks + 1);
    f.view->StopIdleTimer();
    f.view->StopIdleTimer();
}

TEST(CocoaCustomView, DestroyingTheViewStopsEverything)
{
    Fixture f;
    auto* view = new RedView(f.window, nullptr, 2, 120, 10, 50, 50, 0);
    QPointer<QWidget> w = WidgetOf(*view);
    view->StartIdleTimer();
    f.window->RemovePane(view);
    delete view;   // the timer was never stopped
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    QTest::qWait(150);   // no tick reaches the deleted view
}

TEST(CocoaCustomView, AKeyCommandThatFailsShowsItsErrorOnce)
{
    Fixture f;
    QWidget* window = WindowWidget(*f.window);
    QTest::keyClick(window, Qt::Key_Q);   // code 0: nothing shown
    TestServices().ExpectAlert("7");
    QTest::keyClick(window, Qt::Key_Z);
    QTest::keyClick(window, Qt::Key_A);   // the window goes on
    ASSERT_EQ(f.owner->keys.size(), 3u);
    EXPECT_EQ(f.owner->keys[2].first, 'a');
}

TEST(CocoaCustomView, ToolTipsAndTheLastEvent)
{
    Fixture f;
    QWidget* w = WidgetOf(*f.view);
    QHelpEvent inside(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(w, &inside);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Solde prévu"));
    QHelpEvent outside(QEvent::ToolTip, QPoint(80, 5), w->mapToGlobal(QPoint(80, 5)));
    QCoreApplication::sendEvent(w, &outside);
    EXPECT_FALSE(outside.isAccepted());   // no tip there

    auto* controller = dynamic_cast<CocoaViewController*>(f.view->GetController());
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    EXPECT_FALSE(controller->hasLastEvent());   // a secondary click does not stay
}
