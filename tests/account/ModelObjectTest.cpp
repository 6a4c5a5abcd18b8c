// The account as an object-model node: its element counts and nodes, new operations,
// and the amount properties with the writable carried-forward amounts.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEBCompteModelObject.h"
#include "records/ZEBMontantPrevEngPointe.h"

namespace {

void AddCategories(ZEBCompte& account, int n)
{
    for (int i = 0; i < n; ++i) {
        Categorie cat;
        Categorie::Init(cat);
        PString name = PString::FromUTF8("Catégorie " + std::to_string(i));
        account.GetCategories()->AddRecord(account.GetCategories()->UniqueID(), name, cat, nullptr);
    }
}

double Amount(CPModelObject& node, OSType property)
{
    CPModelValue value;
    EXPECT_TRUE(node.GetProperty(property, value));
    double number = 0;
    EXPECT_TRUE(value.GetNumber(number));
    return number;
}

}  // namespace

TEST_F(AccountTest, ModelCountsOneMoreForListsWithANoneEntry)
{
    auto account = Create();
    CPModelObject& node = account->GetModelObject();
    ASSERT_EQ(account->GetCategories()->Count(), 0);
    AddCategories(*account, 5);
    SInt32 count = 0;
    ASSERT_TRUE(node.CountElements('Cate', count));
    EXPECT_EQ(count, 6);
    CPModelObjectPtr element;
    ASSERT_TRUE(node.GetElement('Cate', 2, element));
    EXPECT_EQ(element->GetClassCode(), OSType('Cate'));
    EXPECT_EQ(element->PropertyText('pnam').ToUTF8(), "Catégorie 1");
    ASSERT_TRUE(node.GetElementByName('Cate', PString::FromUTF8("Catégorie 4"), element));
    EXPECT_EQ(element->PropertyText('pnam').ToUTF8(), "Catégorie 4");

    for (int i = 0; i < 3; ++i) {
        TauxTVA rate;
        PString name = PString::FromUTF8("Taux " + std::to_string(i));
        account->GetTauxTVA()->AddRecord(account->GetTauxTVA()->UniqueID(), name, rate, nullptr);
    }
    ASSERT_TRUE(node.CountElements('Ttva', count));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(node.GetElement('Ttva', 1, element));
    EXPECT_FALSE(node.GetElement('Affe', 1, element));
    EXPECT_FALSE(node.CountElements('Zzzz', count));

    ASSERT_TRUE(node.CreateElement('Mode', element));
    ASSERT_TRUE(node.CountElements('Mode', count));
    EXPECT_EQ(count, account->GetModes()->Count() + 1);
}

TEST_F(AccountTest, ModelOperationsByIndexAndNewOnes)
{
    auto account = Create();
    CPModelObject& node = account->GetModelObject();
    UInt32 id = 0;
    Operation a = MakeOperation("Premier", -10, kOpEngage);
    Operation b = MakeOperation("Second", -20, kOpEngage);
    account->AddOperation(a, id);
    account->AddOperation(b, id);
    CPModelObjectPtr element;
    EXPECT_FALSE(node.GetElement('Oper', 0, element));
    EXPECT_FALSE(node.GetElement('Oper', 3, element));
    ASSERT_TRUE(node.GetElement('Oper', 2, element));
    EXPECT_EQ(element->PropertyText('pnam').ToUTF8(), "Second");
    SInt32 index = 0;
    EXPECT_TRUE(element->GetIndex(index));
    EXPECT_EQ(index, 2);

    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    ASSERT_TRUE(node.CreateElement('Oper', element));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteOperationAdded}));
    SInt32 count = 0;
    ASSERT_TRUE(node.CountElements('Oper', count));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(element->GetIndex(index));
    EXPECT_EQ(index, 3);
}

TEST_F(AccountTest, ModelAmountsAndTheWritableCarriedForward)
{
    auto account = Create();
    account->SetReport(MontantSet(100, 50, 25));
    UInt32 id = 0;
    Operation op = MakeOperation("Courses", -10, kOpEngage);
    account->AddOperation(op, id);
    CPModelObject& node = account->GetModelObject();

    CPModelObjectPtr sums;
    ASSERT_TRUE(node.GetPropertyObject('cSom', sums));
    EXPECT_TRUE(sums.IsOwned());
    EXPECT_DOUBLE_EQ(Amount(*sums, kZEBPropEngage), -10);
    CPModelObjectPtr total;
    ASSERT_TRUE(node.GetPropertyObject('cTot', total));
    EXPECT_DOUBLE_EQ(Amount(*total, kZEBPropEngage), 40);
    EXPECT_DOUBLE_EQ(Amount(*total, kZEBPropPEPTotal), 100 + 40 + 25);

    CPModelObjectPtr report;
    ASSERT_TRUE(node.GetPropertyObject('cRep', report));
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    EXPECT_TRUE(report->SetProperty(kZEBPropEngage, CPModelValue::Number(999)));
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteReportChanged}));
    MontantSet now = account->GetReport();
    EXPECT_DOUBLE_EQ(now.prevu, 100);
    EXPECT_DOUBLE_EQ(now.engage, 0);
    EXPECT_DOUBLE_EQ(now.pointe, 25);
    EXPECT_FALSE(report->SetProperty('xxxx', CPModelValue::Number(1)));
    EXPECT_EQ(log.codes.size(), 1u);

    // Sub-operations reach the account through the node.
    CPModelObjectPtr oper;
    ASSERT_TRUE(node.GetElement('Oper', 1, oper));
    CPModelObjectPtr sub;
    ASSERT_TRUE(oper->CreateElement('SsOp', sub));
    SInt32 count = 0;
    ASSERT_TRUE(oper->CountElements('SsOp', count));
    EXPECT_EQ(count, 1);
}
