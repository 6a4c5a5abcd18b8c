// The accounts list's import: a file is recognised by its extension or its content,
// whatever it is named; anything else is refused with an alert and changes nothing.
#include "core/files/CPFileStream.h"
#include "core/formats/CPXMD.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class UserComptesImportTest : public AccountsGroupTest {
protected:
    void WriteXMD(const std::string& name)
    {
        CPFileStream stream(Spec(name));
        stream.Create('ttxt', 'TEXT', true, false);
        stream.Open(2);
        XMDWriteHeader(stream, PString("ZEB"), PString("AUTRE"), PString("1"), kXMDCharSetUTF8);
        stream.Close();
    }
};

TEST_F(UserComptesImportTest, RecognisesFilesByExtensionAndContent)
{
    ZEBUserComptes module(&G());
    // An XMD header under any name goes to the group's XMD import (here refused, naming
    // the file: it is not a group).
    WriteXMD("export.dat");
    services.ExpectOpenFile(folder.Path("export.dat"));
    services.ExpectAlert("Le fichier « export.dat » n'a pas été importé : le contenu ou la version de ce fichier ne "
                         "correspondent pas à ce qui est attendu.");
    module.Import();

    // Tab-separated text without ".txt" is offered as a text import.
    folder.Write("releve", "Date\tLibellé\tMontant\r05/03/24\tPain\t-1,20\r");
    services.ExpectOpenFile(folder.Path("releve"));
    services.ExpectAsk("Créer un nouveau compte et importer le fichier TEXT ?", false);
    module.Import();

    // A ".qif" file asks for a new account.
    folder.Write("banque.QIF", "!Type:Bank\r");
    services.ExpectOpenFile(folder.Path("banque.QIF"));
    services.ExpectAsk("Créer un nouveau compte et importer le fichier QIF ?", false);
    module.Import();

    // Anything else is refused.
    folder.Write("image.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    services.ExpectOpenFile(folder.Path("image.png"));
    services.ExpectAlert("Impossible d'importer ce fichier !");
    module.Import();
    EXPECT_EQ(G().CountAccounts(), 0);

    // A cancelled panel does nothing.
    services.ExpectOpenFile("", false);
    module.Import();
}

TEST_F(UserComptesImportTest, LinesOfAModuleWithoutViews)
{
    AddAccountFile("Courant.zeb");
    AddAccountFile("Livret.zeb");
    ZEBUserComptes module(&G());
    module.AttachToGroup();   // listens to the accounts set
    module.SetSortMode(kComptesPersonalOrder);
    auto& items = module.GetItems();
    ASSERT_EQ(items.GetCount(), 4u);
    EXPECT_EQ(U(items.GetItem(1).title), "Famille");
    EXPECT_EQ(items.GetItem(1).compteId, 0);
    EXPECT_NE(items.GetItem(2).compteId, 0);
    EXPECT_EQ(items.GetItem(4).title[0], 0);
    // A removed entry rebuilds the lines.
    G().RemoveAccount(1);
    EXPECT_EQ(items.GetCount(), 3u);
    // Without a list there is no selection: the selection's commands are disabled.
    bool enabled = true, marked = false;
    ASSERT_TRUE(module.GetCommandState(kZEBOpenAccountsCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(module.GetCommandState(kZEBFirstSortModeCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(marked);
}

} // namespace
