// The groups of the operations list following single changes of the account: the rows,
// headers, hidden rows and totals against those of building the groups again, over a
// random series of changes; and the periods of dates when the clock moves.
#include <array>
#include <random>

#include "records/OperationOrdering.h"
#include "tests/modules/ListTestSupport.h"

namespace {

// What the list shows: each row (type, operation, sub-operation, open state), the hidden
// rows, each header's totals, the VAT totals.
struct ListState {
    std::vector<ListRowKey> shown, hidden;
    std::vector<std::array<double, 2>> groupTotals;
    double vatHT = 0, vat = 0;
    bool operator==(const ListState& o) const
    {
        return shown == o.shown && hidden == o.hidden && groupTotals == o.groupTotals && vatHT == o.vatHT &&
               vat == o.vat;
    }
};

ListState StateOf(ZEBCompteList& list)
{
    ListState out;
    for (UInt32 r = 1; r <= list.CountRows(); ++r) {
        const ListDataItem row = list.GetRow(r);
        out.shown.push_back(ListRowKeyOf(row));
        if (row.type == kListDataGroup) {
            double expense = 0, income = 0;
            list.GetGroupTotals(r, expense, income);
            out.groupTotals.push_back({expense, income});
        }
    }
    for (UInt32 i = 1; i <= list.GetHiddenRows().GetCount(); ++i)
        out.hidden.push_back(ListRowKeyOf(list.GetHiddenRows().GetItem(i)));
    TvaMontant vat;
    list.GetVATTotals(vat);
    out.vatHT = vat.ht;
    out.vat = vat.tva;
    return out;
}

std::ostream& operator<<(std::ostream& s, const ListState& state)
{
    return PrintListRows(s, state.shown, state.hidden);
}

// One account and its grouped list.
struct Side {
    std::unique_ptr<ZEB3Compte> account;
    ZEBCompteList* list = nullptr;
    std::vector<CPResID> categories;
};

class ListGroupsFollowTest : public ListTest {
protected:
    int run = 0;

    Side MakeSide(UInt8 key1, UInt8 key2)
    {
        Side side;
        side.account = Create("Groupes" + std::to_string(run++) + ".zebcompte");
        for (const char* name : {"Alimentation", "Maison", "Santé"}) {
            Categorie cat;
            Categorie::Init(cat);
            const CPResID id = side.account->GetCategories()->UniqueID();
            side.account->GetCategories()->AddRecord(id, PString::FromUTF8(name), cat, nullptr);
            side.categories.push_back(id);
        }
        side.list = new ZEBCompteList(*side.account);
        side.list->SetSortKeys(key1, true, key2, true);
        side.list->SetDisplayGroups(true);
        return side;
    }
};

// The same random change made to both sides.
struct Change {
    int kind;
    UInt32 pick;
    int day, month, year;
    double amount;
    int category, status;
};

Change RandomChange(std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 9), day(1, 28), month(1, 12), year(2021, 2026), category(0, 3),
        status(0, 2), cents(-50000, 20000);
    std::uniform_int_distribution<UInt32> pick(0, 1u << 30);
    Change c;
    c.kind = kind(random);
    c.pick = pick(random);
    c.day = day(random);
    c.month = month(random);
    // Often around today (10/02/2024), where the periods are many.
    c.year = random() % 2 ? 2024 : year(random);
    if (random() % 2) {
        c.month = 2;
        c.day = 5 + int(random() % 10);
    }
    c.amount = cents(random) / 100.0;
    c.category = category(random);
    c.status = status(random);
    return c;
}

void Apply(Side& side, const Change& c)
{
    ZEB3Compte& account = *side.account;
    std::vector<UInt32> ids;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted)
            ids.push_back(id);
    const CPDate date = CPMakeDate(SInt16(c.day), SInt16(c.month), SInt16(c.year));
    if (ids.size() < 8 || c.kind == 0) {
        Operation added = MakeOperation("Ajout", c.amount, OpStatus(c.status), date);
        added.categorie = c.category ? side.categories[c.category - 1] : 0;
        added.montantTva = c.amount / 6;
        UInt32 newId = 0;
        account.AddOperation(added, newId);
        return;
    }
    const UInt32 target = ids[c.pick % ids.size()];
    account.GetOperation(target, op);
    switch (c.kind) {
    case 1: account.DeleteOperation(target); return;
    case 2: {
        SousOperation sop = MakeSousOperation(c.amount / 3);
        UInt32 sousId = 0;
        account.AddSousOperation(target, sop, sousId);
        return;
    }
    case 3: {
        SousOperation sop;
        UInt32 sousId = 0;
        if (account.FirstSousOperationOf(op, sop, sousId))
            account.DeleteSousOperation(target, sousId);
        return;
    }
    case 4: {
        UInt32 row = 0;
        if (side.list->FindRow(target, row))
            side.list->SetOperationDeployed(row, c.status != 0);
        return;
    }
    case 5: op.date = date; break;
    case 6: op.montant = c.amount; break;
    case 7: op.categorie = c.category ? side.categories[c.category - 1] : 0; break;
    case 8: op.status = OpStatus(c.status); break;
    default:
        op.date = date;
        op.montant = c.amount;
        op.mois = CPMonth(c.month);
        break;
    }
    account.ModifyOperation(target, op);
}

} // namespace

TEST_F(ListGroupsFollowTest, EachChangeGivesTheGroupsABuildGives)
{
    const std::pair<UInt8, UInt8> keys[] = {{kSortDate, kSortLibelle},  {kSortCategorie, kSortMontant},
                                            {kSortStatus, kSortDate},   {kSortMois, kSortLibelle},
                                            {kSortDateValeur, kSortMontant}};
    for (const auto& [key1, key2] : keys) {
        SCOPED_TRACE(testing::Message() << "keys " << int(key1) << "/" << int(key2));
        std::mt19937 random(1234 + key1);
        Side quick = MakeSide(key1, key2);
        Side built = MakeSide(key1, key2);
        CodeLog emptied(kCPArrayMessage);
        quick.list->GetRows().AttachListener(&emptied);
        int forced = 0;
        for (int step = 0; step < 160; ++step) {
            SCOPED_TRACE(step);
            const Change change = RandomChange(random);
            // Now and then a group closed by the user, on both sides.
            if (step % 40 == 39) {
                for (Side* side : {&quick, &built}) {
                    for (UInt32 r = 1; r <= side->list->CountRows(); ++r)
                        if (side->list->GetRowType(r) == kListDataGroup && (change.pick >> (r % 5)) % 3 == 0)
                            side->list->CollapseGroup(r, true);
                }
                ++forced;
            }
            // The reference forgets that its groups were built: the change removes them and
            // builds them again.
            if (built.list->CountRows() > 0)
                built.list->SetRow(1, built.list->GetRow(1));
            Apply(quick, change);
            Apply(built, change);
            ASSERT_EQ(StateOf(*quick.list), StateOf(*built.list));
        }
        // The groups were set in place, not emptied and built again, but after the closings.
        EXPECT_LE(std::count(emptied.codes.begin(), emptied.codes.end(), kCPArrayRemovedAll), forced);
        emptied.StopListeningToAll();
        quick.account.reset();
        built.account.reset();
    }
}

// The periods of dates follow the clock: a change after the clock moved gives the groups of
// the new day, and a build reads the clock once for every row.
TEST_F(ListGroupsFollowTest, DatePeriodsFollowTheClockBetweenBuilds)
{
    EXPECT_EQ(DatePeriodKind(CPMakeDate(10, 2, 2024)), kDatePeriodToday);
    const DatePeriodToday today = DatePeriodToday::Now();
    EXPECT_EQ(today.year, 2024);
    EXPECT_EQ(today.month, 2);
    EXPECT_EQ(today.day, 10);
    for (int d = 1; d <= 28; ++d)
        for (int m : {1, 2, 3}) {
            const CPDate date = CPMakeDate(SInt16(d), SInt16(m), 2024);
            EXPECT_EQ(DatePeriodKind(date, today), DatePeriodKind(date)) << d << "/" << m;
        }
    EXPECT_EQ(DatePeriodKind(0, today), kDatePeriodNone);

    Side quick = MakeSide(kSortDate, kSortLibelle);
    Side built = MakeSide(kSortDate, kSortLibelle);
    std::mt19937 random(99);
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        if (step == 20)
            services.SetNow(2024, 2, 11);   // today becomes yesterday
        if (step == 40)
            services.SetNow(2024, 3, 1);    // and February last month
        const Change change = RandomChange(random);
        if (built.list->CountRows() > 0)
            built.list->SetRow(1, built.list->GetRow(1));
        Apply(quick, change);
        Apply(built, change);
        ASSERT_EQ(StateOf(*quick.list), StateOf(*built.list));
    }
    // The headers are those of the last day.
    std::vector<std::string> titles;
    for (UInt32 r = 1; r <= quick.list->CountRows(); ++r) {
        const ListDataItem row = quick.list->GetRow(r);
        if (row.type != kListDataGroup)
            continue;
        PString title;
        quick.list->GetGroupTitle(row, title);
        titles.push_back(title.ToUTF8());
    }
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Le dernier mois"), 1);
    quick.account.reset();
    built.account.reset();
}
