// The budget page's strip (ZEBPageStrip) kept by its main window when the page goes and
// taken by the next budget page: in no view and bound to nothing while kept; taken, it
// is that page's strip as a fresh one would be (what the user sees, what it is bound to,
// where its commands go); never taken by a strip of another kind or other buttons.
#include <functional>
#include <sstream>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "cocoa/controls/CocoaControlController.h"
#include "cocoa/controls/CocoaPopUpButtonController.h"
#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "cocoa/views/CocoaNativeView.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "records/Devise.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/group/ZEBUserBudget.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBPageStrip.h"
#include "shell/ZEBReportStripStore.h"
#include "tests/shell/KeptStripSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// The strip's items as the framework reads them.
std::string CPLook(ZEBPageStrip& strip)
{
    std::ostringstream out;
    for (CPImageButton* button : strip.GetButtons())
        out << "button command=" << button->GetCommand() << " enabled=" << button->IsEnabled()
            << " checked=" << button->IsChecked() << "\n";
    ZEBPeriodSegmentedControl* period = strip.GetPeriodControl();
    WriteSegments(out, *period);
    Str255 text = {};
    strip.GetPeriodText()->GetText(text);
    out << "text=" << PString(text).ToUTF8() << "\n";
    ZEBDevisesPopUpButton* currency = strip.GetCurrencyPopUp();
    out << "currency=" << currency->GetValue() << " chosen=" << currency->GetChosenCurrency()
        << " enabled=" << currency->IsEnabled() << "\n";
    out << "fit enabled=" << strip.GetFitButton()->IsEnabled() << " checked=" << strip.GetFitButton()->IsChecked()
        << "\n";
    std::vector<CPPane*> items(strip.GetButtons().begin(), strip.GetButtons().end());
    items.insert(items.end(), {strip.GetPeriodControl(), strip.GetPeriodText(), strip.GetCurrencyPopUp(),
                               strip.GetFitButton()});
    for (CPPane* item : items)
        WritePlace(out, *item);
    return out.str();
}

std::vector<CPControl*> ItemsOf(ZEBPageStrip& strip)
{
    std::vector<CPControl*> items(strip.GetButtons().begin(), strip.GetButtons().end());
    items.insert(items.end(), {strip.GetPeriodControl(), strip.GetPeriodText(), strip.GetCurrencyPopUp(),
                               strip.GetFitButton()});
    return items;
}

class KeptPageStrip : public ShellTest {
protected:
    ResID courses = 0;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBRegisterListEditorPages();
        ZEBMainWindowGroupeBudgetDisplay::Register();
        ZEBMainWindowGroupeReportDisplay::Register();
        services.SetNow(2024, 7, 10);
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Joint.zebcompte"});
        ZEBUserPreferences* group = app->Group();
        ASSERT_NE(group, nullptr);
        for (SInt16 position : {1, 2}) {
            group->GetAccounts().SetModuleFlag(position, kZEBBudgetModuleNumber, true);
            group->GetAccounts().SetModuleFlag(position, kZEBBilanModuleNumber, true);
        }
        courses = group->GetPostes()->UniqueID();
        Str255 name = {};
        P("Courses").CopyTo(name);
        group->GetPostes()->AddWithItems(courses, name, Poste(), CPArray_T<BudgetItem>(), nullptr);
        for (SInt16 month = 1; month <= 6; ++month)
            group->GetTotaux()->SetBudgetAmount(courses, month, 2024, month == 1 ? -500 : -300);
        ZEBUserBudgetPrefs prefs;
        prefs.period.begin = CPMonthPeriod(1, 2024, 6, 2024).GetStart();
        prefs.period.end = CPMonthPeriod(1, 2024, 6, 2024).GetEnd();
        group->SetBudgetPrefs(prefs);
        AddDollar(*group);
        for (const char* file : {"Courant.zebcompte", "Joint.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(app->OpenAccountFile(Spec(file), account));
        }
        Window()->RebuildTree();
        // The strips of the pages the window drops, not of pages it keeps whole.
        Window()->SetMaxKeptPages(0);
        NativeOf(Window())->resize(1200, 760);
        Window()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeOf(Window())));
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowGroupeBudgetDisplay::Unregister();
        ZEBUnregisterListEditorPages();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        for (SInt32 page = kZEBGroupBilanPage; page <= kZEBGroupBilanCroisePage; ++page)
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    static void ShowAccounts(ZEBMainWindow& window)
    {
        ASSERT_TRUE(window.SelectDocument(kZEBGroupDocument, true));
        window.ShowPage(kZEBGroupAccountsPage);
        QCoreApplication::processEvents();
        ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(window.GetCurrentDisplay()), nullptr);
    }
    static ZEBMainWindowGroupeBudgetDisplay* ShowBudget(ZEBMainWindow& window)
    {
        window.ShowGroupPage(kZEBGroupBudgetPage);
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowGroupeBudgetDisplay*>(window.GetCurrentDisplay());
    }
    // Looks the strip must not keep: another segment, segments, buttons and the pop-up
    // disabled, buttons checked, another currency shown, another tool tip.
    static void LeaveTraces(ZEBPageStrip& strip)
    {
        strip.GetPeriodControl()->SelectSegment(1);
        strip.GetPeriodControl()->GetNSSegmentedControl()->setEnabledForSegment(false, 0);
        for (CPImageButton* button : strip.GetButtons()) {
            button->SetEnabled(false);
            button->SetChecked(1);
        }
        strip.GetButtons().front()->SetToolTip(P("Autre").Data());
        strip.GetCurrencyPopUp()->SetValue(2);
        strip.GetCurrencyPopUp()->SetEnabled(false);
        strip.GetFitButton()->SetEnabled(false);
        strip.GetFitButton()->SetChecked(1);
    }
    double Budget(SInt16 month) { return app->Group()->GetTotaux()->GetBudgetAmount(courses, month, 2024); }
};

TEST_F(KeptPageStrip, TheBudgetPageShownAgainTakesItsStripAsAFreshOneAndItsCommandsReachThatPage)
{
    ZEBMainWindow& window = *Window();
    ZEBMainWindowGroupeBudgetDisplay* first = ShowBudget(window);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(window.RunCommand(9114));
    LeaveTraces(first->GetPageStrip());
    CPViewToolbarView* strip = first->GetFrame().GetStrip();
    const std::vector<CPImageButton*> buttons = first->GetPageStrip().GetButtons();
    const std::vector<CPControl*> items = ItemsOf(first->GetPageStrip());
    ASSERT_EQ(buttons.size(), 6u);

    // Kept: in no view, hidden, bound to nothing, out of the window's controls.
    ShowAccounts(window);
    ZEBReportStripStore& store = window.GetReportStrips();
    ASSERT_TRUE(store.IsKept(strip));
    EXPECT_EQ(store.CountKept(ZEBReportStripStore::Kind::kPage), 1u);
    EXPECT_EQ(strip->GetParent(), nullptr);
    ASSERT_NE(WidgetOf(strip), nullptr);
    EXPECT_EQ(WidgetOf(strip)->parentWidget(), nullptr);
    EXPECT_FALSE(WidgetOf(strip)->isVisible());
    for (CPControl* control : items) {
        EXPECT_EQ(control->GetTarget(), nullptr);
        EXPECT_EQ(control->GetWindow(), nullptr);
        EXPECT_EQ(control->CountBroadcasters(), 0u);
    }
    EXPECT_EQ(static_cast<CPMainWindowPeriodStaticText*>(items[7])->GetPeriod(), nullptr);
    EXPECT_EQ(static_cast<ZEBDevisesPopUpButton*>(items[8])->GetGroup(), nullptr);
    // A currency added meanwhile is one of the next page's.
    Devise franc;
    Devise::Init(franc);
    franc.taux = 1.1;
    franc.base = 1;
    P("Franc suisse").CopyTo(franc.monnaie);
    P("CHF").CopyTo(franc.symbol);
    ZEBUserDevisesSet* currencies = app->Group()->GetDevises();
    PString code = P("CHF");
    currencies->AddRecord(currencies->UniqueID(), code, franc, nullptr);

    // Taken by the next budget page, at the strip's place, bound to it.
    ZEBMainWindowGroupeBudgetDisplay* page = ShowBudget(window);
    ASSERT_NE(page, nullptr);
    ZEBUserBudget* budget = page->GetBudget();
    ASSERT_NE(budget, nullptr);
    ZEBPageStrip& taken = page->GetPageStrip();
    ZEBMainWindowReportFrame& frame = page->GetFrame();
    EXPECT_EQ(ItemsOf(taken), items);
    EXPECT_EQ(store.CountKept(), 0u);
    ExpectStripPlaced(strip, frame);
    for (CPControl* control : {static_cast<CPControl*>(taken.GetPeriodControl()),
                               static_cast<CPControl*>(taken.GetCurrencyPopUp())})
        EXPECT_EQ(control->GetTarget(), page);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->GetTarget(), page) << i;
        // The note buttons follow the table, the copy buttons nothing.
        EXPECT_EQ(buttons[i]->IsListeningTo(frame.GetTableView()), i >= 4) << i;
        EXPECT_EQ(buttons[i]->CountBroadcasters(), i >= 4 ? 1u : 0u) << i;
    }
    EXPECT_EQ(taken.GetFitButton()->GetTarget(), frame.GetTableView());
    EXPECT_EQ(taken.GetPeriodText()->GetPeriod(), &budget->GetPeriod());
    EXPECT_EQ(taken.GetCurrencyPopUp()->GetGroup(), app->Group());

    // The same page in a window that never kept a strip.
    ZEBMainWindow* other = app->NewMainWindow();
    ASSERT_NE(other, nullptr);
    NativeOf(other)->resize(NativeOf(&window)->size());
    other->GetWindow()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeOf(other)));
    ShowAccounts(*other);
    ZEBMainWindowGroupeBudgetDisplay* fresh = ShowBudget(*other);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->GetFrame().GetStrip(), strip);
    QTest::qWait(50);
    CPControl::UpdateRoutedControls(window.GetWindow());
    CPControl::UpdateRoutedControls(other->GetWindow());
    EXPECT_EQ(CPLook(taken), CPLook(fresh->GetPageStrip()));
    EXPECT_EQ(Look(WidgetOf(strip)), Look(WidgetOf(fresh->GetFrame().GetStrip())));
    const QImage kept = WidgetOf(strip)->grab().toImage();
    const QImage made = WidgetOf(fresh->GetFrame().GetStrip())->grab().toImage();
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(kept, made);
    delete other;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Window(), &window);

    // What the user does on the strip acts on the page that took it.
    auto* periodPeer = dynamic_cast<CocoaSegmentedControlController*>(taken.GetPeriodControl()->GetNSSegmentedControl());
    ASSERT_NE(periodPeer, nullptr);
    QTest::mouseClick(periodPeer->segment(1), Qt::LeftButton);
    EXPECT_EQ(budget->CountMonths(), 3);
    Str255 text = {};
    taken.GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8(), CPMainWindowPeriodStaticText::PeriodText(budget->GetPeriod()).ToUTF8());
    auto* popUp = dynamic_cast<CocoaPopUpButtonController*>(taken.GetCurrencyPopUp()->GetNSPopUpButton());
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->comboBox()->count(), 3);
    popUp->comboBox()->setCurrentIndex(0);
    QTest::keyClick(popUp->comboBox(), Qt::Key_Down);
    EXPECT_EQ(budget->GetCurrency(), DeviseCode('USD '));
    // A copy button copies the selected month's amount over the next ones.
    std::vector<double> before;
    for (SInt16 month = 1; month <= 6; ++month)
        before.push_back(Budget(month));
    CPTableSelection* selection = frame.GetTableView()->GetSelection();
    selection->Clear();
    selection->SetItems({CPTableSelectionItem{1, 1}}, CPTableSelectionItem{1, 1});
    QCoreApplication::processEvents();
    CPControl::UpdateRoutedControls(window.GetWindow());
    auto* copyPeer = dynamic_cast<CocoaButtonController*>(buttons[3]->GetNSButton());
    ASSERT_NE(copyPeer, nullptr);
    ASSERT_TRUE(buttons[3]->IsEnabled());
    QTest::mouseClick(copyPeer->button(), Qt::LeftButton);
    std::vector<double> after;
    for (SInt16 month = 1; month <= 6; ++month)
        after.push_back(Budget(month));
    EXPECT_NE(after, before);
    auto* fitPeer = dynamic_cast<CocoaButtonController*>(taken.GetFitButton()->GetNSButton());
    ASSERT_NE(fitPeer, nullptr);
    QTest::mouseClick(fitPeer->button(), Qt::LeftButton);
    EXPECT_EQ(window.GetCurrentDisplay(), page);
}

// A strip is taken only by a strip of its kind and its buttons: the report pages leave
// the budget's strip kept, and the budget page the report strip.
TEST_F(KeptPageStrip, AStripIsTakenOnlyByAStripOfItsKindAndButtons)
{
    ZEBMainWindow& window = *Window();
    ZEBMainWindowGroupeBudgetDisplay* budget = ShowBudget(window);
    ASSERT_NE(budget, nullptr);
    CPViewToolbarView* budgetStrip = budget->GetFrame().GetStrip();
    window.ShowPage(kZEBGroupBilanPage);
    QCoreApplication::processEvents();
    auto* report = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(window.GetCurrentDisplay());
    ASSERT_NE(report, nullptr);
    ZEBReportStripStore& store = window.GetReportStrips();
    EXPECT_TRUE(store.IsKept(budgetStrip));
    EXPECT_NE(report->GetFrame().GetStrip(), budgetStrip);
    CPViewToolbarView* reportStrip = report->GetFrame().GetStrip();
    // Kept last, the report strip is not the budget page's.
    budget = ShowBudget(window);
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->GetFrame().GetStrip(), budgetStrip);
    EXPECT_TRUE(store.IsKept(reportStrip));
    EXPECT_EQ(store.CountKept(ZEBReportStripStore::Kind::kReport), 1u);
    EXPECT_EQ(store.CountKept(ZEBReportStripStore::Kind::kPage), 0u);
    ShowAccounts(window);
    ASSERT_EQ(store.CountKept(ZEBReportStripStore::Kind::kPage), 1u);
    // Other buttons (a portfolio page's) take none of them.
    EXPECT_FALSE(store.Take(ZEBReportStripStore::Kind::kPage, std::string("vtb_update_devises.tiff")).has_value());
    EXPECT_EQ(store.CountKept(), 2u);
    // The window closes cleanly with both kept.
    delete &window;
    Settle();
    EXPECT_EQ(app->CountMainWindows(), 0u);
}

} // namespace
