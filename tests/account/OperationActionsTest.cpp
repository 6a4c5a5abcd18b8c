// The operation and sub-operation actions over a real account file, with scripted
// dialogs: one action per command, undone and redone as a whole.
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBCompteAddSsOperationAction.h"
#include "account/actions/ZEBCompteDeleteDetailItemsAction.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "account/actions/ZEBCompteDeleteSousOperationAction.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/actions/ZEBCompteEditSsOperationAction.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "tests/account/ActionTestSupport.h"

namespace {

std::string Text(SInt16 list, SInt16 index) { return PString(list, index).ToUTF8(); }

TEST_F(ActionsTest, MenuTextsOfTheActionsComeFromTheirLists)
{
    UInt32 id = AddOp("Courses", -20);
    UInt32 sid = AddSous(id, -20);
    CPArray_T<DetailItem> items;
    struct Case {
        std::unique_ptr<ZEBCompteAction> action;
        const char* undo;
        const char* redo;
    };
    Case cases[] = {
        {std::make_unique<ZEBCompteAddOperationsAction>(*account, false), "Annuler Nouvelles opérations",
         "Refaire Nouvelles opérations"},
        {std::make_unique<ZEBCompteAddSsOperationAction>(*account, id), "Annuler Nouvelles sous-opérations",
         "Refaire Nouvelles sous-opérations"},
        {std::make_unique<ZEBCompteEditOperationAction>(*account, id, nullptr), "Annuler éditer l'opération",
         "Refaire éditer l'opération"},
        {std::make_unique<ZEBCompteEditSsOperationAction>(*account, id, sid), "Annuler éditer la sous-opération",
         "Refaire éditer la sous-opération"},
        {std::make_unique<ZEBCompteDeleteOperationAction>(*account, id), "Annuler Effacer", "Refaire Effacer"},
        {std::make_unique<ZEBCompteDeleteSousOperationAction>(*account, id, sid), "Annuler Effacer",
         "Refaire Effacer"},
        {std::make_unique<ZEBCompteDeleteDetailItemsAction>(*account, items), "Annuler Effacer", "Refaire Effacer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.action->GetUndoListID(), c.action->GetUndoIndex()), c.undo);
        EXPECT_EQ(Text(c.action->GetRedoListID(), c.action->GetRedoIndex()), c.redo);
    }
}

TEST_F(ActionsTest, ThreeAdditionsThenACancelAreOneUndoableAction)
{
    script.operations = {Enter("Loyer", -700), Enter("Salaire", 2000), Enter("Courses", -54.3), CancelOperation()};
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)));
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Loyer", "Salaire", "Courses"}));
    EXPECT_EQ(account->GetTotal().engage, -700 + 2000 - 54.3);

    CodeLog log('CPTE');
    account->AttachListener(&log);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(account->CountOperations(), 0);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{20, 8, 8, 8, 21}));

    log.codes.clear();
    ASSERT_TRUE(Redo());
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Loyer", "Salaire", "Courses"}));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{20, 6, 6, 6, 21}));
    EXPECT_NEAR(account->GetTotal().engage, -700 + 2000 - 54.3, 1e-9);

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Live().empty());
    log.DetachFromBroadcaster(account.get());
}

TEST_F(ActionsTest, CancellingTheFirstDialogAddsNothingAndKeepsNoAction)
{
    AddOp("Ancienne", 10);
    script.operations = {CancelOperation()};
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, true)));
    EXPECT_EQ(handler.GetAction(), nullptr);
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Ancienne"}));
}

TEST_F(ActionsTest, SecuritiesFlagOfTheAddActionMarksTheNewOperations)
{
    script.operations = {Enter("Achat", -100), CancelOperation()};
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, true)));
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_TRUE(Live()[0].second.isATitre);
}

// The sub-operations button: the sub-operations are entered, each preset to what is
// not yet split, then the operation dialog comes back in modify mode.
TEST_F(ActionsTest, AdditionWithSubOperationsIsUndoneAndRedoneWhole)
{
    script.operations = {
        Enter("Supermarché", -100, true),
        Change([](Operation& op) { SetLabelOf(op, "Supermarché (courses)"); }),
        CancelOperation(),
    };
    script.sousOperations = {Sous(-60, "Alimentation"), Sous(-40, "Maison"), CancelSous()};
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)));
    EXPECT_EQ(script.modes, (std::vector<ZEBEntryMode>{ZEBEntryMode::kNew, ZEBEntryMode::kModify, ZEBEntryMode::kNew}));
    EXPECT_EQ(script.presets, (std::vector<double>{-100, -40, 0}));
    ASSERT_EQ(Live().size(), 1u);
    const Operation added = Live()[0].second;
    EXPECT_EQ(LabelOf(added), "Supermarché (courses)");
    EXPECT_EQ(SousAmounts(added), (std::vector<double>{-60, -40}));
    ExpectConsistent();

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Live().empty());
    ExpectConsistent();

    // One operation again, as it was left, with its sub-operations under it.
    ASSERT_TRUE(Redo());
    ASSERT_EQ(Live().size(), 1u);
    const Operation again = Live()[0].second;
    EXPECT_EQ(LabelOf(again), "Supermarché (courses)");
    EXPECT_NE(+again.header.dataID, +added.header.dataID);
    EXPECT_EQ(SousAmounts(again), (std::vector<double>{-60, -40}));
    ExpectConsistent();

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Live().empty());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Supermarché (courses)"}));
    ExpectConsistent();
}

TEST_F(ActionsTest, EditWithTwoSubOperationsIsOneAction)
{
    const UInt32 id = AddOp("Facture", -90);
    script.operations = {
        Change([](Operation& op) { op.montant = -120; }, true),
        CancelOperation(),
    };
    script.sousOperations = {Sous(-70), Sous(-50), CancelSous()};
    SInt16 navigation = 0;
    script.navigationAnswer = 1;
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, &navigation)));
    EXPECT_EQ(navigation, 1);
    EXPECT_EQ(script.presets, (std::vector<double>{-120, -50, 0}));
    Operation edited = Get(id);
    EXPECT_EQ(+edited.montant, -120);
    EXPECT_EQ(LabelOf(edited), "Facture");   // the cancelled run left nothing
    EXPECT_EQ(SousAmounts(edited), (std::vector<double>{-70, -50}));

    ASSERT_TRUE(Undo());
    Operation before = Get(id);
    EXPECT_EQ(+before.montant, -90);
    EXPECT_TRUE(SousOf(before).empty());
    ExpectConsistent();
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-70, -50}));
    EXPECT_EQ(+Get(id).montant, -120);
    ExpectConsistent();
}

TEST_F(ActionsTest, EditCancelledAtOnceIsNotKept)
{
    const UInt32 id = AddOp("Facture", -90);
    script.operations = {CancelOperation()};
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, nullptr)));
    EXPECT_EQ(LabelOf(Get(id)), "Facture");
}

TEST_F(ActionsTest, RefusedModificationShowsTheAlertAndOpensTheDialogAgain)
{
    const UInt32 id = AddOp("Verrou", -10);
    account->refuseModify = true;
    services.ExpectAlert("Impossible de modifier l'opération Verrou car verrouillée.");
    script.operations = {Change([](Operation& op) { op.montant = -11; }),
                         [](ZEBEntryMode, UInt32, Operation& op, bool&, bool&, CPResID&, ZEBOperationAttachments&) {
                             // the same edited record again
                             EXPECT_EQ(+op.montant, -11);
                             return false;
                         }};
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, nullptr)));
    EXPECT_EQ(+Get(id).montant, -10);
}

TEST_F(ActionsTest, ModificationUndoRedoUndoExchangesTheRecords)
{
    const UInt32 id = AddOp("Essence", -40);
    const UInt32 sid = AddSous(id, -40);
    script.operations = {Change([](Operation& op) { op.montant = -45; })};
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, nullptr)));
    script.sousOperations = {[](ZEBEntryMode mode, const Operation&, SousOperation& sop) {
        EXPECT_EQ(mode, ZEBEntryMode::kModify);
        sop.montant = -45;
        return true;
    }};
    // The edit of the sub-operation replaces the first action.
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteEditSsOperationAction(*account, id, sid)));
    EXPECT_EQ(Get(id).montantSousOp, -45);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        SousOperation sop;
        account->GetSousOperation(sid, sop);
        EXPECT_EQ(sop.montant, -40);
        EXPECT_EQ(Get(id).montantSousOp, -40);
        EXPECT_EQ(+Get(id).montant, -45);   // the first action is gone
        ASSERT_TRUE(Redo());
        account->GetSousOperation(sid, sop);
        EXPECT_EQ(sop.montant, -45);
        ExpectConsistent();
    }
}

TEST_F(ActionsTest, AddedSubOperationsArePresetAndUndoneTogether)
{
    const UInt32 id = AddOp("Travaux", -300, kOpEngage, -50);
    AddSous(id, -100, -20);
    script.sousOperations = {Sous(-150), Sous(-50), CancelSous()};
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddSsOperationAction(*account, id)));
    EXPECT_EQ(script.presets, (std::vector<double>{-200, -50, 0}));
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-100, -150, -50}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-100}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-100, -150, -50}));
    ExpectConsistent();
}

TEST_F(ActionsTest, PresetIsZeroWhenTheSubOperationsCoverTheAmount)
{
    const UInt32 id = AddOp("Partagé", -100);
    AddSous(id, -33.33);
    AddSous(id, -33.33);
    AddSous(id, -33.34);
    script.sousOperations = {CancelSous()};
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteAddSsOperationAction(*account, id)));
    EXPECT_EQ(script.presets, (std::vector<double>{0}));
}

TEST_F(ActionsTest, DeleteWithSubOperationsIsUndoneUnderANewIdAndRedoneByNumber)
{
    const UInt32 id = AddOp("Voyage", -900, kOpPrevu);
    AddSous(id, -500, 0, "Avion");
    AddSous(id, -300, 0, "Hôtel");
    AddSous(id, -100, 0, "Taxi");
    const DataID number = Get(id).header.dataID;

    services.ExpectAsk("Confirmez-vous la suppression d'une ou plusieurs opérations ?", true);
    CodeLog log('CPTE');
    account->AttachListener(&log);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{20, 11, 11, 11, 8, 21}));
    EXPECT_TRUE(Live().empty());

    log.codes.clear();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(log.codes, (std::vector<SInt32>{20, 6, 9, 9, 9, 21}));
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NE(live[0].first, id);
    EXPECT_NE(+live[0].second.header.dataID, number);
    EXPECT_EQ(LabelOf(live[0].second), "Voyage");
    std::vector<std::string> labels;
    for (auto& [sid, sop] : SousOf(live[0].second))
        labels.push_back(LabelOf(sop));
    EXPECT_EQ(labels, (std::vector<std::string>{"Avion", "Hôtel", "Taxi"}));
    EXPECT_EQ(account->GetTotal().prevu, -900);
    ExpectConsistent();

    log.codes.clear();
    ASSERT_TRUE(Redo());
    EXPECT_EQ(log.codes, (std::vector<SInt32>{20, 11, 11, 11, 8, 21}));
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(account->GetTotal().prevu, 0);

    ASSERT_TRUE(Undo());
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(SousAmounts(Live()[0].second), (std::vector<double>{-500, -300, -100}));
    ExpectConsistent();
    log.DetachFromBroadcaster(account.get());
}

TEST_F(ActionsTest, DeleteDeclinedOrRefusedChangesNothing)
{
    const UInt32 id = AddOp("Garde", -5);
    services.ExpectAsk("Confirmez-vous la suppression", false);
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    account->refuseDelete = true;
    services.ExpectAsk("Confirmez-vous la suppression", true);
    services.ExpectAlert("Impossible de supprimer l'opération Garde car verrouillée.");
    CodeLog log('CPTE');
    account->AttachListener(&log);
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{20, 21}));
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Garde"}));
    log.DetachFromBroadcaster(account.get());
}

TEST_F(ActionsTest, DeleteCallsTheTransferCounterpartHook)
{
    struct Hooks : ZEBCompteActionHooks {
        std::vector<UInt32> counterparts;
        void DeleteTransferCounterpart(ZEBCompte&, UInt32 id, const Operation&, bool ask, bool mayOpen,
                                       ZEBCompteAction*) override
        {
            EXPECT_TRUE(ask);
            EXPECT_TRUE(mayOpen);
            counterparts.push_back(id);
        }
    } hooks;
    ZEBSetCompteActionHooks(&hooks);
    const UInt32 id = AddOp("Virement", -50);
    services.ExpectAsk("Confirmez-vous", true);
    EXPECT_TRUE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*account, id)));
    ZEBSetCompteActionHooks(nullptr);
    EXPECT_EQ(hooks.counterparts, (std::vector<UInt32>{id}));
}

TEST_F(ActionsTest, DeletedSubOperationComesBack)
{
    const UInt32 id = AddOp("Courses", -80);
    AddSous(id, -50);
    const UInt32 sid = AddSous(id, -30);
    services.ExpectAsk("Confirmez-vous", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteSousOperationAction(*account, id, sid)));
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-50}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-50, -30}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{-50}));
    ExpectConsistent();
}

// A selection holding an operation and one of its own sub-operations: the
// sub-operation goes in the first pass, the operation with the others in the second,
// and one undo brings back all of them under the operation.
TEST_F(ActionsTest, DetailSelectionOfAnOperationAndItsSubOperation)
{
    const UInt32 id = AddOp("Pharmacie", -60);
    const UInt32 first = AddSous(id, -10, 0, "a");
    AddSous(id, -20, 0, "b");
    AddSous(id, -30, 0, "c");
    const UInt32 other = AddOp("Boulangerie", -4);
    const UInt32 otherSub = AddSous(other, -4, 0, "pain");
    CPArray_T<DetailItem> items;
    items.AddItem({5, account.get(), id, first});
    items.AddItem({3, account.get(), id, 0});
    items.AddItem({6, account.get(), other, otherSub});
    items.AddItem({1, account.get(), 0, 0});   // a line that is no operation
    items.AddItem({3, account.get(), id, 0});  // the same operation twice
    services.ExpectAsk("Confirmez-vous", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteDetailItemsAction(*account, items)));
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Boulangerie"}));
    EXPECT_TRUE(SousOf(Get(other)).empty());

    // The operation comes back at the end of the file.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Boulangerie", "Pharmacie"}));
    std::vector<std::string> labels;
    for (auto& [sid, sop] : SousOf(Live()[1].second))
        labels.push_back(LabelOf(sop));
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SousAmounts(Get(other)), (std::vector<double>{-4}));
    ExpectConsistent();

    ASSERT_TRUE(Redo());
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Boulangerie"}));
    ExpectConsistent();
}

TEST_F(ActionsTest, AttachmentsAndTransfersGoThroughTheHooks)
{
    struct Hooks : ZEBCompteActionHooks {
        std::vector<DataID> saved;
        int tempDeleted = 0;
        int propagated = 0;
        bool SaveAttachments(ZEBCompte&, DataID number, const ZEBOperationAttachments& a) override
        {
            EXPECT_TRUE(a.any);
            saved.push_back(number);
            return true;
        }
        void DeleteAttachmentTempFiles(ZEBCompte&, const ZEBOperationAttachments&) override { ++tempDeleted; }
        bool PropagateTransfer(ZEBCompte&, UInt32, Operation& op, bool negate, bool convert, bool ask,
                               bool mayOpen, ZEBCompteAction*) override
        {
            EXPECT_TRUE(negate && !convert && ask && mayOpen);
            ++propagated;
            op.virementKey = 77;   // the counterpart's key, to be written again
            return true;
        }
    } hooks;
    ZEBSetCompteActionHooks(&hooks);
    script.operations = {
        [](ZEBEntryMode, UInt32, Operation& op, bool&, bool&, CPResID&, ZEBOperationAttachments& a) {
            SetLabelOf(op, "Ticket");
            op.montant = -12;
            a.any = a.hasPicture = true;
            return true;
        },
        CancelOperation(),
    };
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)));
    ZEBSetCompteActionHooks(nullptr);
    ASSERT_EQ(Live().size(), 1u);
    const Operation op = Live()[0].second;
    EXPECT_EQ(hooks.saved, (std::vector<DataID>{op.header.dataID}));
    EXPECT_EQ(hooks.tempDeleted, 1);
    EXPECT_EQ(hooks.propagated, 1);
    EXPECT_EQ(op.virementKey, 77);
    EXPECT_EQ(LabelOf(op), "Ticket");
}

TEST_F(ActionsTest, WithoutDialogsNothingHappens)
{
    ZEBOperationEntry::SetMaker(nullptr);
    ZEBSsOperationEntry::SetMaker(nullptr);
    const UInt32 id = AddOp("Seule", 1);
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)));
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteEditOperationAction(*account, id, nullptr)));
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteAddSsOperationAction(*account, id)));
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Seule"}));
}

} // namespace
