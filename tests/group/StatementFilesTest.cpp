#include <sys/stat.h>
#include <utime.h>

#include "group/ZEBUserStatementFiles.h"
#include "records/Mode.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

using SF = ZEBUserStatementFiles;

std::string Name(const CPFileSpec& spec)
{
    Str255 name;
    CPGetFileName(spec, name, true);
    return U(name);
}

class StatementFilesTest : public AccountsGroupTest {
protected:
    SF Files() { return SF(G()); }
    CPFileSpec account = Spec("Compte courant.zeb");
    std::string Internet() const { return "Compte courant.zeb (Relevés)/Relevés Internet"; }
};

TEST_F(StatementFilesTest, FoldersBesideTheAccountNamedAfterIt)
{
    CPFileSpec folder;
    EXPECT_FALSE(SF::GetStatementsFolder(account, folder, false));
    ASSERT_TRUE(SF::GetStatementsFolder(account, folder, true));
    EXPECT_EQ(StringWithFileSpec(folder), this->folder.Path(Internet()));
    ASSERT_TRUE(SF::GetPDFStatementsFolder(account, folder, true));
    EXPECT_EQ(StringWithFileSpec(folder), this->folder.Path("Compte courant.zeb (Relevés)/Relevés PDF"));

    // A long name is kept whole; a folder under the former name, cut so that the whole
    // had 31 characters, stays the account's while the whole one is missing.
    const CPFileSpec longer = Spec("Compte chèque.zebcompte");
    ASSERT_TRUE(SF::GetStatementsRootFolder(longer, folder, true));
    EXPECT_EQ(Name(folder), "Compte chèque.zebcompte (Relevés)");
    const CPFileSpec former = Spec("Compte joint Martin.zebcompte");
    this->folder.Write("Compte joint Martin.z (Relevés)/Relevés Internet/Relevé principal 1.ofx", "x");
    ASSERT_TRUE(SF::GetStatementsFolder(former, folder, true));
    EXPECT_EQ(StringWithFileSpec(folder), this->folder.Path("Compte joint Martin.z (Relevés)/Relevés Internet"));
    CPArray_T<CPFileSpec> files;
    SF::ListStatementFiles(former, files);
    EXPECT_EQ(files.GetCount(), 1u);

    // An account whose folder is missing has no statements folder.
    EXPECT_FALSE(SF::GetStatementsFolder(Spec("nulle part/Compte.zeb"), folder, true));

    CPFileSpec pdf;
    ASSERT_TRUE(SF::GetPDFStatementSpec(account, P("Relevé/../mars"), pdf));
    EXPECT_EQ(Name(pdf), "Relevé-..-mars.pdf");
    EXPECT_FALSE(SF::GetPDFStatementSpec(account, P(""), pdf));
}

TEST_F(StatementFilesTest, NewFilesTakeTheFirstFreeNumberAndAPlainExtension)
{
    struct Case {
        const char* incoming;
        const char* expected;
    } cases[] = {
        {"releve.ofx", "Relevé principal 1.ofx"},
        {"autre.ofx", "Relevé principal 2.ofx"},
        {"sans extension", "Relevé principal 1"},
        {"archive.tar.gz", "Relevé principal 1.gz"},
        {"trop.extensionlongue", "Relevé principal 2"},
        {"bizarre.q/../x", "Relevé principal 3"},
        {"point.", "Relevé principal 4"},
        {"accents.qïf", "Relevé principal 5"},
        {"majuscules.OFX", "Relevé principal 1.OFX"},
        {"encore.ofx", "Relevé principal 3.ofx"},
    };
    for (const Case& c : cases) {
        PString name = P(c.incoming);
        CPFileSpec file;
        ASSERT_TRUE(SF::NewStatementFile(account, name, file)) << c.incoming;
        EXPECT_EQ(U(name), c.expected);
        EXPECT_EQ(StringWithFileSpec(file), folder.Path(Internet() + "/" + c.expected));
        folder.Write(Internet() + "/" + c.expected, "x");
    }
}

TEST_F(StatementFilesTest, CardFilesNeedACardNameAndCutItToTwelve)
{
    PString name = P("carte.qif");
    CPFileSpec file;
    CPFileSpec untouched = Spec("témoin");
    file = untouched;
    // No folder is made for cards, and an empty card name touches nothing.
    EXPECT_FALSE(SF::NewCardStatementFile(account, P("Visa"), name, file));
    CPFileSpec root;
    EXPECT_FALSE(SF::GetStatementsRootFolder(account, root, false));
    ASSERT_TRUE(SF::GetStatementsFolder(account, root, true));
    EXPECT_FALSE(SF::NewCardStatementFile(account, P(""), name, file));
    EXPECT_EQ(U(name), "carte.qif");
    EXPECT_TRUE(CPEqualFileSpecs(file, untouched));

    ASSERT_TRUE(SF::NewCardStatementFile(account, P("Visa Premier/Gold 2024"), name, file));
    EXPECT_EQ(U(name), "Relevé carte Visa Premier1.qif");
    EXPECT_EQ(StringWithFileSpec(file), folder.Path(Internet() + "/Relevé carte Visa Premier1.qif"));
}

TEST_F(StatementFilesTest, ListsFindThePrefixInAnyCaseOldestFirst)
{
    CPFileSpec root;
    ASSERT_TRUE(SF::GetStatementsFolder(account, root, true));
    const std::string dir = Internet() + "/";
    folder.Write(dir + "Relevé principal 1.ofx", "a");
    folder.Write(dir + "RELEVÉ PRINCIPAL 2.ofx", "b");
    folder.Write(dir + "releve principal 3.qif", "c");
    folder.Write(dir + "Relevé carte Visa1.qif", "d");
    folder.Write(dir + "Solde.txt", "e");
    // Oldest first: 3, then 1, then 2.
    const std::pair<const char*, time_t> dates[] = {
        {"Relevé principal 1.ofx", 1700000000}, {"RELEVÉ PRINCIPAL 2.ofx", 1710000000},
        {"releve principal 3.qif", 1690000000}};
    for (const auto& [file, when] : dates) {
        utimbuf times{when, when};
        ASSERT_EQ(::utime(folder.Path(dir + file).c_str(), &times), 0);
    }
    CPArray_T<CPFileSpec> list;
    SF::ListStatementFiles(account, list);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(Name(list.GetItem(1)), "releve principal 3.qif");
    EXPECT_EQ(Name(list.GetItem(2)), "Relevé principal 1.ofx");
    EXPECT_EQ(Name(list.GetItem(3)), "RELEVÉ PRINCIPAL 2.ofx");

    SF::ListCardStatementFiles(account, P("visa"), list);
    ASSERT_EQ(list.GetCount(), 1u);
    SF::ListCardStatementFiles(account, P(""), list);
    EXPECT_EQ(list.GetCount(), 0u);

    SF::ListStatementFiles(account, list);
    SF::DeleteFiles(list);
    SF::ListStatementFiles(account, list);
    EXPECT_EQ(list.GetCount(), 0u);
    SF::ListStatementFiles(Spec("Autre.zeb"), list);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(StatementFilesTest, BalanceFileHoldsTwoCRLinesAndReadsBack)
{
    const CPDate date = CPMakeDate(5, 3, 2024);
    ASSERT_TRUE(Files().SaveInternetBalance(account, date, -1234.5));
    const std::string stored = folder.Read(Internet() + "/Solde.txt");
    EXPECT_EQ(StringWithPString(PString(stored.c_str())), "05/03/24\r-1 234,50\r");
    CPDate read = 0;
    double amount = 0;
    ASSERT_TRUE(SF::ReadInternetBalance(account, read, amount, false));
    EXPECT_EQ(read, date);
    EXPECT_DOUBLE_EQ(amount, -1234.5);
    ASSERT_TRUE(SF::ReadInternetBalance(account, read, amount, true));
    EXPECT_FALSE(SF::ReadInternetBalance(account, read, amount, false));

    // A line that does not read keeps the file.
    folder.Write(Internet() + "/Solde.txt", "05/03/24\rpas un montant\r");
    EXPECT_FALSE(SF::ReadInternetBalance(account, read, amount, true));
    EXPECT_FALSE(folder.Read(Internet() + "/Solde.txt").empty());
}

TEST_F(StatementFilesTest, ChoiceListsTheAccountsAndTheCardsOfOpenOnes)
{
    const SInt16 first = AddAccountFile("Courant.zeb");
    AddAccountFile("Livret.zeb");
    ZEBCompte* open = Open(first);
    ASSERT_NE(open, nullptr);
    CPResourceSet* modes = dynamic_cast<ZEBGroupAccount*>(open)->GetModeSet();
    ASSERT_NE(modes, nullptr);
    Mode card;
    card.releveSepare = 1;
    PString visa = P("Visa");
    modes->Add(modes->UniqueID(), visa, &card, sizeof(card), nullptr);

    services.ExpectChoose("Indiquez le compte", 2);
    ZEBReleveInternetCompte choice;
    ASSERT_TRUE(Files().ChooseAccount(Spec("Livret.zeb"), true, choice));
    EXPECT_EQ(choice.carte, 1);
    EXPECT_EQ(U(choice.nom), "Visa");
    EXPECT_EQ(Name(choice.file), "Courant.zeb");
    ASSERT_GE(services.lastChoiceItems.size(), 3u);
    EXPECT_EQ(services.lastChoiceItems[0], "Courant.zeb");
    EXPECT_EQ(services.lastChoiceItems[1], "Courant.zeb (Visa)");
    EXPECT_EQ(services.lastChoiceItems.back(), "Livret.zeb");

    // Without cards, and cancelled.
    services.ExpectChoose("Indiquez le compte pour ce relevé PDF", 2, false);
    CPFileSpec pdfAccount;
    EXPECT_FALSE(Files().ChooseAccountForPDF(Spec("Livret.zeb"), pdfAccount));
    EXPECT_EQ(services.lastChoiceItems.size(), 2u);
    Close(open);
}

} // namespace
