#include <QHeaderView>
#include <QScrollBar>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaHierarchicViewController.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/ui/support/HierarchicProbe.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"
#include "cocoa/CocoaWindowController_.h"

namespace {

const CPHierarchicIcon kIcons[2] = {{1, "test_group.png"}, {2, "test_account"}};

// The fixture tree in a shown outline of 220 x 160, icons listed, line height 20 and
// icon height 18 as the main window's document tree has them.
struct Shown {
    HierarchicProbe view{nullptr, nullptr, 1, 0, 0, 220, 160, 0};
    CocoaHierarchicViewController& controller = *dynamic_cast<CocoaHierarchicViewController*>(view.GetHierarchicPeer());
    CocoaHierarchicOutlineView& outline = *controller.outlineView();
    CocoaHierarchicModel& model = *controller.model();
    HierarchicFixtureRefs refs;

    Shown()
    {
        TestCocoaPlatform();
        view.SetIconList(CPHierarchicIconList{kIcons, 2});
        view.SetLineHeight(20);
        view.SetIconHeight(18);
        refs = BuildAccountsTree(view);
        outline.resize(220, 160);
        outline.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&outline));
    }

    QModelIndex IndexOf(SInt32 ref) const
    {
        return model.IndexOf(controller.tree().ItemForRef(ref));
    }
    QPoint Centre(SInt32 ref) const { return outline.visualRect(IndexOf(ref)).center(); }
    void Click(SInt32 ref, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseClick(outline.viewport(), button, m, Centre(ref));
    }
    SInt32 SelectedRef()
    {
        SInt32 ref = 0;
        return view.GetSelectedRef(ref, nullptr) ? ref : 0;
    }
};

} // namespace

TEST(CocoaHierarchicView, LinesShowTheTree)
{
    Shown s;
    QModelIndex group = s.IndexOf(s.refs.group);
    EXPECT_EQ(s.model.rowCount(), 1);
    EXPECT_EQ(s.model.rowCount(group), 3);
    EXPECT_EQ(group.data().toString(), QStringLiteral("COMPTES"));
    EXPECT_EQ(s.IndexOf(s.refs.first).data().toString(), QStringLiteral("Compte courant"));
    EXPECT_FALSE(s.model.flags(group) & Qt::ItemIsSelectable);
    EXPECT_TRUE(s.model.flags(s.IndexOf(s.refs.first)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(s.model.flags(s.IndexOf(s.refs.space)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(s.outline.isExpanded(group));
    EXPECT_EQ(s.outline.visualRect(s.IndexOf(s.refs.space)).height(), 6);
    EXPECT_EQ(s.outline.visualRect(s.IndexOf(s.refs.first)).height(), 20);
    EXPECT_TRUE(s.outline.isHeaderHidden());
    EXPECT_EQ(s.outline.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    s.view.SetTitle(PString("Documents"), kCPHierAlignRight);
    EXPECT_FALSE(s.outline.isHeaderHidden());
    EXPECT_EQ(s.model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Documents"));
    EXPECT_EQ(s.model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignRight));
    s.view.SetTitle(PString("Documents"), 9);
    EXPECT_EQ(s.model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignRight));

    // Insertions and removals show at once; the group's expansion stays.
    SInt32 third = 0;
    ASSERT_TRUE(s.view.InsertItem(s.refs.group, 1, HierarchicItem(3, "Carte"), third));
    EXPECT_EQ(s.model.rowCount(group), 4);
    EXPECT_EQ(s.model.index(0, 0, group).data().toString(), QStringLiteral("Carte"));
    EXPECT_TRUE(s.outline.isExpanded(group));
    s.view.SetItemName(third, HierarchicItem(0, "Carte bleue"));
    EXPECT_EQ(s.model.index(0, 0, group).data().toString(), QStringLiteral("Carte bleue"));
    EXPECT_TRUE(s.view.RemoveItem(third));
    EXPECT_EQ(s.model.rowCount(group), 3);
}

TEST(CocoaHierarchicView, ExpansionIsMirroredBothWays)
{
    Shown s;
    QModelIndex group = s.IndexOf(s.refs.group);
    s.outline.collapse(group);
    EXPECT_FALSE(s.view.IsExpanded(s.refs.group));
    EXPECT_EQ(s.view.CountItems(), 1);
    s.view.ExpandItem(s.refs.group, true);
    EXPECT_TRUE(s.outline.isExpanded(group));
    EXPECT_EQ(s.view.CountItems(), 4);
    s.view.ExpandAll(0, false);
    EXPECT_FALSE(s.outline.isExpanded(group));

    // A selection inside a closed group: its groups open first, then its line is selected.
    ASSERT_TRUE(s.view.SelectByID(2));
    EXPECT_TRUE(s.outline.isExpanded(group));
    EXPECT_EQ(s.SelectedRef(), s.refs.second);
    EXPECT_EQ(s.outline.currentIndex(), s.IndexOf(s.refs.second));
}

TEST(CocoaHierarchicView, ClicksOnTheViewport)
{
    Shown s;
    // One click on the non-selectable group's line closes it, one more opens it.
    s.Click(s.refs.group);
    EXPECT_FALSE(s.view.IsExpanded(s.refs.group));
    EXPECT_FALSE(s.outline.isExpanded(s.IndexOf(s.refs.group)));
    s.Click(s.refs.group);
    EXPECT_TRUE(s.view.IsExpanded(s.refs.group));
    EXPECT_TRUE(s.view.events.empty());
    // A click on its arrow toggles it once.
    QRect line = s.outline.visualRect(s.IndexOf(s.refs.group));
    QTest::mouseClick(s.outline.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(line.left() - 8, line.center().y()));
    EXPECT_FALSE(s.view.IsExpanded(s.refs.group));
    QTest::mouseClick(s.outline.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(line.left() - 8, line.center().y()));
    EXPECT_TRUE(s.view.IsExpanded(s.refs.group));

    // A selectable group does not toggle on its line.
    SInt32 pages = 0, inside = 0;
    s.view.AddGroup(0, HierarchicItem(200, "Pages"), pages);
    s.view.AddItem(pages, HierarchicItem(201, "Suivi"), inside);
    s.Click(pages);
    EXPECT_FALSE(s.view.IsExpanded(pages));
    EXPECT_EQ(s.SelectedRef(), pages);
    s.view.events.clear();

    // The spacer is a line that cannot be selected.
    s.Click(s.refs.space);
    EXPECT_EQ(s.SelectedRef(), pages);
    EXPECT_TRUE(s.view.events.empty());

    // Selecting, then a double click with its modifiers.
    s.Click(s.refs.second);
    SInt64 id = 0;
    SInt32 selectedLine = 0;
    ASSERT_TRUE(s.view.GetSelectedID(id, &selectedLine));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(selectedLine, 3);
    QTest::mouseDClick(s.outline.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.Centre(s.refs.second));
    EXPECT_EQ(s.view.events, std::vector<std::string>({"selection 3 single 0", "selection 3 double 512"}));
    s.view.events.clear();

    // A control-click (Meta) goes to ContextualClick and leaves the selection.
    QPoint at = s.Centre(s.refs.first);
    s.Click(s.refs.first, Qt::LeftButton, Qt::MetaModifier);
    EXPECT_EQ(s.view.events, std::vector<std::string>({"contextual 2 " + std::to_string(at.y()) + "," +
                                                       std::to_string(at.x()) + " 4096"}));
    EXPECT_EQ(s.SelectedRef(), s.refs.second);
    s.view.events.clear();
    // A right click: the tree's own handling first (it selects), then ContextualClick.
    s.Click(s.refs.first, Qt::RightButton);
    EXPECT_EQ(s.view.events, std::vector<std::string>({"selection 2 single 0", "contextual 2 " +
                                                       std::to_string(at.y()) + "," + std::to_string(at.x()) + " 0"}));
}

TEST(CocoaHierarchicView, KeysGoToThePaneFirst)
{
    Shown s;
    s.outline.setFocus();
    s.view.SelectLine(3);
    s.view.events.clear();
    QTest::keyClick(&s.outline, Qt::Key_Up);
    EXPECT_EQ(s.view.events, std::vector<std::string>({"key 30 0", "selection 2 single 0"}));
    EXPECT_EQ(s.SelectedRef(), s.refs.first);

    s.view.handleKeys = true;
    s.view.events.clear();
    QTest::keyClick(&s.outline, Qt::Key_Down);
    QTest::keyClick(&s.outline, Qt::Key_Delete);
    QTest::keyClick(&s.outline, Qt::Key_Home);
    QTest::keyClick(&s.outline, Qt::Key_PageDown);
    QTest::keyClick(&s.outline, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(s.view.events,
              std::vector<std::string>({"key 31 0", "key 8 0", "key 1 0", "key 12 0", "key 97 256"}));
    EXPECT_EQ(s.SelectedRef(), s.refs.first);   // handled: the tree did not move
}

TEST(CocoaHierarchicView, ADoubleClickOnALineNotSelectedYet)
{
    Shown s;
    QTest::mouseDClick(s.outline.viewport(), Qt::LeftButton, Qt::NoModifier, s.Centre(s.refs.first));
    EXPECT_EQ(s.view.events, std::vector<std::string>({"selection 2 single 0", "selection 2 double 0"}));
}

TEST(CocoaHierarchicView, RemovingTheSelectionLeavesNone)
{
    Shown s;
    s.view.SelectByRef(s.refs.second);
    s.view.events.clear();
    ASSERT_TRUE(s.view.RemoveItem(s.refs.second));
    EXPECT_EQ(s.SelectedRef(), 0);
    s.view.SelectByRef(s.refs.first);
    ASSERT_TRUE(s.view.RemoveItem(s.refs.group));
    EXPECT_EQ(s.SelectedRef(), 0);
    EXPECT_EQ(s.model.rowCount(), 0);
    EXPECT_EQ(s.view.events, std::vector<std::string>({"selection 2 single 0"}));
    // Collapsing hides the selected line: no line stays selected.
    HierarchicFixtureRefs again = BuildAccountsTree(s.view);
    s.view.SelectByRef(again.first);
    s.outline.collapse(s.IndexOf(again.group));
    EXPECT_EQ(s.SelectedRef(), 0);
    EXPECT_TRUE(s.outline.selectionModel()->selectedIndexes().isEmpty());
}

TEST(CocoaHierarchicView, ToolTipsComeFromThePane)
{
    Shown s;
    QModelIndex first = s.IndexOf(s.refs.first);
    EXPECT_FALSE(first.data(Qt::ToolTipRole).isValid());
    s.view.tip = PString::FromUTF8("Solde : 1 250,00 €");
    EXPECT_EQ(first.data(Qt::ToolTipRole).toString(), QString::fromUtf8("Solde : 1 250,00 €"));
    EXPECT_EQ(s.view.events, std::vector<std::string>({"tooltip 2", "tooltip 2"}));
}

TEST(CocoaHierarchicView, NothingReachesADetachedPane)
{
    Shown s;
    s.view.tip = PString("tip");
    s.view.handleKeys = true;
    s.view.GetController()->setCPPane(nullptr);
    s.Click(s.refs.second);
    QTest::mouseDClick(s.outline.viewport(), Qt::LeftButton, Qt::NoModifier, s.Centre(s.refs.second));
    s.Click(s.refs.first, Qt::LeftButton, Qt::MetaModifier);
    s.Click(s.refs.first, Qt::RightButton);
    s.outline.setFocus();
    QTest::keyClick(&s.outline, Qt::Key_Up);
    EXPECT_FALSE(s.IndexOf(s.refs.first).data(Qt::ToolTipRole).isValid());
    s.view.SelectLine(2);
    EXPECT_TRUE(s.view.events.empty());
}

TEST(CocoaHierarchicView, AFailingHookLeavesTheTreeUsable)
{
    Shown s;
    s.view.throwOnSelection = true;
    s.Click(s.refs.second);   // the exception is logged, not thrown through Qt
    EXPECT_EQ(s.SelectedRef(), s.refs.second);
    s.view.throwOnSelection = false;
    s.Click(s.refs.first);
    EXPECT_EQ(s.SelectedRef(), s.refs.first);
}

TEST(CocoaHierarchicView, IconsAndGeometryOfALine)
{
    // Taller than the icon height: scaled down keeping its proportions; shorter: its
    // own size, its bottom ceil((20 + h) / 2) - 1 below the line's top, never above it.
    QRect line(10, 40, 200, 20);
    EXPECT_EQ(CocoaHierarchicViewCell::IconRect(line, QSize(32, 32), 18), QRect(14, 40, 18, 18));
    EXPECT_EQ(CocoaHierarchicViewCell::IconRect(line, QSize(40, 20), 10), QRect(14, 44, 20, 10));
    EXPECT_EQ(CocoaHierarchicViewCell::IconRect(line, QSize(16, 16), 18), QRect(14, 41, 16, 16));
    EXPECT_EQ(CocoaHierarchicViewCell::IconRect(line, QSize(16, 30), 0), QRect(14, 40, 10, 20));
    EXPECT_TRUE(CocoaHierarchicViewCell::IconRect(line, QSize(), 18).isNull());
    // The text: after the icon column and a 3-point strip; without an icon after the
    // strip, 1 point lower.
    EXPECT_EQ(CocoaHierarchicViewCell::TextRect(line, QRect(14, 41, 16, 16)), QRect(33, 40, 177, 20));
    EXPECT_EQ(CocoaHierarchicViewCell::TextRect(line, QRect()), QRect(13, 41, 197, 19));

    // Only bare names of the resource images.
    EXPECT_FALSE(CocoaHierarchicImageNamed(QStringLiteral("test_group.png")).isNull());
    EXPECT_FALSE(CocoaHierarchicImageNamed(QStringLiteral("test_account")).isNull());
    EXPECT_TRUE(CocoaHierarchicImageNamed(QStringLiteral("../images/test_group.png")).isNull());
    EXPECT_TRUE(CocoaHierarchicImageNamed(QStringLiteral("sub/test_group.png")).isNull());
    EXPECT_TRUE(CocoaHierarchicImageNamed(QStringLiteral("missing")).isNull());
}

TEST(CocoaHierarchicView, IconNumbersAndLongTexts)
{
    Shown s;
    // Icon numbers beyond the list's count draw none.
    CPHierarchicRecord r;
    r.icon = 1;
    EXPECT_FALSE(s.controller.iconFor(r).isNull());
    r.icon = 3;
    EXPECT_TRUE(s.controller.iconFor(r).isNull());
    r.icon = 0;
    EXPECT_TRUE(s.controller.iconFor(r).isNull());

    // Names and tips of 255 characters show whole.
    std::string longest(255, '\x8E');   // Mac Roman é
    SInt32 ref = 0;
    ASSERT_TRUE(s.view.AddItem(0, HierarchicItem(9, longest.c_str()), ref));
    QModelIndex i = s.IndexOf(ref);
    EXPECT_EQ(i.data().toString(), QString(255, QChar(0xE9)));
    s.view.tip = PString(longest.c_str());
    EXPECT_EQ(i.data(Qt::ToolTipRole).toString().size(), 255);
}

TEST(CocoaHierarchicView, TheFixtureTreeAsItIsSeen)
{
    Shown s;
    QImage shot = s.outline.grab().toImage();
    shot.save(QStringLiteral("/tmp/zeb_hierarchic_tree.png"));
    QRect group = s.outline.visualRect(s.IndexOf(s.refs.group));
    QRect first = s.outline.visualRect(s.IndexOf(s.refs.first));
    QPoint offset = s.outline.viewport()->pos();
    // The folder icon (yellow) on the group's line, the card (green) on the account's.
    auto hasColour = [&](const QRect& line, auto test) {
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left(); x < line.left() + 30; ++x)
                if (test(shot.pixelColor(QPoint(x, y) + offset)))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(group, [](QColor c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; }));
    EXPECT_TRUE(hasColour(first, [](QColor c) { return c.green() > 80 && c.red() < 60 && c.blue() < 80; }));
    // Lines do not overlap: each starts where the one above ends.
    QRect second = s.outline.visualRect(s.IndexOf(s.refs.second));
    QRect space = s.outline.visualRect(s.IndexOf(s.refs.space));
    EXPECT_EQ(first.top(), group.bottom() + 1);
    EXPECT_EQ(second.top(), first.bottom() + 1);
    EXPECT_EQ(space.top(), second.bottom() + 1);
}

TEST(CocoaHierarchicView, InAWindowWithDisplaySettings)
{
    TestCocoaPlatform();
    auto* owner = new CPWindowOwner(nullptr);
    Rect frame{100, 100, 400, 500};
    auto* window = new CPWindow(owner, 1, nullptr, 14, &frame);
    window->SetOwner(owner);
    owner->SetOwnsWindow(true);
    auto* view = new HierarchicProbe(window, nullptr, 1, 10, 20, 200, 150, 0);
    auto& controller = *dynamic_cast<CocoaHierarchicViewController*>(view->GetHierarchicPeer());
    CocoaHierarchicOutlineView* outline = controller.outlineView();
    QWidget* top = static_cast<CocoaWindowController_*>(window->GetController())->window();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(top->isAncestorOf(outline));
    EXPECT_EQ(outline->geometry(), QRect(10, 20, 200, 150));

    view->SetFontSize(8);
    EXPECT_EQ(outline->font().pixelSize(), 8);
    view->SetBackgroundColor(CPRGBColor{0xFFFF, 0xE000, 0xE000});
    // Forty lines: the scroll bar shows, and ShowSelection brings the last into view.
    SInt32 ref = 0, last = 0;
    for (int i = 1; i <= 40; ++i) {
        std::string name = "Compte " + std::to_string(i);
        view->AddItem(0, HierarchicItem(i, name.c_str()), ref);
        if (i == 40)
            last = ref;
    }
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    EXPECT_TRUE(outline->verticalScrollBar()->isVisible());
    QColor base = outline->viewport()->grab().toImage().pixelColor(outline->viewport()->width() - 3, 3);
    EXPECT_EQ(base, QColor(255, 223, 223));   // each component / 65536

    ASSERT_TRUE(view->SelectByRef(last));
    view->ShowSelection();
    QRect line = outline->visualRect(controller.model()->IndexOf(controller.tree().ItemForRef(last)));
    EXPECT_TRUE(line.top() >= 0 && line.center().y() < outline->viewport()->height())
        << line.top() << " " << line.bottom() << " " << outline->viewport()->height();
    EXPECT_GT(outline->verticalScrollBar()->value(), 0);
    // The contextual point is in the outline's scrolled coordinates.
    view->events.clear();
    QTest::mouseClick(outline->viewport(), Qt::RightButton, Qt::NoModifier, line.center());
    ASSERT_EQ(view->events.size(), 1u);
    EXPECT_EQ(view->events[0], "contextual " + std::to_string(last) + " " +
                                   std::to_string(line.center().y() + outline->verticalScrollBar()->value()) + "," +
                                   std::to_string(line.center().x()) + " 0");

    window->RemovePane(view);
    delete view;
    delete owner;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CocoaHierarchicView, APaneClosedByItsOwnHook)
{
    TestCocoaPlatform();
    // A click whose selection hook deletes the pane, then a double click whose hook does.
    for (int clicks : {1, 2}) {
        auto* view = new HierarchicProbe(nullptr, nullptr, 1, 0, 0, 220, 160, 0);
        HierarchicFixtureRefs refs = BuildAccountsTree(*view);
        auto& controller = *dynamic_cast<CocoaHierarchicViewController*>(view->GetHierarchicPeer());
        QPointer<CocoaHierarchicOutlineView> outline = controller.outlineView();
        outline->resize(220, 160);
        outline->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(outline));
        QPoint at = outline->visualRect(controller.model()->IndexOf(controller.tree().ItemForRef(refs.first))).center();
        if (clicks == 2)
            view->SelectByRef(refs.first);
        view->onSelection = [view, clicks] {
            if (view->events.back().find(clicks == 2 ? "double" : "single") != std::string::npos) {
                view->onSelection = nullptr;
                delete view;
            }
        };
        if (clicks == 1)
            QTest::mouseClick(outline->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseDClick(outline->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(outline.isNull());
    }
}
