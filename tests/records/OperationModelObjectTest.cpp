#include <gtest/gtest.h>

#include "records/models/ZEBOperationModelObject.h"
#include "tests/records/ModelStandIns.h"
#include "tests/support/ScriptedServices.h"

namespace {

class OperationModelObjectTest : public ServicesTest {
protected:
    FakeCompte account;
    DataID first = account.AddOp("Loyer", -650.0);
    DataID second = account.AddOp("Courses", -120.0);
    DataID third = account.AddOp("Salaire", 2100.0);

    void SetUp() override
    {
        account.AddSub(second, "Fruits", -20.0);
        account.AddSub(second, "Viande", -60.0);
        account.AddSub(second, "Pain", -40.0);
    }
    ZEBOperationModelObject Node(DataID n) { return ZEBOperationModelObject(&account.node, account, n); }
};

TEST_F(OperationModelObjectTest, ThreeSubOperationsCountThreeAndHaveNoFourth)
{
    ZEBOperationModelObject op = Node(second);
    SInt32 count = 0;
    ASSERT_TRUE(op.CountElements(kZEBClassSousOperation, count));
    EXPECT_EQ(count, 3);
    CPModelObjectPtr sub;
    EXPECT_FALSE(op.GetElement(kZEBClassSousOperation, 4, sub));
    EXPECT_FALSE(op.GetElement(kZEBClassSousOperation, 0, sub));
    EXPECT_FALSE(sub);
    ASSERT_TRUE(op.GetElement(kZEBClassSousOperation, 2, sub));
    ASSERT_TRUE(sub.IsOwned());
    EXPECT_EQ(sub->PropertyText(kCPPropertyName), PString("Viande"));
    SInt32 index = 0;
    ASSERT_TRUE(sub->GetIndex(index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(sub->GetClassCode(), kZEBClassSousOperation);
    // Other classes are no elements of an operation.
    EXPECT_FALSE(op.CountElements('Cate', count));
    EXPECT_FALSE(op.GetElement('Cate', 1, sub));
}

TEST_F(OperationModelObjectTest, NameIdAndIndexAmongLiveOperations)
{
    ZEBOperationModelObject op = Node(third);
    EXPECT_EQ(op.PropertyText(kCPPropertyName), PString("Salaire"));
    EXPECT_EQ(op.Property(kCPPropertyId).AsText(), PString("3"));
    SInt32 index = 0;
    ASSERT_TRUE(op.GetIndex(index));
    EXPECT_EQ(index, 3);
    account.DeleteOperation(first);
    ASSERT_TRUE(op.GetIndex(index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(Node(first).GetIndex(index));
}

TEST_F(OperationModelObjectTest, PropertiesAreTheDescriptorFields)
{
    account.ops[first].op.date = CPMakeDate(5, 3, 2024);
    account.ops[first].op.fictive = 1;
    ZEBOperationModelObject op = Node(first);
    CPModelValue v;
    ASSERT_TRUE(op.GetProperty('mont', v));
    EXPECT_EQ(v.GetKind(), CPModelValue::Kind::Number);
    double amount = 0;
    ASSERT_TRUE(v.GetNumber(amount));
    EXPECT_DOUBLE_EQ(amount, -650.0);
    ASSERT_TRUE(op.GetProperty('libl', v));
    EXPECT_EQ(v.AsText(), PString("Loyer"));
    ASSERT_TRUE(op.GetProperty('date', v));
    CPDate date = 0;
    ASSERT_TRUE(v.GetDate(date));
    EXPECT_EQ(date, CPMakeDate(5, 3, 2024));
    ASSERT_TRUE(op.GetProperty('fict', v));
    EXPECT_EQ(v.GetKind(), CPModelValue::Kind::Text);
    ASSERT_TRUE(Node(second).GetProperty('ssop', v));
    EXPECT_EQ(v.GetKind(), CPModelValue::Kind::Integer);
    EXPECT_EQ(v.AsText(), PString("3"));
    // A 'code' field is no property; an unknown code is none either.
    EXPECT_FALSE(op.GetProperty('devO', v));
    EXPECT_FALSE(op.GetProperty('zzzz', v));
    EXPECT_TRUE(account.events.empty());
}

TEST_F(OperationModelObjectTest, SettingAPropertyModifiesTheOperationThroughTheAccount)
{
    ZEBOperationModelObject op = Node(first);
    EXPECT_TRUE(op.SetProperty('libl', CPModelValue::Text(PString::FromUTF8("Loyer mars"))));
    EXPECT_TRUE(op.SetProperty('mont', CPModelValue::Text(PString("-655,50"))));
    EXPECT_TRUE(op.SetProperty('date', CPModelValue::Date(CPMakeDate(1, 4, 2024))));
    EXPECT_EQ(account.events, (std::vector<std::string>{"modify 1", "modify 1", "modify 1"}));
    EXPECT_EQ(PString(account.ops[first].op.libelle), PString("Loyer mars"));
    EXPECT_DOUBLE_EQ(double(account.ops[first].op.montant), -655.5);
    EXPECT_EQ(+account.ops[first].op.date, CPMakeDate(1, 4, 2024));

    // Values that do not fit are refused and nothing is written.
    account.events.clear();
    EXPECT_FALSE(op.SetProperty('ssop', CPModelValue::Integer(70000)));
    EXPECT_FALSE(op.SetProperty('mont', CPModelValue::Text(PString("beaucoup"))));
    EXPECT_FALSE(op.SetProperty('zzzz', CPModelValue::Integer(1)));
    EXPECT_FALSE(op.SetProperty(kCPPropertyName, CPModelValue::Text(PString("x"))));
    EXPECT_TRUE(account.events.empty());
    EXPECT_DOUBLE_EQ(double(account.ops[first].op.montant), -655.5);
}

TEST_F(OperationModelObjectTest, CreatingASubOperationAddsOneDefaultThroughTheAccount)
{
    ZEBOperationModelObject op = Node(second);
    CPModelObjectPtr sub;
    ASSERT_TRUE(op.CreateElement(kZEBClassSousOperation, sub));
    EXPECT_EQ(account.events, std::vector<std::string>{"add-sub 2 -> 4"});
    SInt32 count = 0;
    ASSERT_TRUE(op.CountElements(kZEBClassSousOperation, count));
    EXPECT_EQ(count, 4);
    SInt32 id = 0, index = 0;
    ASSERT_TRUE(sub->GetId(id));
    EXPECT_EQ(id, 4);
    ASSERT_TRUE(sub->GetIndex(index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(sub->PropertyText(kCPPropertyName), PString());
    EXPECT_FALSE(op.CreateElement('Cate', sub));
}

TEST_F(OperationModelObjectTest, SubOperationPropertiesAndDeletion)
{
    ZEBOperationModelObject op = Node(second);
    CPModelObjectPtr sub;
    ASSERT_TRUE(op.GetElement(kZEBClassSousOperation, 3, sub));
    EXPECT_EQ(sub->Property('mont').AsText(), PString("-40,00"));
    EXPECT_TRUE(sub->SetProperty('mont', CPModelValue::Number(-45.0)));
    EXPECT_EQ(account.events, std::vector<std::string>{"modify-sub 2/3"});
    EXPECT_DOUBLE_EQ(double(account.subs[3].sop.montant), -45.0);
    EXPECT_FALSE(sub->SetProperty('date', CPModelValue::Date(1)));   // no such field of a sub-operation
    EXPECT_TRUE(sub->Delete());
    EXPECT_EQ(account.events.back(), "delete-sub 2/3");
    SInt32 index = 0;
    EXPECT_FALSE(sub->GetIndex(index));
}

TEST_F(OperationModelObjectTest, DeletingTheNodeDeletesTheOperationWithItsSubOperations)
{
    ZEBOperationModelObject op = Node(second);
    EXPECT_TRUE(op.Delete());
    EXPECT_EQ(account.events, std::vector<std::string>{"delete 2"});
    EXPECT_TRUE(account.subs[1].deleted && account.subs[2].deleted && account.subs[3].deleted);
}

TEST_F(OperationModelObjectTest, AccountElementByPosition)
{
    CPModelObjectPtr element;
    EXPECT_FALSE(ZEBGetOperationElement(account, &account.node, 0, element));
    EXPECT_FALSE(ZEBGetOperationElement(account, &account.node, 4, element));
    account.DeleteOperation(first);
    ASSERT_TRUE(ZEBGetOperationElement(account, &account.node, 2, element));
    EXPECT_EQ(element->PropertyText(kCPPropertyName), PString("Salaire"));
    EXPECT_EQ(element.As<ZEBOperationModelObject>()->GetNumber(), third);
}

}  // namespace
