// The accounts list of a group whose stored figures lag its accounts (a session killed
// before an account closed, an entry never summed up): the application shows what the
// account files hold, read at the group's opening.
#include <algorithm>
#include <filesystem>

#include "modules/accounts/ZEBUserComptesListView.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/GroupPagesTest.h"

namespace {

class GroupAccountsFigures : public GroupPagesTest {
protected:

    // The amounts of the list's first account line (bank, real, final).
    std::vector<std::string> FirstAccountAmounts()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        if (!page)
            return {};
        page->GetModule()->SetSortMode(kComptesPersonalOrder);
        ZEBUserComptesListView* list = page->GetListView();
        std::vector<std::string> cells;
        for (SInt32 line = 1; line <= list->CountLines(); ++line) {
            list->PrepareLine(line);
            PString name;
            list->GetCellText(line, kComptesColName, name);
            if (name.ToUTF8() != "Courant")
                continue;
            for (CPListHeaderColumnID id : {kComptesColBank, kComptesColReal, kComptesColFinal}) {
                PString text;
                list->GetCellText(line, id, text);
                cells.push_back(text.ToUTF8());
            }
        }
        return cells;
    }
    void AddSalary()
    {
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(5, 3, 2024);
        op.montant = 1234.56;
        op.status = kOpPointe;
        PString::FromUTF8("Salaire").CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
        app->CloseAccount(account);
    }
    void Copy(const std::string& from, const std::string& to)
    {
        std::filesystem::copy_file(folder.Path(from), folder.Path(to),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace

// The group's files as they were before the account got its operation: the list shows
// the operation, and the group keeps the figures from then on.
TEST_F(GroupAccountsFigures, StoredFiguresOlderThanTheAccountAreReadFromIt)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    app->CloseGroup();
    Copy("Famille.zebgroupe", "old");
    Copy("Famille.zebgroupe.rsrc", "old.rsrc");
    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    AddSalary();
    EXPECT_EQ(FirstAccountAmounts(), (std::vector<std::string>{"1 234,56", "1 234,56", "1 234,56"}));
    app->CloseGroup();
    Copy("old", "Famille.zebgroupe");
    Copy("old.rsrc", "Famille.zebgroupe.rsrc");

    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
    EXPECT_EQ(FirstAccountAmounts(), (std::vector<std::string>{"1 234,56", "1 234,56", "1 234,56"}));
    UserCompte entry;
    ASSERT_TRUE(app->Group()->ReadAccountEntry(1, entry));
    EXPECT_DOUBLE_EQ(entry.sums.pointe, 1234.56);
}

// An account file added to the group while closed: its entry was never summed up.
TEST_F(GroupAccountsFigures, MissingFiguresAreReadFromTheAccount)
{
    Start();
    MakeGroup("Famille.zebgroupe", {});
    {
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->CreateAccountFile(Spec("Courant.zebcompte"), false, false, account));
        app->CloseAccount(account);
    }
    AddSalary();
    app->Group()->GetAccounts().AddAccount(Spec("Courant.zebcompte"), 0);
    app->CloseGroup();

    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    EXPECT_EQ(FirstAccountAmounts(), (std::vector<std::string>{"1 234,56", "1 234,56", "1 234,56"}));
}

// Figures stored as the account closed are taken as they are: the opening reads no
// account.
TEST_F(GroupAccountsFigures, CurrentFiguresOpenNoAccount)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    AddSalary();
    app->CloseGroup();
    ContLog log;
    app->AttachListener(&log);
    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    EXPECT_EQ(std::count(log.codes.begin(), log.codes.end(), SInt32(kContAccountAdded)), 0);
    CPListener::DetachFromBroadcaster(app.get(), &log);
    EXPECT_EQ(FirstAccountAmounts(), (std::vector<std::string>{"1 234,56", "1 234,56", "1 234,56"}));
}
