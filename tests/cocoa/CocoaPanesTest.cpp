#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaBoxViewController.h"
#include "cocoa/CocoaClickTracking.h"
#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaTabViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "ui/views/CPBoxView.h"
#include "ui/views/CPImageView.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPPageTabsView.h"
#include "ui/views/CPTabView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/CPWindow.h"
#include "ui/views/CPWindowHeaderView.h"
#include "ui/CPWindowOwner.h"

namespace {

PString P(const char* utf8)
{
    PString s;
    StringToPString(utf8, s);
    return s;
}

QWidget* WidgetOf(CPPane& pane)
{
    return static_cast<CocoaNativeView*>(pane.GetView())->widget();
}

QWidget* WindowWidget(CPWindow& window)
{
    return static_cast<CocoaWindowController_*>(window.GetController())->window();
}

// A window of its owner, closed with it.
struct TestWindow {
    CPWindowOwner* owner = new CPWindowOwner(nullptr);
    CPWindow* window;
    explicit TestWindow(const char* title, Rect frame = Rect{100, 100, 420, 620})
    {
        PString t = P(title);
        window = new CPWindow(owner, 1, &t, 14, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
    }
    void Show()
    {
        window->Show();
        (void)QTest::qWaitForWindowExposed(WindowWidget(*window));
    }
    ~TestWindow()
    {
        window->RemoveAllPanes();
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

class ProbeTabs : public CPTabView {
public:
    using CPTabView::CPTabView;
    int selections = 0;
    void TabSelected() override { ++selections; }
};

// A view that records its later click kinds.
class KindView : public CPView {
public:
    using CPView::CPView;
    std::vector<std::string> events;
    bool HandleClickKind(CPGraphicEnv&, Point where, SInt16 kind, UInt32) override
    {
        events.push_back("kind " + std::to_string(kind) + " " + std::to_string(where.h) + "," + std::to_string(where.v));
        return true;
    }
    void HandleMouseDragged(CPGraphicEnv&, Point where, UInt32) override
    {
        events.push_back("dragged " + std::to_string(where.h) + "," + std::to_string(where.v));
    }
    void HandleMouseUp(CPGraphicEnv&, Point where, UInt32) override
    {
        events.push_back("up " + std::to_string(where.h) + "," + std::to_string(where.v));
    }
};

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(CocoaImages, BareNamesFindTheImageWhateverTheExtension)
{
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"window_bottom.tiff", true},
        {"window_bottom.png", true},
        {"window_bottom", true},
        {"viewtoolbar_background.png", true},
        {"nothing.png", false},
        {"", false},
        {"../images/window_bottom.png", false},
        {"images/window_bottom.png", false},
        {":/images/window_bottom.png", false},
        {"..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!CocoaFindImage(QString::fromUtf8(c.name)).isNull(), c.found) << c.name;
    EXPECT_EQ(CocoaFindImagePath("window_bottom.tiff"), QString(":/images/window_bottom.png"));
}

// Every paint asks its images by name: each is decoded once and handed out again, under
// any of its names, the same pixels as a fresh decoding of its file.
TEST(CocoaImages, AnImageIsDecodedOnceWhateverTheNameItIsAskedBy)
{
    const QImage first = CocoaFindImage("smallpicture_pointe.tiff");
    ASSERT_FALSE(first.isNull());
    for (const char* name : {"smallpicture_pointe.tiff", "smallpicture_pointe.png", "smallpicture_pointe"})
        EXPECT_EQ(CocoaFindImage(QString::fromUtf8(name)).cacheKey(), first.cacheKey()) << name;
    EXPECT_EQ(first, QImage(CocoaFindImagePath("smallpicture_pointe.tiff")));
    EXPECT_NE(CocoaFindImage("window_bottom.png").cacheKey(), first.cacheKey());
}

TEST(CocoaBoxView, TypesTitleAndContent)
{
    TestWindow w("Boîte");
    struct Case {
        SInt16 type;
        bool flat;
    } cases[] = {{0, false}, {1, false}, {2, true}, {7, false}};
    for (const Case& c : cases) {
        CPBoxView box(w.window, nullptr, 1, 10, 10, 200, 120, 0, c.type, nullptr);
        auto* group = qobject_cast<QGroupBox*>(WidgetOf(box));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->isFlat(), c.flat) << c.type;
        EXPECT_TRUE(group->title().isEmpty());
        w.window->RemovePane(&box);
    }

    CPBoxView box(w.window, nullptr, 1, 10, 10, 200, 120, 0, 0, P("Période"));
    auto* group = qobject_cast<QGroupBox*>(WidgetOf(box));
    EXPECT_EQ(group->title(), QString("Période"));
    auto* controller = dynamic_cast<CocoaBoxViewController*>(box.GetController());
    QWidget* content = controller->contentWidget();
    EXPECT_EQ(content->geometry(), group->contentsRect());
    EXPECT_EQ(box.GetContainerRect(), CocoaToRect(group->contentsRect()));

    // A child with -1 extents fills the inside of the box, and follows it.
    CPView child(nullptr, &box, 2, 0, 0, -1, -1, 48);
    EXPECT_EQ(WidgetOf(child)->parentWidget(), content);
    EXPECT_EQ(WidgetOf(child)->size(), content->size());
    w.Show();
    box.SetSize(260, 160, false);
    EXPECT_EQ(content->geometry(), group->contentsRect());
    EXPECT_EQ(WidgetOf(child)->size(), content->size());

    // No title: the content grows up to the frame's top.
    QRect titled = content->geometry();
    box.SetTitle(P(""));
    EXPECT_TRUE(group->title().isEmpty());
    EXPECT_LE(content->geometry().top(), titled.top());
    box.SetFontSize(20);
    EXPECT_EQ(group->font().pixelSize(), 20);
    EXPECT_NE(content->font().pixelSize(), 20);
    box.RemovePane(&child);
    w.window->RemovePane(&box);
}

TEST(CocoaTabView, TabsCarryTheirIdsAndHoldTheirPanes)
{
    TestWindow w("Onglets");
    ProbeTabs tabs(w.window, nullptr, 1, 10, 10, 300, 200, 0);
    auto* tabWidget = qobject_cast<QTabWidget*>(WidgetOf(tabs));
    ASSERT_NE(tabWidget, nullptr);
    CPView one(nullptr, &tabs, 1, 0, 0, -1, -1, 48);
    CPView two(nullptr, &tabs, 2, 0, 0, -1, -1, 48);
    tabs.SetTabTitle(1, P("Général"));
    tabs.SetTabTitle(2, P("Comptes"));
    EXPECT_EQ(tabs.CountTabs(), 2);
    EXPECT_EQ(tabs.GetTabIndex(2), 2);
    EXPECT_EQ(tabs.GetTabIdAt(1), 1);
    EXPECT_EQ(tabWidget->tabBar()->tabData(1).toInt(), 2);
    EXPECT_EQ(tabWidget->tabText(0), QString("Général"));
    EXPECT_EQ(WidgetOf(two)->parentWidget(), tabWidget->widget(1));

    // The content area does not start at 0; the child still reaches its edges.
    Rect content = tabs.GetContainerRect();
    EXPECT_GT(content.top, 0);
    EXPECT_EQ(WidgetOf(one)->size(), QSize(CPRectWidth(content), CPRectHeight(content)));

    w.Show();
    EXPECT_EQ(WidgetOf(one)->size(), tabWidget->widget(0)->size());
    int before = tabs.selections;
    tabs.SelectTab(2);
    EXPECT_EQ(tabs.GetSelectedTabId(), 2);
    EXPECT_EQ(tabs.selections, before + 1);
    QTest::mouseClick(tabWidget->tabBar(), Qt::LeftButton, {}, tabWidget->tabBar()->tabRect(0).center());
    EXPECT_EQ(tabs.GetSelectedTabId(), 1);
    EXPECT_EQ(tabs.selections, before + 2);

    // Unknown ids change nothing.
    tabs.InsertTab(3, 9, P("Nulle part"));
    EXPECT_EQ(tabs.CountTabs(), 2);
    tabs.RemoveTab(9);
    EXPECT_EQ(tabs.CountTabs(), 2);
    EXPECT_EQ(tabs.GetTabIndex(9), 0);
    tabs.InsertTab(3, 2, P("Devises"));
    EXPECT_EQ(tabs.GetTabIdAt(2), 3);

    // A removed tab leaves its pane's view alive for its owner.
    tabs.RemoveTab(2);
    EXPECT_EQ(tabs.CountTabs(), 2);
    ASSERT_NE(WidgetOf(two), nullptr);
    tabs.RemoveAllPanes();
    w.window->RemovePane(&tabs);
}

TEST(CocoaPanes, SwapFadesOrHidesAtOnce)
{
    TestWindow w("Fondu");
    CPView a(w.window, nullptr, 1, 0, 0, 100, 50, 0);
    CPView b(w.window, nullptr, 2, 0, 0, 100, 50, 0);
    b.Hide();
    w.Show();
    CocoaPlatform::SetFadeDuration(0);
    w.window->SwapPanesAnimated(&a, &b);
    EXPECT_FALSE(a.IsVisible());
    EXPECT_TRUE(b.IsVisible());
    EXPECT_FALSE(WidgetOf(a)->isVisible());

    CocoaPlatform::SetFadeDuration(40);
    w.window->SwapPanesAnimated(&b, &a);
    EXPECT_TRUE(WidgetOf(b)->isVisible());   // nothing waits for the fade
    QTest::qWait(150);
    EXPECT_FALSE(b.IsVisible());
    EXPECT_FALSE(WidgetOf(b)->isVisible());
    EXPECT_TRUE(a.IsVisible());
    EXPECT_EQ(WidgetOf(a)->graphicsEffect(), nullptr);
    CocoaPlatform::SetFadeDuration(0);
    w.window->RemoveAllPanes();
}

// A view whose pane goes is out of sight at once and stays so until Qt deletes its
// widget, also when its container was hidden at the time and is shown again first.
TEST(CocoaPanes, AViewWhosePaneGoesStaysOutOfSightUntilItsWidgetGoes)
{
    struct Case {
        const char* name;
        bool containerHidden;   // when the pane goes
    };
    for (const Case& c : {Case{"shown", false}, Case{"under a hidden container", true}}) {
        SCOPED_TRACE(c.name);
        TestWindow w("Disparition");
        CPContainerView container(w.window, nullptr, 1, 0, 0, 300, 200, 0);
        auto* going = new CPContainerView(nullptr, &container, 2, 10, 10, 200, 100, 0);
        auto* inner = new CPView(nullptr, going, 3, 5, 5, 50, 20, 0);
        w.Show();
        QPointer<QWidget> widget = WidgetOf(*going);
        QPointer<QWidget> innerWidget = WidgetOf(*inner);
        ASSERT_TRUE(widget->isVisible());
        if (c.containerHidden)
            container.Hide();
        // The views go from the inside out, as a page's do.
        delete inner;
        delete going;
        ASSERT_FALSE(widget.isNull());   // deleted later
        container.Show();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        EXPECT_FALSE(widget.isNull() ? false : widget->isVisible());
        EXPECT_FALSE(innerWidget.isNull() ? false : innerWidget->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(widget.isNull());
        EXPECT_TRUE(innerWidget.isNull());
        w.window->RemovePane(&container);
    }
}

TEST(CocoaPanes, PressesReportDragAndHoldWithoutBlocking)
{
    TestWindow w("Clics");
    KindView view(w.window, nullptr, 1, 10, 10, 200, 100, 0);
    w.Show();
    QWidget* widget = WidgetOf(view);

    SendMouse(widget, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, QPoint(21, 21), Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, QPoint(24, 21), Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, QPoint(40, 22), Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, QPoint(40, 22), Qt::NoButton);
    EXPECT_EQ(view.events, (std::vector<std::string>{"kind 4 24,21", "dragged 40,22", "up 40,22"}));

    view.events.clear();
    CocoaClickTracking::SetHoldInterval(30);
    SendMouse(widget, QEvent::MouseButtonPress, QPoint(50, 30), Qt::LeftButton);
    QTest::qWait(100);
    SendMouse(widget, QEvent::MouseButtonRelease, QPoint(50, 30), Qt::NoButton);
    EXPECT_EQ(view.events, (std::vector<std::string>{"kind 3 50,30", "up 50,30"}));
    CocoaClickTracking::SetHoldInterval(1000);
    w.window->RemovePane(&view);
}

TEST(CocoaPanes, ChildrenFollowTheirContainerInProportion)
{
    TestWindow w("Redimensionnement");
    CPContainerView container(w.window, nullptr, 1, 0, 0, 300, 200, 0);
    CPView strip(nullptr, &container, 2, 0, 0, -1, 30, 16);
    CPView shared(nullptr, &container, 3, 100, 50, 100, 40, kCPFlexibleLeftMargin | kCPFlexibleWidth);
    CPView fixed(nullptr, &container, 4, 20, 100, 50, 20, 0);
    w.Show();
    container.SetSize(400, 260, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(WidgetOf(strip)->geometry(), QRect(0, 0, 400, 30));
    EXPECT_EQ(WidgetOf(shared)->geometry(), QRect(150, 50, 150, 40));
    EXPECT_EQ(WidgetOf(fixed)->geometry(), QRect(20, 100, 50, 20));
    container.RemoveAllPanes();
    w.window->RemovePane(&container);
}

TEST(CocoaPanes, FocusAndCapture)
{
    TestWindow w("Focus");
    CPView view(w.window, nullptr, 1, 10, 10, 120, 40, 0);
    w.Show();
    QApplication::setActiveWindow(WindowWidget(*w.window));
    WidgetOf(view)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.IsFirstResponder());
    EXPECT_TRUE(view.HasFocus());
    EXPECT_TRUE(view.CaptureImage());
    ASSERT_NE(view.GetCapturedImage(), nullptr);
    EXPECT_EQ(view.GetCapturedImage()->width(), 120);
    EXPECT_EQ(view.GetCapturedImage()->height(), 40);
    view.ReleaseCapturedImage();
    w.window->RemovePane(&view);
}

TEST(CocoaPanes, PageTabsViewIsWhite)
{
    TestWindow w("Pages");
    int owner = 0;
    CPPageTabsView pages(w.window, nullptr, 1, 10, 10, 100, 30, 0, &owner);
    w.Show();
    QImage image = WidgetOf(pages)->grab().toImage();
    image.save("/tmp/zeb_panes_pagetabs.png");
    EXPECT_EQ(image.size(), QSize(100, 30));
    EXPECT_EQ(image.pixelColor(50, 15), QColor(Qt::white));
    w.window->RemovePane(&pages);
}

// The window as its user sees it: a header strip, a placard, an image, a message and a
// box over two tabs.
TEST(CocoaPanes, WindowOfSmallViewsAsTheUserSeesIt)
{
    TestWindow w("Vues", Rect{80, 80, 440, 640});
    CPWindowHeaderView header(w.window, nullptr, 1, 0, 0, -1, 40, 16);
    CPMessageView message(w.window, nullptr, 2, 0, 40, -1, 70, 16, 24, 60, P("Aucune opération\rpour cette période"));
    CPBoxView box(w.window, nullptr, 3, 10, 120, 300, 180, 0, 0, P("Réglages"));
    CPTabView tabs(nullptr, &box, 4, 4, 4, -1, -1, 48);
    CPContainerView general(nullptr, &tabs, 1, 0, 0, -1, -1, 48);
    CPContainerView accounts(nullptr, &tabs, 2, 0, 0, -1, -1, 48);
    tabs.SetTabTitle(1, P("Général"));
    tabs.SetTabTitle(2, P("Comptes"));
    CPImageView image(P("window_bottom.tiff"), w.window, nullptr, 5, 330, 130, 200, 22, 0);
    CPPlacardView placard(w.window, nullptr, 6, 0, 330, 120, 30, 0);
    CPWindowBottomView bottom(w.window, nullptr, 7, 120, 330, 440, 30, 0);
    CPViewToolbarView toolbar(w.window, nullptr, 8, 330, 170, 200, 34, 0, false);
    CPMessageView note(nullptr, &toolbar, 9, 0, 6, 90, 22, 0, 12, 22, P("Filtre"));
    toolbar.AddItem(&note, kCPToolbarRight);
    w.Show();

    QImage shot = WindowWidget(*w.window)->grab().toImage();
    shot.save("/tmp/zeb_panes_window.png");
    QWidget* top = WindowWidget(*w.window);
    auto at = [&](CPPane& pane, QPoint p) { return shot.pixelColor(WidgetOf(pane)->mapTo(top, p)); };

    // The message: grey 0xDD around white text.
    EXPECT_EQ(at(message, QPoint(5, 5)), QColor(0xDD, 0xDD, 0xDD));
    QImage strip = WidgetOf(message)->grab().toImage();
    int white = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            white += strip.pixelColor(x, y).lightness() > 250;
    EXPECT_GT(white, 40);
    // The image view and the bottom strip show the artwork, not the window's background:
    // its rules above and below, its gradient between.
    QImage artwork = CocoaFindImage("window_bottom.png");
    EXPECT_EQ(at(image, QPoint(100, 0)), artwork.pixelColor(0, 0));
    EXPECT_EQ(at(image, QPoint(100, 21)), artwork.pixelColor(0, 21));
    EXPECT_LT(at(bottom, QPoint(200, 28)).lightness(), at(bottom, QPoint(200, 2)).lightness());
    // The placard: framed, light inside.
    EXPECT_GT(at(placard, QPoint(60, 15)).lightness(), at(placard, QPoint(0, 15)).lightness());
    // The box holds the tab view with two tabs.
    auto* tabWidget = qobject_cast<QTabWidget*>(WidgetOf(tabs));
    EXPECT_EQ(tabWidget->count(), 2);
    EXPECT_TRUE(tabWidget->isVisible());

    // The toolbar's band behind its item, placed from the right.
    EXPECT_EQ(WidgetOf(note)->geometry(), QRect(105, 6, 90, 22));
    QImage band = CocoaFindImage("viewtoolbar_background.png");
    EXPECT_EQ(at(toolbar, QPoint(20, 33)), band.pixelColor(0, 33));

    toolbar.RemoveItem(&note, false);
    tabs.RemoveAllPanes();
    box.RemoveAllPanes();
    w.window->RemoveAllPanes();
}

TEST(CocoaPanes, UnknownOrPathImageNamesDrawNothing)
{
    TestWindow w("Images");
    CPImageView unknown(P("inconnu.png"), w.window, nullptr, 1, 10, 10, 60, 22, 0);
    CPImageView path(P("../images/window_bottom.png"), w.window, nullptr, 2, 10, 40, 60, 22, 0);
    CPImageView known(P("window_bottom"), w.window, nullptr, 3, 10, 70, 60, 22, 0);
    w.Show();
    QImage shot = WindowWidget(*w.window)->grab().toImage();
    QColor background = shot.pixelColor(200, 200);
    EXPECT_EQ(shot.pixelColor(40, 21), background);
    EXPECT_EQ(shot.pixelColor(40, 51), background);
    EXPECT_NE(shot.pixelColor(40, 81), background);
    w.window->RemoveAllPanes();
}
