// Copies of an account into new account files: as they are, converted into another
// currency, with their history cut at a date.
#include <algorithm>
#include <cmath>

#include "account/ZEBCompteModuleLink.h"
#include "tests/account/AccountSetsSupport.h"
#include "tests/account/ExchangeTestSupport.h"

namespace {

std::vector<std::string> WithoutName(const std::string& block)
{
    std::vector<std::string> lines = Lines(block);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("<NOM>"); }),
                lines.end());
    return lines;
}

std::vector<DataID> Numbers(ZEBCompte& a)
{
    std::vector<DataID> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = a.FirstOperation(op, id); more; more = a.NextOperation(op, id))
        out.push_back(+op.header.dataID);
    return out;
}

void ExpectSame(const MontantSet& a, const MontantSet& b)
{
    EXPECT_NEAR(a.prevu, b.prevu, 1e-9);
    EXPECT_NEAR(a.engage, b.engage, 1e-9);
    EXPECT_NEAR(a.pointe, b.pointe, 1e-9);
}

MontantSet Balance(ZEBCompte& a) { return MontantSet::Sum(a.GetReport(), a.GetTotal()); }

double Round2(double x) { return std::floor(x * 100 + 0.5) / 100; }

class LiveReport : public ZEBCompteModuleLink {
public:
    ZEBCompteBilanPrefs prefs;
    bool GetLiveBilanPrefs(ZEBCompteBilanPrefs& out) override
    {
        out = prefs;
        return true;
    }
};

bool HasPartFile(const TempFolder& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().ends_with(".part") ||
            entry.path().filename().string().find(".part.") != std::string::npos)
            return true;
    return false;
}

} // namespace

class AccountCopyTest : public ExchangeTest {
protected:
    AccountCopyTest() { xgroup.remembered = P("secret"); }
};

TEST_F(AccountCopyTest, ACopyWithoutCurrencyIsTheSameAccount)
{
    auto a = Create("Source.zebcompte");
    FillEveryKind(*a);
    ASSERT_TRUE(a->GetCategories()->Move(1, 2));   // a user order of its own
    const std::string before = AccountBlock(*a);

    a->CopyInto(Spec("Copie.zebcompte"), nullptr, 0, a->GetHistoryDate());
    EXPECT_FALSE(HasPartFile(folder));
    EXPECT_EQ(a->GetInfos().converted, 0);

    auto c = Reopen("Copie.zebcompte");
    EXPECT_EQ(NamesInOrder(*c->GetCategories()), (std::vector<std::string>{"Courses", "Loyer"}));
    EXPECT_EQ(WithoutName(AccountBlock(*c)), WithoutName(before));
    EXPECT_EQ(Operations(*c), Operations(*a));   // small notes of sub-operations included
    EXPECT_EQ(Numbers(*c), Numbers(*a));
    ExpectSame(c->GetReport(), a->GetReport());
    ExpectSame(c->GetTotal(), a->GetTotal());
    EXPECT_EQ(c->CountOperations(), a->CountOperations());
    // An origin currency of its own stays.
    const std::vector<OpView> ops = Operations(*c);
    EXPECT_EQ(ops[2].deviseOrigine, DeviseCode('CHF '));
    EXPECT_DOUBLE_EQ(ops[2].montantOrigine, -115);
    EXPECT_EQ(ops[0].deviseOrigine, 0u);
    Str255 password = {};
    c->GetPassword(password);
    EXPECT_EQ(U(password), "secret");
}

TEST_F(AccountCopyTest, ALegacyCurrencyToEuroConvertsAmountsAndWrapsFormulas)
{
    const double franc = 1 / 6.55957;
    xgroup.factors['FRF '] = franc;
    auto a = Create("Source.zebcompte");
    FillEveryKind(*a);
    a->SetCurrency('FRF ');
    ZEBCompteXMDSets sets(*a);
    const CPResourceStructure& spdf = sets.DescriptorAt(sets.Find(PString("SPDF")));
    SetField(spdf, a->GetSsOpPreds()->IdAt(1), "Montant non défini", "Non");
    const std::vector<OpView> source = Operations(*a);

    a->CopyInto(Spec("Euro.zebcompte"), nullptr, 'EUR ', 0);
    EXPECT_EQ(a->GetInfos().converted, 1);

    auto c = Reopen("Euro.zebcompte");
    services.VerifyAllConsumed();
    EXPECT_EQ(c->GetCurrency(), DeviseCode('EUR '));
    const std::vector<OpView> ops = Operations(*c);
    ASSERT_EQ(ops.size(), source.size());
    EXPECT_DOUBLE_EQ(ops[0].montant, Round2(-800 * franc));
    EXPECT_EQ(ops[0].deviseOrigine, DeviseCode('FRF '));
    EXPECT_DOUBLE_EQ(ops[0].montantOrigine, -800);
    ASSERT_EQ(ops[0].subs.size(), 2u);
    EXPECT_DOUBLE_EQ(ops[0].subs[0].montant, Round2(-500 * franc));
    // The operation that had its own origin keeps it.
    EXPECT_EQ(ops[2].deviseOrigine, DeviseCode('CHF '));
    EXPECT_DOUBLE_EQ(ops[2].montantOrigine, -115);
    EXPECT_DOUBLE_EQ(ops[2].montant, Round2(-120 * franc));

    OperationAuto autoOp;
    c->GetOpAutos()->ReadRecord(c->GetOpAutos()->IdAt(1), autoOp);
    EXPECT_EQ(U(autoOp.montant), "(-800)/6,55957");
    SousOpPredefinie part;
    c->GetSsOpPreds()->ReadRecord(c->GetSsOpPreds()->IdAt(1), part);
    EXPECT_EQ(U(part.montant), "(-400)/6,55957");
    OpPredefinie pred;   // its amount is asked at entry: left as it was
    c->GetOpPreds()->ReadRecord(c->GetOpPreds()->IdAt(1), pred);
    EXPECT_EQ(U(pred.montant), "-75,5");
    Categorie coursesRecord;
    c->GetCategories()->ReadRecord(courses, coursesRecord);
    EXPECT_DOUBLE_EQ(coursesRecord.objectif, Round2(-300 * franc));

    // The balances are the source's, converted.
    const MontantSet was = Balance(*a), now = Balance(*c);
    EXPECT_NEAR(now.prevu, Round2(was.prevu * franc), 1e-9);
    EXPECT_NEAR(now.engage, Round2(was.engage * franc), 1e-9);
    EXPECT_NEAR(now.pointe, Round2(was.pointe * franc), 1e-9);
}

TEST_F(AccountCopyTest, AFormulaTooLongToWrapIsLeftAsItWas)
{
    auto a = Create("Source.zebcompte");
    a->SetCurrency('USD ');
    xgroup.factors['USD '] = 0.9;
    OperationAuto record;
    std::string longFormula;
    while (longFormula.size() < 246)
        longFormula += "1+";
    longFormula += "1";
    CPSetPString(record.montant, longFormula);
    AddNamed<OperationAuto>(a->GetOpAutos(), "Longue", record);
    services.ExpectAlert("trop longue");
    a->CopyInto(Spec("Copie.zebcompte"), nullptr, 'EUR ', 0);
    auto c = Reopen("Copie.zebcompte");
    OperationAuto copied;
    c->GetOpAutos()->ReadRecord(c->GetOpAutos()->IdAt(1), copied);
    EXPECT_EQ(U(copied.montant), longFormula);
}

TEST_F(AccountCopyTest, AHistoryDateAfterEveryOperationCarriesEverythingIntoTheReport)
{
    auto a = Create("Source.zebcompte");
    FillEveryKind(*a);
    const MontantSet balance = Balance(*a);
    a->CopyInto(Spec("Histo.zebcompte"), nullptr, 0, CPMakeDate(1, 3, 2024));

    CompteInfos infos;
    ASSERT_TRUE(ZEB3ReadFileHeader(Spec("Histo.zebcompte"), infos));
    EXPECT_EQ(infos.nbOfOperations, 0);
    EXPECT_TRUE(infos.total.IsZero());
    EXPECT_EQ(infos.historiqueDate, CPMakeDate(1, 3, 2024));
    EXPECT_EQ(infos.reload, 1);
    // Three operations and two sub-operations: the history holds all five slots.
    EXPECT_EQ(infos.historiqueOffset, 5 * 256);

    auto c = Reopen("Histo.zebcompte");
    EXPECT_TRUE(Operations(*c).empty());
    ExpectSame(c->GetReport(), balance);
    ExpectSame(Balance(*c), balance);
}

TEST_F(AccountCopyTest, AHistoryDateInsideTheOperationsKeepsTheRecentOnes)
{
    auto a = Create("Source.zebcompte");
    FillEveryKind(*a);
    const MontantSet balance = Balance(*a);
    a->CopyInto(Spec("Histo.zebcompte"), nullptr, 0, CPMakeDate(8, 1, 2024));

    auto c = Reopen("Histo.zebcompte");
    const std::vector<OpView> ops = Operations(*c);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].libelle, "Achat Action X");
    EXPECT_EQ(c->CountOperations(), 2);
    ExpectSame(Balance(*c), balance);
    EXPECT_EQ(c->GetHistoryDate(), CPMakeDate(8, 1, 2024));
}

TEST_F(AccountCopyTest, AFailedCopyLeavesNoFileAndTheOldCopyWhole)
{
    {
        auto a = Create("Source.zebcompte");
        Operation op = MakeOperation("Premier", -1, kOpEngage, CPMakeDate(2, 1, 2024));
        UInt32 id = 0;
        a->AddOperation(op, id);
    }
    // A record number the copy cannot keep.
    Patch(512 + 14, {0x00, 0x01, 0x11, 0x70}, "Source.zebcompte");
    folder.Write("Copie.zebcompte", "ancienne copie");
    auto a = Reopen("Source.zebcompte");

    for (const char* name : {"Copie.zebcompte", "Neuve.zebcompte"}) {
        services.ExpectAlert("Erreur : 1, Problème rencontré lors de la copie du compte");
        try {
            a->CopyInto(Spec(name), nullptr, 0, 0);
            ADD_FAILURE() << "the copy did not fail";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 0);
        }
        EXPECT_FALSE(HasPartFile(folder)) << name;
    }
    EXPECT_EQ(folder.Read("Copie.zebcompte"), "ancienne copie");
    EXPECT_FALSE(folder.Has("Neuve.zebcompte"));
    EXPECT_FALSE(folder.Has("Neuve.zebcompte.rsrc"));

    // Never over its own file.
    services.ExpectAlert("Problème rencontré lors de la copie du compte !");
    EXPECT_THROW(a->CopyInto(Spec("Source.zebcompte"), nullptr, 0, 0), CPException);
}

TEST_F(AccountCopyTest, TheLiveSettingsOfAnOpenReportAreTheOnesCopied)
{
    auto a = Create("Source.zebcompte");
    ZEBCompteBilanPrefs stored;
    stored.displayMode = 2;
    a->SetBilanPrefs(stored);
    LiveReport savings;
    savings.prefs.displayMode = 7;
    savings.prefs.showCumul = 1;

    auto b = Create("B.zebcompte");
    a->CopyIntoOpenAccount(*b, nullptr, 0);
    ZEBCompteBilanPrefs copied;
    b->GetBilanPrefs(copied);
    EXPECT_EQ(copied.displayMode, 2);

    a->SetModule(ZEBCompteModuleKind::Bilan, &savings, 3);
    auto c = Create("C.zebcompte");
    a->CopyIntoOpenAccount(*c, nullptr, 0);
    c->GetBilanPrefs(copied);
    EXPECT_EQ(copied.displayMode, 7);
    EXPECT_EQ(copied.showCumul, 1);
    a->SetModule(ZEBCompteModuleKind::Bilan, nullptr, 3);
}
