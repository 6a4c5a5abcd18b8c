// The window's bottom strip and its message bar follow the page shown, in the real
// application: for every page that shows a status or a message (its own, a report's
// cell detail "2 opérations", a search's count, the dates of the account's list once an
// edit leaves them unadjusted) and every other page shown after it, the status line and
// the message bar are exactly those the other page shows when it comes after the home
// page. The status line is read as the user reads it: the texts its views draw.
#include <algorithm>
#include <iostream>
#include <map>

#include <QClipboard>
#include <QLabel>

#include "modules/details/ZEBCompteDetail.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserEcheancierView.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "shell/ZEBMainWindowGroupeDetailDisplay.h"
#include "shell/ZEBMessageBar.h"
#include "tests/shell/PageWalkSupport.h"
#include "ui/views/CPWindowHeaderView.h"

using namespace pagewalk;

namespace {

class StatusLines : public PageWalk {
protected:
    QStringList faults;
    std::map<PageKey, QString> own;   // each page's status line after the home page
    std::map<PageKey, CPTableSelectionItem> cells;   // the report's cell showing a detail

    // The bottom strip's texts, left to right, and the message bar's.
    QString Status()
    {
        QApplication::processEvents();
        QWidget* strip = nullptr;
        for (QWidget* w : Main()->findChildren<QWidget*>())
            if (CocoaViewController* c = CocoaViewController::Of(w);
                c && dynamic_cast<CPWindowBottomView*>(c->cp_pane()))
                strip = w;
        std::vector<std::pair<int, std::string>> texts;
        for (QWidget* w : strip ? strip->findChildren<QWidget*>() : QList<QWidget*>()) {
            CocoaViewController* c = CocoaViewController::Of(w);
            if (!c || !w->isVisibleTo(strip) || !strip->isVisible())
                continue;
            const int x = w->mapTo(strip, QPoint(0, 0)).x();
            for (const std::string& t : PaneTexts(c->cp_pane(), w))
                texts.emplace_back(x, t);
        }
        std::stable_sort(texts.begin(), texts.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList line;
        for (auto& [x, t] : texts)
            if (!t.empty())
                line << QString::fromStdString(t);
        QString status = "strip [" + line.join(" · ") + "]";
        if (MainWindow()->IsMessageShown() && MainWindow()->GetMessageBar())
            status += " message [" + QString::fromStdString(MainWindow()->GetMessageBar()->GetText().ToUTF8()) + "]";
        return status;
    }

    void GoHome()
    {
        sweeper->Run("home", [&] { MainWindow()->SelectDocument(kZEBHomeDocument); });
        MainWindow()->DropKeptPages();
    }

    // What the page shows once the user has made it show what it can: a report's cell
    // with its detail, a search's operations, the dates message of the account's list.
    void Set(const PageKey& key)
    {
        ZEBMainWindowDisplay* display = MainWindow()->GetCurrentDisplay();
        if (auto* page = dynamic_cast<ZEBMainWindowGroupeDetailDisplay*>(display); page && page->GetDetail())
            page->GetDetail()->SearchWith(ZEBSelectionMask{});
        if (auto* page = dynamic_cast<ZEBMainWindowCompteDetailDisplay*>(display); page && page->GetDetail())
            page->GetDetail()->SearchWith(ZEBSelectionMask{});
        if (CPTableView* grid = Grid()) {
            // The cell found the first time, selected again.
            if (!cells.count(key) && SelectCellListing("Loyer"))
                grid->GetSelection()->GetItem(1, cells[key]);
            else if (cells.count(key)) {
                grid->GetSelection()->Clear();
                grid->GetSelection()->SelectCell(cells[key].column, cells[key].row, 0);
            }
        }
        if (key.page == kZEBAccountListPage) {
            // Adjusted dates checked (the message armed), then a pasted operation before
            // the last statement leaves them unadjusted.
            if (auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(display))
                list->CheckReconciliationDates();
            QApplication::clipboard()->setText(QString::fromUtf8("05/11/2026\t\tCinéma\t\t\t\t\t\t\t-12,50\r"));
            Accepting([&] { CocoaCommands::Run(14, MainWindow()->GetWindow()); });
        }
        QApplication::processEvents();
    }
    // The operation the paste made goes again (the fixture as it was).
    void Unset()
    {
        std::vector<UInt32> pasted;
        Operation op;
        UInt32 id = 0;
        for (bool more = courant->FirstOperation(op, id); more; more = courant->NextOperation(op, id))
            if (PString(op.libelle).ToUTF8() == "Cinéma")
                pasted.push_back(id);
        for (UInt32 gone : pasted)
            courant->DeleteOperation(gone);
    }
};

} // namespace

TEST_F(StatusLines, EveryPageShowsItsOwnStatusAndMessageAfterAnyOther)
{
    size_t pairs = 0;
    bool datesMessage = false, reportDetail = false;
    RunApplication([&] {
        const std::vector<PageKey> pages = Pages();
        // What each page shows once made to show what it can, then after the home page
        // (a report comes back on the cell it was left on).
        std::vector<PageKey> setters;
        for (const PageKey& key : pages) {
            GoHome();
            if (!Show(key))
                continue;
            Set(key);
            if (Status() != "strip []")
                setters.push_back(key);
            Unset();
        }
        for (const PageKey& key : pages) {
            GoHome();
            if (Show(key))
                own[key] = Status();
        }
        GoHome();
        for (const PageKey& from : setters)
            for (const PageKey& to : pages) {
                if (to == from || !own.count(to))
                    continue;
                Show(from);
                Set(from);
                const QString left = Status();
                // The paste taken away again: the other page shows the same figures.
                Unset();
                datesMessage = datesMessage || left.contains("pointage");
                reportDetail = reportDetail || (Grid() && left.contains(QString::fromUtf8("opération")));
                const bool shown = Show(to);
                const QString after = Status();
                if (!shown)
                    continue;
                ++pairs;
                if (after != own[to])
                    faults << Name(from) + " " + left + " → " + Name(to) + " shows " + after + ", its own is " +
                                  own[to];
            }
    });
    EXPECT_TRUE(datesMessage) << "the dates message was never shown";
    EXPECT_TRUE(reportDetail) << "no report's detail status was shown";
    EXPECT_GT(pairs, 500u);
    std::cerr << pairs << " pairs\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n" << faults.mid(0, 40).join("\n").toStdString();
}

// The dates message names its account and goes with its page: another group opened
// does not show it, nor does its button reach the page gone.
TEST_F(StatusLines, TheDatesMessageNamesItsAccountAndGoesWithItsPage)
{
    RunApplication([&] {
        const PageKey list{courantDoc, kZEBAccountListPage};
        ASSERT_TRUE(Show(list));
        Set(list);
        ASSERT_TRUE(MainWindow()->IsMessageShown());
        tour::Save(Main(), dir, "dates-message");
        EXPECT_EQ(MainWindow()->GetMessageBar()->GetText().ToUTF8(),
                  "Les dates de pointage du compte \u00AB\u00A0Compte courant\u00A0\u00BB ne sont pas ajustées, "
                  "voulez-vous les ajuster ?");
        ASSERT_TRUE(application->OpenGroupFile(Spec("Vide.zebgroupe")));
        QApplication::processEvents();
        ASSERT_TRUE(MainWindow()->SelectDocument(kZEBGroupDocument));
        QApplication::processEvents();
        tour::Save(Main(), dir, "dates-message-other-group");
        EXPECT_FALSE(MainWindow()->IsMessageShown()) << MainWindow()->GetMessageBar()->GetText().ToUTF8();
        EXPECT_EQ(Status(), "strip []");
    });
}

// A day of the accounts page's schedule holding more operations than its cell has
// lines for says how many more there are on its last line.
TEST_F(StatusLines, ADayOfTheScheduleSaysHowManyMoreItHolds)
{
    RunApplication([&] {
        for (int n = 1; n <= 7; ++n)
            Add(*courant, ("Échéance " + std::to_string(n)).c_str(), -100.0 * n, kOpPrevu, CPMakeDate(22, 12, 2026));
        ASSERT_TRUE(Show({kZEBGroupDocument, kZEBGroupAccountsPage}));
        ZEBUserEcheancierView* calendar = nullptr;
        QWidget* shown = nullptr;
        for (QWidget* w : Main()->findChildren<QWidget*>())
            if (auto* view = dynamic_cast<ZEBUserEcheancierView*>(CocoaViewController::PaneAt(w));
                view && w->isVisible()) {
                calendar = view;
                shown = w;
            }
        ASSERT_NE(calendar, nullptr) << "no schedule on the accounts page";
        QApplication::processEvents();
        tour::Save(Main(), dir, "schedule-more");
        const Rect frame{0, 0, SInt16(shown->height()), SInt16(shown->width())};
        Rect cell{};
        bool previous = false, next = false;
        ASSERT_TRUE(calendar->GetDayRect(frame, CPMakeDate(22, 12, 2026), cell, previous, next));
        TextsDrawn env;
        calendar->DrawDay(env, frame, cell, CPMakeDate(22, 12, 2026), previous, next);
        size_t items = 0;
        std::string more;
        for (const std::string& text : env.texts) {
            items += text.rfind("Échéance", 0) == 0;
            if (text.rfind("+\u00A0", 0) == 0)
                more = text;
        }
        ASSERT_LT(items, 7u) << "the cell holds every line: make it smaller";
        EXPECT_EQ(more, "+\u00A0" + std::to_string(7 - items) + " autres");
        // Pointed at, the last line names them.
        PString tip;
        Rect area{};
        SInt16 last = SInt16(cell.top + kZEBEcheancierFirstLine);
        while (last + kZEBEcheancierLineHeight < cell.bottom)
            last = SInt16(last + kZEBEcheancierLineHeight);
        EXPECT_TRUE(calendar->GetDayToolTip(Point{SInt16(last - 5), SInt16(cell.left + 8)}, CPMakeDate(22, 12, 2026),
                                            cell, tip, area));
        EXPECT_NE(tip.ToUTF8().find("Échéance 1"), std::string::npos) << tip.ToUTF8();
    });
}

// While a page asks what it needs as it opens (the group's "Détail" its criteria), the
// bottom strip shows that page's status alone, not the page left's over it.
TEST_F(StatusLines, APageAskingAsItOpensShowsItsOwnStatusMeanwhile)
{
    RunApplication([&] {
        ASSERT_TRUE(Show({courantDoc, kZEBAccountListPage}));
        ASSERT_NE(Status().indexOf("Total saisi"), -1) << Status().toStdString();
        QString meanwhile;
        QTimer watch;
        watch.setInterval(30);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || !meanwhile.isEmpty())
                return;
            meanwhile = Status();
            tour::Save(Main(), dir, "detail-asking");
            modal->close();
        });
        watch.start();
        MainWindow()->ShowGroupPage(kZEBGroupDetailPage);
        watch.stop();
        EXPECT_EQ(meanwhile.toStdString(), "strip [0 opération]");
        EXPECT_EQ(Status().toStdString(), "strip [0 opération]");
    });
}
