// The account's sets as an opened account builds them.
#include "tests/account/AccountSetsSupport.h"
#include "tests/account/AccountTestSupport.h"

namespace {

void AddNamed(CPResourceSet& set, const char* name)
{
    const ResID id = set.UniqueID();
    std::vector<unsigned char> bytes(std::max<SInt32>(set.GetRecordSize(), 1), 0);
    set.InitNewRecord(id, bytes.data());
    PString n = PString::FromUTF8(name);
    set.Add(id, n, bytes.data(), set.GetRecordSize(), nullptr);
}

} // namespace

TEST_F(AccountTest, UserOrdersOfTheAccountsSetsSurviveClosing)
{
    auto account = Create();
    for (const char* n : {"Alimentation", "Banque", "Cadeaux"})
        AddNamed(*account->GetCategories(), n);
    account->GetCategories()->Move(3, 1);
    for (const char* n : {"CB", "VIR"})
        AddNamed(*account->GetLibelles(), n);
    account->GetLibelles()->Move(2, 1);
    for (const char* n : {"Martin", "Dupont"})
        AddNamed(*account->GetDico(), n);
    for (const char* n : {"Salaire", "Loyer"})
        AddNamed(*account->GetOpGenerates(), n);
    for (const char* n : {"Mensuel", "Annuel"})
        AddNamed(*account->GetListColumns(), n);
    EXPECT_EQ(account->GetCategories()->GetCompte(), account.get());

    account.reset();
    account = Reopen();
    EXPECT_EQ(NamesInOrder(*account->GetCategories()), (std::vector<std::string>{"Cadeaux", "Alimentation", "Banque"}));
    EXPECT_EQ(NamesInOrder(*account->GetLibelles()), (std::vector<std::string>{"VIR", "CB"}));
    EXPECT_EQ(NamesInOrder(*account->GetDico()), (std::vector<std::string>{"Martin", "Dupont"}));
    EXPECT_EQ(NamesInOrder(*account->GetOpGenerates()), (std::vector<std::string>{"Loyer", "Salaire"}));
    EXPECT_EQ(NamesInOrder(*account->GetListColumns()), (std::vector<std::string>{"Annuel", "Mensuel"}));
    for (ResID id : {1001, 1010, 1013})
        EXPECT_TRUE(account->GetResIndexes()->Exists(id)) << id;

    // The group gives the dialogs its settings; it knows no colours here.
    const ZEBRecordDialogSettings settings = account->GetRecordDialogSettings();
    EXPECT_EQ(settings.decimals, 2);
    EXPECT_TRUE(settings.thousandsSeparator);
    Categorie coloured;
    coloured.colorID = 3;
    PString name("Rouge");
    account->GetCategories()->AddRecord(500, name, coloured, nullptr);
    CPRGBColor color{7, 7, 7};
    EXPECT_TRUE(account->GetCategories()->GetDisplayColor(500, color));
    EXPECT_EQ(color.red, 7);
}
