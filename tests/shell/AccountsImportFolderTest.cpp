// "Fichier › Import de comptes Money™, iBank™, QIF, ZEB PC…" on a folder of QIF files,
// in the running program offscreen, the assistant's window clicked through: one account
// per file, each with all its operations and its balance, named after its file without
// the ".qif"; a file the import refuses is named with why and leaves no account, the
// others and the group made all the same.
#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBUserNewComptesAssistantForm.h"
#include "cocoa/CocoaWindowController_.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A bank QIF of count operations; its total in hundredths.
std::string BankQIF(int seed, int count, long long& cents)
{
    std::string text = "!Type:Bank\r\n";
    cents = 0;
    for (int i = 0; i < count; ++i) {
        const long long amount = (i % 7 == 0 ? 1 : -1) * (100 + (seed * 7919 + i * 104729) % 250000);
        cents += amount;
        char record[160];
        std::snprintf(record, sizeof record, "D%02d/%02d/2026\r\nT%s%lld.%02lld\r\nPOpération %d-%d\r\n^\r\n",
                      1 + i % 28, 1 + i % 12, amount < 0 ? "-" : "", std::llabs(amount) / 100,
                      std::llabs(amount) % 100, seed, i);
        text += record;
    }
    return text;
}

// An amount in hundredths as the accounts page writes it: "-5 020 927,16".
std::string French(long long cents)
{
    std::string digits = std::to_string(std::llabs(cents) / 100);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), " ");
    char tail[8];
    std::snprintf(tail, sizeof tail, ",%02lld", std::llabs(cents) % 100);
    return (cents < 0 ? "-" : "") + digits + tail;
}

class AccountsImportFolder : public ShellTest {
protected:
    ZEBPageFactory::Registrations pages = ZEBPageFactory::Registered();

    void SetUp() override
    {
        services.SetNow(2026, 12, 20);
        ZEBInstallAssistants();
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        Start();
        ASSERT_TRUE(ShowMainWindow());
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBPageFactory::Restore(std::move(pages));
    }
    static QWidget* NativeOf(CPAssistantForm* form)
    {
        return static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    }
    static QWidget* NativeOf(ZEBMainWindow* window) { return ::NativeOf(window); }
    static QAbstractButton* ButtonOf(QWidget* window, const char* text)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && CocoaFromControlText(b->text()) == QString::fromUtf8(text))
                return b;
        return nullptr;
    }
    // The assistant from the menu, clicked through as the user: QIF files, the file
    // chosen in the open panel, the folder "Mes comptes" in Documents/Comptes; then says
    // runs before the last "Suite".
    void ImportFromMenu(const std::string& chosen, const std::function<void()>& says)
    {
        ASSERT_TRUE(Window()->SelectDocument(kZEBHomeDocument, true));
        QAction* item = MenuItemOf(Window(), "Fichier", "Import de comptes");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        Settle();
        CPWindow* head = CPWindow::GetModalHead();
        ASSERT_NE(head, nullptr);
        auto* form = dynamic_cast<ZEBUserImportComptesAssistantForm*>(head->GetOwner());
        ASSERT_NE(form, nullptr);
        QPointer<QWidget> native = NativeOf(form);
        native->show();
        for (int panel : {1, 2, 4}) {
            SCOPED_TRACE(panel);
            Settle();
            ASSERT_EQ(form->GetCurrentPanelNumber(), panel);
            QAbstractButton* next = ButtonOf(native, "Suite");
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(next->isEnabled());
            if (panel == 2)
                services.ExpectOpenFile(folder.Path(chosen));
            if (panel == 4) {
                native->grab().save("/tmp/zeb_accounts_import_folder_destination.png");
                says();
            }
            QTest::mouseClick(next, Qt::LeftButton);
        }
        Settle();
        services.VerifyAllConsumed();
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
    // The accounts page of the group: each account's name and final balance as shown.
    std::map<std::string, std::string> AccountsShown()
    {
        std::map<std::string, std::string> shown;
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        Settle();
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        if (!page)
            return shown;
        ZEBUserComptesListView* list = page->GetListView();
        for (SInt32 line = 1; line <= list->CountLines(); ++line) {
            list->PrepareLine(line);
            PString name, final;
            list->GetCellText(line, kComptesColName, name);
            list->GetCellText(line, kComptesColFinal, final);
            shown[name.ToUTF8()] = final.ToUTF8();
        }
        return shown;
    }
};

} // namespace

// Ten files of 2,000 operations, a file cut inside a record and one whose name no
// account can carry: ten whole accounts, the two others refused by name, the group made.
TEST_F(AccountsImportFolder, EveryFileOfTheFolderIsAWholeAccountOrItsRefusalIsNamed)
{
    fs::create_directories(folder.Path("Banques"));
    std::map<std::string, long long> totals;
    for (int f = 0; f < 10; ++f) {
        const std::string name = "big0" + std::to_string(f);
        folder.Write("Banques/" + name + ".qif", BankQIF(f, 2000, totals[name]));
    }
    long long ignored = 0;
    const std::string whole = BankQIF(99, 5, ignored);
    folder.Write("Banques/coupe.qif", whole.substr(0, whole.size() - 12));
    folder.Write("Banques/Épargne \u2713.qif", whole);   // no account name can hold the tick
    folder.Write("Banques/notes.txt", "pas un relevé");
    fs::create_directories(folder.Path("Banques/Anciens.qif"));

    ImportFromMenu("Banques/big03.qif", [&] {
        services.ExpectAlert("n'a pas été importé : son chemin dépasse 255 caractères ou contient des caractères non "
                             "pris en charge.");
        services.ExpectAlert("Le fichier « coupe.qif » n'a pas été importé : son relevé QIF est incomplet : le fichier "
                             "s'arrête au milieu d'une opération, avant sa fin « ^ ».");
    });

    const std::string made = "home/Documents/Comptes/Mes comptes";
    ASSERT_NE(app->Group(), nullptr);
    EXPECT_TRUE(app->Group()->IsFile(Spec(made + "/Mes comptes.zebgroupe")));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.Path(made)))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = {"Mes comptes.zebgroupe", "Mes comptes.zebgroupe.rsrc"};
    for (const auto& [name, cents] : totals) {
        expected.push_back(name + ".zebcompte");
        expected.push_back(name + ".zebcompte.rsrc");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);

    // Each account whole: its operations, and its balance on the accounts page.
    std::map<std::string, std::string> balances;
    for (const auto& [name, cents] : totals)
        balances[name] = French(cents);
    std::map<std::string, std::string> shown = AccountsShown();
    QTest::qWait(50);
    NativeOf(Window())->grab().save("/tmp/zeb_accounts_import_folder_accounts.png");
    shown.erase("Solde global");
    for (auto it = shown.begin(); it != shown.end();)
        it = balances.count(it->first) ? std::next(it) : shown.erase(it);   // type headings
    EXPECT_EQ(shown, balances);
    ASSERT_EQ(app->Group()->CountAccounts(), 10);
    for (SInt16 p = 1; p <= app->Group()->CountAccounts(); ++p) {
        auto* account = dynamic_cast<ZEBCompte*>(app->Group()->OpenAccount(p));
        ASSERT_NE(account, nullptr);
        Str255 name = {};
        account->GetName(name);
        SCOPED_TRACE(PString(name).ToUTF8());
        EXPECT_EQ(account->CountOperations(), 2000u);
    }
}
