// The group's schedule page offscreen in the main window over a real group with one
// account: its strip (month navigator, export button, month text), its month calendar,
// its menu, its calendar export and the month and day it keeps in the history.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "cocoa/controls/CocoaSegmentedControlController.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

class SchedulePage : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeEcheancierDisplay::Register();
        services.SetNow(2014, 3, 10);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                            kZEBGroupSchedulePage})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    // A group of one account with two operations due in March 2014.
    void OpenFixture()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        app->Group()->GetAccounts().SetModuleFlag(1, kZEBEcheancierModuleNumber, true);
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
        for (const auto& [day, amount, label] :
             {std::tuple{12, -250.0, "Assurance habitation"}, std::tuple{25, 1800.0, "Salaire mars"}}) {
            Operation op;
            Operation::Init(op);
            op.date = CPMakeDate(SInt16(day), 3, 2014);
            op.mois = 3;
            op.montant = amount;
            op.status = kOpPrevu;
            PString(label).CopyTo(op.libelle);
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
    }
    ZEBMainWindowGroupeEcheancierDisplay* ShowSchedule()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        EXPECT_TRUE(Window()->RunCommand(2009));
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowGroupeEcheancierDisplay*>(Window()->GetCurrentDisplay());
    }
    static std::string StripText(ZEBMainWindowGroupeEcheancierDisplay& page)
    {
        Str255 text = {};
        page.GetMonthText()->GetText(text);
        return PString(text).ToUTF8();
    }
    QWidget* Native() { return NativeOf(Window()); }
    QStringList MenuTitles() { return BarTitles(Window()); }
};

TEST_F(SchedulePage, TheStripNavigatesTheMonthsAndTheMenuExports)
{
    OpenFixture();
    ZEBMainWindowGroupeEcheancierDisplay* page = ShowSchedule();
    ASSERT_NE(page, nullptr);
    QWidget* native = Native();
    native->resize(1100, 700);
    QTest::qWait(30);
    EXPECT_EQ(StripText(*page), "Mars 2014");
    ASSERT_NE(page->GetSchedule(), nullptr);
    int operations = 0;
    for (const ZEBUserEcheancierItem& item : page->GetSchedule()->GetItems())
        operations += item.type == 1;   // an operation (2: a balance alert)
    EXPECT_EQ(operations, 2);
    EXPECT_EQ(MenuTitles(), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe",
                                         QString::fromUtf8("Echéancier"), "ZEB Money"}))
        << MenuTitles().join(",").toStdString();
    // The strip: navigator and export button on the left, the month on the right.
    CPSegmentedControl* navigator = page->GetMonthNavigator();
    ASSERT_NE(navigator, nullptr);
    for (SInt16 s = 1; s <= 3; ++s)
        EXPECT_EQ(navigator->GetSegmentCommand(s), CPCommand(kEcheancierCmdPreviousMonth + s - 1)) << s;
    const auto frame = [](CPPane* pane) {
        Rect r{};
        pane->GetFrame(r);
        return r;
    };
    EXPECT_LT(frame(navigator).left, frame(page->GetExportButton()).left);
    EXPECT_GT(frame(page->GetMonthText()).left, 600);
    QImage shot = native->grab().toImage();
    EXPECT_TRUE(shot.save("/tmp/zeb_schedule_page.png"));

    // The user clicks the next month, then the previous one twice, then the present.
    auto* segments = dynamic_cast<CocoaSegmentedControlController*>(navigator->GetNSSegmentedControl());
    ASSERT_NE(segments, nullptr);
    QTest::mouseClick(segments->segment(2), Qt::LeftButton);
    EXPECT_EQ(StripText(*page), "Avril 2014");
    QTest::mouseClick(segments->segment(0), Qt::LeftButton);
    QTest::mouseClick(segments->segment(0), Qt::LeftButton);
    EXPECT_EQ(StripText(*page), "Février 2014");
    QTest::mouseClick(segments->segment(1), Qt::LeftButton);
    EXPECT_EQ(StripText(*page), "Mars 2014");

    // 4310 writes the schedule into the group's calendar.
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(kEcheancierCmdExport, enabled, marked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(Window()->RunCommand(kEcheancierCmdExport));
    const std::string content = CalendarText("Famille");
    EXPECT_NE(content.find("Assurance habitation"), std::string::npos);
    EXPECT_NE(content.find("X-ZEBID"), std::string::npos);
}

TEST_F(SchedulePage, LeavingAndComingBackKeepsTheMonthAndTheDay)
{
    OpenFixture();
    ZEBMainWindowGroupeEcheancierDisplay* page = ShowSchedule();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Window()->RunCommand(kEcheancierCmdNextMonth));
    page->GetCalendarView()->SetSelectedDay(CPMakeDate(17, 4, 2014));
    ASSERT_TRUE(Window()->RunCommand(2028));   // "Liste des comptes"
    ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    EXPECT_FALSE(MenuTitles().contains(QString::fromUtf8("Echéancier")));
    page = ShowSchedule();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(StripText(*page), "Avril 2014");
    EXPECT_TRUE(CPSameDate(page->GetCalendarView()->GetSelectedDay(), CPMakeDate(17, 4, 2014), false));
    EXPECT_EQ(CPGetMonth(page->GetCalendarView()->GetMonth()), 4);
}

TEST_F(SchedulePage, ThePageOutlivesItsModuleWhenTheGroupCloses)
{
    OpenFixture();
    ZEBMainWindowGroupeEcheancierDisplay* page = ShowSchedule();
    ASSERT_NE(page, nullptr);
    app->CloseGroup();
    QCoreApplication::processEvents();
    // The window went back to the home page; nothing was deleted twice.
    EXPECT_EQ(dynamic_cast<ZEBMainWindowGroupeEcheancierDisplay*>(Window()->GetCurrentDisplay()), nullptr);
}

} // namespace
