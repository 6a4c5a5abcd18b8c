// The shell's tests: the real application object over real group and account files
// in a temporary folder, offscreen, with the scripted services for every prompt. HOME
// and the XDG folders point into the folder, so nothing of the user's is touched.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "assistants/ZEBNewCompteAssistantForm.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/views/CocoaHierarchicViewController.h"
#include "core/CPListener.h"
#include "core/formats/CPPlistObject.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "records/Devise.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBGlobalPreferences.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "shell/ZEBMainWindowDocumentsView.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPCommandRoute.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantForm.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/views/CPMessageView.h"

// The events waiting handled and the deletions they deferred done.
inline void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A property-list dictionary from its entries.
inline CPPlistRef Dict(std::initializer_list<std::pair<std::string, CPPlistRef>> entries)
{
    CPPlistRef d = CPPlistObject::NewDictionary();
    for (const auto& [key, value] : entries)
        d->Set(key, value);
    return d;
}

// The labels of the operations an account's operations list shows, sorted.
inline std::vector<std::string> SortedOperationLabels(ZEBCompteList& list, ZEBCompte& account)
{
    std::vector<std::string> out;
    for (UInt32 r = 1; r <= list.CountRows(); ++r) {
        const ListDataItem row = list.GetRow(r);
        if (row.type != kListDataOperation)
            continue;
        Operation op;
        account.GetOperation(row.data.op.op, op);
        out.push_back(PString(op.libelle).ToUTF8());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Records the 'CONT' codes.
class ContLog : public CPListener {
public:
    std::vector<SInt32> codes;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBContainerMessage)
            codes.push_back(code);
    }
};

inline QWidget* NativeOf(ZEBMainWindow* window)
{
    return static_cast<CocoaWindowController_*>(window->GetWindow()->GetController())->window();
}

// A click on the line of the main window's document tree, as the user; false when the
// tree has no such line.
inline bool ClickTreeLine(ZEBMainWindow* window, SInt32 id)
{
    ZEBMainWindowDocumentsView* tree = window->GetDocumentsView();
    auto* controller = dynamic_cast<CocoaHierarchicViewController*>(tree->GetHierarchicPeer());
    SInt32 ref = 0;
    if (!controller || !tree->FindByID(id, ref, nullptr))
        return false;
    CocoaHierarchicOutlineView& outline = *controller->outlineView();
    const QRect line = outline.visualRect(controller->model()->IndexOf(controller->tree().ItemForRef(ref)));
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    return true;
}

// The titles of the menus the bar shows, in order.
inline QStringList BarTitles(ZEBMainWindow* window)
{
    QStringList titles;
    for (QAction* action : static_cast<QMainWindow*>(NativeOf(window))->menuBar()->actions())
        if (action->isVisible())
            titles << action->text().remove('&');
    return titles;
}

// The text of a page's message pane; empty when its lower pane shows something else.
template <class Page> std::string PaneMessageOf(Page& page)
{
    auto* message = dynamic_cast<ZEBMainWindowMessageSubDisplay*>(page.GetSubDisplay());
    return message && message->GetMessageView() ? message->GetMessageView()->GetText().ToUTF8() : std::string();
}

// A menu as the user meets it: its title with its letter (and whether it is enabled, when
// asked), then each item (text, keys, command, enabled, checkable, mark), sub-menus
// within; validated as when opened, when asked.
inline std::string MenuShown(QMenu* menu, bool validated, bool withEnabled = false)
{
    QStringList lines;
    std::function<void(QMenu*)> add = [&](QMenu* m) {
        if (validated)
            emit m->aboutToShow();
        QString title = "menu " + m->title();
        if (withEnabled)
            title += QString("|%1").arg(m->menuAction()->isEnabled());
        lines << title;
        for (QAction* a : m->actions()) {
            if (a->menu()) {
                add(a->menu());
                continue;
            }
            lines << QString("%1|%2|%3|%4|%5|%6")
                         .arg(a->isSeparator() ? QString("-") : a->text())
                         .arg(a->shortcut().toString())
                         .arg(a->data().toInt())
                         .arg(a->isEnabled())
                         .arg(a->isCheckable())
                         .arg(a->isChecked());
        }
    };
    add(menu);
    return lines.join("\n").toStdString();
}

// Every visible menu of a bar in its place, validated, as MenuShown shows it.
inline std::string BarShown(QMenuBar* bar, bool withEnabled = false)
{
    std::string lines;
    for (QAction* action : bar->actions())
        if (action->isVisible() && action->menu())
            lines += MenuShown(action->menu(), true, withEnabled) + "\n";
    return lines;
}

// "Dollar US" ("$", 0.5 to the euro), code "USD", among the group's currencies.
inline void AddDollar(ZEBUserPreferences& group)
{
    Devise dollar;
    Devise::Init(dollar);
    dollar.taux = 0.5;
    dollar.base = 1;
    PString::FromUTF8("Dollar US").CopyTo(dollar.monnaie);
    PString::FromUTF8("$").CopyTo(dollar.symbol);
    PString code = PString::FromUTF8("USD");
    group.GetDevises()->AddRecord(group.GetDevises()->UniqueID(), code, dollar, nullptr);
}

// The visible menu of that title in the bar, null if none.
inline QMenu* MenuOf(ZEBMainWindow* window, const QString& title)
{
    for (QAction* action : static_cast<QMainWindow*>(NativeOf(window))->menuBar()->actions())
        if (action->isVisible() && action->text().remove('&') == title)
            return action->menu();
    return nullptr;
}

// The item of the bar's menu whose text begins with that, its menu about to show as
// the user opens it; null (a failure added) when the menu or the item is missing.
inline QAction* MenuItemOf(ZEBMainWindow* window, const QString& menu, const QString& item)
{
    QMenu* found = MenuOf(window, menu);
    if (!found) {
        ADD_FAILURE() << BarTitles(window).join("|").toStdString();
        return nullptr;
    }
    emit found->aboutToShow();
    for (QAction* action : found->actions())
        if (CocoaFromControlText(action->text()).startsWith(item))
            return action;
    ADD_FAILURE() << "no " << item.toStdString();
    return nullptr;
}

// The last top-level widget of the class, none when there is none.
template <class W> W* FindTopLevel()
{
    W* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(w))
            found = typed;
    return found;
}

// A clock for an application started by ZEBApplicationMain: the day given, at noon local
// time, when it is made, going on as time passes (so the program's waits still end).
inline std::function<std::chrono::system_clock::time_point()> ClockFrom(int year, int month, int day)
{
    std::tm noon{};
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const auto start = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    const auto began = std::chrono::steady_clock::now();
    return [start, began] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::steady_clock::now() - began);
    };
}

// The real application started by ZEBApplicationMain with options: its first main window
// shown at width by height, body run in it once exposed, then the application quits.
// application is the one started. Fails where the window is not exposed, body does not
// run through or the application does not end well.
inline void RunInShownApplication(ZEBApplicationOptions options, ZEBCocoaApplication*& application, int width,
                                  int height, const std::function<void()>& body,
                                  const std::function<void()>& beforeQuit = {})
{
    bool ran = false;
    options.started = [&](ZEBCocoaApplication& started) {
        application = &started;
        QTimer::singleShot(0, [&] {
            [&] {
                ZEBMainWindow* window = application->GetMainWindow(1);
                QWidget* native = NativeOf(window);
                native->resize(width, height);
                window->GetWindow()->Show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
                body();
                ran = true;
            }();
            if (beforeQuit)
                beforeQuit();
            CocoaCommands::Run(kZEBQuitCommand);
        });
    };
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(ran);
}

class ShellTest : public ServicesTest {
protected:
    TempFolder folder;
    EnvScope home{"HOME", folder.Path("home")};
    EnvScope data{"XDG_DATA_HOME", folder.Path("home/.local/share")};
    EnvScope config{"XDG_CONFIG_HOME", folder.Path("home/.config")};
    std::unique_ptr<ZEBCocoaApplication> app;

    ShellTest() { std::filesystem::create_directories(folder.Path("home/Documents")); }
    void TearDown() override
    {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServicesTest::TearDown();
    }

    std::string PreferencesPath() const { return folder.Path("home/.config/zebmoney/preferences"); }
    ZEBCocoaApplication& Start()
    {
        app = std::make_unique<ZEBCocoaApplication>(PreferencesPath());
        app->Start();
        return *app;
    }
    ZEBMainWindow* Window(UInt32 index = 1) { return app->GetMainWindow(index); }
    CPFileSpec Spec(const std::string& name) const { return folder.Spec(name); }

    // A group file with accounts beside it (created and closed again); the group stays
    // open.
    void MakeGroup(const std::string& group, const std::vector<std::string>& accounts)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.Path(group)).parent_path());
        ASSERT_TRUE(app->OpenGroupFile(Spec(group)));
        for (const std::string& name : accounts) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(app->CreateAccountFile(Spec(name), false, false, account));
            app->CloseAccount(account);
            app->Group()->GetAccounts().AddAccount(Spec(name), 0);
        }
        for (UInt32 i = 1; i <= app->CountMainWindows(); ++i)
            app->GetMainWindow(i)->RebuildTree();
    }

    // Started with the reports, "Famille" of "Courant" and "Joint" open, both accounts in
    // the modules given.
    void StartReportGroup(std::initializer_list<UInt8> modules)
    {
        Start();
        ZEBInstallReports();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Joint.zebcompte"});
        ZEBUserPreferences* group = app->Group();
        ASSERT_NE(group, nullptr);
        for (SInt16 position : {1, 2})
            for (UInt8 module : modules)
                group->GetAccounts().SetModuleFlag(position, module, true);
    }

    // A planned operation of March 2014 in the account file (opened when it is not).
    void AddMarchOperation(const char* file, int day, double amount, const char* label)
    {
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec(file), account));
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(day), 3, 2014);
        op.mois = 3;
        op.montant = amount;
        op.status = kOpPrevu;
        PString::FromUTF8(label).CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
    }

    // "Nouveau compte…" from the menu bar: the assistant's empty account of that name,
    // made beside the group and opened; beforeLast runs before the last "Suite".
    void NewEmptyAccount(const char* name, const std::function<void()>& beforeLast = {})
    {
        ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewAccountCommand));
        ASSERT_NE(CPWindow::GetModalHead(), nullptr);
        auto* assistant = dynamic_cast<ZEBNewCompteAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
        ASSERT_NE(assistant, nullptr);
        assistant->RunCommand(kCPAssistantNextItem);
        auto* kind = dynamic_cast<ZEBUserNewCompteAssistantNewStep1Panel*>(assistant->GetCurrentPanel());
        ASSERT_NE(kind, nullptr);
        kind->GetRadio(kZEBNewCompteEmpty)->SetValue(1);   // as the user ticks it
        kind->GetRadio(kZEBNewCompteEmpty)->Click();
        assistant->RunCommand(kCPAssistantNextItem);
        auto* naming = dynamic_cast<ZEBUserNewCompteAssistantNamePanel*>(assistant->GetCurrentPanel());
        ASSERT_NE(naming, nullptr);
        naming->GetNameField()->SetText(PString(name));
        if (beforeLast)
            beforeLast();
        assistant->GetNavigationButton(kCPAssistantNextItem)->Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
    // The group's calendar file, as the schedule's export writes it; empty when none.
    std::string CalendarText(const std::string& group) const
    {
        std::ifstream in(folder.Path("home/.local/share") + "/zebmoney/Calendars/" + group + ".ics");
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // The open group's phone synchronisation on under that code, in the home's Dropbox,
    // with the phone "iPhone de Paul" known: the folder of the group's synchronisation.
    void StartPhoneSync(const char* code, std::string& groupFolder)
    {
        std::filesystem::create_directories(folder.Path("home/Dropbox"));
        ZEBUserPreferences* group = app->Group();
        ZEBUserSynchroiOSPrefs prefs;
        group->GetSynchroiOSPrefs(prefs);
        CPSetPString(prefs.groupe, std::string(code));
        prefs.on = true;
        group->SetSynchroiOSPrefs(prefs);
        CPFileSpec synchros{};
        ASSERT_TRUE(ZEBSyncSynchrosFolder(group, synchros, true));
        groupFolder = folder.Path("home/Dropbox/ZEB Money/Synchro/Groupes/") + code;
        std::filesystem::create_directories(groupFolder + "/Synchros/iPhone/Events");
        std::filesystem::create_directories(groupFolder + "/Synchros/Desktop/Events");
        auto peer = [](const char* name, SInt64 id, SInt64 status) {
            return Dict({{"name", CPPlistObject::NewString(name)},
                         {"id", CPPlistObject::NewInteger(id)},
                         {"status", CPPlistObject::NewInteger(status)}});
        };
        ASSERT_TRUE(CPPlistWriteFile(groupFolder + "/Synchros/synchros.plist",
                                     *Dict({{"Desktop", peer("", 1, 1)}, {"iPhone", peer("iPhone de Paul", 2, 2)}})));
        group->StartPhoneSync();
        ASSERT_NE(ZEBSyncGetSynchronizer(group), nullptr);
    }
    // The phone's new operation in the account of that id (distant: the phone's own id;
    // date: seconds since 1970), then "Synchroniser".
    void PhoneSends(const std::string& groupFolder, ResID account, SInt64 distant, const char* label, double amount,
                    SInt64 date)
    {
        CPPlistRef data = Dict({{"id", CPPlistObject::NewInteger(distant)},
                                {"libl", CPPlistObject::NewString(label)},
                                {"mont", CPPlistObject::NewReal(amount)},
                                {"date", CPPlistObject::NewDate(date)}});
        CPPlistRef event = Dict({{"from", CPPlistObject::NewInteger(2)},
                                 {"action", CPPlistObject::NewString("add")},
                                 {"object", CPPlistObject::NewString("oper")},
                                 {"cpte", CPPlistObject::NewInteger(account)},
                                 {"data", data}});
        CPPlistRef events = CPPlistObject::NewArray();
        events->Append(event);
        ASSERT_TRUE(CPPlistWriteFile(groupFolder + "/Synchros/Desktop/Events/events_01.plist",
                                     *Dict({{"events", events}})));
        ASSERT_TRUE(CocoaCommands::Run(2033, Window()->GetWindow()));
        Settle();
    }

    // The main window shown at width by height; false when it was not exposed.
    bool ShowMainWindow(int width = 1000, int height = 640)
    {
        QWidget* native = NativeOf(Window());
        native->resize(width, height);
        Window()->GetWindow()->Show();
        return QTest::qWaitForWindowExposed(native);
    }

    // Started on a new group "Famille" with one account "Courant", which is opened and
    // shown; null when it did not open.
    ZEBCompte* StartOnNewAccount()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        if (!app->OpenDocument(Spec("Courant.zebcompte")))
            return nullptr;
        return Window()->GetAccountOf(Window()->GetSelectedDocument());
    }

    // The ids of the tree's visible lines, in order.
    std::vector<SInt32> TreeIds(ZEBMainWindow* window)
    {
        std::vector<SInt32> ids;
        ZEBMainWindowDocumentsView* tree = window->GetDocumentsView();
        for (SInt32 line = 1; line <= tree->CountItems(); ++line) {
            CPHierarchicItem item;
            SInt32 level = 0;
            bool expanded = false;
            SInt32 ref = 0;
            if (tree->GetNthItem(line, item, level, expanded, ref))
                ids.push_back(SInt32(item.id));
        }
        return ids;
    }
    // The item of the bar's menu chosen as the user does, the file picked in the panel it
    // opens, then what it says (queued by then); false when the item is missing or
    // disabled.
    bool ChooseWithFile(const QString& menu, const QString& item, const std::string& file,
                        const std::function<void()>& then = {})
    {
        QAction* action = MenuItemOf(Window(), menu, item);
        if (!action || !action->isEnabled())
            return false;
        services.ExpectOpenFile(folder.Path(file));
        if (then)
            then();
        action->trigger();
        QApplication::processEvents();
        services.VerifyAllConsumed();
        return true;
    }
    std::string Title(ZEBMainWindow* window)
    {
        PString title;
        window->GetWindow()->GetTitle(title);
        return title.ToUTF8();
    }
};
