// The menu bar within one run of changes held open across calls: the records change at
// once, the window's QMenuBar once at the end of the run, and only for what changed.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "cocoa/CocoaStrings.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/controls/CocoaMenuBar.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/CPCommandRoute.h"
#include "ui/CPWindow.h"
#include "ui/menus/CPMenuBar.h"

namespace {

// The ActionAdded, ActionRemoved and ActionChanged events a widget receives, per action.
class ActionEvents : public QObject {
public:
    explicit ActionEvents(QWidget* widget) : mWidget(widget) { widget->installEventFilter(this); }
    ~ActionEvents() override { mWidget->removeEventFilter(this); }
    int Count(QEvent::Type type, QAction* action) const
    {
        auto it = mCounts.find({type, action});
        return it == mCounts.end() ? 0 : it->second;
    }
    int Count(QEvent::Type type) const
    {
        int n = 0;
        for (const auto& [key, count] : mCounts)
            n += key.first == type ? count : 0;
        return n;
    }
    void Clear() { mCounts.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == mWidget &&
            (type == QEvent::ActionAdded || type == QEvent::ActionRemoved || type == QEvent::ActionChanged))
            ++mCounts[{type, static_cast<QActionEvent*>(event)->action()}];
        return false;
    }

private:
    QWidget* mWidget;
    std::map<std::pair<QEvent::Type, QAction*>, int> mCounts;
};

// The application's bar with Fichier and Édition, and two page menus before menu 3:
// "Bilan" (5100) then another (5500), in a shown document window.
struct RunFixture {
    CPMenuBar bar;
    RecordingTarget app;
    CPWindow* window;
    SInt32 first = 0, second = 0;
    RunFixture()
    {
        bar.FillMenuAt(1, 129);
        bar.FillMenuAt(2, 130);
        CPCommandRoute::SetApplicationHandler(&app);
        PString title = PString::FromUTF8("ZEB Money");
        window = new CPWindow(nullptr, 1, &title, 14, nullptr);
        window->Show();
        first = bar.InsertMenuFromDescriptionAt(5100, 3);
        second = bar.InsertMenuFromDescriptionAt(5500, 4);
    }
    ~RunFixture()
    {
        bar.RemoveApplicationMenus();
        CPCommandRoute::SetApplicationHandler(nullptr);
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMenuBar* Bar() { return static_cast<CocoaWindowController_*>(window->GetController())->window()->menuBar(); }
    static QMenu* Menu(SInt32 ref) { return CocoaMenuBar::Shared().MenuOf(ref); }
    // The menus the bar shows, left to right.
    QList<QMenu*> Shown()
    {
        QList<QMenu*> menus;
        for (QAction* a : Bar()->actions())
            if (a->menu() && a->isVisible())
                menus << a->menu();
        return menus;
    }
    // Their titles as they show, and as the bar's letters give them from their plain texts.
    QStringList Titles()
    {
        QStringList titles;
        for (QMenu* menu : Shown())
            titles << menu->title();
        return titles;
    }
    QStringList LetteredTitles()
    {
        QStringList plains;
        for (QMenu* menu : Shown())
            plains << CocoaFromControlText(menu->title());
        return CocoaMenuBar::WithAccessLetters(plains);
    }
};

// What a menu's items show, sub-menus within.
QStringList Items(QMenu* menu)
{
    QStringList lines;
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu()) {
            lines << "[" + sub->title() << Items(sub) << "]";
            continue;
        }
        lines << QString("%1|%2|%3|%4|%5").arg(a->text()).arg(a->data().toInt()).arg(a->shortcut().toString())
                     .arg(a->isEnabled()).arg(a->isSeparator());
    }
    return lines;
}

}  // namespace

// Within a run, a menu taken out and put back (a menu of the same description, which
// takes the same QMenu) at its place is not touched in the bar; elsewhere it moves there;
// taken out only, it leaves the bar at the end of the run. The records change at once.
TEST(CocoaMenuBarRuns, WithinARunTheBarChangesOnlyForWhatEndsDifferent)
{
    struct Case {
        const char* name;
        // Done within the run; what it puts back, by description id, with its new reference.
        std::function<void(RunFixture&, std::map<SInt16, SInt32>&)> changes;
        std::vector<SInt16> order;            // the page menus in the bar at the end
        std::map<SInt16, int> removed, added;  // the bar's events for each menu's action
    };
    const std::vector<Case> cases = {
        {"put back at its place",
         [](RunFixture& f, auto& back) {
             f.bar.RemoveMenu(f.first);
             back[5100] = f.bar.InsertMenuFromDescriptionAt(5100, 3);
         },
         {5100, 5500}, {{5100, 0}, {5500, 0}}, {{5100, 0}, {5500, 0}}},
        {"both put back in their order",
         [](RunFixture& f, auto& back) {
             f.bar.RemoveMenu(f.second);
             f.bar.RemoveMenu(f.first);
             back[5100] = f.bar.InsertMenuFromDescriptionAt(5100, 3);
             back[5500] = f.bar.InsertMenuFromDescriptionAt(5500, 4);
         },
         {5100, 5500}, {{5100, 0}, {5500, 0}}, {{5100, 0}, {5500, 0}}},
        {"put back after the other",
         [](RunFixture& f, auto& back) {
             f.bar.RemoveMenu(f.first);
             back[5100] = f.bar.InsertMenuFromDescriptionAt(5100, 4);
         },
         {5500, 5100}, {{5100, 1}, {5500, 0}}, {{5100, 1}, {5500, 0}}},
        {"taken out only",
         [](RunFixture& f, auto&) { f.bar.RemoveMenu(f.first); },
         {5500}, {{5100, 1}, {5500, 0}}, {{5100, 0}, {5500, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        const std::map<SInt16, QMenu*> menus = {{5100, f.Menu(f.first)}, {5500, f.Menu(f.second)}};
        ASSERT_NE(menus.at(5100), nullptr);
        ASSERT_NE(menus.at(5500), nullptr);
        std::map<SInt16, QStringList> items;
        for (const auto& [id, menu] : menus)
            items[id] = Items(menu);
        const QList<QMenu*> before = f.Shown();
        const SInt32 count = f.bar.CountMenus();
        ActionEvents events(f.Bar());
        std::map<SInt16, std::unique_ptr<ActionEvents>> itemEvents;
        for (const auto& [id, menu] : menus)
            itemEvents[id] = std::make_unique<ActionEvents>(menu);
        std::map<SInt16, SInt32> back;
        {
            CPMenuBar::Changes run(&f.bar);
            c.changes(f, back);
            // The records are exact within the run; the bar waits for its end.
            EXPECT_EQ(f.bar.CountMenus(), count - 2 + SInt32(c.order.size()));
            EXPECT_EQ(f.bar.GetMenuIdOf(f.first), 0);
            EXPECT_EQ(events.Count(QEvent::ActionAdded) + events.Count(QEvent::ActionRemoved), 0);
            EXPECT_EQ(f.Shown(), before);
        }
        for (const auto& [id, n] : c.removed)
            EXPECT_EQ(events.Count(QEvent::ActionRemoved, menus.at(id)->menuAction()), n) << id;
        for (const auto& [id, n] : c.added)
            EXPECT_EQ(events.Count(QEvent::ActionAdded, menus.at(id)->menuAction()), n) << id;
        // What the bar shows: Fichier, Édition, the page menus in their order, each the
        // menu kept, showing its items as made, the titles lettered left to right.
        QList<QMenu*> expected = before.mid(0, 2);
        for (SInt16 id : c.order) {
            expected << menus.at(id);
            if (back.count(id)) {
                EXPECT_EQ(f.Menu(back.at(id)), menus.at(id)) << id;
            }
            EXPECT_EQ(Items(menus.at(id)), items.at(id)) << id;
            // Its items as they were: none set again.
            for (QEvent::Type type : {QEvent::ActionAdded, QEvent::ActionRemoved, QEvent::ActionChanged})
                EXPECT_EQ(itemEvents.at(id)->Count(type), 0) << id << " " << type;
        }
        expected << before.mid(4);
        EXPECT_EQ(f.Shown(), expected);
        EXPECT_EQ(f.Titles(), f.LetteredTitles());
        if (c.order.size() == 1) {
            EXPECT_FALSE(f.Bar()->actions().contains(menus.at(5100)->menuAction()));
        }
    }
}

// A title changed is set once, with its letter, within a run and out of one: a menu's of
// the bar, and a sub-menu's of a menu put back (its kept QMenus taken again); a title
// that stays is not set.
TEST(CocoaMenuBarRuns, ATitleIsSetOnceWithItsLetter)
{
    RunFixture f;
    CocoaMenuBar& shared = CocoaMenuBar::Shared();
    // A menu "Tri" with a sub-menu, made in a run before menu 3.
    SInt32 third = 0;
    ASSERT_TRUE(f.bar.GetMenuRefAt(5, third));
    auto makeSorting = [&](const char* subTitle) {
        const SInt32 ref = f.bar.InsertMenuTitled(PString("Tri"), 7001, f.bar.GetMenuIdOf(third));
        const SInt32 sub = f.bar.AddSubMenu(ref, PString::FromUTF8(subTitle));
        f.bar.AddMenuItem(sub, PString("Par nom"), 9999, 0, 0);
        f.bar.AddMenuItem(ref, PString("Tout"), 9998, 0, 0);
        return ref;
    };
    SInt32 sorting = 0;
    {
        CPMenuBar::Changes run(&f.bar);
        sorting = makeSorting("Trier");
    }
    QMenu* menu = shared.MenuOf(sorting);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->actions().value(0), nullptr);
    QMenu* sub = menu->actions()[0]->menu();
    ASSERT_NE(sub, nullptr);
    ActionEvents barEvents(f.Bar());
    ActionEvents menuEvents(menu);
    ActionEvents allEvents(f.Bar());
    struct Case {
        const char* name;
        bool inRun;
        std::function<void()> change;
        QAction* watched;
        ActionEvents* events;
        const char* title;
        int changes;
    };
    QAction* page = shared.MenuOf(f.second)->menuAction();
    const Case cases[] = {
        {"the bar's, out of a run", false, [&] { f.bar.SetMenuTitle(f.second, PString::FromUTF8("Zèbre")); }, page,
         &barEvents, "Zèbre", 1},
        {"the bar's, in a run", true, [&] { f.bar.SetMenuTitle(f.second, PString("Yack")); }, page, &barEvents,
         "Yack", 1},
        {"the bar's, the same again", true, [&] { f.bar.SetMenuTitle(f.second, PString("Yack")); }, page,
         &barEvents, "Yack", 0},
        {"a sub-menu's, put back the same", true,
         [&] {
             f.bar.RemoveMenu(sorting);
             sorting = makeSorting("Trier");
         },
         sub->menuAction(), &menuEvents, "Trier", 0},
        {"a sub-menu's, put back changed", true,
         [&] {
             f.bar.RemoveMenu(sorting);
             sorting = makeSorting("Classer");
         },
         sub->menuAction(), &menuEvents, "Classer", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barEvents.Clear();
        menuEvents.Clear();
        {
            CPMenuBar::Changes run(c.inRun ? &f.bar : nullptr);
            c.change();
        }
        EXPECT_EQ(c.events->Count(QEvent::ActionChanged, c.watched), c.changes);
        EXPECT_EQ(CocoaFromControlText(c.watched->text()), QString::fromUtf8(c.title));
        EXPECT_TRUE(c.watched->text().contains(u'&')) << c.watched->text().toStdString();
        EXPECT_EQ(shared.MenuOf(sorting), menu);
    }
    // The sorting menu stayed in its place, its title never set again.
    for (QEvent::Type type : {QEvent::ActionAdded, QEvent::ActionRemoved, QEvent::ActionChanged})
        EXPECT_EQ(allEvents.Count(type, menu->menuAction()), 0) << type;
    EXPECT_EQ(f.Titles(), f.LetteredTitles());
    EXPECT_EQ(sub->title(), CocoaMenuBar::WithAccessLetters({"Classer"}).front());
}

// Édition filled twice in one run (the page left puts the standard items back, the page
// shown its own): it goes straight from the first page's items to the last, keeping those
// both pages share; read within the run, it answers as filled.
TEST(CocoaMenuBarRuns, AMenuFilledTwiceInARunGoesStraightToItsLastItems)
{
    RunFixture f;
    SInt32 edit = 0;
    ASSERT_TRUE(f.bar.GetMenuRefAt(2, edit));
    QMenu* menu = f.Menu(edit);
    ASSERT_NE(menu, nullptr);
    // What a fresh fill of the budget's Édition shows, out of any run.
    f.bar.FillMenuAt(2, 5501);
    const QStringList budget = Items(menu);
    f.bar.FillMenuAt(2, 5101);
    ASSERT_NE(Items(menu), budget);
    const QList<QAction*> before = menu->actions();
    ActionEvents events(menu);
    {
        CPMenuBar::Changes run(&f.bar);
        f.bar.FillMenuAt(2, 130);
        f.bar.FillMenuAt(2, 5501);
    }
    EXPECT_EQ(Items(menu), budget);
    // The eight items both share stay (Annuler to the separator after Tout sélectionner);
    // the report's other three go and one comes, where a fill through the standard items
    // takes seven out and five in.
    const QList<QAction*> after = menu->actions();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(after.value(i), before.value(i)) << i;
    EXPECT_EQ(events.Count(QEvent::ActionRemoved), 3);
    EXPECT_EQ(events.Count(QEvent::ActionAdded), 1);
    menu->adjustSize();
    menu->grab().save("/tmp/zeb_edition_after_switch.png");

    // A fill read or changed within its run is made first.
    events.Clear();
    {
        CPMenuBar::Changes run(&f.bar);
        f.bar.FillMenuAt(2, 130);
        EXPECT_EQ(f.bar.CountMenuItems(edit), 8);
        CPCommand command = 0;
        UInt8 shortcut = 0;
        UInt16 modifier = 0;
        ASSERT_TRUE(f.bar.GetMenuItemInfo(edit, 8, command, shortcut, modifier));
        EXPECT_EQ(command, 16);
        f.bar.FillMenuAt(2, 5501);
        f.bar.SetItemEnabledAndState(edit, 9, false, 0);
        EXPECT_EQ(f.bar.CountMenuItems(edit), 9);
    }
    ASSERT_EQ(menu->actions().size(), 9);
    EXPECT_FALSE(menu->actions().at(8)->isEnabled());
    EXPECT_EQ(Items(menu).mid(0, 8), budget.mid(0, 8));
}
