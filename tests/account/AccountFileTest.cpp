// The account file: its bytes while open and closed, the opening checks (version,
// counters, records, end record, trailer) and what a failed opening leaves behind.

#include "tests/account/AccountTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

using V = std::vector<unsigned char>;

} // namespace

TEST_F(AccountTest, NewFileIsAHeaderWhileOpenAndGetsItsTrailerWhenClosed)
{
    auto account = Create();
    std::string open = FileBytes();
    ASSERT_EQ(open.size(), 512u);
    EXPECT_EQ(At(open, 0, 6), (V{0xA5, 0xB1, 0xC9, 0x1D, 0x01, 0x00}));
    EXPECT_EQ(At(open, 18, 4), (V{0x00, 0x09, 0x09, 0x01}));
    EXPECT_EQ(At(open, 360, 4), (V{0x20, 0x52, 0x55, 0x45}));   // 'EUR ' reversed
    EXPECT_EQ(At(open, 381, 131), V(131, 0));
    EXPECT_EQ(account->GetCurrency(), DeviseCode('EUR '));
    EXPECT_TRUE(account->IsEuro());
    account.reset();

    std::string closed = FileBytes();
    ASSERT_GT(closed.size(), 512u + 18u);
    EXPECT_EQ(At(closed, 0, 512), At(open, 0, 512));
    EXPECT_EQ(At(closed, 512, 6), (V{0xA5, 0xB1, 0xC9, 0x1D, 0x04, 0x00}));
    EXPECT_EQ(At(closed, 526, 4), V(4, 0));
    EXPECT_EQ(At(closed, 530, 4), (V{'T', 'O', 'T', 'Z'}));   // the totals stream, host order
    EXPECT_TRUE(folder.Has("Compte.zebcompte.rsrc"));
}

TEST_F(AccountTest, FirstOperationsGetTheirIdsNumbersAndSlots)
{
    auto account = Create();
    Operation first = MakeOperation("Loyer", -650.0, kOpEngage);
    Operation second = MakeOperation("Salaire", 2100.0, kOpPointe);
    UInt32 id1 = 0, id2 = 0;
    account->AddOperation(first, id1);
    account->AddOperation(second, id2);
    EXPECT_EQ(id1, 512u);
    EXPECT_EQ(+first.header.dataID, 1u);
    EXPECT_EQ(id2, 768u);
    EXPECT_EQ(+second.header.dataID, 3u);

    std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 512u + 2 * 256u);
    EXPECT_EQ(At(bytes, 512, 6), (V{0xA5, 0xB1, 0xC9, 0x1D, 0x02, 0x00}));
    EXPECT_EQ(At(bytes, 526, 4), (V{0, 0, 0, 1}));
    EXPECT_EQ(At(bytes, 512 + 124, 8), BigEndianDouble(-650.0));
    EXPECT_EQ(At(bytes, 512 + 252, 4), V(4, 0));
    EXPECT_EQ(At(bytes, 342, 4), (V{0x00, 0x04, 0x00, 0x02}));
    EXPECT_EQ(At(bytes, 302, 24), [] {
        V v;
        for (double d : {0.0, -650.0, 2100.0})
            for (unsigned char c : BigEndianDouble(d))
                v.push_back(c);
        return v;
    }());
}

TEST_F(AccountTest, ReopenedAccountKeepsItsOperationsRecordsAndTotals)
{
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("Courses", -42.5, kOpEngage, CPMakeDate(5, 2, 2024));
        account->AddOperation(op, id);
        SousOperation sop = MakeSousOperation(-40.0, -2.0);
        UInt32 sid = 0;
        account->AddSousOperation(id, sop, sid);
        ZEBCompteBanqueInfos bank;
        CPCopyPString(P("Banque du Coin"), bank.banque);
        account->SetBankRecord(bank);
        ZEBCompteDefaultValues defaults;
        defaults.mois = 0;
        defaults.categorie = 7;
        account->SetDefaultValues(defaults);
        ZEBCompteListGroupPrefs groups;
        ZEBCompteListGroupPref pref;
        pref.classement = 6;
        groups.AddItem(pref);
        account->SetListGroupPrefs(groups);
        account->SetReport(MontantSet(0, 0, 100));
    }
    const std::string closed = FileBytes();
    auto account = Reopen();
    EXPECT_EQ(account->CountOperations(), 1);
    Operation op;
    UInt32 id = 0;
    ASSERT_TRUE(account->FirstOperation(op, id));
    EXPECT_EQ(id, 512u);
    EXPECT_EQ(PString(op.libelle).ToUTF8(), "Courses");
    EXPECT_EQ(op.sousOpsNbr, 1);
    EXPECT_DOUBLE_EQ(op.montantSousOp, -40.0);
    EXPECT_DOUBLE_EQ(op.montantTvaSousOp, -2.0);
    SousOperation sop;
    UInt32 sid = 0;
    ASSERT_TRUE(account->FirstSousOperationOf(op, sop, sid));
    EXPECT_EQ(sid, 768u);
    EXPECT_EQ(sop.operation, 1);

    ZEBCompteBanqueInfos bank;
    account->GetBankRecord(bank);
    EXPECT_EQ(PString(bank.banque).ToUTF8(), "Banque du Coin");
    ZEBCompteDefaultValues defaults;
    account->GetDefaultValues(defaults);
    EXPECT_EQ(defaults.categorie, 7);
    EXPECT_EQ(defaults.mois, kDefaultMonthCurrent);   // a month of 0 reads as the current one
    ZEBCompteListGroupPrefs groups;
    account->GetListGroupPrefs(groups);
    ASSERT_EQ(groups.GetCount(), 1u);
    EXPECT_EQ(groups.GetItem(1).classement, 6);
    MontantSet balances = account->GetBalances();
    EXPECT_DOUBLE_EQ(balances.pointe, 100.0);
    EXPECT_DOUBLE_EQ(balances.engage, 57.5);
    EXPECT_DOUBLE_EQ(balances.prevu, 57.5);
    // Read only, the file stays as it was closed; the first change takes the trailer off.
    EXPECT_EQ(FileBytes(), closed);
    account->SetReport(MontantSet(0, 0, 120));
    EXPECT_EQ(FileBytes().size(), 512u + 2 * 256u);
}

TEST_F(AccountTest, MaintenanceRunsOnlyWhenDue)
{
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("Fictive", 12.5, kOpEngage);
        op.fictive = 1;
        account->AddOperation(op, id);
    }
    const CPDate created = [&] { return Reopen()->GetInfos().lastReloadDate; }();

    // Within 30 days with a valid trailer nothing is maintained: the fictive amount stays.
    services.SetNow(2024, 3, 11, 12, 0, 0);   // 30 days later exactly
    {
        auto account = Reopen();
        EXPECT_EQ(+account->GetInfos().lastReloadDate, created);
        Operation op;
        account->GetOperation(512, op);
        EXPECT_DOUBLE_EQ(op.montant, 12.5);
    }
    services.SetNow(2024, 3, 11, 12, 0, 1);   // and one second
    auto account = Reopen();
    EXPECT_EQ(+account->GetInfos().lastReloadDate, CPGetCurrentDate());
    Operation op;
    account->GetOperation(512, op);
    EXPECT_DOUBLE_EQ(op.montant, 0.0);
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, 0.0);
}

TEST_F(AccountTest, NewerFileVersionIsRefusedAndTheFileIsLeftAlone)
{
    Create().reset();
    Patch(18, {1});
    const std::string data = FileBytes(), side = SideBytes();
    EXPECT_EQ(TryOpen(), -1);
    EXPECT_EQ(lastMessage, "Impossible d'ouvrir cette version de compte !");
    EXPECT_EQ(FileBytes(), data);
    EXPECT_EQ(SideBytes(), side);

    // Through the container the message is shown alone.
    services.ExpectAlert("Impossible d'ouvrir cette version de compte !");
    ZEBCompte* opened = nullptr;
    EXPECT_FALSE(container.OpenAccountFile(Spec(), opened));
    EXPECT_EQ(container.CountOpenAccounts(), 0u);
    EXPECT_EQ(FileBytes(), data);
}

TEST_F(AccountTest, HeaderTotalsMayDriftByATenthBeforeTheFileCountsAsDamaged)
{
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("Achat", 1000.0, kOpEngage);
        account->AddOperation(op, id);
    }
    // 0.1 off: opens without a question.
    Patch(302 + 8, BigEndianDouble(1000.1));
    EXPECT_EQ(TryOpen(), 1000);

    // 0.11 off: the question; Cancel stops silently and writes nothing.
    Patch(302 + 8, BigEndianDouble(1000.11));
    const std::string data = FileBytes(), side = SideBytes();
    services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", false);
    EXPECT_EQ(TryOpen(), 0);
    EXPECT_EQ(FileBytes(), data);
    EXPECT_EQ(SideBytes(), side);

    // OK repairs the header from the records.
    services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", true).ExpectAlert("Le compte est réparé");
    auto account = Reopen();
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, 1000.0);
    EXPECT_DOUBLE_EQ(account->GetTotaux()->GetRealCurve().GetBalanceAtDate(CPGetCurrentDate()), 1000.0);
}

TEST_F(AccountTest, WrongCountOfOperationsAsksForARepair)
{
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("A", 1.0, kOpEngage);
        account->AddOperation(op, id);
    }
    Patch(344, {0, 5});
    services.ExpectAsk("réparer", true).ExpectAlert("Le compte est réparé");
    auto account = Reopen();
    EXPECT_EQ(account->CountOperations(), 1);
}

TEST_F(AccountTest, FileWithoutEndRecordIsMaintainedAndItsTotalsRecomputed)
{
    // The program stopped while the account was open: the file ends after its slots.
    std::string open;
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("Fictive", 12.5, kOpEngage, CPMakeDate(1, 2, 2024));
        op.fictive = 1;
        account->AddOperation(op, id);
        Operation real = MakeOperation("Réelle", 20.0, kOpPointe, CPMakeDate(3, 2, 2024));
        account->AddOperation(real, id);
        open = FileBytes();
    }
    folder.Write("Compte.zebcompte", open);
    services.SetNow(2024, 2, 11);
    auto account = Reopen();
    EXPECT_EQ(+account->GetInfos().lastReloadDate, CPGetCurrentDate());
    Operation op;
    account->GetOperation(512, op);
    EXPECT_DOUBLE_EQ(op.montant, 0.0);   // fictive amounts are cleared by maintenance
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, 0.0);   // the header follows the maintained records
    const TresorCumul& bank = account->GetTotaux()->GetBankCurve();
    ASSERT_EQ(bank.Count(), 1u);
    EXPECT_DOUBLE_EQ(bank.GetBalanceAtDate(CPMakeDate(3, 2, 2024)), 20.0);
}

TEST_F(AccountTest, UnreadableTrailerOnlyTriggersARecomputation)
{
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("Dépôt", 30.0, kOpPointe, CPMakeDate(1, 2, 2024));
        account->AddOperation(op, id);
    }
    std::string bytes = FileBytes();
    bytes.replace(512 + 256 + 18, 4, "XXXX");   // the stream's mark
    folder.Write("Compte.zebcompte", bytes);
    auto account = Reopen();
    EXPECT_EQ(FileBytes().size(), 512u + 256u);
    EXPECT_DOUBLE_EQ(account->GetTotaux()->GetBankCurve().GetBalanceAtDate(CPMakeDate(2, 2, 2024)), 30.0);
    EXPECT_EQ(+account->GetInfos().lastReloadDate, CPGetCurrentDate());
}

TEST_F(AccountTest, NoTrailerFlagLeavesOnlyTheSlots)
{
    {
        auto account = Create("Compte.zebcompte", true);
        UInt32 id = 0;
        Operation op = MakeOperation("A", 5.0, kOpEngage);
        account->AddOperation(op, id);
    }
    EXPECT_EQ(FileBytes().size(), 512u + 256u);
    auto account = Reopen();
    EXPECT_EQ(account->CountOperations(), 1);
    EXPECT_EQ(+account->GetInfos().lastReloadDate, CPGetCurrentDate());
}

// A slot whose head is not a record's is damage: declined, the repair leaves the file
// alone; accepted, it drops that slot and keeps the others.
TEST_F(AccountTest, BadMarkerOrRecordTypeAsksForARepair)
{
    for (auto [offset, value] : {std::pair<size_t, unsigned char>{512, 0x00}, {516, 0x07}}) {
        {
            auto account = Create();
            UInt32 id = 0;
            for (const char* label : {"A", "B"}) {
                Operation op = MakeOperation(label, 5.0, kOpEngage);
                account->AddOperation(op, id);
            }
        }
        Patch(offset, {value});
        const std::string data = FileBytes();
        services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", false);
        EXPECT_EQ(TryOpen(), 0);
        EXPECT_EQ(FileBytes(), data);
        services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", true)
            .ExpectAlert("Le compte est réparé : 1 opération endommagée a été retirée.");
        auto account = Reopen();
        EXPECT_EQ(account->CountOperations(), 1);
        Operation op;
        UInt32 id = 0;
        ASSERT_TRUE(account->FirstOperation(op, id));
        EXPECT_EQ(PString(op.libelle).ToUTF8(), "B");
        account.reset();
        std::filesystem::remove(Path("Compte (endommagé).zebcompte"));
        std::filesystem::remove(Path("Compte (endommagé).zebcompte.rsrc"));
    }
}

TEST_F(AccountTest, ScansStopAtTheEndRecord)
{
    {
        auto account = Create();
        UInt32 id = 0;
        Operation op = MakeOperation("A", 5.0, kOpEngage);
        account->AddOperation(op, id);
        account->AddOperation(op, id);
    }
    // An end record in the second slot: what follows is the trailer, not records.
    std::string bytes = FileBytes();
    bytes[768 + 4] = 4;
    folder.Write("Compte.zebcompte", bytes);
    services.ExpectAsk("réparer", true).ExpectAlert("Le compte est réparé");   // the header counted two operations
    auto account = Reopen();
    EXPECT_EQ(account->CountOperations(), 1);
    EXPECT_EQ(account->GetRecordsAreaSize(), 256u);
    EXPECT_EQ(FileBytes().size(), 768u);
}

TEST_F(AccountTest, SlotCutShortIsRepairedOnlyWhenTheUserAccepts)
{
    std::string open;
    {
        auto account = Create();
        UInt32 id = 0;
        for (double amount : {1.0, 2.0, 3.0}) {
            Operation op = MakeOperation("Op", amount, kOpEngage);
            account->AddOperation(op, id);
        }
        open = FileBytes();
    }
    // The last append was interrupted after 100 bytes.
    folder.Write("Compte.zebcompte", open.substr(0, 512 + 2 * 256 + 100));
    const std::string cut = FileBytes(), side = SideBytes();
    services.ExpectAsk("réparer", false);
    EXPECT_EQ(TryOpen(), 0);
    EXPECT_EQ(FileBytes(), cut);
    EXPECT_EQ(SideBytes(), side);

    services.ExpectAsk("réparer", true).ExpectAlert("Le compte est réparé");
    auto account = Reopen();
    EXPECT_EQ(account->CountOperations(), 2);
    EXPECT_DOUBLE_EQ(account->GetTotal().engage, 3.0);
    EXPECT_EQ(FileBytes().size(), 512u + 2 * 256u);
    // Numbers go on after the highest one in the file, never reusing the lost one's.
    Operation op = MakeOperation("Suite", 4.0, kOpEngage);
    UInt32 id = 0;
    account->AddOperation(op, id);
    EXPECT_EQ(id, 512u + 2 * 256u);
    EXPECT_GT(+op.header.dataID, 5u);
}

TEST_F(AccountTest, ContainerOpensAccountsByContentAndRefusesOthers)
{
    Create("Sans extension").reset();
    ZEBCompte* opened = nullptr;
    CodeLog log(kZEBContainerMessage);
    container.AttachListener(&log);
    ASSERT_TRUE(container.OpenAccountFile(Spec("Sans extension"), opened));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kContainerAccountAdded}));
    ZEBCompte* again = nullptr;
    ASSERT_TRUE(container.OpenAccountFile(Spec("Sans extension"), again));
    EXPECT_EQ(again, opened);
    EXPECT_EQ(log.codes.back(), kContainerAccountNotified);
    container.CloseAccount(opened);
    EXPECT_EQ(log.codes.back(), kContainerAccountRemoved);

    folder.Write("notes.txt", "Pas un compte");
    EXPECT_FALSE(container.OpenAccountFile(Spec("notes.txt"), opened));
    EXPECT_EQ(folder.Read("notes.txt"), "Pas un compte");

    container.SetGroup(nullptr);
    services.ExpectAlert("Vous devez ouvrir ou créer un groupe de comptes");
    EXPECT_FALSE(container.OpenAccountFile(Spec("Sans extension"), opened));
}

TEST_F(AccountTest, WriteProtectedFileIsReportedAsLocked)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes to any file";
    Create().reset();
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
    services.ExpectAlert("Le compte est verrouillé ou sur un disque verrouillé et ne peut être ouvert !");
    ZEBCompte* opened = nullptr;
    EXPECT_FALSE(container.OpenAccountFile(Spec(), opened));
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_all);
}

TEST_F(AccountTest, OpeningRemovesOnlyItsOwnTemporaries)
{
    Create().reset();
    folder.Write(".Compte.zebcompte.a1B2c3", "partial data");
    folder.Write(".Compte.zebcompte.rsrc.Zz09Qq", "partial map");
    folder.Write(".Compte.zebcompte.rsrc.toolong1", "other suffix");
    folder.Write(".Autre.zebcompte.a1B2c3", "another document's");
    Reopen().reset();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().front() == '.')
            left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".Autre.zebcompte.a1B2c3", ".Compte.zebcompte.rsrc.toolong1"}));
}

TEST_F(AccountTest, NamedRecordsAreWrittenWhenTheyChange)
{
    Create().reset();
    Reopen().reset();
    const std::string side = SideBytes();
    Reopen().reset();
    EXPECT_EQ(SideBytes(), side);   // nothing changed, nothing written
    {
        auto account = Reopen();
        ZEBCompteListPrefs prefs;
        account->GetListPrefs(prefs);
        prefs.showSoldes = !prefs.showSoldes;
        account->SetListPrefs(prefs);
    }
    EXPECT_NE(SideBytes(), side);
}

TEST_F(AccountTest, ConvertedAccountWarnsAtEveryOpeningUntilToldNotTo)
{
    Create().reset();
    Patch(374, {1});
    services.ExpectAsk("Attention, ce compte a été converti", true);
    Reopen().reset();
    EXPECT_EQ(UInt8(FileBytes()[374]), 1);
    services.ExpectAsk("Attention, ce compte a été converti", false);
    Reopen().reset();
    EXPECT_EQ(UInt8(FileBytes()[374]), 0);
    Reopen().reset();   // no more question
}

// Bytes written over the middle of an operation: the repair drops the slot whose fields
// fail their checks rather than keeping garbage, says how many it dropped, and keeps the
// damaged file whole beside the account.
TEST_F(AccountTest, ARepairDropsDamagedOperationsAndKeepsTheDamagedOriginal)
{
    {
        auto account = Create();
        UInt32 id = 0;
        for (auto [label, amount] : {std::pair{"Boulangerie", -4.20}, std::pair{"Salaire", 2000.0},
                                     std::pair{"Pharmacie du Centre", -12.50}, std::pair{"Essence", -60.0}}) {
            Operation op = MakeOperation(label, amount, kOpEngage, CPMakeDate(3, 2, 2024));
            account->AddOperation(op, id);
        }
    }
    // 200 bytes over the third slot, its marker and type left.
    std::string bytes = FileBytes();
    const size_t slot = 512 + 2 * 256;
    ASSERT_GE(bytes.size(), slot + 256);
    for (size_t i = 10; i < 210; ++i)
        bytes[slot + i] = char((i * 37 + 11) & 0xFF);
    folder.Write("Compte.zebcompte", bytes);
    services.ExpectAsk("réparer", true)
        .ExpectAlert("1 opération endommagée a été retirée. L'original endommagé est gardé à côté du compte sous le "
                     "nom « Compte (endommagé).zebcompte »");
    {
        auto account = Reopen();
        std::vector<std::string> labels;
        double sum = 0;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
            labels.push_back(PString(op.libelle).ToUTF8());
            sum += op.montant;
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"Boulangerie", "Salaire", "Essence"}));
        EXPECT_NEAR(sum, 1935.80, 1e-9);
        const MontantSet total = account->GetTotal();
        EXPECT_NEAR(total.engage, 1935.80, 1e-9);
        EXPECT_EQ(account->CountOperations(), 3);
    }
    EXPECT_EQ(folder.Read("Compte (endommagé).zebcompte"), bytes) << "nothing is lost for good";
    // Repaired, it opens without a question.
    auto again = Reopen();
    EXPECT_EQ(again->CountOperations(), 3);
}
