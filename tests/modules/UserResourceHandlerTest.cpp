// The editors of the group's categories and allocations over a real group and real
// account files: rename, merge, delete and the copy into an account.
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class UserResourceHandlerTest : public AccountsGroupTest {
protected:
    ResID Named(CPResourceSet* set, const char* name)
    {
        const PString wanted = P(name);
        for (SInt16 p = 1; p <= set->Count(); ++p) {
            Str255 n = {};
            set->GetName(set->IdAt(p), n);
            if (PString(n) == wanted)
                return set->IdAt(p);
        }
        return 0;
    }
    ResID AddCategory(CPResourceSet* set, const char* name)
    {
        Categorie record;
        PString n = P(name);
        const ResID id = set->UniqueID();
        set->Add(id, n, &record, sizeof record, nullptr);
        return id;
    }
    UInt32 AddOperation(ZEBCompte* account, ResID category)
    {
        Operation op = MakeOperation("Cinéma", -12, 1);
        op.categorie = category;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    ResID CategoryOf(ZEBCompte* account, UInt32 operation)
    {
        Operation op;
        account->GetOperation(operation, op);
        return op.categorie;
    }
};

TEST_F(UserResourceHandlerTest, RenameReachesEveryAccountAndMergesIntoAnExistingName)
{
    const SInt16 a = AddAccountFile("A.zeb");
    const SInt16 b = AddAccountFile("B.zeb");
    AddAccountFile("C.zeb");
    ZEBCompte* first = Open(a);
    ZEBCompte* second = Open(b);
    const UInt32 opA = AddOperation(first, AddCategory(first->GetCategories(), "Loisirs"));
    const UInt32 opB = AddOperation(second, AddCategory(second->GetCategories(), "Loisirs"));
    G().MergeOpenAccountsLists();
    // B's new "Sport" reaches the group too (the group keeps the names of its accounts).
    const ResID sportB = AddCategory(second->GetCategories(), "Sport");
    CPResourceSet* master = G().GetCategories();
    const ResID loisirs = Named(master, "Loisirs");
    ASSERT_NE(loisirs, 0);
    ZEBUserCategorieHandler handler(&G());

    ASSERT_TRUE(handler.Rename(loisirs, P("Sport")));
    EXPECT_NE(Named(master, "Sport"), 0);
    EXPECT_EQ(Named(master, "Loisirs"), 0);
    // A renames its record; B, which had Sport, moves its operations there and drops
    // Loisirs.
    EXPECT_NE(Named(first->GetCategories(), "Sport"), 0);
    EXPECT_EQ(Named(first->GetCategories(), "Loisirs"), 0);
    EXPECT_EQ(CategoryOf(first, opA), Named(first->GetCategories(), "Sport"));
    EXPECT_EQ(CategoryOf(second, opB), sportB);
    EXPECT_EQ(Named(second->GetCategories(), "Loisirs"), 0);

    // A prompt that is cancelled, or an empty name, renames nothing.
    services.ExpectAskText("Nouveau nom pour la catégorie", "", false);
    EXPECT_FALSE(handler.Rename(loisirs, nullptr));
    EXPECT_FALSE(handler.Rename(loisirs, P("")));
    Close(first);
    Close(second);
}

TEST_F(UserResourceHandlerTest, MergeReachesClosedAccountsSoTheNameDoesNotComeBack)
{
    const SInt16 a = AddAccountFile("A.zeb");
    ZEBCompte* account = Open(a);
    const ResID cine = AddCategory(account->GetCategories(), "Cinéma");
    AddCategory(account->GetCategories(), "Sorties");
    const UInt32 op = AddOperation(account, cine);
    G().MergeOpenAccountsLists();
    Close(account);

    CPResourceSet* master = G().GetCategories();
    const ResID groupCine = Named(master, "Cinéma");
    const ResID groupSorties = Named(master, "Sorties");
    ZEBUserCategorieHandler handler(&G());
    ASSERT_TRUE(handler.MergeInto({groupCine, groupSorties}, groupSorties));
    EXPECT_EQ(Named(master, "Cinéma"), 0);

    // Opened again, the account has no "Cinéma" to bring back into the group.
    account = Open(a);
    EXPECT_EQ(Named(account->GetCategories(), "Cinéma"), 0);
    EXPECT_EQ(CategoryOf(account, op), Named(account->GetCategories(), "Sorties"));
    G().MergeOpenAccountsLists();
    EXPECT_EQ(Named(master, "Cinéma"), 0);
    Close(account);
}

TEST_F(UserResourceHandlerTest, DeleteIsRefusedWhileASubOperationCarriesTheCategory)
{
    const SInt16 a = AddAccountFile("A.zeb");
    ZEBCompte* account = Open(a);
    const ResID travaux = AddCategory(account->GetCategories(), "Travaux");
    AddCategory(account->GetCategories(), "Jardin");
    const UInt32 op = AddOperation(account, 0);
    SousOperation sub = MakeSousOperation(-12);
    sub.categorie = travaux;
    UInt32 subId = 0;
    account->AddSousOperation(op, sub, subId);
    G().MergeOpenAccountsLists();
    CPResourceSet* master = G().GetCategories();
    ZEBUserCategorieHandler handler(&G());

    services.ExpectAlert("Impossible de supprimer cette catégorie, elle est utilisée dans");
    EXPECT_FALSE(handler.Delete(Named(master, "Travaux")));
    EXPECT_NE(Named(master, "Travaux"), 0);

    // An unused one goes after the confirmation; a refusal keeps it.
    services.ExpectAsk("Confirmez-vous la suppression de Jardin", false);
    EXPECT_FALSE(handler.Delete(Named(master, "Jardin")));
    services.ExpectAsk("Confirmez-vous la suppression de Jardin", true);
    EXPECT_TRUE(handler.Delete(Named(master, "Jardin")));
    EXPECT_EQ(Named(master, "Jardin"), 0);
    Close(account);
}

TEST_F(UserResourceHandlerTest, CopyToAnAccountOverwritesTheSameNameOrAdds)
{
    const SInt16 a = AddAccountFile("A.zeb");
    ZEBCompte* account = Open(a);
    CPResourceSet* own = account->GetAffectations();
    Affectation old;
    PString name = P("Vacances");
    const ResID ownId = own->UniqueID();
    own->Add(ownId, name, &old, sizeof old, nullptr);
    G().MergeOpenAccountsLists();
    CPResourceSet* master = G().GetAffectations();
    const ResID groupId = Named(master, "Vacances");
    Affectation changed;
    master->Read(groupId, &changed, sizeof changed);
    changed.objectif = 1500;
    master->Write(groupId, &changed, sizeof changed);

    ZEBUserAffectationHandler handler(&G());
    auto* groupAccount = dynamic_cast<ZEBGroupAccount*>(account);
    EXPECT_FALSE(handler.CopyToAccount(groupId, *groupAccount));
    Affectation read;
    own->Read(ownId, &read, sizeof read);
    EXPECT_DOUBLE_EQ(read.objectif, 1500);
    EXPECT_TRUE(handler.ExistsInGroup(*groupAccount, ownId));

    Affectation fresh;
    PString other = P("Noël");
    const ResID added = master->UniqueID();
    master->Add(added, other, &fresh, sizeof fresh, nullptr);
    EXPECT_TRUE(handler.CopyToAccount(added, *groupAccount));
    EXPECT_NE(Named(own, "Noël"), 0);
    Close(account);
}

} // namespace
