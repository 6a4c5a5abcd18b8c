#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <tuple>
#include <vector>

#include "account/sets/ZEBCompteAffectationsSet.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "records/Affectation.h"
#include "reports/group/ZEBUserAffectationsTotaux.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/support/ZoneScope.h"

namespace {

// 'TOTO' messages with the key of each item change.
class TotalizerLog : public CPListener {
public:
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != kZEBTotalizerMessage)
            return;
        codes.push_back(code);
        if (code == kTotalizerItemChanged && param)
            keys.push_back(*static_cast<ZEBResTimeTotalItem*>(param));
    }
    std::vector<SInt32> codes;
    std::vector<ZEBResTimeTotalItem> keys;
};

// G1 with the allocation Maison: on A1, A3 and B1.
class AllocationsTotalizerTest : public G1Test {
protected:
    ResID maison = 0;
    std::unique_ptr<ZEBUserAffectationsTotaux> totals;
    TotalizerLog log;

    void SetUp() override
    {
        G1Test::SetUp();
        Affectation record;
        PString name("Maison");
        A->GetAffectations()->AddRecord(301, name, record, nullptr);
        B->GetAffectations()->AddRecord(302, name, record, nullptr);
        Allocate(A, A1, 301);
        Allocate(A, A3, 301);
        Allocate(B, B1, 302);
        maison = G().GetAffectations()->IdByName(name);
        ASSERT_NE(maison, 0);
        totals = std::make_unique<ZEBUserAffectationsTotaux>(&G());
        totals->AttachListener(&log);
    }
    void TearDown() override
    {
        log.StopListeningToAll();
        totals.reset();
        G1Test::TearDown();
    }
    static void Allocate(ZEBCompte* account, UInt32 id, ResID allocation)
    {
        Operation op;
        account->GetOperation(id, op);
        op.affectation = allocation;
        account->ModifyOperation(id, op);
    }
    double Cell(ResID allocation, SInt16 month) { return totals->GetItem(allocation, month, 2024).TotalAll(); }
};

TEST_F(AllocationsTotalizerTest, ByAllocationAndMonthInTheReferenceCurrency)
{
    EXPECT_NEAR(Cell(maison, 1), 1860, 1e-9);   // -50 + 2000 - 90
    EXPECT_NEAR(Cell(maison, 2), 0, 1e-9);
    EXPECT_NEAR(Cell(0, 2), -30, 1e-9);
    EXPECT_NEAR(Cell(0, 3), -9, 1e-9);
    // Kept by status and side.
    const ExtMontantSet january = totals->GetItem(maison, 1, 2024);
    EXPECT_NEAR(january.depense.pointe, -140, 1e-9);
    EXPECT_NEAR(january.recette.engage, 2000, 1e-9);
    // Sorted by allocation, year and month.
    const auto& items = totals->GetItems();
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_LT(std::make_tuple(items[i - 1].resource, items[i - 1].year, items[i - 1].month),
                  std::make_tuple(items[i].resource, items[i].year, items[i].month));
}

TEST_F(AllocationsTotalizerTest, OneChangedOperationIsOneItemChangeAndMatchesARebuild)
{
    Operation op;
    B->GetOperation(B1, op);
    op.montant = -200;
    B->ModifyOperation(B1, op);
    EXPECT_NEAR(Cell(maison, 1), 1770, 1e-9);
    ASSERT_EQ(log.codes, (std::vector<SInt32>{kTotalizerItemChanged}));
    EXPECT_EQ(log.keys[0].resource, maison);
    EXPECT_EQ(log.keys[0].month, 1);
    EXPECT_EQ(log.keys[0].year, 2024);

    const auto followed = totals->GetItems();
    totals->ResetAndNotify();
    const auto rebuilt = totals->GetItems();
    ASSERT_EQ(followed.size(), rebuilt.size());
    for (size_t i = 0; i < followed.size(); ++i) {
        EXPECT_EQ(followed[i].resource, rebuilt[i].resource);
        EXPECT_NEAR(followed[i].amounts.TotalAll(), rebuilt[i].amounts.TotalAll(), 1e-9);
    }
}

TEST_F(AllocationsTotalizerTest, TheInclusionOfAnAccountAddsOrRemovesItWhole)
{
    ASSERT_TRUE(G().SetModuleFlag(positionB, 5, false));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotalizerAccountDone}));
    EXPECT_NEAR(Cell(maison, 1), 1950, 1e-9);
    ZEBGroupAccount* accountB = nullptr;
    ASSERT_TRUE(G().FindOpenAccount(positionB, accountB, false) && accountB);
    EXPECT_FALSE(totals->IsCounting(*accountB));
    // An operation added to the excluded account changes nothing.
    log.codes.clear();
    Add(B, 3, 1, -70, kOpEngage, "B3");
    EXPECT_TRUE(log.codes.empty());
    EXPECT_NEAR(Cell(0, 1), 0, 1e-9);
    ASSERT_TRUE(G().SetModuleFlag(positionB, 5, true));
    EXPECT_NEAR(Cell(maison, 1), 1860, 1e-9);
    EXPECT_NEAR(Cell(0, 1), -63, 1e-9);
    EXPECT_TRUE(totals->IsCounting(*accountB));
    // Another module's inclusion is not this one's.
    log.codes.clear();
    ASSERT_TRUE(G().SetModuleFlag(positionB, 6, false));
    EXPECT_TRUE(log.codes.empty());
    EXPECT_NEAR(Cell(maison, 1), 1860, 1e-9);
}

TEST_F(AllocationsTotalizerTest, ARateChangeRebuildsAndClosedAccountsCountForNothing)
{
    Devise usd;
    G().GetDevises()->ReadRecord(2, usd);
    usd.taux = 0.5;
    G().GetDevises()->WriteRecord(2, usd);
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.back(), kTotalizerChanged);
    EXPECT_NEAR(Cell(maison, 1), 1900, 1e-9);   // B1 now -50

    // Closing an account takes its operations out; with every account closed a rebuild
    // is 'TOTO' 2 over nothing, without a progress window.
    log.codes.clear();
    Close(B);
    B = nullptr;
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotalizerAccountDone}));
    Close(A);
    A = nullptr;
    log.codes.clear();
    const int shown = services.progressShown;
    totals->ResetAndNotify();
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotalizerChanged}));
    EXPECT_TRUE(totals->GetItems().empty());
    EXPECT_EQ(services.progressShown, shown);
}

TEST_F(AllocationsTotalizerTest, ASplitOperationCountsItsRemainderAndEachPartUnderItsOwn)
{
    Affectation record;
    PString jardin("Jardin");
    A->GetAffectations()->AddRecord(303, jardin, record, nullptr);
    const ResID groupJardin = G().GetAffectations()->IdByName(jardin);
    ASSERT_NE(groupJardin, 0);
    // A 1 March expense of 100 under Maison, 30 of it for Jardin.
    const UInt32 id = Add(A, 1, 3, -100, kOpEngage, "Travaux");
    Allocate(A, id, 301);
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -30;
    sop.affectation = 303;
    sop.mois = 3;
    UInt32 sopId = 0;
    A->AddSousOperation(id, sop, sopId);
    EXPECT_NEAR(Cell(maison, 3), -70, 1e-9);
    EXPECT_NEAR(Cell(groupJardin, 3), -30, 1e-9);
    // The part grows to 45, then goes: the remainder follows; a rebuild agrees.
    sop.montant = -45;
    A->ModifySousOperation(id, sop, sopId);
    EXPECT_NEAR(Cell(maison, 3), -55, 1e-9);
    EXPECT_NEAR(Cell(groupJardin, 3), -45, 1e-9);
    totals->ResetAndNotify();
    EXPECT_NEAR(Cell(maison, 3), -55, 1e-9);
    EXPECT_NEAR(Cell(groupJardin, 3), -45, 1e-9);
    A->DeleteSousOperation(id, sopId);
    EXPECT_NEAR(Cell(maison, 3), -100, 1e-9);
    EXPECT_NEAR(Cell(groupJardin, 3), 0, 1e-9);
    sop.montant = -30;
    A->AddSousOperation(id, sop, sopId);
    // Without VAT the same when there is none; the flag rebuilds.
    log.codes.clear();
    totals->SetWholeOperations(false);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotalizerChanged}));
    EXPECT_NEAR(Cell(maison, 3), -70, 1e-9);
}


// The same totals through the chain of the base's calls for each record (a subclass's
// walks do not count straight into the items).
class ChainedAffectationsTotaux : public ZEBUserAffectationsTotaux {
public:
    using ZEBUserAffectationsTotaux::ZEBUserAffectationsTotaux;
};

TEST_F(AllocationsTotalizerTest, WholeAccountWalksCountAsTheChainOfCallsDoes)
{
    // Split operations in both currencies, with VAT, one part without allocation and
    // one attributed to another month.
    struct Split {
        ZEBCompte* account;
        ResID allocation;
        SInt16 day, month;
        double amount, vat;
        std::vector<std::tuple<ResID, double, double, CPMonth>> parts;
    };
    const std::vector<Split> splits = {
        {A, 301, 4, 2, -120.37, -20.06, {{301, -40.11, -6.68, 2}, {0, -19.99, 0, 3}}},
        {B, 302, 28, 1, -77.77, -12.96, {{302, -33.33, -5.55, 12}, {0, -11.11, -1.85, 1}}},
        {B, 0, 15, 3, 250.5, 0, {{302, 100.25, 0, 3}}},
    };
    for (const Split& s : splits) {
        const UInt32 id = Add(s.account, s.day, s.month, s.amount, kOpEngage, "Partagée");
        Operation op;
        s.account->GetOperation(id, op);
        op.affectation = s.allocation;
        op.montantTva = s.vat;
        s.account->ModifyOperation(id, op);
        for (const auto& [allocation, amount, vat, month] : s.parts) {
            SousOperation sop;
            SousOperation::Init(sop);
            sop.affectation = allocation;
            sop.montant = amount;
            sop.montantTva = vat;
            sop.mois = month;
            UInt32 sopId = 0;
            s.account->AddSousOperation(id, sop, sopId);
        }
    }
    ChainedAffectationsTotaux chained(&G());
    const auto same = [&](const char* when) {
        totals->ResetAndNotify();
        chained.ResetAndNotify();
        const auto& a = totals->GetItems();
        const auto& b = chained.GetItems();
        ASSERT_EQ(a.size(), b.size()) << when;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(std::make_tuple(a[i].resource, a[i].year, a[i].month),
                      std::make_tuple(b[i].resource, b[i].year, b[i].month))
                << when;
            for (const auto& [x, y] : {std::pair{a[i].amounts.depense.prevu, b[i].amounts.depense.prevu},
                                       {a[i].amounts.depense.engage, b[i].amounts.depense.engage},
                                       {a[i].amounts.depense.pointe, b[i].amounts.depense.pointe},
                                       {a[i].amounts.recette.prevu, b[i].amounts.recette.prevu},
                                       {a[i].amounts.recette.engage, b[i].amounts.recette.engage},
                                       {a[i].amounts.recette.pointe, b[i].amounts.recette.pointe}})
                EXPECT_EQ(x, y) << when << ", item " << i;
        }
    };
    same("with VAT");
    EXPECT_GT(totals->GetItems().size(), 5u);
    EXPECT_LT(totals->GetItem(maison, 12, 2023).TotalAll(), -29);   // B's part attributed to December
    totals->SetWholeOperations(false);
    chained.SetWholeOperations(false);
    same("without VAT");
    // A whole account taken out walks it the other way.
    ASSERT_TRUE(G().SetModuleFlag(positionB, 5, false));
    const auto& a = totals->GetItems();
    const auto& b = chained.GetItems();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].amounts.TotalAll(), b[i].amounts.TotalAll()) << "item " << i;
}

// Hundreds of cells met in turn, in both currencies: the walk's last cell and its cells'
// growth count as the chain does.
TEST_F(AllocationsTotalizerTest, AWalkOverManyCellsInTurnCountsAsTheChain)
{
    for (int k = 0; k < 400; ++k) {
        ZEBCompte* account = k % 3 == 2 ? B : A;
        const UInt32 id = Add(account, SInt16(1 + k % 28), SInt16(1 + k / 2 % 12), -(k + 1) * 1.37, UInt8(k % 3),
                              "Tour", SInt16(1990 + k / 24));
        if (k % 2 == 0) {
            Operation op;
            account->GetOperation(id, op);
            op.affectation = account == A ? 301 : 302;
            account->ModifyOperation(id, op);
        }
    }
    ChainedAffectationsTotaux chained(&G());
    totals->ResetAndNotify();
    chained.ResetAndNotify();
    const auto& a = totals->GetItems();
    const auto& b = chained.GetItems();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GT(a.size(), 300u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::make_tuple(a[i].resource, a[i].year, a[i].month),
                  std::make_tuple(b[i].resource, b[i].year, b[i].month));
        EXPECT_EQ(a[i].amounts.depense.prevu, b[i].amounts.depense.prevu) << "item " << i;
        EXPECT_EQ(a[i].amounts.depense.engage, b[i].amounts.depense.engage) << "item " << i;
        EXPECT_EQ(a[i].amounts.depense.pointe, b[i].amounts.depense.pointe) << "item " << i;
    }
}

// Both totalizers' items, key by key and amount by amount, bit for bit.
void ExpectSameItems(const std::vector<ZEBResTimeTotalItem>& a, const std::vector<ZEBResTimeTotalItem>& b,
                     const char* when)
{
    ASSERT_EQ(a.size(), b.size()) << when;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::make_tuple(a[i].resource, a[i].year, a[i].month),
                  std::make_tuple(b[i].resource, b[i].year, b[i].month))
            << when;
        const ExtMontantSet &x = a[i].amounts, &y = b[i].amounts;
        EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << when << ", item " << i << ": " << x.TotalAll() << " against "
                                                    << y.TotalAll();
    }
}

// The shares an account's walk adds, kept while its figures, the zone, the VAT choice and
// the rate stay the same, count as the chain after a change of each of them.
TEST_F(AllocationsTotalizerTest, KeptWalksCountAsTheChainAfterEveryChange)
{
    // A split operation with VAT in B, and one in A dated on the last day of a month with
    // no month of its own (its month depends on the zone).
    const UInt32 split = Add(B, 12, 2, -90.37, kOpEngage, "Partagée");
    Operation op;
    B->GetOperation(split, op);
    op.affectation = 302;
    op.montantTva = -15.06;
    B->ModifyOperation(split, op);
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -33.33;
    sop.montantTva = -5.55;
    sop.mois = 4;
    UInt32 sopId = 0;
    B->AddSousOperation(split, sop, sopId);
    const UInt32 last = Add(A, 29, 2, -12.34, kOpPrevu, "Dernier");
    A->GetOperation(last, op);
    op.affectation = 301;
    op.mois = 0;
    A->ModifyOperation(last, op);

    ZEBGroupAccount* b = nullptr;
    ASSERT_TRUE(G().FindOpenAccount(positionB, b, false) && b);
    ChainedAffectationsTotaux chained(&G());
    const auto same = [&](const char* when) {
        totals->ResetAndNotify();
        chained.ResetAndNotify();
        ExpectSameItems(totals->GetItems(), chained.GetItems(), when);
    };
    same("first walk");
    const UInt64 stamp = b->GetRecordFiguresStamp();
    EXPECT_NE(stamp, 0u);
    same("walks kept");
    EXPECT_EQ(b->GetRecordFiguresStamp(), stamp);
    EXPECT_NEAR(Cell(maison, 2), -12.34 + (-81.33 + 30), 1e-9);   // each dollar amount converted

    // An edit and a new part: B's figures read again.
    B->GetOperation(B1, op);
    op.montant = -200;
    B->ModifyOperation(B1, op);
    EXPECT_NE(b->GetRecordFiguresStamp(), stamp);
    same("after an edit");
    EXPECT_NEAR(Cell(maison, 1), 1770, 1e-9);
    sop.montant = -7.77;
    sop.mois = 0;
    B->AddSousOperation(split, sop, sopId);
    same("after a new part");

    Devise usd;
    G().GetDevises()->ReadRecord(2, usd);
    usd.taux = 0.37;
    G().GetDevises()->WriteRecord(2, usd);
    same("after a rate change");
    EXPECT_NEAR(Cell(maison, 1), 1950 - 74, 1e-9);

    // A's Maison renamed: its operations count under no allocation, the figures unchanged.
    PString other("Autre");
    A->GetAffectations()->Rename(301, other);
    same("after a rename");
    EXPECT_NEAR(Cell(0, 1), 1950, 1e-9);

    totals->SetWholeOperations(false);
    chained.SetWholeOperations(false);
    same("without VAT");
    const double march = totals->GetItem(0, 3, 2024).TotalAll();
    {
        // On Kiritimati noon in Paris is the next day: the last of February falls in March.
        ZoneScope zone("Pacific/Kiritimati");
        same("in another zone");
        EXPECT_NEAR(totals->GetItem(0, 3, 2024).TotalAll(), march - 12.34, 1e-9);
    }
    same("back in Paris");
    EXPECT_EQ(totals->GetItem(0, 3, 2024).TotalAll(), march);
}

// Hundreds of dollar amounts, some met again: each converts as ConvertToReferenceCurrency
// converts it, before and after a rate change.
TEST_F(AllocationsTotalizerTest, RememberedConversionsAreTheGroupsOwn)
{
    for (int k = 0; k < 900; ++k)
        Add(B, SInt16(1 + k % 28), 6, -(1 + k % 700) * 1.37 - 0.005, kOpEngage, "Change");
    const auto expected = [&] {
        ZEBUserCurrencies currencies = G().GetCurrencies();
        double sum = 0;
        for (int k = 0; k < 900; ++k)
            sum += currencies.ConvertToReferenceCurrency(B->GetCurrency(), -(1 + k % 700) * 1.37 - 0.005);
        return sum;
    };
    totals->ResetAndNotify();
    EXPECT_NEAR(Cell(0, 6), expected(), 1e-6);
    Devise usd;
    G().GetDevises()->ReadRecord(2, usd);
    usd.taux = 1.13;
    G().GetDevises()->WriteRecord(2, usd);
    EXPECT_NEAR(Cell(0, 6), expected(), 1e-6);
    totals->ResetAndNotify();
    EXPECT_NEAR(Cell(0, 6), expected(), 1e-6);
}

} // namespace

#include "reports/totalizers/ZEBOperation2ResTotalizer.h"

namespace {

// By the account's own allocation id and the status, over the accounts of module 5.
class StatusTotalizer : public ZEBUserModuleOperationTotalizer_T<ZEBOperation2ResTotalizer> {
public:
    explicit StatusTotalizer(ZEBUserPreferences* group) : ZEBUserModuleOperationTotalizer_T(group, 5)
    {
        SetSources(nullptr, nullptr);
    }
    ResID GetOperationFirst(ZEBGroupAccount&, const Operation& op) override { return op.affectation; }
    ResID GetOperationSecond(ZEBGroupAccount&, const Operation& op) override { return op.status; }
    ResID GetSubOperationFirst(ZEBGroupAccount&, const Operation&, const SousOperation& sop) override
    {
        return sop.affectation;
    }
    ResID GetSubOperationSecond(ZEBGroupAccount&, const Operation& op, const SousOperation&) override
    {
        return op.status;
    }
};

TEST_F(AllocationsTotalizerTest, PairsOfResourcesOverTheMonthsOfTheKeys)
{
    StatusTotalizer pairs(&G());
    TotalizerLog pairsLog;
    pairs.AttachListener(&pairsLog);
    pairs.SetKeys(1, 2024, 1, 2024);
    EXPECT_EQ(pairsLog.codes, (std::vector<SInt32>{kTotalizerChanged}));
    std::vector<ZEB2ResTotalItem> row;
    ExtMontantSet total;
    pairs.GetRow(301, {kOpPrevu, kOpEngage, kOpPointe}, row, total);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NEAR(row[0].amounts.TotalAll(), 0, 1e-9);   // no item: zeros
    EXPECT_EQ(row[0].second, kOpPrevu);
    EXPECT_NEAR(row[1].amounts.TotalAll(), 2000, 1e-9);
    EXPECT_NEAR(row[2].amounts.TotalAll(), -50, 1e-9);
    EXPECT_NEAR(total.TotalAll(), 1950, 1e-9);
    pairs.GetRow(302, {kOpPointe}, row, total);
    EXPECT_NEAR(total.TotalAll(), -90, 1e-9);
    // February and March: the planned operations without allocation.
    pairs.SetKeys(2, 2024, 3, 2024);
    pairs.GetRow(0, {kOpPrevu}, row, total);
    EXPECT_NEAR(total.TotalAll(), -39, 1e-9);
    // The same keys again change nothing.
    pairsLog.codes.clear();
    pairs.SetKeys(2, 2024, 3, 2024);
    EXPECT_TRUE(pairsLog.codes.empty());
    pairsLog.StopListeningToAll();
}

} // namespace

namespace {

TEST_F(AllocationsTotalizerTest, AnAllocationWithoutNamesakeInTheGroupCountsUnderNoAllocation)
{
    Affectation record;
    PString garage("Garage");
    A->GetAffectations()->AddRecord(304, garage, record, nullptr);
    if (G().GetAffectations()->ExistsNamed(garage)) {
        G().LockMasterLists(true);
        G().GetAffectations()->Remove(G().GetAffectations()->IdByName(garage));
        G().LockMasterLists(false);
    }
    const UInt32 id = Add(A, 2, 3, -12, kOpEngage, "Pneus");
    Allocate(A, id, 304);
    EXPECT_NEAR(Cell(0, 3), -21, 1e-9);   // B2's -9 and the tyres
    totals->ResetAndNotify();
    EXPECT_NEAR(Cell(0, 3), -21, 1e-9);
}

} // namespace
