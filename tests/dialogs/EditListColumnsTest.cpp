// The editor of saved column sets reached from a list's display menu: "Ajouter" saves the
// current columns under the name given, over the saved set of that name, and the chosen
// saved set's columns replace the list's.
#include <gtest/gtest.h>

#include "dialogs/CPEditListHeaderColumnsDialog.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"
#include "ui/lists/CPListHeader.h"

ScriptedServices& TestServices();

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

struct Presentations : CPResourceSet {
    explicit Presentations(CPResourceStorage* storage) : CPResourceSet(storage, 'LCOL', -1) {}
};

void Columns(CPListHeader& h, int n)
{
    h.RemoveAllColumns();
    for (int i = 1; i <= n; ++i)
        h.AddColumn(CPListHeaderColumnID(i), true, 50, 10, 200, P(("C" + std::to_string(i)).c_str()), 0);
}

class EditListColumns : public ::testing::Test {
protected:
    NextDialogPlatform platform;
    ScriptedServices& services = TestServices();
    CPEditListHeaderColumnsEntry entry;
    CocoaResourceStorage storage;
    Presentations set{&storage};
    CPListHeader header;
    Point position{0, 0};
    void SetUp() override
    {
        CPListHeader two;
        Columns(two, 2);
        set.WriteArray(128, P("Courte"), two.GetColumnArray());
        Columns(header, 4);
    }
    void TearDown() override { services.VerifyAllConsumed(); }
};

}  // namespace

TEST_F(EditListColumns, AddSavesTheCurrentColumnsAndAnExistingNameIsReplaced)
{
    services.ExpectAskText("Veuillez indiquer le nom", "Large");
    services.ExpectAskText("Veuillez indiquer le nom", "Courte");
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(4); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(4); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(2); });   // Annuler
    bool isDefault = false;
    EXPECT_FALSE(CPHandleListColumnsMenu(header, &set, nullptr, 4, nullptr, isDefault, position));
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.GetSize(128), 2u + 4 * 48);
    const ResID large = set.IdByName(P("Large"));
    ASSERT_NE(large, 0);
    EXPECT_EQ(set.GetSize(large), 2u + 4 * 48);
}

TEST_F(EditListColumns, ChoosingASavedSetAppliesIt)
{
    // The sets are listed by position: "Courte" is row 0.
    platform.actions.push_back([](FakeDialogPeer& p) { p.ClickRow(3, 0); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
    bool isDefault = false;
    EXPECT_TRUE(CPHandleListColumnsMenu(header, &set, nullptr, 4, nullptr, isDefault, position));
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(header.CountColumns(), 2u);
    // Cancelling the name leaves everything as it was.
    services.ExpectAskText("Veuillez indiquer le nom", "Autre", false);
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(4); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(2); });
    EXPECT_FALSE(CPHandleListColumnsMenu(header, &set, nullptr, 4, nullptr, isDefault, position));
    EXPECT_EQ(set.Count(), 1);
}
