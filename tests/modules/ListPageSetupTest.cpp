// The print options of the operations list in its page setup: the three boxes from the
// settings, the break boxes offered on the break keys only, the list given the options
// on OK alone.
#include <gtest/gtest.h>

#include "modules/list/ZEBCompteListPageSetupDialog.h"
#include "tests/modules/ListTestSupport.h"

namespace {

class ListPageSetup : public ListTest, public CPListener {
protected:
    int printChanges = 0;
    std::vector<CPPageSetupItem> seen;
    std::function<void(std::vector<CPPageSetupItem>&)> user;
    bool ok = true;

    ListPageSetup()
    {
        list->AttachListener(this);
        CPPageSetupDialog::SetRunner([this](CPPageSetupDialog& dialog, CPWindow*) {
            EXPECT_EQ(dialog.GetDialogID(), 1306);
            seen = dialog.GetAddedItems();
            for (SInt16 n = 1; n <= SInt16(seen.size()); ++n)
                seen[size_t(n - 1)].enabled = dialog.IsItemActive(n);
            if (user)
                user(dialog.GetAddedItems());
            return ok;
        });
    }
    ~ListPageSetup() override { CPPageSetupDialog::SetRunner(nullptr); }
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == ZEBCompteList::kListMessage && code == ZEBCompteList::kListPrintChanged)
            ++printChanges;
    }
    void Prefs(UInt8 key1, UInt8 key2, bool totaux, bool r1, bool r2)
    {
        list->SetSortKeys(key1, true, key2, true);
        list->GetListPrefs()->printTotaux = totaux;
        list->GetListPrefs()->rupture1 = r1;
        list->GetListPrefs()->rupture2 = r2;
    }
};

TEST_F(ListPageSetup, BoxesFollowTheSortKeys)
{
    struct Case {
        UInt8 key1, key2;
        bool r1;
        const char* title2;
        const char* title3;
        bool enabled2, enabled3;
    };
    const std::vector<Case> cases = {
        {0, 4, true, "Date engagé", "Catégorie", false, true},   // date first: box 2 disabled
        {4, 7, true, "Catégorie", "Montant", true, false},
        {20, 22, true, "Tiers", "Affectation", true, true},
        {20, 22, false, "Tiers", "Affectation", true, false},    // the second waits for the first
        {24, 10, true, "Titre", "Taux de TVA", false, true},     // 24 never breaks, 10 does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title2) + " / " + c.title3);
        Prefs(c.key1, c.key2, true, c.r1, true);
        ok = false;
        EXPECT_FALSE(ZEBCompteListPageSetupDialog::RunFor(*list, nullptr));
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].title.ToUTF8(), "Imprimer une page des totaux");
        EXPECT_TRUE(seen[0].value);
        EXPECT_EQ(seen[1].title.ToUTF8(), std::string("Nouvelle page à chaque changement de : ") + c.title2);
        EXPECT_EQ(seen[2].title.ToUTF8(), std::string("Nouvelle page à chaque changement de : ") + c.title3);
        EXPECT_EQ(seen[1].value, c.r1);   // a disabled box keeps its stored value
        EXPECT_TRUE(seen[2].value);
        EXPECT_EQ(seen[1].enabled, c.enabled2);
        EXPECT_EQ(seen[2].enabled, c.enabled3);
    }
    EXPECT_EQ(printChanges, 0);
}

TEST_F(ListPageSetup, OkGivesTheListTheOptionsAndCancelChangesNothing)
{
    Prefs(4, 0, false, false, false);
    user = [](std::vector<CPPageSetupItem>& items) {
        items[0].value = true;
        items[1].value = true;
    };
    ok = false;
    EXPECT_FALSE(ZEBCompteListPageSetupDialog::RunFor(*list, nullptr));
    EXPECT_FALSE(list->GetListPrefs()->printTotaux);
    EXPECT_FALSE(list->GetListPrefs()->rupture1);
    EXPECT_EQ(printChanges, 0);
    ok = true;
    EXPECT_TRUE(ZEBCompteListPageSetupDialog::RunFor(*list, nullptr));
    EXPECT_TRUE(list->GetListPrefs()->printTotaux);
    EXPECT_TRUE(list->GetListPrefs()->rupture1);
    EXPECT_FALSE(list->GetListPrefs()->rupture2);
    EXPECT_EQ(printChanges, 1);
    // Command 8 opens it too.
    user = nullptr;
    seen.clear();
    ok = false;
    EXPECT_TRUE(list->RunCommand(kCPPageSetupCommand));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(PrintBreakKeys, OneSetForPaginationAndOptions)
{
    for (int key = 0; key < 30; ++key) {
        const bool expected = key == 4 || key == 5 || key == 6 || key == 10 || key == 20 || key == 21 || key == 22;
        EXPECT_EQ(ZEBCompteList::IsPrintBreakKey(Classement(key)), expected) << key;
    }
}

} // namespace
