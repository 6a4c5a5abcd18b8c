// Predefined sub-operations chosen in the operation dialog are added through the action.
#include <gtest/gtest.h>

#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "tests/account/ActionTestSupport.h"

namespace {

void SetField(unsigned char* field, const std::string& utf8)
{
    PString p = PString::FromUTF8(utf8);
    std::memcpy(field, p.Data(), size_t(p.GetLength()) + 1);
}

ResID AddTemplate(ZEBCompte& account, const std::string& name, const std::string& formula)
{
    SousOpPredefinie record;
    SousOpPredefinie::Init(record);
    SetField(record.montant, formula);
    SetField(record.libelle, name);
    record.debCred = 0;
    record.askForMontant = 0;
    auto* set = account.GetSsOpPreds();
    const ResID id = set->UniqueID();
    PString n = PString::FromUTF8(name);
    set->AddRecord(id, n, record, nullptr);
    return id;
}

} // namespace

TEST_F(ActionsTest, PredefinedListAddsItsSubOperationsUndoably)
{
    CPIdArray ids;
    ids.AddItem(AddTemplate(*account, "Loyer", "70"));
    ids.AddItem(AddTemplate(*account, "Charges", "30"));
    const ResID listId = 600;
    ASSERT_TRUE(account->GetPredSsOps()->WriteArray(listId, PString("Logement").Data(), ids));

    script.operations = {
        [=](ZEBEntryMode, UInt32, Operation& op, bool& keep, bool&, CPResID& predefined, ZEBOperationAttachments&) {
            SetLabelOf(op, "Logement");
            op.montant = -100;
            keep = true;
            predefined = listId;
            return true;
        },
        CancelOperation(),   // the modify run after the sub-operations were added ends the entry
    };
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAddOperationsAction(*account, false)));
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(SousAmounts(Live()[0].second), (std::vector<double>{-70, -30}));
    ExpectConsistent();

    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Live().empty());
    ExpectConsistent();

    ASSERT_TRUE(Redo());
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(LabelOf(Live()[0].second), "Logement");
    EXPECT_EQ(SousAmounts(Live()[0].second), (std::vector<double>{-70, -30}));
    ExpectConsistent();
}
