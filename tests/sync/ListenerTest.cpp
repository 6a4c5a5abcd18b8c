// The change listener: what it attaches to, which change operation each message
// reaches, the base trace lines and the switch of ZEBStackSynchronizeState.
#include <string>
#include <vector>

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserModesSet.h"
#include "records/Devise.h"
#include "sync/ZEBUserSynchronizer.h"
#include "tests/sync/SyncTestSupport.h"

namespace {

std::string Name(CPResourceSet* set, ResID id)
{
    Str255 name = {};
    if (set && set->Exists(id))
        set->GetName(id, name);
    return U8(name);
}

// Every change operation recorded with its arguments; the record's name as the set
// gives it at the time of the call.
class RecordingSynchronizer : public ZEBUserSynchronizer {
public:
    using ZEBUserSynchronizer::ZEBUserSynchronizer;
    std::vector<std::string> calls;
    std::string refused;   // an account name the filter refuses

    void Note(const std::string& what) { calls.push_back(what); }

#define GROUP_OPS(Kind)                                                                                \
    void User##Kind##Added(CPResourceSet* s, ResID id) override                                        \
    {                                                                                                  \
        Note("User" #Kind "Added " + std::to_string(id) + " " + Name(s, id));                          \
    }                                                                                                  \
    void User##Kind##Modified(CPResourceSet* s, ResID id, const void* a, const void* b) override       \
    {                                                                                                  \
        Note("User" #Kind "Modified " + std::to_string(id) + (a || b ? " records" : ""));              \
        (void)s;                                                                                       \
    }                                                                                                  \
    void User##Kind##Renamed(CPResourceSet* s, ResID id) override                                      \
    {                                                                                                  \
        Note("User" #Kind "Renamed " + std::to_string(id) + " " + Name(s, id));                        \
    }                                                                                                  \
    void User##Kind##Deleted(CPResourceSet* s, ResID id) override                                      \
    {                                                                                                  \
        Note("User" #Kind "Deleted " + std::to_string(id) + " " + Name(s, id));                        \
    }
    GROUP_OPS(Color)
    GROUP_OPS(Devise)
    GROUP_OPS(Categorie)
    GROUP_OPS(Affectation)
    GROUP_OPS(Mode)
#undef GROUP_OPS

    static std::string Of(ZEBCompte* a)
    {
        Str255 name = {};
        a->GetName(name);
        return U8(name);
    }
#define ACCOUNT_OPS(Kind)                                                                              \
    void Compte##Kind##Added(ZEBCompte* a, CPResourceSet* s, ResID id) override                        \
    {                                                                                                  \
        Note("Compte" #Kind "Added " + Of(a) + " " + std::to_string(id) + " " + Name(s, id));          \
    }                                                                                                  \
    void Compte##Kind##Modified(ZEBCompte* a, CPResourceSet*, ResID id, const void*, const void*) override \
    {                                                                                                  \
        Note("Compte" #Kind "Modified " + Of(a) + " " + std::to_string(id));                           \
    }                                                                                                  \
    void Compte##Kind##Renamed(ZEBCompte* a, CPResourceSet* s, ResID id) override                      \
    {                                                                                                  \
        Note("Compte" #Kind "Renamed " + Of(a) + " " + std::to_string(id) + " " + Name(s, id));        \
    }                                                                                                  \
    void Compte##Kind##Deleted(ZEBCompte* a, CPResourceSet* s, ResID id) override                      \
    {                                                                                                  \
        Note("Compte" #Kind "Deleted " + Of(a) + " " + std::to_string(id) + " " + Name(s, id));        \
    }
    ACCOUNT_OPS(Categorie)
    ACCOUNT_OPS(Affectation)
    ACCOUNT_OPS(Mode)
    ACCOUNT_OPS(Chequier)
    ACCOUNT_OPS(OperationPredefinie)
    ACCOUNT_OPS(OperationAutomatique)
#undef ACCOUNT_OPS

    void CompteDeviseChanged(ZEBCompte* a) override { Note("CompteDeviseChanged " + Of(a)); }
    void CompteTypeChanged(ZEBCompte* a) override { Note("CompteTypeChanged " + Of(a)); }
    void CompteBanqueInfosChanged(ZEBCompte* a) override { Note("CompteBanqueInfosChanged " + Of(a)); }
    void CompteOperationAdded(ZEBCompte* a, UInt32 id, const Operation& op) override
    {
        Note("CompteOperationAdded " + Of(a) + " " + std::to_string(id) + " " + U8(op.libelle));
    }
    void CompteOperationModified(ZEBCompte* a, UInt32 id, const Operation& before, const Operation& after) override
    {
        Note("CompteOperationModified " + Of(a) + " " + std::to_string(id) + " " + U8(before.libelle) + " -> " +
             U8(after.libelle));
    }
    void CompteOperationDeleted(ZEBCompte* a, UInt32 id, const Operation& op) override
    {
        Note("CompteOperationDeleted " + Of(a) + " " + std::to_string(id) + " " + U8(op.libelle));
    }
    void CompteSousOperationAdded(ZEBCompte* a, UInt32 opId, const Operation&, UInt32 id,
                                  const SousOperation& sop) override
    {
        Note("CompteSousOperationAdded " + Of(a) + " " + std::to_string(opId) + " " + std::to_string(id) + " " +
             U8(sop.libelle));
    }
    void CompteSousOperationModified(ZEBCompte* a, UInt32, const Operation&, UInt32, const SousOperation&,
                                     const SousOperation& after) override
    {
        Note("CompteSousOperationModified " + Of(a) + " " + U8(after.libelle));
    }
    void CompteSousOperationDeleted(ZEBCompte* a, UInt32, const Operation&, UInt32, const SousOperation& sop) override
    {
        Note("CompteSousOperationDeleted " + Of(a) + " " + U8(sop.libelle));
    }
    bool IsCompteSynchronized(ZEBCompte* a) override { return Of(a) != refused; }
};

// Only the base's trace lines, filled.
class TracingSynchronizer : public ZEBUserSynchronizer {
public:
    using ZEBUserSynchronizer::ZEBUserSynchronizer;
    std::vector<std::string> lines;
    void Trace(ConstStr255Param m, ConstStr255Param a, ConstStr255Param b, ConstStr255Param c) override
    {
        lines.push_back(U8(ZEBSyncFillMessage(m, a, b, c)));
    }
};

class ListenerTest : public SyncGroupTest {
protected:
    UInt32 AddOperation(ZEBCompte* account, const std::string& label)
    {
        Operation op;
        Operation::Init(op);
        CPSetPString(op.libelle, PString::FromUTF8(label).ToStdString());
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    ResID AddDevise(const std::string& code)
    {
        ZEBUserDevisesSet* set = G()->GetDevises();
        const ResID id = set->UniqueID();
        Devise d;
        d.taux = 1.1;
        PString name = PString::FromUTF8(code);
        set->AddRecord(id, name, d, nullptr);
        return id;
    }
};

std::vector<CPBroadcaster*> AccountSets(ZEBCompte* a)
{
    return {a, a->GetCategories(), a->GetAffectations(), a->GetModes(), a->GetChequiers(), a->GetOpAutos()};
}

} // namespace

TEST_F(ListenerTest, ItListensToTheGroupItsFiveSetsAndTheSetsOfItsOpenAccounts)
{
    ASSERT_TRUE(courant && titres);
    RecordingSynchronizer sync(G());
    EXPECT_EQ(sync.CountBroadcasters(), 1u + 5u + 2u * 6u);
    std::vector<CPBroadcaster*> expected = {G(), G()->GetDevises(), G()->GetColors(), G()->GetCategories(),
                                            G()->GetAffectations(), G()->GetModes()};
    for (ZEBCompte* a : {courant, titres})
        for (CPBroadcaster* b : AccountSets(a))
            expected.push_back(b);
    for (CPBroadcaster* b : expected)
        EXPECT_TRUE(sync.IsListeningTo(b));
    EXPECT_FALSE(sync.IsListeningTo(courant->GetOpPreds()));

    // An account opened later is attached through 'USER' 7, once.
    ZEBCompte* joint = Open(jointPosition);
    ASSERT_TRUE(joint);
    EXPECT_EQ(sync.CountBroadcasters(), 1u + 5u + 3u * 6u);
    sync.EnableListening(joint);
    EXPECT_EQ(sync.CountBroadcasters(), 1u + 5u + 3u * 6u);
    sync.DisableListening(joint);
    EXPECT_EQ(sync.CountBroadcasters(), 1u + 5u + 2u * 6u);
    for (CPBroadcaster* b : AccountSets(joint))
        EXPECT_FALSE(sync.IsListeningTo(b));
}

TEST_F(ListenerTest, AnAccountTheFilterRefusesIsNotAttachedWhenItOpens)
{
    RecordingSynchronizer sync(G());
    sync.refused = "Compte joint";
    ZEBCompte* joint = Open(jointPosition);
    ASSERT_TRUE(joint);
    EXPECT_FALSE(sync.IsListeningTo(joint));
    AddOperation(joint, "Courses");
    EXPECT_TRUE(sync.calls.empty());
}

TEST_F(ListenerTest, TheGroupsCurrenciesReachTheirOperationsOnceWhileTheRecordCanBeRead)
{
    RecordingSynchronizer sync(G());
    const ResID id = AddDevise("USD ");
    ZEBUserDevisesSet* set = G()->GetDevises();
    PString dollar = PString::FromUTF8("USD2");
    set->Rename(id, dollar);
    set->Remove(id);
    const std::string n = std::to_string(id);
    EXPECT_EQ(sync.calls, (std::vector<std::string>{"UserDeviseAdded " + n + " USD ", "UserDeviseRenamed " + n + " USD2",
                                                    "UserDeviseDeleted " + n + " USD2"}));
}

TEST_F(ListenerTest, TheAccountsMessagesReachTheirOperations)
{
    ASSERT_TRUE(courant);
    RecordingSynchronizer sync(G());
    const UInt32 id = AddOperation(courant, "Loyer");
    Operation op;
    courant->GetOperation(id, op);
    CPSetPString(op.libelle, "Loyer de mars");
    courant->ModifyOperation(id, op);
    courant->SetAccountType(kCompteEpargne);
    ZEBCompteBanqueInfos bank;
    courant->SetBankRecord(bank);
    Categorie category;
    PString name = PString::FromUTF8("Santé");
    courant->GetCategories()->AddRecord(courant->GetCategories()->UniqueID(), name, category, nullptr);
    courant->DeleteOperation(id);
    const std::string n = std::to_string(id);
    // The account's new category also reaches the group's list (its master lists).
    ASSERT_EQ(sync.calls.size(), 7u);
    EXPECT_EQ(sync.calls[0], "CompteOperationAdded Courant " + n + " Loyer");
    EXPECT_EQ(sync.calls[1], "CompteOperationModified Courant " + n + " Loyer -> Loyer de mars");
    EXPECT_EQ(sync.calls[2], "CompteTypeChanged Courant");
    EXPECT_EQ(sync.calls[3], "CompteBanqueInfosChanged Courant");
    EXPECT_EQ(sync.calls[4].rfind("CompteCategorieAdded Courant ", 0), 0u) << sync.calls[4];
    EXPECT_NE(sync.calls[4].find(" Santé"), std::string::npos) << sync.calls[4];
    EXPECT_EQ(sync.calls[5].rfind("UserCategorieAdded ", 0), 0u) << sync.calls[5];
    EXPECT_NE(sync.calls[5].find(" Santé"), std::string::npos) << sync.calls[5];
    EXPECT_EQ(sync.calls[6], "CompteOperationDeleted Courant " + n + " Loyer de mars");
}

TEST_F(ListenerTest, PredefinedOperationsTotalsAndBatchesReachNothing)
{
    ASSERT_TRUE(courant);
    RecordingSynchronizer sync(G());
    OpPredefinie pred;
    PString name = PString::FromUTF8("Loyer type");
    courant->GetOpPreds()->AddRecord(courant->GetOpPreds()->UniqueID(), name, pred, nullptr);
    {
        ZEBCompteChangesGuard batch(*courant);   // 'CPTE' 20 ... 21
    }
    MontantSet report = courant->GetReport();
    report.prevu += 12.5;
    courant->SetReport(report);                 // 'CPTE' 12
    EXPECT_TRUE(sync.calls.empty());

    // The same set attached by other means reaches its operation.
    courant->GetOpPreds()->AttachListener(&sync);
    PString other = PString::FromUTF8("Assurance");
    const ResID id = courant->GetOpPreds()->UniqueID();
    courant->GetOpPreds()->AddRecord(id, other, pred, nullptr);
    ASSERT_EQ(sync.calls.size(), 1u);
    EXPECT_EQ(sync.calls[0], "CompteOperationPredefinieAdded Courant " + std::to_string(id) + " Assurance");
}

TEST_F(ListenerTest, AScopeSwitchesTheListeningOffAndNestedScopesRestoreWhatTheyFound)
{
    ASSERT_TRUE(courant);
    RecordingSynchronizer sync(G());
    {
        ZEBStackSynchronizeState off(&sync, false);
        AddOperation(courant, "Silencieuse");
        {
            ZEBStackSynchronizeState on(&sync, true);
            AddOperation(courant, "Entendue");
        }
        EXPECT_FALSE(sync.IsListening());
        AddOperation(courant, "Silencieuse 2");
    }
    EXPECT_TRUE(sync.IsListening());
    AddOperation(courant, "Après");
    ASSERT_EQ(sync.calls.size(), 2u);
    EXPECT_NE(sync.calls[0].find("Entendue"), std::string::npos);
    EXPECT_NE(sync.calls[1].find("Après"), std::string::npos);

    // Also when the scope is left by an exception.
    try {
        ZEBStackSynchronizeState off(&sync, false);
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(sync.IsListening());
}

TEST_F(ListenerTest, TheBaseTracesNameTheGroupOrTheAccountTheActionAndTheRecord)
{
    ASSERT_TRUE(courant);
    TracingSynchronizer sync(G());
    AddOperation(courant, "Loyer");
    const ResID id = AddDevise("CHF ");
    courant->SetAccountType(kCompteEpargne);
    ASSERT_GE(sync.lines.size(), 3u);
    EXPECT_EQ(sync.lines[0], "Event\tCompte Courant\tAddOperation\tLoyer");
    EXPECT_EQ(sync.lines[1], "Event\tGroupe\tAddDevise\tCHF ");
    EXPECT_EQ(sync.lines[2], "Event\tCompte Courant\tCompteTypeChanged\t");
    (void)id;
}
