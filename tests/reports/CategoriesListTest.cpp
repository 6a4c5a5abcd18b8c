// The list of all the group's categories: its type texts, its rename carried into the
// accounts, and the detail of one category over every account.
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserListeAllCategories.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"

namespace {

using CategoriesListTest = ReportsGroupTest;

UInt32 RowOf(ZEBUserListeAllCategories& list, ResID id)
{
    return list.GetDataProvider()->RowOfId(UInt64(UInt16(id)));
}

TEST_F(CategoriesListTest, TypesShowAsWordsAndHiddenColumnsStayHidden)
{
    ZEBUserListeAllCategories list(&G());
    CPDataViewerDataProvider& rows = *list.GetDataProvider();
    Str255 text = {};
    rows.GetCellText(RowOf(list, alimentation), 2, text);
    EXPECT_EQ(U(text), "Dépense");
    rows.GetCellText(RowOf(list, salaire), 2, text);
    EXPECT_EQ(U(text), "Recette");
    rows.GetCellText(RowOf(list, salaire), 1, text);
    EXPECT_EQ(U(text), "Salaire");
    CPDataViewerColumnInfo info;
    ASSERT_TRUE(rows.GetColumnInfo(1, info));
    EXPECT_EQ(info.width, 250);
    ASSERT_TRUE(rows.GetColumnInfo(6, info));
    EXPECT_FALSE(info.visibleByDefault);   // "Icône"
    PString title;
    list.GetListTitle(title);
    EXPECT_EQ(U(title), "Famille (Liste des catégories)");
}

TEST_F(CategoriesListTest, RenameReachesEveryAccountWhenAsked)
{
    ZEBUserListeAllCategories list(&G());
    services.ExpectAskText("Nouveau nom pour la catégorie", "Courses");
    services.ExpectAsk("Voulez-vous mettre à jour tous les comptes du groupe", true);
    ASSERT_TRUE(list.RenameRecord(UInt64(UInt16(alimentation))));
    EXPECT_TRUE(a->GetCategories()->ExistsNamed(PString("Courses")));
    EXPECT_TRUE(b->GetCategories()->ExistsNamed(PString("Courses")));
    EXPECT_FALSE(a->GetCategories()->ExistsNamed(PString("Alimentation")));
    EXPECT_DOUBLE_EQ(T().GetCatTotal(alimentation, 1, 2024).TotalAll(), -140);   // nothing fell to 0

    // Its own name changes nothing and asks nothing more.
    services.ExpectAskText("Nouveau nom pour la catégorie", "Courses");
    EXPECT_FALSE(list.RenameRecord(UInt64(UInt16(alimentation))));
    // Onto an existing name: Cancel at the merge question changes nothing.
    services.ExpectAskText("Nouveau nom pour la catégorie", "Salaire");
    services.ExpectAsk("la catégorie existe déjà", false);
    EXPECT_FALSE(list.RenameRecord(UInt64(UInt16(alimentation))));
    EXPECT_TRUE(G().GetCategories()->Exists(alimentation));
    services.VerifyAllConsumed();
}

TEST_F(CategoriesListTest, CategoryDetailListsEveryOperationByDateWithItsCumul)
{
    Close(b);
    b = nullptr;
    ZEBUserListeAllCategories list(&G());
    services.ExpectAsk("Souhaitez-vous ouvrir tous les comptes du groupe", true);
    ZEBUserDetail* detail = list.OpenCategoryDetail(RowOf(list, alimentation));
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetRows().size(), 3u);
    EXPECT_EQ(U(detail->GetRows()[1].libelle), "B1");
    EXPECT_TRUE(detail->ShowsCumul());
    EXPECT_DOUBLE_EQ(detail->GetRows()[2].cumul, -170);
    EXPECT_EQ(detail->GetFilter().GetKind(), kUserDetailKindCategorie);
    services.VerifyAllConsumed();
}

}  // namespace
