// Transfers between two real account files: counterparts in an open destination,
// pending events posted to a closed one and applied at its next opening, and the
// deletions that follow the source.
#include <filesystem>
#include <set>

#include "account/ZEBCompteTransfers.h"
#include "account/ZEBOpenEvent.h"
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBCompteDeleteDetailItemsAction.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "tests/account/ActionTestSupport.h"

namespace {

const char* kDest = "Destination.zebcompte";

class TransfersTest : public ActionsTest {
protected:
    std::unique_ptr<ZEB3Compte> dest;
    ResID destId = 0;

    TransfersTest()
    {
        dest = Create(kDest);
        destId = AddTarget(Spec(kDest), "Épargne");
    }

    ResID AddTarget(const CPFileSpec& file, const char* name)
    {
        ResID alias = 0;
        EXPECT_TRUE(account->AddFileReference(file, alias));
        CompteTarget target;
        target.aliasID = alias;
        ZEBCompteTargetsSet* targets = account->GetTargets();
        const ResID id = targets->UniqueID();
        PString text = PString::FromUTF8(name);
        targets->Add(id, text, &target, sizeof target, nullptr);
        return id;
    }
    UInt32 AddTransfer(const char* label, double amount, OpStatus status = kOpEngage)
    {
        Operation op = MakeOperation(label, amount, status);
        op.virementId = destId;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // Propagates without questions and stores the new key, as the actions do.
    Operation Propagate(UInt32 id, bool convert = false, bool mayOpen = false)
    {
        Operation op = Get(id);
        if (ZEBPropagateTransfer(*account, id, op, true, convert, false, mayOpen))
            account->ModifyOperation(id, op);
        return Get(id);
    }
    std::vector<std::pair<UInt32, Operation>> DestLive(ZEBCompte& d)
    {
        std::vector<std::pair<UInt32, Operation>> all;
        Operation op;
        UInt32 id = 0;
        for (bool more = d.FirstOperation(op, id); more; more = d.NextOperation(op, id))
            all.emplace_back(id, op);
        return all;
    }
    std::vector<std::string> EventNames(ZEBCompte& d)
    {
        std::vector<std::string> names;
        CPResourceSet* events = d.GetEvents();
        for (SInt16 i = 1; i <= events->Count(); ++i) {
            Str255 name;
            events->GetName(events->IdAt(i, false), name);
            names.push_back(PString(name).ToUTF8());
        }
        return names;
    }
    std::vector<SousOperation> SousOf(ZEBCompte& d, UInt32 id)
    {
        Operation op;
        d.GetOperation(id, op);
        std::vector<SousOperation> all;
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool more = d.FirstSousOperationOf(op, sop, sousId); more; more = d.NextSousOperationOf(op, sop, sousId))
            all.push_back(sop);
        return all;
    }
};

TEST_F(TransfersTest, CounterpartInSameCurrencyIsNegatedAndKeyed)
{
    const UInt32 id = AddTransfer("Virement", -100);
    const Operation source = Propagate(id);
    ASSERT_NE(source.virementKey, 0);
    auto ops = DestLive(*dest);
    ASSERT_EQ(ops.size(), 1u);
    const Operation counterpart = ops[0].second;
    EXPECT_DOUBLE_EQ(counterpart.montant, 100);
    EXPECT_EQ(counterpart.virementTargetKey, source.virementKey);
    EXPECT_EQ(counterpart.virementId, 0);
    EXPECT_EQ(counterpart.deviseOrigine, 0u);
    EXPECT_DOUBLE_EQ(counterpart.montantOrigine, 0);
    EXPECT_EQ(PString(counterpart.libelle).ToUTF8(), "Virement");
}

TEST_F(TransfersTest, CounterpartInOtherCurrencyIsConvertedWithOrigin)
{
    group.factors['USD '] = 0.5;   // 1 USD = 0.5 EUR
    dest->SetCurrency('USD ');
    const UInt32 id = AddTransfer("Virement", -100);
    Propagate(id);
    auto ops = DestLive(*dest);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].second.montant, 200);
    EXPECT_EQ(ops[0].second.deviseOrigine, DeviseCode('EUR '));
    EXPECT_DOUBLE_EQ(ops[0].second.montantOrigine, 100);
}

TEST_F(TransfersTest, SubOperationsAndRecordsFollowTheCounterpart)
{
    ZEBCompteCategoriesSet* categories = account->GetCategories();
    const ResID cat = categories->UniqueID();
    PString name = PString::FromUTF8("Loyer");
    Categorie record;
    categories->Add(cat, name, &record, sizeof record, nullptr);
    Operation op = MakeOperation("Partage", -60, kOpEngage);
    op.virementId = destId;
    op.categorie = cat;
    UInt32 id = 0;
    account->AddOperation(op, id);
    AddSous(id, -40, 0, "Un");
    AddSous(id, -20, 0, "Deux");
    Propagate(id);
    auto ops = DestLive(*dest);
    ASSERT_EQ(ops.size(), 1u);
    const ResID mapped = ops[0].second.categorie;
    ASSERT_NE(mapped, 0);
    Str255 mappedName;
    dest->GetCategories()->GetName(mapped, mappedName);
    EXPECT_EQ(PString(mappedName).ToUTF8(), "Loyer");
    auto sous = SousOf(*dest, ops[0].first);
    ASSERT_EQ(sous.size(), 2u);
    EXPECT_DOUBLE_EQ(sous[0].montant, 40);
    EXPECT_DOUBLE_EQ(sous[1].montant, 20);
    EXPECT_EQ(sous[1].deviseOrigine, 0u);
}

TEST_F(TransfersTest, CounterpartStatusOnUpdate)
{
    struct Case {
        OpStatus source, counterpart, expected;
    } cases[] = {
        {kOpEngage, kOpPointe, kOpPointe},
        {kOpPointe, kOpPrevu, kOpPrevu},
        {kOpPointe, kOpPointe, kOpEngage},
        {kOpEngage, kOpPrevu, kOpEngage},
    };
    for (const Case& c : cases) {
        const UInt32 id = AddTransfer("Statut", -10, kOpEngage);
        Operation source = Propagate(id);
        UInt32 cid = 0;
        Operation counterpart;
        ASSERT_TRUE(ZEBFindOperationByTransferKey(*dest, source.virementKey, cid, counterpart));
        counterpart.status = c.counterpart;
        dest->ModifyOperation(cid, counterpart);
        source.status = c.source;
        source.montant = -15;
        account->ModifyOperation(id, source);
        services.ExpectAsk("Mettre à jour l'opération “Statut”", true);
        Operation edited = Get(id);
        EXPECT_FALSE(ZEBPropagateTransfer(*account, id, edited, true, false, true, false));
        dest->GetOperation(cid, counterpart);
        EXPECT_EQ(counterpart.status, c.expected) << int(c.source) << "/" << int(c.counterpart);
        EXPECT_DOUBLE_EQ(counterpart.montant, 15);
    }
}

TEST_F(TransfersTest, CommittingCommitsOnlyAPlannedCounterpart)
{
    const UInt32 id = AddTransfer("Prévu", -10, kOpPrevu);
    Operation source = Propagate(id);
    UInt32 cid = 0;
    Operation counterpart;
    ASSERT_TRUE(ZEBFindOperationByTransferKey(*dest, source.virementKey, cid, counterpart));
    EXPECT_EQ(counterpart.status, kOpPrevu);
    Propagate(id, true);
    dest->GetOperation(cid, counterpart);
    EXPECT_EQ(counterpart.status, kOpEngage);
    // A committed counterpart is left as it is, without a question.
    Operation again = Get(id);
    EXPECT_FALSE(ZEBPropagateTransfer(*account, id, again, true, true, true, false));
}

TEST_F(TransfersTest, RefusedCreationKeepsTheFormerKey)
{
    const UInt32 id = AddTransfer("Refus", -10);
    services.ExpectAsk("Créer l'opération “Refus”", false);
    Operation op = Get(id);
    EXPECT_FALSE(ZEBPropagateTransfer(*account, id, op, true, false, true, false));
    EXPECT_EQ(op.virementKey, 0);
    EXPECT_TRUE(DestLive(*dest).empty());
}

TEST_F(TransfersTest, DeletingKeepsAReconciledCounterpart)
{
    const UInt32 id = AddTransfer("Pointé", -10);
    Operation source = Propagate(id);
    UInt32 cid = 0;
    Operation counterpart;
    ASSERT_TRUE(ZEBFindOperationByTransferKey(*dest, source.virementKey, cid, counterpart));
    counterpart.status = kOpPointe;
    dest->ModifyOperation(cid, counterpart);
    EXPECT_FALSE(ZEBDeleteTransferCounterpart(*account, source, true, false));
    EXPECT_EQ(DestLive(*dest).size(), 1u);

    counterpart.status = kOpEngage;
    dest->ModifyOperation(cid, counterpart);
    services.ExpectAsk("Supprimer l'opération “Pointé”", true);
    EXPECT_TRUE(ZEBDeleteTransferCounterpart(*account, source, true, false));
    EXPECT_TRUE(DestLive(*dest).empty());
}

TEST_F(TransfersTest, DeletingFromDetailItemsDeletesTheCounterpart)
{
    const UInt32 id = AddTransfer("Détail", -10);
    Propagate(id);
    ASSERT_EQ(DestLive(*dest).size(), 1u);
    CPArray_T<DetailItem> items{5};
    DetailItem item;
    item.kind = 3;
    item.account = account.get();
    item.operationId = id;
    items.AddItem(item);
    services.ExpectAsk("", true);   // the deletion itself
    services.ExpectAsk("Supprimer l'opération “Détail”", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteDetailItemsAction(*account, items)));
    EXPECT_TRUE(DestLive(*dest).empty());
}

TEST_F(TransfersTest, KeysAreRandomAndUnusedInBothAccounts)
{
    std::set<SInt32> keys;
    for (int i = 0; i < 50; ++i) {
        const SInt32 key = ZEBNewTransferKey(*account, dest.get());
        EXPECT_GT(key, 0);
        keys.insert(key);
        Operation used = MakeOperation("Clé", 1, kOpEngage);
        used.virementTargetKey = key;
        UInt32 usedId = 0;
        dest->AddOperation(used, usedId);
    }
    EXPECT_EQ(keys.size(), 50u);
    UInt32 found = 0;
    Operation op;
    EXPECT_FALSE(ZEBFindOperationByTransferKey(*dest, 0, found, op));
}

TEST_F(TransfersTest, ClosedDestinationReceivesACreationEventAppliedWithItsSubOperations)
{
    dest.reset();
    const UInt32 id = AddTransfer("Loin", -30);
    AddSous(id, -10, 0, "A");
    AddSous(id, -20, 0, "B");
    const Operation source = Propagate(id);
    ASSERT_NE(source.virementKey, 0);

    std::unique_ptr<ZEB3Compte> reopened = Reopen(kDest);
    const std::string expected = "A" + std::to_string(source.virementKey);
    ASSERT_EQ(EventNames(*reopened), std::vector<std::string>{expected});
    const ResID eventId = reopened->GetEvents()->IdAt(1, false);
    SInt16 subkind = 0;
    SInt32 key = 0;
    Operation listed;
    ASSERT_TRUE(ZEBReadTransferEvent(*reopened, eventId, subkind, key, listed));
    EXPECT_EQ(subkind, kZEBTransferEventCreate);
    EXPECT_EQ(key, source.virementKey);
    EXPECT_DOUBLE_EQ(listed.montant, 30);

    ZEBApplyTransferEvent(*reopened, eventId);
    EXPECT_TRUE(EventNames(*reopened).empty());
    auto ops = DestLive(*reopened);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].second.virementTargetKey, source.virementKey);
    EXPECT_DOUBLE_EQ(ops[0].second.montant, 30);
    EXPECT_EQ(PString(ops[0].second.libelle).ToUTF8(), "Loin");
    auto sous = SousOf(*reopened, ops[0].first);
    ASSERT_EQ(sous.size(), 2u);
    EXPECT_DOUBLE_EQ(sous[0].montant, 10);
    EXPECT_DOUBLE_EQ(sous[1].montant, 20);
    EXPECT_EQ(PString(sous[1].libelle).ToUTF8(), "B");
}

TEST_F(TransfersTest, AppliedDeleteEventKeepsAReconciledCounterpart)
{
    const UInt32 id = AddTransfer("Gardé", -10);
    Operation source = Propagate(id);
    const UInt32 other = AddTransfer("Parti", -5);
    Operation second = Propagate(other);
    UInt32 cid = 0;
    Operation counterpart;
    ASSERT_TRUE(ZEBFindOperationByTransferKey(*dest, source.virementKey, cid, counterpart));
    counterpart.status = kOpPointe;
    dest->ModifyOperation(cid, counterpart);
    dest.reset();

    EXPECT_TRUE(ZEBDeleteTransferCounterpart(*account, source, false, false));
    EXPECT_TRUE(ZEBDeleteTransferCounterpart(*account, second, false, false));
    std::unique_ptr<ZEB3Compte> reopened = Reopen(kDest);
    ASSERT_EQ(EventNames(*reopened).size(), 2u);
    while (reopened->GetEvents()->Count() > 0)
        ZEBApplyTransferEvent(*reopened, reopened->GetEvents()->IdAt(1, false));
    auto ops = DestLive(*reopened);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].second.virementTargetKey, source.virementKey);
}

TEST_F(TransfersTest, ModifyAndCommitEventsUpdateTheCounterpart)
{
    const UInt32 id = AddTransfer("Suivi", -10, kOpPrevu);
    Operation source = Propagate(id);
    dest.reset();
    source.montant = -25;
    account->ModifyOperation(id, source);
    EXPECT_FALSE(ZEBPropagateTransfer(*account, id, source, true, false, false, false));
    EXPECT_FALSE(ZEBPropagateTransfer(*account, id, source, true, true, false, false));
    std::unique_ptr<ZEB3Compte> reopened = Reopen(kDest);
    const std::string key = std::to_string(source.virementKey);
    EXPECT_EQ(EventNames(*reopened), (std::vector<std::string>{"M" + key, "C" + key}));
    while (reopened->GetEvents()->Count() > 0)
        ZEBApplyTransferEvent(*reopened, reopened->GetEvents()->IdAt(1, false));
    auto ops = DestLive(*reopened);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].second.montant, 25);
    EXPECT_EQ(ops[0].second.status, kOpEngage);
}

TEST_F(TransfersTest, MissingCounterpartEventIsDropped)
{
    dest.reset();
    Operation ghost = MakeOperation("Fantôme", -1, kOpEngage);
    ghost.virementId = destId;
    ghost.virementKey = 12345;
    ZEBPostTransferEvent(*account, Spec(kDest), 'M', ghost, true);
    std::unique_ptr<ZEB3Compte> reopened = Reopen(kDest);
    ASSERT_EQ(EventNames(*reopened), std::vector<std::string>{"M12345"});
    ZEBApplyTransferEvent(*reopened, reopened->GetEvents()->IdAt(1, false));
    EXPECT_TRUE(EventNames(*reopened).empty());
    EXPECT_TRUE(DestLive(*reopened).empty());
}

TEST_F(TransfersTest, DestinationThatIsNoAccountIsNeverOpenedNorWritten)
{
    folder.Write("Notes.txt", "pas un compte");
    destId = AddTarget(Spec("Notes.txt"), "Faux");
    const UInt32 id = AddTransfer("Faux", -10);
    Operation op = Get(id);
    EXPECT_FALSE(ZEBPropagateTransfer(*account, id, op, true, false, false, true));
    EXPECT_EQ(op.virementKey, 0);
    EXPECT_EQ(FileBytes("Notes.txt"), "pas un compte");
    EXPECT_FALSE(std::filesystem::exists(Path("Notes.txt.rsrc")));
    EXPECT_FALSE(ZEBDeleteTransferCounterpart(*account, op, false, true));
}

TEST_F(TransfersTest, ClosedDestinationOpenedWhenAllowed)
{
    dest.reset();
    const UInt32 id = AddTransfer("Ouvert", -10);
    Propagate(id, false, true);
    ZEBCompte* opened = nullptr;
    ASSERT_TRUE(container.FindOpenAccountByFile(Spec(kDest), opened));
    EXPECT_EQ(DestLive(*opened).size(), 1u);
    EXPECT_TRUE(EventNames(*opened).empty());
    container.CloseAccount(opened);
}

OperationAuto MakeAuto(const char* label, const char* amount, ResID destination)
{
    OperationAuto record;
    OperationAuto::Init(record, 0);
    PString text = PString::FromUTF8(label);
    text.CopyTo(record.libelle);
    PString::FromUTF8(amount).CopyTo(record.montant);
    record.debCred = 0;
    record.virement = destination;
    return record;
}

TEST_F(TransfersTest, LinkedAutomaticOperationFollowsItsSource)
{
    const PString name = PString::FromUTF8("Épargne mensuelle");
    OperationAuto source = MakeAuto("Épargne", "50", destId);
    services.ExpectAsk("Créer l'opération automatique “Épargne mensuelle”", true);
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, nullptr, source, true, false));
    ASSERT_NE(source.virementDestID, 0);
    auto* autos = dest->GetOpAutos();
    OperationAuto linked;
    autos->Read(source.virementDestID, &linked, sizeof linked);
    EXPECT_EQ(PString(linked.libelle).ToUTF8(), "Épargne");
    EXPECT_EQ(linked.debCred, 1);
    EXPECT_EQ(linked.virement, 0);

    // A new label reaches the linked record while it still holds the former one.
    OperationAuto edited = source;
    PString::FromUTF8("Épargne logement").CopyTo(edited.libelle);
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, &source, edited, false, false));
    autos->Read(source.virementDestID, &linked, sizeof linked);
    EXPECT_EQ(PString(linked.libelle).ToUTF8(), "Épargne logement");

    // A label changed in the destination stays.
    PString::FromUTF8("Le mien").CopyTo(linked.libelle);
    autos->Write(source.virementDestID, &linked, sizeof linked);
    OperationAuto again = edited;
    PString::FromUTF8("Autre").CopyTo(again.libelle);
    PString::FromUTF8("60").CopyTo(again.montant);
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, &edited, again, false, false));
    autos->Read(source.virementDestID, &linked, sizeof linked);
    EXPECT_EQ(PString(linked.libelle).ToUTF8(), "Le mien");
    EXPECT_EQ(PString(linked.montant).ToUTF8(), "60");

    services.ExpectAsk("Supprimer l'opération automatique", true);
    EXPECT_TRUE(ZEBDeleteLinkedAutoOperation(*account, name, destId, source.virementDestID, true, false));
    EXPECT_FALSE(autos->Exists(source.virementDestID));
}

TEST_F(TransfersTest, LinkedAutomaticOperationNeedsAnOpenDestination)
{
    dest.reset();
    OperationAuto source = MakeAuto("Loin", "5", destId);
    EXPECT_FALSE(ZEBUpdateLinkedAutoOperation(*account, PString::FromUTF8("Loin"), nullptr, source, false, false));
    EXPECT_EQ(source.virementDestID, 0);
}

TEST_F(TransfersTest, DestinationsOfModesAndNewDestinations)
{
    ResID added = 0;
    folder.Write("Texte.txt", "x");
    EXPECT_FALSE(ZEBAddTransferTarget(*account, Spec("Texte.txt"), PString::FromUTF8("Texte"), added));
    ASSERT_TRUE(ZEBAddTransferTarget(*account, Spec(kDest), PString::FromUTF8("Livret"), added));
    ZEBTransferDestination found;
    ASSERT_TRUE(ZEBFindTransferDestination(*account, added, false, false, found));
    EXPECT_EQ(found.account, dest.get());
    EXPECT_EQ(found.name.ToUTF8(), "Livret");

    ZEBCompteModesSet* modes = account->GetModes();
    Mode fixed;
    fixed.askForVirement = false;
    fixed.virementID = added;
    const ResID fixedId = modes->UniqueID();
    PString fixedName = PString::FromUTF8("Virement fixe");
    modes->Add(fixedId, fixedName, &fixed, sizeof fixed, nullptr);
    Mode asking = fixed;
    asking.askForVirement = true;
    const ResID askingId = modes->UniqueID();
    PString askingName = PString::FromUTF8("Virement choisi");
    modes->Add(askingId, askingName, &asking, sizeof asking, nullptr);
    ResID destination = 0;
    EXPECT_TRUE(ZEBGetModeTransferTarget(*account, fixedId, destination, false));
    EXPECT_EQ(destination, added);
    EXPECT_FALSE(ZEBGetModeTransferTarget(*account, askingId, destination, false));
}

TEST_F(TransfersTest, AppliedModifyEventKeepsAReconciledCounterpartReconciled)
{
    const UInt32 id = AddTransfer("Rapproché", -10);
    Operation source = Propagate(id);
    UInt32 cid = 0;
    Operation counterpart;
    ASSERT_TRUE(ZEBFindOperationByTransferKey(*dest, source.virementKey, cid, counterpart));
    counterpart.status = kOpPointe;
    dest->ModifyOperation(cid, counterpart);
    dest.reset();
    source.montant = -12;
    account->ModifyOperation(id, source);
    EXPECT_FALSE(ZEBPropagateTransfer(*account, id, source, true, false, false, false));
    std::unique_ptr<ZEB3Compte> reopened = Reopen(kDest);
    ZEBApplyTransferEvent(*reopened, reopened->GetEvents()->IdAt(1, false));
    reopened->GetOperation(cid, counterpart);
    EXPECT_EQ(counterpart.status, kOpPointe);
    EXPECT_DOUBLE_EQ(counterpart.montant, 12);
}

TEST_F(TransfersTest, NewOperationActionPropagatesAndSavesItsPicture)
{
    folder.Write("photo.png", "png");
    const ResID destination = destId;
    const CPFileSpec picture = Spec("photo.png");
    script.operations.push_back([=](ZEBEntryMode, UInt32, Operation& op, bool& keep, bool& enter, CPResID&,
                                    ZEBOperationAttachments& attachments) {
        SetLabelOf(op, "Vers épargne");
        op.montant = -70;
        op.virementId = destination;
        keep = enter = false;
        attachments.any = attachments.hasPicture = true;
        attachments.picture = picture;
        return true;
    });
    script.operations.push_back([](ZEBEntryMode, UInt32, Operation&, bool&, bool&, CPResID&,
                                   ZEBOperationAttachments&) { return false; });
    services.ExpectAsk("Créer l'opération “Vers épargne”", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)));
    auto mine = Live();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_NE(mine[0].second.virementKey, 0);
    auto theirs = DestLive(*dest);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].second.virementTargetKey, mine[0].second.virementKey);
    EXPECT_DOUBLE_EQ(theirs[0].second.montant, 70);
    const std::string stored = "Compte.zebcompte (Tickets)/" + std::to_string(mine[0].second.header.dataID) + ".png";
    EXPECT_EQ(folder.Read(stored), "png");
    EXPECT_FALSE(std::filesystem::exists(Path("photo.png")));   // the temporary copy is gone
}

TEST_F(TransfersTest, PendingEventsAreListedAndAppliedWithTheOpeningEvents)
{
    dest.reset();
    const UInt32 id = AddTransfer("Ouverture", -45, kOpPrevu);
    const Operation source = Propagate(id);
    std::unique_ptr<ZEB3Compte> reopened = Reopen(kDest);
    ZEBOpenEvents events;
    reopened->ListDueAutoOperations(0, CPGetCurrentDate(), events);
    ASSERT_EQ(events.GetCount(), 1u);
    const ZEBOpenEvent event = events.GetItem(1);
    EXPECT_EQ(event.kind, kOpenEventTransfer);
    EXPECT_EQ(event.subkind, kOpenEventTransferCreate);
    EXPECT_EQ(event.key, source.virementKey);
    EXPECT_EQ(PString(event.label).ToUTF8(), "Ouverture");
    EXPECT_EQ(event.status, kOpPrevu);
    reopened->GenerateAutoOperations(events);
    auto ops = DestLive(*reopened);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].second.montant, 45);
    EXPECT_EQ(reopened->GetEvents()->Count(), 0);
}

} // namespace

TEST_F(TransfersTest, ChangedLinkedAmountReachesTheUnreconciledGeneratedOperations)
{
    const PString name = PString::FromUTF8("Épargne mensuelle");
    OperationAuto source = MakeAuto("Épargne", "50", destId);
    source.next = CPMakeDate(1, 3, 2024);
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, nullptr, source, false, false));
    const ResID linkedId = source.virementDestID;
    ASSERT_NE(linkedId, 0);

    struct Generated {
        CPDate date;
        OpStatus status;
        double expected;
    };
    const Generated cases[] = {
        {CPMakeDate(1, 3, 2024), kOpEngage, 60},     // follows
        {CPMakeDate(1, 4, 2024), kOpEngage, 60},     // follows
        {CPMakeDate(1, 3, 2024), kOpPointe, 50},     // reconciled: stays
        {CPMakeDate(1, 2, 2024), kOpEngage, 50},     // before the next date: stays
    };
    std::vector<UInt32> ids;
    for (const Generated& g : cases) {
        Operation op = MakeOperation("Épargne", 50, g.status);
        op.date = g.date;
        op.automatique = linkedId;
        UInt32 id = 0;
        dest->AddOperation(op, id);
        ids.push_back(id);
    }

    OperationAuto edited = source;
    PString::FromUTF8("60").CopyTo(edited.montant);
    services.ExpectAsk("Mettre à jour le montant des opérations générées dans le compte de destination ?", true);
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, &source, edited, false, false));
    for (size_t i = 0; i < ids.size(); ++i) {
        Operation op;
        dest->GetOperation(ids[i], op);
        EXPECT_DOUBLE_EQ(op.montant, cases[i].expected) << i;
    }

    // The same amount again asks nothing.
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, &edited, edited, false, false));
}

TEST_F(TransfersTest, LinkedAmountThatCannotBeWorkedOutLeavesTheGeneratedOperations)
{
    const PString name = PString::FromUTF8("Épargne mensuelle");
    OperationAuto source = MakeAuto("Épargne", "50", destId);
    source.next = CPMakeDate(1, 3, 2024);
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, nullptr, source, false, false));
    Operation op = MakeOperation("Épargne", 50, kOpEngage);
    op.date = CPMakeDate(1, 3, 2024);
    op.automatique = source.virementDestID;
    UInt32 id = 0;
    dest->AddOperation(op, id);

    OperationAuto edited = source;
    PString::FromUTF8("50*(").CopyTo(edited.montant);
    services.ExpectAsk("Mettre à jour le montant des opérations générées dans le compte de destination ?", true);
    services.ExpectAlert("Impossible d'évaluer la formule");
    ASSERT_TRUE(ZEBUpdateLinkedAutoOperation(*account, name, &source, edited, false, false));
    dest->GetOperation(id, op);
    EXPECT_DOUBLE_EQ(op.montant, 50);   // never rewritten to 0
}

TEST_F(TransfersTest, TransferTargetOfAnAccountIsTheFirstLeadingToItsFile)
{
    std::unique_ptr<ZEB3Compte> other = Create("Autre.zebcompte");
    std::unique_ptr<ZEB3Compte> gone = Create("Disparu.zebcompte");
    const ResID goneId = AddTarget(Spec("Disparu.zebcompte"), "Disparu");
    const ResID otherId = AddTarget(Spec("Autre.zebcompte"), "Autre");
    AddTarget(Spec(kDest), "Épargne bis");   // a later duplicate is not the answer
    gone.reset();
    CPDeleteFile(Spec("Disparu.zebcompte"));

    ResID found = 0;
    ASSERT_TRUE(account->FindTransferTargetOfAccount(Spec(kDest), found, false));
    EXPECT_EQ(found, destId);
    ASSERT_TRUE(account->FindTransferTargetOfAccount(Spec("Autre.zebcompte"), found, false));
    EXPECT_EQ(found, otherId);

    // A file no destination leads to, and a destination whose file is gone.
    found = 0;
    EXPECT_FALSE(account->FindTransferTargetOfAccount(Spec("Inconnu.zebcompte"), found, false));
    EXPECT_FALSE(account->FindTransferTargetOfAccount(Spec("Disparu.zebcompte"), found, false));
    EXPECT_EQ(found, 0);
    EXPECT_NE(goneId, 0);
}

// Editing a destination: one nothing names is edited in place; one a transfer or a mode
// already names keeps leading where it leads, and another account chosen for it answers
// that account's destination (the one there is, else a new one named after it).
TEST_F(TransfersTest, EditingADestinationInUseLeavesWhatUsesItWhereItWas)
{
    std::unique_ptr<ZEB3Compte> other = Create("Carte.zebcompte");
    struct Case {
        const char* what;
        bool transfer, mode, cardTargetBefore;
        const char* chosen;
        bool inPlace;   // the record edited answers, else the card's destination
        SInt16 count;   // destinations after
    };
    const Case cases[] = {
        {"unused", false, false, false, "Carte.zebcompte", true, 1},
        {"a transfer made", true, false, false, "Carte.zebcompte", false, 2},
        {"a mode's destination", false, true, false, "Carte.zebcompte", false, 2},
        {"the card a destination already", true, false, true, "Carte.zebcompte", false, 2},
        {"the same account chosen", true, false, false, kDest, true, 1},
    };
    ZEBCompteTargetsSet* targets = account->GetTargets();
    auto leadsTo = [&](ResID id) {
        CompteTarget target;
        CPFileSpec file;
        Str255 name = {};
        targets->GetName(id, name);
        return targets->SafeReadRecord(id, target) && account->ResolveTransferTarget(target, name, file, false)
                   ? std::filesystem::path(StringWithFileSpec(file)).filename().string()
                   : std::string("?");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (targets->Count() > 0)
            targets->Remove(targets->IdAt(1));
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->FirstOperation(op, id))
            account->DeleteOperation(id);
        while (account->GetModes()->Count() > 0)
            account->GetModes()->Remove(account->GetModes()->IdAt(1));
        destId = AddTarget(Spec(kDest), "Épargne");
        const ResID card = c.cardTargetBefore ? AddTarget(Spec("Carte.zebcompte"), "Carte") : 0;
        if (c.transfer)
            Propagate(AddTransfer("Virement", -300));
        if (c.mode) {
            Mode mode;
            Mode::Init(mode);
            mode.virementID = destId;
            account->GetModes()->AddRecord(account->GetModes()->UniqueID(), PString::FromUTF8("Épargne"), mode,
                                           nullptr);
        }
        services.ExpectOpenFile(StringWithFileSpec(Spec(c.chosen)));
        Str255 name = {};
        SInt16 position = 0;
        ASSERT_TRUE(targets->EditRecord(destId, name, &position));
        ASSERT_GE(position, 1);
        const ResID answered = targets->IdAt(position);
        EXPECT_EQ(targets->Count(), c.count);
        EXPECT_EQ(leadsTo(answered), c.chosen);
        if (c.inPlace) {
            EXPECT_EQ(answered, destId);
            continue;
        }
        EXPECT_NE(answered, destId);
        EXPECT_EQ(leadsTo(destId), kDest);
        if (card != 0)
            EXPECT_EQ(answered, card);
        else
            EXPECT_EQ(PString(name).ToUTF8(), "Carte");
        // The transfer made still finds its counterpart.
        if (c.transfer) {
            account->FirstOperation(op, id);
            EXPECT_EQ(op.virementId, destId);
            Operation counterpart;
            UInt32 otherId = 0;
            EXPECT_TRUE(ZEBFindOperationByTransferKey(*dest, op.virementKey, otherId, counterpart));
        }
    }
}

// An action's counterpart, sub-operations included, goes and comes back with the
// action's undo and redo; a rollback of a failed Do takes it back without a question.
TEST_F(TransfersTest, AnActionsCounterpartFollowsItsUndoRedoAndRollback)
{
    Operation op = MakeOperation("Partage", -60, kOpEngage);
    op.virementId = destId;
    UInt32 id = 0;
    account->AddOperation(op, id);
    AddSous(id, -40, 0, "Un");
    AddSous(id, -20, 0, "Deux");
    auto propagate = [&](ScriptAction& action, bool ask) {
        Operation source = Get(id);
        if (action.PropagateTransfer(id, source, true, false, ask, false))
            action.ModifyOperation(id, source, false);
    };
    ASSERT_TRUE(handler.SubmitAction(new ScriptAction(*account, [&](ScriptAction& action) {
        propagate(action, false);
        return true;
    })));
    auto ops = DestLive(*dest);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].second.virementTargetKey, Get(id).virementKey);
    ASSERT_EQ(SousOf(*dest, ops[0].first).size(), 2u);

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(DestLive(*dest).empty());
    EXPECT_EQ(Get(id).virementKey, 0);
    ASSERT_TRUE(Redo());
    ops = DestLive(*dest);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].second.virementTargetKey, Get(id).virementKey);
    auto sous = SousOf(*dest, ops[0].first);
    ASSERT_EQ(sous.size(), 2u);
    EXPECT_DOUBLE_EQ(sous[0].montant, 40);
    EXPECT_DOUBLE_EQ(sous[1].montant, 20);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(DestLive(*dest).empty());

    // Asked once by the Do, never by its rollback.
    services.ExpectAsk("Créer l'opération “Partage”", true);
    EXPECT_FALSE(handler.SubmitAction(new ScriptAction(*account, [&](ScriptAction& action) {
        propagate(action, true);
        EXPECT_EQ(DestLive(*dest).size(), 1u);
        action.Rollback();
        return false;
    })));
    EXPECT_TRUE(DestLive(*dest).empty());
    EXPECT_EQ(Get(id).virementKey, 0);
}
