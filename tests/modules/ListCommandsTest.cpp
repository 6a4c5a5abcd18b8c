// The commands of the operations list: states by selection, keys, toggles and the
// direct commands.
#include "core/CPServices.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/ZEBCompteListDocumentName.h"
#include "tests/modules/ListCommandsSupport.h"

namespace {

constexpr UInt16 kReturn = 13;
constexpr UInt16 kEnter = 3;
constexpr UInt16 kBackspace = 8;

}  // namespace

TEST_F(ListCommandsTest, KeysGiveTheCommandsOfTheClickMode)
{
    struct Case {
        ListClickMode mode;
        UInt16 key;
        UInt32 modifiers;
        CPCommand command;
    };
    const Case cases[] = {
        {0, kReturn, 0, 3000},
        {0, kReturn, kCPOptionKey, 3015},
        {1, kReturn, 0, 3015},
        {1, kReturn, kCPOptionKey, 3000},
        {4, kReturn, 0, 3016},
        {4, kEnter, kCPOptionKey, 3000},
        {0, kReturn, kCPCmdKey, 3100},
        {1, kEnter, kCPCmdKey | kCPShiftKey, 3102},
        {4, kReturn, kCPCmdKey | kCPOptionKey, 3101},
        {0, kReturn, kCPCmdKey | kCPOptionKey | kCPShiftKey, 0},
        {0, kBackspace, 0, 15},
        {1, kBackspace, kCPCmdKey, 15},
        {0, 'a', 0, 0},
    };
    for (const Case& c : cases) {
        ZEBCompteListPrefs prefs = *list->GetListPrefs();
        prefs.clickMode = c.mode;
        list->SetListPrefs(prefs);
        EXPECT_EQ(list->CommandForKey(c.key, c.modifiers), c.command)
            << "mode " << int(c.mode) << " key " << c.key << " modifiers " << c.modifiers;
    }
}

TEST_F(ListCommandsTest, AKeyRunsItsCommandOnlyWhenEnabled)
{
    const UInt32 id = AddOp("Loyer", -500, CPMakeDate(5, 1, 2024));
    Select({});
    // Delete with nothing selected: the key is the list's, nothing runs.
    EXPECT_TRUE(list->KeyToCommand(kBackspace, 0));
    services.ExpectAsk("Confirmez-vous la suppression", false);
    Select({LineOf(id)});
    EXPECT_TRUE(list->KeyToCommand(kBackspace, 0));
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Loyer"});
    EXPECT_FALSE(list->KeyToCommand('x', 0));
}

TEST_F(ListCommandsTest, StatesFollowTheSelection)
{
    const UInt32 a = AddOp("A", -100, CPMakeDate(1, 2, 2024));
    AddSub(a, "A1", -60);
    const UInt32 b = AddOp("B", -40, CPMakeDate(2, 2, 2024));
    list->Rebuild();
    list->SetOperationDeployed(1, true);
    ASSERT_EQ(RowLabels(), (std::vector<std::string>{"A", "  A1", "  =", "B"}));
    (void)b;
    enum Sel { None, OneOp, OneSub, SubThenOp, TwoOps };
    auto apply = [&](Sel s) {
        switch (s) {
            case None: Select({}); break;
            case OneOp: Select({0}); break;
            case OneSub: Select({1}); break;
            case SubThenOp: Select({1, 3}); break;
            case TwoOps: Select({0, 3}); break;
        }
    };
    struct Case {
        CPCommand command;
        bool enabled[5];   // None, OneOp, OneSub, SubThenOp, TwoOps
    };
    const Case cases[] = {
        {12, {false, false, false, false, false}},
        {13 + 2, {false, true, true, true, true}},      // 15 any
        {16, {true, true, true, true, true}},
        {3000, {false, true, true, true, true}},
        {3002, {false, true, false, false, true}},      // first is an operation
        {3003, {false, false, false, true, true}},      // two or more
        {3004, {false, true, true, false, false}},      // one
        {3005, {false, true, false, false, false}},     // one operation
        {3006, {false, true, false, false, true}},
        {3007, {false, true, false, false, true}},
        {3014, {false, true, false, false, false}},
        {3017, {false, true, false, false, false}},
        {3022, {false, true, false, false, false}},
        {3100, {true, true, true, true, true}},
        {3101, {false, true, true, false, false}},
        {3102, {false, false, false, false, false}},    // not a securities account
        {3120, {true, true, true, true, true}},
    };
    for (const Case& c : cases)
        for (int s = None; s <= TwoOps; ++s) {
            apply(Sel(s));
            EXPECT_EQ(Enabled(c.command), c.enabled[s]) << "command " << c.command << " selection " << s;
        }
}

TEST_F(ListCommandsTest, EditReadsApplyToWithTwoLinesAndRunsTheApplyDialog)
{
    const UInt32 a = AddOp("A", -10, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("B", -20, CPMakeDate(2, 2, 2024));
    Select({LineOf(a)});
    EXPECT_TRUE(Enabled(3000));
    EXPECT_EQ(menuBar.texts[3000], "Éditer...");
    Select({LineOf(a), LineOf(b)});
    EXPECT_TRUE(Enabled(3000));
    EXPECT_EQ(menuBar.texts[3000], "Appliquer à...");
    int runs = 0;
    ZEBGetCompteListDialogs().applyTo = [&](ZEBCompte&, ZEBApplyToInfos& infos) {
        ++runs;
        EXPECT_FALSE(infos.applyLabel);   // the labels differ
        EXPECT_TRUE(infos.applyStatus);   // both committed
        return false;
    };
    Run(3000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(CanUndo());
}

TEST_F(ListCommandsTest, ModeTogglesComeBackToTheModeBefore)
{
    auto mode = [&] { return int(list->GetListPrefs()->clickMode); };
    Run(3107);
    EXPECT_EQ(mode(), 1);
    EXPECT_TRUE(Marked(3107));
    Run(3107);
    EXPECT_EQ(mode(), 0);
    Run(3122);
    EXPECT_EQ(mode(), 4);
    EXPECT_TRUE(Marked(3122));
    Run(3107);
    EXPECT_EQ(mode(), 1);
    Run(3107);
    EXPECT_EQ(mode(), 4);
    // The balances and totals panels.
    const bool soldes = Marked(3105);
    Run(3105);
    EXPECT_NE(Marked(3105), soldes);
    const bool totaux = Marked(3106);
    Run(3106);
    EXPECT_NE(Marked(3106), totaux);
}

TEST_F(ListCommandsTest, TheStripCommandsAndTheStripMenusShareOneToggleKeptInTheAccount)
{
    struct Recorder : CPListener {
        std::vector<SInt32> codes;
        void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
        {
            if (kind == ZEBCompteList::kListMessage)
                codes.push_back(code);
        }
    } recorder;
    list->GetListBroadcaster().AttachListener(&recorder);
    const auto stored = [this] {
        ZEBCompteListPrefs prefs;
        account->GetListPrefs(prefs);
        return std::pair<int, int>(prefs.showSoldes, prefs.showTotaux);
    };
    const std::pair<int, int> before = stored();
    // The menu command: the strip slides, then the page lays its panes out.
    Run(3105);
    EXPECT_EQ(recorder.codes, (std::vector<SInt32>{ZEBCompteList::kListSoldesChanged, kListStripsChanged}));
    EXPECT_EQ(stored(), std::make_pair(before.first ? 0 : 1, before.second));
    // The strip's own menu goes the same way back.
    recorder.codes.clear();
    list->ToggleSoldes();
    EXPECT_EQ(recorder.codes, (std::vector<SInt32>{ZEBCompteList::kListSoldesChanged, kListStripsChanged}));
    EXPECT_EQ(stored(), before);
    recorder.codes.clear();
    Run(3106);
    list->ToggleTotaux();
    EXPECT_EQ(recorder.codes, (std::vector<SInt32>{ZEBCompteList::kListTotauxChanged, ZEBCompteList::kListTotauxChanged}));
    EXPECT_EQ(stored(), before);
}

TEST_F(ListCommandsTest, ShowTransferNeedsALinkedTransfer)
{
    const UInt32 id = AddOp("Virement", -50, CPMakeDate(1, 2, 2024));
    Operation op = Read(id);
    op.virementId = target;   // no key: no dynamic link
    account->ModifyOperation(id, op);
    Select({LineOf(id)});
    services.ExpectAlert("Vous devez sélectionner une opération ayant fait l'objet d'un virement avec lien dynamique.");
    Run(3017);
}

TEST_F(ListCommandsTest, ProcessEventsRefusesABadDate)
{
    services.ExpectAskText("Traiter les événements jusqu'à quelle date ?", "32/13");
    services.ExpectAlert("Date incorrecte");
    Run(3108);
}

TEST_F(ListCommandsTest, DocumentNamesAreOneSafeName)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Facture EDF", "Facture EDF"},
        {"a/b/../c", "a-b-..-c"},
        {"..cachée", "cachée"},
        {"...", "Document"},
        {"", "Document"},
        {"tab\there", "tab-here"},
        {"Une étiquette beaucoup trop longue pour un nom", "Une étiquette beaucoup trop lo"},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(ZEBDocumentFileName(PString::FromUTF8(label)).ToUTF8(), expected) << label;
}

TEST_F(ListCommandsTest, QuickSearchFindAndSeparators)
{
    AddOp("Loyer", -500, CPMakeDate(5, 1, 2024));
    AddOp("Courses", -50, CPMakeDate(6, 1, 2024));
    list->Rebuild();
    list->SetSearchTextSource([] { return PString("Loy"); });
    Run(9201);
    EXPECT_EQ(RowLabels(), std::vector<std::string>{"Loyer"});
    list->SetSearchTextSource([] { return PString(); });
    Run(9203);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Loyer", "Courses"}));
    EXPECT_FALSE(Enabled(3012));   // no find mask yet
    Run(3011);                     // the criteria dialog answers cancel while none is installed
    EXPECT_FALSE(Enabled(3012));
    const bool groups = Marked(3123);
    Run(3123);
    EXPECT_NE(Marked(3123), groups);
}

TEST_F(ListCommandsTest, CopyPutsTheSelectedRowsOnTheClipboard)
{
    const UInt32 a = AddOp("Loyer", -500, CPMakeDate(5, 1, 2024));
    AddOp("Courses", -50, CPMakeDate(6, 1, 2024));
    Select({LineOf(a)});
    EXPECT_TRUE(Enabled(13));
    Run(13);
    ASSERT_FALSE(services.pasteboard.empty());
    const std::string text = services.pasteboard.begin()->second;
    EXPECT_NE(text.find("Loyer"), std::string::npos);
    EXPECT_EQ(text.find("Courses"), std::string::npos);
    EXPECT_EQ(text.back(), '\r');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
    EXPECT_TRUE(Enabled(14));   // text to paste now
}
