// Copying lists and settings from another account, and the filters and selections of an
// opened account.
#include <cstring>
#include <functional>

#include "account/ZEBCompteImportOptions.h"
#include "account/sets/ZEBCompteFiltersSetsSet.h"
#include "core/CPHandle.h"
#include "records/ZEBSelectionMask.h"
#include "tests/account/AccountSetsSupport.h"
#include "tests/account/AccountTestSupport.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

template <class Set, class T>
void AddAs(Set* set, ResID id, const char* name, const T& record)
{
    PString n = P(name);
    set->AddRecord(id, n, record, nullptr);
}

std::string NameOf(CPResourceSet* set, ResID id)
{
    Str255 name = {};
    set->GetName(id, name);
    return Text(name);
}

} // namespace

class CopySettings : public AccountTest {
protected:
    std::unique_ptr<ZEB3Compte> source, target;

    void SetUp() override
    {
        source = Create("Source.zebcompte");
        Categorie cat;
        Categorie::Init(cat);
        AddAs(source->GetCategories(), 5, "Loyer", cat);
        AddAs(source->GetCategories(), 7, "Salaire", cat);
        Affectation aff;
        Affectation::Init(aff);
        AddAs(source->GetAffectations(), 2, "Maison", aff);
        Chequier book;
        Chequier::Init(book);
        AddAs(source->GetChequiers(), 3, "Chéquier A", book);
        Mode mode;
        Mode::Init(mode);
        mode.chequierID = 3;
        AddAs(source->GetModes(), 4, "Chèque", mode);
        OperationAuto autoOp;
        OperationAuto::Init(autoOp, 0);
        autoOp.categorie = 5;
        autoOp.affectation = 2;
        autoOp.mode = 4;
        AddAs(source->GetOpAutos(), 9, "Loyer mensuel", autoOp);
        source->SetSecuritiesAccount(true, false);
        ZEBCompteBanqueInfos bank;
        ZEBCompteBanqueInfos::Init(bank);
        P("Banque du Centre").CopyTo(bank.banque);
        source->SetBankRecord(bank);

        target = Create("Cible.zebcompte");
        AddAs(target->GetCategories(), 5, "Courses", cat);
    }
    void TearDown() override
    {
        target.reset();
        source.reset();
        AccountTest::TearDown();
    }
};

TEST_F(CopySettings, ExistingRecordsStayAndModesLoseCheckBooksNotCopied)
{
    ZEBCopySettingsOptions options;
    options.categories = options.modes = true;
    target->CopySettingsFromAccount(*source, options);

    EXPECT_EQ(NameOf(target->GetCategories(), 5), "Courses");
    EXPECT_EQ(NameOf(target->GetCategories(), 7), "Salaire");
    EXPECT_EQ(target->GetCategories()->Count(), 2);
    Mode mode;
    target->GetModes()->ReadRecord(4, mode);
    EXPECT_EQ(mode.chequierID, 0);
    EXPECT_EQ(target->GetChequiers()->Count(), 0);
    EXPECT_EQ(target->GetOpAutos()->Count(), 0);
    EXPECT_TRUE(target->IsSecuritiesAccount());
    ZEBCompteBanqueInfos bank;
    target->GetBankRecord(bank);
    EXPECT_EQ(Text(bank.banque), "");

    // With the cheque books, the mode keeps its own.
    target->GetModes()->Remove(4);
    options.chequiers = true;
    target->CopySettingsFromAccount(*source, options);
    target->GetModes()->ReadRecord(4, mode);
    EXPECT_EQ(mode.chequierID, 3);
    EXPECT_EQ(NameOf(target->GetChequiers(), 3), "Chéquier A");
}

TEST_F(CopySettings, CopiedRecordsNameNothingThatWasNotCopied)
{
    ZEBCopySettingsOptions options;
    options.autos = true;
    options.bankAndAddress = true;
    target->CopySettingsFromAccount(*source, options);
    OperationAuto copied;
    target->GetOpAutos()->ReadRecord(9, copied);
    EXPECT_EQ(copied.categorie, 0);
    EXPECT_EQ(copied.affectation, 0);
    EXPECT_EQ(copied.mode, 0);
    EXPECT_EQ(NameOf(target->GetOpAutos(), 9), "Loyer mensuel");
    ZEBCompteBanqueInfos bank;
    target->GetBankRecord(bank);
    EXPECT_EQ(Text(bank.banque), "Banque du Centre");

    target->GetOpAutos()->Remove(9);
    options.categories = options.affectations = options.modes = true;
    target->CopySettingsFromAccount(*source, options);
    target->GetOpAutos()->ReadRecord(9, copied);
    EXPECT_EQ(copied.categorie, 5);   // the id the source gave it
    EXPECT_EQ(copied.affectation, 2);
    EXPECT_EQ(copied.mode, 4);
}

TEST_F(CopySettings, NoFlagStillTakesTheSecuritiesFlag)
{
    target->CopySettingsFromAccount(*source, ZEBCopySettingsOptions());
    EXPECT_TRUE(target->IsSecuritiesAccount());
    EXPECT_EQ(target->GetCategories()->Count(), 1);
    EXPECT_EQ(target->GetModes()->Count(), 0);
}

TEST_F(CopySettings, SelectionsAndFiltersReadWithThisAccountsNames)
{
    ZEBSelectionMask mask;
    mask.categories = ZEBNewIdList({7});
    mask.pointe = 0;
    PString name = P("Salaires");
    source->GetSelections()->Add(20, name, &mask, -1, nullptr);
    PString filterName = P("Revenus");
    source->GetFilters()->Add(21, filterName, &mask, -1, nullptr);
    PString sheetName = P("Maison");
    source->GetFiltersSets()->Add(30, sheetName, "", 0, nullptr);
    ASSERT_TRUE(source->GetFiltersSets()->MoveSubRecord(21, 30));

    // The target knows "Salaire" under another id.
    Categorie cat;
    Categorie::Init(cat);
    AddAs(target->GetCategories(), 40, "Salaire", cat);
    ZEBCopySettingsOptions options;
    options.selections = options.filters = true;
    target->CopySettingsFromAccount(*source, options);

    for (CPResourceSet* set : {target->GetSelections(), target->GetFilters()}) {
        ZEBSelectionMask read;
        ASSERT_EQ(set->Count(), 1);
        set->Read(set->IdAt(1), &read, -1);
        EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{40}));
        EXPECT_FALSE(read.pointe);
    }
    EXPECT_EQ(NameOf(target->GetFiltersSets(), 30), "Maison");

    // The criteria test the target's operations by name.
    Operation op = MakeOperation("Paie", 2000, 1);
    op.categorie = 40;
    Handle list = nullptr;
    ASSERT_TRUE(target->GetFilters()->ReadHandle(21, &list));
    CPStackHandle owner(list);
    EXPECT_TRUE(ZEBSelectionMask::MatchOperation(*target, op, list, CPDataEncoding::BigEndian()));
}

TEST_F(CopySettings, FromAFileOpenedForTheCopyOrNotOpenedAtAll)
{
    source.reset();
    ASSERT_EQ(container.CountOpenAccounts(), 1u);
    ZEBCopySettingsOptions options;
    options.file = Spec("Source.zebcompte");
    options.categories = true;
    target->CopySettingsFromFile(options);
    EXPECT_EQ(NameOf(target->GetCategories(), 7), "Salaire");
    EXPECT_TRUE(target->IsSecuritiesAccount());
    EXPECT_EQ(container.CountOpenAccounts(), 1u);   // closed again

    auto other = Create("Autre.zebcompte");
    options.file = Spec("Absent.zebcompte");
    other->CopySettingsFromFile(options);
    EXPECT_EQ(other->GetCategories()->Count(), 0);
    EXPECT_FALSE(other->IsSecuritiesAccount());
}

TEST_F(AccountTest, FiltersOfAnOpenedAccountKeepTheirCriteriaAndTree)
{
    auto account = Create();
    Categorie cat;
    Categorie::Init(cat);
    AddAs(account->GetCategories(), 5, "Loyer", cat);
    ZEBSelectionMask mask;
    mask.categories = ZEBNewIdList({5});
    PString name = P("Loyers");
    account->GetFilters()->Add(12, name, &mask, -1, nullptr);
    PString sheet = P("Maison");
    account->GetFiltersSets()->Add(30, sheet, "", 0, nullptr);
    ASSERT_TRUE(account->GetFiltersSets()->MoveSubRecord(12, 30));
    account.reset();

    account = Reopen();
    ZEBSelectionMask read;
    account->GetFilters()->Read(12, &read, -1);
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{5}));
    EXPECT_EQ(account->GetFilters()->GetRecordSize(), 564);
    EXPECT_EQ(account->GetFiltersSets()->SubAt(30, 1), 12);
    Str255 base = {};
    EXPECT_EQ(Text(account->GetFiltersSets()->GetName(0, base)), "Feuille de base");
}

// The new-account assistant's import: what each flag of the record takes, what is
// cleared with the sets not taken, and the balances as the new account's report.
class ImportFromAccount : public CopySettings {
protected:
    struct AnyMessage : CPListener {
        int count = 0;
        void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override { ++count; }
    };
    void SetUp() override
    {
        CopySettings::SetUp();
        // A predefined sub-operation, the automatic operation's payee and VAT rate, its
        // stored sub-operations, a selection naming a category.
        SousOpPredefinie ssop;
        SousOpPredefinie::Init(ssop);
        ssop.categorie = 7;
        AddAs(source->GetSsOpPreds(), 12, "Part loisirs", ssop);
        OperationAuto autoOp;
        source->GetOpAutos()->ReadRecord(9, autoOp);
        autoOp.tiers = 11;
        autoOp.tva = 2;
        source->GetOpAutos()->WriteRecord(9, autoOp);
        const char bytes[] = "sous-operations";
        Handle stored = CPNewHandleFromBytes(bytes, sizeof bytes);
        CPStackHandle owner(stored);
        source->GetAutosSsOps()->WriteHandle(9, P("Loyer mensuel"), stored);
        ZEBSelectionMask mask;
        mask.categories = ZEBNewIdList({7});
        PString name = P("Salaires");
        source->GetSelections()->Add(20, name, &mask, -1, nullptr);
        options.source = Spec("Source.zebcompte");
    }
    ZEBCompteImportOptions options;
};

TEST_F(ImportFromAccount, TheRecordAsConstructedTakesAllButTheBalances)
{
    const ZEBCompteImportOptions fresh;
    EXPECT_TRUE(fresh.categories && fresh.affectations && fresh.modes && fresh.chequiers && fresh.opAutos &&
                fresh.opPreds && fresh.ssOpPreds && fresh.libelles && fresh.selections && fresh.filters && fresh.prefs);
    EXPECT_FALSE(fresh.soldeAsReport);
    const MontantSet created = target->GetReport();
    AnyMessage messages;
    target->GetAutosSsOps()->AttachListener(&messages, true);
    target->ImportFromAccountFile(options);
    EXPECT_EQ(NameOf(target->GetCategories(), 5), "Courses");   // its own id: kept
    EXPECT_EQ(NameOf(target->GetCategories(), 7), "Salaire");
    EXPECT_EQ(NameOf(target->GetChequiers(), 3), "Chéquier A");
    Mode mode;
    target->GetModes()->ReadRecord(4, mode);
    EXPECT_EQ(mode.chequierID, 3);
    OperationAuto copied;
    target->GetOpAutos()->ReadRecord(9, copied);
    EXPECT_EQ(copied.categorie, 5);
    EXPECT_EQ(copied.mode, 4);
    EXPECT_TRUE(target->GetSsOpPreds()->Exists(12));
    // The whole copy of the stored sub-operations sends no message.
    EXPECT_TRUE(target->GetAutosSsOps()->Exists(9));
    EXPECT_EQ(messages.count, 0);
    ZEBCompteBanqueInfos bank;
    target->GetBankRecord(bank);
    EXPECT_EQ(Text(bank.banque), "Banque du Centre");
    EXPECT_TRUE(target->IsSecuritiesAccount());
    const MontantSet report = target->GetReport();
    EXPECT_DOUBLE_EQ(report.pointe, created.pointe);
    // The selection keeps its category: the categories came with it.
    ZEBSelectionMask read;
    target->GetSelections()->Read(20, &read, -1);
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{7}));
    // The source, open, stays open.
    EXPECT_EQ(container.CountOpenAccounts(), 2u);
}

TEST_F(ImportFromAccount, EachFlagTakesItsSetAndClearsWhatItDoesNotTake)
{
    struct Case {
        const char* name;
        std::function<void(ZEBCompteImportOptions&)> set;
        std::function<void(ZEB3Compte&)> check;
        bool knowsSalaire = false;   // the new account has a category of that name already
    };
    auto none = [](ZEBCompteImportOptions& o) {
        o.categories = o.affectations = o.modes = o.chequiers = o.opAutos = o.opPreds = o.ssOpPreds = o.libelles =
            o.selections = o.filters = o.prefs = o.soldeAsReport = 0;
    };
    const std::vector<Case> cases = {
        {"all flags false: only the securities flag",
         none,
         [](ZEB3Compte& t) {
             EXPECT_TRUE(t.IsSecuritiesAccount());
             EXPECT_EQ(t.GetCategories()->Count(), 0);
             EXPECT_EQ(t.GetModes()->Count() + t.GetOpAutos()->Count() + t.GetSsOpPreds()->Count(), 0);
             EXPECT_EQ(t.GetSelections()->Count(), 0);
             ZEBCompteBanqueInfos bank;
             t.GetBankRecord(bank);
             EXPECT_EQ(Text(bank.banque), "");
         }},
        {"modes without cheque books",
         [&](ZEBCompteImportOptions& o) {
             none(o);
             o.modes = 1;
         },
         [](ZEB3Compte& t) {
             Mode mode;
             t.GetModes()->ReadRecord(4, mode);
             EXPECT_EQ(mode.chequierID, 0);
             EXPECT_EQ(t.GetChequiers()->Count(), 0);
         }},
        {"automatic operations without categories keep their payee and VAT rate",
         [&](ZEBCompteImportOptions& o) {
             none(o);
             o.opAutos = 1;
         },
         [](ZEB3Compte& t) {
             OperationAuto copied;
             t.GetOpAutos()->ReadRecord(9, copied);
             EXPECT_EQ(copied.categorie, 0);
             EXPECT_EQ(copied.affectation, 0);
             EXPECT_EQ(copied.mode, 0);
             EXPECT_EQ(copied.tiers, 11);
             EXPECT_EQ(copied.tva, 2);
             EXPECT_FALSE(t.GetAutosSsOps()->Exists(9));   // without ssOpPreds
         }},
        {"predefined sub-operations alone: SPDF only",
         [&](ZEBCompteImportOptions& o) {
             none(o);
             o.ssOpPreds = 1;
         },
         [](ZEB3Compte& t) {
             SousOpPredefinie ssop;
             t.GetSsOpPreds()->ReadRecord(12, ssop);
             EXPECT_EQ(ssop.categorie, 0);
             EXPECT_EQ(t.GetAutosSsOps()->Count() + t.GetPredSsOps()->Count(), 0);
             EXPECT_EQ(t.GetOpAutos()->Count(), 0);
         }},
        {"selections without categories lose their category list",
         [&](ZEBCompteImportOptions& o) {
             none(o);
             o.selections = 1;
         },
         [](ZEB3Compte& t) {
             ASSERT_EQ(t.GetSelections()->Count(), 1);
             ZEBSelectionMask read;
             t.GetSelections()->Read(20, &read, -1);
             EXPECT_TRUE(ZEBIdListToVector(read.categories).empty());
         },
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = Create("Nouveau" + std::to_string(n++) + ".zebcompte");
        if (c.knowsSalaire) {
            Categorie cat;
            Categorie::Init(cat);
            AddAs(fresh->GetCategories(), 40, "Salaire", cat);
        }
        ZEBCompteImportOptions o = options;
        c.set(o);
        const ZEBCompteImportOptions before = o;
        fresh->ImportFromAccountFile(o);
        EXPECT_EQ(std::memcmp(&before.categories, &o.categories, 12), 0);   // the record stays as it was
        c.check(*fresh);
    }
}

TEST_F(ImportFromAccount, TheBalancesBecomeTheReportAndAClosedSourceIsClosedAgain)
{
    source->SetReport(MontantSet(0, 0, 250));
    for (const auto& [amount, status] : std::vector<std::pair<double, OpStatus>>{{-10, kOpPrevu}, {-20, kOpEngage},
                                                                                 {400, kOpPointe}}) {
        Operation op = MakeOperation("Op", amount, status);
        UInt32 id = 0;
        source->AddOperation(op, id);
    }
    source.reset();
    ASSERT_EQ(container.CountOpenAccounts(), 1u);
    options.soldeAsReport = 1;
    target->ImportFromAccountFile(options);
    const MontantSet report = target->GetReport();
    EXPECT_DOUBLE_EQ(report.prevu, -10);
    EXPECT_DOUBLE_EQ(report.engage, -20);
    EXPECT_DOUBLE_EQ(report.pointe, 650);
    EXPECT_EQ(container.CountOpenAccounts(), 1u);   // opened for the import, closed again
    // A source that does not open: nothing taken.
    auto other = Create("Autre.zebcompte");
    options.source = Spec("Absent.zebcompte");
    other->ImportFromAccountFile(options);
    EXPECT_EQ(other->GetCategories()->Count(), 0);
    EXPECT_FALSE(other->IsSecuritiesAccount());
}
