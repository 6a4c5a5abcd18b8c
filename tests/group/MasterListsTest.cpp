// The group's master lists over real account files: merging when an account opens,
// the use test across the accounts, renames and deletions that reach every account, the
// category views, the securities view, budget notes and category placement.
#include <set>

#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserRecordDialogs.h"
#include "group/ZEBUserTitresSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

// Counts the openings asked of it and refuses those of the files named in refused.
class MastersContainer : public AccountsContainer {
public:
    std::vector<std::string> opened;
    std::set<std::string> refused;

    bool OpenAccountDocument(const CPFileSpec& file, ZEBGroupAccount*& out) override
    {
        Str255 name = {};
        CPGetFileName(file, name, true);
        opened.push_back(U(name));
        if (refused.count(U(name)))
            return false;
        return AccountsContainer::OpenAccountDocument(file, out);
    }
};

// A name to hand to the sets' additions.
class Name {
public:
    explicit Name(const std::string& text) { P(text).CopyTo(mText); }
    operator StringPtr() { return mText; }

private:
    Str255 mText = {};
};

Categorie MakeCategorie(UInt8 kind)
{
    Categorie c;
    Categorie::Init(c);
    c.type = kind;
    return c;
}

class MasterListsTest : public AccountsGroupTest {
protected:
    MastersContainer* C() { return static_cast<MastersContainer*>(container.get()); }

    MasterListsTest()
    {
        container.reset();
        container = std::make_unique<MastersContainer>();
        OpenGroup();
    }

    // An account file of the group whose categories and operations are given (an
    // operation names a category by its position in the list, 1-based); closed again.
    SInt16 AddAccount(const std::string& name, const std::vector<std::string>& categories,
                      const std::vector<int>& usedCategories = {})
    {
        ZEBCompte* account = nullptr;
        EXPECT_TRUE(container->CreateAccountFile(Spec(name), false, false, account));
        std::vector<ResID> ids;
        for (const std::string& c : categories) {
            PString text = P(c);
            ResID id = ResID(account->GetCategories()->UniqueID());
            account->GetCategories()->AddRecord(id, text, MakeCategorie(1), nullptr);
            ids.push_back(id);
        }
        for (int used : usedCategories) {
            Operation op;
            op.categorie = ids.at(size_t(used - 1));
            op.montant = -10;
            UInt32 opId = 0;
            account->AddOperation(op, opId);
        }
        container->CloseAccount(account);
        C()->opened.clear();
        return A().AddAccount(Spec(name), 0);
    }

    ZEBUserCategoriesSet& Cats() { return *G().GetCategories(); }
    ResID Master(const std::string& name) { return Cats().ExistsNamed(P(name)) ? Cats().IdByName(P(name)) : 0; }
    std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        for (SInt16 i = 1; i <= set.Count(); ++i) {
            Str255 name = {};
            set.GetName(set.IdAt(i), name);
            names.push_back(U(name));
        }
        return names;
    }
    bool IsOpen(SInt16 position)
    {
        ZEBGroupAccount* account = nullptr;
        return G().FindOpenAccount(position, account, false);
    }
    ZEBCompte* OpenAt(SInt16 position)
    {
        ZEBCompte* account = Open(position);
        C()->opened.clear();
        return account;
    }
    // The account's category names, opening it for the look and closing it again.
    std::vector<std::string> AccountCategories(SInt16 position)
    {
        const bool wasOpen = IsOpen(position);
        ZEBCompte* account = OpenAt(position);
        std::vector<std::string> names = Names(*account->GetCategories());
        if (!wasOpen)
            Close(account);
        return names;
    }
};

using Strings = std::vector<std::string>;

TEST_F(MasterListsTest, OpeningAnAccountMergesItsNamedRecordsOnceAndDropsUnnamedOnes)
{
    const SInt16 first = AddAccount("Courant", {"Alimentation", "", "Loisirs"});
    const SInt16 second = AddAccount("Livret", {"Loisirs", "Impôts"});
    ZEBCompte* account = OpenAt(first);
    EXPECT_EQ(Names(*account->GetCategories()), (Strings{"Alimentation", "Loisirs"}));
    EXPECT_EQ(Names(Cats()), (Strings{"Alimentation", "Loisirs"}));
    OpenAt(second);
    EXPECT_EQ(Names(Cats()), (Strings{"Alimentation", "Loisirs", "Impôts"}));
}

TEST_F(MasterListsTest, UnnamedMasterRecordsGoWhenTheGroupOpens)
{
    PString empty;
    Cats().AddRecord(5, empty, MakeCategorie(1), nullptr);
    ASSERT_TRUE(Cats().Exists(5));
    ReopenGroup();
    EXPECT_FALSE(Cats().Exists(5));
}

TEST_F(MasterListsTest, UseTestStopsAtTheFirstUserAndClosesWhatItOpened)
{
    for (int i = 1; i <= 5; ++i)
        AddAccount("Compte" + std::to_string(i), {"Loisirs"}, i == 2 ? std::vector<int>{1} : std::vector<int>{});
    ResID id = Cats().UniqueID();
    Cats().AddRecord(id, Name("Loisirs"), MakeCategorie(1), nullptr);

    Str255 info = {};
    EXPECT_TRUE(G().IsCategoryUsed(id, info));
    EXPECT_EQ(U(info), "Compte2");
    EXPECT_EQ(C()->opened, (Strings{"Compte1", "Compte2"}));
    for (SInt16 p = 1; p <= 5; ++p)
        EXPECT_FALSE(IsOpen(p)) << p;
    EXPECT_FALSE(Cats().CanRemoveRecord(id));
}

TEST_F(MasterListsTest, UseTestLeavesOpenAccountsOpenAndCountsAnAccountItCannotOpenAsUsed)
{
    for (int i = 1; i <= 3; ++i)
        AddAccount("Compte" + std::to_string(i), {"Loisirs"});
    ResID id = Master("Loisirs");
    ASSERT_EQ(id, 0);
    OpenAt(1);
    id = Master("Loisirs");
    ASSERT_NE(id, 0);

    EXPECT_FALSE(G().IsCategoryUsed(id, nullptr));
    EXPECT_EQ(C()->opened, (Strings{"Compte2", "Compte3"}));
    EXPECT_TRUE(IsOpen(1));
    EXPECT_FALSE(IsOpen(2));
    EXPECT_FALSE(IsOpen(3));

    C()->opened.clear();
    C()->refused = {"Compte2"};
    Str255 info = {};
    EXPECT_TRUE(G().IsCategoryUsed(id, info));
    EXPECT_EQ(U(info), "Compte2");
    EXPECT_FALSE(Cats().CanRemoveRecord(id));
}

TEST_F(MasterListsTest, RenamingOntoAnotherMasterMergesInEveryAccountOpenOrClosed)
{
    const SInt16 open = AddAccount("Courant", {"Restaurant", "Repas"}, {1});
    const SInt16 closed = AddAccount("Livret", {"Restaurant"}, {1});
    OpenAt(open);
    const ResID restaurant = Master("Restaurant");
    const ResID repas = Master("Repas");
    ASSERT_NE(restaurant, 0);
    ASSERT_NE(repas, 0);

    C()->opened.clear();
    G().RenameCategory(restaurant, P("Repas"));
    EXPECT_FALSE(Cats().Exists(restaurant));
    EXPECT_EQ(Names(Cats()), (Strings{"Repas"}));
    EXPECT_EQ(C()->opened, (Strings{"Livret"}));
    EXPECT_FALSE(IsOpen(closed));
    EXPECT_EQ(AccountCategories(open), (Strings{"Repas"}));
    EXPECT_EQ(AccountCategories(closed), (Strings{"Repas"}));
    // The operation of the open account now carries the category it merged into.
    ZEBCompte* account = OpenAt(open);
    Operation op;
    UInt32 opId = 0;
    ASSERT_TRUE(account->FirstOperation(op, opId));
    EXPECT_EQ(op.categorie, account->GetCategories()->IdByName(P("Repas")));
    // Reopening everything brings no old name back.
    ReopenGroup();
    OpenAt(1);
    OpenAt(2);
    EXPECT_EQ(Names(Cats()), (Strings{"Repas"}));
}

TEST_F(MasterListsTest, RenamingReachesClosedAccountsAndToItsOwnNameChangesNothing)
{
    AddAccount("Courant", {"Auto"});
    AddAccount("Livret", {"Auto"});
    OpenAt(1);
    const ResID id = Master("Auto");
    C()->opened.clear();
    G().RenameCategory(id, P("Auto"));
    EXPECT_TRUE(C()->opened.empty());
    G().RenameCategory(id, P("Voiture"));
    EXPECT_EQ(Names(Cats()), (Strings{"Voiture"}));
    EXPECT_EQ(AccountCategories(1), (Strings{"Voiture"}));
    EXPECT_EQ(AccountCategories(2), (Strings{"Voiture"}));
    ReopenGroup();
    OpenAt(2);
    EXPECT_EQ(Names(Cats()), (Strings{"Voiture"}));
}

TEST_F(MasterListsTest, DeletingKeepsTheRecordInTheAccountsThatUseIt)
{
    AddAccount("Courant", {"Cadeaux"}, {1});
    AddAccount("Livret", {"Cadeaux"});
    OpenAt(1);
    const ResID id = Master("Cadeaux");
    Cats().Remove(id);
    EXPECT_FALSE(Cats().Exists(id));
    EXPECT_EQ(AccountCategories(1), (Strings{"Cadeaux"}));
    EXPECT_EQ(AccountCategories(2), (Strings{}));
    EXPECT_FALSE(IsOpen(2));
}

TEST_F(MasterListsTest, AllocationsAndModesFollowTheSameRules)
{
    const SInt16 position = AddAccount("Courant", {});
    ZEBCompte* account = OpenAt(position);
    PString name = P("Vacances");
    account->GetAffectations()->AddRecord(7, name, Affectation(), nullptr);
    PString mode = P("Chèque");
    account->GetModes()->AddRecord(8, mode, Mode(), nullptr);
    G().MergeAccountLists(dynamic_cast<ZEBGroupAccount*>(account));
    ZEBUserAffectationsSet& affe = *G().GetAffectations();
    ZEBUserModesSet& modes = *G().GetModes();
    ASSERT_TRUE(affe.ExistsNamed(P("Vacances")));
    ASSERT_TRUE(modes.ExistsNamed(P("Chèque")));
    Operation op;
    op.mode = 8;
    UInt32 opId = 0;
    account->AddOperation(op, opId);
    EXPECT_TRUE(affe.CanRemoveRecord(affe.IdByName(P("Vacances"))));
    EXPECT_FALSE(modes.CanRemoveRecord(modes.IdByName(P("Chèque"))));
    affe.Remove(affe.IdByName(P("Vacances")));
    EXPECT_FALSE(account->GetAffectations()->Exists(7));
    G().RenameMode(modes.IdByName(P("Chèque")), P("Chèque bancaire"));
    EXPECT_EQ(Names(*account->GetModes()), (Strings{"Chèque bancaire"}));
}

TEST_F(MasterListsTest, KindChangeMovesACategoryBetweenTheViews)
{
    ZEBUserDepensesCategoriesSet depenses(&Cats());
    ZEBUserRecettesCategoriesSet recettes(&Cats());
    Str255 label = {};
    depenses.GetPluralName(label);
    EXPECT_EQ(U(label), "Dépenses");
    recettes.GetDefaultName(label);
    EXPECT_EQ(U(label), "Nouvelle recette");
    Cats().AddRecord(3, Name("Salaire"), MakeCategorie(1), nullptr);
    ASSERT_EQ(depenses.Count(), 1);
    ASSERT_EQ(recettes.Count(), 0);
    KindLog depensesLog('RSRC', 0), recettesLog('RSRC', 0);   // codes only: the parameters differ in size
    depenses.AttachListener(&depensesLog);
    recettes.AttachListener(&recettesLog);
    Cats().WriteRecord(3, MakeCategorie(2));
    EXPECT_EQ(depenses.Count(), 0);
    EXPECT_EQ(recettes.Count(), 1);
    EXPECT_EQ(depensesLog.codes, (std::vector<SInt32>{8}));
    EXPECT_EQ(recettesLog.codes, (std::vector<SInt32>{4}));
}

TEST_F(MasterListsTest, SecuritiesViewLinksTheSecuritiesOfTheOpenPortfolioAccounts)
{
    AddAccount("Courant", {});
    AddAccount("PEA", {});
    ZEBCompte* first = OpenAt(1);
    ZEBCompte* second = OpenAt(2);
    auto addTitre = [](ZEBCompte* account, const std::string& name) {
        ResID id = ResID(account->GetTitres()->UniqueID());
        account->GetTitres()->AddRecord(id, Name(name), Titre(), nullptr);
        return id;
    };
    addTitre(first, "Air Liquide");
    addTitre(first, "Total");
    addTitre(first, "Orange");
    const ResID secondFirst = addTitre(second, "Danone");
    addTitre(second, "Renault");
    ZEBUserTitresSet& titres = *G().GetTitres();
    titres.Rebuild();
    EXPECT_EQ(titres.Count(), 5);
    ZEBGroupAccount* account = nullptr;
    ResID id = 0;
    ASSERT_TRUE(titres.GetUserTitre(4, account, id));
    EXPECT_EQ(AsCompte(account), second);
    EXPECT_EQ(id, secondFirst);
    Str255 name = {};
    titres.GetName(4, name);
    EXPECT_EQ(U(name), "Danone");

    const ResID added = addTitre(first, "Vinci");   // the view listens and rebuilds
    EXPECT_EQ(titres.Count(), 6);
    ASSERT_TRUE(titres.GetUserTitre(4, account, id));
    EXPECT_EQ(AsCompte(account), first);
    EXPECT_EQ(id, added);
    SInt16 position = 0;
    ASSERT_TRUE(titres.FindUserTitre(dynamic_cast<ZEBGroupAccount*>(second), secondFirst, position));
    EXPECT_EQ(position, 5);

    account = nullptr;
    EXPECT_FALSE(titres.GetUserTitre(0, account, id));
    EXPECT_FALSE(titres.GetUserTitre(7, account, id));
    EXPECT_EQ(account, nullptr);
    EXPECT_FALSE(titres.Exists(7));

    // An account out of the portfolio module contributes nothing.
    ASSERT_TRUE(G().SetModuleFlag(2, ZEBUserTitresSet::kPortfolioModule, false));
    titres.Rebuild();
    EXPECT_EQ(titres.Count(), 4);

    // A third open account out of the module: its securities neither count nor rebuild.
    AddAccount("Actions", {});
    ASSERT_TRUE(G().SetModuleFlag(3, ZEBUserTitresSet::kPortfolioModule, false));
    ZEBCompte* third = OpenAt(3);
    titres.Rebuild();
    KindLog log('RSRC', 0);
    titres.AttachListener(&log);
    addTitre(third, "Michelin");
    EXPECT_TRUE(log.codes.empty());
    EXPECT_EQ(titres.Count(), 4);

    // Opening another account out of the module leaves the links as they were, untold;
    // one in the module is listened to from its opening, its securities linked.
    AddAccount("Livret", {});
    ASSERT_TRUE(G().SetModuleFlag(4, ZEBUserTitresSet::kPortfolioModule, false));
    log.codes.clear();
    OpenAt(4);
    EXPECT_TRUE(log.codes.empty());
    EXPECT_EQ(titres.Count(), 4);
    AddAccount("CTO", {});
    ZEBCompte* fifth = OpenAt(5);
    EXPECT_FALSE(log.codes.empty());
    addTitre(fifth, "Vinci");
    EXPECT_EQ(titres.Count(), 5);
    ASSERT_TRUE(titres.GetUserTitre(5, account, id));
    EXPECT_EQ(AsCompte(account), fifth);
}

TEST_F(MasterListsTest, NewGroupPutsEveryCategoryAmongTheUnassignedOnes)
{
    ZEBUserPostesSet& postes = *G().GetPostes();
    Cats().AddRecord(1, Name("Loyer"), MakeCategorie(1), nullptr);
    Cats().AddRecord(2, Name("Salaire"), MakeCategorie(2), nullptr);
    Str255 name = {};
    postes.GetName(0, name);
    EXPECT_EQ(U(name), "Catégories non affectées");
    EXPECT_EQ(postes.Count(), 0);
    EXPECT_EQ(postes.CountSub(0), 2);
    ResID item = 99;
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Loyer"), item));
    EXPECT_EQ(item, 0);
    Cats().Remove(1);
    EXPECT_EQ(postes.CountSub(0), 1);
    EXPECT_FALSE(G().FindCategoryBudgetItem(P("Loyer"), item));
}

TEST_F(MasterListsTest, CategoryMovesUnderABudgetItemByNameAndBack)
{
    Cats().AddRecord(1, Name("Loyer"), MakeCategorie(1), nullptr);
    Cats().AddRecord(2, Name("Charges"), MakeCategorie(1), nullptr);
    EXPECT_FALSE(G().MoveCategoryToBudgetItem(P("Loyer"), P("Logement"), false));
    ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Loyer"), P("Logement"), true));
    ZEBUserPostesSet& postes = *G().GetPostes();
    ASSERT_TRUE(postes.ExistsNamed(P("Logement")));
    const ResID logement = postes.IdByName(P("Logement"));
    ResID item = 0;
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Loyer"), item));
    EXPECT_EQ(item, logement);
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Charges"), item));
    EXPECT_EQ(item, 0);
    ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Loyer"), P(""), false));
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Loyer"), item));
    EXPECT_EQ(item, 0);
    EXPECT_FALSE(G().MoveCategoryToBudgetItem(P("Inconnue"), P(""), false));
    EXPECT_FALSE(G().FindCategoryBudgetItem(P("Inconnue"), item));
}

TEST_F(MasterListsTest, CategoryDialogMovesAnExistingCategoryUnderTheChosenBudgetItem)
{
    ZEBUserPostesSet& postes = *G().GetPostes();
    postes.AddWithItems(7, Name("Maison"), Poste(), CPArray_T<BudgetItem>(), nullptr);
    Cats().AddRecord(1, Name("Loyer"), MakeCategorie(1), nullptr);
    struct Reset {
        ~Reset() { ZEBGetUserRecordDialogs() = ZEBUserRecordDialogs(); }
    } reset;
    bool answer = false;
    std::vector<std::pair<bool, ResID>> seen;
    ZEBGetUserRecordDialogs().editCategorie = [&](StringPtr, Categorie& record, bool exists, CPResourceSet*,
                                                   ResID* poste, const ZEBUserDialogSettings& settings) {
        seen.emplace_back(exists, *poste);
        EXPECT_EQ(settings.decimals, 2);
        *poste = 7;
        record.type = 2;
        return answer;
    };
    SInt16 position = 0;
    Str255 name = {};
    P("Loyer").CopyTo(name);
    EXPECT_FALSE(Cats().EditRecord(1, name, &position));
    ResID item = 99;
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Loyer"), item));
    EXPECT_EQ(item, 0);
    answer = true;
    ASSERT_TRUE(Cats().EditRecord(1, name, &position));
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Loyer"), item));
    EXPECT_EQ(item, 7);
    Categorie record;
    Cats().ReadRecord(1, record);
    EXPECT_EQ(record.type, 2);
    // A new category keeps its place among the unassigned ones.
    ResID id = 0;
    P("Nouvelle catégorie").CopyTo(name);
    ASSERT_TRUE(Cats().NewRecord(&id, name, &position));
    ASSERT_TRUE(G().FindCategoryBudgetItem(P("Nouvelle catégorie"), item));
    EXPECT_EQ(item, 0);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, ResID>>{{true, 0}, {true, 0}, {false, 0}}));
}

TEST_F(MasterListsTest, BudgetNoteIsNamedAfterItsMonthAndClearingItRemovesItsRecords)
{
    ZEBUserPostesSet& postes = *G().GetPostes();
    postes.AddWithItems(12, Name("Courses"), Poste(), CPArray_T<BudgetItem>(), nullptr);
    const UInt32 key = ZEBBudgetNoteKey(3, 2024);
    EXPECT_EQ(key, 259075u);
    ZEBSmallNote note{"Promotions", "style"};
    ZEBSmallNoteInfos frame;
    frame.color = 7;
    ASSERT_TRUE(G().SetSmallNote('budg', 12, key, note, frame));
    PosteExtraItem extra;
    ASSERT_TRUE(G().GetBudgetExtra(12, 3, 2024, extra));
    ASSERT_NE(extra.note, 0);
    const ResID noteId = extra.note;
    Str255 name = {};
    G().GetSmallNotesTexts()->GetName(noteId, name);
    EXPECT_EQ(U(name), "Courses-3/2024");
    EXPECT_TRUE(G().GetSmallNotesStyles()->Exists(noteId));
    EXPECT_TRUE(G().GetSmallNotesInfos()->Exists(noteId));

    ZEBSmallNote read;
    ZEBSmallNoteInfos readFrame;
    ASSERT_TRUE(G().GetSmallNote('budg', 12, key, read, readFrame));
    EXPECT_EQ(read.text, "Promotions");
    EXPECT_EQ(read.style, "style");
    EXPECT_EQ(readFrame.color, 7);
    read.text = "untouched";
    EXPECT_FALSE(G().GetSmallNote('budg', 12, ZEBBudgetNoteKey(4, 2024), read, readFrame));
    EXPECT_EQ(read.text, "untouched");
    EXPECT_FALSE(G().SetSmallNote('oper', 12, key, note, frame));
    EXPECT_FALSE(G().GetSmallNote('oper', 12, key, read, readFrame));
    EXPECT_FALSE(G().DeleteSmallNote('oper', 12, key));

    ASSERT_TRUE(G().SetSmallNote('budg', 12, key, ZEBSmallNote{}, frame));
    EXPECT_FALSE(G().GetSmallNotesTexts()->Exists(noteId));
    EXPECT_FALSE(G().GetSmallNotesStyles()->Exists(noteId));
    EXPECT_FALSE(G().GetSmallNotesInfos()->Exists(noteId));
    ASSERT_TRUE(G().GetBudgetExtra(12, 3, 2024, extra));
    EXPECT_EQ(extra.note, 0);
}

TEST_F(MasterListsTest, BudgetExtrasStayInMonthOrderAndDeletingANoteClearsItsId)
{
    ZEBUserPostesSet& postes = *G().GetPostes();
    postes.AddWithItems(4, Name("Loisirs"), Poste(), CPArray_T<BudgetItem>(), nullptr);
    ZEBSmallNoteInfos frame;
    ASSERT_TRUE(G().SetSmallNote('budg', 4, ZEBBudgetNoteKey(3, 2024), ZEBSmallNote{"mars", ""}, frame));
    ASSERT_TRUE(G().SetSmallNote('budg', 4, ZEBBudgetNoteKey(1, 2024), ZEBSmallNote{"janvier", ""}, frame));
    ASSERT_TRUE(G().SetSmallNote('budg', 4, ZEBBudgetNoteKey(12, 2023), ZEBSmallNote{"décembre", ""}, frame));
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    ASSERT_TRUE(G().GetPostesExtra()->SafeReadWithItems(4, header, items));
    ASSERT_EQ(items.GetCount(), 3u);
    EXPECT_EQ(items.GetItem(1).month, 12);
    EXPECT_EQ(items.GetItem(2).month, 1);
    EXPECT_EQ(items.GetItem(3).month, 3);
    Str255 name = {};
    G().GetPostesExtra()->GetName(4, name);
    EXPECT_EQ(U(name), "Loisirs");

    PosteExtraItem extra;
    ASSERT_TRUE(G().GetBudgetExtra(4, 1, 2024, extra));
    const ResID noteId = extra.note;
    EXPECT_TRUE(G().DeleteSmallNote('budg', 4, ZEBBudgetNoteKey(1, 2024)));
    EXPECT_FALSE(G().GetSmallNotesTexts()->Exists(noteId));
    ASSERT_TRUE(G().GetBudgetExtra(4, 1, 2024, extra));
    EXPECT_EQ(extra.note, 0);
}

} // namespace

// The accounts reach the group's master lists through their container, which is the
// group every account talks to: updates from the group and copies to it by name.
TEST_F(MasterListsTest, AccountsUpdateFromAndCopyToTheGroupsMasterLists)
{
    const SInt16 position = AddAccount("Courant", {});
    ZEBCompte* account = OpenAt(position);
    ZEBCompteGroup* group = account->GetGroup();
    ASSERT_EQ(group, static_cast<ZEBCompteGroup*>(container.get()));
    EXPECT_EQ(group->GetMasterCategories(), static_cast<CPResourceSet*>(G().GetCategories()));
    EXPECT_EQ(group->GetMasterAffectations(), static_cast<CPResourceSet*>(G().GetAffectations()));
    EXPECT_EQ(group->GetMasterModes(), static_cast<CPResourceSet*>(G().GetModes()));

    auto master = [](CPResourceSet& set, const std::string& name) {
        const ResID id = set.UniqueID();
        Name text(name);
        set.Add(id, text, nullptr, 0, nullptr);
        return id;
    };
    // A category: the master's kind reaches the account, a copy comes back by name.
    Categorie income = MakeCategorie(2);
    const ResID salary = ResID(Cats().UniqueID());
    Cats().AddRecord(salary, Name("Prime"), income, nullptr);
    EXPECT_EQ(account->UpdateCategorieFromGroup(group, salary, nullptr, false, false), 0);
    const ResID mine = account->UpdateCategorieFromGroup(group, salary, nullptr, true, false);
    ASSERT_NE(mine, 0);
    Categorie read;
    account->GetCategories()->ReadRecord(mine, read);
    EXPECT_EQ(read.type, 2);
    EXPECT_EQ(account->CopyCategorieToGroup(group, mine, false, false), salary);
    const ResID own = ResID(account->GetCategories()->UniqueID());
    account->GetCategories()->AddRecord(own, Name("Cadeaux"), MakeCategorie(1), nullptr);
    const ResID copied = account->CopyCategorieToGroup(group, own, true, false);
    EXPECT_NE(copied, 0);
    EXPECT_EQ(Master("Cadeaux"), copied);

    // An allocation, both ways.
    const ResID trip = master(*G().GetAffectations(), "Voyage");
    const ResID myTrip = account->UpdateAffectationFromGroup(group, trip, nullptr, true, false);
    ASSERT_NE(myTrip, 0);
    EXPECT_EQ(Names(*account->GetAffectations()), (Strings{"Voyage"}));
    EXPECT_EQ(account->CopyAffectationToGroup(group, myTrip, false, false), trip);
    const ResID works = ResID(account->GetAffectations()->UniqueID());
    account->GetAffectations()->AddRecord(works, Name("Travaux"), Affectation(), nullptr);
    EXPECT_NE(account->CopyAffectationToGroup(group, works, true, false), 0);
    EXPECT_TRUE(G().GetAffectations()->ExistsNamed(P("Travaux")));

    // A payment mode, renamed from its former name, and copied back.
    const ResID cheque = master(*G().GetModes(), "Chèque");
    const ResID myCheque = account->UpdateModeFromGroup(group, cheque, nullptr, true);
    ASSERT_NE(myCheque, 0);
    EXPECT_TRUE(account->GetModes()->ExistsNamed(P("Chèque")));
    G().GetModes()->Rename(cheque, Name("Chèque bancaire"));
    EXPECT_EQ(account->UpdateModeFromGroup(group, cheque, P("Chèque"), false), myCheque);
    EXPECT_TRUE(account->GetModes()->ExistsNamed(P("Chèque bancaire")));
    EXPECT_EQ(account->CopyModeToGroup(group, myCheque, false), cheque);
    const ResID cash = ResID(account->GetModes()->UniqueID());
    account->GetModes()->AddRecord(cash, Name("Espèces"), Mode(), nullptr);
    EXPECT_NE(account->CopyModeToGroup(group, cash, true), 0);
    EXPECT_TRUE(G().GetModes()->ExistsNamed(P("Espèces")));

    // Without a group, nothing to reach.
    Close(account);
    container->CloseGroup();
    EXPECT_EQ(container->GetMasterCategories(), nullptr);
    EXPECT_EQ(container->GetMasterAffectations(), nullptr);
    EXPECT_EQ(container->GetMasterModes(), nullptr);
}
