// New accounts of the group from QIF and text files.
#include <fstream>

#include "tests/group/AccountsTestSupport.h"

namespace {

std::vector<std::string> gImports;

// An account whose operations list takes any statement file and notes it.
class StatementAccount : public AccountsContainer::Account {
public:
    using AccountsContainer::Account::Account;
    bool ImportStatementFile(const CPFileSpec& file, bool firstFile) override
    {
        Str255 own = {}, name = {};
        CPGetFileName(file, name, true);
        CPFileSpec spec;
        GetFileSpec(spec);
        CPGetFileName(spec, own, true);
        gImports.push_back(U(own) + " <- " + U(name) + (firstFile ? " (1)" : ""));
        return true;
    }
};

class StatementContainer : public AccountsContainer {
protected:
    ZEBCompte* NewAccount(const CPFileSpec& spec, bool noTrailer) override
    {
        return new StatementAccount(this, GetAccountOwner(), spec, noTrailer);
    }
};

} // namespace

class GroupStatementAccountsTest : public AccountsGroupTest {
protected:
    TempFolder statements;
    GroupStatementAccountsTest()
    {
        gImports.clear();
        container.reset();
        container = std::make_unique<StatementContainer>();
        OpenGroup();
    }
    CPFileSpec Statement(const std::string& name)
    {
        std::ofstream(statements.Path(name)) << "!Type:Bank\n";
        return statements.Spec(name);
    }
    std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (SInt16 p = 1; p <= G().CountAccounts(); ++p)
            names.push_back(EntryName(p));
        return names;
    }
};

TEST_F(GroupStatementAccountsTest, CashFilesPairWithTheirMainFileWhicheverComesFirst)
{
    std::vector<CPFileSpec> files = {Statement("Banque (caisse).qif"), Statement("Epargne.qif"),
                                     Statement("Banque.qif"), Statement("Livret (LIQUIDITÉS).qif"),
                                     Statement("Livret.qif"), Statement("Seul (caisse).qif")};
    ASSERT_TRUE(G().NewAccountsFromQIFFiles(files));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(gImports, (std::vector<std::string>{
                            "Banque.zebcompte <- Banque.qif (1)", "Banque.zebcompte <- Banque (caisse).qif",
                            "Epargne.zebcompte <- Epargne.qif (1)", "Livret.zebcompte <- Livret.qif (1)",
                            "Livret.zebcompte <- Livret (LIQUIDITÉS).qif",
                            "Seul (caisse).zebcompte <- Seul (caisse).qif (1)"}));
    EXPECT_EQ(G().CountAccounts(), 4);
    EXPECT_TRUE(CPFileExists(Spec("Banque.zebcompte")));
    EXPECT_FALSE(CPFileExists(Spec("Banque.qif")));
}

TEST_F(GroupStatementAccountsTest, ATakenNameStopsTheList)
{
    std::ofstream(folder.Path("Banque.zebcompte")) << "x";
    std::vector<CPFileSpec> files = {Statement("Banque.qif"), Statement("Autre.qif")};
    services.ExpectAlert("un fichier avec le nom Banque.zebcompte existe");
    EXPECT_FALSE(G().NewAccountsFromQIFFiles(files));
    EXPECT_EQ(G().CountAccounts(), 0);
    EXPECT_EQ(files.size(), 1u);
}

TEST_F(GroupStatementAccountsTest, TextFileAsksAndDropsItsExtension)
{
    services.ExpectAsk("importer le fichier TEXT", true);
    ASSERT_TRUE(G().NewAccountFromText(Statement("Releve.TXT")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"Releve.zebcompte"});
    EXPECT_EQ(gImports, std::vector<std::string>{"Releve.zebcompte <- Releve.TXT"});
    services.ExpectAsk("importer le fichier TEXT", false);
    EXPECT_FALSE(G().NewAccountFromText(Statement("Autre.txt")));
    EXPECT_EQ(G().CountAccounts(), 1);
}
