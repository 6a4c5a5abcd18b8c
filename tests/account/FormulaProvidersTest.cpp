// Formula functions and text variables of accounts, operations, sub-operations and
// automatic operations.

#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPEvaluateExpression.h"
#include "tests/account/AutoTestSupport.h"

namespace {

std::string V(const std::string& name) { return "\u00AB" + name + "\u00BB"; }

double Evaluate(const std::string& formula, CPFunctionsProvider& chain)
{
    double value = -12345;
    SInt16 code = 0, position = 0, length = 0;
    EXPECT_TRUE(CPEvaluateExpression(PString::FromUTF8(formula), &chain, value, code, position, length))
        << formula << " error " << code;
    return value;
}

bool Fails(const std::string& formula, CPFunctionsProvider& chain)
{
    double value = 0;
    SInt16 code = 0, position = 0, length = 0;
    return !CPEvaluateExpression(PString::FromUTF8(formula), &chain, value, code, position, length);
}

std::string Expand(const std::string& text, CPVariablesProvider& chain)
{
    PString p = PString::FromUTF8(text);
    CPExpandVariables(p, false, &chain);
    return p.ToUTF8();
}

// Counts the names that reach it and knows none.
class SpyVariables : public CPVariablesProvider {
public:
    SpyVariables() : CPVariablesProvider(nullptr, 0) {}
    int asked = 0;
    bool GetValue(ConstStr255Param, bool, StringPtr) override
    {
        ++asked;
        return false;
    }
};

} // namespace

TEST_F(AutoTest, ComplementBalancesTheSplit)
{
    Operation op = MakeOperation("Courses", 100, kOpEngage);
    op.sousOpsNbr = 2;
    op.montantSousOp = 85;   // 60 + 25
    SousOperation sop = MakeSousOperation(25);
    ZEBOperationFunctions operation(*account, op);
    ZEBSsOperationFunctions sousOperation(&operation, op, sop, 25);
    EXPECT_DOUBLE_EQ(Evaluate("Complément()", operation), 15);
    EXPECT_DOUBLE_EQ(Evaluate("Complément()", sousOperation), 40);
    // The sub-operation hands the other names to its operation's functions.
    EXPECT_DOUBLE_EQ(Evaluate("MontantOp()", sousOperation), 100);
    EXPECT_DOUBLE_EQ(Evaluate("TotalSousOp()+NbSousOp()", sousOperation), 87);
    // Function names ignore case and accents; the records are read when asked.
    EXPECT_DOUBLE_EQ(Evaluate("montantop()*2", operation), 200);
    EXPECT_DOUBLE_EQ(Evaluate("COMPLEMENT()", operation), 15);
    op.montant = 90;
    EXPECT_DOUBLE_EQ(Evaluate("MontantOp()", operation), 90);
    // The standard functions end the chain.
    EXPECT_DOUBLE_EQ(Evaluate("ABS(MontantOp()-100)", operation), 10);
    EXPECT_TRUE(Fails("Inconnue()", operation));
}

TEST_F(AutoTest, NiemeCountsTheGeneratedOccurrences)
{
    OperationAuto record = Monthly(CPMakeDate(1, 3, 2024));
    record.number = 4;
    ZEBOpAutoFunctions functions(*account, record);
    EXPECT_DOUBLE_EQ(Evaluate("Nième()*10", functions), 40);
    EXPECT_DOUBLE_EQ(Evaluate("nieme()", functions), 4);
    Simulation simulation;
    Simulation::Init(simulation);
    simulation.number = 3;
    ZEBSimulationFunctions simulationFunctions(*account, simulation);
    EXPECT_DOUBLE_EQ(Evaluate("NIÈME()", simulationFunctions), 3);
    EXPECT_EQ(functions.CountFunctions(), 1 + 4 + 9);
    CPFunctionInfo info;
    functions.GetFunctionInfo(2, info);
    EXPECT_EQ(Text(info.name), "NombreOp");
}

TEST_F(AutoTest, AccountFunctionsGiveBalancesCountsAndCurrencies)
{
    AddOp(MakeOperation("a", -30, kOpPrevu));
    AddOp(MakeOperation("b", 100, kOpEngage));
    AddOp(MakeOperation("c", 50, kOpPointe));
    ZEBCompteFunctions functions(*account);
    EXPECT_DOUBLE_EQ(Evaluate("NombreOp()", functions), 3);
    EXPECT_DOUBLE_EQ(Evaluate("SoldeEnBanque()", functions), 50);
    EXPECT_DOUBLE_EQ(Evaluate("SoldeReel()", functions), 150);
    EXPECT_DOUBLE_EQ(Evaluate("SoldeFinal()", functions), 120);
    // A currency function converts into the account's currency; the symbol works
    // for one argument.
    EXPECT_DOUBLE_EQ(Evaluate("DevDollar(10)", functions), 20);
    EXPECT_DOUBLE_EQ(Evaluate("usd(2,5)", functions), 5);
    EXPECT_TRUE(Fails("DevDollar(1;2)", functions));
    EXPECT_DOUBLE_EQ(Evaluate("MAX(1;SoldeEnBanque())", functions), 50);
}

TEST_F(AutoTest, AccountVariablesNameTheBankAndTheAccount)
{
    ZEBCompteBanqueInfos bank;
    SetUTF8Text(bank.banque, "Banque Postale");
    SetUTF8Text(bank.numeroCompte, "0123456789A");
    account->SetBankRecord(bank);
    ZEBCompteVariables variables(*account);
    EXPECT_EQ(Expand(V("Banque") + " / " + V("Compte") + " / " + V("NoCompte"), variables),
              "Banque Postale / Compte / 0123456789A");
    // The standard variables end the chain.
    EXPECT_EQ(Expand(V("Mois"), variables), "Février");
    EXPECT_EQ(Expand(V("banque"), variables), V("banque"));
}

TEST_F(AutoTest, OperationVariablesUseTheAccountingMonthAndTheDate)
{
    Operation op = MakeOperation("x", -12, kOpEngage, CPMakeDate(3, 1, 2005));
    op.mois = 12;
    ZEBOperationVariables variables(*account, op);
    struct Case {
        const char* name;
        const char* value;
    };
    for (const Case& c : {Case{"TypeOp", "Dépense"}, Case{"MoisOp", "Décembre"}, Case{"MoisOp+", "Janvier"},
                          Case{"MoisOp-", "Novembre"}, Case{"moisOp", "12"}, Case{"moisOp+", "1"},
                          Case{"moisOp-", "11"}, Case{"trimestreOp", "4"}, Case{"annéeOp", "5"},
                          Case{"AnnéeOp", "2005"}}) {
        EXPECT_EQ(Expand(V(c.name), variables), c.value) << c.name;
    }
    op.mois = 1;
    op.montant = 0;
    EXPECT_EQ(Expand(V("moisOp-") + " " + V("MoisOp-") + " " + V("TypeOp"), variables), "12 Décembre Recette");
    // Variable names keep their case: «moisop» is no variable.
    EXPECT_EQ(Expand(V("moisop"), variables), V("moisop"));
}

TEST_F(AutoTest, SecurityVariablesOnlyForASecuritiesOperation)
{
    SpyVariables spy;
    Operation op = MakeOperation("x", -100, kOpEngage);
    ZEBOperationVariables variables(*account, op);
    ZEBSsOperationVariables chain(&variables, op, MakeSousOperation(1));
    variables.SetNext(&spy);
    EXPECT_EQ(Expand(V("Titre") + V("TypeTitre") + V("QtéTitre"), chain), V("Titre") + V("TypeTitre") + V("QtéTitre"));
    EXPECT_EQ(spy.asked, 0);   // not handled, and the next provider is not asked

    Titre titre;
    Titre::Init(titre);
    op.isATitre = 1;
    op.titre = Add(account->GetTitres(), "Air Liquide", titre);
    op.quantity = 1234.5;
    EXPECT_EQ(Expand(V("Titre") + " " + V("TypeTitre") + " " + V("QtéTitre"), chain), "Air Liquide Vente 1 234,50");
    op.montant = 10;
    EXPECT_EQ(Expand(V("TypeTitre"), chain), "Achat");
    EXPECT_EQ(Expand(V("Inconnu"), chain), V("Inconnu"));
    EXPECT_EQ(spy.asked, 1);
}

TEST_F(AutoTest, SousOperationVariables)
{
    Operation op = MakeOperation("Supermarché", -100, kOpEngage);
    SousOperation sop = MakeSousOperation(20);
    sop.mois = 3;
    ZEBOperationVariables operation(*account, op);
    ZEBSsOperationVariables variables(&operation, op, sop);
    EXPECT_EQ(Expand(V("LibSousOp") + " " + V("TypeSousOp") + " " + V("MoisSousOp") + " " + V("TypeOp"), variables),
              "Supermarché Recette Mars Dépense");
}

TEST_F(AutoTest, AutoVariablesUseTheOccurrenceDateAndRank)
{
    struct Case {
        CPDate date;
        SInt16 number;
        const char* name;
        const char* value;
    };
    const CPDate feb = CPMakeDate(14, 2, 2005);
    const CPDate nov = CPMakeDate(3, 11, 2024);
    for (const Case& c : {Case{feb, 0, "TrimAuto", "1er"}, Case{nov, 0, "TrimAuto", "4ème"},
                          Case{feb, 0, "NièmeAuto", "1er"}, Case{feb, 2, "NièmeAuto", "3ème"},
                          Case{feb, 0, "annéeAuto", "05"}, Case{feb, 0, "AnnéeAuto", "2005"},
                          Case{feb, 0, "dateAuto", "14/02/2005"}, Case{feb, 0, "DateAuto", "14 févr. 2005"},
                          Case{feb, 0, "moisAuto", "2"}, Case{CPMakeDate(5, 1, 2024), 0, "moisAuto-", "12"},
                          Case{CPMakeDate(5, 12, 2024), 0, "moisAuto+", "1"}, Case{feb, 0, "MoisAuto", "Février"},
                          Case{feb, 0, "MoisAuto-", "Janvier"}, Case{feb, 0, "MoisAuto+", "Mars"},
                          Case{feb, 0, "jourAuto", "14"}, Case{feb, 0, "JourAuto", "lundi"}}) {
        OperationAuto record = Monthly(c.date);
        record.number = c.number;
        Operation op = MakeOperation("x", 1, kOpEngage);
        ZEBOperationVariables operation(*account, op);
        ZEBOpAutoVariables variables(&operation, record);
        EXPECT_EQ(Expand(V(c.name), variables), c.value) << c.name;
    }
}

TEST_F(AutoTest, PayeeDictionaryListsItsWordsFirst)
{
    const unsigned char none = 0;
    account->GetDico()->Add(account->GetDico()->UniqueID(), P("Boulangerie"), &none, 1, nullptr);
    account->GetDico()->Add(account->GetDico()->UniqueID(), P("Garage"), &none, 1, nullptr);
    ZEBCompteVariables own(*account);
    ZEBDicoVariables dico(*account, &own);
    EXPECT_EQ(dico.CountVariables(), 2 + own.CountVariables());
    VariablesInfos info;
    dico.GetVariableInfo(2, info);
    EXPECT_EQ(Text(info.name), "Garage");
    EXPECT_EQ(info.text[0], 0);
    EXPECT_EQ(info.flag, 0);
    dico.GetVariableInfo(3, info);
    EXPECT_EQ(Text(info.name), "Banque");
    EXPECT_EQ(info.flag, 1);
    // No values of its own: the names go on to the next provider.
    EXPECT_EQ(Expand(V("Garage") + V("Compte"), dico), V("Garage") + "Compte");
}
