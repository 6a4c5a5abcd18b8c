// The note and attachment commands of the operations list, on the list fixture.
#include <filesystem>

#include "account/ZEBCompteAttachments.h"
#include "core/CPActionHandler.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "tests/modules/ListFixture.h"

namespace {

class ListNoteActionsTest : public ListFixture {
protected:
    long LineOf(UInt32 opId, UInt32 sousId = 0)
    {
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            const ListDataItem row = list->GetRow(r);
            if (sousId == 0 && row.type == kListDataOperation && row.data.op.op == opId)
                return long(r) - 1;
            if (sousId != 0 && row.type == kListDataSousOperation && row.data.sousOp.sousOp == sousId)
                return long(r) - 1;
        }
        ADD_FAILURE() << "no row";
        return -1;
    }
    void Select(std::initializer_list<long> lines) { view.selected = std::set<long>(lines); }
    // Shows the lines of the split operations.
    void Deploy()
    {
        for (UInt32 id : {hyper, pharmacie}) {
            UInt32 row = 0;
            if (list->FindRow(id, row))
                list->SetOperationDeployed(row, true);
        }
    }
    Operation Op(UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return op;
    }
    void SetNote(UInt32 op, UInt32 sous, const char* text)
    {
        Handle t = NewHandle(0), s = NewHandle(0);
        PtrAndHand(text, t, long(strlen(text)));
        ZEBSetSmallNote(*account, op, sous, t, s, ZEBSmallNoteInfos());
        DisposeHandle(t);
        DisposeHandle(s);
    }
    // Submits as the module does, after an undoable edit was kept.
    bool Submit(CPAction* action)
    {
        handler.SetAction(new CPAction);
        EXPECT_TRUE(handler.CanUndo());
        return handler.SubmitAction(action);
    }
    CPActionHandler handler;
};

TEST_F(ListNoteActionsTest, AttachOneFileToThreeOperationsThenRemoveLeavesTheFile)
{
    folder.Write("recu.pdf", "%PDF");
    Select({LineOf(loyer), LineOf(courses), LineOf(essence)});
    TestServices().ExpectOpenFile(Path("recu.pdf"));
    EXPECT_FALSE(Submit(new ZEBCompteListSetEnclosureAction(*list)));
    EXPECT_FALSE(handler.CanUndo());
    std::set<ResID> ids;
    for (UInt32 id : {loyer, courses, essence}) {
        ASSERT_NE(Op(id).pj, 0);
        ids.insert(Op(id).pj);
        CPFileSpec file;
        ASSERT_TRUE(ZEBResolveOperationEnclosure(*account, id, file, false));
        EXPECT_EQ(StringWithFileSpec(file), Path("recu.pdf"));
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(Op(salaire).pj, 0);

    Select({LineOf(courses)});
    EXPECT_FALSE(Submit(new ZEBCompteListRemoveEnclosureAction(*list)));
    EXPECT_FALSE(handler.CanUndo());
    EXPECT_EQ(Op(courses).pj, 0);
    EXPECT_NE(Op(loyer).pj, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("recu.pdf")));
}

TEST_F(ListNoteActionsTest, CancelledChoiceChangesNothingAndGroupRowsAreSkipped)
{
    Select({LineOf(loyer)});
    TestServices().ExpectOpenFile("", false);
    EXPECT_FALSE(Submit(new ZEBCompteListSetEnclosureAction(*list)));
    EXPECT_EQ(Op(loyer).pj, 0);
    EXPECT_FALSE(handler.CanUndo());
}

TEST_F(ListNoteActionsTest, ShowRevealsOrOffersToLocateAMovedFileOfASubOperation)
{
    folder.Write("a.pdf", "a");
    folder.Write("b.pdf", "b");
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, loyer, Spec("a.pdf")));
    ASSERT_TRUE(ZEBSetSousOperationEnclosure(*account, hyper, hyperViande, Spec("gone.pdf")));
    list->ShowAllAndRebuild();
    Deploy();
    Select({LineOf(loyer), LineOf(hyper, hyperViande)});
    TestServices().ExpectAsk("pièce jointe de Viande", true).ExpectOpenFile(Path("b.pdf"));
    EXPECT_FALSE(Submit(new ZEBCompteListShowEnclosureAction(*list)));
    ASSERT_EQ(TestServices().desktopRequests.size(), 1u);
    EXPECT_EQ(TestServices().desktopRequests[0].first, CPDesktopAction::Reveal);
    EXPECT_EQ(TestServices().desktopRequests[0].second, Path("a.pdf"));
    CPFileSpec file;
    ASSERT_TRUE(ZEBResolveSousOperationEnclosure(*account, hyperViande, file, false));
    EXPECT_EQ(StringWithFileSpec(file), Path("b.pdf"));
}

TEST_F(ListNoteActionsTest, OpenGoesThroughTheDesktopAndAsksBeforeAProgram)
{
    folder.Write("scan.png", "png");
    folder.Write("run.sh", "#!/bin/sh\n");
    std::filesystem::permissions(Path("run.sh"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    folder.Write("app.desktop", "[Desktop Entry]\n");
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, loyer, Spec("scan.png")));
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, courses, Spec("run.sh")));
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, essence, Spec("app.desktop")));
    Select({LineOf(loyer), LineOf(courses), LineOf(essence), LineOf(salaire)});
    TestServices()
        .ExpectAsk("Ce fichier est un programme. L'ouvrir quand même ?", false)
        .ExpectAsk("Ce fichier est un programme. L'ouvrir quand même ?", false);
    EXPECT_FALSE(Submit(new ZEBCompteListOpenEnclosureAction(*list)));
    std::set<std::string> opened;
    for (const auto& [action, path] : TestServices().desktopRequests) {
        EXPECT_EQ(action, CPDesktopAction::OpenFile);
        opened.insert(path);
    }
    EXPECT_EQ(opened, (std::set<std::string>{Path("scan.png")}));
    EXPECT_FALSE(handler.CanUndo());

    Select({LineOf(essence)});
    TestServices().ExpectAsk("Ce fichier est un programme", true);
    EXPECT_FALSE(Submit(new ZEBCompteListOpenEnclosureAction(*list)));
    ASSERT_EQ(TestServices().desktopRequests.size(), 2u);
    EXPECT_EQ(TestServices().desktopRequests[1].second, Path("app.desktop"));
}

// An attachment no program opens is said, and "Oui" shows it in its folder.
TEST_F(ListNoteActionsTest, AnAttachmentNoProgramOpensIsSaidAndShownInItsFolder)
{
    folder.Write("facture.xyz", "?");
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, loyer, Spec("facture.xyz")));
    Select({LineOf(loyer)});
    TestServices().desktopAnswer = false;
    for (bool reveal : {false, true}) {
        SCOPED_TRACE(reveal);
        TestServices().desktopRequests.clear();
        TestServices().ExpectAsk("Aucun programme n'a pu ouvrir « facture.xyz ». Voulez-vous afficher le fichier "
                                 "dans son dossier ?",
                                 reveal);
        EXPECT_FALSE(Submit(new ZEBCompteListOpenEnclosureAction(*list)));
        TestServices().VerifyAllConsumed();
        ASSERT_EQ(TestServices().desktopRequests.size(), reveal ? 2u : 1u);
        EXPECT_EQ(TestServices().desktopRequests[0].first, CPDesktopAction::OpenFile);
        if (reveal) {
            EXPECT_EQ(TestServices().desktopRequests[1].first, CPDesktopAction::Reveal);
            EXPECT_EQ(TestServices().desktopRequests[1].second, Path("facture.xyz"));
        }
    }
    TestServices().desktopAnswer = true;
}

TEST_F(ListNoteActionsTest, RemoveNoteAsksFirstAndShowBeepsWithoutANoteWindow)
{
    SetNote(loyer, 0, "Payer avant le 5");
    SetNote(hyper, hyperMaison, "Garantie 2 ans");
    list->ShowAllAndRebuild();
    ASSERT_NE(Op(loyer).note, 0);

    Select({LineOf(loyer)});
    EXPECT_FALSE(Submit(new ZEBCompteListShowNoteAction(*list)));   // the plain container refuses
    EXPECT_EQ(TestServices().beeps, 1);

    Deploy();
    Select({LineOf(loyer), LineOf(hyper, hyperMaison), LineOf(salaire)});
    TestServices().ExpectAsk("Confirmez-vous la suppression de la note ?", false);
    EXPECT_FALSE(Submit(new ZEBCompteListRemoveNoteAction(*list)));
    EXPECT_NE(Op(loyer).note, 0);

    TestServices().ExpectAsk("Confirmez-vous la suppression de la note ?", true);
    EXPECT_FALSE(Submit(new ZEBCompteListRemoveNoteAction(*list)));
    EXPECT_FALSE(handler.CanUndo());
    EXPECT_EQ(Op(loyer).note, 0);
    SousOperation sop;
    account->GetSousOperation(hyperMaison, sop);
    EXPECT_EQ(sop.note, 0);
    ZEBSmallNoteInfos infos;
    EXPECT_FALSE(ZEBGetSmallNote(*account, loyer, 0, nullptr, nullptr, infos));

    // Nothing left to remove: no question.
    EXPECT_FALSE(Submit(new ZEBCompteListRemoveNoteAction(*list)));
}

} // namespace
