// The schedule's items as the real accounts keep them: an account keeps its walk (its
// items in the schedule's order) until it is written, its thresholds or the zone change,
// and a rebuild merges the accounts' ordered items with those of the closed accounts'
// cache. Whatever the path, the schedule holds what a stable sort by ItemBefore of the
// accounts' items, account after account, gives.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/ZEB3Compte.h"
#include "core/CPDate.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserEcheancierCache.h"
#include "reports/group/ZEBUserEcheancier.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/reports/ScheduleTestSupport.h"
#include "tests/support/ZoneScope.h"

namespace {

using Items = std::vector<ZEBUserEcheancierItem>;

class ScheduleRunsTest : public G1Test {
protected:
    std::unique_ptr<ZEBUserEcheancier> module;

    void TearDown() override
    {
        module.reset();
        G1Test::TearDown();
    }
    ResID IdOf(SInt16 position)
    {
        ResID id = 0;
        EXPECT_TRUE(G().GetAccountIdAt(position, id));
        return id;
    }
    void Open()
    {
        module = std::make_unique<ZEBUserEcheancier>(&G(), false);
        module->Rebuild();
    }
    // As after a change that reaches the schedule: the group's kept items go.
    void RebuildAfresh()
    {
        G().GetScheduleCache().Forget();
        module->Rebuild();
    }

    struct Walk {
        Items items;
        bool found = false;
        CPDate last = 0;
    };
    // The schedule's walk as the account gives it, and as the records read one by one give it.
    static Walk Given(ZEBCompte& account)
    {
        ZEBCompteEcheancierPrefs settings;
        account.GetScheduleSettings(settings);
        Walk walk;
        walk.found = account.WalkScheduleOperations(settings, true, walk.items, walk.last);
        return walk;
    }
    static Walk FromRecords(ZEBCompte& account)
    {
        ZEBCompteEcheancierPrefs settings;
        account.GetScheduleSettings(settings);
        Walk walk;
        walk.found = account.ZEBCompte::WalkScheduleOperations(settings, true, walk.items, walk.last);
        return walk;
    }
    static bool SameItems(const Items& a, const Items& b)
    {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(ZEBUserEcheancierItem)) == 0);
    }
    // What the account reports, as the group's cache is written from it.
    static Items Reported(ZEBCompte& account)
    {
        CPArray_T<ZEBUserEcheancierItem> array;
        account.GetScheduleItems(array);
        Items out;
        for (UInt32 i = 1; i <= array.GetCount(); ++i)
            out.push_back(array.GetItem(i));
        return out;
    }
    // Each account's items stably sorted by ItemBefore, merged account after account
    // (ties to the earlier).
    static Items Expected(const std::vector<std::pair<ResID, Items>>& accounts)
    {
        Items all;
        for (const auto& [id, items] : accounts)
            MergeAccountItems(all, items, id);
        return all;
    }
    Items ExpectedOfBoth() { return Expected({{IdOf(positionA), Reported(*A)}, {IdOf(positionB), Reported(*B)}}); }
    void ExpectSchedule(const Items& wanted, const std::string& step)
    {
        const Items& items = module->GetItems();
        ASSERT_EQ(items.size(), wanted.size()) << step;
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(std::memcmp(&items[i], &wanted[i], sizeof(ZEBUserEcheancierItem)), 0)
                << step << ": item " << i << " " << StringWithPString(items[i].libelle) << " for "
                << StringWithPString(wanted[i].libelle);
    }
    // An operation at seconds from its day's noon, with its value date.
    static UInt32 AddAt(ZEBCompte* account, CPDate noon, SInt32 seconds, double amount, OpStatus status,
                        const std::string& label, CPDate valued = 0)
    {
        const UInt32 id = Add(account, CPGetDay(noon), CPGetMonth(noon), amount, status, label, CPGetYear(noon));
        Operation op;
        account->GetOperation(id, op);
        op.date = CPDate(SInt64(noon) + seconds);
        op.datePointe = status == kOpPointe && valued == 0 ? op.date : valued;
        account->ModifyOperation(id, op);
        return id;
    }
};

} // namespace

// After each write that may change what the account reports, its walk is the one its
// records give, the schedule alive has its items in their places, and a rebuild that
// takes every account's kept items again holds the same.
TEST_F(ScheduleRunsTest, EveryWriteOfTheAccountIsFollowedByItsKeptWalk)
{
    ASSERT_NE(dynamic_cast<ZEB3Compte*>(A), nullptr);
    Open();
    UInt32 added = 0, sub = 0;
    ZEBCompteEcheancierPrefs usual;
    A->GetScheduleSettings(usual);
    const auto modify = [&](const std::function<void(Operation&)>& change) {
        Operation op;
        A->GetOperation(added, op);
        change(op);
        A->ModifyOperation(added, op);
    };
    const auto thresholds = [&](const std::function<void(ZEBCompteEcheancierPrefs&)>& change) {
        ZEBCompteEcheancierPrefs settings = usual;
        change(settings);
        A->SetScheduleSettings(settings);
    };
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"an operation added", [&] { added = Add(A, 12, 2, -45, kOpPrevu, "Ajout"); }},
        {"its amount", [&] { modify([](Operation& op) { op.montant = -60; }); }},
        {"its amount below the threshold", [&] { modify([](Operation& op) { op.montant = -5; }); }},
        {"its amount back", [&] { modify([](Operation& op) { op.montant = -2100; }); }},
        {"its date", [&] { modify([](Operation& op) { op.date = D(20, 1); }); }},
        {"its label", [&] { modify([](Operation& op) { P("Ajout renommé").CopyTo(op.libelle); }); }},
        {"committed with a value date",
         [&] {
             modify([](Operation& op) {
                 op.status = kOpEngage;
                 op.datePointe = D(3, 3);
             });
         }},
        {"reconciled",
         [&] {
             modify([](Operation& op) {
                 op.status = kOpPointe;
                 op.datePointe = D(4, 3);
             });
         }},
        {"planned again", [&] { modify([](Operation& op) { op.status = kOpPrevu; }); }},
        {"a sub-operation added",
         [&] {
             SousOperation sop;
             SousOperation::Init(sop);
             sop.montant = -1000;
             sop.mois = 1;
             A->AddSousOperation(added, sop, sub);
         }},
        {"the sub-operation changed",
         [&] {
             SousOperation sop;
             A->GetSousOperation(sub, sop);
             sop.montant = -700;
             A->ModifySousOperation(added, sop, sub);
         }},
        {"the sub-operation deleted", [&] { A->DeleteSousOperation(added, sub); }},
        {"the negative threshold", [&] { thresholds([](ZEBCompteEcheancierPrefs& s) { s.seuilOpNegatif = 40; }); }},
        {"the positive threshold", [&] { thresholds([](ZEBCompteEcheancierPrefs& s) { s.seuilOpPositif = 5000; }); }},
        {"the thresholds back", [&] { A->SetScheduleSettings(usual); }},
        {"no negative threshold", [&] { thresholds([](ZEBCompteEcheancierPrefs& s) { s.hasSeuilOpNegatif = 0; }); }},
        {"the negative threshold back", [&] { A->SetScheduleSettings(usual); }},
        {"no positive threshold", [&] { thresholds([](ZEBCompteEcheancierPrefs& s) { s.hasSeuilOpPositif = 0; }); }},
        {"the positive threshold back", [&] { A->SetScheduleSettings(usual); }},
        {"another operation reconciled later", [&] { Add(A, 6, 3, -80, kOpPointe, "Pointée"); }},
        {"the operation deleted", [&] { A->DeleteOperation(added); }},
    };
    for (const Case& c : cases) {
        Given(*A);   // kept before the change
        c.make();
        const Walk given = Given(*A), records = FromRecords(*A);
        EXPECT_TRUE(SameItems(given.items, records.items)) << c.change;
        EXPECT_EQ(given.found, records.found) << c.change;
        EXPECT_EQ(given.last, records.last) << c.change;
        CPDate last = 0;
        EXPECT_EQ(A->GetLastReconciledDate(last), records.found) << c.change;
        EXPECT_EQ(last, records.last) << c.change;
        // The schedule alive took the account's items again.
        const Items wanted = ExpectedOfBoth();
        ExpectSchedule(wanted, std::string(c.change) + ", read again");
        RebuildAfresh();
        ExpectSchedule(wanted, std::string(c.change) + ", rebuilt");
    }
}

// Items built to collide (one day at different times, equal magnitudes of either sign,
// the same amounts in both accounts, balance alerts on the days of operations, committed
// operations on their value dates, days around the changes of time and before 1970):
// the schedule built, read again after one change, and rebuilt in another zone holds
// them in ItemBefore's order, ties kept.
TEST_F(ScheduleRunsTest, TheMergedAccountsComeInTheOrderOfAStableSort)
{
    ZEBCompteEcheancierPrefs settings;
    A->GetScheduleSettings(settings);
    settings.hasSeuilSoldeNegatif = 1;
    settings.seuilSoldeNegatif = 0;
    A->SetScheduleSettings(settings);
    B->SetScheduleSettings(settings);
    struct Op {
        CPDate noon;
        SInt32 seconds;
        double amount;
        OpStatus status;
        const char* label;
        CPDate valued;
    };
    const CPDate spring = D(31, 3), autumn = D(27, 10), old = D(15, 6, 1965), eve = D(31, 12, 1969);
    const std::vector<Op> table = {
        {D(15, 3), -4 * 3600, -75, kOpPrevu, "Matin", 0},
        {D(15, 3), 8 * 3600, 75, kOpPrevu, "Soir", 0},
        {D(15, 3), 0, -75, kOpPrevu, "Midi", 0},
        {D(15, 3), 0, 75, kOpEngage, "Engagée", 0},
        {D(10, 3), 0, -3000, kOpEngage, "Valeur le 15", D(15, 3)},
        {D(20, 3), 0, 3000, kOpPrevu, "Retour", 0},
        {old, 3600, -3000, kOpPrevu, "Grosse ancienne", 0},
        {eve, 0, 3000, kOpPrevu, "Retour 1969", 0},
        {spring, -11 * 3600 + 1800, -75, kOpPrevu, "Avant l'heure d'été", 0},
        {spring, -9 * 3600 + 1800, -75, kOpPrevu, "Après l'heure d'été", 0},
        {spring, 11 * 3600 + 1800, 75, kOpPrevu, "Tard", 0},
        {autumn, -9 * 3600 - 1800, 40, kOpPrevu, "Heure doublée", 0},
        {autumn, -10 * 3600 + 1800, -40, kOpPrevu, "Heure doublée bis", 0},
        {old, 0, -75, kOpPrevu, "Ancienne", 0},
        {eve, 11 * 3600 + 1800, 75, kOpPrevu, "Réveillon 1969", 0},
        {eve, 12 * 3600 + 1800, -75, kOpPrevu, "Minuit passé", 0},
        {D(5, 3), 11 * 3600 + 1800, -50, kOpPrevu, "Paris le 5", 0},
        {D(5, 3), 12 * 3600 + 1800, -900, kOpPrevu, "Paris le 6", 0},
        {D(20, 3), 0, -10, kOpPrevu, "Égale à B2", 0},
    };
    for (ZEBCompte* account : {A, B})
        for (const Op& op : table)
            AddAt(account, op.noon, op.seconds, op.amount, op.status, op.label, op.valued);
    // The last two of the 5th fall on one day in New York.
    const CPDate paris5 = CPDate(SInt64(D(5, 3)) + 11 * 3600 + 1800), paris6 = paris5 + 3600;
    ASSERT_LT(CPCompareDates(paris5, paris6, false), 0);
    {
        ZoneScope zone("America/New_York");
        ASSERT_EQ(CPCompareDates(paris5, paris6, false), 0);
    }

    Open();
    Items wanted = ExpectedOfBoth();
    // Balance alerts of both accounts, before 1970 and on the days of operations.
    ASSERT_GT(std::count_if(wanted.begin(), wanted.end(), [](const ZEBUserEcheancierItem& i) { return i.type == 2; }), 4);
    ExpectSchedule(wanted, "built");
    RebuildAfresh();
    ExpectSchedule(wanted, "built again from the kept walks");
    AddAt(B, D(15, 3), 0, 75, kOpPrevu, "Encore", 0);
    ExpectSchedule(ExpectedOfBoth(), "one account read again");
    RebuildAfresh();
    ExpectSchedule(ExpectedOfBoth(), "rebuilt after the change");
    {
        ZoneScope zone("America/New_York");
        wanted = ExpectedOfBoth();
        RebuildAfresh();
        ExpectSchedule(wanted, "rebuilt in New York");
        const auto at = [&](const char* label) {
            const Items& items = module->GetItems();
            return std::find_if(items.begin(), items.end(), [&](const ZEBUserEcheancierItem& i) {
                       return StringWithPString(i.libelle) == label;
                   }) - items.begin();
        };
        // One day there: the larger amount first.
        EXPECT_LT(at("Paris le 6"), at("Paris le 5"));
    }
    RebuildAfresh();
    ExpectSchedule(ExpectedOfBoth(), "rebuilt in Paris again");
}

// A closed account's items come from the group's cache, in the order it wrote them; an
// open account's from its kept walk: merged, they come in order, and again once the open
// account is read anew.
TEST_F(ScheduleRunsTest, AClosedAccountsCachedItemsMergeWithAnOpenOnesKeptItems)
{
    const double amounts[] = {-75, 75, -2000, 2000, -30, 30};
    for (int i = 0; i < 60; ++i)
        for (ZEBCompte* account : {A, B})
            Add(account, SInt16(1 + i % 28), SInt16(1 + i % 5), amounts[(i * 7 + (account == B)) % 6],
                OpStatus(i % 2), account == A ? "A" : "B");
    Open();
    const Items reportedB = Reported(*B);
    Close(B);
    B = nullptr;
    ASSERT_TRUE(G().GetComptesEvents()->Exists(IdOf(positionB)));
    RebuildAfresh();
    const auto wanted = [&] { return Expected({{IdOf(positionA), Reported(*A)}, {IdOf(positionB), reportedB}}); };
    ExpectSchedule(wanted(), "B closed");
    Add(A, 3, 3, -2000, kOpPrevu, "Encore");
    ExpectSchedule(wanted(), "A read again");
    RebuildAfresh();
    ExpectSchedule(wanted(), "rebuilt");
}

// The first walk after an opening reads what the opening's check met: it gives what the
// records give, whether the walk or the schedule asks first, and so does the walk read
// off the slots once the account is written.
TEST_F(ScheduleRunsTest, TheFirstWalkAfterAnOpeningIsTheWalkOfTheRecords)
{
    const CPDate noon = D(14, 2) + 12 * 3600;
    AddAt(A, noon, 0, -45, kOpPrevu, "Prévue");
    AddAt(A, noon, -3600, -45, kOpPrevu, "Prévue plus tôt, même montant");
    AddAt(A, noon, 0, 45, kOpEngage, "Engagée le même jour", D(20, 2));
    AddAt(A, noon, 7200, -5, kOpPrevu, "Sous le seuil");
    AddAt(A, noon - 30 * 86400, 0, 3000, kOpEngage, "Engagée sans date de valeur");
    AddAt(A, noon - 20 * 86400, 0, -80, kOpPointe, "Pointée à sa date de valeur", D(6, 3));
    AddAt(A, noon - 20 * 86400, 0, -80, kOpPointe, "Pointée le même jour, plus tard", D(6, 3) + 3600);
    AddAt(A, noon + 40 * 86400, 0, -2100, kOpPrevu, "Un libellé bien plus long que les trente et un caractères");
    const UInt32 gone = AddAt(A, noon, 0, -900, kOpPrevu, "Supprimée");
    A->DeleteOperation(gone);
    const UInt32 split = AddAt(A, noon + 86400, 0, -1000, kOpPrevu, "Ventilée");
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -400;
    UInt32 sub = 0;
    A->AddSousOperation(split, sop, sub);
    for (int i = 0; i < 40; ++i)
        AddAt(A, noon - i * 86400 * 3 % (50 * 86400), 0, i % 2 ? -300 : 300, OpStatus(i % 3), "Série");
    const Walk records = FromRecords(*A);
    ASSERT_GT(records.items.size(), 30u);
    const auto reopen = [&] {
        Close(A);
        A = AccountsGroupTest::Open(positionA);
        ASSERT_NE(A, nullptr);
    };
    const auto expectWalk = [&](const std::string& step) {
        const Walk given = Given(*A);
        EXPECT_TRUE(SameItems(given.items, records.items)) << step;
        EXPECT_EQ(given.found, records.found) << step;
        EXPECT_EQ(given.last, records.last) << step;
    };
    reopen();
    expectWalk("the walk first");
    Open();
    ExpectSchedule(ExpectedOfBoth(), "then the schedule");
    module.reset();
    reopen();
    Open();
    ExpectSchedule(ExpectedOfBoth(), "the schedule first");
    expectWalk("then the walk");
    Operation op;
    A->GetOperation(split, op);
    A->ModifyOperation(split, op);   // written as it was
    expectWalk("written");
    RebuildAfresh();
    ExpectSchedule(ExpectedOfBoth(), "written, rebuilt");
}
