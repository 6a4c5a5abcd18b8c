// The pages the main window replaces while the user's own click, key or command still
// runs in them, in the started program: every line of the accounts page double-clicked
// and every item of every contextual menu there run with an account open, the recent
// documents of the home page and "Voir dans la Liste" of the detail page. Each call
// ends with the window on a page, what was asked for done, and no page left behind.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

#include "account/sets/ZEBSelectionMaskDialog.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaMenuController.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/views/CocoaNativeView.h"
#include "core/CPDate.h"
#include "core/CPEntryScope.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "modules/details/ZEBCompteDetail.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteDetailDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowPages.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TourSupport.h"
#include "ui/controls/CPButton.h"

namespace {

const QString kDir = "/tmp/zeb-pages-replaced";

// The accounts of the group, by position: two cheque accounts, a savings account and
// an investment account, so that the page shows three type headings.
struct FixtureAccount {
    const char* file;
    UInt8 type;
};
constexpr FixtureAccount kAccounts[] = {
    {"Courant.zebcompte", 1}, {"Joint.zebcompte", 1}, {"Livret.zebcompte", 2}, {"PEA.zebcompte", 3}};
constexpr SInt16 kCourant = 1;

class PagesReplaced : public ShellTest {
protected:
    ZEBCocoaApplication* application = nullptr;
    std::vector<tour::Seen> seen;
    std::unique_ptr<tour::ModalSweeper> sweeper;

    ZEBMainWindow* MainWindow() { return application->GetMainWindow(1); }
    QMainWindow* Main() { return qobject_cast<QMainWindow*>(NativeOf(MainWindow())); }
    ZEBUserPreferences& G() { return *application->Group(); }

    void MakeFixture()
    {
        ASSERT_TRUE(application->OpenGroupFile(Spec("Famille.zebgroupe")));
        for (const FixtureAccount& made : kAccounts) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(application->CreateAccountFile(Spec(made.file), false, false, account));
            account->SetAccountType(made.type);
            if (made.type == 1) {
                Operation op = MakeOperation("Loyer", -750.0, kOpEngage, CPMakeDate(5, 3, 2026));
                UInt32 id = 0;
                account->AddOperation(op, id);
            }
            // Summed up in the group's entry while it is open: its type with it.
            ASSERT_GT(G().GetAccounts().AddAccount(Spec(made.file), 0), 0);
            application->CloseAccount(account);
        }
        MainWindow()->RebuildTree();
        ASSERT_TRUE(application->OpenDocument(Spec(kAccounts[0].file)));
    }

    // Courant open alone, the accounts page shown, the window active.
    void Reset()
    {
        for (UInt32 i = application->CountOpenAccounts(); i >= 1; --i) {
            ZEBCompte* account = application->GetOpenAccount(i);
            if (account && !IsAccount(account, kCourant))
                application->CloseAccount(account);
        }
        if (!IsOpen(kCourant)) {
            ASSERT_TRUE(application->OpenDocument(Spec(kAccounts[0].file)));
        }
        ASSERT_TRUE(MainWindow()->SelectDocument(kZEBGroupDocument, true));
        ASSERT_NE(Page(), nullptr);
        QApplication::setActiveWindow(Main());
        Main()->activateWindow();
        Settle();
    }
    bool IsAccount(ZEBCompte* account, SInt16 position)
    {
        CPFileSpec file{};
        account->GetFileSpec(file);
        return CPEqualFileSpecs(file, Spec(kAccounts[position - 1].file));
    }
    bool IsOpen(SInt16 position)
    {
        ZEBGroupAccount* account = nullptr;
        return G().GetAccounts().FindOpenAccount(position, account, false) && account;
    }
    std::set<SInt16> OpenPositions()
    {
        std::set<SInt16> open;
        for (SInt16 p = 1; p <= SInt16(std::size(kAccounts)); ++p)
            if (IsOpen(p))
                open.insert(p);
        return open;
    }
    ZEBMainWindowGroupeComptesDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(MainWindow()->GetCurrentDisplay());
    }
    CocoaNSTableView* Table()
    {
        auto* controller = dynamic_cast<CocoaListViewController*>(Page()->GetListView()->GetListController());
        return controller ? controller->table() : nullptr;
    }
    QPoint NameCell(int row)
    {
        CocoaNSTableView* table = Table();
        return table->visualRect(table->model()->index(row, 0)).center();
    }
    // The page's lines: their names, the positions of the accounts they stand for.
    struct Line {
        std::string name;
        std::set<SInt16> positions;
        bool account = false;
    };
    std::vector<Line> Lines()
    {
        std::vector<Line> lines;
        ZEBUserComptesListView* list = Page()->GetListView();
        ZEBUserComptes& module = *Page()->GetModule();
        for (SInt32 line = 1; line <= list->CountLines(); ++line) {
            list->PrepareLine(line);
            PString text;
            list->GetCellText(line, kComptesColName, text);
            Line shown{text.ToUTF8(), {}, false};
            const ZEBUserComptesItem item = module.GetItems().GetItem(UInt32(line));
            SInt16 position = 0;
            if (item.compteId != 0 && G().GetAccountPosition(item.compteId, position)) {
                shown.positions.insert(position);
                shown.account = true;
            } else {
                for (SInt16 p : module.GroupPositions(UInt32(line)))
                    shown.positions.insert(p);
            }
            lines.push_back(shown);
        }
        return lines;
    }
    // What a call left: the call ended and nothing it replaced still waits.
    void ExpectSettled(const std::string& what)
    {
        Settle();
        EXPECT_FALSE(CPEntryScope::IsActive()) << what;
        EXPECT_EQ(CPEntryScope::CountWaiting(), 0u) << what;
        EXPECT_EQ(MainWindow()->CountLeftPages(), 0u) << what;
        EXPECT_NE(MainWindow()->GetCurrentDisplay(), nullptr) << what;
    }

    void RunApplication(const std::function<void()>& body)
    {
        ZEBApplicationOptions options;
        options.preferencesPath = PreferencesPath();
        RunInShownApplication(
            options, application, 1100, 600,
            [&] {
                MakeFixture();
                sweeper = std::make_unique<tour::ModalSweeper>(kDir, seen);
                body();
            },
            [&] { sweeper.reset(); });
        CocoaMenuController::SetChooser(nullptr);
    }
};

TEST_F(PagesReplaced, EveryLineOfTheAccountsPageDoubleClickedWithAnAccountOpen)
{
    RunApplication([&] {
        Reset();
        const auto lines = Lines();
        // Three headings, four accounts and the global balance.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines.front().name, "Comptes chèque");
        EXPECT_EQ(lines.back().positions.size(), std::size(kAccounts));
        tour::Save(Main(), kDir, "accounts-page");
        for (size_t row = 0; row < lines.size(); ++row) {
            Reset();
            const auto& [name, positions, account] = lines[row];
            Page()->GetListView()->SelectOneLine(SInt32(row));
            sweeper->Run(QString::fromStdString(name),
                         [&] { QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, NameCell(int(row))); });
            ExpectSettled(name);
            // Every account of the line is open, Courant still.
            std::set<SInt16> wanted = positions;
            wanted.insert(kCourant);
            EXPECT_EQ(OpenPositions(), wanted) << name;
            // An account's line shows it; a line holding the open account shows that one.
            SInt32 shown = kZEBGroupDocument;
            if (account)
                shown = kZEBFirstGroupAccount + *positions.begin();
            else if (positions.count(kCourant))
                shown = kZEBFirstGroupAccount + kCourant;
            EXPECT_EQ(MainWindow()->GetSelectedDocument(), shown) << name;
            tour::Save(Main(), kDir, QString("double-click-%1").arg(row));
        }
    });
}

TEST_F(PagesReplaced, EveryItemOfEveryContextualMenuOfTheAccountsPageWithAnAccountOpen)
{
    RunApplication([&] {
        Reset();
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 8u);
        std::map<std::string, int> ran;
        for (size_t row = 0; row < lines.size(); ++row) {
            const auto& [name, positions, account] = lines[row];
            // The menu as the line offers it.
            Reset();
            std::vector<QString> items;
            CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
                for (QAction* a : menu.actions())
                    items.push_back(a->isSeparator() ? QString() : CocoaFromControlText(a->text()));
                return nullptr;
            });
            QTest::mouseClick(Table()->viewport(), Qt::RightButton, {}, NameCell(int(row)));
            Settle();
            ASSERT_FALSE(items.empty()) << name;
            for (size_t index = 0; index < items.size(); ++index) {
                const QString item = items[index];
                // Separators, and the file manager the program would start.
                if (item.isEmpty() || item == QStringLiteral("Montrer le fichier"))
                    continue;
                Reset();
                const size_t accountsBefore = size_t(G().GetAccounts().CountAccounts());
                CocoaMenuController::SetChooser([index](QMenu& menu) -> QAction* {
                    return int(index) < menu.actions().size() ? menu.actions()[int(index)] : nullptr;
                });
                const std::string what = name + " / " + item.toStdString();
                sweeper->Run(QString::fromStdString(what),
                             [&] { QTest::mouseClick(Table()->viewport(), Qt::RightButton, {}, NameCell(int(row))); });
                ExpectSettled(what);
                ++ran[item.toStdString()];
                std::set<SInt16> wanted = positions;
                wanted.insert(kCourant);
                if (item == QStringLiteral("Ouvrir...") || item == QStringLiteral("Réparer")) {
                    EXPECT_EQ(OpenPositions(), wanted) << what;
                } else if (item == QStringLiteral("Fermer")) {
                    EXPECT_EQ(OpenPositions().count(*positions.begin()), 0u) << what;
                } else {
                    // The dialogs and the question were cancelled: nothing changed.
                    EXPECT_EQ(OpenPositions(), std::set<SInt16>{kCourant}) << what;
                    EXPECT_EQ(size_t(G().GetAccounts().CountAccounts()), accountsBefore) << what;
                }
            }
        }
        // Every heading, the global balance and every closed account offer "Ouvrir...";
        // the open account "Fermer".
        EXPECT_EQ(ran["Ouvrir..."], 7);
        EXPECT_EQ(ran["Fermer"], 1);
        EXPECT_EQ(ran["Réparer"], 3);
        EXPECT_EQ(ran["Informations…"], 4);
        EXPECT_EQ(ran["Retirer du groupe"], 4);
    });
}

TEST_F(PagesReplaced, TheHomePagesRecentDocumentsAndTheDetailsShowInList)
{
    RunApplication([&] {
        // The recent documents, each from the home page that its click replaces.
        MainWindow()->SelectDocument(kZEBHomeDocument, true);
        auto* home = dynamic_cast<ZEBMainWindowHomeDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(home, nullptr);
        const size_t count = home->GetRecentButtons().size();
        ASSERT_GE(count, 1u);
        for (size_t i = 0; i < count; ++i) {
            MainWindow()->SelectDocument(kZEBHomeDocument, true);
            home = dynamic_cast<ZEBMainWindowHomeDisplay*>(MainWindow()->GetCurrentDisplay());
            ASSERT_NE(home, nullptr);
            auto* view = static_cast<CocoaNativeView*>(home->GetRecentButtons()[i]->GetView());
            ASSERT_NE(view, nullptr);
            sweeper->Run("recent", [&] { QTest::mouseClick(view->widget(), Qt::LeftButton); });
            ExpectSettled("recent " + std::to_string(i));
            EXPECT_NE(MainWindow()->GetSelectedDocument(), kZEBHomeDocument) << i;
        }

        // "Voir dans la Liste" from the menu bar: the detail page gives way to the list.
        Reset();
        const ZEBSelectionMaskEditor installed = ZEBGetSelectionMaskDialog();
        ZEBGetSelectionMaskDialog() = [](ZEBCompte*, StringPtr, ZEBSelectionMask& mask, SInt16) {
            PString::FromUTF8("Loyer").CopyTo(mask.libelle);
            mask.libelleMode = 4;
            return true;
        };
        ASSERT_TRUE(MainWindow()->SelectDocument(kZEBFirstGroupAccount + kCourant));
        MainWindow()->ShowPage(kZEBAccountDetailPage);
        ZEBGetSelectionMaskDialog() = installed;
        auto* detail = dynamic_cast<ZEBMainWindowCompteDetailDisplay*>(MainWindow()->GetCurrentDisplay());
        ASSERT_NE(detail, nullptr);
        ASSERT_EQ(detail->GetDetail()->GetItems().size(), 1u);
        detail->GetDetail()->GetListView()->SelectOneLine(0);
        Settle();
        sweeper->Run("show-in-list",
                     [&] { EXPECT_TRUE(CocoaCommands::Run(kZEBDetailShowInListCommand, MainWindow()->GetWindow())); });
        ExpectSettled("show in list");
        EXPECT_EQ(MainWindow()->GetCurrentPage(), kZEBAccountListPage);
    });
}

} // namespace
