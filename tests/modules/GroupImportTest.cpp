// New accounts of a group made from statement files, end to end: real group and
// account files, the account's operations list doing the import.
#include <filesystem>
#include <fstream>

#include "core/text/CPMacRoman.h"
#include "exchange/CPImportDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/support/ImportColumns.h"

namespace fs = std::filesystem;

namespace {

// The container opens the operations list of every account it makes, as the
// account's page does.
class ListContainer : public AccountsContainer {
public:
    bool CreateAccountDocument(const CPFileSpec& file, ZEBGroupAccount*& out) override
    {
        if (!AccountsContainer::CreateAccountDocument(file, out))
            return false;
        if (auto* account = dynamic_cast<ZEBCompte*>(out))
            new ZEBCompteList(*account);
        return true;
    }
};

std::vector<std::string> LabelsOf(ZEBCompte& account)
{
    std::vector<std::string> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted)
            out.push_back(PString(op.libelle).ToUTF8());
    return out;
}

} // namespace

class GroupImportTest : public AccountsGroupTest {
protected:
    TempFolder statements;
    GroupImportTest()
    {
        container.reset();
        container = std::make_unique<ListContainer>();
        OpenGroup();
        CPImportDialog::SetRunner(AnswerColumnsByTitles);
    }
    ~GroupImportTest() override { CPImportDialog::SetRunner(nullptr); }
    // Text files in Mac Roman, QIF files in UTF-8.
    CPFileSpec Statement(const std::string& name, const std::string& utf8)
    {
        std::string bytes = utf8;
        if (!name.ends_with(".qif"))
            CPUTF8ToMacRoman(utf8, bytes);
        std::ofstream(statements.Path(name), std::ios::binary) << bytes;
        return statements.Spec(name);
    }
    ZEBCompte* OpenAccount(SInt16 position) { return Open(position); }
};

TEST_F(GroupImportTest, TextFileMakesAnAccountWithoutItsExtension)
{
    const CPFileSpec file = Statement("Releve.TXT", "Date\tLibellé\tMontant\r\n05/02/2024\tLoyer\t-650\r\n");
    services.ExpectAsk("Créer un nouveau compte et importer le fichier TEXT ?", true);
    ASSERT_TRUE(G().NewAccountFromText(file));
    ASSERT_EQ(G().CountAccounts(), 1);
    EXPECT_EQ(EntryName(1), "Releve.zebcompte");
    EXPECT_TRUE(CPFileExists(Spec("Releve.zebcompte")));
    ZEBCompte* account = OpenAccount(1);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(LabelsOf(*account), std::vector<std::string>{"Loyer"});
}

TEST_F(GroupImportTest, CashFileListedFirstGoesIntoTheAccountOfItsMainFile)
{
    std::vector<CPFileSpec> files = {
        Statement("Banque (caisse).qif", "!Type:Cash\nD16/02/2024\nT-20.00\nPRetrait espèces\n^\n"),
        Statement("Banque.qif", "!Type:Bank\nD15/02/2024\nT1000.00\nPOpening Balance\n^\n"
                                "D15/02/2024\nT-45.00\nPLoyer\n^\n"),
    };
    ASSERT_TRUE(G().NewAccountsFromQIFFiles(files));
    EXPECT_TRUE(files.empty());
    ASSERT_EQ(G().CountAccounts(), 1);
    EXPECT_EQ(EntryName(1), "Banque.zebcompte");
    EXPECT_TRUE(CPFileExists(Spec("Banque.zebcompte")));
    EXPECT_FALSE(CPFileExists(Spec("Banque.qif")));
    EXPECT_FALSE(CPFileExists(Spec("Banque (caisse).zebcompte")));
    ZEBCompte* account = OpenAccount(1);
    ASSERT_NE(account, nullptr);
    // The main file first, then the cash file.
    EXPECT_EQ(LabelsOf(*account), (std::vector<std::string>{"Loyer", "Retrait espèces"}));
    EXPECT_DOUBLE_EQ(account->GetReport().pointe, 1000);
    // A bank account stays one, whatever section its cash file is written under.
    EXPECT_EQ(account->GetAccountType(), 1);
}

TEST_F(GroupImportTest, ATakenNameStopsTheList)
{
    folder.Write("Banque.zebcompte", "déjà là");
    std::vector<CPFileSpec> files = {Statement("Banque.qif", "!Type:Bank\nD15/02/2024\nT-1\nPX\n^\n"),
                                     Statement("Autre.qif", "!Type:Bank\nD15/02/2024\nT-1\nPY\n^\n")};
    services.ExpectAlert("Création du compte impossible, un fichier avec le nom Banque.zebcompte existe déjà.");
    EXPECT_FALSE(G().NewAccountsFromQIFFiles(files));
    EXPECT_EQ(G().CountAccounts(), 0);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(folder.Read("Banque.zebcompte"), "déjà là");
}

TEST_F(GroupImportTest, AFileWithNothingToImportDoesNotStopTheList)
{
    std::vector<CPFileSpec> files = {Statement("Vide.qif", "!Type:Bank\n"),
                                     Statement("Livret.qif", "!Type:Bank\nD15/02/2024\nT10\nPInterets\n^\n")};
    services.ExpectAlert("Le fichier « Vide.qif » n'a pas été importé : son en-tête QIF n'est suivi d'aucune opération "
                         "lisible.");
    // Refused, it leaves no account; the next file is taken in.
    EXPECT_FALSE(G().NewAccountsFromQIFFiles(files));
    EXPECT_EQ(G().CountAccounts(), 1);
    ZEBCompte* account = OpenAccount(1);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(LabelsOf(*account), std::vector<std::string>{"Interets"});
}

// A file the import refuses is named with why and leaves neither an account nor a file;
// the files after it are taken in.
TEST_F(GroupImportTest, ARefusedFileLeavesNoAccountAndTheListGoesOn)
{
    std::vector<CPFileSpec> files = {
        Statement("Banque.qif", "!Type:Bank\nD15/02/2024\nT-45.00\nPLoyer\n^\n"),
        Statement("Coupe.qif", "!Type:Bank\nD15/02/2024\nT-12.00\nPPain\n^\nD16/02/2024\nT-3"),
        Statement("Livret.qif", "!Type:Bank\nD15/02/2024\nT10\nPInterets\n^\n"),
    };
    services.ExpectAlert("Le fichier « Coupe.qif » n'a pas été importé : son relevé QIF est incomplet : le fichier "
                         "s'arrête au milieu d'une opération, avant sa fin « ^ ».");
    EXPECT_FALSE(G().NewAccountsFromQIFFiles(files));
    services.VerifyAllConsumed();
    EXPECT_TRUE(files.empty());
    ASSERT_EQ(G().CountAccounts(), 2);
    EXPECT_EQ(EntryName(1), "Banque.zebcompte");
    EXPECT_EQ(EntryName(2), "Livret.zebcompte");
    EXPECT_FALSE(CPFileExists(Spec("Coupe.zebcompte")));
    EXPECT_FALSE(CPFileExists(Spec("Coupe.zebcompte.rsrc")));
    EXPECT_EQ(LabelsOf(*OpenAccount(2)), std::vector<std::string>{"Interets"});

    // Alone, the same: no account left to block the next try.
    std::vector<CPFileSpec> alone = {statements.Spec("Coupe.qif")};
    services.ExpectAlert("Le fichier « Coupe.qif » n'a pas été importé");
    EXPECT_FALSE(G().NewAccountFromQIF(alone[0], nullptr));
    EXPECT_EQ(G().CountAccounts(), 2);
    EXPECT_FALSE(CPFileExists(Spec("Coupe.zebcompte")));
}

// A file of several accounts names each account's file after its block, as one file
// name beside the group whatever the block says.
TEST_F(GroupImportTest, TheAccountsOfAFileAreNamedAsOneFileBesideTheGroup)
{
    std::vector<CPFileSpec> files = {Statement("Export.qif", "!Account\nN../Hors\nTBank\n^\n!Type:Bank\n"
                                                             "D15/02/2024\nT-1.00\nPUn\n^\n"
                                                             "!Account\nNCourant/Joint\nTBank\n^\n!Type:Bank\n"
                                                             "D15/02/2024\nT-2.00\nPDeux\n^\n")};
    ASSERT_TRUE(G().NewAccountsFromQIFFiles(files));
    ASSERT_EQ(G().CountAccounts(), 2);
    EXPECT_EQ(EntryName(1), "_..-Hors.zebcompte");
    EXPECT_EQ(EntryName(2), "Courant-Joint.zebcompte");
    EXPECT_TRUE(CPFileExists(Spec("_..-Hors.zebcompte")));
    EXPECT_FALSE(fs::exists(fs::path(folder.Path("")).parent_path() / "Hors.zebcompte"));
    EXPECT_EQ(LabelsOf(*OpenAccount(2)), std::vector<std::string>{"Deux"});
}
