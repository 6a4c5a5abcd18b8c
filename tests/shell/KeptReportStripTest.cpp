// The report strip a report page leaves, kept by its main window for the next report
// page: in no view and bound to nothing while kept; taken by the next page, it is that
// page's strip as a fresh one would be (what the user sees, what it is bound to, where
// its commands go), and the window or the group closes cleanly with one kept.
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
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "records/Devise.h"
#include "reports/account/ZEBCompteReport.h"
#include "reports/group/ZEBUserBilan.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/ZEBUserReport.h"
#include "shell/ZEBMainWindowCompteBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeBilanDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBReportStripStore.h"
#include "tests/shell/ReportPagesSupport.h"
#include "tests/shell/KeptStripSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

// A report page: of the group, or of its first account.
struct PageRef {
    bool account;
    SInt32 page;
};

struct StripCase {
    const char* name;
    PageRef first, second;
};

std::ostream& operator<<(std::ostream& out, const StripCase& c) { return out << c.name; }

// A shown report page as the tests read it.
struct ShownReport {
    ZEBMainWindowReportFrame* frame = nullptr;
    ZEBMonthReport* report = nullptr;
    CPCommandHandler* target = nullptr;   // the strip's items' target
    std::function<DeviseCode()> currency;
};

// The strip's items as the framework reads them.
std::string CPLook(ZEBMainWindowReportFrame& frame)
{
    std::ostringstream out;
    for (CPSegmentedControl* control : {static_cast<CPSegmentedControl*>(frame.GetLinesControl()),
                                        static_cast<CPSegmentedControl*>(frame.GetPeriodControl())})
        WriteSegments(out, *control);
    Str255 text = {};
    frame.GetPeriodText()->GetText(text);
    out << "text=" << PString(text).ToUTF8() << "\n";
    ZEBDevisesPopUpButton* currency = frame.GetCurrencyPopUp();
    out << "currency=" << currency->GetValue() << " chosen=" << currency->GetChosenCurrency()
        << " enabled=" << currency->IsEnabled() << "\n";
    out << "fit enabled=" << frame.GetFitButton()->IsEnabled() << " checked=" << frame.GetFitButton()->IsChecked()
        << "\n";
    for (CPPane* item : {static_cast<CPPane*>(frame.GetLinesControl()), static_cast<CPPane*>(frame.GetPeriodControl()),
                         static_cast<CPPane*>(frame.GetPeriodText()), static_cast<CPPane*>(frame.GetCurrencyPopUp()),
                         static_cast<CPPane*>(frame.GetFitButton())})
        WritePlace(out, *item);
    return out.str();
}

class KeptReportStrip : public ReportPagesTest<ZEBMainWindowDisplay>, public testing::WithParamInterface<StripCase> {
protected:
    KeptReportStrip() : ReportPagesTest(kZEBGroupKind, kZEBGroupBilanPage, kZEBGroupBilanCroisePage) {}

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeReportDisplay::Register();
        ZEBMainWindowCompteBilanDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, kZEBCompteCategoriesPage, &StubAccountPage::Make);
        ZEBPageFactory::Register(kZEBAccountKind, kZEBCompteAllocationsPage, &StubAccountPage::Make);
        services.SetNow(2024, 3, 20);
    }
    void TearDown() override
    {
        ReportPagesTest::TearDown();
        for (SInt32 page = kZEBCompteBilanPage; page <= kZEBCompteBilanCroisePage; ++page)
            ZEBPageFactory::Unregister(kZEBAccountKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBCompteCategoriesPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBCompteAllocationsPage);
    }

    // The group of two accounts with the report records, its first account open and
    // filled, a second currency; the window at 1200 by 760.
    void OpenFixture()
    {
        ASSERT_NO_FATAL_FAILURE(StartReportGroup({kZEBBilanModuleNumber}));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
        FillReportAccount(*account);
        AddDollar(*app->Group());
        Window()->RebuildTree();
        ASSERT_TRUE(Window()->FindAccountTreeId(account, mAccountDocument));
        // The strips of the pages the window drops, not of pages it keeps whole.
        Window()->SetMaxKeptPages(0);
        NativeOf(Window())->resize(1200, 760);
        QTest::qWait(20);
    }

    void ShowAccounts(ZEBMainWindow& window)
    {
        ASSERT_TRUE(window.SelectDocument(kZEBGroupDocument, true));
        window.ShowPage(kZEBGroupAccountsPage);
        QCoreApplication::processEvents();
        ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(window.GetCurrentDisplay()), nullptr);
    }
    ShownReport ShowReport(ZEBMainWindow& window, PageRef page)
    {
        EXPECT_TRUE(window.SelectDocument(page.account ? mAccountDocument : kZEBGroupDocument, true));
        window.ShowPage(page.page);
        QCoreApplication::processEvents();
        return Current(window);
    }
    static ShownReport Current(ZEBMainWindow& window)
    {
        ShownReport shown;
        if (auto* group = dynamic_cast<ZEBMainWindowGroupeReportDisplay*>(window.GetCurrentDisplay())) {
            ZEBUserReport* report = group->GetReport();
            shown = {&group->GetFrame(), report, static_cast<CPWindowOwner*>(report),
                     [report] { return report->GetCurrency(); }};
        } else if (auto* account = dynamic_cast<ZEBMainWindowCompteBilanDisplay*>(window.GetCurrentDisplay())) {
            ZEBCompteReport* report = account->GetReport();
            shown = {&account->GetFrame(), report, static_cast<CPWindowOwner*>(report),
                     [report] { return report->GetCurrency(); }};
        }
        return shown;
    }
    // What the user left on the page: its own mode and length, and looks the strip
    // must not keep (another segment selected, segments and buttons disabled, another
    // currency shown).
    void LeaveTraces(ZEBMainWindow& window, ZEBMainWindowReportFrame& frame)
    {
        ASSERT_TRUE(window.RunCommand(9104));
        ASSERT_TRUE(window.RunCommand(9114));
        frame.GetLinesControl()->SelectSegment(2);
        frame.GetLinesControl()->GetNSSegmentedControl()->setEnabledForSegment(false, 3);
        frame.GetPeriodControl()->SelectSegment(1);
        frame.GetPeriodControl()->GetNSSegmentedControl()->setEnabledForSegment(false, 0);
        frame.GetCurrencyPopUp()->SetValue(2);
        frame.GetCurrencyPopUp()->SetEnabled(false);
        frame.GetFitButton()->SetEnabled(false);
        frame.GetFitButton()->SetChecked(1);
    }

    SInt32 mAccountDocument = 0;
};

const StripCase kCases[] = {
    {"CategoriesThenCross", {false, kZEBGroupBilanPage}, {false, kZEBGroupBilanCroisePage}},
    {"CrossThenAllocations", {false, kZEBGroupBilanCroisePage}, {false, kZEBGroupBilanAffectationsPage}},
    {"AllocationsThenExpenses", {false, kZEBGroupBilanAffectationsPage}, {false, kZEBGroupBilanDepensesPage}},
    {"GroupCategoriesThenAccountCategories", {false, kZEBGroupBilanPage}, {true, kZEBCompteBilanPage}},
    {"AccountCrossThenGroupCategories", {true, kZEBCompteBilanCroisePage}, {false, kZEBGroupBilanPage}},
};

INSTANTIATE_TEST_SUITE_P(Pages, KeptReportStrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

TEST_P(KeptReportStrip, TheNextPageTakesTheStripAsAFreshOneAndItsCommandsReachThatPage)
{
    const StripCase& c = GetParam();
    OpenFixture();
    ZEBMainWindow& window = *Window();
    ShownReport first = ShowReport(window, c.first);
    ASSERT_NE(first.frame, nullptr);
    LeaveTraces(window, *first.frame);
    CPViewToolbarView* strip = first.frame->GetStrip();
    ZEBBilanLinesSegmentedControl* lines = first.frame->GetLinesControl();
    ZEBPeriodSegmentedControl* period = first.frame->GetPeriodControl();
    CPMainWindowPeriodStaticText* periodText = first.frame->GetPeriodText();
    ZEBDevisesPopUpButton* currency = first.frame->GetCurrencyPopUp();
    CPImageButton* fit = first.frame->GetFitButton();

    // Kept: in no view, hidden, bound to nothing, out of the window's controls.
    ShowAccounts(window);
    ZEBReportStripStore& store = window.GetReportStrips();
    ASSERT_TRUE(store.IsKept(strip));
    EXPECT_EQ(store.CountKept(), 1u);
    EXPECT_EQ(strip->GetParent(), nullptr);
    ASSERT_NE(WidgetOf(strip), nullptr);
    EXPECT_EQ(WidgetOf(strip)->parentWidget(), nullptr);
    EXPECT_FALSE(WidgetOf(strip)->isVisible());
    for (CPControl* control : std::initializer_list<CPControl*>{lines, period, periodText, currency, fit}) {
        EXPECT_EQ(control->GetTarget(), nullptr);
        EXPECT_EQ(control->GetWindow(), nullptr);
        EXPECT_EQ(control->CountBroadcasters(), 0u);
    }
    EXPECT_EQ(periodText->GetPeriod(), nullptr);
    EXPECT_EQ(currency->GetGroup(), nullptr);

    // Taken by the next page, at the strip's place, bound to it.
    ShownReport second = ShowReport(window, c.second);
    ASSERT_NE(second.frame, nullptr);
    ASSERT_NE(second.report, nullptr);
    ZEBMainWindowReportFrame& frame = *second.frame;
    EXPECT_EQ(frame.GetLinesControl(), lines);
    EXPECT_EQ(frame.GetPeriodControl(), period);
    EXPECT_EQ(frame.GetPeriodText(), periodText);
    EXPECT_EQ(frame.GetCurrencyPopUp(), currency);
    EXPECT_EQ(frame.GetFitButton(), fit);
    EXPECT_EQ(store.CountKept(), 0u);
    ExpectStripPlaced(strip, frame);
    for (CPControl* control : std::initializer_list<CPControl*>{lines, period, currency})
        EXPECT_EQ(control->GetTarget(), second.target);
    EXPECT_EQ(fit->GetTarget(), frame.GetTableView());
    EXPECT_EQ(periodText->GetPeriod(), &second.report->GetPeriod());
    EXPECT_EQ(currency->GetGroup(), app->Group());

    // The same page in a window that never kept a strip.
    ZEBMainWindow* other = app->NewMainWindow();
    ASSERT_NE(other, nullptr);
    NativeOf(other)->resize(NativeOf(&window)->size());
    if (NativeOf(&window)->isVisible())
        other->GetWindow()->Show();
    QTest::qWait(20);
    ShowAccounts(*other);
    ShownReport fresh = ShowReport(*other, c.second);
    ASSERT_NE(fresh.frame, nullptr);
    ASSERT_NE(fresh.frame->GetStrip(), strip);
    QTest::qWait(50);
    EXPECT_EQ(CPLook(frame), CPLook(*fresh.frame));
    EXPECT_EQ(Look(WidgetOf(strip)), Look(WidgetOf(fresh.frame->GetStrip())));
    const QImage kept = WidgetOf(strip)->grab().toImage();
    const QImage made = WidgetOf(fresh.frame->GetStrip())->grab().toImage();
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(kept, made);
    EXPECT_EQ(fresh.target, fresh.frame->GetLinesControl()->GetTarget());
    delete other;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // What the user does on the strip acts on the page that took it.
    auto* linesPeer = dynamic_cast<CocoaSegmentedControlController*>(lines->GetNSSegmentedControl());
    ASSERT_NE(linesPeer, nullptr);
    QTest::mouseClick(linesPeer->segment(2), Qt::LeftButton);
    EXPECT_EQ(second.report->GetDisplayMode(), 3);
    EXPECT_EQ(lines->GetSelectedSegment(), 3);
    auto* periodPeer = dynamic_cast<CocoaSegmentedControlController*>(period->GetNSSegmentedControl());
    ASSERT_NE(periodPeer, nullptr);
    QTest::mouseClick(periodPeer->segment(1), Qt::LeftButton);
    EXPECT_EQ(second.report->CountMonths(), 3);
    Str255 text = {};
    periodText->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8(), CPMainWindowPeriodStaticText::PeriodText(second.report->GetPeriod()).ToUTF8());
    auto* popUp = dynamic_cast<CocoaPopUpButtonController*>(currency->GetNSPopUpButton());
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->comboBox()->count(), 2);
    popUp->comboBox()->setCurrentIndex(0);
    QTest::keyClick(popUp->comboBox(), Qt::Key_Down);
    EXPECT_EQ(second.currency(), DeviseCode('USD '));
    EXPECT_EQ(currency->GetChosenCurrency(), DeviseCode('USD '));
    auto* fitPeer = dynamic_cast<CocoaButtonController*>(fit->GetNSButton());
    ASSERT_NE(fitPeer, nullptr);
    ASSERT_NE(fitPeer->button(), nullptr);
    QTest::mouseClick(fitPeer->button(), Qt::LeftButton);
    EXPECT_EQ(Current(window).frame, &frame);
}

// A page goes straight to another: the new one is built first, so it takes a strip kept
// before; the window never keeps more than two.
TEST_F(KeptReportStrip, AWalkOverThePagesKeepsAtMostTwoStrips)
{
    OpenFixture();
    ZEBMainWindow& window = *Window();
    ShownReport a = ShowReport(window, {false, kZEBGroupBilanPage});
    ASSERT_NE(a.frame, nullptr);
    CPViewToolbarView* first = a.frame->GetStrip();
    window.ShowPage(kZEBGroupBilanCroisePage);
    ShownReport b = Current(window);
    ASSERT_NE(b.frame, nullptr);
    CPViewToolbarView* second = b.frame->GetStrip();
    EXPECT_NE(second, first);
    EXPECT_TRUE(window.GetReportStrips().IsKept(first));
    window.ShowPage(kZEBGroupBilanAffectationsPage);
    ShownReport c = Current(window);
    ASSERT_NE(c.frame, nullptr);
    EXPECT_EQ(c.frame->GetStrip(), first);
    EXPECT_TRUE(window.GetReportStrips().IsKept(second));
    for (SInt32 page : {kZEBGroupBilanDepensesPage, kZEBGroupBilanRecettesPage, kZEBGroupAccountsPage,
                        kZEBGroupBilanEpargnePage, kZEBGroupBilanPage, kZEBGroupAccountsPage}) {
        window.ShowPage(page);
        QCoreApplication::processEvents();
        EXPECT_LE(window.GetReportStrips().CountKept(), ZEBReportStripStore::kMostKept);
    }
    EXPECT_EQ(window.GetReportStrips().CountKept(), 2u);
}

// With a strip kept the group closes (the window shows home) and the window goes; the
// kept strips go with the window, before its views.
TEST_F(KeptReportStrip, TheGroupAndTheWindowCloseWithAStripKept)
{
    OpenFixture();
    ZEBMainWindow* window = Window();
    ShownReport a = ShowReport(*window, {false, kZEBGroupBilanPage});
    ASSERT_NE(a.frame, nullptr);
    ZEBDevisesPopUpButton* currency = a.frame->GetCurrencyPopUp();
    ShowAccounts(*window);
    ASSERT_EQ(window->GetReportStrips().CountKept(), 1u);
    app->CloseGroup();
    Settle();
    EXPECT_EQ(app->Group(), nullptr);
    EXPECT_EQ(currency->GetGroup(), nullptr);
    EXPECT_EQ(currency->GetChosenCurrency(), DeviseCode(0));
    CPControl::UpdateRoutedControls(window->GetWindow());
    // The group again: its page takes the strip kept over the other group.
    ASSERT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe")));
    window->RebuildTree();
    ShownReport again = ShowReport(*window, {false, kZEBGroupBilanCroisePage});
    ASSERT_NE(again.frame, nullptr);
    EXPECT_EQ(again.frame->GetCurrencyPopUp(), currency);
    EXPECT_EQ(currency->GetGroup(), app->Group());
    window->ShowPage(kZEBGroupBilanPage);
    ShowAccounts(*window);
    ASSERT_EQ(window->GetReportStrips().CountKept(), 2u);
    delete window;
    Settle();
    EXPECT_EQ(app->CountMainWindows(), 0u);
}

} // namespace
