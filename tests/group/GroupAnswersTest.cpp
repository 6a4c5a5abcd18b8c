// What an account asks of its group, answered by a real group file through the
// application's container: the currencies' rates in converted copies, the currency
// functions of formulas, the group's address and colours, its budget items in the
// account's exchange text, the copies that open and take the account's place, and the
// group's messages around them.
#include <string>
#include <vector>

#include "account/ZEBCompteAttachments.h"
#include "account/ZEBCompteForecast.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "account/actions/ZEBCompteDeleteOperationAction.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "core/CPActionHandler.h"
#include "core/CPEvaluateExpression.h"
#include "core/CPHandle.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserPostesSet.h"
#include "records/Categorie.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "tests/account/AccountXMDText.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class GroupAnswersTest : public AccountsGroupTest {
protected:
    SInt16 position = 0;
    ZEBCompte* a = nullptr;

    void SetUp() override
    {
        ZEBContainer::SetCurrent(container.get());
        services.SetNow(2024, 2, 10);
        PString usd("USD");
        G().GetDevises()->AddRecord(2, usd, MakeDevise(0.9, 1, "Dollar US", "US$"), nullptr);
        position = AddAccountFile("Compte.zebcompte");
        a = Open(position);
        ASSERT_NE(a, nullptr);
    }
    void TearDown() override
    {
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }

    template <class Set, class T>
    static ResID AddRecord(Set* set, const std::string& name, const T& record)
    {
        const ResID id = set->UniqueID();
        PString text = P(name);
        set->AddRecord(id, text, record, nullptr);
        return id;
    }
    static std::string Formula(ConstStr255Param montant) { return U(montant); }
    UInt32 AddOperation(ZEBCompte& account, const char* label, double amount)
    {
        Operation op;
        Operation::Init(op);
        P(label).CopyTo(op.libelle);
        op.montant = amount;
        op.status = kOpEngage;
        UInt32 id = 0;
        account.AddOperation(op, id);
        return id;
    }
    static double Evaluate(ZEBCompte& account, const char* formula)
    {
        Operation op;
        Operation::Init(op);
        ZEBOperationFunctions functions(account, op);
        double result = 0;
        SInt16 error = 0, where = 0, length = 0;
        EXPECT_TRUE(CPEvaluateExpression(P(formula), &functions, result, error, where, length))
            << formula << " error " << error;
        return result;
    }
    static std::string Expand(ZEBCompte& account, const std::string& text)
    {
        Operation op;
        Operation::Init(op);
        ZEBOperationVariables variables(account, op);
        Str255 value = {};
        P(text).CopyTo(value);
        CPExpandVariables(value, false, &variables);
        return U(value);
    }
    ZEBCompte* OpenFile(const std::string& name)
    {
        ZEBCompte* account = nullptr;
        EXPECT_TRUE(container->FindOpenAccountByFile(Spec(name), account)) << name << " is not open";
        return account;
    }
};

// The currency assistant's copy converts the amounts and wraps the formulas of the
// automatic, predefined and simulated operations with the group's rate.
TEST_F(GroupAnswersTest, TheCurrencyCopyWrapsTheFormulasWithTheGroupsRate)
{
    OperationAuto rent;
    OperationAuto::Init(rent, 0);
    CPSetPString(rent.montant, "-800");
    AddRecord(a->GetOpAutos(), "Loyer", rent);
    OpPredefinie fuel;
    OpPredefinie::Init(fuel, 0);
    fuel.askForMontant = 0;
    CPSetPString(fuel.montant, "-50");
    AddRecord(a->GetOpPreds(), "Essence", fuel);
    Simulation bonus;
    Simulation::Init(bonus);
    CPSetPString(bonus.montant, "300");
    AddRecord(a->GetSimulations(), "Prime", bonus);
    AddOperation(*a, "Loyer", -800);

    EXPECT_DOUBLE_EQ(container->GetCurrencyFactor('USD '), 0.9);
    a->SaveCurrencyCopy('USD ', false, true);
    ZEBCompte* copy = OpenFile("Compte[USD].zebcompte");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCurrency(), DeviseCode('USD '));
    OperationAuto copiedRent;
    copy->GetOpAutos()->ReadRecord(copy->GetOpAutos()->IdByName(P("Loyer")), copiedRent);
    EXPECT_EQ(Formula(copiedRent.montant), "(-800)/0,90000");
    OpPredefinie copiedFuel;
    copy->GetOpPreds()->ReadRecord(copy->GetOpPreds()->IdByName(P("Essence")), copiedFuel);
    EXPECT_EQ(Formula(copiedFuel.montant), "(-50)/0,90000");
    Simulation copiedBonus;
    copy->GetSimulations()->ReadRecord(copy->GetSimulations()->IdByName(P("Prime")), copiedBonus);
    EXPECT_EQ(Formula(copiedBonus.montant), "(300)/0,90000");
    // The formula gives what the converted operations hold.
    Operation op;
    UInt32 id = 0;
    ASSERT_TRUE(copy->FirstOperation(op, id));
    EXPECT_DOUBLE_EQ(op.montant, -888.89);
    EXPECT_EQ(op.deviseOrigine, DeviseCode('EUR '));
    EXPECT_NEAR(Evaluate(*copy, "(-800)/0,90000"), -888.89, 0.005);
}

// Formulas of the accounts know the group's currency functions, then the standard
// ones; an automatic operation's amount and its forecast use them.
TEST_F(GroupAnswersTest, FormulasCallTheGroupsCurrencyFunctions)
{
    EXPECT_DOUBLE_EQ(Evaluate(*a, "DevUSD(10)"), 9.0);
    EXPECT_DOUBLE_EQ(Evaluate(*a, "DevUSD(10)+ABS(-1)"), 10.0);

    OperationAuto shares;
    OperationAuto::Init(shares, 0);
    CPSetPString(shares.montant, "DevUSD(100)");
    double amount = 0;
    SInt16 error = 0;
    EXPECT_TRUE(ZEBCompteForecast::Evaluate(*a, shares, amount, &error)) << error;
    EXPECT_DOUBLE_EQ(amount, -90.0);

    // The currencies as the account walks them: code, symbol and function name.
    ASSERT_EQ(container->CountCurrencies(), 2);
    DeviseCode code = 0;
    Str255 symbol = {}, function = {};
    ASSERT_TRUE(container->GetCurrencyAt(2, code, symbol, function));
    EXPECT_EQ(code, DeviseCode('USD '));
    EXPECT_EQ(U(symbol), "US$");
    EXPECT_EQ(U(function), "DevUSD");
    EXPECT_FALSE(container->GetCurrencyAt(3, code, symbol, function));
}

// The group's address answers the account's texts, the selection masks' variables and
// the letters of an account that has no address of its own.
TEST_F(GroupAnswersTest, TheGroupsAddressAnswersTheAccountsTexts)
{
    ZEBUserAddress address;
    P("Dupont SARL").CopyTo(address.company);
    P("Rouen").CopyTo(address.town);
    P("123456789").CopyTo(address.siren);
    G().SetAddress(address);
    EXPECT_EQ(Expand(*a, "«Société» à «Ville»"), "Dupont SARL à Rouen");
    EXPECT_EQ(Expand(*a, "SIREN «SIREN»"), "SIREN 123456789");
    // The account's own, then the standard variables at the end of the chain.
    EXPECT_EQ(Expand(*a, "«Compte»"), "Compte");
    EXPECT_EQ(Expand(*a, "«Année»"), "2024");

    PString value;
    ASSERT_TRUE(a->GetTemplateVariable(P("SOCIETE"), value));
    EXPECT_EQ(U(value.Data()), "Dupont SARL");
    ASSERT_TRUE(a->GetTemplateVariable(P("VILLE"), value));
    EXPECT_EQ(U(value.Data()), "Rouen");
}

// The account's lines take the group's colours.
TEST_F(GroupAnswersTest, LinesTakeTheGroupsColours)
{
    const CPRGBColor expense{0x1111, 0x2222, 0x3333}, violet{0x8000, 0x0000, 0xFFFF};
    G().GetColors()->WriteRecord(1, expense);
    G().GetColors()->WriteRecord(12, violet);
    Categorie cat;
    Categorie::Init(cat);
    cat.colorID = 12;
    const ResID loisirs = AddRecord(a->GetCategories(), "Loisirs", cat);

    CPRGBColor colour{0, 0, 0};
    a->GetOperationColor(1, kOpEngage, 0, 0, 0, -5, colour);
    EXPECT_EQ(colour.red, expense.red);
    EXPECT_EQ(colour.blue, expense.blue);
    a->GetOperationColor(3, kOpEngage, loisirs, 0, 1, -5, colour);
    EXPECT_EQ(colour.red, violet.red);
    EXPECT_EQ(colour.blue, violet.blue);
    // An id beyond the group's colours leaves the colour.
    CPRGBColor kept{1, 2, 3};
    EXPECT_FALSE(container->GetColor(40, kept));
    EXPECT_EQ(kept.red, 1);
}

// A category's budget item ('post') goes out with the account's exchange text and is
// put back in the group when the text is read into another account.
TEST_F(GroupAnswersTest, TheCategorysBudgetItemTravelsInTheAccountsText)
{
    Categorie cat;
    Categorie::Init(cat);
    AddRecord(G().GetCategories(), "Loisirs", cat);
    AddRecord(a->GetCategories(), "Loisirs", cat);
    ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Loisirs"), P("Vacances"), true));
    auto itemName = [this] {
        ResID item = 0;
        Str255 name = {};
        if (G().FindCategoryBudgetItem(P("Loisirs"), item) && item != 0)
            G().GetPostes()->GetName(item, name);
        return U(name);
    };
    ASSERT_EQ(itemName(), "Vacances");

    const std::string text = AccountBlock(*a);
    EXPECT_NE(text.find("<Poste>Vacances</Poste>"), std::string::npos) << text.substr(text.find("<CATE>"), 600);

    // Read back into an account of the group, with the category placed elsewhere: the
    // text puts it back under "Vacances".
    ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Loisirs"), P(""), false));
    EXPECT_EQ(itemName(), "");
    ZEBCompte* b = Open(AddAccountFile("Autre.zebcompte"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(ReadBlock(*b, text));
    EXPECT_EQ(itemName(), "Vacances");
}

// The currency copy with "Utiliser le compte converti" takes the account's place in
// the group and opens; the group tells its listeners.
TEST_F(GroupAnswersTest, TheConvertedCopyOpensAndTakesTheAccountsPlace)
{
    KindLog user('USER');
    G().AttachListener(&user, true);
    KindLog cont('CONT');
    container->AttachListener(&cont, true);
    a->SaveCurrencyCopy('USD ', true, true);
    ZEBCompte* copy = OpenFile("Compte[USD].zebcompte");
    ASSERT_NE(copy, nullptr);
    CPFileSpec entryFile{};
    ASSERT_TRUE(A().ResolveAccountFile(position, entryFile, false));
    EXPECT_EQ(StringWithFileSpec(entryFile), folder.Path("Compte[USD].zebcompte"));
    std::vector<SInt32> bracket;
    for (SInt32 code : user.codes)
        if (code >= 20)
            bracket.push_back(code);
    EXPECT_EQ(bracket, (std::vector<SInt32>{20, 21}));
    // Shown once open.
    ASSERT_FALSE(cont.codes.empty());
    EXPECT_EQ(cont.codes.back(), 8);
}

// The history rewrite closes the account, then opens its file again; the group says
// when the rewrite begins and ends.
TEST_F(GroupAnswersTest, TheHistoryRewriteOpensTheAccountAgain)
{
    AddOperation(*a, "Ancienne", -10);
    KindLog user('USER');
    G().AttachListener(&user, true);
    services.ExpectAlert("La date d'historique a été modifiée au 01/06/23.");
    a->SetHistoryDate(CPMakeDate(1, 6, 2023));
    ZEBCompte* again = OpenFile("Compte.zebcompte");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetHistoryDate(), CPMakeDate(1, 6, 2023));
    std::vector<SInt32> rewrite;
    for (SInt32 code : user.codes)
        if (code >= 20)
            rewrite.push_back(code);
    EXPECT_EQ(rewrite, (std::vector<SInt32>{20, 24, 21, 25}));
}

// A deleted operation takes its small note and its enclosure's reference out of the
// account file.
TEST_F(GroupAnswersTest, ADeletedOperationTakesItsNoteAndEnclosureAway)
{
    const UInt32 id = AddOperation(*a, "Garage", -250);
    Handle text = CPNewHandleFromBytes("Vidange", 7);
    ZEBSmallNoteInfos infos;
    ZEBSetSmallNote(*a, id, 0, text, nullptr, infos);
    CPDisposeHandle(&text);
    folder.Write("facture.pdf", "%PDF");
    ASSERT_TRUE(ZEBSetOperationEnclosure(*a, id, Spec("facture.pdf")));
    Operation op;
    a->GetOperation(id, op);
    const ResID note = op.note, pj = op.pj;
    ASSERT_NE(note, 0);
    ASSERT_NE(pj, 0);

    CPActionHandler handler;
    services.ExpectAsk("Confirmez-vous", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteDeleteOperationAction(*a, id)));
    Close(a);
    ZEBCompte* again = Open(position);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->GetSmallNotesText()->Exists(note));
    EXPECT_FALSE(again->GetSmallNotesInfos()->Exists(note));
    CPFileSpec enclosure{};
    EXPECT_FALSE(again->ResolveFileReference(pj, false, PString(), nullptr, 0, enclosure));
}

// A lock date carried by the file is kept and told to the group, and refuses nothing.
TEST_F(GroupAnswersTest, ALockDateIsKeptAndRefusesNothing)
{
    a->SetLockDate(CPMakeDate(31, 12, 2023));
    Operation op;
    Operation::Init(op);
    P("Avant").CopyTo(op.libelle);
    op.date = CPMakeDate(15, 6, 2023);
    op.montant = -20;
    UInt32 id = 0;
    EXPECT_NO_THROW(a->AddOperation(op, id));
    op.montant = -25;
    EXPECT_NO_THROW(a->ModifyOperation(id, op));
    EXPECT_NO_THROW(a->DeleteOperation(id));
    Close(a);
    EXPECT_EQ(Entry(position).lockDate, CPMakeDate(31, 12, 2023));
}

}  // namespace
