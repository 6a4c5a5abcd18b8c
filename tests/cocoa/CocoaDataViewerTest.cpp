// A record list offscreen over the categories of an account file: the header sections
// come from the descriptor (and "Tri"), the cells from the set, a click on a title sorts,
// and a screenshot.
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "cocoa/views/CocoaListViewController.h"
#include "records/Categorie.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"
#include "ui/dataviewer/CPDataViewerViews.h"

namespace {

class CocoaDataViewer : public AccountTest {
protected:
    void SetUp() override { TestCocoaPlatform(); }
};

} // namespace

TEST_F(CocoaDataViewer, ShowsTheCategoriesOfAnAccount)
{
    std::unique_ptr<ZEB3Compte> account = Create();
    CPResourceSet& categories = *account->GetCategories();
    for (const char* name : {"Salaire", "Alimentation", "Essence", "Pressing", "Loyer"}) {
        Categorie rec;
        PString n = PString::FromUTF8(name);
        categories.Add(categories.UniqueID(), n, &rec, sizeof rec, nullptr);
    }
    ZEBCategorieDataStructure structure(&categories);
    {
        CPDataViewer viewer(nullptr);
        CPDataViewerListView list(&viewer, nullptr, nullptr, 1, 0, 0, 640, 200, 0);
        CPDataViewerResourceProvider provider(&categories, &structure);
        viewer.SetDataProvider(&provider, false);
        viewer.SetDataStructure(&structure, false);
        viewer.Install(&list);
        auto* controller = dynamic_cast<CocoaListViewController*>(list.GetListController());
        ASSERT_NE(controller, nullptr);
        CocoaNSTableView* table = controller->table();
        table->resize(640, 200);
        table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
        controller->resetAllColumns();

        std::vector<QString> titles;
        for (int s = 0; s < controller->model()->columnCount(); ++s)
            titles.push_back(controller->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front(), QStringLiteral("Tri"));
        EXPECT_EQ(list.CountLines(), 5);

        auto cell = [&](SInt32 line, SInt16 column) {
            PString text;
            list.PrepareLine(line);
            list.GetCellText(line, column, text);
            return text.ToUTF8();
        };
        EXPECT_EQ(cell(1, 1), "Salaire");
        // A click on the name's title sorts by name.
        int nameSection = -1;
        for (int s = 0; s < int(titles.size()); ++s)
            if (titles[size_t(s)] == QStringLiteral("Nom"))
                nameSection = s;
        ASSERT_GE(nameSection, 0);
        emit table->horizontalHeader()->sectionClicked(nameSection);
        EXPECT_EQ(cell(1, 1), "Alimentation");
        EXPECT_EQ(cell(5, 1), "Salaire");
        list.SelectOneLine(1);
        table->viewport()->update();
        QTest::qWait(20);
        EXPECT_TRUE(table->grab().save("/tmp/zeb_data_viewer.png"));
        viewer.SetDataProvider(nullptr, false);
    }
}
