// The list of all the group's categories: its type texts, its rename carried into the
// accounts, and the detail of one category over every account.
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserListeAllCategories.h"
#include "tests/reports/ReportsTestSupport.h"
#include "ui/dataviewer/CPDataViewerDataProvider.h"
#include "ui/views/CPView.h"
#include "tests/ui/support/RecordingGraphicEnv.h"

#include <algorithm>

namespace {

using CategoriesListTest = ReportsGroupTest;

UInt32 RowOf(ZEBUserListeAllCategories& list, ResID id)
{
    return list.GetDataProvider()->RowOfId(UInt64(UInt16(id)));
}

// The list's line showing the category.
SInt32 LineOf(ZEBUserListeAllCategories& list, ResID id)
{
    const UInt32 row = RowOf(list, id);
    for (SInt32 line = 1; line <= SInt32(list.GetDataProvider()->RowCount()); ++line)
        if (list.GetRowItem(UInt32(line)) == row)
            return line;
    return 0;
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

// The group knows the open list; its list pane (made through the viewer's hook) draws a
// rounded swatch before the colour's name, and nothing but the text for a category
// without a colour.
TEST_F(CategoriesListTest, ThePaneDrawsARoundedSwatchAndTheGroupKnowsTheList)
{
    Categorie record;
    ASSERT_TRUE(G().GetCategories()->SafeRead(salaire, &record, sizeof record));
    record.colorID = 2;
    G().GetCategories()->Write(salaire, &record, sizeof record);
    ASSERT_TRUE(G().GetCategories()->SafeRead(alimentation, &record, sizeof record));
    record.colorID = 40;   // none of the group's 32
    G().GetCategories()->Write(alimentation, &record, sizeof record);
    G().SetAlternatingRows(false);
    CPRGBColor colour{};
    Str255 colourName = {};
    ASSERT_TRUE(G().GetColor(2, colour, colourName));
    {
        ZEBUserListeAllCategories list(&G());
        EXPECT_EQ(G().GetCategoriesList(), &list);
        CPContainerView host(nullptr, nullptr, 1, 0, 0, 700, 400, 0);
        std::unique_ptr<CPDataViewerListView> pane = list.MakeListView(nullptr, &host, 2, 0, 0, 700, 400, 0);
        auto* view = dynamic_cast<ZEBUserCategoriesListView*>(pane.get());
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->HasAlternatingRows());   // the group's, not the lists' default
        list.Install(&host);
        const Rect cell{20, 600, 38, 680};
        struct Case {
            ResID category;
            bool swatch;
        } cases[] = {{salaire, true}, {alimentation, false}};
        for (const Case& c : cases) {
            RecordingGraphicEnv env;
            view->DrawCell(env, SInt32(LineOf(list, c.category)), 5, cell, CPListHeaderStyle(0), false);
            const auto at = std::find(env.calls.begin(), env.calls.end(), "PaintRoundRect 21 602 35 627 4");
            EXPECT_EQ(at != env.calls.end(), c.swatch) << c.category;
            if (at != env.calls.end()) {
                EXPECT_EQ(*(at - 1), "RGBForeColor " + std::to_string(colour.red) + " " +
                                         std::to_string(colour.green) + " " + std::to_string(colour.blue));
                const std::string name = U(colourName);
                const bool named = std::any_of(env.calls.begin(), env.calls.end(), [&](const std::string& call) {
                    return call.rfind("DrawStringAt", 0) == 0 && call.find(name) != std::string::npos &&
                           std::stoi(call.substr(13)) >= 627;
                });
                EXPECT_TRUE(named) << name;
            }
        }
    }
    EXPECT_EQ(G().GetCategoriesList(), nullptr);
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
