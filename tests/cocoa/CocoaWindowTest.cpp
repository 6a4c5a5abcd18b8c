#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWindowHeaderView.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

ScriptedServices& TestServices();

namespace {

struct Life {
    bool ownerAlive = true;
    std::vector<SInt32> commands;
    std::vector<std::string> searches;
};

class Owner : public CPWindowOwner {
public:
    explicit Owner(Life& l) : CPWindowOwner(nullptr), life(l) {}
    ~Owner() override { life.ownerAlive = false; }
    bool GetCommandState(CPCommand c, bool& enabled, bool& marked) override
    {
        if (c >= 700 && c < 800) {
            enabled = c != 703;
            marked = c == 702;
            return true;
        }
        if (c == kCPSearchCommand) {
            enabled = true;
            return true;
        }
        return CPWindowOwner::GetCommandState(c, enabled, marked);
    }
    bool RunCommand(CPCommand c) override
    {
        life.commands.push_back(c);
        if (c == kCPSearchCommand && GetWindow()) {
            PString s;
            GetWindow()->GetSearchString(s);
            life.searches.push_back(StringWithPString(s));
        }
        if (c == 704)
            throw CPException(42);
        return CPWindowOwner::RunCommand(c);
    }
    Life& life;
};

CocoaWindowController_* ControllerOf(CPWindow& w)
{
    return static_cast<CocoaWindowController_*>(w.GetController());
}

PString P(const char* utf8)
{
    PString p;
    StringToPString(utf8, p);
    return p;
}

struct OwnedWindow {
    Life life;
    Owner* owner = new Owner(life);
    CPWindow* window;
    OwnedWindow(UInt8 kind = 1, UInt32 attributes = 14)
    {
        PString title = P("Opérations");
        window = new CPWindow(owner, kind, &title, attributes, nullptr);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
    }
    ~OwnedWindow()
    {
        if (life.ownerAlive)
            delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(CocoaWindow, KindsAndAttributes)
{
    struct Case {
        UInt8 kind;
        UInt32 attributes;
        bool resizable, closable, minimisable;
        Qt::WindowType type;
    } cases[] = {
        {1, 14, true, true, true, Qt::Window},  {1, 1, false, false, true, Qt::Window},
        {0, 6, true, true, true, Qt::Window},   {2, 14, false, false, true, Qt::Window},
        {3, 14, false, false, true, Qt::Dialog}, {4, 6, true, true, false, Qt::Tool},
        {4, 16, false, true, true, Qt::Tool},
    };
    for (const Case& c : cases) {
        OwnedWindow w(c.kind, c.attributes);
        CocoaWindowController_* controller = ControllerOf(*w.window);
        QWidget* native = controller->window();
        Qt::WindowFlags flags = native->windowFlags();
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.attributes));
        EXPECT_EQ(controller->isResizable(), c.resizable);
        EXPECT_EQ(native->minimumSize() != native->maximumSize(), c.resizable);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closable);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimisable);
        EXPECT_EQ(native->windowType(), c.type);
        EXPECT_EQ(bool(flags & Qt::WindowStaysOnTopHint), c.kind == 4);
        EXPECT_EQ(qobject_cast<CocoaPanel*>(native) != nullptr, c.kind >= 2 && c.kind <= 4);
    }
}

TEST(CocoaWindow, FramesAreScreenRectangles)
{
    OwnedWindow w;
    Rect frame{100, 50, 500, 850};
    w.window->SetFrame(frame);
    EXPECT_EQ(w.window->GetFrame(), frame);
    Rect screen;
    w.window->GetScreenRect(screen);
    EXPECT_EQ(screen, (Rect{22, 0, 900, 1440}));
    Rect r{0, 0, 30, 400};
    w.window->ConstrainToScreen(r);
    EXPECT_EQ(r, (Rect{22, 0, 222, 400}));
    PString t;
    w.window->GetTitle(t);
    EXPECT_EQ(StringWithPString(t), "Opérations");
    EXPECT_EQ(ControllerOf(*w.window)->window()->windowTitle(), QString::fromUtf8("Opérations"));
}

TEST(CocoaWindow, ClosingAnOwnedWindowDeletesOwnerAndWindow)
{
    OwnedWindow w;
    w.window->Show();
    QPointer<QWidget> native = ControllerOf(*w.window)->window();
    native->close();
    EXPECT_FALSE(w.life.ownerAlive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull());
}

TEST(CocoaWindow, ClosingAWindowNotOwnedGoesThroughWillClose)
{
    Life life;
    auto* owner = new Owner(life);
    auto* window = new CPWindow(owner, 1, nullptr, 14, nullptr);
    window->SetOwner(owner);
    window->Show();
    QPointer<QWidget> native = ControllerOf(*window)->window();
    EXPECT_TRUE(native->close());
    EXPECT_FALSE(life.ownerAlive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull());   // the window went too
}

TEST(CocoaWindow, ActivationReachesTheOwner)
{
    struct ActOwner : CPWindowOwner {
        ActOwner() : CPWindowOwner(nullptr) {}
        std::vector<std::string> calls;
        void Activate() override { calls.push_back("Activate"); }
        void Deactivate() override { calls.push_back("Deactivate"); }
    };
    auto* owner = new ActOwner;
    auto* window = new CPWindow(owner, 1, nullptr, 14, nullptr);
    window->SetOwner(owner);
    owner->SetOwnsWindow(true);
    ControllerOf(*window)->activationChanged(true);
    ControllerOf(*window)->activationChanged(true);   // no change: nothing
    ControllerOf(*window)->activationChanged(false);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"Activate", "Deactivate"}));
    delete owner;
}

TEST(CocoaWindow, ModalChainOnQt)
{
    OwnedWindow a(3, 1), b(3, 1);
    a.window->Show();
    a.window->BeginModal();
    QWidget* na = ControllerOf(*a.window)->window();
    QWidget* nb = ControllerOf(*b.window)->window();
    EXPECT_EQ(na->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(na->isVisible());
    b.window->BeginModal();
    EXPECT_FALSE(a.window->IsModal());
    EXPECT_EQ(na->windowModality(), Qt::NonModal);
    EXPECT_EQ(nb->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(nb->parentWidget(), na);   // above A
    b.window->EndModal();
    EXPECT_TRUE(a.window->IsModal());
    EXPECT_EQ(na->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(nb->parentWidget(), nullptr);
    a.window->EndModal();
}

TEST(CocoaWindow, SearchFieldRunsTheSearchCommand)
{
    OwnedWindow w;
    w.window->PrepareToolbar(nullptr);
    w.window->AddToolbarSearch(10, P("Rechercher"), nullptr, 1234, true);
    w.window->EnableSearchMenu();
    w.window->InstallToolbar();
    w.window->Show();
    CocoaWindowController_* c = ControllerOf(*w.window);
    QLineEdit* field = c->searchControl();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "abc");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(w.life.commands, (std::vector<SInt32>{kCPSearchCommand}));
    EXPECT_EQ(w.life.searches, (std::vector<std::string>{"abc"}));

    QMenu* menu = c->searchMenu();
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(titles, (QStringList{"Tout montrer", "-", QString::fromUtf8("Recherches récentes"), "abc", "-",
                                   QString::fromUtf8("Effacer les recherches récentes")}));
    menu->actions().at(0)->trigger();   // Tout montrer
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(w.life.searches, (std::vector<std::string>{"abc", ""}));
    w.window->SetSearchString(P("été"));
    EXPECT_EQ(field->text(), QString::fromUtf8("été"));
    PString s;
    w.window->GetSearchString(s);
    EXPECT_EQ(StringWithPString(s), "");   // only the field changed
    menu->actions().last()->trigger();      // forget the recent searches
    EXPECT_TRUE(c->recentSearches().isEmpty());
    EXPECT_TRUE(menu->actions().at(3)->text() == QString::fromUtf8("Récents"));
}

TEST(CocoaWindow, ToolbarButtonsPopUpsAndSegments)
{
    OwnedWindow w;
    w.window->PrepareToolbar(nullptr);
    w.window->AddToolbarButton(1, P("Nouvelle"), P("Nouvelle opération"), P("document-new"), 701, true);
    w.window->AddToolbarButton(2, P("Pointer"), P("Pointer"), P(""), 703, true);
    w.window->AddToolbarButton(3, P("Erreur"), P("Erreur"), P(""), 704, false);
    w.window->AddToolbarSpace(true);
    w.window->AddToolbarPopUp(4, P("Période"), nullptr, 705, true);
    w.window->AddToolbarPopUpItem(4, P("Mois"));
    w.window->AddToolbarPopUpItem(4, P("Année"));
    w.window->AddToolbarSegmentedControl(5, P("Vue"), nullptr, 2, 1, 120, true);
    w.window->AddSegmentedControlLabel(5, P("Liste"), 706);
    w.window->AddSegmentedControlLabel(5, P("Graphe"), 707);
    w.window->InstallToolbar();
    w.window->Show();
    CocoaWindowController_* c = ControllerOf(*w.window);

    auto* button = qobject_cast<QToolButton*>(c->toolbarControl(1));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(qobject_cast<QToolButton*>(c->toolbarControl(2))->isEnabled());   // 703 is disabled
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(w.life.commands, (std::vector<SInt32>{701}));

    auto* combo = qobject_cast<QComboBox*>(c->toolbarControl(4));
    ASSERT_NE(combo, nullptr);
    w.window->SelectToolbarPopUpItem(4, 2);
    EXPECT_EQ(w.window->GetToolbarPopUpItem(4), 2);
    emit combo->activated(1);
    EXPECT_EQ(w.life.commands.back(), 705);

    w.window->EnableSegmentedControlSegment(5, 1, false);
    w.window->SelectSegmentedControlSegment(5, 2);
    EXPECT_EQ(w.window->GetToolbarSegmentedControl(5), 2);
    c->handleSegmentAction(5, 1);
    EXPECT_EQ(w.life.commands.back(), 707);

    // A command that fails shows its error and the window stays usable.
    TestServices().ExpectAlert("42");
    c->handleButtonAction(704);
    c->handleButtonAction(701);
    EXPECT_EQ(w.life.commands.back(), 701);

    // Unknown ids change nothing.
    w.window->AddToolbarPopUpItem(99, P("x"));
    w.window->EnableSegmentedControl(98, false);
    w.window->SelectSegmentedControlSegment(97, 1);
    EXPECT_EQ(w.window->GetToolbarPopUpItem(99), 0);

    QImage image = c->window()->grab().toImage();
    image.save("/tmp/zeb_cocoa_toolbar.png");
    EXPECT_FALSE(image.isNull());
}

TEST(CocoaWindow, ToolbarItemsShownAreKept)
{
    {
        OwnedWindow w;
        PString id = P("kept");
        w.window->PrepareToolbar(&id);
        w.window->AddToolbarButton(1, P("Un"), P("Un"), P(""), 701, true);
        w.window->AddToolbarButton(2, P("Deux"), P("Deux"), P(""), 702, false);
        w.window->InstallToolbar();
        CocoaWindowController_* c = ControllerOf(*w.window);
        EXPECT_TRUE(c->toolbar()->actions().at(0)->isVisible());
        EXPECT_FALSE(c->toolbar()->actions().at(1)->isVisible());
        w.window->CustomizeToolbar();
        auto menus = c->window()->findChildren<QMenu*>();
        ASSERT_FALSE(menus.isEmpty());
        QMenu* customize = menus.last();
        customize->actions().at(1)->setChecked(true);   // show Deux
        customize->close();
    }
    OwnedWindow again;
    PString id = P("kept");
    again.window->PrepareToolbar(&id);
    again.window->AddToolbarButton(1, P("Un"), P("Un"), P(""), 701, true);
    again.window->AddToolbarButton(2, P("Deux"), P("Deux"), P(""), 702, false);
    again.window->InstallToolbar();
    EXPECT_TRUE(ControllerOf(*again.window)->toolbar()->actions().at(1)->isVisible());
}

TEST(CocoaCommands, ValidationAndActions)
{
    OwnedWindow w;
    bool marked = true;
    EXPECT_TRUE(CocoaCommands::Validate(702, marked, w.window));
    EXPECT_TRUE(marked);
    EXPECT_FALSE(CocoaCommands::Validate(703, marked, w.window));
    // A command no one knows is disabled and logged, never thrown.
    EXPECT_FALSE(CocoaCommands::Validate(555, marked, w.window));
    EXPECT_EQ(TestServices().logLines.back(), "Command not found: 555");

    QAction known("Pointer"), unknown("Autre");
    CocoaCommands::SetCommand(&known, 702);
    CocoaCommands::SetCommand(&unknown, 555);
    CocoaCommands::UpdateActions({&known, &unknown}, w.window);
    EXPECT_TRUE(known.isEnabled());
    EXPECT_TRUE(known.isChecked());
    EXPECT_FALSE(unknown.isEnabled());
    EXPECT_TRUE(CocoaCommands::Run(702, w.window));
    EXPECT_EQ(w.life.commands, (std::vector<SInt32>{702}));
    EXPECT_FALSE(CocoaCommands::Run(703, w.window));   // disabled: a beep
    EXPECT_EQ(TestServices().beeps, 1);
}

namespace {
class SizedWindow : public CPWindow {
public:
    using CPWindow::CPWindow;
    std::vector<std::pair<SInt16, SInt16>> sizes;
    void ContentResized(SInt16 w, SInt16 h) override { sizes.emplace_back(w, h); }
};
} // namespace

TEST(CocoaWindow, PanesFollowTheirBindingsWhenTheWindowIsResized)
{
    SizedWindow window(nullptr, 1, nullptr, 14, nullptr);
    window.SetFrame(Rect{100, 100, 500, 700});   // 600 x 400
    window.Show();
    QWidget* native = ControllerOf(window)->window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(native));
    CPContainerView fill(&window, nullptr, 1, 10, 10, 580, 380, kCPFlexibleWidth | kCPFlexibleHeight);
    CPContainerView corner(&window, nullptr, 2, 500, 10, 90, 30, kCPFlexibleLeftMargin | kCPFlexibleBottomMargin);
    CPContainerView fixed(&window, nullptr, 3, 10, 10, 50, 50, kCPFlexibleRightMargin | kCPFlexibleBottomMargin);
    window.SetFrame(Rect{100, 100, 600, 900});   // 800 x 500
    QCoreApplication::processEvents();
    Rect f;
    fill.GetFrame(f);
    EXPECT_EQ(f, (Rect{10, 10, 490, 790}));
    corner.GetFrame(f);
    EXPECT_EQ(f, (Rect{10, 700, 40, 790}));   // keeps its distance to the right
    fixed.GetFrame(f);
    EXPECT_EQ(f, (Rect{10, 10, 60, 60}));
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), (std::pair<SInt16, SInt16>(800, 500)));
    window.RemovePane(&fill);
    window.RemovePane(&corner);
    window.RemovePane(&fixed);
}

namespace {
QWidget* MainViewOf(CPWindow& w)
{
    return static_cast<CocoaNativeView*>(w.GetMainView())->widget();
}

Rect FrameOf(CPPane& pane)
{
    Rect r;
    pane.GetFrame(r);
    return r;
}

// Shows the window as the user gets it, its events handled; answers its native window.
QWidget* ShowAndSettle(CPWindow& window)
{
    window.Show();
    QWidget* native = ControllerOf(window)->window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(native));
    QCoreApplication::processEvents();
    return native;
}
} // namespace

// Panes added before the window is first shown are laid out against the content size its
// frame gives, and showing it moves none of them.
TEST(CocoaWindow, PanesAddedBeforeShowUseTheContentSize)
{
    struct Case {
        const char* name;
        UInt32 attributes;
    } cases[] = {{"resizable", 14}, {"fixed", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Life life;
        auto* owner = new Owner(life);
        PString title = P("Relevés");
        Rect frame{100, 100, 420, 620};   // 520 x 320
        auto* window = new CPWindow(owner, 1, &title, c.attributes, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
        EXPECT_EQ(window->GetContainerRect(), (Rect{0, 0, 320, 520}));
        CPPlacardView strip(window, nullptr, 1, 10, 20, -1, 40, 0);
        CPPlacardView bottom(window, nullptr, 2, 10, 250, 100, 30, kCPFlexibleTopMargin);
        CPPlacardView wide(window, nullptr, 3, 300, 100, 100, 50, kCPFlexibleWidth);
        EXPECT_EQ(FrameOf(strip), (Rect{20, 10, 60, 520}));
        QWidget* native = ShowAndSettle(*window);
        EXPECT_EQ(window->GetFrame(), frame);
        EXPECT_EQ(MainViewOf(*window)->size(), QSize(520, 320));
        EXPECT_EQ(FrameOf(strip), (Rect{20, 10, 60, 520}));
        EXPECT_EQ(FrameOf(bottom), (Rect{250, 10, 280, 110}));
        EXPECT_EQ(FrameOf(wide), (Rect{100, 300, 150, 400}));
        if (c.attributes == 14) {
            native->grab().save("/tmp/zeb_window_before_show.png");
            window->SetFrame(Rect{100, 100, 470, 720});   // a real change: 620 x 370
            QCoreApplication::processEvents();
            EXPECT_EQ(FrameOf(strip), (Rect{20, 10, 60, 520}));
            EXPECT_EQ(FrameOf(bottom), (Rect{300, 10, 330, 110}));
            EXPECT_EQ(FrameOf(wide), (Rect{100, 300, 150, 500}));
        }
        window->RemoveAllPanes();
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A change of frame while hidden moves the panes already there once, by the real change;
// panes added after it take the new size; showing moves nothing. The toolbar takes its
// band from the top of the content.
TEST(CocoaWindow, FrameChangesBeforeShowApplyOnce)
{
    SizedWindow window(nullptr, 1, nullptr, 14, nullptr);
    window.SetFrame(Rect{100, 100, 420, 620});   // 520 x 320
    CPPlacardView strip(&window, nullptr, 1, 0, 0, -1, 30, kCPFlexibleWidth);
    CPPlacardView bottom(&window, nullptr, 2, 10, 250, 100, 30, kCPFlexibleTopMargin);
    window.SetFrame(Rect{100, 100, 470, 720});   // 620 x 370
    CPPlacardView later(&window, nullptr, 3, 10, 100, -1, -1, 0);
    EXPECT_EQ(FrameOf(strip), (Rect{0, 0, 30, 620}));
    EXPECT_EQ(FrameOf(bottom), (Rect{300, 10, 330, 110}));
    EXPECT_EQ(FrameOf(later), (Rect{100, 10, 370, 620}));
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), (std::pair<SInt16, SInt16>(620, 370)));
    QWidget* native = ShowAndSettle(window);
    EXPECT_EQ(MainViewOf(window)->size(), QSize(620, 370));
    EXPECT_EQ(FrameOf(strip), (Rect{0, 0, 30, 620}));
    EXPECT_EQ(FrameOf(bottom), (Rect{300, 10, 330, 110}));
    EXPECT_EQ(FrameOf(later), (Rect{100, 10, 370, 620}));
    native->grab().save("/tmp/zeb_window_frame_changes.png");
    window.RemoveAllPanes();
}

// A toolbar installed before the panes: the main view starts below its band, and the
// panes keep their frames when the window is shown.
TEST(CocoaWindow, PanesAddedUnderAToolbarBeforeShow)
{
    CPWindow window(nullptr, 1, nullptr, 14, nullptr);
    window.SetFrame(Rect{100, 100, 420, 620});   // 520 x 320
    PString id = P("winfix.toolbar");
    window.PrepareToolbar(&id);
    window.AddToolbarButton(1, P("Nouveau"), P("Nouvelle opération"), P(""), 701, true);
    window.InstallToolbar();
    window.ShowToolbar(true);
    QToolBar* bar = ControllerOf(window)->toolbar();
    ASSERT_NE(bar, nullptr);
    int band = bar->sizeHint().height();
    EXPECT_GT(band, 10);
    EXPECT_EQ(window.GetContainerRect(), (Rect{SInt16(band), 0, 320, 520}));
    CPPlacardView fill(&window, nullptr, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    CPPlacardView bottom(&window, nullptr, 2, 10, 200, 100, 30, kCPFlexibleTopMargin);
    EXPECT_EQ(FrameOf(fill), (Rect{0, 0, SInt16(320 - band), 520}));
    QWidget* native = ShowAndSettle(window);
    EXPECT_EQ(window.GetContainerRect(), (Rect{SInt16(band), 0, 320, 520}));
    EXPECT_EQ(FrameOf(fill), (Rect{0, 0, SInt16(320 - band), 520}));
    EXPECT_EQ(FrameOf(bottom), (Rect{200, 10, 230, 110}));
    native->grab().save("/tmp/zeb_window_toolbar.png");
    window.RemoveAllPanes();
}

// The same inside a container: its children follow it once when the hidden window's frame
// changes, and a child added afterwards takes the container's new size.
TEST(CocoaWindow, NestedPanesFollowAHiddenWindowOnce)
{
    CPWindow window(nullptr, 1, nullptr, 14, nullptr);
    window.SetFrame(Rect{100, 100, 420, 620});   // 520 x 320
    CPContainerView box(&window, nullptr, 1, 10, 10, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    CPPlacardView first(nullptr, &box, 2, 0, 0, -1, 30, kCPFlexibleWidth);
    window.SetFrame(Rect{100, 100, 470, 720});   // 620 x 370
    CPPlacardView second(nullptr, &box, 3, 0, 40, -1, 30, kCPFlexibleWidth);
    box.SetSize(500, 300, false);
    CPPlacardView third(nullptr, &box, 4, 0, 80, -1, 30, kCPFlexibleWidth);
    ShowAndSettle(window);
    EXPECT_EQ(FrameOf(box), (Rect{10, 10, 310, 510}));
    EXPECT_EQ(FrameOf(first), (Rect{0, 0, 30, 500}));
    EXPECT_EQ(FrameOf(second), (Rect{40, 0, 70, 500}));
    EXPECT_EQ(FrameOf(third), (Rect{80, 0, 110, 500}));
    box.RemoveAllPanes();
    window.RemoveAllPanes();
}
