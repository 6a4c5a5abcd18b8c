// The group's record lists carrying a change into the accounts: the question, the
// choice of accounts through the chooser seam, and a list that never updates accounts.
#include "group/ZEBChooseComptes.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserRecordDialogs.h"
#include "modules/base/ZEBUserDataViewer.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class UserDataViewerTest : public AccountsGroupTest {
protected:
    void SetUp() override
    {
        previousChooser = ZEBSetChooseComptes(nullptr);
        previousDialogs = ZEBGetUserRecordDialogs();
        ZEBGetUserRecordDialogs().editCategorie = [](StringPtr name, Categorie&, bool, CPResourceSet*, ResID*,
                                                     const ZEBUserDialogSettings&) {
            PString::FromUTF8("Jardinage").CopyTo(name);
            return true;
        };
    }
    void TearDown() override
    {
        ZEBSetChooseComptes(previousChooser);
        ZEBGetUserRecordDialogs() = previousDialogs;
        AccountsGroupTest::TearDown();
    }
    bool Has(ZEBCompte* account, const char* name)
    {
        CPResourceSet* set = account->GetCategories();
        const PString wanted = P(name);
        for (SInt16 p = 1; p <= set->Count(); ++p) {
            Str255 n = {};
            set->GetName(set->IdAt(p), n);
            if (PString(n) == wanted)
                return true;
        }
        return false;
    }
    ZEBChooseComptesProc previousChooser;
    ZEBUserRecordDialogs previousDialogs;
};

// A list of the group's categories that never carries its records into the accounts.
class QuietList : public ZEBUserDataViewer {
public:
    explicit QuietList(ZEBUserPreferences* group)
        : ZEBUserDataViewer(group, false, 0, 0, 0), handler(group), structure(handler.GetSet())
    {
        SetDataProvider(new ZEBUserDataViewerResourceHandlerProvider(&handler, &structure), true);
    }
    ~QuietList() override { SetDataProvider(nullptr, false); }
    void ApplyRecordToAccount(ResID, ConstStr255Param, ZEBGroupAccount&, bool, bool) override { ++applied; }
    void RenameRecordInAccount(ResID, ConstStr255Param, ConstStr255Param, ZEBGroupAccount&) override {}
    void RemoveRecordFromAccount(ConstStr255Param, ZEBGroupAccount&) override { ++applied; }
    void GetRecordName(ResID, StringPtr out) override { out[0] = 0; }
    ZEBUserCategorieHandler handler;
    ZEBCategorieDataStructure structure;
    int applied = 0;
};

TEST_F(UserDataViewerTest, ANewCategoryGoesToTheTwoChosenAccountsOnly)
{
    AddAccountFile("A.zeb");
    AddAccountFile("B.zeb");
    AddAccountFile("C.zeb");
    std::vector<std::string> offered;
    ZEBSetChooseComptes([&](const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& chosen) {
        for (const CPFileSpec& f : files)
            offered.push_back(StringWithFileSpec(f));
        chosen = {files[0], files[2]};
        return true;
    });
    ZEBUserCategoriesListe list(&G(), 0, 0, 0);
    services.ExpectAsk("Voulez-vous mettre à jour des comptes du groupe ?", true);
    ASSERT_NE(list.NewRecord(), 0u);
    EXPECT_EQ(offered.size(), 3u);
    // The accounts opened for the change are closed again.
    EXPECT_EQ(container->CountOpenAccounts(), 0u);
    ZEBCompte* a = Open(1);
    ZEBCompte* b = Open(2);
    ZEBCompte* c = Open(3);
    EXPECT_TRUE(Has(a, "Jardinage"));
    EXPECT_FALSE(Has(b, "Jardinage"));
    EXPECT_TRUE(Has(c, "Jardinage"));
    Close(a);
    Close(b);
    Close(c);
}

TEST_F(UserDataViewerTest, ANoOrACancelledChoiceLeavesTheAccountsAlone)
{
    AddAccountFile("A.zeb");
    ZEBUserCategoriesListe list(&G(), 0, 0, 0);
    // The chooser is not installed: it answers cancel.
    services.ExpectAsk("Voulez-vous mettre à jour", true);
    ASSERT_NE(list.NewRecord(), 0u);
    services.ExpectAsk("Voulez-vous mettre à jour", false);
    ASSERT_NE(list.NewRecord(), 0u);
    ZEBCompte* a = Open(1);
    EXPECT_FALSE(Has(a, "Jardinage"));
    Close(a);

    // Command 9051 wants a selection and the update flag; 9052 the associated flag.
    bool enabled = true, marked = true;
    ASSERT_TRUE(list.GetCommandState(kZEBDataViewerUpdateAccounts, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(list.GetCommandState(kZEBDataViewerAssociatedCategories, enabled, marked));
    EXPECT_FALSE(enabled);
}

TEST_F(UserDataViewerTest, AListWithoutTheUpdateFlagNeverAsksNorOpensAnAccount)
{
    AddAccountFile("A.zeb");
    AddAccountFile("B.zeb");
    QuietList list(&G());
    ASSERT_NE(list.NewRecord(), 0u);   // no question scripted: none may come
    CPDataViewerIds ids{UInt64(list.GetDataProvider()->IdAtRow(1))};
    services.ExpectAsk("Confirmez-vous la suppression", true);
    list.DeleteRecords(ids);
    EXPECT_EQ(list.applied, 0);
    EXPECT_EQ(container->CountOpenAccounts(), 0u);
}

TEST_F(UserDataViewerTest, DeletingACategoryClosesTheAccountsOpenedForItOnly)
{
    AddAccountFile("A.zeb");
    AddAccountFile("B.zeb");
    ZEBCompte* a = Open(1);
    ZEBUserCategoriesListe list(&G(), 0, 0, 0);
    services.ExpectAsk("Voulez-vous mettre à jour", false);
    ASSERT_NE(list.NewRecord(), 0u);
    CPDataViewerIds ids;
    for (UInt32 row = 1; row <= list.GetDataProvider()->RowCount(); ++row) {
        Str255 name = {};
        list.GetRecordName(ResID(SInt16(list.GetDataProvider()->IdAtRow(row))), name);
        if (PString(name) == P("Jardinage"))
            ids.push_back(list.GetDataProvider()->IdAtRow(row));
    }
    ASSERT_EQ(ids.size(), 1u);
    services.ExpectAsk("Confirmez-vous la suppression", true);
    list.DeleteRecords(ids);
    EXPECT_FALSE(G().GetCategories()->ExistsNamed(P("Jardinage")));
    // "A" was open before and stays so; "B", opened for the change, is closed again.
    EXPECT_EQ(container->CountOpenAccounts(), 1u);
    ZEBGroupAccount* open = nullptr;
    EXPECT_TRUE(A().FindOpenAccount(1, open, false));
    EXPECT_FALSE(A().FindOpenAccount(2, open, false));
    Close(a);
}

} // namespace
