// The settings of an account's open savings report, as it shows them, are those a copy
// of the account takes, and those the account keeps when its history date rewrites it.
#include "reports/account/ZEBCompteSubBilan.h"
#include "tests/reports/ReportsTestSupport.h"

namespace {

class CompteBilanLiveSettingsTest : public ReportsGroupTest {
protected:
    void StoreMode(ZEBCompte& account, SInt16 mode)
    {
        ZEBCompteBilanPrefs stored;
        account.GetBilanPrefs(stored);
        stored.displayMode = mode;
        account.SetBilanPrefs(stored);
    }
    static SInt16 StoredMode(ZEBCompte& account)
    {
        ZEBCompteBilanPrefs stored;
        account.GetBilanPrefs(stored);
        return stored.displayMode;
    }
};

TEST_F(CompteBilanLiveSettingsTest, ACopyTakesTheOpenSavingsReportsSettings)
{
    StoreMode(*a, 1);
    auto* savings = new ZEBCompteSubBilan(*a, 3, true);   // the account's, which deletes it
    savings->SetDisplayMode(3);
    ASSERT_EQ(StoredMode(*a), 1);

    a->CopyInto(Spec("Copie.zebcompte"), nullptr, 0, 0);
    ZEBCompte* copy = nullptr;
    ASSERT_TRUE(container->OpenAccountFile(Spec("Copie.zebcompte"), copy));
    EXPECT_EQ(StoredMode(*copy), 3);
}

TEST_F(CompteBilanLiveSettingsTest, TheHistoryRewriteKeepsTheOpenReportsSettings)
{
    StoreMode(*a, 1);
    auto* savings = new ZEBCompteSubBilan(*a, 3, true);
    savings->SetDisplayMode(2);
    CPFileSpec file{};
    a->GetFileSpec(file);
    services.ExpectAlert("La date d'historique a été modifiée au 01/01/24.");
    a->SetHistoryDate(CPMakeDate(1, 1, 2024));   // a and its report are gone
    a = nullptr;
    ZEBCompte* again = nullptr;
    ASSERT_TRUE(container->FindOpenAccountByFile(file, again) || container->OpenAccountFile(file, again));
    EXPECT_EQ(StoredMode(*again), 2);
}

}  // namespace
