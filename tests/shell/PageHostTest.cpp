// The page host of the main window: the states a page leaves in the history and the
// changes recorded while it is away, the menus of account and group pages, the lower
// pane's sub-pages, the message bar, and the operations-list page's own layout and
// behaviours. Offscreen, over a group and account made by the test; screenshots under
// /tmp.
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "core/CPDate.h"
#include "core/CPEntryScope.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListTotauxView.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/OperationOrdering.h"
#include "modules/list/ZEBCompteListSoldesView.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "shell/ZEBMessageBar.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPTextField.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

// --- The state record, without a window ----------------------------------------------------

Operation Op(const char* label) { return MakeOperation(label, -10, 0, CPMakeDate(3, 3, 2026)); }

TEST(DisplayState, TheReplayAppliesEachChangeOnlyWhereItStillMeansSomething)
{
    // Rows: 1 and 2 listed; the document has 1, 2 and 3 (4 went after it was added).
    std::set<UInt32> rows{1, 2};
    const std::set<UInt32> live{1, 2, 3};
    std::vector<std::string> log;
    ZEBDisplayState state(1001, 2001, &rows);
    state.RecordChange(ZEBDisplayState::kAdded, 3, Op("trois"));
    state.RecordChange(ZEBDisplayState::kAdded, 2, Op("deux"));      // listed already
    state.RecordChange(ZEBDisplayState::kAdded, 4, Op("quatre"));    // gone since
    state.RecordChange(ZEBDisplayState::kModified, 1, Op("un"));
    state.RecordChange(ZEBDisplayState::kModified, 9, Op("neuf"));   // never listed
    state.RecordChange(ZEBDisplayState::kRemoved, 2, Op("deux"));
    state.RecordChange(ZEBDisplayState::kRemoved, 7, Op("sept"));    // no row
    ZEBDisplayState::Replay replay;
    replay.hasRow = [&](UInt32 id) { return rows.count(id) > 0; };
    replay.exists = [&](UInt32 id) { return live.count(id) > 0; };
    auto name = [](const ZEBDisplayChange& c) { return PString(c.operation.libelle).ToUTF8(); };
    replay.add = [&](const ZEBDisplayChange& c) {
        rows.insert(c.id);
        log.push_back("+" + name(c));
    };
    replay.modify = [&](const ZEBDisplayChange& c) { log.push_back("~" + name(c)); };
    replay.remove = [&](const ZEBDisplayChange& c) {
        rows.erase(c.id);
        log.push_back("-" + name(c));
    };
    state.ReplayChanges(replay);
    EXPECT_EQ(log, (std::vector<std::string>{"+trois", "~un", "-deux"}));
    EXPECT_EQ(rows, (std::set<UInt32>{1, 3}));
    EXPECT_EQ(state.CountChanges(), 0u);   // each list emptied after its replay
}

TEST(DisplayState, PastTwoThousandChangesTheListsGoAndARefreshIsAsked)
{
    ZEBDisplayState state(1001, 2001, nullptr);
    for (UInt32 i = 1; i <= ZEBDisplayState::kMaxChanges; ++i)
        state.RecordChange(ZEBDisplayState::kAdded, i, Op("x"));
    EXPECT_FALSE(state.NeedsRefresh());
    EXPECT_EQ(state.CountChanges(), ZEBDisplayState::kMaxChanges);
    state.RecordChange(ZEBDisplayState::kModified, 1, Op("x"));
    EXPECT_TRUE(state.NeedsRefresh());
    EXPECT_EQ(state.CountChanges(), 0u);
    state.RecordChange(ZEBDisplayState::kAdded, 5000, Op("x"));
    EXPECT_EQ(state.CountChanges(), 0u);
    // Handed over with the lists when the state is replaced.
    ZEBDisplayState next;
    next.TakeChanges(state);
    EXPECT_TRUE(next.NeedsRefresh());
    EXPECT_FALSE(state.NeedsRefresh());
}

// --- Pages in the window ---------------------------------------------------------------------

// A group page that records the commands its sub-display sees.
class ProbeSubDisplay : public ZEBMainWindowDisplay {
public:
    using ZEBMainWindowDisplay::ZEBMainWindowDisplay;
    ~ProbeSubDisplay() override
    {
        if (gone)
            ++*gone;
    }
    std::vector<CPCommand>* seen = nullptr;
    int* gone = nullptr;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        seen->push_back(command);
        enabled = true;
        marked = false;
        return true;
    }
    bool RunCommand(CPCommand command) override
    {
        seen->push_back(command);
        return true;
    }
};

class ProbeGroupPage : public ZEBMainWindowGroupeDisplay {
public:
    explicit ProbeGroupPage(const ZEBPageRequest& r)
        : ZEBMainWindowGroupeDisplay(r.window, r.documentId, r.pageId, r.holder,
                                     static_cast<ZEBUserPreferences*>(r.document))
    {
        CPWindow* window = r.window.GetWindow();
        MakeSplitView(window, &r.holder, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
        upper = std::make_unique<CPContainerView>(window, GetSplitView(), 2, 0, 0, -1, -1, kCPFlexibleWidth);
        MakeLowerPane(window, 4);
        GetSplitView()->SetDividerPosition(1, r.holder.GetHeight() * 2 / 3);
    }
    ~ProbeGroupPage() override
    {
        if (gone)
            *gone = true;
        if (upper)
            GetSplitView()->RemovePane(upper.get());
    }
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override
    {
        ++made;
        if (subId == 1) {
            auto probe = std::make_unique<ProbeSubDisplay>(GetMainWindow(), GetDocumentId(), GetPageId(), holder);
            probe->seen = &seen;
            return probe;
        }
        return std::make_unique<ZEBMainWindowMessageWithButtonSubDisplay>(
            GetMainWindow(), GetDocumentId(), GetPageId(), holder,
            PString::FromUTF8("Cliquez sur une ligne pour voir\rles opérations associées."), 30, 1024,
            PString::FromUTF8("Charger un relevé PDF…"), this, nullptr, 3804, 40);
    }
    void BottomPaneCollapsed() override { hooks.push_back("collapsed " + std::to_string(IsBottomPaneShown())); }
    void BottomPaneExpanding() override { hooks.push_back("expanding " + std::to_string(IsBottomPaneShown())); }
    std::unique_ptr<CPContainerView> upper;
    std::vector<CPCommand> seen;
    std::vector<std::string> hooks;
    int made = 0;
    bool* gone = nullptr;
};

bool HasMenu(SInt32 id)
{
    SInt32 ref = 0;
    return CPMenuBar::Get() && CPMenuBar::Get()->GetMenu(id, ref);
}

class PageHost : public ShellTest {
protected:
    ZEBCompte* account = nullptr;
    std::vector<UInt32> ids;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteNotesDisplay::Register();
    }
    void TearDown() override
    {
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountNotesPage);
        ZEBPageFactory::Unregister(kZEBGroupKind, 1004);
        ShellTest::TearDown();
    }
    // "Courant" with twelve operations, its list shown in a 1000 x 600 window.
    ZEBMainWindowCompteListDisplay* OpenList()
    {
        account = StartOnNewAccount();
        if (!account)
            return nullptr;
        for (int i = 1; i <= 12; ++i) {
            UInt32 id = 0;
            Operation op = MakeOperation(("Opération " + std::to_string(i)).c_str(), -i, 0, CPMakeDate(i, 3, 2026));
            account->AddOperation(op, id);
            ids.push_back(id);
        }
        QWidget* native = NativeOf(Window());
        native->resize(1000, 600);
        Window()->GetWindow()->Show();
        if (!QTest::qWaitForWindowExposed(native))
            return nullptr;
        QCoreApplication::processEvents();
        return Page();
    }
    ZEBMainWindowCompteListDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    }
    static Rect Frame(CPPane& pane)
    {
        Rect r;
        pane.GetFrame(r);
        return r;
    }
    std::vector<UInt32> ListedIds(ZEBCompteList& list)
    {
        std::vector<UInt32> out;
        for (UInt32 r = 1; r <= list.CountRows(); ++r)
            if (list.GetRow(r).type == kListDataOperation)
                out.push_back(list.GetRow(r).data.op.op);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PageHost, TheBalancesStripMovesTheToolbarAndTheListByItsHeightLessOne)
{
    ZEBMainWindowCompteListDisplay* page = OpenList();
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    if (list->GetListPrefs()->showSoldes == 0)
        page->RunCommand(3105);
    if (list->GetListPrefs()->showTotaux == 0)
        list->ToggleTotaux();
    const Rect container = page->GetHolder().GetBounds();
    Rect strip = Frame(*page->GetToolbar()), rows = Frame(*page->GetListView()),
         totals = Frame(*page->GetTotauxView());
    EXPECT_EQ(strip.top, 50);
    EXPECT_EQ(rows.top, 83);
    // The totals sit under the list; both end where the page ends.
    EXPECT_EQ(totals.top, rows.bottom);
    EXPECT_EQ(totals.bottom, container.bottom);
    const SInt32 height = CPRectHeight(rows);

    ASSERT_TRUE(Window()->RunCommand(3105));
    strip = Frame(*page->GetToolbar());
    rows = Frame(*page->GetListView());
    EXPECT_FALSE(page->GetSoldesView()->IsVisible());
    EXPECT_EQ(strip.top, 1);
    EXPECT_EQ(rows.top, 34);
    EXPECT_EQ(CPRectHeight(rows), height + 49);
    ASSERT_TRUE(Window()->RunCommand(3105));
    EXPECT_EQ(Frame(*page->GetToolbar()).top, 50);
    EXPECT_EQ(Frame(*page->GetListView()).top, 83);
    EXPECT_EQ(CPRectHeight(Frame(*page->GetListView())), height);

    // On the right: the currency at the edge, "Présentation d'origine" next to it, then
    // the search field.
    const Rect currency = Frame(*page->GetCurrencyControl());
    const Rect columns = Frame(*page->GetDefaultColumnsButton());
    const Rect search = Frame(*page->GetSearchField());
    EXPECT_GT(currency.left, columns.right);
    EXPECT_GT(columns.left, search.right);
    NativeOf(Window())->grab().save("/tmp/zeb_pagehost_list.png");
}

TEST_F(PageHost, MenusOfTheListPageAndTheirRemoval)
{
    ZEBMainWindowCompteListDisplay* page = OpenList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte", "Liste",
                                                "ZEB Money"}));
    EXPECT_TRUE(HasMenu(2100));
    EXPECT_FALSE(HasMenu(2110));
    // Leaving for the group's page: menu 2 back to 130, "Liste" and "Compte" gone.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument));
    EXPECT_FALSE(HasMenu(2100));
    EXPECT_FALSE(HasMenu(2000));
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "ZEB Money"}));
    SInt32 ref = 0;
    ASSERT_TRUE(CPMenuBar::Get()->GetMenuRefAt(2, ref));
    PString text;
    CPMenuBar::Get()->GetItemText(ref, 1, text);
    // A securities account's list installs 2110.
    account->SetSecuritiesAccount(true, false);
    ASSERT_TRUE(Window()->SelectDocument(1001));
    EXPECT_TRUE(HasMenu(2110));
    EXPECT_FALSE(HasMenu(2100));
    // Menu 1000 lists the group's pages and commands.
    ASSERT_TRUE(CPMenuBar::Get()->GetMenu(1000, ref));
    std::vector<std::string> items;
    for (SInt32 i = 1; i <= CPMenuBar::Get()->CountMenuItems(ref); ++i) {
        CPMenuBar::Get()->GetItemText(ref, i, text);
        items.push_back(text.ToUTF8());
    }
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items.front(), "Liste des comptes");
    EXPECT_TRUE(items[3].empty() || items[3] == "-") << items[3];   // the separator
    EXPECT_EQ(items[14], "Détail global…");
    EXPECT_EQ(items.back(), "Assistant…");
}

TEST_F(PageHost, ComingBackRestoresTheListAndReplaysTheChangesMadeAway)
{
    ZEBMainWindowCompteListDisplay* page = OpenList();
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    // A row hidden by hand: a rebuild would bring it back.
    list->HideOperationRow(ids[0]);
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(ids[4], row));
    page->GetListView()->SelectOneLine(SInt32(row));
    page->GetListView()->ScrollTo(3);
    const SInt32 scroll = page->GetListView()->GetScrollLine();

    // Away on the notes page; the account changes meanwhile.
    ASSERT_TRUE(Window()->RunCommand(1108));
    ASSERT_EQ(Window()->GetCurrentPage(), kZEBAccountNotesPage);
    ZEBDisplayState* state = Window()->FindState(1001, kZEBAccountListPage, account);
    ASSERT_NE(state, nullptr);
    UInt32 added = 0;
    Operation op = MakeOperation("Ajoutée ailleurs", -99, 0, CPMakeDate(20, 3, 2026));
    account->AddOperation(op, added);
    account->DeleteOperation(ids[11]);
    EXPECT_EQ(state->GetAdded().size(), 1u);
    EXPECT_EQ(state->GetRemoved().size(), 1u);

    ASSERT_TRUE(Window()->RunCommand(1100));
    page = Page();
    ASSERT_NE(page, nullptr);
    list = page->GetList();
    std::vector<UInt32> expected(ids.begin() + 1, ids.end() - 1);
    expected.push_back(added);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListedIds(*list), expected);   // kept rows, the addition once, the deletion gone
    SInt32 first = 0;
    ASSERT_TRUE(page->GetListView()->GetFirstSelected(first));
    EXPECT_EQ(list->GetRow(UInt32(first)).data.op.op, ids[4]);
    EXPECT_EQ(page->GetListView()->GetScrollLine(), scroll);
    EXPECT_EQ(Window()->FindState(1001, kZEBAccountListPage, account)->CountChanges(), 0u);
}

// Every row in order, then the rows of the collapsed groups: what it is, what it stands
// for, a header's state, and what it adds to the running balance.
std::vector<std::string> RowsOf(ZEBCompteList& list)
{
    std::vector<std::string> out;
    auto describe = [&](const ListDataItem& row, double amount) {
        const UInt32 id = row.type == kListDataSousOperation || row.type == kListDataOperationRow
                              ? UInt32{row.data.sousOp.sousOp}
                              : UInt32{row.data.op.op};
        std::string text = std::to_string(int(row.type)) + ":" + std::to_string(id);
        if (row.type == kListDataGroup) {
            PString title;
            list.GetGroupTitle(row, title);
            text += " " + title.ToStdString() + (row.data.group.extended ? " +" : " -");
        }
        return text + " " + std::to_string(amount);
    };
    double balance = 0;
    for (UInt32 r = 1; r <= list.CountRows(); ++r) {
        double amount = 0;
        if (list.GetRunningAmount(r, amount))
            balance += amount;
        out.push_back(describe(list.GetRow(r), balance));
    }
    const CPArray_T<ListDataItem>& hidden = list.GetHiddenRows();
    for (UInt32 i = 1; i <= hidden.GetCount(); ++i)
        out.push_back("hidden " + describe(hidden.GetItem(i), 0));
    return out;
}

TEST_F(PageHost, ComingBackInGroupsAfterChangesMadeAwayShowsWhatAFreshListShows)
{
    ZEBMainWindowCompteListDisplay* page = OpenList();
    ASSERT_NE(page, nullptr);
    ZEBCompteList* list = page->GetList();
    list->SetSortKeys(kSortDate, true, kSortLibelle, true);
    list->SetDisplayGroups(true);
    list->Rebuild();
    ASSERT_GT(list->CountRows(), 0u);
    ASSERT_EQ(list->GetRow(1).type, kListDataGroup);
    list->CollapseGroup(1, true);

    ASSERT_TRUE(Window()->RunCommand(1108));
    ASSERT_EQ(Window()->GetCurrentPage(), kZEBAccountNotesPage);
    // Twenty changes, the replay's most: new operations in the groups shown, in a
    // collapsed one and in groups of their own, one moved to another month, one deleted.
    std::vector<UInt32> added;
    for (int i = 0; i < 17; ++i) {
        UInt32 id = 0;
        const CPDate date = CPMakeDate(SInt16(1 + i % 27), SInt16(1 + i % 6), SInt16(i % 4 == 0 ? 2025 : 2026));
        Operation op = MakeOperation(("Ailleurs " + std::to_string(i)).c_str(), i % 3 ? -7.5 * i : 120.0 + i, 0, date);
        account->AddOperation(op, id);
        added.push_back(id);
    }
    Operation moved;
    account->GetOperation(ids[6], moved);
    moved.date = CPMakeDate(15, 1, 2026);
    moved.montant = -321.0;
    account->ModifyOperation(ids[6], moved);
    account->DeleteOperation(ids[9]);
    Operation again;
    account->GetOperation(added[3], again);
    again.montant = 44.0;
    account->ModifyOperation(added[3], again);
    ZEBDisplayState* state = Window()->FindState(1001, kZEBAccountListPage, account);
    ASSERT_NE(state, nullptr);
    ASSERT_FALSE(state->PrefersRefresh());

    ASSERT_TRUE(Window()->RunCommand(1100));
    page = Page();
    ASSERT_NE(page, nullptr);
    list = page->GetList();
    const std::vector<std::string> shown = RowsOf(*list);
    list->Rebuild();
    EXPECT_EQ(shown, RowsOf(*list));
}

TEST_F(PageHost, AClosedAccountLeavesNoStateAndStartsAfreshWhenOpenedAgain)
{
    ZEBMainWindowCompteListDisplay* page = OpenList();
    ASSERT_NE(page, nullptr);
    page->GetList()->HideOperationRow(ids[0]);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument));
    EXPECT_NE(Window()->FindState(1001, kZEBAccountListPage, account), nullptr);
    // The first showing after opening offers the due automatic operations once.
    EXPECT_TRUE(account->TestAndSetFlag(false));
    app->CloseAccount(account);
    EXPECT_EQ(Window()->FindState(1001, kZEBAccountListPage, account), nullptr);
    EXPECT_FALSE(Window()->FindState(kZEBAccountListPage, account));
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(account, nullptr);
    page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetList()->CountRows(), 12u);   // rebuilt: the hidden row is back
    EXPECT_TRUE(account->TestAndSetFlag(false));
}

TEST_F(PageHost, TheDatesMessageShowsWhenAnEditUnadjustsTheDates)
{
    ZEBMainWindowCompteListDisplay* page = OpenList();
    ASSERT_NE(page, nullptr);
    // Reconciled on the 25th, planned operations before: unadjusted from the start.
    UInt32 id = 0;
    Operation op = MakeOperation("Salaire", 1500, kOpPointe, CPMakeDate(25, 3, 2026));
    account->AddOperation(op, id);
    ASSERT_FALSE(account->IsReconciledUpToLastDate());
    // Coming back checks the dates, but the page left the message disarmed.
    ASSERT_TRUE(Window()->RunCommand(1108));
    ASSERT_TRUE(Window()->RunCommand(1100));
    page = Page();
    EXPECT_FALSE(Window()->IsMessageShown());
    // Every operation reconciled: adjusted, the message armed.
    for (UInt32 opId : ids) {
        Operation o;
        account->GetOperation(opId, o);
        o.status = kOpPointe;
        account->ModifyOperation(opId, o);
    }
    page->CheckReconciliationDates();
    EXPECT_TRUE(page->IsDatesMessageArmed());
    EXPECT_FALSE(Window()->IsMessageShown());
    // A pasted operation before the 25th, not reconciled: the message and its button.
    services.pasteboard[kCPPasteboardTextType] = "05/03/2026\t\tCinéma\t\t\t\t\t\t\t-12,50\r";
    const SInt16 areaBefore = Window()->GetCurrentDisplay()->GetHolder().GetHeight();
    const UInt32 before = page->GetList()->CountRows();
    services.ExpectAsk("presse-papiers", true);
    ASSERT_TRUE(page->RunCommand(14));
    EXPECT_EQ(page->GetList()->CountRows(), before + 1);
    ASSERT_TRUE(Window()->IsMessageShown());
    EXPECT_EQ(Window()->GetMessageKind(), 1);
    ZEBMessageBar* bar = Window()->GetMessageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetText().ToUTF8(),
              "Les dates de pointage du compte \u00AB\u00A0Courant\u00A0\u00BB ne sont pas ajustées, voulez-vous les "
              "ajuster ?");
    ASSERT_NE(bar->GetButton(), nullptr);
    Str255 title = {};
    bar->GetButton()->GetText(title);
    EXPECT_EQ(PString(title).ToUTF8(), "Ajuster");
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetHolder().GetHeight(), areaBefore - ZEBMainWindow::kMessageHeight);
    QCoreApplication::processEvents();
    NativeOf(Window())->grab().save("/tmp/zeb_pagehost_message.png");
    Window()->HideMessage();
    EXPECT_EQ(Window()->GetCurrentDisplay()->GetHolder().GetHeight(), areaBefore);

    // A message of another kind stays alone.
    Window()->ShowMessage(7, PString::FromUTF8("Autre message"), PString(), nullptr, 0);
    page->CheckReconciliationDates();
    EXPECT_EQ(Window()->GetMessageKind(), 7);
}

TEST_F(PageHost, PagesAndSubPagesLeftDuringACallGoOnceItHasReturnedOrBeforeTheirDocument)
{
    ZEBPageFactory::Register(kZEBGroupKind, 1004, [](const ZEBPageRequest& r) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ProbeGroupPage>(r));
    });
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    Window()->GetWindow()->Show();
    ASSERT_TRUE(Window()->RunCommand(2009));
    auto* page = dynamic_cast<ProbeGroupPage*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    page->SwitchSubPage(1, false);
    int subGone = 0;
    bool pageGone = false;
    static_cast<ProbeSubDisplay*>(page->GetSubDisplay())->gone = &subGone;
    page->gone = &pageGone;
    CPContainerView* pageHolder = &page->GetHolder();
    {
        // The call (a click in the sub-page, say) switches the sub-page, then the page.
        CPEntryScope call;
        CPContainerView* left = page->GetSubHolder();
        page->SwitchSubPage(0, false);
        EXPECT_EQ(subGone, 0);
        EXPECT_FALSE(left->IsVisible());
        EXPECT_EQ(page->GetLowerPane()->CountPanes(), 2);
        ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        EXPECT_FALSE(pageGone);
        EXPECT_FALSE(pageHolder->IsVisible());
        EXPECT_EQ(Window()->CountLeftPages(), 1u);
        EXPECT_EQ(Window()->GetCurrentPage(), kZEBGroupAccountsPage);
    }
    EXPECT_TRUE(pageGone);
    EXPECT_EQ(subGone, 1);
    EXPECT_EQ(Window()->CountLeftPages(), 0u);

    // A page left goes at once when its document is about to close, the call still on.
    ASSERT_TRUE(Window()->RunCommand(2009));
    page = dynamic_cast<ProbeGroupPage*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    pageGone = false;
    page->gone = &pageGone;
    {
        CPEntryScope call;
        ASSERT_TRUE(Window()->SelectDocument(kZEBHomeDocument, true));
        EXPECT_FALSE(pageGone);
        app->CloseGroup();
        EXPECT_TRUE(pageGone);
        EXPECT_EQ(Window()->CountLeftPages(), 0u);
    }
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBHomePage);
}

TEST_F(PageHost, SubPagesMakeANewHolderAtEverySwitchAndWindowCommandsNeverReachThem)
{
    ZEBPageFactory::Register(kZEBGroupKind, 1004, [](const ZEBPageRequest& r) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ProbeGroupPage>(r));
    });
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ASSERT_TRUE(ShowMainWindow(900, 600));
    QWidget* native = NativeOf(Window());
    // "Echéancier" shows the group's page 1004, marked while it is shown.
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(2009, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked);
    ASSERT_TRUE(Window()->RunCommand(2009));
    auto* page = dynamic_cast<ProbeGroupPage*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    Window()->GetCommandState(2009, enabled, marked);
    EXPECT_TRUE(marked);
    // The page's line under the group, titled as in "Groupe", is the one selected.
    const SInt32 line = ZEBMainWindowDocumentsView::PageLineId(kZEBGroupDocument, 1004);
    const std::vector<SInt32> tree = TreeIds(Window());
    EXPECT_NE(std::find(tree.begin(), tree.end(), line), tree.end());
    EXPECT_EQ(Window()->GetDocumentsView()->GetSelectedDocument(), line);
    // Back on the group's own page, then on the page by its line.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBGroupAccountsPage);
    Window()->TreeSelectionChanged(line);
    page = dynamic_cast<ProbeGroupPage*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "ZEB Money"}));

    page->SwitchSubPage(1, false);
    CPContainerView* first = page->GetSubHolder();
    page->SwitchSubPage(1, true);
    EXPECT_NE(page->GetSubHolder(), first);
    EXPECT_EQ(page->made, 2);
    EXPECT_EQ(page->GetLowerPane()->CountPanes(), 1);   // the previous holder went
    for (CPCommand command : {8, 9, 17, 18, 500, 501, 930})
        Window()->GetCommandState(command, enabled, marked);
    EXPECT_TRUE(page->seen.empty());
    ASSERT_TRUE(Window()->RunCommand(4400));
    ASSERT_FALSE(page->seen.empty());
    EXPECT_EQ(std::count(page->seen.begin(), page->seen.end(), 4400), SInt32(page->seen.size()));

    // The split view: the lower side collapsed remembers the divider; hooks after
    // marking it collapsed and before marking it open.
    ZEBMainWindowSplitView* split = page->GetSplitView();
    const SInt32 divider = split->GetDividerPosition(1);
    page->CollapseBottomPane(false);
    EXPECT_FALSE(page->IsBottomPaneShown());
    EXPECT_EQ(split->GetLeftWidth(), divider);
    page->OpenBottomPane(false);
    EXPECT_TRUE(page->IsBottomPaneShown());
    EXPECT_EQ(page->hooks, (std::vector<std::string>{"collapsed 0", "expanding 0"}));
    // 981 collapses the open pane, 980 opens it again; each enabled only when it acts.
    ASSERT_TRUE(Window()->GetCommandState(980, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(Window()->RunCommand(981));
    EXPECT_FALSE(page->IsBottomPaneShown());
    Window()->GetCommandState(980, enabled, marked);
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(Window()->RunCommand(980));
    EXPECT_TRUE(page->IsBottomPaneShown());
    EXPECT_EQ(split->GetLeftWidth(), divider);
    page->hooks.clear();

    // The hint with its button, in a lower pane of 300 x 120.
    native->resize(600, 600);
    split->SetDividerPosition(1, page->GetHolder().GetHeight() - 160);
    QTest::qWait(50);
    page->SwitchSubPage(0, false);
    auto* hint = dynamic_cast<ZEBMainWindowMessageWithButtonSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(hint, nullptr);
    QTest::qWait(50);
    const Rect button = Frame(*hint->GetButton());
    const Rect pane = page->GetSubHolder()->GetBounds();
    EXPECT_EQ(CPRectWidth(button), 240);
    EXPECT_EQ(CPRectHeight(button), 26);
    EXPECT_NEAR((button.left + button.right) / 2, (pane.left + pane.right) / 2, 1);
    // Its top the offset below the middle.
    EXPECT_NEAR(button.top, (pane.top + pane.bottom) / 2 + 40, 1);
    native->grab().save("/tmp/zeb_pagehost_hint.png");
}

// (The text typed is kept when the page goes: NotesWindowTest.)
TEST_F(PageHost, TheNotesPageLeavesNoState)
{
    ZEBMainWindowCompteListDisplay* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Window()->RunCommand(1108));
    ASSERT_NE(dynamic_cast<ZEBMainWindowCompteNotesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte", "Notes",
                                                "ZEB Money"}));
    ASSERT_TRUE(Window()->RunCommand(1100));
    EXPECT_EQ(Window()->FindState(1001, kZEBAccountNotesPage, account), nullptr);
    EXPECT_NE(Window()->FindState(1001, kZEBAccountListPage, account), nullptr);   // the list's, for the notes' time
    EXPECT_FALSE(HasMenu(2700));
}

TEST_F(PageHost, TheSecondMainWindowIsNumberedInItsTitle)
{
    ASSERT_NE(OpenList(), nullptr);
    ZEBMainWindow* second = app->NewMainWindow();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->SelectDocument(1001));
    EXPECT_EQ(Title(second), "ZEB Money 2 - Courant");
}

}  // namespace
