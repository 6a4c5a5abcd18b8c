#include <cstring>

#include "core/CPPasswordScrambler.h"
#include "group/ZEBUserComptePassword.h"
#include "storage/CPAliasResourceSet.h"
#include "storage/CPFileReference.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class AccountsTest : public AccountsGroupTest {};

TEST_F(AccountsTest, AddAccountMakesADefaultEntryWithAReference)
{
    KindLog log('USER');
    G().AttachListener(&log);
    log.paramSize = sizeof(CPFileSpec);
    MakeAccountFile("Courant.zebcompte");
    ASSERT_EQ(A().AddAccount(Spec("Courant.zebcompte"), 0), 1);

    ASSERT_EQ(log.codes, std::vector<SInt32>{5});
    CPFileSpec announced;
    std::memcpy(&announced, log.params[0].data(), sizeof announced);
    EXPECT_TRUE(CPEqualFileSpecs(announced, Spec("Courant.zebcompte")));

    EXPECT_EQ(A().CountAccounts(), 1);
    EXPECT_EQ(EntryName(1), "Courant.zebcompte");
    const UserCompte entry = Entry(1);
    EXPECT_NE(entry.alias, 0);
    EXPECT_TRUE(G().FileReferenceExists(entry.alias));
    EXPECT_EQ(entry.save + entry.solde + entry.bilan + entry.filters + entry.budget + entry.tresor + entry.titres +
                  entry.pro + entry.echeancier,
              9);
    EXPECT_EQ(entry.type, 1);
    EXPECT_EQ(entry.devise, 0);

    // Under a given id, and a second file of the same name in another folder.
    std::filesystem::create_directories(folder.Path("Autre"));
    MakeAccountFile("Autre/Courant.zebcompte");
    const SInt16 second = A().AddAccount(Spec("Autre/Courant.zebcompte"), 300);
    ASSERT_EQ(second, 2);
    ResID id = 0;
    ASSERT_TRUE(A().GetAccountIdAt(2, id));
    EXPECT_EQ(id, 300);
    EXPECT_EQ(EntryName(2), "Courant.zebcompte 1");
    CPFileSpec resolved;
    ASSERT_TRUE(A().ResolveAccountFile(2, resolved, false));
    EXPECT_TRUE(CPEqualFileSpecs(resolved, Spec("Autre/Courant.zebcompte")));
    EXPECT_EQ(EntryName(2), "Courant.zebcompte 1");   // another entry has the file's name
}

TEST_F(AccountsTest, AddAccountWithoutAReferenceAddsNothing)
{
    KindLog log('USER');
    G().AttachListener(&log);
    CPFileSpec empty{};
    EXPECT_EQ(A().AddAccount(empty, 0), 0);
    EXPECT_EQ(A().CountAccounts(), 0);
    EXPECT_TRUE(log.codes.empty());
}

TEST_F(AccountsTest, RemoveAccountDropsItsEventsAndReference)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Livret.zebcompte");
    ResID first = 0, second = 0;
    ASSERT_TRUE(A().GetAccountIdAt(1, first));
    ASSERT_TRUE(A().GetAccountIdAt(2, second));
    ZEBUserEcheancierHeader header;
    CPArray_T<ZEBUserEcheancierItem> items;
    ASSERT_TRUE(G().GetComptesEvents()->WriteOrAddWithItems(first, P("Courant"), header, items));
    ASSERT_TRUE(G().GetComptesEvents()->WriteOrAddWithItems(second, P("Livret"), header, items));
    const ResID reference = Entry(1).alias;

    KindLog log('USER');
    log.paramSize = 2;
    G().AttachListener(&log);
    A().RemoveAccount(1);
    ASSERT_EQ(log.codes, std::vector<SInt32>{6});
    SInt16 removed = 0;
    std::memcpy(&removed, log.params[0].data(), 2);
    EXPECT_EQ(removed, first);

    EXPECT_EQ(A().CountAccounts(), 1);
    EXPECT_FALSE(G().GetComptesEvents()->Exists(first));
    EXPECT_TRUE(G().GetComptesEvents()->Exists(second));
    EXPECT_FALSE(G().FileReferenceExists(reference));
    EXPECT_EQ(EntryName(1), "Livret.zebcompte");
}

TEST_F(AccountsTest, FileMovedNextToTheGroupIsFoundWithoutAsking)
{
    std::filesystem::create_directories(folder.Path("Comptes"));
    AddAccountFile("Comptes/Courant.zebcompte");
    const ResID reference = Entry(1).alias;
    MoveToFolder("Comptes/Courant.zebcompte", "");
    ReopenGroup();

    CPFileSpec file;
    ASSERT_TRUE(A().ResolveAccountFile(1, file, false));   // no question: none is expected
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Courant.zebcompte")));
    EXPECT_EQ(Entry(1).alias, reference);
    SInt16 position = 0;
    EXPECT_TRUE(A().FindAccountByFileSpec(Spec("Courant.zebcompte"), position));
    EXPECT_EQ(position, 1);

    // Opening it asks nothing either.
    ZEBCompte* account = AsCompte(A().OpenAccount(1));
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->IsFile(Spec("Courant.zebcompte")));
}

TEST_F(AccountsTest, RenamedFileFoundAgainRenamesItsEntry)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Livret.zebcompte");
    RenameFile("Courant.zebcompte", "Compte joint.zebcompte");
    RenameFile("Livret.zebcompte", "Autre.zebcompte");
    ReopenGroup();

    CPFileSpec file;
    EXPECT_FALSE(A().ResolveAccountFile(1, file, false));
    services.ExpectAsk("Indiquez où se trouve “Courant.zebcompte”", true)
        .ExpectOpenFile(folder.Path("Compte joint.zebcompte"));
    ASSERT_TRUE(A().ResolveAccountFile(1, file, true));
    EXPECT_EQ(EntryName(1), "Compte joint.zebcompte");
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Compte joint.zebcompte")));

    // Resolved once per open group: no question the second time.
    ASSERT_TRUE(A().ResolveAccountFile(1, file, true));

    // A refused question resolves nothing.
    services.ExpectAsk("Livret.zebcompte", false);
    EXPECT_FALSE(A().ResolveAccountFile(2, file, true));
    EXPECT_EQ(EntryName(2), "Livret.zebcompte");

    // A name another entry has is not taken.
    ReopenGroup();
    std::filesystem::copy_file(folder.Path("Autre.zebcompte"), folder.Path("Compte joint 2.zebcompte"));
    A().RelocateAccount(1, Spec("Compte joint 2.zebcompte"));
    services.ExpectAsk("Livret.zebcompte", true).ExpectOpenFile(folder.Path("Compte joint.zebcompte"));
    ASSERT_TRUE(A().ResolveAccountFile(2, file, true));
    EXPECT_EQ(EntryName(2), "Livret.zebcompte");
}

TEST_F(AccountsTest, RelocateAccountPointsTheEntryElsewhere)
{
    AddAccountFile("Courant.zebcompte");
    MakeAccountFile("Copie.zebcompte");
    A().RelocateAccount(1, Spec("Copie.zebcompte"));
    CPFileSpec file;
    ASSERT_TRUE(A().ResolveAccountFile(1, file, false));
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Copie.zebcompte")));
    ReopenGroup();
    ASSERT_TRUE(A().ResolveAccountFile(1, file, false));
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Copie.zebcompte")));
}

TEST_F(AccountsTest, OpenAccountShowsAnOpenAccountInsteadOfOpeningIt)
{
    AddAccountFile("Courant.zebcompte");
    KindLog log(kZEBContainerMessage);
    container->AttachListener(&log);
    ZEBGroupAccount* account = A().OpenAccount(1);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(container->CountOpenAccounts(), 1u);
    EXPECT_EQ(A().OpenAccount(1), account);
    EXPECT_EQ(container->CountOpenAccounts(), 1u);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kContainerAccountAdded, kContainerAccountNotified}));

    ZEBGroupAccount* found = nullptr;
    ResID id = 0;
    ASSERT_TRUE(A().GetAccountIdOf(account, id));
    EXPECT_TRUE(A().FindOpenAccountById(id, found, false));
    EXPECT_EQ(found, account);
    CPObjectArray_T<ZEBGroupAccount> open;
    EXPECT_EQ(A().FillOpenAccountList(open), 1u);
    CPArray_T<CPFileSpec> files;
    EXPECT_EQ(A().FillAccountFileList(files, false), 1u);
}

TEST_F(AccountsTest, ModuleFlags)
{
    AddAccountFile("Courant.zebcompte");
    for (SInt16 module = 0; module <= 27; ++module) {
        SCOPED_TRACE(module);
        EXPECT_EQ(A().GetModuleFlag(1, module), module != 22 && module <= 25);
    }

    KindLog log('USER');
    G().AttachListener(&log);
    for (SInt16 module : {0, 1, 2, 10, 18, 19, 20, 22, 26}) {
        SCOPED_TRACE(module);
        EXPECT_FALSE(A().SetModuleFlag(1, module, false));
    }
    EXPECT_FALSE(A().SetModuleFlag(1, kUserModuleBudget, true));   // unchanged
    EXPECT_TRUE(log.codes.empty());

    ASSERT_TRUE(A().SetModuleFlag(1, kUserModuleBudget, false));
    ASSERT_EQ(log.codes, std::vector<SInt32>{9});
    ZEBUserModuleFlagMessage message;
    std::memcpy(&message, log.params[0].data(), sizeof message);
    EXPECT_EQ(message.position, 1);
    EXPECT_EQ(message.module, 8);
    EXPECT_EQ(message.value, 0);
    EXPECT_EQ(Entry(1).budget, 0);
    EXPECT_FALSE(A().GetModuleFlag(1, kUserModuleBudget));
    EXPECT_FALSE(A().GetModuleFlag(1, kUserModuleAll));
    EXPECT_TRUE(A().GetModuleFlag(1, kUserModuleBalances));

    // The bilan family shares one flag; the professional reports another.
    ASSERT_TRUE(A().SetModuleFlag(1, 23, false));
    EXPECT_FALSE(A().GetModuleFlag(1, kUserModuleBilan));
    EXPECT_FALSE(A().SetModuleFlag(1, 14, false));
    ASSERT_TRUE(A().SetModuleFlag(1, 25, false));
    EXPECT_FALSE(A().GetModuleFlag(1, 12));
}

TEST_F(AccountsTest, AccountsOfAModule)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Livret.zebcompte");
    AddAccountFile("Titres.zebcompte");
    ASSERT_TRUE(A().SetModuleFlag(2, kUserModulePortfolio, false));
    for (SInt16 p : {1, 2, 3})
        A().SetModuleFlag(p, kUserModuleCashFlow, false);

    EXPECT_EQ(A().CountModuleAccounts(kUserModulePortfolio), 2);
    SInt16 position = 0;
    ASSERT_TRUE(A().GetModuleAccountAt(2, kUserModulePortfolio, position));
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(A().GetModuleAccountAt(3, kUserModulePortfolio, position));
    EXPECT_EQ(A().CountModuleAccounts(kUserModuleNever), 0);

    EXPECT_TRUE(A().AreModuleAccountsOpen(kUserModuleCashFlow));   // none included
    EXPECT_FALSE(A().AreModuleAccountsOpen(kUserModulePortfolio));
    A().OpenModuleAccounts(kUserModulePortfolio);
    EXPECT_EQ(container->CountOpenAccounts(), 2u);
    EXPECT_TRUE(A().AreModuleAccountsOpen(kUserModulePortfolio));
    EXPECT_FALSE(A().AreModuleAccountsOpen(kUserModuleBalances));

    ZEBGroupAccount* account = nullptr;
    ASSERT_TRUE(A().FindOpenAccount(3, account, false));
    EXPECT_TRUE(A().GetModuleFlagOf(account, kUserModulePortfolio));
    EXPECT_TRUE(A().SetModuleFlagOf(account, kUserModulePortfolio, false));
    EXPECT_FALSE(A().GetModuleFlagOf(account, kUserModulePortfolio));
}

TEST_F(AccountsTest, ChoosingAnAccount)
{
    AddAccountFile("Courant.zebcompte");
    AddAccountFile("Livret.zebcompte");
    services.ExpectChoose("Quel compte ?", 2);
    ResID id = 0;
    ASSERT_TRUE(A().ChooseAccountEntry(P("Quel compte ?"), id));
    ResID second = 0;
    A().GetAccountIdAt(2, second);
    EXPECT_EQ(id, second);
    EXPECT_EQ(services.lastChoiceItems, (std::vector<std::string>{"Courant.zebcompte", "Livret.zebcompte"}));

    services.ExpectOpenFile(folder.Path("Livret.zebcompte"));
    CPFileSpec file;
    ASSERT_TRUE(A().ChooseAccountFile(file));
    EXPECT_EQ(services.lastPanel.types, std::vector<OSType>{'CPT3'});
    EXPECT_TRUE(CPEqualFileSpecs(file, Spec("Livret.zebcompte")));
}

} // namespace

namespace {

class GroupCurrenciesTest : public AccountsGroupTest {};

TEST_F(GroupCurrenciesTest, AGroupFileNormalisesItsCurrenciesWhenItOpens)
{
    ZEBUserDevisesSet& devises = *G().GetDevises();
    ASSERT_EQ(devises.Count(), 1);
    EXPECT_EQ(G().GetReferenceCurrency(), DeviseCode('EUR '));
    Devise euro;
    devises.ReadRecord(1, euro);
    EXPECT_EQ(U(euro.monnaie), "Euro");
    EXPECT_EQ(U(euro.symbol), "€");

    // A franc group gets the euro at its fixed rate, once.
    PString franc = P("FRF");
    devises.Rename(1, franc);
    ReopenGroup();
    ASSERT_EQ(G().GetDevises()->Count(), 2);
    Devise added;
    G().GetDevises()->ReadRecord(G().FindCurrency('EUR '), added);
    EXPECT_EQ(added.taux, 6.55957);
    EXPECT_EQ(G().ConvertToReferenceCurrency('EUR ', 15.24), 99.97);
    ReopenGroup();
    EXPECT_EQ(G().GetDevises()->Count(), 2);
}

} // namespace

// An entry whose name makes no path beside the group (255 bytes): the file is not
// found, and no exception leaves the resolution, the opening or the exports.
TEST_F(AccountsTest, AnEntryNameThatMakesNoPathIsNotFound)
{
    AddAccountFile("Courant.zebcompte");
    RenameFile("Courant.zebcompte", "Ailleurs.zebcompte");
    ResID id = 0;
    ASSERT_TRUE(A().GetAccountIdAt(1, id));
    G().GetComptes()->Rename(id, PString(std::string(255, 'n').c_str()));
    ReopenGroup();

    CPFileSpec file;
    EXPECT_NO_THROW(EXPECT_FALSE(A().ResolveAccountFile(1, file, false)));
    services.ExpectAsk("", false);
    EXPECT_NO_THROW(EXPECT_EQ(A().OpenAccount(1), nullptr));
    services.ExpectSaveFile(folder.Path("groupe.xmd")).ExpectAsk("", false);
    EXPECT_NO_THROW(EXPECT_TRUE(G().ExportXMD(true, false)));
    EXPECT_NE(folder.Read("groupe.xmd").find("COMPTES"), std::string::npos);
}
