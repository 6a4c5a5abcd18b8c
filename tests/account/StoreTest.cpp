// The operation and sub-operation store: ids, numbers, summaries, totals, messages and
// the order of writes and announcements.

#include "tests/account/AccountTestSupport.h"

#include "account/sets/ZEBCompteRecordSet_T.h"

#include <set>
#include <tuple>
#include <vector>

namespace {

// Reads the file's slot of an id while a message is being delivered.
class FileProbe : public CPListener {
public:
    FileProbe(const TempFolder& folder, SInt32 code) : mFolder(folder), mCode(code) {}
    std::string seen;
    UInt32 slot = 0;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBCompteMessage && code == mCode)
            seen = mFolder.Read("Compte.zebcompte").substr(slot, 256);
    }

private:
    const TempFolder& mFolder;
    SInt32 mCode;
};

} // namespace

TEST_F(AccountTest, EmptyAccountHasNoOperations)
{
    auto account = Create();
    Operation op;
    UInt32 id = 0;
    EXPECT_FALSE(account->FirstOperation(op, id));
    EXPECT_FALSE(account->GetNthOperation(1, op, id));
    EXPECT_EQ(account->CountOperations(), 0);
    EXPECT_FALSE(account->HasNonSecuritiesOperation());
}

TEST_F(AccountTest, AddingAnnouncesTheRecordAndKeepsTotalsAndSides)
{
    auto account = Create();
    CodeLog log(kZEBCompteMessage);
    ZEBCompteOperationMessage message{};
    log.onMessage = [&](SInt32, void* p) { message = *static_cast<ZEBCompteOperationMessage*>(p); };
    account->AttachListener(&log);
    UInt32 id = 0;
    Operation planned = MakeOperation("Prévue", -30.0, kOpPrevu);
    account->AddOperation(planned, id);
    ASSERT_EQ(log.codes, (std::vector<SInt32>{kCompteOperationAdded}));
    EXPECT_EQ(message.id, 512u);
    EXPECT_EQ(+message.operation.header.dataID, 1u);
    log.DetachFromBroadcaster(account.get());
    Operation reconciled = MakeOperation("Pointée", 100.0, kOpPointe);
    account->AddOperation(reconciled, id);

    const MontantSet total = account->GetTotal();
    EXPECT_DOUBLE_EQ(total.prevu, -30.0);
    EXPECT_DOUBLE_EQ(total.engage, 0.0);
    EXPECT_DOUBLE_EQ(total.pointe, 100.0);
    EXPECT_DOUBLE_EQ(account->GetAllSides().recette, 100.0);
    EXPECT_DOUBLE_EQ(account->GetAllSides().depense, 30.0);
    EXPECT_DOUBLE_EQ(account->GetReconciledSides().recette, 100.0);
    EXPECT_DOUBLE_EQ(account->GetReconciledSides().depense, 0.0);
    EXPECT_TRUE(account->HasNonSecuritiesOperation());

    Operation found;
    UInt32 foundId = 0;
    ASSERT_TRUE(account->FindOperationByDataID(3, found, foundId));
    EXPECT_EQ(foundId, 768u);
    ASSERT_TRUE(account->GetNthOperation(2, found, foundId));
    EXPECT_EQ(foundId, 768u);
    EXPECT_FALSE(account->GetNthOperation(3, found, foundId));
}

TEST_F(AccountTest, ModifyingMovesTheAmountBetweenStatuses)
{
    auto account = Create();
    UInt32 id = 0;
    Operation op = MakeOperation("Chèque", -80.0, kOpEngage);
    account->AddOperation(op, id);
    CodeLog log(kZEBCompteMessage);
    ZEBCompteOperationChangeMessage message{};
    log.onMessage = [&](SInt32, void* p) { message = *static_cast<ZEBCompteOperationChangeMessage*>(p); };
    account->AttachListener(&log);
    op.status = kOpPointe;
    op.montant = -85.0;
    account->ModifyOperation(id, op);
    ASSERT_EQ(log.codes, (std::vector<SInt32>{kCompteOperationModified}));
    EXPECT_DOUBLE_EQ(message.before.montant, -80.0);
    EXPECT_DOUBLE_EQ(message.after.montant, -85.0);
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, 0.0);
    EXPECT_DOUBLE_EQ(account->GetTotal().pointe, -85.0);
    EXPECT_DOUBLE_EQ(account->GetReconciledSides().depense, 85.0);
    EXPECT_EQ(account->CountOperations(), 1);
    EXPECT_EQ(At(FileBytes(), 512 + 166, 1), std::vector<unsigned char>{2});
}

TEST_F(AccountTest, DeletingAnOperationDeletesItsSubOperationsFirst)
{
    auto account = Create();
    UInt32 id = 0;
    Operation op = MakeOperation("Ventilée", -90.0, kOpEngage);
    account->AddOperation(op, id);
    for (double amount : {-30.0, -40.0, -20.0}) {
        SousOperation sop = MakeSousOperation(amount);
        UInt32 sid = 0;
        account->AddSousOperation(id, sop, sid);
    }
    account->GetOperation(id, op);
    EXPECT_EQ(op.sousOpsNbr, 3);
    EXPECT_DOUBLE_EQ(op.montantSousOp, -90.0);
    const size_t length = FileBytes().size();

    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    account->DeleteOperation(id);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{11, 11, 11, 8}));
    account->GetOperation(id, op);
    EXPECT_EQ(op.sousOpsNbr, 0);
    EXPECT_TRUE(op.header.deleted);
    EXPECT_EQ(account->CountOperations(), 0);
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, 0.0);
    EXPECT_EQ(FileBytes().size(), length);   // the slots stay, flagged
    EXPECT_EQ(At(FileBytes(), 512 + 5, 1), std::vector<unsigned char>{1});

    log.codes.clear();
    account->DeleteOperation(id);
    EXPECT_TRUE(log.codes.empty());
}

TEST_F(AccountTest, SubOperationsGetRanksAndKeepTheOperationSummaries)
{
    auto account = Create();
    UInt32 id = 0;
    Operation op = MakeOperation("Courses", -60.0, kOpEngage);
    account->AddOperation(op, id);
    SousOperation a = MakeSousOperation(-35.0, -5.0), b = MakeSousOperation(-25.0, -1.0);
    UInt32 ida = 0, idb = 0;
    account->AddSousOperation(id, a, ida);
    account->AddSousOperation(id, b, idb);
    EXPECT_EQ(+a.header.dataID, 1u);
    EXPECT_EQ(+b.header.dataID, 2u);
    EXPECT_EQ(a.operation, 1);
    EXPECT_EQ(ida, 768u);
    EXPECT_EQ(idb, 1024u);
    SousOperation found;
    UInt32 fid = 0;
    ASSERT_TRUE(account->FindSousOperationByDataID(id, 2, found, fid));
    EXPECT_EQ(fid, idb);

    account->DeleteSousOperation(id, ida);
    account->GetOperation(id, op);
    EXPECT_EQ(op.sousOpsNbr, 1);
    EXPECT_DOUBLE_EQ(op.montantSousOp, -25.0);
    EXPECT_DOUBLE_EQ(op.montantTvaSousOp, -1.0);
    // Sub-operations never touch the status totals.
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, -60.0);
    ASSERT_TRUE(account->FirstSousOperationOf(op, found, fid));
    EXPECT_EQ(fid, idb);
    EXPECT_FALSE(account->NextSousOperationOf(op, found, fid));
}

// A sub-operation added after a deletion takes a number no live sub-operation holds, also
// once the file is read again: each number finds its own.
TEST_F(AccountTest, SubOperationNumbersStayUniqueAfterDeletions)
{
    auto account = Create();
    UInt32 id = 0;
    Operation op = MakeOperation("Hypermarché", -100.0, kOpEngage);
    account->AddOperation(op, id);
    std::vector<UInt32> ids(3);
    for (UInt32& sid : ids) {
        SousOperation sop = MakeSousOperation(-10.0);
        account->AddSousOperation(id, sop, sid);
    }
    account->DeleteSousOperation(id, ids[0]);   // 2 and 3 are left: a count gives 3 again
    SousOperation added = MakeSousOperation(-20.0);
    UInt32 addedId = 0;
    account->AddSousOperation(id, added, addedId);
    EXPECT_EQ(+added.header.dataID, 4u);
    account->DeleteSousOperation(id, addedId);   // the highest gone: its number is free again
    SousOperation again = MakeSousOperation(-30.0);
    UInt32 againId = 0;
    account->AddSousOperation(id, again, againId);
    EXPECT_EQ(+again.header.dataID, 4u);

    account.reset();
    account = Reopen();
    const std::pair<DataID, UInt32> expected[] = {{2, ids[1]}, {3, ids[2]}, {4, againId}};
    for (const auto& [number, sid] : expected) {
        SousOperation found;
        UInt32 fid = 0;
        ASSERT_TRUE(account->FindSousOperationByDataID(id, number, found, fid)) << number;
        EXPECT_EQ(fid, sid) << number;
    }
    std::set<DataID> numbers;
    account->GetOperation(id, op);
    SousOperation sop;
    UInt32 sid = 0;
    for (bool more = account->FirstSousOperationOf(op, sop, sid); more; more = account->NextSousOperationOf(op, sop, sid))
        EXPECT_TRUE(numbers.insert(sop.header.dataID).second) << sop.header.dataID;
    EXPECT_EQ(numbers.size(), 3u);
}

TEST_F(AccountTest, SubOperationChangeIsWrittenBeforeItIsAnnounced)
{
    auto account = Create();
    UInt32 id = 0, sid = 0;
    Operation op = MakeOperation("Courses", -60.0, kOpEngage);
    account->AddOperation(op, id);
    SousOperation sop = MakeSousOperation(-60.0);
    account->AddSousOperation(id, sop, sid);

    FileProbe probe(folder, kCompteSousOperationModified);
    probe.slot = sid;
    account->AttachListener(&probe);
    CodeLog log(kZEBCompteMessage);
    ZEBCompteSousOperationChangeMessage message{};
    log.onMessage = [&](SInt32, void* p) { message = *static_cast<ZEBCompteSousOperationChangeMessage*>(p); };
    account->AttachListener(&log);
    sop.montant = -55.0;
    account->ModifySousOperation(id, sop, sid);
    ASSERT_EQ(log.codes, (std::vector<SInt32>{kCompteSousOperationModified}));
    ASSERT_EQ(probe.seen.size(), 256u);
    EXPECT_EQ(At(probe.seen, 120, 8), BigEndianDouble(-55.0));
    EXPECT_DOUBLE_EQ(message.before.montant, -60.0);
    EXPECT_DOUBLE_EQ(message.after.montant, -55.0);
    EXPECT_DOUBLE_EQ(message.operation.montantSousOp, -60.0);   // as it was
    account->GetOperation(id, op);
    EXPECT_DOUBLE_EQ(op.montantSousOp, -55.0);
}

TEST_F(AccountTest, IdsTheStoreDidNotGiveAreRefused)
{
    auto account = Create();
    UInt32 id = 0, sid = 0;
    Operation op = MakeOperation("A", 1.0, kOpEngage);
    account->AddOperation(op, id);
    SousOperation sop = MakeSousOperation(1.0);
    account->AddSousOperation(id, sop, sid);
    for (UInt32 bad : {0u, 511u, 600u, 1024u, 0xFFFFFF00u}) {
        try {
            account->GetOperation(bad, op);
            ADD_FAILURE() << bad;
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetMessage().ToUTF8(), "Problème de lecture du compte !");
        }
    }
    EXPECT_THROW(account->GetOperation(sid, op), CPException);
    EXPECT_THROW(account->GetSousOperation(id, sop), CPException);
}

TEST_F(AccountTest, NumberCounterNeverWraps)
{
    Create().reset();
    Patch(342, {0xFF, 0xFA});   // the counter after number 65529
    auto account = Reopen();
    UInt32 id = 0;
    Operation op = MakeOperation("Avant-dernière", 1.0, kOpEngage);
    account->AddOperation(op, id);
    EXPECT_EQ(+op.header.dataID, 65531u);
    op = MakeOperation("Dernière", 1.0, kOpEngage);
    account->AddOperation(op, id);
    EXPECT_EQ(+op.header.dataID, 65533u);
    EXPECT_EQ(account->GetInfos().autoIncrement, 65534);

    const size_t length = FileBytes().size();
    op = MakeOperation("De trop", 1.0, kOpEngage);
    try {
        account->AddOperation(op, id);
        ADD_FAILURE() << "added past the limit";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Impossible d'ajouter l'opération De trop : ce compte a atteint le "
                                           "nombre maximal d'opérations. Créez un nouveau compte pour les "
                                           "opérations suivantes.");
    }
    EXPECT_EQ(FileBytes().size(), length);
    EXPECT_EQ(account->CountOperations(), 2);
    // A kept number past the limit is refused the same way.
    op = MakeOperation("Gardée", 1.0, kOpEngage);
    op.header.dataID = 70000;
    EXPECT_THROW(account->AddOperation(op, id, true), CPException);
    EXPECT_EQ(FileBytes().size(), length);
}

TEST_F(AccountTest, KeptNumbersMoveTheCounterOn)
{
    auto account = Create();
    UInt32 id = 0;
    Operation op = MakeOperation("Importée", 1.0, kOpEngage);
    op.header.dataID = 41;
    account->AddOperation(op, id, true);
    EXPECT_EQ(+op.header.dataID, 41u);
    EXPECT_EQ(account->GetInfos().autoIncrement, 42);
    op = MakeOperation("Suivante", 1.0, kOpEngage);
    account->AddOperation(op, id);
    EXPECT_EQ(+op.header.dataID, 43u);
}

TEST_F(AccountTest, DeferredCardOperationsMakeTheCardOutstanding)
{
    auto account = Create();
    Mode card;
    Mode::Init(card);
    card.type = kModeCarteCredit;
    card.debitModeType.Enabled = 1;
    card.debitModeType.ModeType = kDebitCreditDiffered;
    PString name("Carte");
    account->GetModes()->AddRecord(5, name, card, nullptr);

    struct Case {
        double amount;
        OpStatus status;
        ResID mode;
        bool deferred;
    };
    for (const Case& c : {Case{-50.0, kOpEngage, 5, true}, Case{0.00005, kOpEngage, 5, false},
                          Case{-50.0, kOpPointe, 5, false}, Case{-50.0, kOpEngage, 0, false},
                          Case{-50.0, kOpEngage, 9, false}}) {
        Operation op = MakeOperation("Carte", c.amount, c.status);
        op.mode = c.mode;
        EXPECT_EQ(account->IsDeferredCardOperation(op), c.deferred) << c.amount << " " << int(c.status);
    }
    UInt32 id = 0;
    Operation op = MakeOperation("Restaurant", -50.0, kOpEngage);
    op.mode = 5;
    account->AddOperation(op, id);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 50.0);
    op.status = kOpPointe;
    account->ModifyOperation(id, op);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 0.0);
}

TEST_F(AccountTest, ReconciliationDates)
{
    auto account = Create();
    UInt32 id = 0;
    Operation a = MakeOperation("A", 1.0, kOpPointe, CPMakeDate(1, 2, 2024));
    a.datePointe = CPMakeDate(4, 2, 2024);
    Operation b = MakeOperation("B", 1.0, kOpEngage, CPMakeDate(6, 2, 2024));
    account->AddOperation(a, id);
    account->AddOperation(b, id);
    CPDate last = 0;
    ASSERT_TRUE(account->GetLastReconciledDate(last));
    EXPECT_TRUE(CPSameDate(last, CPMakeDate(4, 2, 2024), false));
    EXPECT_TRUE(account->IsReconciledUpToLastDate());
    EXPECT_TRUE(account->IsReconciledUpTo(CPMakeDate(5, 2, 2024)));
    EXPECT_FALSE(account->IsReconciledUpTo(CPMakeDate(6, 2, 2024)));
}

// The sides an opening gives, whether it walks the records again or not, are the ones
// the additions built, and so is what the deferred card still takes.
TEST_F(AccountTest, ReopeningGivesTheSidesTheAdditionsBuilt)
{
    ExtMontant all, reconciled;
    double outstanding = 0;
    {
        auto account = Create();
        Mode card;
        card.type = kModeCarteCredit;
        card.debitModeType.Enabled = 1;
        card.debitModeType.ModeType = kDebitCreditDiffered;
        const ResID cardId = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(cardId, PString::FromUTF8("Carte"), card, nullptr);
        Mode cheque;
        const ResID chequeId = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(chequeId, PString::FromUTF8("Chèque"), cheque, nullptr);
        UInt32 id = 0;
        for (auto [label, amount, status, mode] :
             {std::tuple{"Loyer", -650.0, kOpPointe, ResID(0)}, std::tuple{"Salaire", 2150.0, kOpPointe, ResID(0)},
              std::tuple{"Courses", -82.4, kOpEngage, cardId}, std::tuple{"Impôt", -120.0, kOpPrevu, cardId},
              std::tuple{"Essence", -61.3, kOpEngage, cardId}, std::tuple{"Remboursement", 12.5, kOpEngage, cardId},
              std::tuple{"Chèque", -40.0, kOpEngage, chequeId}, std::tuple{"Cinéma", -19.9, kOpPointe, cardId}}) {
            Operation op = MakeOperation(label, amount, OpStatus(status));
            op.mode = mode;
            account->AddOperation(op, id);
        }
        UInt32 gone = 0;
        Operation removed = MakeOperation("Annulée", -999.0, kOpPointe);
        account->AddOperation(removed, gone);
        account->DeleteOperation(gone);
        all = account->GetAllSides();
        reconciled = account->GetReconciledSides();
        outstanding = account->GetCardOutstanding();
    }
    EXPECT_DOUBLE_EQ(all.recette, 2162.5);
    EXPECT_DOUBLE_EQ(all.depense, 973.6);
    EXPECT_DOUBLE_EQ(reconciled.depense, 669.9);
    EXPECT_DOUBLE_EQ(outstanding, 131.2);
    auto account = Reopen();
    EXPECT_DOUBLE_EQ(account->GetAllSides().recette, all.recette);
    EXPECT_DOUBLE_EQ(account->GetAllSides().depense, all.depense);
    EXPECT_DOUBLE_EQ(account->GetReconciledSides().recette, reconciled.recette);
    EXPECT_DOUBLE_EQ(account->GetReconciledSides().depense, reconciled.depense);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), outstanding);
}
