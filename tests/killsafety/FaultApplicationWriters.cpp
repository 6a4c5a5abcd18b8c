// The writers the fault harness reaches through the application's windows (see
// FaultHarness.h): the program's ZEBCocoaApplication, offscreen, typed into and clicked
// as its user does.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "assistants/ZEBNewCompteAssistantForm.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/views/CocoaNativeView.h"
#include "core/formats/CPPlistObject.h"
#include "core/files/CPFileSpec.h"
#include "core/CPListener.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"
#include "preferences/ZEBUserPrefsIdentityFormView.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "shell/ZEBMainWindowPrefsDisplay.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "shell/AccountsContainer.h"
#include "account/ZEBContainer.h"
#include "tests/killsafety/FaultFolders.h"
#include "tests/killsafety/FaultHarness.h"
#include "tests/killsafety/FaultPictures.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantForm.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewItem.h"

namespace fs = std::filesystem;

namespace {

void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* WidgetOf(CPPane* pane) { return pane ? static_cast<CocoaNativeView*>(pane->GetView())->widget() : nullptr; }

void Click(CPPane* pane)
{
    auto* button = qobject_cast<QAbstractButton*>(WidgetOf(pane));
    if (!button)
        throw CPException(1);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

// The field's text replaced as the user types it.
void Retype(CPFormView* form, UInt32 id, const char* utf8)
{
    CPFormViewItem* item = form ? form->FindItem(id) : nullptr;
    auto* field = item ? qobject_cast<QLineEdit*>(WidgetOf(item->GetPane())) : nullptr;
    if (!field)
        throw CPException(1);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Each character as the keyboard sends it, accents included.
    for (QChar c : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
    Settle();
}

// The program started on the row's folder, its group opened. Never deleted: the child is
// killed after its steps, as a program that never quits.
ZEBCocoaApplication& StartProgram(FaultChild& child)
{
    auto* app = new ZEBCocoaApplication(child.Path("home/.config/zebmoney/preferences"));
    app->Start();
    if (!app->OpenGroupFile(CPFileSpecFromString(child.Path("compte/Famille"))))
        throw CPException(1);
    Settle();
    return *app;
}

ZEBMainWindow& MainWindow(ZEBCocoaApplication& app)
{
    ZEBMainWindow* window = app.GetMainWindow(1);
    if (!window)
        throw CPException(1);
    return *window;
}

template <class Owner>
Owner* ModalOwner()
{
    CPWindow* head = CPWindow::GetModalHead();
    return head ? dynamic_cast<Owner*>(head->GetOwner()) : nullptr;
}

// A step of the user's that ends with the window it opened closed, without an alert.
bool DoneWithoutAWord(const std::function<void()>& step)
{
    const int alerts = FaultChild::Alerts();
    CPCatchAndAlert(step);
    Settle();
    return CPWindow::GetModalHead() == nullptr && FaultChild::Alerts() == alerts;
}

// The group's owner's first name, "Prénom" of "Identité" (item 104).
constexpr UInt32 kFirstNameItem = 104;

void MakeGroupOfOne(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        AddOperation(*a[0], "Avant", -10, 1);
    });
    fs::create_directories(root + "/home/.config");
}

// "Préférences du groupe…" (2002): "Jean-Noël" typed in "Prénom", then "OK".
void GroupPreferencesDialog(FaultChild& child)
{
    ZEBCocoaApplication& app = StartProgram(child);
    CocoaCommands::Run(2002, MainWindow(app).GetWindow());
    Settle();
    auto* dialog = ModalOwner<ZEBUserPrefsTabFormDialog>();
    if (!dialog)
        throw CPException(1);
    ZEBUserPrefsTabForDialogFormView* set = dialog->GetTypedForm();
    set->GetTabItem()->SelectTab(1);
    Retype(set->GetPage(1)->GetNestedForm(), kFirstNameItem, "Jean-Noël");
    child.Arm();
    if (child.Runs(1))
        child.Answer(1, DoneWithoutAWord([&] { Click(set->GetOKButton()); }));
}

// The group's preference page: "Jean-Noël" typed in "Prénom", then "Enregistrer".
void GroupPreferencesPage(FaultChild& child)
{
    ZEBCocoaApplication& app = StartProgram(child);
    ZEBMainWindow& window = MainWindow(app);
    if (!window.SelectDocument(kZEBGroupDocument, true))
        throw CPException(1);
    window.ShowPage(kZEBGroupPrefsPage);
    Settle();
    auto* page = dynamic_cast<ZEBMainWindowGroupePrefsDisplay*>(window.GetCurrentDisplay());
    if (!page)
        throw CPException(1);
    ZEBUserPrefsTabForWindowFormView* set = page->GetForm();
    set->GetTabItem()->SelectTab(1);
    Retype(set->GetPage(1)->GetNestedForm(), kFirstNameItem, "Jean-Noël");
    child.Arm();
    if (!child.Runs(1))
        return;
    const int alerts = FaultChild::Alerts();
    CPCatchAndAlert([&] { Click(set->GetSaveButton()); });
    // Saved: nothing left to save.
    child.Answer(1, FaultChild::Alerts() == alerts && !set->IsModified());
}

// "Nouveau compte…" (2): the assistant's empty account "Neuf", or the one made after the
// group's account "Courant" (its settings copied).
void NewAccount(FaultChild& child, bool fromAccount)
{
    ZEBCocoaApplication& app = StartProgram(child);
    CocoaCommands::Run(kZEBNewAccountCommand, MainWindow(app).GetWindow());
    Settle();
    auto* assistant = ModalOwner<ZEBNewCompteAssistantForm>();
    if (!assistant)
        throw CPException(1);
    assistant->RunCommand(kCPAssistantNextItem);
    auto* kind = dynamic_cast<ZEBUserNewCompteAssistantNewStep1Panel*>(assistant->GetCurrentPanel());
    if (!kind)
        throw CPException(1);
    const SInt16 mode = fromAccount ? kZEBNewCompteFromAccount : kZEBNewCompteEmpty;
    kind->GetRadio(mode)->SetValue(1);
    kind->GetRadio(mode)->Click();
    assistant->RunCommand(kCPAssistantNextItem);
    if (fromAccount)
        assistant->RunCommand(kCPAssistantNextItem);   // the settings copied, as offered
    auto* naming = dynamic_cast<ZEBUserNewCompteAssistantNamePanel*>(assistant->GetCurrentPanel());
    if (!naming)
        throw CPException(1);
    naming->GetNameField()->SetText(PString("Neuf"));
    child.Arm();
    if (!child.Runs(1))
        return;
    const int alerts = FaultChild::Alerts();
    CPCatchAndAlert([&] { assistant->GetNavigationButton(kCPAssistantNextItem)->Click(); });
    Settle();
    child.Answer(1, FaultChild::Alerts() == alerts && CPWindow::GetModalHead() == nullptr);
}

// A QIF import's answer: made without an alert; with the group's account its transfers
// reach held by another program, nothing made, the user told so (any refused write
// named as the full disk's).
bool Answered(FaultChild& child, int alerts, bool made)
{
    if (child.Other() == OtherAccount::kBusy)
        return !FaultChild::ToldDiskFullSince(alerts);
    return FaultChild::Alerts() == alerts && made;
}

// The second account of the group opened in the program when the row keeps it open.
void OpenOtherAccount(ZEBCocoaApplication& app, FaultChild& child)
{
    if (child.Other() != OtherAccount::kOpen)
        return;
    ZEBCompte* account = nullptr;
    if (!app.OpenAccountFile(CPFileSpecFromString(child.Path("compte/Livret bleu.zebcompte")), account) || !account)
        throw CPException(1);
    Settle();
}

// The program started on the group's accounts page, the row's second account open when
// it keeps it open.
ZEBMainWindow& AccountsPage(FaultChild& child, ZEBCocoaApplication& app)
{
    ZEBMainWindow& window = MainWindow(app);
    OpenOtherAccount(app, child);
    if (!window.SelectDocument(kZEBGroupDocument, true))
        throw CPException(1);
    window.ShowPage(kZEBGroupAccountsPage);
    Settle();
    return window;
}

// The accounts page's "Importer…" (500) of a QIF file of the row's "fichiers", its one
// step done when `made` finds what it made.
void ImportQIF(FaultChild& child, const char* file, const std::function<bool(ZEBCocoaApplication&)>& made)
{
    ZEBCocoaApplication& app = StartProgram(child);
    ZEBMainWindow& window = AccountsPage(child, app);
    FaultChild::PickFile(child.Path(std::string("fichiers/") + file));
    child.Arm();
    if (!child.Runs(1))
        return;
    const int alerts = FaultChild::Alerts();
    CPCatchAndAlert([&] { CocoaCommands::Run(500, window.GetWindow()); });
    Settle();
    child.Answer(1, Answered(child, alerts, made(app)));
}

// A QIF file, a new account made for it.
void NewAccountFromQIF(FaultChild& child)
{
    ImportQIF(child, "Neuf.qif", [](ZEBCocoaApplication&) { return true; });
}

// One QIF file of two accounts, "Caisse" and "Carte", a transfer between them written on
// both sides, and with out a transfer of "Caisse" to the group's "Livret bleu".
std::string SeveralAccountsQIF(bool out = false)
{
    std::string text = "!Option:AutoSwitch\n!Account\nNCaisse\nTCash\n^\n!Account\nNCarte\nTCCard\n^\n"
                       "!Clear:AutoSwitch\n"
                       "!Account\nNCaisse\nTCash\n^\n!Type:Cash\n"
                       "D02/03/2025\nT-40.00\nPMarché\n^\n"
                       "D03/03/2025\nT-100.00\nPVers la carte\nL[Carte]\n^\n";
    if (out)
        text += "D04/03/2025\nT-50.00\nPÉpargne\nL[Livret bleu]\n^\n";
    return text + "!Account\nNCarte\nTCCard\n^\n!Type:CCard\n"
                  "D03/03/2025\nT100.00\nPVers la carte\nL[Caisse]\n^\n"
                  "D05/03/2025\nT-25.00\nPRestaurant\n^\n";
}

// The accounts page's "Importer…" (500) of a QIF file of several accounts: all made, or
// none.
void NewAccountsFromQIFParts(FaultChild& child)
{
    ImportQIF(child, "Foyer.qif", [&child](ZEBCocoaApplication& app) {
        SInt16 position = 0;
        return app.Group()->GetAccounts().FindAccountByFileSpec(
            CPFileSpecFromString(child.Path("compte/Carte.zebcompte")), position);
    });
}

// The files of a folder of QIF files, one account each, made in the order of their names.
const char* const kFolderFiles[] = {"Courses.qif", "Loisirs.qif", "Vacances.qif"};

// Each account the group takes in is one step done.
class StepsOfAccounts : public CPListener {
public:
    explicit StepsOfAccounts(FaultChild& child) : mChild(child) {}
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBUserMessage && code == kUserAccountAdded)
            mChild.Answer(++mDone, true);
    }
    int Done() const { return mDone; }

private:
    FaultChild& mChild;
    int mDone = 0;
};

// The same of the first file of a folder of them, the user accepting "Le dossier contient
// d'autres fichiers QIF…": the files after those the run goes to are not there, so that
// the run up to n steps is the folder of its first n files.
void NewAccountsFromQIFFiles(FaultChild& child)
{
    ZEBCocoaApplication& app = StartProgram(child);
    ZEBMainWindow& window = AccountsPage(child, app);
    const int files = int(std::size(kFolderFiles));
    for (int i = 1; i < files; ++i)
        if (!child.Runs(i + 1))
            fs::remove(child.Path(std::string("fichiers/") + kFolderFiles[i]));
    FaultChild::PickFile(child.Path(std::string("fichiers/") + kFolderFiles[0]));
    StepsOfAccounts steps(child);
    app.Group()->AttachListener(&steps);
    child.Arm();
    if (!child.Runs(1))
        return;
    CPCatchAndAlert([&] { CocoaCommands::Run(500, window.GetWindow()); });
    Settle();
    steps.StopListeningToAll();
    // The file under way when the command stopped was refused.
    int upto = 0;
    while (upto < files && child.Runs(upto + 1))
        ++upto;
    if (steps.Done() < upto)
        child.Answer(steps.Done() + 1, false);
}

// The phone's three new operations in "Courant", then "Synchroniser" (2033).
const char* const kPhoneGroup = "FAMILLE01";

std::string PhoneFolder(const std::string& root)
{
    return root + "/home/Dropbox/ZEB Money/Synchro/Groupes/" + kPhoneGroup;
}

CPPlistRef Dict(std::initializer_list<std::pair<std::string, CPPlistRef>> entries)
{
    CPPlistRef d = CPPlistObject::NewDictionary();
    for (const auto& [key, value] : entries)
        d->Set(key, value);
    return d;
}

// The group of one account, its synchronisation on as its assistant leaves it, one phone
// known.
// A container whose groups are the application's, which synchronise.
class SyncContainer : public AccountsContainer {
public:
    std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file) override
    {
        return std::make_unique<ZEBSyncGroupDocument>(this, file, GetGroupOwner());
    }
};

void MakePhoneGroup(const std::string& root, OtherAccount other)
{
    MakeGroupOfOne(root, other);
    fs::create_directories(root + "/home/Dropbox");
    SyncContainer container;
    ZEBContainer::SetCurrent(&container);
    if (!container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false)) {
        ADD_FAILURE() << "the group does not open";
        return;
    }
    ZEBUserPreferences* group = container.Group();
    ZEBUserSynchroiOSPrefs prefs;
    group->GetSynchroiOSPrefs(prefs);
    CPSetPString(prefs.groupe, std::string(kPhoneGroup));
    prefs.on = true;
    group->SetSynchroiOSPrefs(prefs);
    CPFileSpec synchros{};
    EXPECT_TRUE(ZEBSyncSynchrosFolder(group, synchros, true));
    const std::string folder = PhoneFolder(root);
    fs::create_directories(folder + "/Synchros/iPhone/Events");
    fs::create_directories(folder + "/Synchros/Desktop/Events");
    auto peer = [](const char* name, SInt64 id, SInt64 status) {
        return Dict({{"name", CPPlistObject::NewString(name)},
                     {"id", CPPlistObject::NewInteger(id)},
                     {"status", CPPlistObject::NewInteger(status)}});
    };
    EXPECT_TRUE(CPPlistWriteFile(folder + "/Synchros/synchros.plist",
                                 *Dict({{"Desktop", peer("", 1, 1)}, {"iPhone", peer("iPhone de Paul", 2, 2)}})));
    group->StartPhoneSync();
    container.CloseGroup();
    ZEBContainer::SetCurrent(nullptr);
}

void PhoneSync(FaultChild& child)
{
    ZEBCocoaApplication& app = StartProgram(child);
    ZEBUserPreferences* group = app.Group();
    const std::string folder = PhoneFolder(child.Root());
    ResID courant = 0;
    if (!group->GetAccounts().GetAccountIdAt(1, courant))
        throw CPException(1);
    // What the phone left since: three operations of the 25 December 2025.
    CPPlistRef events = CPPlistObject::NewArray();
    const char* labels[] = {"Boulangerie", "Pharmacie", "Marché"};
    for (int i = 0; i < 3; ++i) {
        CPPlistRef data = Dict({{"id", CPPlistObject::NewInteger(6000001 + i)},
                                {"libl", CPPlistObject::NewString(labels[i])},
                                {"mont", CPPlistObject::NewReal(-10.5 * (i + 1))},
                                {"date", CPPlistObject::NewDate(1766620800)}});
        events->Append(Dict({{"from", CPPlistObject::NewInteger(2)},
                             {"action", CPPlistObject::NewString("add")},
                             {"object", CPPlistObject::NewString("oper")},
                             {"cpte", CPPlistObject::NewInteger(courant)},
                             {"data", data}}));
    }
    if (!CPPlistWriteFile(folder + "/Synchros/Desktop/Events/events_07.plist", *Dict({{"events", events}})))
        throw CPException(1);
    child.Arm();
    if (!child.Runs(1))
        return;
    const int alerts = FaultChild::Alerts();
    CPCatchAndAlert([&] { CocoaCommands::Run(2033, MainWindow(app).GetWindow()); });
    Settle();
    // Refused: the phone's changes kept for the next synchronisation, the full disk told.
    child.Answer(1, !FaultChild::ToldDiskFullSince(alerts));
}

// The program restarted with the synchronisation on: its synchronizer reads the events
// the phone left (those a kill or a full disk kept), then the group, its accounts and
// the phone's folder as the user and the phone find them.
std::string PhonePicture(const std::string& root, OtherAccount other)
{
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        if (container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false)) {
            auto sync = std::make_unique<ZEBSynchroiOSSynchronizer>(container.Group());
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }
    std::string text = GroupFolderPicture(root, other);
    const std::string folder = PhoneFolder(root);
    for (const char* sub : {"/Synchros/Desktop/Events", "/Synchros/iPhone/Events"})
        text += "phone " + std::string(sub) + "\n" + FolderPicture(folder + sub);
    text += fs::exists(folder + "/.events-read.journal") ? "journal de lecture\n" : "";
    return text;
}

// The second account's states of the QIF rows: beside the new accounts, or reached by
// their transfers.
const std::vector<OtherAccount> kBesideStates{OtherAccount::kNone, OtherAccount::kOpen, OtherAccount::kBusy};
const std::vector<OtherAccount> kTransferOutStates{OtherAccount::kOpen, OtherAccount::kClosed,
                                                   OtherAccount::kBusy};

// The group of "Courant" and "Livret bleu" (the row's second account), with the QIF files
// given (name, text) in "fichiers".
FaultWriter QIFRow(std::string name, std::vector<OtherAccount> states, std::function<void(FaultChild&)> run,
                   std::vector<std::pair<std::string, std::string>> files, std::vector<std::string> alerts)
{
    FaultWriter w;
    w.name = std::move(name);
    w.states = std::move(states);
    w.otherFile = "compte/Livret bleu.zebcompte";
    w.make = [files = std::move(files)](const std::string& root, OtherAccount) {
        MakeGroup(root, {"Courant.zebcompte", "Livret bleu.zebcompte"},
                  [](AccountsContainer&, std::vector<ZEBCompte*>& a) { AddOperation(*a[0], "Avant", -10, 1); });
        fs::create_directories(root + "/home/.config");
        for (const auto& [file, text] : files)
            WriteFile(root + "/fichiers/" + file, text);
    };
    w.run = std::move(run);
    w.picture = GroupFolderPicture;
    w.alerts = std::move(alerts);
    return w;
}

} // namespace

std::vector<FaultWriter> FaultApplicationWriters()
{
    std::vector<FaultWriter> writers;
    {
        FaultWriter w;
        w.name = "group-preferences-dialog";
        w.make = MakeGroupOfOne;
        w.run = GroupPreferencesDialog;
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "group-preferences-page";
        w.make = MakeGroupOfOne;
        w.run = GroupPreferencesPage;
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    for (bool fromAccount : {false, true}) {
        FaultWriter w;
        w.name = fromAccount ? "new-account-after-another" : "new-account";
        w.make = MakeGroupOfOne;
        w.run = [fromAccount](FaultChild& child) { NewAccount(child, fromAccount); };
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "new-account-from-qif";
        w.make = [](const std::string& root, OtherAccount other) {
            MakeGroupOfOne(root, other);
            WriteFile(root + "/fichiers/Neuf.qif",
                      "!Type:Bank\nD02/03/2025\nT-12.50\nPBoulangerie\n^\nD03/03/2025\nT-40.00\nPPharmacie\n^\n");
        };
        w.run = NewAccountFromQIF;
        w.picture = GroupFolderPicture;
        w.alerts = {"Créer un nouveau compte"};
        writers.push_back(std::move(w));
    }
    // The same with a transfer to the group's "Livret bleu", open, closed or held.
    writers.push_back(QIFRow("new-account-from-qif-transfer-out", kTransferOutStates, NewAccountFromQIF,
                             {{"Neuf.qif", "!Type:Bank\nD02/03/2025\nT-12.50\nPBoulangerie\n^\n"
                                           "D04/03/2025\nT-50.00\nPÉpargne\nL[Livret bleu]\n^\n"}},
                             {"Créer un nouveau compte", "Le compte est déjà ouvert par une autre application"}));
    // A QIF file of two accounts with a transfer between them, the group's second account
    // open or held meanwhile.
    writers.push_back(QIFRow("new-accounts-from-qif-parts", kBesideStates, NewAccountsFromQIFParts,
                             {{"Foyer.qif", SeveralAccountsQIF()}}, {"Créer un nouveau compte"}));
    // The same with a transfer of "Caisse" to the group's "Livret bleu", open, closed or
    // held.
    writers.push_back(QIFRow("new-accounts-from-qif-parts-transfer-out", kTransferOutStates,
                             NewAccountsFromQIFParts, {{"Foyer.qif", SeveralAccountsQIF(true)}},
                             {"Créer un nouveau compte", "Le compte est déjà ouvert par une autre application"}));
    // A folder of three QIF files, an account made for each.
    {
        std::vector<std::pair<std::string, std::string>> files;
        int day = 2;
        for (const char* name : kFolderFiles) {
            const std::string date = "D0" + std::to_string(day++) + "/03/2025\n";
            files.emplace_back(name, "!Type:Bank\n" + date + "T-12.50\nPBoulangerie\n^\n" + date +
                                         "T-40.00\nPPharmacie\n^\n");
        }
        FaultWriter w = QIFRow("new-accounts-from-qif-files", kBesideStates, NewAccountsFromQIFFiles, files,
                               {"Créer un nouveau compte", "Le dossier contient d'autres fichiers QIF"});
        w.steps = int(std::size(kFolderFiles));
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "phone-operations";
        w.make = MakePhoneGroup;
        w.run = PhoneSync;
        // The group's information for the phones, written after the read.
        w.alerts = {"Impossible de créer le fichier d'informations du groupe"};
        w.picture = PhonePicture;
        w.takenUp = true;
        writers.push_back(std::move(w));
    }
    return writers;
}
