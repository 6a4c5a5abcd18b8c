// Bank-label rules ('LIBM') and predefined sub-operations ('SPDF').
#include <cstring>

#include "account/sets/ZEBCompteLibellesSet.h"
#include "account/sets/ZEBComptePredSsOpsSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "core/CPDate.h"
#include "tests/account/AccountSetsSupport.h"

namespace {

class LibellesSetTest : public AccountSetsTest {
protected:
    std::unique_ptr<ZEBCompteLibellesSet> rules = CPMakeOrderedSet<ZEBCompteLibellesSet>(&compte, &storage);

    ResID AddRule(const std::string& pattern, CPResID mode)
    {
        LibelleTelematique rule;
        rule.mode = mode;
        PString name = PString::FromUTF8(pattern);
        const ResID id = rules->UniqueID();
        rules->AddRecord(id, name, rule, nullptr);
        return id;
    }
};

} // namespace

TEST_F(LibellesSetTest, PatternsMatchTheirFirstPartLooselyAndTheirSecondExactly)
{
    struct Case {
        const char* pattern;
        const char* bankLabel;
        const char* secondLabel;
        bool matches;
    };
    const Case cases[] = {
        {"CB CARREFOUR", "CB CARREFOUR 12/03", "", true},
        {"cb carrefour", "CB CARREFOUR 12/03", "", true},
        {"Prélèvement", "PRELEVEMENT EDF", "", true},
        {"CARREFOUR", "CB CARREFOUR", "", false},
        {"CB CARREFOUR MARKET", "CB CARREFOUR", "", false},
        {"CB\\Lyon", "CB CARREFOUR Lyon", "", true},
        {"CB\\Lyon", "CB CARREFOUR LYON", "", false},
        {"cb\\Lyon", "CB CARREFOUR Lyon", "", true},
        {"CB\\Lyon", "CB CARREFOUR", "RETRAIT Lyon 3", true},
        {"CB\\Lyon", "CB CARREFOUR", "RETRAIT LYON 3", false},
        {"CB\\Lyon", "DAB Lyon", "", false},
        {"CB\\a\\b", "CB x a\\b", "", true},
        {"VIR\\", "VIR SALAIRE", "", true},
        {"a\\b", "ab", "", true},
        {"a\\b", "aB", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.bankLabel);
        EXPECT_EQ(ZEBCompteLibellesSet::PatternMatches(PString::FromUTF8(c.pattern), PString::FromUTF8(c.bankLabel),
                                                       PString::FromUTF8(c.secondLabel)),
                  c.matches);
    }
    EXPECT_TRUE(ZEBCompteLibellesSet::PatternMatches(PString("CB\\x"), PString("CB x"), nullptr));
}

TEST_F(LibellesSetTest, FirstMatchingRuleInTheUsersOrderWins)
{
    const ResID general = AddRule("CB", 1);
    const ResID specific = AddRule("CB CARREFOUR", 2);
    AddRule("VIR", 3);
    ResID id = 0;
    Str255 name = {};
    LibelleTelematique found;
    ASSERT_TRUE(rules->FindRule(PString("CB CARREFOUR 12/03"), PString(""), &id, name, &found));
    EXPECT_EQ(Text(name), "CB");
    EXPECT_EQ(found.mode, 1);

    rules->Move(2, 1);
    ASSERT_TRUE(rules->FindRule(PString("CB CARREFOUR 12/03"), PString(""), &id, name, &found));
    EXPECT_EQ(id, specific);
    EXPECT_EQ(found.mode, 2);
    ASSERT_TRUE(rules->FindRule(PString("CB AUCHAN"), PString(""), &id, nullptr, nullptr));
    EXPECT_EQ(id, general);
    EXPECT_FALSE(rules->FindRule(PString("CHQ 123"), PString(""), &id, name, &found));
}

TEST_F(LibellesSetTest, MonthCodesCountFromTheOperationsMonth)
{
    struct Case {
        SInt16 code;
        CPMonth month;
        CPMonth result;
    };
    const Case cases[] = {{0, 12, 1}, {-2, 1, 12}, {0, 5, 6},   {-2, 5, 4},  {-1, 5, 5},
                          {-1, 12, 12}, {3, 7, 3}, {12, 1, 12}, {13, 4, 4}, {-3, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ZEBCompteLibellesSet::RuleMonth(UInt16(c.code), c.month), c.result);
    }
}

TEST_F(LibellesSetTest, ApplyingARuleFillsTheNewOperation)
{
    Operation op;
    op.date = CPMakeDate(28, 12, 2023);
    PString::FromUTF8("CB CARREFOUR 28/12").CopyTo(op.libelle);
    LibelleTelematique rule;
    PString::FromUTF8("Courses").CopyTo(rule.libelle);
    rule.mode = 4;
    rule.categorie = 5;
    rule.affectation = 6;
    rule.mois = 0;
    ZEBCompteLibellesSet::ApplyRule(rule, op);
    EXPECT_EQ(Text(op.libelle), "Courses");
    EXPECT_EQ(op.mode, 4);
    EXPECT_EQ(op.categorie, 5);
    EXPECT_EQ(op.affectation, 6);
    EXPECT_EQ(op.mois, 1);

    // An empty label keeps the bank's; a long one is cut to the operation's 99.
    rule.libelle[0] = 0;
    rule.mois = UInt16(-2);
    op.date = CPMakeDate(3, 1, 2024);
    ZEBCompteLibellesSet::ApplyRule(rule, op);
    EXPECT_EQ(Text(op.libelle), "Courses");
    EXPECT_EQ(op.mois, 12);
    rule.libelle[0] = 200;
    std::memset(rule.libelle + 1, 'x', 200);
    ZEBCompteLibellesSet::ApplyRule(rule, op);
    EXPECT_EQ(Text(op.libelle), std::string(99, 'x'));
}

TEST_F(LibellesSetTest, PredefinedSubOperationsGoToTheirDialogAndLeaveListsOnRemoval)
{
    auto sousOps = CPMakeOrderedSet<ZEBCompteSsOpPredsSet>(&compte, &storage);
    ZEBComptePredSsOpsSet lists(&compte, &storage);
    ZEBGetRecordDialogs().editSousOpPredefinie = [&](ZEBCompte* account, StringPtr name, SousOpPredefinie& s) {
        EXPECT_EQ(account, compte.GetCompte());
        EXPECT_EQ(Text(name), "Nouvelle sous-opération prédéfinie");
        PString::FromUTF8("TVA").CopyTo(s.libelle);
        return true;
    };
    PString name = CPGetIndString(359, 14);
    ResID id = 0;
    ASSERT_TRUE(sousOps->NewRecord(&id, name, nullptr));
    SousOpPredefinie stored;
    sousOps->ReadRecord(id, stored);
    EXPECT_EQ(Text(stored.libelle), "TVA");

    const unsigned char list[] = {0, 1, UInt8(id >> 8), UInt8(id)};
    lists.Add(500, PString("Loyer"), list, 4, nullptr);
    lists.Add(501, PString("Loyer"), list, 4, nullptr);
    EXPECT_TRUE(sousOps->CanRemoveRecord(id));
    sousOps->Remove(id);
    EXPECT_FALSE(sousOps->Exists(id));
    EXPECT_EQ(storage.Find('PDSO', 500)->bytes, std::vector<unsigned char>(list, list + 4));
    EXPECT_EQ(storage.NameOf('PDSO', 501), "Loyer");
}
