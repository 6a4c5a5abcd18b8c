#include <gtest/gtest.h>

#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPTabView.h"
#include "ui/views/CPView.h"

namespace {

class ProbeTabs : public CPTabView {
public:
    using CPTabView::CPTabView;
    int selections = 0;
    void TabSelected() override { ++selections; }
};

std::vector<SInt32> Ids(CPTabView& tabs)
{
    std::vector<SInt32> ids;
    for (SInt32 n = 1; n <= tabs.CountTabs(); ++n)
        ids.push_back(tabs.GetTabIdAt(n));
    return ids;
}

} // namespace

TEST(TabView, PanesAddedUnderIdsGetTabsOfTheirOwn)
{
    FakePlatform platform;
    CPTabView tabs(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPView one(nullptr, &tabs, 1, 0, 0, -1, -1, 48);
    CPView two(nullptr, &tabs, 2, 0, 0, -1, -1, 48);
    EXPECT_EQ(Ids(tabs), (std::vector<SInt32>{1, 2}));
    EXPECT_EQ(tabs.GetTabIndex(2), 2);
    EXPECT_EQ(tabs.GetTabIdAt(1), 1);
    EXPECT_EQ(tabs.GetTabIdAt(0), 0);
    EXPECT_EQ(tabs.GetTabIdAt(3), 0);
    FakeTabPeer* peer = platform.TabPeerOf(&tabs);
    EXPECT_EQ(one.GetView()->superview(), peer->tabs[0].view.get());
    EXPECT_EQ(two.GetView()->superview(), peer->tabs[1].view.get());
    // Each fills its tab's content area.
    Rect f;
    two.GetFrame(f);
    EXPECT_EQ(f, (Rect{0, 0, 166, 280}));
    EXPECT_EQ(peer->tabs[1].view->frame(), tabs.GetContainerRect());
    tabs.RemoveAllPanes();
}

TEST(TabView, UnknownIdsChangeNothing)
{
    FakePlatform platform;
    CPTabView tabs(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    tabs.AddTab(1, PString("Général"));
    tabs.AddTab(2, PString("Comptes"));
    tabs.InsertTab(3, 9, PString("Nulle part"));   // no tab 9: nothing inserted
    EXPECT_EQ(Ids(tabs), (std::vector<SInt32>{1, 2}));
    tabs.RemoveTab(9);
    EXPECT_EQ(Ids(tabs), (std::vector<SInt32>{1, 2}));
    EXPECT_EQ(tabs.GetTabIndex(9), 0);
    EXPECT_EQ(tabs.GetContentView(9), nullptr);
    tabs.SetTabTitle(9, PString("X"));
    tabs.SelectTab(9);
    EXPECT_EQ(tabs.GetSelectedTabId(), 1);

    tabs.InsertTab(3, 2, PString("Devises"));
    EXPECT_EQ(Ids(tabs), (std::vector<SInt32>{1, 3, 2}));
    tabs.RemoveTab(1);
    EXPECT_EQ(Ids(tabs), (std::vector<SInt32>{3, 2}));
    tabs.SetTabTitle(2, PString("Banques"));
    EXPECT_EQ(platform.TabPeerOf(&tabs)->tabs[1].title, "Banques");
}

TEST(TabView, ASecondPaneUnderAnIdLandsInTheFirstTabOfThatId)
{
    FakePlatform platform;
    CPTabView tabs(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    CPView first(nullptr, &tabs, 4, 0, 0, 10, 10, 0);
    CPView second(nullptr, &tabs, 4, 0, 0, 10, 10, 0);
    EXPECT_EQ(tabs.CountTabs(), 2);
    FakeTabPeer* peer = platform.TabPeerOf(&tabs);
    EXPECT_EQ(second.GetView()->superview(), peer->tabs[0].view.get());
    EXPECT_EQ(peer->tabs[1].view->countSubviews(), 0);
    tabs.RemoveAllPanes();
}

TEST(TabView, SelectionIsReportedToThePane)
{
    FakePlatform platform;
    ProbeTabs tabs(nullptr, nullptr, 1, 0, 0, 300, 200, 0);
    tabs.AddTab(10, PString("A"));
    tabs.AddTab(20, PString("B"));
    tabs.SelectTab(20);
    EXPECT_EQ(tabs.GetSelectedTabId(), 20);
    EXPECT_EQ(tabs.selections, 1);
}
