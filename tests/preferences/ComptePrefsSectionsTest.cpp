// The account's "Compte", "Banque" and "Identité" sections in the preferences dialog:
// the type table, the password prompts, the RIB check and the IBAN, the copies to the
// clipboard and to the group, and the bank record kept whole.
#include <gtest/gtest.h>

#include <cstring>

#include "group/ZEBUserDevisesSet.h"
#include "preferences/ZEBComptePrefsBanqueFormView.h"
#include "preferences/ZEBComptePrefsCompteFormView.h"
#include "preferences/ZEBComptePrefsIdentityFormView.h"
#include "tests/preferences/PrefsTestSupport.h"

namespace {

class ComptePrefsSectionsTest : public PrefsTest {
protected:
    ZEBComptePrefsTabForDialogFormView* set = nullptr;
    ZEBComptePrefsCompteFormView* compte = nullptr;
    ZEBComptePrefsBanqueFormView* banque = nullptr;
    ZEBComptePrefsIdentityFormView* identity = nullptr;

    void Open()
    {
        set = OpenDialog()->GetTypedForm();
        compte = Section<ZEBComptePrefsCompteFormView>(set, 1);
        banque = Section<ZEBComptePrefsBanqueFormView>(set, 2);
        identity = Section<ZEBComptePrefsIdentityFormView>(set, 3);
    }
    void OK() { Click(set->GetOKButton()); }
    void Cancel() { Click(set->GetCancelButton()); }
    void TypeRIB(const char* bank, const char* branch, const char* number, const char* key)
    {
        Retype(compte, 152, bank);
        Retype(compte, 154, branch);
        Retype(compte, 156, number);
        Retype(compte, 158, key);
    }
    std::string Password()
    {
        Str255 p = {};
        account->GetPassword(p);
        return U(p);
    }
    ZEBCompteBanqueInfos Bank()
    {
        ZEBCompteBanqueInfos bank;
        account->GetBankRecord(bank);
        return bank;
    }
};

} // namespace

TEST_F(ComptePrefsSectionsTest, AccountTypesFollowTheirOwnOrderInThePopUp)
{
    struct Case {
        UInt8 stored;
        SInt32 item;   // 1-based
    } cases[] = {{1, 1}, {5, 2}, {2, 3}, {6, 4}, {3, 5}, {4, 6}, {7, 7}, {9, 1}};
    for (const Case& c : cases) {
        account->SetAccountType(c.stored);
        Open();
        EXPECT_EQ(PopUp(compte, 102).selected + 1, c.item) << int(c.stored);
        Cancel();
    }
    account->SetAccountType(5);
    Open();
    EXPECT_EQ(PopUp(compte, 102).Menu()->Titles()[1], "Caisse");
    PopUp(compte, 102).SendChoose(3);   // "Crédit"
    OK();
    EXPECT_EQ(account->GetAccountType(), 6);
}

TEST_F(ComptePrefsSectionsTest, APasswordIsAskedTwiceAndStoredBySave)
{
    Open();
    EXPECT_FALSE(Button(compte, 115).isEnabled());
    services.ExpectAskText("nouveau mot de passe", "secret").ExpectAskText("confirmer", "SECRET");
    services.ExpectAlert("Après enregistrement des préférences, le compte sera protégé par mot de passe. Il vous "
                         "sera demandé à chaque ouverture.");
    Click(compte, 114);
    EXPECT_EQ(Button(compte, 114).intVal, 1);
    EXPECT_TRUE(Button(compte, 115).isEnabled());
    EXPECT_EQ(Password(), "");   // not before the save
    OK();
    EXPECT_EQ(Password(), "secret");
    for (const std::string& line : services.logLines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;

    // Unticking asks the password in use: a wrong one keeps the protection.
    Open();
    services.ExpectAskText("actuel", "sesame").ExpectAlert("Mot de passe incorrect !");
    Click(compte, 114);
    EXPECT_EQ(Button(compte, 114).intVal, 1);
    // Another case is the same password.
    services.ExpectAskText("actuel", "SeCrEt").ExpectAlert("ne sera pas ou plus protégé");
    Click(compte, 114);
    EXPECT_EQ(Button(compte, 114).intVal, 0);
    EXPECT_FALSE(Button(compte, 115).isEnabled());
    OK();
    EXPECT_EQ(Password(), "");
}

TEST_F(ComptePrefsSectionsTest, PasswordPromptsThatFail)
{
    Open();
    // Empty twice: the box goes off again.
    services.ExpectAskText("nouveau", "").ExpectAskText("confirmer", "").ExpectAlert("ne sera pas ou plus");
    Click(compte, 114);
    EXPECT_EQ(Button(compte, 114).intVal, 0);
    // Two different entries.
    services.ExpectAskText("nouveau", "un").ExpectAskText("confirmer", "deux").ExpectAlert("sont différents");
    Click(compte, 114);
    EXPECT_EQ(Button(compte, 114).intVal, 0);
    // A cancelled confirmation.
    services.ExpectAskText("nouveau", "un").ExpectAskText("confirmer", "", false);
    Click(compte, 114);
    EXPECT_EQ(Button(compte, 114).intVal, 0);
    // "Mot de passe..." with different entries keeps the box and the password.
    services.ExpectAskText("nouveau", "clef").ExpectAskText("confirmer", "clef").ExpectAlert("sera protégé");
    Click(compte, 114);
    services.ExpectAskText("nouveau", "autre").ExpectAskText("confirmer", "encore").ExpectAlert("sont différents");
    Click(compte, 115);
    EXPECT_EQ(Button(compte, 114).intVal, 1);
    OK();
    EXPECT_EQ(Password(), "clef");
}

TEST_F(ComptePrefsSectionsTest, TheRIBKeyIsCheckedAsTheUserTypes)
{
    struct Case {
        const char *bank, *branch, *number, *key, *result, *iban;
    } cases[] = {
        {"12345", "06789", "00012345678", "20", "RIB correct !", "1234 5067 8900 0123 4567 820"},
        {"12345", "06789", "00012345678", "21", "RIB incorrect !", "1234 5067 8900 0123 4567 821"},
        {"15589", "00001", "0123456A789", "16", "RIB correct !", "1558 9000 0101 2345 6A78 916"},
        {"15589", "00001", "0123456A789", "1A", "RIB incorrect !", "1558 9000 0101 2345 6A78 91A"},
        {"", "", "", "", "", ""},
    };
    Open();
    for (const Case& c : cases) {
        TypeRIB(c.bank, c.branch, c.number, c.key);
        EXPECT_EQ(Label(compte, 159), c.result) << c.number << " " << c.key;
        EXPECT_EQ(Label(compte, 162), c.iban);
    }
    Cancel();
}

TEST_F(ComptePrefsSectionsTest, CopyRIBPutsThreeLinesOnTheClipboard)
{
    Open();
    TypeRIB("12345", "06789", "00012345678", "20");
    Retype(compte, 161, "FR76");
    Retype(compte, 164, "ABCDFRPP");
    Click(compte, 165);
    EXPECT_EQ(Clipboard(),
              "RIB : 12345 06789 00012345678 20\rIBAN : FR76 1234 5067 8900 0123 4567 820\rBIC : ABCDFRPP");
    OK();
    const ZEBCompteBanqueInfos bank = Bank();
    EXPECT_EQ(U(bank.numeroCompte), "00012345678");
    EXPECT_EQ(U(bank.prefixIBAN), "FR76");
    EXPECT_EQ(U(bank.bic), "ABCDFRPP");
}

TEST_F(ComptePrefsSectionsTest, DefaultsOfCompte)
{
    account->SetAutoGenerate(false);
    Open();
    TypeRIB("12345", "06789", "00012345678", "20");
    Click(set->GetDefaultsButton());
    EXPECT_EQ(Button(compte, 116).intVal, 1);
    EXPECT_EQ(FieldText(compte, 152), "");
    EXPECT_EQ(FieldText(compte, 164), "");
    EXPECT_EQ(Label(compte, 159), "");
    OK();
    EXPECT_TRUE(account->GetAutoGenerate());
}

TEST_F(ComptePrefsSectionsTest, AnAccountFollowingTheReferenceCurrencyKeepsFollowingIt)
{
    account->SetCurrency(0);
    ASSERT_EQ(account->GetCurrency(), G().GetReferenceCurrency());
    Open();
    EXPECT_EQ(PopUp(compte, 105).selected, 1);   // the reference currency, after "Non définie"
    PopUp(compte, 102).SendChoose(1);   // "Caisse": the section changes, not the currency
    OK();
    EXPECT_EQ(dynamic_cast<ZEB3Compte*>(account)->GetInfos().devise, DeviseCode(0));

    // A currency chosen on purpose is stored.
    const ResID usd = G().GetDevises()->UniqueID();
    G().GetDevises()->AddRecord(usd, P("USD "), MakeDevise(1.1, 1, "Dollar", "$"), nullptr);
    Open();
    FakePopUpPeer& currencies = PopUp(compte, 105);
    const auto titles = currencies.Menu()->Titles();
    ASSERT_EQ(titles.back(), "Dollar");
    currencies.SendChoose(SInt32(titles.size() - 1));
    OK();
    EXPECT_EQ(account->GetCurrency(), DeviseCode('USD '));
}

TEST_F(ComptePrefsSectionsTest, CopierPutsTheBanksAddressOnTheClipboard)
{
    Open();
    Retype(banque, 302, "Banque du Nord");
    Retype(banque, 304, "3 place Verte");
    Retype(banque, 306, "59000");
    Retype(banque, 308, "Lille");
    Click(banque, 309);
    EXPECT_EQ(Clipboard(), "Banque du Nord\r3 place Verte\r59000 Lille\r");
    Cancel();
    EXPECT_EQ(U(Bank().banque), "");
}

TEST_F(ComptePrefsSectionsTest, ASecondContactAloneWritesTheBankOnce)
{
    Open();
    SelectTab(set, 2);
    ZEBComptePrefsBanqueContactFormView* second = banque->GetContact(1);
    ASSERT_NE(second, nullptr);
    platform.TabPeerOf(banque->GetContactsTab())->selectTabItemWithID(2);
    Retype(second, 202, "Mme Durand");
    EXPECT_TRUE(banque->IsModified());
    EXPECT_FALSE(compte->IsModified());
    OK();
    EXPECT_EQ(compteLog.codes, std::vector<SInt32>({2}));
    EXPECT_EQ(U(Bank().contacts[1].Name), "Mme Durand");
    EXPECT_EQ(U(Bank().contacts[0].Name), "");
}

TEST_F(ComptePrefsSectionsTest, BanqueKeepsTheIdentifiersCompteSaved)
{
    // Both sections changed in one save.
    Open();
    TypeRIB("12345", "06789", "00012345678", "20");
    Retype(banque, 302, "Banque du Nord");
    OK();
    EXPECT_EQ(U(Bank().etablissement), "12345");
    EXPECT_EQ(U(Bank().banque), "Banque du Nord");

    // "Compte" saved first, "Banque" later in the same window set.
    CPWindow window(nullptr, kCPDocumentWindow, nullptr, 0, nullptr);
    auto* page = new ZEBComptePrefsTabForWindowFormView(account, &window, nullptr, 1, 0, 0, -1, -1, 14, nullptr);
    page->Initialize();
    auto* pageCompte = Section<ZEBComptePrefsCompteFormView>(page, 1);
    auto* pageBanque = Section<ZEBComptePrefsBanqueFormView>(page, 2);
    Retype(pageCompte, 152, "30004");
    Click(page->GetSaveButton());
    Retype(pageBanque, 311, "9h-17h");
    Click(page->GetSaveButton());
    EXPECT_EQ(U(Bank().etablissement), "30004");
    EXPECT_EQ(U(Bank().horaires), "9h-17h");
    page->RemoveFromParent();
    delete page;
}

TEST_F(ComptePrefsSectionsTest, OverlongBankTextsAreCut)
{
    ZEBCompteBanqueInfos bank;
    std::memset(bank.banque + 1, 'B', 50);
    bank.banque[0] = 200;   // beyond the field's room
    std::memset(bank.cp + 1, '5', 8);
    bank.cp[0] = 9;
    account->SetBankRecord(bank);
    Open();
    EXPECT_EQ(FieldText(banque, 302), std::string(50, 'B'));
    EXPECT_EQ(FieldText(banque, 306), std::string(8, '5'));
    Retype(banque, 311, "9h");
    OK();
    EXPECT_EQ(Bank().banque[0], 50);
    EXPECT_EQ(Bank().cp[0], 8);
}

TEST_F(ComptePrefsSectionsTest, CopiesOfTheAddressToAndFromTheGroup)
{
    ZEBUserAddress groupAddress;
    P("Dupont").CopyTo(groupAddress.lastName);
    P("Famille SA").CopyTo(groupAddress.company);
    G().SetAddress(groupAddress);
    ZEBUserAddress own;
    P("Atelier").CopyTo(own.company);
    account->SetUserAddress(own);
    compteLog.codes.clear();

    // From the group: shown, stored by nothing until a save.
    Open();
    Click(identity, 421);
    EXPECT_EQ(FieldText(identity, 402), "Dupont");
    Cancel();
    account->GetUserAddress(own);
    EXPECT_EQ(U(own.lastName), "");

    // To the group: at once, both sides keeping their company.
    Open();
    Retype(identity, 402, "Martin");
    Retype(identity, 420, std::string(70, 'm'));
    Click(identity, 422);
    EXPECT_EQ(compteLog.codes, std::vector<SInt32>({3}));
    Cancel();
    G().GetAddress(groupAddress);
    EXPECT_EQ(U(groupAddress.lastName), "Martin");
    EXPECT_EQ(U(groupAddress.company), "Famille SA");
    EXPECT_EQ(groupAddress.email[0], 62);
    account->GetUserAddress(own);
    EXPECT_EQ(U(own.lastName), "Martin");
    EXPECT_EQ(U(own.company), "Atelier");
}
