#include <algorithm>
#include <cstring>
#include <functional>

#include "core/CPDate.h"
#include "core/CPPasswordScrambler.h"
#include "group/ZEBUserComptePassword.h"
#include "records/descriptors/ZEBUserCompteDataStructure.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

bool Contains(const std::vector<unsigned char>& bytes, std::string_view text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class SummaryTest : public AccountsGroupTest {};

TEST_F(SummaryTest, ClosingAnAccountCachesItsFigures)
{
    AddAccountFile("Courant.zebcompte");
    ZEBCompte* account = Open(1);
    ASSERT_NE(account, nullptr);
    Operation op;
    Operation::Init(op);
    op.montant = -42.5;
    op.status = kOpEngage;
    UInt32 opId = 0;
    account->AddOperation(op, opId);
    account->SetAccountType(2);
    ZEBUserAddress address;
    P("Jean").CopyTo(address.firstName);
    P("Dupont").CopyTo(address.lastName);
    account->SetUserAddress(address);
    ZEBCompteBanqueInfos bank;
    account->GetBankRecord(bank);
    P("Banque Populaire").CopyTo(bank.banque);
    account->SetBankRecord(bank);
    account->SetLockDate(CPMakeDate(31, 12, 2023));
    // No alert threshold: the account has no schedule item.
    ZEBCompteEcheancierPrefs quiet;
    quiet.hasSeuilOpPositif = quiet.hasSeuilOpNegatif = 0;
    quiet.hasSeuilSoldePositif = quiet.hasSeuilSoldeNegatif = 0;
    account->SetScheduleSettings(quiet);
    Close(account);

    const UserCompte entry = Entry(1);
    EXPECT_EQ(+entry.sums.engage, -42.5);
    EXPECT_EQ(entry.type, 2);
    EXPECT_EQ(U(entry.ownerName), "Jean Dupont");
    EXPECT_EQ(U(entry.bankName), "Banque Populaire");
    EXPECT_EQ(+entry.lockDate, CPMakeDate(31, 12, 2023));
    EXPECT_EQ(entry.devise, 1);   // no currency of its own: the reference
    EXPECT_EQ(entry.hasPassword, 0);

    // A scheduled account without events: a bare 40-byte header.
    ResID id = 0;
    A().GetAccountIdAt(1, id);
    ZEBUserComptesEventsSet& events = *G().GetComptesEvents();
    ASSERT_TRUE(events.Exists(id));
    EXPECT_EQ(events.GetSize(id), 40u);
    Str255 cachedName = {};
    events.GetName(id, cachedName);
    EXPECT_EQ(U(cachedName), "Courant");
    ZEBUserEcheancierHeader header;
    CPArray_T<ZEBUserEcheancierItem> items;
    ASSERT_TRUE(events.SafeReadWithItems(id, header, items));
    EXPECT_EQ(header.version, 1);
    EXPECT_EQ(header.date, CPGetCurrentDate());
    EXPECT_EQ(items.GetCount(), 0u);

    // Out of the schedule: the next closing drops the cache.
    ASSERT_TRUE(A().SetModuleFlag(1, kUserModuleSchedule, false));
    Close(Open(1));
    EXPECT_FALSE(G().GetComptesEvents()->Exists(id));
}

TEST_F(SummaryTest, OwnerNameIsCutToItsField)
{
    AddAccountFile("Courant.zebcompte");
    ZEBCompte* account = Open(1);
    ASSERT_NE(account, nullptr);
    ZEBUserAddress address;
    P(std::string(31, 'P')).CopyTo(address.firstName);
    P(std::string(31, 'N')).CopyTo(address.lastName);
    account->SetUserAddress(address);
    Close(account);
    EXPECT_EQ(U(Entry(1).ownerName), std::string(31, 'P') + " ");
}

TEST_F(SummaryTest, AnAccountStillOpeningIsNotSummarised)
{
    AddAccountFile("Courant.zebcompte");
    AccountsContainer::Account account(container.get(), nullptr, Spec("Courant.zebcompte"), false);
    const std::vector<unsigned char> before = Stored(1);
    A().StoreAccountSummary(&account, 1);
    EXPECT_EQ(Stored(1), before);
}

// The group keeps no readable password: a salted verifier it can check, never the
// password nor its scrambled form.
TEST_F(SummaryTest, PasswordsAreKeptAsVerifiers)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Livret.zebcompte");
    for (SInt16 p : {1, 2}) {
        ZEBCompte* account = Open(p);
        ASSERT_NE(account, nullptr);
        account->SetPassword(true, P("Famille Martin"));
        container->remembered = P("Famille Martin");
        Close(account);
    }
    const UserCompte one = Entry(1), two = Entry(2);
    EXPECT_EQ(one.hasPassword, 1);
    EXPECT_EQ(one.crypt, kZEBCryptVerifier);
    EXPECT_EQ(one.password[0], 104);
    EXPECT_NE(std::memcmp(one.password, two.password, 105), 0);   // salted
    Str255 scrambled;
    CPScramblePassword(P("Famille Martin"), kCPCryptScrambled, scrambled);
    for (SInt16 p : {1, 2}) {
        EXPECT_FALSE(Contains(Stored(p), "Famille Martin"));
        EXPECT_FALSE(Contains(Stored(p), std::string_view(reinterpret_cast<const char*>(scrambled + 1), scrambled[0])));
    }
    EXPECT_TRUE(ZEBUserComptePassword::Matches(one, P("Famille Martin")));
    EXPECT_FALSE(ZEBUserComptePassword::Matches(one, P("famille martin")));
    EXPECT_FALSE(ZEBUserAccounts::IsEntryProtected(one, P("Famille Martin")));
    EXPECT_TRUE(ZEBUserAccounts::IsEntryProtected(one, P("Groupe")));
    G().SetGroupName(P("Groupe"));
    EXPECT_TRUE(A().IsAccountProtected(1));
    G().SetGroupName(P("Famille Martin"));
    EXPECT_FALSE(A().IsAccountProtected(1));

    // Closing again with the same password keeps the verifier; a new password gets a
    // new one; no password clears it.
    ZEBCompte* account = Open(1);
    Close(account);
    EXPECT_EQ(std::memcmp(Entry(1).password, one.password, 105), 0);
    account = Open(1);
    account->SetPassword(true, P("autre"));
    Close(account);
    EXPECT_TRUE(ZEBUserComptePassword::Matches(Entry(1), P("autre")));
    container->remembered = P("autre");
    account = Open(1);
    account->SetPassword(false, P(""));
    Close(account);
    const UserCompte cleared = Entry(1);
    EXPECT_EQ(cleared.hasPassword, 0);
    EXPECT_EQ(cleared.password[0], 0);
    EXPECT_FALSE(ZEBUserAccounts::IsEntryProtected(cleared, P("Groupe")));

    // No export describes the password field.
    ZEBUserCompteDataStructure descriptor(G().GetComptes());
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        OSType fieldId = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        descriptor.FieldInfo(n, fieldId, type, offset, size);
        EXPECT_FALSE(offset >= SInt32(offsetof(UserCompte, hasPassword)) &&
                     offset < SInt32(offsetof(UserCompte, encours)))
            << n;
    }
    UserCompte exported = two;
    ZEBUserComptePassword::ClearForExport(exported);
    EXPECT_EQ(exported.password[0], 0);
    EXPECT_TRUE(std::all_of(exported.password, exported.password + sizeof exported.password,
                            [](unsigned char c) { return c == 0; }));
}

TEST_F(SummaryTest, EntriesOfEarlierVersionsAreCheckedThenConverted)
{
    AddAccountFile("Courant.zebcompte");
    ResID id = 0;
    A().GetAccountIdAt(1, id);
    // As an earlier version wrote it: the password scrambled, written past the set.
    UserCompte old = Entry(1);
    UserCompte::SetPassword(old, P("Famille"));
    ASSERT_EQ(old.crypt, kCPCryptScrambled);
    CPDataEncoding format = CPDataEncoding::BigEndian();
    UserCompte raw = old;
    UserCompte::ToFormat(raw, format);
    G().GetComptes()->WriteRawRecord(id, format, raw);

    UserCompte read = Entry(1);
    EXPECT_EQ(read.crypt, kCPCryptScrambled);
    EXPECT_FALSE(ZEBUserAccounts::IsEntryProtected(read, P("Famille")));
    EXPECT_TRUE(ZEBUserAccounts::IsEntryProtected(read, P("Groupe")));

    // The next write of the entry converts it.
    ASSERT_TRUE(A().SetModuleFlag(1, kUserModuleBudget, false));
    const UserCompte converted = Entry(1);
    EXPECT_EQ(converted.crypt, kZEBCryptVerifier);
    EXPECT_TRUE(ZEBUserComptePassword::Matches(converted, P("Famille")));
    Str255 scrambled;
    CPScramblePassword(P("Famille"), kCPCryptScrambled, scrambled);
    EXPECT_FALSE(Contains(Stored(1), std::string_view(reinterpret_cast<const char*>(scrambled + 1), scrambled[0])));

    // An entry without a password keeps the defaults.
    AddAccountFile("Livret.zebcompte");
    EXPECT_EQ(Entry(2).crypt, kCPCryptScrambled);
    EXPECT_FALSE(ZEBUserAccounts::IsEntryProtected(Entry(2), P("Groupe")));
}

TEST_F(SummaryTest, AccountCurrencies)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Dollars.zebcompte");
    ZEBCompte* account = Open(2);
    ASSERT_NE(account, nullptr);
    account->SetCurrency('USD ');
    const ResID usd = G().FindCurrency('USD ');
    ASSERT_NE(usd, 0);
    Devise devise;
    G().GetDevises()->ReadRecord(usd, devise);
    EXPECT_EQ(devise.taux, 1.0);
    EXPECT_EQ(devise.base, 1.0);
    EXPECT_EQ(A().GetAccountCurrencyId(2), usd);
    EXPECT_EQ(A().GetAccountCurrencyIdOf(dynamic_cast<ZEBGroupAccount*>(account)), usd);
    EXPECT_EQ(A().GetAccountCurrency(2), DeviseCode('USD '));
    EXPECT_EQ(A().GetDocumentCurrency(dynamic_cast<ZEBGroupAccount*>(account)), DeviseCode('USD '));

    const SInt16 count = G().GetDevises()->Count();
    account->SetCurrency('USD ');
    EXPECT_EQ(G().GetDevises()->Count(), count);   // found again by its code
    account->SetCurrency(0);
    EXPECT_EQ(A().GetAccountCurrencyId(2), 1);
    EXPECT_EQ(A().GetAccountCurrency(2), DeviseCode('EUR '));
    EXPECT_EQ(A().GetAccountCurrency(1), 0u);   // never stored
    EXPECT_EQ(A().GetAccountCurrency(9), 0u);

    // An account of another group changes nothing.
    MakeAccountFile("Ailleurs.zebcompte");
    ZEBCompte* stranger = AsCompte(A().OpenAccountFile(Spec("Ailleurs.zebcompte")));
    ASSERT_NE(stranger, nullptr);
    stranger->SetCurrency('JPY ');
    EXPECT_EQ(G().FindCurrency('JPY '), 0);
    EXPECT_EQ(A().GetAccountCurrencyIdOf(dynamic_cast<ZEBGroupAccount*>(stranger)), 0);
}

// An account that counts its schedule's walks over its operations.
class WalkCountingCompte : public ZEB3Compte {
public:
    using ZEB3Compte::ZEB3Compte;
    static inline int walks = 0;
    bool WalkScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled) override
    {
        ++walks;
        return ZEB3Compte::WalkScheduleOperations(settings, withOperations, out, lastReconciled);
    }
};

class WalkCountingContainer : public AccountsContainer {
protected:
    ZEBCompte* NewAccount(const CPFileSpec& spec, bool noTrailer) override
    {
        return new ZEBGroupAccountOf<WalkCountingCompte>(this, GetAccountOwner(), spec, noTrailer);
    }
};

class ScheduleEventsTest : public AccountsGroupTest {
protected:
    ScheduleEventsTest()
    {
        container->CloseGroup();
        container = std::make_unique<WalkCountingContainer>();
        OpenGroup();
    }
    void SetUp() override
    {
        services.SetNow(2024, 2, 10);
        AddAccountFile("Courant.zebcompte");
        ZEBCompte* account = Open(1);
        ASSERT_NE(account, nullptr);
        for (int day : {12, 20, 25})
            AddPlanned(*account, day, -100.0 * day);
        Close(account);
        A().GetAccountIdAt(1, id);
    }
    static void AddPlanned(ZEBCompte& account, int day, double amount)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), 2, 2024);
        op.montant = amount;
        op.status = kOpPrevu;
        UInt32 opId = 0;
        account.AddOperation(op, opId);
    }
    // The clock an hour on.
    void Tick()
    {
        ++hours;
        services.SetNow(2024, 2, 10 + hours / 24, hours % 24, 0, 0);
    }
    // The account opened and closed again after the clock moved on, walks counted.
    int Session(const std::function<void(ZEBCompte&)>& change = {})
    {
        Tick();
        ZEBCompte* account = Open(1);
        if (!account)
            return -1;
        if (change)
            change(*account);
        WalkCountingCompte::walks = 0;
        Close(account);
        return WalkCountingCompte::walks;
    }
    std::vector<unsigned char> Record()
    {
        std::vector<unsigned char> bytes(G().GetComptesEvents()->GetSize(id));
        G().GetComptesEvents()->Read(id, bytes.data(), SInt32(bytes.size()));
        return bytes;
    }
    // The operations' amounts the cached record holds, in its order.
    std::vector<double> CachedAmounts()
    {
        ZEBUserEcheancierHeader header;
        CPArray_T<ZEBUserEcheancierItem> items;
        EXPECT_TRUE(G().GetComptesEvents()->SafeReadWithItems(id, header, items));
        std::vector<double> out;
        for (UInt32 i = 1; i <= items.GetCount(); ++i)
            if (items.GetItem(i).type == 1)
                out.push_back(items.GetItem(i).montant);
        return out;
    }
    std::vector<std::string> CachedLabels()
    {
        ZEBUserEcheancierHeader header;
        CPArray_T<ZEBUserEcheancierItem> items;
        EXPECT_TRUE(G().GetComptesEvents()->SafeReadWithItems(id, header, items));
        std::vector<std::string> out;
        for (UInt32 i = 1; i <= items.GetCount(); ++i)
            if (items.GetItem(i).type == 1)
                out.push_back(U(items.GetItem(i).libelle));
        return out;
    }
    ResID id = 0;
    int hours = 12;   // the set-up's noon
};

// Closing an account that nothing changed since its last close keeps its cached events
// without walking its operations again; any change that reaches them, in this group or
// in another's session, or another month, has them made and written again.
TEST_F(ScheduleEventsTest, AnUnchangedAccountsCloseKeepsItsEventsWithoutWalkingItsOperations)
{
    const std::vector<double> base = {-1200, -2000, -2500};
    EXPECT_EQ(CachedAmounts(), base);
    const std::vector<unsigned char> stored = Record();
    EXPECT_EQ(Session(), 0);
    EXPECT_EQ(Record(), stored);
    EXPECT_EQ(Session(), 0);

    // An operation added: walked and written.
    EXPECT_GT(Session([](ZEBCompte& account) { AddPlanned(account, 27, -2700); }), 0);
    EXPECT_EQ(CachedAmounts(), (std::vector<double>{-1200, -2000, -2500, -2700}));
    EXPECT_EQ(Session(), 0);
    // The thresholds changed.
    EXPECT_GT(Session([](ZEBCompte& account) {
                  ZEBCompteEcheancierPrefs settings;
                  account.GetScheduleSettings(settings);
                  settings.seuilOpNegatif = 2100;
                  account.SetScheduleSettings(settings);
              }),
              0);
    EXPECT_EQ(CachedAmounts(), (std::vector<double>{-2500, -2700}));
    EXPECT_EQ(Session(), 0);

    // Changed in another group's session: its balances, read again when this group opens;
    // a label alone, at this group's next close of the account.
    const auto elsewhere = [&](const std::function<void(ZEBCompte&)>& change) {
        container->CloseAllAccounts();
        container->CloseGroup();
        ASSERT_TRUE(container->OpenGroupFile(Spec("Autre")));
        SInt16 there = 0;
        if (!A().FindAccountByFileSpec(Spec("Courant.zebcompte"), there))
            there = A().AddAccount(Spec("Courant.zebcompte"), 0);
        ASSERT_GT(there, 0);
        Tick();
        ZEBCompte* account = Open(there);
        ASSERT_NE(account, nullptr);
        change(*account);
        Close(account);
        container->CloseGroup();
        WalkCountingCompte::walks = 0;
        OpenGroup();
    };
    elsewhere([](ZEBCompte& account) { AddPlanned(account, 28, -2800); });
    EXPECT_GT(WalkCountingCompte::walks, 0);
    EXPECT_EQ(CachedAmounts(), (std::vector<double>{-2500, -2700, -2800}));
    EXPECT_EQ(Session(), 0);
    elsewhere([](ZEBCompte& account) {
        Operation op;
        UInt32 opId = 0;
        for (bool more = account.FirstOperation(op, opId); more; more = account.NextOperation(op, opId))
            if (op.montant == -2800) {
                PString::FromUTF8("Changé ailleurs").CopyTo(op.libelle);
                account.ModifyOperation(opId, op);
                break;
            }
    });
    EXPECT_EQ(WalkCountingCompte::walks, 0);
    EXPECT_GT(Session(), 0);
    EXPECT_EQ(CachedLabels().back(), "Changé ailleurs");
    EXPECT_EQ(Session(), 0);

    // With an automatic operation, its occurrences depend on the day: always made again.
    EXPECT_GT(Session([](ZEBCompte& account) {
                  AddAutoRecord(account, MakeMonthlyAuto("Loyer", CPMakeDate(1, 3, 2024), "2600"));
              }),
              0);
    EXPECT_GT(Session(), 0);

    // Another month: made again.
    services.SetNow(2024, 3, 2, 9, 0, 0);
    ZEBCompte* account = Open(1);
    ASSERT_NE(account, nullptr);
    while (account->GetOpAutos()->Count() > 0)
        account->GetOpAutos()->Remove(account->GetOpAutos()->IdAt(1));
    Close(account);
    services.SetNow(2024, 4, 2, 9, 0, 0);
    account = Open(1);
    ASSERT_NE(account, nullptr);
    WalkCountingCompte::walks = 0;
    Close(account);
    EXPECT_GT(WalkCountingCompte::walks, 0);
    account = Open(1);
    ASSERT_NE(account, nullptr);
    WalkCountingCompte::walks = 0;
    Close(account);
    EXPECT_EQ(WalkCountingCompte::walks, 0);
}

} // namespace

// The cache keeps the schedule's months around today: nothing before the first of the
// month a year back, at most the bound (the nearest to today), in the account's order.
TEST(ScheduleCacheTest, ItemsKeptAreBoundedAroundToday)
{
    const CPDate today = CPMakeDate(10, 2, 2024);
    CPArray_T<ZEBUserEcheancierItem> items;
    auto add = [&](CPDate date, UInt32 id) {
        ZEBUserEcheancierItem item;
        item.type = 1;
        item.date = date;
        item.dataID = id;
        items.AddItem(item);
    };
    add(CPMakeDate(31, 1, 2023), 1);   // before the bound
    add(CPMakeDate(1, 2, 2023), 2);    // the bound itself
    add(0, 3);                         // no date
    add(CPMakeDate(15, 6, 2030), 4);   // far ahead, kept while there is room
    auto ids = [](const CPArray_T<ZEBUserEcheancierItem>& kept) {
        std::vector<UInt32> out;
        for (UInt32 i = 1; i <= kept.GetCount(); ++i)
            out.push_back(kept.GetItem(i).dataID);
        return out;
    };
    EXPECT_EQ(ids(ZEBUserAccounts::ItemsToCache(items, today)), (std::vector<UInt32>{2, 4}));

    // Past the bound: the nearest to today stay, still in the account's order.
    for (UInt32 d = 0; d < kZEBMaxCachedScheduleItems; ++d)
        add(today + (d % 2 ? 1 : -1) * 86400 * (1 + d / 2 % 300), 100 + d);
    const auto kept = ZEBUserAccounts::ItemsToCache(items, today);
    ASSERT_EQ(kept.GetCount(), kZEBMaxCachedScheduleItems);
    const std::vector<UInt32> order = ids(kept);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::count(order.begin(), order.end(), 4u), 0);   // the farthest went
    EXPECT_EQ(std::count(order.begin(), order.end(), 2u), 0);
}
