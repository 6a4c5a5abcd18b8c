// The program on a real X desktop (Xvfb and openbox), driven by keys and clicks sent
// through XTEST as a user's arrive: after a chooser closes, every key typed reaches the
// operation dialog, and the first click there is taken. The group and its account are
// made beforehand with the program's own classes; the labels are read back from the
// account file once the program has quit.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "account/actions/ZEBOperationEntry.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "dialogs/CPDialog.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBEditorsInstall.h"
#include "cocoa/views/CocoaListViewController.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/xdesktop/XDesktop.h"

using namespace std::chrono_literals;

namespace {

// Under CI a desktop that cannot start fails; elsewhere the test is skipped.
bool InCI()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// Items of the operation dialog.
constexpr SInt16 kOK = 1, kCancel = 2;

class ChooserKeysOnX : public ShellTest {
protected:
    xdesktop::Desktop desktop;
    xdesktop::Child program;
    unsigned long mainWindow = 0;
    // The centres of the dialog's items in its client area, as the program lays them out
    // for a new operation of this account.
    std::map<SInt16, QPoint> centres;
    // Outside CI, why the desktop could not be had.
    std::string skipReason;

    void TearDown() override
    {
        program.Stop();
        ShellTest::TearDown();
    }

    // The group "Famille" with its account "Courant", its categories, modes and payees.
    void MakeFiles()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
        Categorie cat{};
        for (const char* name : {"Alimentation", "Auto", "Loisirs"})
            account->GetCategories()->AddRecord(account->GetCategories()->UniqueID(), PString::FromUTF8(name), cat,
                                                nullptr);
        ProbeOperationDialog(*account);
        if (prepare)
            prepare(*account);
        app->CloseAccount(account);
        app.reset();
    }

    // More for a test to make, the account open.
    std::function<void(ZEBCompte&)> prepare;

    // Runs the new-operation dialog offscreen once and notes where its items stand.
    void ProbeOperationDialog(ZEBCompte& account)
    {
        ZEBInstallEditors();
        std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(account.GetGroup(), account, false);
        auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
        ASSERT_NE(dialog, nullptr);
        CPDialog& d = dialog->GetDialog();
        QTimer::singleShot(0, [&] {
            QWidget* window = dynamic_cast<CocoaDialogController*>(d.GetController())->dialogPanel();
            for (SInt16 index : {kOK, kCancel}) {
                auto* item = dynamic_cast<CocoaDialogItem*>(d.GetCocoaItem(index));
                if (item && item->view())
                    centres[index] = item->view()->mapTo(window, item->view()->rect().center());
            }
            if (auto* item = dynamic_cast<CocoaDialogItem*>(d.GetCocoaItem(kCancel)))
                if (item->view())
                    static_cast<QAbstractButton*>(item->view())->click();
        });
        bool keep = true, enter = false;
        CPResID predefined = 0;
        ZEBOperationAttachments attachments;
        CPArray_T<ZEBTVAMultipleItem> vat;
        PString text;
        Operation op;
        Operation::InitForCompte(op, account, false);
        dialog->Run(ZEBEntryMode::kNew, 0, op, keep, enter, predefined, attachments, 0, vat, text, nullptr);
        ASSERT_EQ(centres.size(), 2u);
    }

    // A click on an item of the dialog window, where the user sees it.
    void ClickItem(unsigned long window, SInt16 index)
    {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(desktop.Geometry(window, x, y, w, h));
        desktop.Click(x + centres[index].x(), y + centres[index].y());
    }

    // "Nouvelles opérations" opened, its label and amount typed, then tabs more tabs
    // towards the field to choose; the dialog's window, 0 when it did not open.
    unsigned long NewOperationTyped(const char* label, const char* amount, int tabs)
    {
        const unsigned long dialog = OpenNewOperations();
        if (!dialog)
            return 0;
        desktop.Type(label);
        Tabs(kToAmount);
        desktop.Type(amount);
        Tabs(tabs);
        return dialog;
    }

    // Starts the desktop and the program on the group and its account; false (skipped
    // outside CI) when no desktop can be had.
    bool StartProgram()
    {
        MakeFiles();
        if (HasFatalFailure())
            return false;
        std::string error;
        if (!desktop.Start(folder.Path(""), error)) {
            if (InCI())
                ADD_FAILURE() << "no X desktop: " << error;
            else
                skipReason = "no X desktop: " + error;
            return false;
        }
        std::map<std::string, std::string> env = desktop.Env();
        env["QT_QPA_PLATFORM"] = "xcb";
        env["HOME"] = folder.Path("home");
        env["XDG_CONFIG_HOME"] = folder.Path("home/.config");
        env["XDG_DATA_HOME"] = folder.Path("home/.local/share");
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1";
        env["LANG"] = "fr_FR.UTF-8";
        if (const char* rules = std::getenv("ZEB_X_QT_LOGGING"))
            env["QT_LOGGING_RULES"] = rules;
        program = xdesktop::Child({ZEB_APPLICATION, folder.Path("Famille.zebgroupe"), folder.Path("Courant.zebcompte")},
                                  env, folder.Path("zebmoney.log"));
        mainWindow = desktop.WaitForWindow("Courant", 60s);
        EXPECT_NE(mainWindow, 0ul) << "the main window on the account";
        if (!mainWindow)
            return false;
        EXPECT_TRUE(desktop.WaitForActive(mainWindow, 20s));
        return true;
    }

    // Quits through the menu's key, waits for the end, and reads the account's labels.
    std::vector<std::string> QuitAndReadLabels()
    {
        desktop.Key("ctrl+q");
        int status = -1;
        EXPECT_TRUE(program.Wait(60s, status)) << "the program quits";
        std::vector<std::string> labels;
        Start();
        EXPECT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe")));
        ZEBCompte* account = nullptr;
        if (!app->OpenAccountFile(Spec("Courant.zebcompte"), account) || !account)
            return labels;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            labels.push_back(PString(op.libelle).ToUTF8());
        app->CloseAccount(account);
        return labels;
    }

    // The account file as the program last wrote it: each saved operation changes it.
    std::string AccountStamp()
    {
        std::error_code error;
        const auto path = folder.Path("Courant.zebcompte");
        const auto size = std::filesystem::file_size(path, error);
        const auto time = std::filesystem::last_write_time(path, error).time_since_epoch().count();
        return std::to_string(size) + "/" + std::to_string(time);
    }
    bool WaitForAccountChange(const std::string& before, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (AccountStamp() != before)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // "Nouvelles opérations…" (Ctrl+N) in the account's window: the dialog, active.
    unsigned long OpenNewOperations()
    {
        desktop.Key("ctrl+n");
        const unsigned long dialog = desktop.WaitForWindow("^Nouvelle opération$", 30s);
        EXPECT_NE(dialog, 0ul) << "the operation dialog";
        if (dialog) {
            EXPECT_TRUE(desktop.WaitForActive(dialog, 20s));
        }
        return dialog;
    }

    // From "Libellé", as the keyboard moves through the dialog's controls ("Dico", the
    // date, the kind, the amount, "Op. nulle", "Mode", "Numéro", "Virement", "Statut",
    // "Catégorie"): the amount four stops on, "Mode" two after it and "Catégorie" six.
    static constexpr int kToAmount = 4, kAmountToMode = 2, kAmountToCategory = 6;
    void Tabs(int count)
    {
        for (int i = 0; i < count; ++i)
            desktop.Key("Tab");
    }

    // A chooser opened by a letter typed in a field: picks its selected row with Return
    // and waits until the dialog has the keyboard again.
    void ChooseWithReturn(const char* chooserTitle, unsigned long dialog, const char* letter)
    {
        desktop.Type(letter);
        EXPECT_NE(desktop.WaitForWindow(chooserTitle, 30s), 0ul) << chooserTitle << " opens";
        desktop.Shot(std::string("chooser-") + letter);
        desktop.Key("Return");
        EXPECT_TRUE(desktop.WaitForNoWindow(chooserTitle, 30s)) << chooserTitle << " closes";
        EXPECT_TRUE(desktop.WaitForActive(dialog, 20s)) << "the operation dialog is active again";
    }

    // One click on OK saves the operation; the dialog stays for the next one.
    void ClickOKAndWaitForTheSave(unsigned long dialog)
    {
        const std::string before = AccountStamp();
        ClickItem(dialog, kOK);
        EXPECT_TRUE(WaitForAccountChange(before, 30s)) << "one click on OK saves the operation";
        EXPECT_TRUE(desktop.WaitForActive(dialog, 20s));
    }

    // Types the label and the amount of the next operation, saves it with Return, and
    // closes the dialog with Escape.
    void EnterLastOperation(unsigned long dialog, const std::string& label)
    {
        desktop.Type(label);
        Tabs(kToAmount);
        desktop.Type("25");
        desktop.Shot("last-typed");
        SaveWithReturnAndClose();
        (void)dialog;
    }

    // Return saves the operation typed; Escape then closes the dialog.
    void SaveWithReturnAndClose()
    {
        const std::string before = AccountStamp();
        desktop.Key("Return");
        EXPECT_TRUE(WaitForAccountChange(before, 30s)) << "Return saves the operation";
        desktop.Key("Escape");
        EXPECT_TRUE(desktop.WaitForNoWindow("^Nouvelle opération$", 30s));
    }

    std::string Log()
    {
        std::ifstream in(folder.Path("zebmoney.log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

// The program started on the desktop, or the test skipped (outside CI) without one.
#define START_PROGRAM_OR_SKIP()                \
    do {                                       \
        if (!StartProgram()) {                 \
            if (!skipReason.empty())           \
                GTEST_SKIP() << skipReason;    \
            return;                            \
        }                                      \
    } while (false)

// "Catégories" opened by a letter typed in "Catégorie", its row taken with Return; one
// click on OK saves, and every key typed next lands in the cleared "Libellé".
TEST_F(ChooserKeysOnX, NothingTypedIsLostAfterTheCategoryChooser)
{
    START_PROGRAM_OR_SKIP();
    const unsigned long dialog = NewOperationTyped("Courses", "12,40", kAmountToCategory);
    ASSERT_NE(dialog, 0ul);
    ChooseWithReturn("^Catégories$", dialog, "a");
    ClickOKAndWaitForTheSave(dialog);
    EnterLastOperation(dialog, "Restaurant du coin");
    EXPECT_EQ(QuitAndReadLabels(), (std::vector<std::string>{"Courses", "Restaurant du coin"}));
}

// The same with the category's drop-down list opened by the keyboard.
TEST_F(ChooserKeysOnX, NothingTypedIsLostAfterTheCategoryDropDown)
{
    START_PROGRAM_OR_SKIP();
    const unsigned long dialog = NewOperationTyped("Courses", "12,40", kAmountToCategory);
    ASSERT_NE(dialog, 0ul);
    desktop.Key("alt+Down");
    desktop.Key("Down");
    desktop.Key("Return");
    ClickOKAndWaitForTheSave(dialog);
    EnterLastOperation(dialog, "Prélèvement EDF");
    EXPECT_EQ(QuitAndReadLabels(), (std::vector<std::string>{"Courses", "Prélèvement EDF"}));
}

// "Modes" opened by a letter typed in "Mode": the same.
TEST_F(ChooserKeysOnX, NothingTypedIsLostAfterTheModesChooser)
{
    START_PROGRAM_OR_SKIP();
    const unsigned long dialog = NewOperationTyped("Pharmacie", "8,10", kAmountToMode);
    ASSERT_NE(dialog, 0ul);
    ChooseWithReturn("^Modes$", dialog, "c");
    ClickOKAndWaitForTheSave(dialog);
    EnterLastOperation(dialog, "Prélèvement EDF");
    EXPECT_EQ(QuitAndReadLabels(), (std::vector<std::string>{"Pharmacie", "Prélèvement EDF"}));
}

// Return typed in "Catégorie" once its chooser has closed accepts the operation, as in
// any field: the chooser does not open again.
TEST_F(ChooserKeysOnX, ReturnAfterTheCategoryChooserSavesTheOperation)
{
    START_PROGRAM_OR_SKIP();
    const unsigned long dialog = NewOperationTyped("Courses", "12,40", kAmountToCategory);
    ASSERT_NE(dialog, 0ul);
    ChooseWithReturn("^Catégories$", dialog, "a");
    // Away from the field and back, as the keyboard goes.
    desktop.Key("Tab");
    desktop.Key("shift+Tab");
    const std::string before = AccountStamp();
    desktop.Key("Return");
    EXPECT_TRUE(WaitForAccountChange(before, 30s)) << "Return saves the operation";
    desktop.Shot("return-after-chooser");
    EXPECT_TRUE(desktop.WaitForNoWindow("^Catégories$", 3s)) << "the chooser stays closed";
    EXPECT_TRUE(desktop.WaitForActive(dialog, 20s));
    desktop.Key("Escape");
    EXPECT_TRUE(desktop.WaitForNoWindow("^Nouvelle opération$", 30s));
    EXPECT_EQ(QuitAndReadLabels(), (std::vector<std::string>{"Courses"}));
}

// The Delete key in the operations list, once a click has chosen an operation, deletes
// it after the confirmation, as "Effacer" does.
TEST_F(ChooserKeysOnX, TheDeleteKeyDeletesTheOperationClicked)
{
    // Two operations, and where the list's first line stands in the window at 1000 x 640.
    QPoint firstLine;
    prepare = [&](ZEBCompte& account) {
        for (const char* label : {"Boulangerie", "Loyer"}) {
            Operation op;
            Operation::InitForCompte(op, account, false);
            op.montant = -20;
            PString::FromUTF8(label).CopyTo(op.libelle);
            UInt32 id = 0;
            account.AddOperation(op, id);
        }
        ZEBMainWindowCompteListDisplay::Register();
        ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
        QWidget* native = NativeOf(Window());
        native->resize(1000, 640);
        Window()->GetWindow()->Show();
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        ASSERT_NE(page, nullptr);
        auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
        ASSERT_NE(controller, nullptr);
        CocoaNSTableView* table = controller->table();
        int row = -1;
        for (int r = 0; r < table->model()->rowCount() && row < 0; ++r)
            if (page->GetList()->GetRow(UInt32(r + 1)).type == kListDataOperation)
                row = r;
        ASSERT_GE(row, 0);
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        firstLine = table->viewport()->mapTo(native, cell.center());
        Window()->SelectDocument(kZEBGroupDocument, true);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    };
    START_PROGRAM_OR_SKIP();
    desktop.Xdo({"windowsize", std::to_string(mainWindow), "1000", "640"});
    std::this_thread::sleep_for(500ms);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(desktop.Geometry(mainWindow, x, y, w, h));
    ASSERT_EQ(w, 1000);
    desktop.Click(x + firstLine.x(), y + firstLine.y());
    std::this_thread::sleep_for(300ms);
    desktop.Shot("delete-clicked");
    desktop.Key("Delete");
    // The confirmation takes the keyboard.
    unsigned long question = mainWindow;
    for (int i = 0; i < 400 && (question == mainWindow || question == 0); ++i) {
        std::this_thread::sleep_for(50ms);
        question = desktop.ActiveWindow();
    }
    ASSERT_NE(question, mainWindow) << "the confirmation asks";
    EXPECT_NE(desktop.WindowName(question).find("ZEB"), std::string::npos) << desktop.WindowName(question);
    desktop.Shot("delete-question");
    const std::string before = AccountStamp();
    desktop.Key("Return");
    EXPECT_TRUE(WaitForAccountChange(before, 30s)) << "the operation is deleted";
    EXPECT_EQ(QuitAndReadLabels().size(), 1u);
}

// "Pha" typed in "Libellé" completes to the account's last "Pharmacie", its amount with
// it: the completed operation is ready, one click on OK saves it, and so does Return.
TEST_F(ChooserKeysOnX, TheOperationTheCompletionFilledIsSavedByOKAndReturn)
{
    prepare = [](ZEBCompte& account) {
        ZEBCompteListPrefs prefs;
        account.GetListPrefs(prefs);
        prefs.saisieRapide = 1;
        account.SetListPrefs(prefs);
        Operation op;
        Operation::InitForCompte(op, account, false);
        op.montant = -18.90;
        PString::FromUTF8("Pharmacie").CopyTo(op.libelle);
        UInt32 id = 0;
        account.AddOperation(op, id);
    };
    START_PROGRAM_OR_SKIP();
    const unsigned long dialog = OpenNewOperations();
    ASSERT_NE(dialog, 0ul);
    desktop.Type("Pha");
    desktop.Shot("completed");
    ClickOKAndWaitForTheSave(dialog);
    desktop.Type("Pha");
    SaveWithReturnAndClose();
    EXPECT_EQ(QuitAndReadLabels(), (std::vector<std::string>{"Pharmacie", "Pharmacie", "Pharmacie"}));
}
