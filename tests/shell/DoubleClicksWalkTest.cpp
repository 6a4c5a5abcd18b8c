// A double click on a line of every list of every page, sent to the list's table as the
// user's mouse sends it, in the real application: each list promises what the double
// click opens (the operation's dialog, the record's editor, the account's page, the
// operation of a bank line selected below it), and every list met must keep its promise.
// The lists below a page show up as the user makes them come: a report's cell
// selected (its detail), a search run (the detail pages), the simulations shown (the
// account's cash flow). An empty list of a page is filled by its "Nouveau" first.
#include <iostream>
#include <map>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "modules/details/ZEBCompteDetail.h"
#include "reports/account/ZEBCompteTresor.h"
#include "reports/details/ZEBUserDetail.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "shell/ZEBMainWindowCompteTresoDisplay.h"
#include "shell/ZEBMainWindowGroupeDetailDisplay.h"
#include "tests/shell/PageWalkSupport.h"
#include "ui/dataviewer/CPDataViewer.h"
#include "ui/dataviewer/CPDataViewerViews.h"

using namespace pagewalk;

namespace {

// What a double click on a line of a list promises.
struct Promise {
    const char* list;     // the list's class
    const char* line;     // the line: the first whose cells hold this text ("": the first)
    const char* window;   // the window it opens ("": none; "#n": the dialog of description n)
    SInt32 page;          // the page it shows (0: the same)
    const char* selects;  // the text of the line it selects in another list ("": none)
};

const Promise kPromises[] = {
    {"ZEBCompteListView", "Loyer", "Modification d'opération", 0, ""},
    {"ZEBInternetOpListView", "Loyer", "Modification d'opération", 0, ""},
    {"ZEBInternetDataListView", "PRLV LOYER", "", 0, "Loyer"},
    {"ZEBCompteDetailListView", "Loyer", "Modification d'opération", 0, ""},
    {"ZEBUserDetailListView", "Loyer", "Modification d'opération", 0, ""},
    {"ZEBUserComptesListView", "Compte courant", "", kZEBAccountListPage, ""},
    {"ZEBCompteTresorSimuListView", "Voiture", "#1205", 0, ""},   // the simulation's dialog
};
// A list of records (a settings page's) promises their editor: the window "Modifier…"
// opens on the same line.
const Promise kRecordsPromise = {"record list", "", "=951", 0, ""};

class DoubleClicks : public PageWalk {
protected:
    QStringList faults, checked;

    static const Promise* PromiseOf(const ShownList& shown)
    {
        for (const Promise& p : kPromises)
            if (shown.kind == p.list)
                return &p;
        return dynamic_cast<CPDataViewerListView*>(shown.list) ? &kRecordsPromise : nullptr;
    }

    // What the page lets come below it, as the user makes it come.
    void Reveal(const PageKey& key)
    {
        ZEBMainWindowDisplay* display = MainWindow()->GetCurrentDisplay();
        if (auto* page = dynamic_cast<ZEBMainWindowGroupeDetailDisplay*>(display); page && page->GetDetail())
            page->GetDetail()->SearchWith(ZEBSelectionMask{});
        if (auto* page = dynamic_cast<ZEBMainWindowCompteDetailDisplay*>(display); page && page->GetDetail())
            page->GetDetail()->SearchWith(ZEBSelectionMask{});
        if (key.page == kZEBAccountTresorPage)
            CocoaCommands::Run(kCTresorCmdSimulations, MainWindow()->GetWindow());
        if (Grid())
            SelectCellListing("Loyer");
        QApplication::processEvents();
    }

    // The line of the list to double-click: the first holding the text (0-based); -1
    // when none.
    static int LineHolding(const ShownList& shown, const std::string& text)
    {
        for (SInt32 line = 1; line <= shown.list->CountLines(); ++line)
            if (text.empty() || LineText(*shown.list, line).find(text) != std::string::npos)
                return int(line - 1);
        return -1;
    }
    // The table's column showing that text on the line (the first otherwise).
    static int ColumnHolding(const ShownList& shown, int row, const std::string& text)
    {
        QAbstractItemModel* model = shown.table->model();
        for (int column = 0; column < model->columnCount() && !text.empty(); ++column) {
            const auto id = CPListHeaderColumnID(
                model->headerData(column, Qt::Horizontal, CocoaListModel::kColumnIdRole).toInt());
            PString cell;
            shown.list->PrepareLine(row + 1);
            shown.list->GetCellText(row + 1, id, cell);
            if (cell.ToUTF8().find(text) != std::string::npos)
                return column;
        }
        return 0;
    }

    void WalkPage(const PageKey& key)
    {
        if (!Show(key))
            return;
        Reveal(key);
        const std::vector<ShownList> lists = Lists();
        for (size_t n = 0; n < lists.size(); ++n) {
            if (n > 0) {
                Show(key);
                Reveal(key);
            }
            std::vector<ShownList> now = Lists();
            if (n >= now.size())
                break;
            ShownList shown = now[n];
            const QString name = Name(key) + " " + QString::fromStdString(shown.kind);
            // An empty record list: a record added as the user adds one.
            if (auto* records = dynamic_cast<CPDataViewerListView*>(shown.list); records && records->CountLines() == 0) {
                const QStringList accepted = Accepting([&] { records->GetViewer()->TryCommand(kCPDataViewerNew); });
                if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE"))
                    std::cerr << "new " << name.toStdString() << ": " << accepted.join(" | ").toStdString() << std::endl;
                QApplication::processEvents();
            }
            const Promise* promise = PromiseOf(shown);
            const int row = LineHolding(shown, promise ? promise->line : "");
            if (qEnvironmentVariableIsSet("ZEB_WALK_TRACE"))
                std::cerr << "list " << name.toStdString() << " lines " << shown.list->CountLines() << " at "
                          << row << (row >= 0 ? " " + LineText(*shown.list, row + 1) : "") << std::endl;
            if (!promise) {
                if (row >= 0) {
                    const int column = ColumnHolding(shown, row, "");
                    const QRect cell = shown.table->visualRect(shown.table->model()->index(row, column));
                    QPointer<QTableView> table = shown.table;
                    const QStringList windows = Windows(Name(key) + "-dclick-" + QString::number(n), [&] {
                        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                        QApplication::processEvents();
                    });
                    std::cerr << "  unknown gives [" << windows.join(" | ").toStdString() << "] on "
                              << MainWindow()->GetCurrentPage() << std::endl;
                }
                faults << name + ": a list whose double click promises nothing known";
                continue;
            }
            if (row < 0) {
                faults << name + ": no line \"" + promise->line + "\" to double-click";
                continue;
            }
            checked << name;
            // The other lists' selections, cleared: what the double click selects shows.
            for (const ShownList& other : now)
                if (other.list != shown.list)
                    other.list->SelectAllLines(false);
            const int column = ColumnHolding(shown, row, promise->line);
            const QRect cell = shown.table->visualRect(shown.table->model()->index(row, column));
            QPointer<QTableView> table = shown.table;
            const SInt32 documentBefore = MainWindow()->GetSelectedDocument();
            const QStringList windows = Windows(Name(key) + "-dclick-" + QString::number(n), [&] {
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                QApplication::processEvents();
            });
            const SInt32 pageAfter = MainWindow()->GetCurrentPage();
            QString got = "[" + windows.join(" | ") + "] on page " + QString::number(pageAfter);
            QString expected = QString::fromUtf8(promise->window);
            if (expected.startsWith("#"))
                if (const CPDialogDescription* dialog = CPGetDialogDescription(expected.mid(1).toInt()))
                    expected = QString::fromStdString(dialog->title);
            if (expected == "=951") {
                // The same line selected alone, then "Modifier…" from the menus.
                Show(key);
                Reveal(key);
                for (const ShownList& again : Lists())
                    if (again.kind == shown.kind) {
                        again.list->SelectAllLines(false);
                        again.list->SelectLine(row, true);
                    }
                const QStringList edited = Windows(Name(key) + "-modifier-" + QString::number(n), [&] {
                    CocoaCommands::Run(951, MainWindow()->GetWindow());
                });
                expected = edited.isEmpty() ? QString("(\"Modifier…\" opens nothing)") : edited.first();
            }
            bool kept = windows.contains(expected) || (expected.isEmpty() && windows.isEmpty());
            if (promise->page != 0)
                kept = kept && pageAfter == promise->page && MainWindow()->GetSelectedDocument() != documentBefore;
            else
                kept = kept && pageAfter == key.page;
            if (*promise->selects) {
                bool selected = false;
                for (const ShownList& other : Lists()) {
                    SInt32 line = 0;
                    if (other.list != shown.list && other.list->GetFirstSelected(line)) {
                        got += " selecting " + QString::fromStdString(LineText(*other.list, line + 1));
                        selected = selected || LineText(*other.list, line + 1).find(promise->selects) != std::string::npos;
                    }
                }
                kept = kept && selected;
            }
            if (!kept)
                faults << name + ": a double click on \"" + promise->line + "\" gives " + got;
        }
    }
};

} // namespace

TEST_F(DoubleClicks, EveryListOfEveryPageOpensWhatItsDoubleClickPromises)
{
    RunApplication([&] {
        for (const PageKey& key : Pages())
            WalkPage(key);
    });
    EXPECT_GE(checked.size(), 12) << checked.join("\n").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}
