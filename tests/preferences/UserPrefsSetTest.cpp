// The group's preference set in its dialog: "Nombres" writing its four values in order,
// the decimals and backup interval it refuses, the address and backup stored without a
// message, and "Par défaut" on the whole set.
#include <gtest/gtest.h>

#include "core/CPDate.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"
#include "preferences/ZEBUserPrefsSections.h"
#include "tests/preferences/PrefsTestSupport.h"

namespace {

class UserPrefsSetTest : public PrefsTest {
protected:
    ZEBUserPrefsTabForDialogFormView* set = nullptr;
    ZEBUserPrefsIdentityFormView* identity = nullptr;
    ZEBUserPrefsGroupeFormView* numbers = nullptr;
    ZEBUserPrefsListsFormView* lists = nullptr;
    ZEBUserPrefsBackupFormView* backup = nullptr;

    void Open()
    {
        set = ZEBUserPrefsTabFormDialog::Open(G())->GetTypedForm();
        identity = Section<ZEBUserPrefsIdentityFormView>(set, 1);
        numbers = Section<ZEBUserPrefsGroupeFormView>(set, 2);
        lists = Section<ZEBUserPrefsListsFormView>(set, 3);
        backup = Section<ZEBUserPrefsBackupFormView>(set, 4);
    }
    bool Valid() { return set->ValidateData(); }
    void OK() { Click(set->GetOKButton()); }
    void Cancel() { Click(set->GetCancelButton()); }
};

} // namespace

TEST_F(UserPrefsSetTest, TheTabsAndTheirCodes)
{
    Open();
    const char* titles[] = {"Identité", "Nombres", "Listes", "Sauvegardes"};
    FakeTabPeer* tabs = platform.TabPeerOf(set->GetTabItem());
    ASSERT_EQ(tabs->tabs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabs[size_t(i)].title, P(titles[i]).ToStdString());
    const SInt16 codes[] = {1, 2, 12, 11};
    for (SInt32 tab = 1; tab <= 4; ++tab) {
        SelectTab(set, tab);
        EXPECT_EQ(set->GetSection(), codes[tab - 1]);
    }
    set->SelectSection(3);   // "Couleurs": no tab here
    EXPECT_EQ(set->GetSection(), 11);
    SelectTab(set, 3);
    Retype(identity, 102, "Durand");
    OK();
    EXPECT_EQ(G().GetPreferencesTab(), 12);
}

TEST_F(UserPrefsSetTest, OneChangeOfNumbersWritesTheFourValues)
{
    Open();
    userLog.codes.clear();
    Click(numbers, 201);   // "Séparateur de milliers"
    OK();
    EXPECT_EQ(userLog.codes, std::vector<SInt32>({11, 10, 10, 10}));
}

TEST_F(UserPrefsSetTest, DecimalsAndIntervalsOutsideTheirRangesCannotBeSaved)
{
    struct Case {
        bool inNumbers;
        UInt32 id;
        const char* text;
        bool valid;
    };
    const Case cases[] = {{true, 207, "5", true},   {true, 207, "6", false}, {true, 203, "4", true},
                          {true, 203, "5", false},  {true, 205, "5", false}, {false, 405, "0", false},
                          {false, 405, "91", false}, {false, 405, "90", true}, {false, 405, "1", true}};
    for (const Case& c : cases) {
        Open();
        Retype(c.inNumbers ? static_cast<CPFormView*>(numbers) : backup, c.id, c.text);
        EXPECT_EQ(Valid(), c.valid) << c.id << " " << c.text;
        Cancel();
    }
    Open();
    Retype(numbers, 207, "4");
    OK();
    EXPECT_EQ(G().GetQuantityDecimals(), 4);
}

TEST_F(UserPrefsSetTest, AddressAndBackupAreStoredWithoutAMessage)
{
    ZEBUserAddress address;
    P("Famille SA").CopyTo(address.company);
    G().SetAddress(address);
    Open();
    Retype(identity, 102, "Durand");
    Retype(identity, 120, "durand@example.org");
    Click(backup, 401);
    Retype(backup, 405, "30");
    userLog.codes.clear();
    OK();
    EXPECT_TRUE(userLog.codes.empty());
    G().GetAddress(address);
    EXPECT_EQ(U(address.lastName), "Durand");
    EXPECT_EQ(U(address.email), "durand@example.org");
    EXPECT_EQ(U(address.company), "Famille SA");
    ZEBUserBackupPrefs prefs;
    G().GetBackupPrefs(prefs);
    EXPECT_TRUE(prefs.enabled);
    EXPECT_EQ(prefs.delay, 30);
}

// The next backup shown is the next to come from today (10/02/24): a date passed is the
// next opening's; and the tab says where the backups go.
TEST_F(UserPrefsSetTest, TheBackupTabShowsTheNextDateToComeAndTheFolder)
{
    const struct {
        bool enabled;
        CPDate stored;
        const char* shown;
    } cases[] = {
        {false, CPMakeDate(3, 1, 2023), "10/02/24"},
        {true, CPMakeDate(9, 2, 2024), "10/02/24"},
        {true, CPMakeDate(10, 2, 2024), "10/02/24"},
        {true, CPMakeDate(17, 2, 2024), "17/02/24"},
        {false, CPMakeDate(1, 3, 2025), "01/03/25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ZEBUserBackupPrefs prefs;
        prefs.enabled = c.enabled ? 1 : 0;
        prefs.nextDate = c.stored;
        G().SetBackupPrefs(prefs);
        Open();
        EXPECT_EQ(FieldText(backup, 403), c.shown);
        EXPECT_EQ(Label(backup, 407), "Dossier des sauvegardes");
        CPFileSpec home;
        ASSERT_TRUE(CPGetHomeFolder(home));
        EXPECT_EQ(Label(backup, 408), StringWithFileSpec(home) + "/Sauvegardes");
        Cancel();
    }
}

TEST_F(UserPrefsSetTest, DefaultsOfTheWholeSet)
{
    G().SetThousandsSeparator(true);
    G().SetColumnSeparators(false);
    ZEBUserBackupPrefs prefs;
    prefs.enabled = 1;
    prefs.delay = 40;
    G().SetBackupPrefs(prefs);
    ZEBUserAddress address;
    P("Durand").CopyTo(address.lastName);
    G().SetAddress(address);
    Open();
    Click(set->GetDefaultsButton());
    EXPECT_EQ(Button(numbers, 201).intVal, 0);
    EXPECT_EQ(FieldText(numbers, 203), "2");
    EXPECT_EQ(FieldText(numbers, 205), "0");
    EXPECT_EQ(FieldText(numbers, 207), "5");
    for (UInt32 id : {301u, 302u, 303u})
        EXPECT_EQ(Button(lists, id).intVal, 1);
    EXPECT_EQ(FieldText(identity, 102), "");
    EXPECT_EQ(Button(backup, 401).intVal, 0);
    EXPECT_EQ(FieldText(backup, 405), "7");
    EXPECT_EQ(FieldText(backup, 403), "10/02/24");
    Cancel();
    EXPECT_TRUE(G().GetThousandsSeparator());
}
