// The toolbar's pop-ups of the operations list on the fake platform: what their menus
// list and what choosing an item does, through the host controls the list reads.
#include <memory>

#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "records/OpPredefinie.h"
#include "records/PopUpMenus.h"
#include "records/SousOpPredefinie.h"
#include "records/ZEBSelectionMask.h"
#include "storage/CPRecordChooser.h"
#include "tests/modules/ListCommandsSupport.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "core/files/CPFileOperations.h"
#include "modules/list/ZEBCompteListView.h"
#include "ui/CPDragSession.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/views/CPView.h"

namespace {

// The page's controls as the list sees them, each a pop-up of the fake platform.
class ToolbarHost : public ZEBCompteListHost {
public:
    explicit ToolbarHost(ZEBCompteList& list)
    {
        auto pullDown = [&](SInt16 menu, CPCommand command) {
            return std::make_unique<CPPullDownButton>(menu, &list, nullptr, command, nullptr, nullptr, 1, 0, 0, 100,
                                                      22, 0);
        };
        newOp = pullDown(136, 3110);
        newSsOp = pullDown(137, 3111);
        enclosure = pullDown(142, 3112);
        note = pullDown(141, 3117);
        selections = pullDown(49, 3124);
        adjust = pullDown(76, 3126);
        color = std::make_unique<CPPopUpButton>(kMenuColorModes, &list, nullptr, 3125, nullptr, nullptr, 1, 0, 0,
                                                150, 22, 0);
    }
    CPPopUpButton* GetSelectionsControl() override { return selections.get(); }
    CPPopUpButton* GetColorModeControl() override { return color.get(); }
    CPPopUpButton* GetPredefinedControl() override { return newOp.get(); }
    CPPopUpButton* GetPredefinedSsOpControl() override { return newSsOp.get(); }
    CPPopUpButton* GetMenuControl(SInt16 which) override
    {
        return which == 1 ? note.get() : which == 2 ? enclosure.get() : which == 3 ? adjust.get() : nullptr;
    }

    static FakePopUpPeer& Peer(CPPopUpButton& button) { return *static_cast<FakePopUpPeer*>(button.GetNSPopUpButton()); }
    static std::vector<std::string> Titles(CPPopUpButton& button) { return Peer(button).Menu()->Titles(); }

    std::unique_ptr<CPPopUpButton> newOp, newSsOp, enclosure, note, selections, adjust, color;
};

class Chooser : public CPRecordChooser {
public:
    ResID answer = 0;
    std::string label;
    bool ChooseRecord(CPResourceSet&, ConstStr255Param text, ResID& id, bool) override
    {
        label = PString(text).ToUTF8();
        id = answer;
        return answer != 0;
    }
};

class ListToolbarTest : public ListCommandsTest {
protected:
    FakePlatform platform;
    std::unique_ptr<ToolbarHost> host;

    void SetUp() override
    {
        host = std::make_unique<ToolbarHost>(*list);
        list->SetHost(host.get());
    }
    void TearDown() override
    {
        list->SetHost(nullptr);
        host.reset();
        ListCommandsTest::TearDown();
    }
    ResID AddPredefined(const char* label)
    {
        OpPredefinie record;
        PString::FromUTF8(label).CopyTo(record.libelle);
        ZEBCompteOpPredsSet* set = account->GetOpPreds();
        const ResID id = set->UniqueID();
        set->AddRecord(id, PString::FromUTF8(label), record, nullptr);
        return id;
    }
    ResID AddSelection(const char* name)
    {
        ZEBSelectionMask mask;
        CPResourceSet* set = account->GetSelections();
        const ResID id = set->UniqueID();
        set->Add(id, PString::FromUTF8(name), &mask, -1, nullptr);
        return id;
    }
};

TEST_F(ListToolbarTest, TheNewOperationMenuOpensTheDialogOnTheChosenPredefinedOperation)
{
    const ResID loyer = AddPredefined("Loyer");
    const ResID edf = AddPredefined("EDF");
    list->FillPredefinedControl();
    EXPECT_EQ(ToolbarHost::Titles(*host->newOp),
              (std::vector<std::string>{"", "Nouvelle opération...", "Loyer", "EDF"}));

    std::vector<CPResID> opened;
    auto cancel = [&](ZEBEntryMode, UInt32, Operation&, bool&, bool&, CPResID& predefined,
                      ZEBOperationAttachments&) {
        opened.push_back(predefined);
        return false;
    };
    for (int i = 0; i < 3; ++i)
        dialogs.operations.push_back(cancel);
    ToolbarHost::Peer(*host->newOp).SendChoose(3);   // EDF
    EXPECT_EQ(host->newOp->GetValue(), 0);           // the choice is taken
    ToolbarHost::Peer(*host->newOp).SendChoose(2);   // Loyer
    ToolbarHost::Peer(*host->newOp).SendChoose(1);   // the plain entry
    EXPECT_EQ(opened, (std::vector<CPResID>{edf, loyer, 0}));
    EXPECT_FALSE(CanUndo());

    // A record removed from the set leaves the menu.
    account->GetOpPreds()->Remove(loyer);
    list->FillPredefinedControl();
    EXPECT_EQ(ToolbarHost::Titles(*host->newOp), (std::vector<std::string>{"", "Nouvelle opération...", "EDF"}));
}

TEST_F(ListToolbarTest, ThePredefinedSubOperationIsReadFromItsControlOnce)
{
    SousOpPredefinie record;
    ZEBCompteSsOpPredsSet* set = account->GetSsOpPreds();
    const ResID id = set->UniqueID();
    set->AddRecord(id, PString("TVA"), record, nullptr);
    list->FillPredefinedSsOpControl();
    EXPECT_EQ(ToolbarHost::Titles(*host->newSsOp),
              (std::vector<std::string>{"", "Nouvelle sous-opération...", "TVA"}));
    ToolbarHost::Peer(*host->newSsOp).selected = 2;
    EXPECT_EQ(list->GetChosenPredefinedSsOp(), id);
    EXPECT_EQ(list->GetChosenPredefinedSsOp(), 0);
    // Without a selected line the button's items are disabled and nothing opens.
    ToolbarHost::Peer(*host->newSsOp).SendChoose(2);
    EXPECT_TRUE(dialogs.modes.empty());
}

TEST_F(ListToolbarTest, TheSelectionsMenuListsTheSavedSelectionsAndDeletesOne)
{
    EXPECT_EQ(ToolbarHost::Titles(*host->selections),
              (std::vector<std::string>{"", "Tout montrer", "Montrer...", "Détail..."}));
    const ResID big = AddSelection("Gros montants");
    AddSelection("Loisirs");
    list->FillSelectionsControl();
    EXPECT_EQ(ToolbarHost::Titles(*host->selections),
              (std::vector<std::string>{"", "Tout montrer", "Montrer...", "Détail...", "-", "Gros montants",
                                        "Loisirs", "-", "Supprimer"}));

    AddOp("Loyer", -700);
    AddOp("EDF", -80);
    list->SetSearchText(PString("Loyer"));
    ASSERT_EQ(list->CountRows(), 1u);
    ToolbarHost::Peer(*host->selections).SendChoose(1);   // "Tout montrer"
    EXPECT_EQ(list->CountRows(), 2u);

    Chooser chooser;
    chooser.answer = big;
    CPSetRecordChooser(&chooser);
    ToolbarHost::Peer(*host->selections).SendChoose(8);   // "Supprimer"
    CPSetRecordChooser(nullptr);
    EXPECT_EQ(chooser.label, "Indiquez la sélection à supprimer");
    EXPECT_FALSE(account->GetSelections()->Exists(big));
    EXPECT_EQ(account->GetSelections()->Count(), 1);
}

TEST_F(ListToolbarTest, DetailWindowsOverNewCriteriaOrASavedSelection)
{
    AddOp("Loyer", -700);
    AddOp("EDF", -80);
    const ResID saved = AddSelection("Tout");
    list->FillSelectionsControl();
    std::vector<size_t> details;
    ZEBSetCompteDetailMaker([&](std::unique_ptr<ZEBCompteOperationFilter> filter) {
        std::vector<UInt32> ids;
        filter->Collect(ids);
        details.push_back(ids.size());
    });
    std::vector<std::string> asked;
    bool answer = false;
    ZEBGetSelectionMaskDialog() = [&](ZEBCompte*, StringPtr name, ZEBSelectionMask&, SInt16) {
        asked.push_back(PString(name).ToUTF8());
        return answer;
    };
    ToolbarHost::Peer(*host->selections).SendChoose(3);   // cancelled: no window
    answer = true;
    ToolbarHost::Peer(*host->selections).SendChoose(3);
    EXPECT_EQ(asked, (std::vector<std::string>{"Détail", "Détail"}));
    // With Option, a saved selection opens a window instead of filtering the list.
    services.modifiers = kCPOptionKey;
    ToolbarHost::Peer(*host->selections).SendChoose(5);
    Chooser chooser;
    chooser.answer = saved;
    CPSetRecordChooser(&chooser);
    ToolbarHost::Peer(*host->selections).SendChoose(3);
    CPSetRecordChooser(nullptr);
    services.modifiers = 0;
    EXPECT_EQ(details, (std::vector<size_t>{2, 2, 2}));
    EXPECT_EQ(chooser.label, "Détail");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(list->CountRows(), 2u);
    ZEBSetCompteDetailMaker(nullptr);
    ZEBGetSelectionMaskDialog() = nullptr;
}

TEST_F(ListToolbarTest, TheColourModeMenuSetsTheModeAndShowsIt)
{
    EXPECT_EQ(ToolbarHost::Titles(*host->color),
              (std::vector<std::string>{"Unie", "Selon dépense/recette", "Selon prévu/engagé/pointé",
                                        "Selon la catégorie", "Selon l'affectation", "Selon le mode"}));
    struct Case {
        SInt32 index;   // 0-based, as the user picks it
        ColorMode mode;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 8}, Case{5, 4}}) {
        ToolbarHost::Peer(*host->color).SendChoose(c.index);
        EXPECT_EQ(list->GetListPrefs()->colorMode, c.mode) << c.index;
    }
    list->SetColorMode(2);
    EXPECT_EQ(host->color->GetValue(), 3);
}

TEST_F(ListToolbarTest, TheFurtherMenusRunTheirCommandsAndForgetTheChoice)
{
    const UInt32 loyer = AddOp("Loyer", -700);
    EXPECT_EQ(ToolbarHost::Titles(*host->enclosure),
              (std::vector<std::string>{"", "Associer une pièce jointe...", "Afficher la pièce jointe",
                                        "Ouvrir la pièce jointe", "Supprimer la pièce jointe"}));
    EXPECT_EQ(ToolbarHost::Titles(*host->note), (std::vector<std::string>{"", "Afficher la note", "Supprimer la note"}));
    EXPECT_EQ(ToolbarHost::Titles(*host->adjust),
              (std::vector<std::string>{"", "Ajuster les dates de pointage", "Ajuster les dates prévues"}));
    // No selection: the attachment items are disabled.
    Select({});
    ToolbarHost::Peer(*host->enclosure).SendChoose(1);
    EXPECT_EQ(Read(loyer).pj, 0);

    const std::string file = Path("recu.pdf");
    folder.Write("recu.pdf", "%PDF");
    Select({LineOf(loyer)});
    services.ExpectOpenFile(file);
    ToolbarHost::Peer(*host->enclosure).SendChoose(1);
    EXPECT_NE(Read(loyer).pj, 0);
    EXPECT_EQ(host->enclosure->GetValue(), 0);
    EXPECT_EQ(list->TakeMenuChoice(2), 0);
    ToolbarHost::Peer(*host->enclosure).SendChoose(4);
    EXPECT_EQ(Read(loyer).pj, 0);
}

TEST_F(ListToolbarTest, FilesDroppedOnTheViewAreImportedWithTheirWholePath)
{
    {
        auto other = Create("Autre.zebcompte");
        Operation op = MakeOperation("Concert", -35, kOpEngage, CPMakeDate(3, 2, 2024));
        UInt32 id = 0;
        other->AddOperation(op, id);
    }
    // A statement deep in the user's folders: its path is longer than the classic
    // file record holds.
    const std::string deep = "Banque/Relevés de compte du ménage/2024/Février/releve.qif";
    folder.Write(deep, "!Type:Bank\nD16/02/2024\nT-45.50\nPCarrefour\n^\n");
    ASSERT_GT(Path(deep).size(), 70u);
    CPContainerView holder{nullptr, nullptr, 1, 0, 0, 900, 600, 0};
    ZEBCompteListView view(*account, *list, nullptr, &holder, 3, 0, 0, 800, 400, 48);

    CPDragSession pdf;
    folder.Write("facture.pdf", "%PDF");
    pdf.AddFile(Spec("facture.pdf"), CPGetFileTypeOrKind(Spec("facture.pdf")), 0);
    EXPECT_FALSE(view.AcceptsDrag(&pdf));

    CPDragSession accountFile;
    accountFile.AddFile(Spec("Autre.zebcompte"), CPGetFileTypeOrKind(Spec("Autre.zebcompte")), 'Zeb3');
    ASSERT_TRUE(view.AcceptsDrag(&accountFile));
    EXPECT_TRUE(view.HandleDrop(&accountFile));
    CPDragSession statement;
    statement.AddFile(Spec(deep), 'TEXT', 0);
    ASSERT_TRUE(view.AcceptsDrag(&statement));
    EXPECT_TRUE(view.HandleDrop(&statement));
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Concert", "Carrefour"}));
    list->SetView(nullptr);
}

}  // namespace
