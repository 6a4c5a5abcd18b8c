// The journal of an account action: its entries, the follow-up of automatic
// operations, what deleted operations take with them, and the extras.
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/actions/ZEBCompteRemiseChange.h"
#include "storage/CPAliasResourceSet.h"
#include "tests/account/ActionTestSupport.h"

namespace {

class JournalTest : public ActionsTest {
protected:
    CPResID AddAuto(const char* name, const char* amount)
    {
        auto* autos = account->GetOpAutos();
        OperationAuto rec;
        OperationAuto::Init(rec, 0);
        CPSetPString(rec.montant, amount);
        const CPResID id = autos->UniqueID();
        PString text(name);
        autos->AddRecord(id, text, rec, nullptr);
        return id;
    }
    OperationAuto ReadAuto(CPResID id)
    {
        OperationAuto rec;
        account->GetOpAutos()->ReadRecord(id, rec);
        return rec;
    }
    UInt32 AddGenerated(const char* label, double amount, CPResID autoId, OpStatus status)
    {
        Operation op = MakeOperation(label, amount, status);
        op.automatique = autoId;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // Edits the operation's amount through the edit action.
    void EditAmount(UInt32 id, double amount)
    {
        script.operations = {Change([amount](Operation& op) { op.montant = amount; })};
        ASSERT_TRUE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, nullptr)));
    }

    // A small note of three records under id, and the operation or sub-operation
    // naming it.
    void AddNote(CPResID id, const std::string& text)
    {
        PString name("Note");
        account->GetSmallNotesText()->Add(id, name, text.data(), SInt32(text.size()), nullptr);
        const std::string style = "\x01\x02\x03";
        account->GetSmallNotesStyle()->Add(id, name, style.data(), SInt32(style.size()), nullptr);
        ZEBSmallNoteInfos infos;
        infos.color = 0x00FF00;
        account->GetSmallNotesInfos()->AddRecord(id, name, infos, nullptr);
    }
    std::string NoteText(CPResID id)
    {
        Handle h = nullptr;
        if (!account->GetSmallNotesText()->ReadHandle(id, &h))
            return "<none>";
        std::string text(*h, GetHandleSize(h));
        DisposeHandle(h);
        return text;
    }
    bool HasWholeNote(CPResID id)
    {
        return account->GetSmallNotesText()->Exists(id) && account->GetSmallNotesStyle()->Exists(id) &&
               account->GetSmallNotesInfos()->Exists(id);
    }
    CPResID AddEnclosure(const std::string& fileName)
    {
        folder.Write(fileName, "contenu");
        CPFileSpec base = Spec();
        ResID id = 0;
        EXPECT_TRUE(AddFileReference(&base, folder.Spec(fileName), *account->GetFileReferenceStorage(), id,
                                     account->GetFileReferenceVersion()));
        return id;
    }
    std::string EnclosurePath(CPResID id)
    {
        CPFileSpec base = Spec();
        CPFileSpec found;
        if (!ResolveFileReference(*account->GetFileReferenceStorage(), id, false, nullptr, nullptr, 0, &base, found,
                                  account->GetFileReferenceVersion()))
            return "<none>";
        return StringWithFileSpec(found);
    }
};

TEST_F(JournalTest, ChangedAmountOfAGeneratedOperationFollowsTheAutomaticOperation)
{
    const CPResID autoId = AddAuto("Loyer", "500");
    const UInt32 id = AddGenerated("Loyer janvier", -500, autoId, kOpEngage);
    const UInt32 planned = AddGenerated("Loyer février", -500, autoId, kOpPrevu);
    const UInt32 reconciled = AddGenerated("Loyer décembre", -500, autoId, kOpPointe);
    const UInt32 unrelated = AddOp("Autre", -500, kOpPrevu);

    services.ExpectAsk("Modifier le montant de l'opération automatique Loyer ?", true);
    services.ExpectAsk("Modifier le montant des opérations générées par Loyer et non pointées ?", true);
    EditAmount(id, -1234.5);
    EXPECT_EQ(+Get(id).montant, -1234.5);
    EXPECT_EQ(+Get(planned).montant, -1234.5);
    EXPECT_EQ(+Get(reconciled).montant, -500);
    EXPECT_EQ(+Get(unrelated).montant, -500);
    OperationAuto rec = ReadAuto(autoId);
    EXPECT_EQ(PString(rec.montant).ToUTF8(), "1 234,50");
    EXPECT_EQ(rec.debCred, 0);

    // One undo: the operations and the automatic operation's amount.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(+Get(id).montant, -500);
    EXPECT_EQ(+Get(planned).montant, -500);
    EXPECT_EQ(PString(ReadAuto(autoId).montant).ToUTF8(), "500");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(+Get(planned).montant, -1234.5);
    EXPECT_EQ(PString(ReadAuto(autoId).montant).ToUTF8(), "1 234,50");
}

TEST_F(JournalTest, SecondQuestionIsAskedAfterANo)
{
    const CPResID autoId = AddAuto("Abonnement", "20");
    const UInt32 id = AddGenerated("Abonnement", -20, autoId, kOpEngage);
    const UInt32 next = AddGenerated("Abonnement", -20, autoId, kOpPrevu);
    services.ExpectAsk("Modifier le montant de l'opération automatique Abonnement ?", false);
    services.ExpectAsk("Modifier le montant des opérations générées par Abonnement et non pointées ?", false);
    EditAmount(id, 25);
    EXPECT_EQ(+Get(next).montant, -20);
    OperationAuto rec = ReadAuto(autoId);
    EXPECT_EQ(PString(rec.montant).ToUTF8(), "20");
    EXPECT_EQ(handler.GetAction() != nullptr, true);
    auto* action = static_cast<ZEBCompteAction*>(handler.GetAction());
    ASSERT_EQ(action->CountItems(), 1u);
    EXPECT_EQ(action->GetItem(1).kind, kZEBActionOperationModified);
}

TEST_F(JournalTest, NoQuestionWhenTheAmountStaysOrTheAutomaticOperationIsGone)
{
    const CPResID autoId = AddAuto("Assurance", "30");
    const UInt32 id = AddGenerated("Assurance", -30, autoId, kOpEngage);
    script.operations = {Change([](Operation& op) { SetLabelOf(op, "Assurance auto"); })};
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, nullptr)));

    account->GetOpAutos()->Remove(autoId);   // clears the link of its operations
    Operation stale = Get(id);
    stale.automatique = autoId;   // a link left over, as an older file may hold
    account->ModifyOperation(id, stale);
    ScriptAction action(*account, [&](ScriptAction& self) {
        Operation op = Get(id);
        op.montant = -31;
        self.ModifyOperation(id, op, true);
        EXPECT_EQ(op.automatique, 0);   // the caller's record loses the link
        return true;
    });
    EXPECT_TRUE(action.Do());
    EXPECT_EQ(Get(id).automatique, autoId);   // the stored one keeps it
}

TEST_F(JournalTest, DeleteJournalsSubOperationsFirstWithTheParentFlag)
{
    const UInt32 id = AddOp("Parent", -30);
    AddSous(id, -10);
    AddSous(id, -20);
    ScriptAction action(*account, [&](ScriptAction& self) {
        self.DeleteOperation(id);
        self.DeleteOperation(id);   // already deleted: nothing more
        return true;
    });
    ASSERT_TRUE(action.Do());
    ASSERT_EQ(action.CountItems(), 3u);
    EXPECT_EQ(action.GetItem(1).kind, kZEBActionSousOperationDeleted);
    EXPECT_TRUE(action.GetItem(1).parentInAction);
    EXPECT_EQ(action.GetItem(2).kind, kZEBActionSousOperationDeleted);
    EXPECT_EQ(action.GetItem(3).kind, kZEBActionOperationDeleted);
    EXPECT_EQ(action.GetItem(3).operationId, id);
    ASSERT_TRUE(action.Undo());
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(SousAmounts(Live()[0].second), (std::vector<double>{-10, -20}));
    // The entries follow the operation to its new id.
    EXPECT_EQ(action.GetItem(1).operationId, Live()[0].first);
    EXPECT_EQ(action.GetItem(3).operationId, Live()[0].first);
    ExpectConsistent();
}

TEST_F(JournalTest, RefusalsThrowTheirTextAndLeaveNoEntry)
{
    const UInt32 id = AddOp("Bloquée", -1);
    account->refuseAdd = account->refuseModify = account->refuseDelete = true;
    ScriptAction action(*account, [](ScriptAction&) { return true; });
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] {
             Operation op = MakeOperation("Nouvelle", 5, kOpPrevu);
             UInt32 out = 0;
             action.AddOperation(op, out);
         },
         "Impossible d'ajouter l'opération Nouvelle à une date antérieure à la date de verrouillage."},
        {[&] {
             Operation op = Get(id);
             op.montant = -2;
             action.ModifyOperation(id, op, true);
         },
         "Impossible de modifier l'opération Bloquée car verrouillée."},
        {[&] { action.DeleteOperation(id); }, "Impossible de supprimer l'opération Bloquée car verrouillée."},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no refusal for " << c.message;
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 1);
            EXPECT_EQ(e.GetMessage().ToUTF8(), c.message);
        }
    }
    EXPECT_EQ(action.CountItems(), 0u);
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Bloquée"}));

    services.ExpectAlert("Impossible d'ajouter l'opération Bloquée à une date antérieure");
    EXPECT_FALSE(action.CheckCanAdd(Get(id), true));
    EXPECT_FALSE(action.CheckCanDelete(Get(id), false));
}

// What the account deletes with an operation (its small note and its enclosure) comes
// back with it on undo, and goes again on redo.
TEST_F(JournalTest, UndoOfADeleteBringsBackNotesAndEnclosures)
{
    const UInt32 id = AddOp("Garage", -250);
    Operation op = Get(id);
    AddNote(5, "Vidange et pneus");
    op.note = 5;
    op.pj = AddEnclosure("facture.pdf");
    account->ModifyOperation(id, op);
    const UInt32 sid = AddSous(id, -250);
    SousOperation sop;
    account->GetSousOperation(sid, sop);
    AddNote(6, "Pneus");
    sop.note = 6;
    account->ModifySousOperation(id, sop, sid);
    const CPResID pj = op.pj;
    const std::string enclosure = EnclosurePath(pj);
    ASSERT_EQ(enclosure, folder.Path("facture.pdf"));

    services.ExpectAsk("Confirmez-vous", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    EXPECT_FALSE(account->GetSmallNotesText()->Exists(5));
    EXPECT_FALSE(account->GetSmallNotesText()->Exists(6));
    EXPECT_EQ(EnclosurePath(pj), "<none>");

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        ASSERT_EQ(Live().size(), 1u);
        const Operation back = Live()[0].second;
        EXPECT_EQ(back.note, 5);
        EXPECT_TRUE(HasWholeNote(5));
        EXPECT_EQ(NoteText(5), "Vidange et pneus");
        EXPECT_EQ(back.pj, pj);
        EXPECT_EQ(EnclosurePath(back.pj), enclosure);
        auto subs = SousOf(back);
        ASSERT_EQ(subs.size(), 1u);
        EXPECT_EQ(subs[0].second.note, 6);
        EXPECT_EQ(NoteText(6), "Pneus");

        ASSERT_TRUE(Redo());
        EXPECT_TRUE(Live().empty());
        EXPECT_FALSE(account->GetSmallNotesText()->Exists(5));
        EXPECT_EQ(EnclosurePath(pj), "<none>");
    }
}

TEST_F(JournalTest, NoteWhoseIdWasTakenComesBackUnderANewId)
{
    const UInt32 id = AddOp("Dentiste", -80);
    Operation op = Get(id);
    AddNote(9, "Détartrage");
    op.note = 9;
    account->ModifyOperation(id, op);
    services.ExpectAsk("Confirmez-vous", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    AddNote(9, "Une autre note");   // meanwhile, another note took the id

    ASSERT_TRUE(Undo());
    ASSERT_EQ(Live().size(), 1u);
    const CPResID note = Live()[0].second.note;
    EXPECT_NE(note, 9);
    EXPECT_TRUE(HasWholeNote(note));
    EXPECT_EQ(NoteText(note), "Détartrage");
    EXPECT_EQ(NoteText(9), "Une autre note");
}

TEST_F(JournalTest, AttachmentsFollowTheNewNumber)
{
    struct Hooks : ZEBCompteActionHooks {
        std::vector<std::pair<DataID, DataID>> moves;
        void MoveAttachments(ZEBCompte&, DataID from, DataID to) override { moves.emplace_back(from, to); }
    } hooks;
    ZEBSetCompteActionHooks(&hooks);
    const UInt32 id = AddOp("Restaurant", -45);
    const DataID number = Get(id).header.dataID;
    services.ExpectAsk("Confirmez-vous", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    ASSERT_TRUE(Undo());
    ZEBSetCompteActionHooks(nullptr);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(hooks.moves, (std::vector<std::pair<DataID, DataID>>{{number, +Live()[0].second.header.dataID}}));
}

TEST_F(JournalTest, RemittanceSettingsChangeIsUndoable)
{
    RemiseInfos old;
    account->GetRemiseInfos(old);
    RemiseInfos infos;
    CPSetPString(infos.no, "R0042");
    infos.group = true;
    CodeLog log('CPTE');
    account->AttachListener(&log);
    ScriptAction* action = new ScriptAction(*account, [&](ScriptAction& self) {
        self.AddRemiseChange(infos);
        return true;
    });
    ASSERT_TRUE(handler.SubmitAction(action));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{13}));
    RemiseInfos now;
    account->GetRemiseInfos(now);
    EXPECT_EQ(PString(now.no).ToUTF8(), "R0042");
    ASSERT_EQ(action->CountItems(), 1u);
    EXPECT_EQ(action->GetItem(1).kind, kZEBActionExtra);
    EXPECT_EQ(action->GetItem(1).operationId, 0u);

    ASSERT_TRUE(Undo());
    account->GetRemiseInfos(now);
    EXPECT_EQ(PString(now.no).ToUTF8(), PString(old.no).ToUTF8());
    EXPECT_EQ(now.group, old.group);
    ASSERT_TRUE(Redo());
    account->GetRemiseInfos(now);
    EXPECT_EQ(PString(now.no).ToUTF8(), "R0042");
    EXPECT_EQ(log.codes, (std::vector<SInt32>{13, 20, 13, 21, 20, 13, 21}));
    log.DetachFromBroadcaster(account.get());
}

TEST_F(JournalTest, ExtrasAreDeletedWithTheAction)
{
    struct Extra : ZEBCompteActionExtra {
        Extra(ZEBCompte& account, int& alive) : ZEBCompteActionExtra(account), mAlive(alive) { ++mAlive; }
        ~Extra() override { --mAlive; }
        void Undo() override {}
        void Redo() override {}
        int& mAlive;
    };
    int alive = 0;
    {
        ScriptAction action(*account, [](ScriptAction&) { return true; });
        action.AddExtra(new Extra(*account, alive));
        action.AddExtra(new Extra(*account, alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
