// Copying lists and settings from another account, and the filters and selections of an
// opened account.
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
