// The group budget in a window of its own and the budget items list in a window,
// offscreen through the Qt bridge: grabbed to PNG, typed into as a user would.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/views/CocoaViewController.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "reports/ZEBUserReportWindow.h"
#include "reports/group/ZEBUserBudget.h"
#include "reports/group/ZEBUserPostesListe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/reports/ReportsFixture.h"
#include "ui/CPWindow.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/ZEBTableView.h"
#include "ui/views/CPView.h"

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

class BudgetWindowsTest : public G1Group {
protected:
    ResID courses = 0, loisirs = 0;

    void SetUp() override
    {
        CPSetPlatform(&TestCocoaPlatform());
        G1Group::SetUp();
        for (SInt16 position : {positionA, positionB})
            G().GetAccounts().SetModuleFlag(position, 8, true);
        Categorie cat;
        Categorie::Init(cat);
        cat.type = 1;
        G().GetCategories()->AddRecord(G().GetCategories()->UniqueID(), P("Alimentation"), cat, nullptr);
        // Account A files its two expenses under Alimentation.
        const ResID own = A->GetCategories()->UniqueID();
        A->GetCategories()->AddRecord(own, P("Alimentation"), cat, nullptr);
        for (UInt32 id : {A1, A2}) {
            Operation op;
            A->GetOperation(id, op);
            op.categorie = own;
            A->ModifyOperation(id, op);
        }
        ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Alimentation"), P("Courses"), true));
        courses = G().GetPostes()->IdByName(P("Courses"));
        loisirs = G().GetPostes()->UniqueID();
        Str255 name = {};
        P("Loisirs").CopyTo(name);
        G().GetPostes()->AddWithItems(loisirs, name, Poste(), CPArray_T<BudgetItem>(), nullptr);
        G().GetTotaux()->SetBudgetAmount(courses, 1, 2024, -100);
        G().GetTotaux()->SetBudgetAmount(courses, 2, 2024, -100);
        ZEBUserBudgetPrefs prefs;
        prefs.period.begin = CPMonthPeriod(1, 2024, 3, 2024).GetStart();
        prefs.period.end = CPMonthPeriod(1, 2024, 3, 2024).GetEnd();
        G().SetBudgetPrefs(prefs);
    }
    void TearDown() override
    {
        Settle();
        G1Group::TearDown();
    }
    static QWidget* Native(CPWindow* window)
    {
        return static_cast<CocoaWindowController_*>(window->GetController())->window();
    }
    static QWidget* WidgetOf(CPPane* pane)
    {
        auto* controller = dynamic_cast<CocoaViewController*>(pane->GetController());
        return controller ? controller->widget() : nullptr;
    }
};

TEST_F(BudgetWindowsTest, TheBudgetWindowShowsItsGridAndAppliesWhatIsTyped)
{
    auto budget = std::make_unique<ZEBUserBudget>(&G(), true);
    budget->SetUpWindow(nullptr);
    budget->SetShowAverage(true);
    ASSERT_NE(budget->GetWindow(), nullptr);
    QPointer<QWidget> native = Native(budget->GetWindow());
    ASSERT_TRUE(native);
    native->resize(1100, 420);
    native->show();
    Settle();
    EXPECT_EQ(native->windowTitle(), QString::fromUtf8("Famille (Budget)"));

    // A user selects Courses in March and types a formula into the entry field.
    ZEBUserBudgetTextField* entry = budget->GetEntryField();
    ASSERT_NE(entry, nullptr);
    CPTableView* view = budget->GetTableView();
    ASSERT_NE(view, nullptr);
    view->GetSelection()->SelectCell(3, 1, 0);
    Settle();
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(entry));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString());
    line->setFocus();
    QTest::keyClicks(line, QString::fromUtf8("-25*2"));
    QTest::keyClick(line, Qt::Key_Return);
    Settle();
    EXPECT_DOUBLE_EQ(G().GetTotaux()->GetBudgetAmount(courses, 3, 2024), -50);
    PosteExtraItem extra;
    ASSERT_TRUE(G().GetBudgetExtra(courses, 3, 2024, extra));
    EXPECT_EQ(PString(extra.formula).ToUTF8(), "-25*2");
    // Selecting January shows its amount in the field.
    view->GetSelection()->SelectCell(1, 1, 0);
    Settle();
    EXPECT_EQ(line->text(), QString::fromUtf8("-100,00"));

    view->FitAll();
    Settle();
    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_budget_window.png"));
    budget.reset();
    Settle();
}

TEST_F(BudgetWindowsTest, TheItemsListShowsColoursAndCategories)
{
    Poste header;
    CPArray_T<BudgetItem> months;
    G().GetPostes()->ReadWithItems(courses, header, months);
    header.colorID = 6;
    G().GetPostes()->WriteWithItems(courses, header, months);
    PString title = P("Postes budgétaires");
    Rect frame{100, 100, 420, 780};
    auto* window = new CPWindow(nullptr, 1, &title, 14, &frame);
    {
        auto* host = new CPContainerView(window, window, 1, 0, 0, 680, 320, kCPFlexibleWidth | kCPFlexibleHeight);
        ZEBUserPostesListe list(&G());
        ZEBUserPostesListView view(&G(), &list, window, host, 2, 0, 0, 680, 320, kCPFlexibleWidth | kCPFlexibleHeight);
        list.Activate(host);
        QPointer<QWidget> native = Native(window);
        ASSERT_TRUE(native);
        native->resize(680, 320);
        native->show();
        Settle();
        QImage shot = native->grab().toImage();
        EXPECT_TRUE(shot.save("/tmp/zeb_budget_items.png"));
        // The swatch of Courses is painted in the group's colour 6.
        CPRGBColor colour{};
        ASSERT_TRUE(G().GetColor(6, colour));
        const QColor want(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
        int near = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 250; x < 340 && x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (std::abs(c.red() - want.red()) < 30 && std::abs(c.green() - want.green()) < 30 &&
                    std::abs(c.blue() - want.blue()) < 30)
                    ++near;
            }
        EXPECT_GT(near, 100);
    }
    delete window;
    Settle();
}

} // namespace
