#include "shell/ZEBCocoaApplication.h"

#include <optional>
#include <utility>

#include "preferences/ZEBPreferencesFormView.h"
#include "ui/forms/CPFormViewDialog.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

#include "assistants/ZEBGroupMaker.h"
#include "assistants/ZEBNewCompteAssistantForm.h"
#include "assistants/ZEBNewGroupAssistantForm.h"
#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "assistants/ZEBUserNewComptesAssistantForm.h"
#include "account/ZEB3ComptePrefetch.h"
#include "account/ZEBCompte.h"
#include "account/ZEBDamagedAccount.h"
#include "cocoa/CocoaModalStack.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/CPServices.h"
#include "web/CPWorkSpaceClient.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserBackup.h"
#include "cocoa/controls/CocoaMenuBar.h"
#include "group/ZEBUserPreferences.h"
#include "shell/ZEBGlobalPreferences.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBModelsFolder.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "shell/ZEBSmallNoteWindow.h"
#include "shell/ZEBUpdateCheck.h"
#include "ui/CPCommandRoute.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/CPWindow.h"

namespace {
ZEBCocoaApplication* gApplication = nullptr;

PString ShellText(SInt16 index) { return PString(kZEBShellStrings, index); }

constexpr UInt16 kCommandKey = 256;
// The last main window's frame in the preferences.
constexpr const char* kFrameKeys[4] = {"ZEBMainWindow:Position:Top", "ZEBMainWindow:Position:Left",
                                       "ZEBMainWindow:Position:Bottom", "ZEBMainWindow:Position:Right"};
constexpr SInt16 kRemittancesFolder = 7;

// The file with the extension added when its name lacks it.
std::string WithExtension(std::string path, const char* extension)
{
    std::string e = std::string(".") + extension;
    if (path.size() < e.size() || path.compare(path.size() - e.size(), e.size(), e) != 0)
        path += e;
    return path;
}

// The document the user chose: in the open panel (of that type) or, when saving, in the
// save panel (the extension added when the name lacks it). False when cancelled or when
// the path does not fit (said).
bool ChooseDocument(CPFilePanelRequest request, OSType type, bool save, const char* extension, CPFileSpec& out,
                    bool& replacing)
{
    std::string path;
    if (save) {
        if (!CPGetServices().ChooseSaveFile(request, path, replacing))
            return false;
        path = WithExtension(path, extension);
    } else {
        request.types = {type};
        if (!CPGetServices().ChooseOpenFile(request, path))
            return false;
    }
    if (!StringToFileSpec(path, out)) {
        CPAlert(CPBadPathMessage());
        return false;
    }
    return true;
}

// An alert of the shell's list naming the file as ^1.
void AlertNaming(SInt16 index, const CPFileSpec& file)
{
    PString text = ShellText(index);
    PString name;
    CPSetPString(name.Data(), CPFileSpecLastComponent(file));
    CPReplacePlaceholders(text, name);
    CPAlert(text);
}

std::string Extension(const CPFileSpec& file)
{
    Str255 ext = {};
    CPGetFileExtension(file, ext);
    return std::string(reinterpret_cast<const char*>(ext + 1), ext[0]);
}

// A file the program knows by its size or name whose content does not open: the group's
// display record whose side file is missing, empty or cut, a group file of another size
// (emptied, cut or grown), and the data file of an account that does not begin as one.
enum class Damaged { None, Group, Account };

Damaged DamagedDocument(const CPFileSpec& file, OSType kind)
{
    std::error_code error;
    const std::filesystem::path path(StringWithFileSpec(file));
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return Damaged::None;
    const std::string ext = Extension(file);
    if (ext == "zebcompte" && kind != 'CPT3')
        return Damaged::Account;   // its side file may pass for a group's
    if (kind != 0)
        return Damaged::None;
    const bool side = std::filesystem::exists(path.string() + ".rsrc", error);
    if ((size == 912 && (side || ext == "zebgroupe")) || (ext == "zebgroupe" && size != 912))
        return Damaged::Group;
    return Damaged::None;
}

// "Le groupe de comptes « x » est endommagé...", with the folder of the automatic backups.
void AlertDamagedGroup(const CPFileSpec& file)
{
    PString text = ShellText(24);
    Str255 name = {};
    CPGetFileName(file, name, false);
    PString folder;
    CPSetPString(folder.Data(), ZEBUserBackup::FolderPath());
    CPReplacePlaceholders(text, name, folder);
    CPAlert(text);
}

// Days since 1970 by the services' clock.
SInt32 Today()
{
    using namespace std::chrono;
    return SInt32(duration_cast<hours>(CPGetServices().Now().time_since_epoch()).count() / 24);
}
} // namespace

ZEBCocoaApplication::ZEBCocoaApplication(const std::string& preferencesPath) : mPreferencesPath(preferencesPath)
{
    gApplication = this;
}

ZEBCocoaApplication::~ZEBCocoaApplication()
{
    if (!mQuit) {
        mQuitting = true;
        Shutdown();
    }
    if (gApplication == this)
        gApplication = nullptr;
}

ZEBCocoaApplication* ZEBCocoaApplication::Get() { return gApplication; }

// --- Start -------------------------------------------------------------------------

void ZEBCocoaApplication::Start()
{
    if (mStarted)
        return;
    mStarted = true;
    BuildMenuBar();
    CPCommandRoute::SetApplicationHandler(this);
    ZEBContainer::SetCurrent(this);
    mPreferences = mPreferencesPath.empty() ? std::make_unique<ZEBGlobalPreferences>()
                                            : std::make_unique<ZEBGlobalPreferences>(mPreferencesPath);
    PlayWelcomeSound();
    if (!mUpdateCheck) {
        mUpdateCheck = [this](bool silent) {
            const PString product = PString::FromUTF8(CPGetServices().BundleIdentifier());
            ZEBUpdateCheck::Run(ZEBUpdateCheck::Settings(*mPreferences), product, silent);
        };
    }
    RunUpdateCheckWhenDue();
    if (mWindows.empty())
        NewMainWindow();
}

void ZEBCocoaApplication::BuildMenuBar()
{
    mMenuBar = std::make_unique<CPMenuBar>();
    // "Fichier" and "Édition" are the menus at positions 1 and 2, as every page
    // fills them again; the application's own menu comes after the pages' menus.
    mMenuBar->FillMenuAt(1, 129);
    mMenuBar->FillMenuAt(2, 130);
    mApplicationMenu = mMenuBar->AddMenu(PString("ZEB Money"), kZEBApplicationMenuID);
    CocoaMenuBar::Shared().SetTrailingMenuID(kZEBApplicationMenuID);
    mMenuBar->AddMenuItem(mApplicationMenu, ShellText(22), kZEBAboutCommand, 0, 0);
    mMenuBar->AddMenuItem(mApplicationMenu, ShellText(11), kZEBPreferencesCommand, ',', kCommandKey);
    // No shortcut: Ctrl+N is the operations list's "Nouvelles opérations…".
    mMenuBar->AddMenuItem(mApplicationMenu, ShellText(16), kZEBNewMainWindowCommand, 0, 0);
    mMenuBar->AddMenuItem(mApplicationMenu, PString(), 0, 0, 0);   // a separator
    mMenuBar->AddMenuItem(mApplicationMenu, ShellText(12), kZEBQuitCommand, 'Q', kCommandKey);
}

void ZEBCocoaApplication::PlayWelcomeSound()
{
    // Only when the user asked for it.
    if (!mPreferences->HasKey(PString("ZEBWelcomeSound")) || !mPreferences->GetWelcomeSound())
        return;
    CPFileSpec bundle{};
    if (!CPGetBundleFolder(bundle))
        return;
    std::string sound = StringWithFileSpec(bundle) + "/introduction.mp3";
    if (std::filesystem::exists(sound))
        CPGetServices().PlaySoundFile(sound);
}

bool ZEBCocoaApplication::GetCurrencyScriptURL(PString& address)
{
    address = PString();
    if (mPreferences)
        mPreferences->GetString(PString("ZEBCurrencyScriptURL"), PString(), address.Data());
    return !address.IsEmpty();
}

void ZEBCocoaApplication::GetWorkSpaceSettings(CPWorkSpaceSettings& out)
{
    if (mPreferences)
        out = ZEBUpdateCheck::Settings(*mPreferences);
    else
        ZEBContainer::GetWorkSpaceSettings(out);
}

void ZEBCocoaApplication::RunUpdateCheckWhenDue()
{
    if (!mUpdateCheck || !mPreferences->GetCheckNewVersion())
        return;
    PString key("ZEBCheckNewVersion:LastDay");
    SInt32 last = 0;
    const bool known = mPreferences->GetLong(key, 0, last);
    const SInt32 today = Today();
    if (known && today - last < std::max<SInt32>(mPreferences->GetCheckDelay(), 0))
        return;
    mPreferences->SetLong(key, today);
    mUpdateCheck(true);
}

void ZEBCocoaApplication::OpenFiles(const std::vector<std::string>& paths)
{
    struct Opening {
        ZEBCocoaApplication& app;
        explicit Opening(ZEBCocoaApplication& a) : app(a)
        {
            app.mOpeningFiles = true;
            app.mAccountToShow = nullptr;
            app.mGroupToShow = false;
        }
        // The trees rebuilt once for all the accounts added.
        void End()
        {
            app.mOpeningFiles = false;
            for (ZEBMainWindow* window : app.mWindows)
                window->RebuildTreeIfPending();
            if (std::exchange(app.mGroupToShow, false))
                app.SelectDocumentInAllWindows(kZEBGroupDocument);
        }
        ~Opening()
        {
            if (!app.mOpeningFiles)
                return;
            try {
                End();
            } catch (...) {
            }
        }
    } opening(*this);
    // Several accounts named together: their records are read on worker threads while
    // they are opened one after another.
    std::vector<std::string> accounts;
    for (const std::string& path : paths) {
        CPFileSpec file{};
        if (StringToFileSpec(path, file) && CPFileExists(file) && CPGetFileContentType(file) == 'CPT3')
            accounts.push_back(StringWithFileSpec(file));
    }
    std::optional<ZEB3ComptePrefetch> prefetch;
    if (accounts.size() > 1)
        prefetch.emplace(accounts);
    for (const std::string& path : paths) {
        CPFileSpec file{};
        if (!StringToFileSpec(path, file)) {
            CPAlert(CPBadPathMessage());
            continue;
        }
        OpenDocument(file);
    }
    prefetch.reset();
    ZEBCompte* shown = std::exchange(mAccountToShow, nullptr);
    const bool group = std::exchange(mGroupToShow, false);
    opening.End();
    bool opened = false;
    for (UInt32 i = 1; shown && i <= CountOpenAccounts(); ++i)
        opened = opened || GetOpenAccount(i) == shown;
    // An account to show: its window does not build the group's page only to replace it.
    ZEBMainWindow* current = GetCurrentMainWindow();
    SInt32 id = 0;
    const bool accountPage = opened && current && current->FindAccountTreeId(shown, id);
    if (group)
        for (ZEBMainWindow* window : std::vector<ZEBMainWindow*>(mWindows))
            if (!accountPage || window != current)
                window->SelectDocument(kZEBGroupDocument);
    if (opened)
        ShowAccount(shown);
}

// --- Quit --------------------------------------------------------------------------

void ZEBCocoaApplication::Quit()
{
    if (mQuit)
        return;
    mQuitting = true;
    ContinueQuit();
}

void ZEBCocoaApplication::ContinueQuit()
{
    // Message boxes and panels end as cancelled, then every wait of the framework's
    // dialogs, innermost first; the rest runs once they have returned.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    if (CocoaModalStack::Depth() > 0) {
        CocoaModalStack::StopInnermost(2);
        QTimer::singleShot(0, qApp, [] {
            if (ZEBCocoaApplication* application = Get(); application && !application->HasQuit())
                application->ContinueQuit();
        });
        return;
    }
    Shutdown();
    // Only a running loop is ended: with none, exit() would leave its stop standing and
    // every later wait (a dialog's, an alert's) would return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void ZEBCocoaApplication::Shutdown()
{
    mQuitting = true;
    while (!mWindows.empty()) {
        ZEBMainWindow* window = mWindows.back();
        delete window;   // forgets itself
        if (!mWindows.empty() && mWindows.back() == window)
            mWindows.pop_back();
    }
    CloseNotesWhere([](const ZEBSmallNoteKey&) { return true; });
    try {
        CloseAllAccounts();
        CloseGroup();
    } catch (...) {
        CPLog("quit: a document did not close cleanly");
    }
    mPreferences.reset();
    if (CPCommandRoute::GetApplicationHandler() == this)
        CPCommandRoute::SetApplicationHandler(nullptr);
    if (mMenuBar && mApplicationMenu)
        mMenuBar->RemoveMenu(mApplicationMenu);
    mApplicationMenu = 0;
    mMenuBar.reset();
    if (ZEBContainer::GetCurrent() == this)
        ZEBContainer::SetCurrent(nullptr);
    mQuit = true;
}

// --- Main windows ------------------------------------------------------------------

ZEBMainWindow* ZEBCocoaApplication::NewMainWindow()
{
    auto* window = new ZEBMainWindow(this);
    if (mWindows.empty() && mPreferences) {
        // The first window where the last one was.
        SInt32 side[4] = {0, 0, 0, 0};
        bool known = true;
        for (int i = 0; i < 4; ++i)
            known = mPreferences->GetLong(PString::FromUTF8(kFrameKeys[i]), 0, side[i]) && known;
        Rect frame{SInt16(side[0]), SInt16(side[1]), SInt16(side[2]), SInt16(side[3])};
        if (known && frame.bottom > frame.top && frame.right > frame.left) {
            window->GetWindow()->ConstrainToScreen(frame);
            window->GetWindow()->SetFrame(frame);
        }
    }
    mWindows.push_back(window);
    mCurrentWindow = window;
    for (ZEBMainWindow* w : mWindows)
        w->UpdateTitle();
    window->GetWindow()->Show();
    return window;
}

ZEBMainWindow* ZEBCocoaApplication::GetMainWindow(UInt32 index) const
{
    return index >= 1 && index <= mWindows.size() ? mWindows[index - 1] : nullptr;
}

ZEBMainWindow* ZEBCocoaApplication::GetCurrentMainWindow() const
{
    if (mCurrentWindow)
        return mCurrentWindow;
    return mWindows.empty() ? nullptr : mWindows.back();
}

UInt32 ZEBCocoaApplication::IndexOfMainWindow(const ZEBMainWindow* window) const
{
    auto it = std::find(mWindows.begin(), mWindows.end(), window);
    return it == mWindows.end() ? 0 : UInt32(it - mWindows.begin() + 1);
}

void ZEBCocoaApplication::MainWindowBecameCurrent(ZEBMainWindow* window)
{
    if (IndexOfMainWindow(window))
        mCurrentWindow = window;
}

void ZEBCocoaApplication::MainWindowClosed(ZEBMainWindow* window)
{
    if (mWindows.size() == 1 && mWindows.front() == window && mPreferences && window->GetWindow()) {
        Rect frame = window->GetWindow()->GetFrame();
        const SInt32 side[4] = {frame.top, frame.left, frame.bottom, frame.right};
        ZEBGlobalPreferences::SaveOnce once(*mPreferences);
        for (int i = 0; i < 4; ++i)
            mPreferences->SetLong(PString::FromUTF8(kFrameKeys[i]), side[i]);
    }
    mWindows.erase(std::remove(mWindows.begin(), mWindows.end(), window), mWindows.end());
    if (mCurrentWindow == window)
        mCurrentWindow = mWindows.empty() ? nullptr : mWindows.back();
    if (!mQuitting)
        for (ZEBMainWindow* w : mWindows)
            w->UpdateTitle();
}

void ZEBCocoaApplication::SelectDocumentInAllWindows(SInt32 documentId)
{
    std::vector<ZEBMainWindow*> windows = mWindows;
    for (ZEBMainWindow* window : windows)
        window->SelectDocument(documentId);
}

// --- Documents ---------------------------------------------------------------------

bool ZEBCocoaApplication::OpenDocument(const CPFileSpec& file)
{
    if (mStarted && mWindows.empty() && !mQuitting)
        NewMainWindow();
    if (!CPFileExists(file)) {
        AlertNaming(20, file);
        return false;
    }
    const OSType kind = CPGetFileContentType(file);
    switch (DamagedDocument(file, kind)) {
    case Damaged::Group:
        AlertDamagedGroup(file);
        return false;
    case Damaged::Account:
        ZEBAlertDamagedAccount(file, ZEBAccountFilesFault(file));
        return false;
    case Damaged::None: break;
    }
    switch (kind) {
    case 'USR3':
        return OpenGroupFile(file, true);
    case 'CPT3': {
        ZEBCompte* account = nullptr;
        if (!OpenAccountFile(file, account))
            return false;
        ShowAccount(account);
        return true;
    }
    default:
        AlertNaming(1, file);
        return false;
    }
}

void ZEBCocoaApplication::ShowAccount(ZEBCompte* account)
{
    if (mOpeningFiles) {
        mAccountToShow = account;
        return;
    }
    ZEBMainWindow* window = GetCurrentMainWindow();
    SInt32 id = 0;
    if (window && window->FindAccountTreeId(account, id))
        window->SelectDocument(id);
}

bool ZEBCocoaApplication::OpenRecentDocument(size_t index)
{
    if (!mPreferences || index >= mPreferences->CountRecentDocuments())
        return false;
    CPFileSpec file{};
    if (!mPreferences->GetRecentDocument(index, file)) {
        // Never looked for elsewhere without the user: the entry goes.
        mPreferences->RemoveRecentDocument(index);
        AlertNaming(2, file);
        // Home pages show the list again.
        for (ZEBMainWindow* window : std::vector<ZEBMainWindow*>(mWindows))
            if (window->GetSelectedDocument() == kZEBHomeDocument)
                window->SelectDocument(kZEBHomeDocument, true, false);
        return false;
    }
    return OpenDocument(file);
}

bool ZEBCocoaApplication::OpenLastGroup()
{
    CPFileSpec file{};
    if (!mPreferences)
        return false;
    if (!mPreferences->GetLastGroup(file)) {
        AlertNaming(20, file);
        return false;
    }
    return OpenDocument(file);
}

bool ZEBCocoaApplication::OpenGroupFile(const CPFileSpec& file, bool remember)
{
    if (mStarted && mWindows.empty() && !mQuitting)
        NewMainWindow();
    const bool wasOpen = Group() && Group()->IsFile(file);
    // The group remembered and listed among the recent documents: one save of both.
    std::optional<ZEBGlobalPreferences::SaveOnce> once;
    if (mPreferences)
        once.emplace(*mPreferences);
    if (!AccountsContainer::OpenGroupFile(file, remember))
        return false;
    if (!wasOpen) {
        CPFileSpec opened{};
        Group()->GetFileSpec(opened);
        if (mPreferences)
            mPreferences->AddRecentDocument(opened);
        if (mGroupOpened)
            mGroupOpened(*Group());
    }
    if (mOpeningFiles)
        mGroupToShow = true;
    else
        SelectDocumentInAllWindows(kZEBGroupDocument);
    return true;
}

void ZEBCocoaApplication::CloseGroup()
{
    ZEBUserPreferences* group = Group();
    if (!group)
        return;
    if (mGroupClosing)
        mGroupClosing(*group);
    NotifyListeners(kZEBContainerMessage, kContainerAccountsWillClose, nullptr);
    CloseAllAccounts();
    AccountsContainer::CloseGroup();
}

void ZEBCocoaApplication::CloseAccount(ZEBCompte* account)
{
    if (!account)
        return;
    CloseSmallNotes(account);
    AccountsContainer::CloseAccount(account);
}

void ZEBCocoaApplication::RememberGroup(const CPFileSpec& file)
{
    if (mPreferences)
        mPreferences->RememberGroup(file);
}

bool ZEBCocoaApplication::CloseAllAccountDocuments()
{
    try {
        if (ZEBMainWindow* window = GetCurrentMainWindow())
            window->CloseAllAccounts();
        else
            CloseAllAccounts();
    } catch (...) {
        return false;
    }
    return CountOpenAccounts() == 0;
}

bool ZEBCocoaApplication::CopyFileTo(const CPFileSpec& file, const CPFileSpec& folder, ConstStr255Param name)
{
    try {
        return CPCopyFile(file, folder, name);
    } catch (...) {
        return false;
    }
}

bool ZEBCocoaApplication::GetModelsFolder(CPFileSpec& out)
{
    if (!DefaultModelsFolder(out))
        return false;
    ZEBFillModelsFolder(std::filesystem::path(StringWithFileSpec(out)), ZEBInstalledModelsFolder());
    return true;
}

bool ZEBCocoaApplication::GetFolder(SInt16 kind, CPFileSpec& out)
{
    if (kind != kRemittancesFolder)
        return false;
    CPFileSpec base{};
    if (!CPGetAppDataFolder(base, true))
        return false;
    std::string path = StringWithFileSpec(base) + "/" + ShellText(14).ToUTF8();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error && std::filesystem::is_directory(path) && StringToFileSpec(path, out);
}

bool ZEBCocoaApplication::ChooseTemplate(SInt16, CPFileSpec& out)
{
    CPFilePanelRequest request;
    request.prompt = PString(353, 59);
    CPFileSpec documents{};
    if (CPGetDocumentsFolder(documents))
        request.startFolder = StringWithFileSpec(documents);
    std::string path;
    if (!CPGetServices().ChooseOpenFile(request, path))
        return false;
    return StringToFileSpec(path, out);
}

// --- Small notes -------------------------------------------------------------------

void ZEBCocoaApplication::RegisterSmallNote(const ZEBSmallNoteKey& key, CPWindowOwner* window)
{
    mNotes[key] = window;
}

void ZEBCocoaApplication::ForgetSmallNote(CPWindowOwner* window)
{
    for (auto it = mNotes.begin(); it != mNotes.end();)
        it = it->second == window ? mNotes.erase(it) : std::next(it);
}

CPWindowOwner* ZEBCocoaApplication::FindSmallNote(const ZEBSmallNoteKey& key) const
{
    auto it = mNotes.find(key);
    return it == mNotes.end() ? nullptr : it->second;
}

void ZEBCocoaApplication::CloseNotesWhere(const std::function<bool(const ZEBSmallNoteKey&)>& match, bool discard)
{
    std::vector<CPWindowOwner*> closing;
    for (auto it = mNotes.begin(); it != mNotes.end();) {
        if (match(it->first)) {
            closing.push_back(it->second);
            it = mNotes.erase(it);
        } else {
            ++it;
        }
    }
    for (CPWindowOwner* window : closing) {
        if (!window)
            continue;
        if (auto* note = dynamic_cast<ZEBSmallNoteWindow*>(window); note && discard)
            note->Discard();
        window->CloseWindow();
    }
}

bool ZEBCocoaApplication::OpenSmallNoteWindow(ZEBCompte* account, OSType kind, UInt32 operationId, UInt32 sousId,
                                              ResID noteId, ConstStr255Param label, Handle text, Handle style)
{
    if (!account || mQuitting)
        return false;
    const ZEBSmallNoteKey key{account, kind, SInt32(operationId), SInt32(sousId)};
    if (auto* open = dynamic_cast<ZEBSmallNoteWindow*>(FindSmallNote(key))) {
        open->Select();
        return true;
    }
    if (FindSmallNote(key))
        return true;
    auto* note = new ZEBSmallNoteWindow(*this, *account, kind, operationId, sousId, noteId, label, text, style);
    note->Select();
    return true;
}

void ZEBCocoaApplication::CloseSmallNoteWindow(ZEBCompte* account, OSType kind, UInt32 operationId, UInt32 sousId)
{
    const ZEBSmallNoteKey key{account, kind, SInt32(operationId), SInt32(sousId)};
    CloseNotesWhere([&](const ZEBSmallNoteKey& k) { return k == key; }, true);
}

void ZEBCocoaApplication::CloseSmallNotes(ZEBCompte* account)
{
    CloseNotesWhere([account](const ZEBSmallNoteKey& k) { return std::get<0>(k) == account; });
}

void ZEBCocoaApplication::CloseNoteWindows(ZEBUserPreferences* group)
{
    CloseNotesWhere([group](const ZEBSmallNoteKey& k) { return std::get<0>(k) == group; });
}

void ZEBCocoaApplication::CloseNoteWindow(ZEBUserPreferences* group, OSType kind, ResID owner, UInt32 key)
{
    const ZEBSmallNoteKey noteKey{group, kind, SInt32(owner), SInt32(key)};
    CloseNotesWhere([&](const ZEBSmallNoteKey& k) { return k == noteKey; }, true);
}

bool ZEBCocoaApplication::OpenNoteWindow(ZEBUserPreferences* group, OSType kind, ResID owner, UInt32 key,
                                         ResID noteId, const PString& title, const ZEBSmallNote& note,
                                         const ZEBSmallNoteInfos& frame)
{
    if (!group || mQuitting)
        return false;
    const ZEBSmallNoteKey noteKey{group, kind, SInt32(owner), SInt32(key)};
    if (CPWindowOwner* open = FindSmallNote(noteKey)) {
        if (auto* window = dynamic_cast<ZEBSmallNoteWindow*>(open))
            window->Select();
        return true;
    }
    auto* window = new ZEBSmallNoteWindow(*this, *group, kind, owner, key, noteId, title, note, frame);
    window->Select();
    return true;
}

void ZEBCocoaApplication::CloseNoteWindows(ZEBUserPreferences* group, OSType kind)
{
    CloseNotesWhere([group, kind](const ZEBSmallNoteKey& k) { return std::get<0>(k) == group && std::get<1>(k) == kind; });
}

// --- Services not offered ----------------------------------------------------------

bool ZEBCocoaApplication::GetPhoneBalancesService(PString& address, PString& bodyTemplate, ConstStr255Param key)
{
    CPWorkSpaceSettings settings;
    GetWorkSpaceSettings(settings);
    PString error;
    if (CPWorkSpacePhoneBalancesService(settings, key, address, bodyTemplate, error))
        return true;
    CPLog("ZEBCocoaApplication : no phone balances service (" + error.ToUTF8() + ")");
    return false;
}

bool ZEBCocoaApplication::CheckPhoneKey(ConstStr255Param key)
{
    CPWorkSpaceSettings settings;
    GetWorkSpaceSettings(settings);
    PString error;
    return CPWorkSpaceCheckPhoneKey(settings, key, error);
}

bool ZEBCocoaApplication::GetSMTPSettings(CPSMTPSettings& settings)
{
    return mPreferences && mPreferences->GetSMTPSettingsForSending(settings);
}
bool ZEBCocoaApplication::RequestPhoneBalancesKey(PString& key)
{
    CPWorkSpaceSettings settings;
    GetWorkSpaceSettings(settings);
    PString error;
    return CPWorkSpaceNewPhoneKey(settings, key, error);
}
bool ZEBCocoaApplication::ShowHelp(ConstStr255Param) { return false; }

// --- Commands ----------------------------------------------------------------------

bool ZEBCocoaApplication::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    enabled = false;
    marked = false;
    switch (command) {
    case kZEBNewGroupCommand:
    case kZEBFirstAccountsCommand:
    case kZEBImportAccountsCommand:
    case kZEBOpenGroupCommand:
    case kZEBNewAccountCommand:
    case kZEBOpenAccountCommand:
    case kZEBNewMainWindowCommand:
    case kZEBQuitCommand:
    case kZEBAboutCommand:
        enabled = !mQuitting;
        return true;
    case kZEBPlacementsEmpruntsCommand:
    case kZEBNewPlacementCommand:
    case kZEBNewEmpruntCommand:
        enabled = !mQuitting;
        return true;
    case kZEBPreferencesCommand:
        enabled = !mQuitting && mPreferences != nullptr;
        return true;
    case kZEBLastGroupCommand: {
        CPFileSpec file{};
        enabled = mPreferences && mPreferences->GetLastGroup(file);
        return true;
    }
    default:
        break;
    }
    if (command >= kZEBFirstRecentCommand && command <= kZEBLastRecentCommand) {
        enabled = mPreferences && size_t(command - kZEBFirstRecentCommand) < mPreferences->CountRecentDocuments();
        return true;
    }
    if (command >= kZEBHomeCommand && command < kZEBLastGroupCommand)
        if (ZEBMainWindow* window = GetCurrentMainWindow())
            return window->GetCommandState(command, enabled, marked);
    return false;
}

void ZEBCocoaApplication::ShowPreferences()
{
    if (!mPreferences)
        return;
    const PString title = PString::FromUTF8("Préférences ZEB Money");
    auto* settings = static_cast<ZEBApplicationSettings*>(mPreferences.get());
    auto* dialog = new CPFormViewDialog_T<ZEBPreferencesFormView>(settings, title, nullptr);
    if (CPWindow* window = dialog->GetWindow())
        window->Center();
    dialog->Run();
}

bool ZEBCocoaApplication::AddGroupAccount(const CPFileSpec& file)
{
    const bool added = AccountsContainer::AddGroupAccount(file);
    RebuildTrees();
    return added;
}

void ZEBCocoaApplication::RebuildTrees()
{
    for (ZEBMainWindow* window : mWindows)
        window->RebuildTree();
}

void ZEBCocoaApplication::SetGroupAccountFile(SInt16 position, const CPFileSpec& file)
{
    AccountsContainer::SetGroupAccountFile(position, file);
    RebuildTrees();
}

void ZEBCocoaApplication::NotifyAccount(ZEBCompte* account)
{
    AccountsContainer::NotifyAccount(account);
    ShowAccount(account);
}

bool ZEBCocoaApplication::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBPreferencesCommand: ShowPreferences(); return true;
    case kZEBNewGroupCommand: return OpenGroupWithPanel(true);
    case kZEBFirstAccountsCommand: ZEBUserNewComptesAssistantForm::Open(this); return true;
    case kZEBImportAccountsCommand: ZEBUserImportComptesAssistantForm::Open(this); return true;
    case kZEBOpenGroupCommand: return OpenGroupWithPanel(false);
    case kZEBNewAccountCommand:
        // The new-account assistant over the group; without one, nothing to add to.
        if (!Group()) {
            CPAlertFromList(351, 6);
            return true;
        }
        ZEBNewCompteAssistantForm::Open(Group());
        return true;
    case kZEBOpenAccountCommand: return OpenAccountWithPanel(false);
    case kZEBNewMainWindowCommand: NewMainWindow(); return true;
    case kZEBQuitCommand: Quit(); return true;
    case kZEBAboutCommand: {
        PString text = ShellText(23);
        CPReplacePlaceholders(text, PString::FromUTF8(kCPApplicationVersion));
        CPGetServices().Alert(CPAlertKind::Note, text);
        return true;
    }
    case kZEBLastGroupCommand: return OpenLastGroup();
    case kZEBPlacementsEmpruntsCommand: ZEBEditPlacementEmprunt(ZEBApplicationPlacementEmprunt(), false); return true;
    case kZEBNewPlacementCommand: ZEBNewPlacementEmprunt(kZEBKindPlacementSimple); return true;
    case kZEBNewEmpruntCommand: ZEBNewPlacementEmprunt(kZEBKindEmprunt); return true;
    default: break;
    }
    if (command >= kZEBFirstRecentCommand && command <= kZEBLastRecentCommand)
        return OpenRecentDocument(size_t(command - kZEBFirstRecentCommand));
    if (command >= kZEBHomeCommand && command < kZEBLastGroupCommand)
        if (ZEBMainWindow* window = GetCurrentMainWindow())
            return window->RunCommand(command);
    return false;
}

bool ZEBCocoaApplication::OpenGroupWithPanel(bool create)
{
    CPFilePanelRequest request;
    CPFileSpec documents{};
    if (CPGetDocumentsFolder(documents))
        request.startFolder = StringWithFileSpec(documents);
    if (create) {
        request.prompt = ShellText(15);
        request.defaultName = ShellText(17);
    }
    CPFileSpec file{};
    bool replacing = false;
    if (!ChooseDocument(request, 'USR3', create, "zebgroupe", file, replacing))
        return false;
    if (!create)
        return OpenDocument(file);
    // The chosen name is the new folder's, which holds the group of that name.
    Str255 name = {};
    CPGetFileName(file, name, true);
    PString folderName(name);
    const PString extension(".zebgroupe");
    if (CPStringEndsWith(folderName, extension, false) && folderName.GetLength() > extension.GetLength())
        folderName.SetLength(UInt8(folderName.GetLength() - extension.GetLength()));
    CPFileSpec parent, folder;
    if (!CPGetParentFolder(file, parent) ||
        !CPFalseOnFailure([&] { CPGetSubfolder(parent, folderName, folder); return true; }))
        return false;
    // The open group is never deleted under itself.
    if (Group()) {
        CPFileSpec groupFile, groupFolder;
        Group()->GetFileSpec(groupFile);
        if (CPGetParentFolder(groupFile, groupFolder) && CPEqualFileSpecs(groupFolder, folder))
            return false;
    }
    return NewGroupInFolder(folder);
}

bool ZEBCocoaApplication::CreateFirstAccounts(const CPFileSpec& folder,
                                              const ZEBUserNewCompteEntry (&entries)[kZEBFirstAccountsCount])
{
    const bool made = ZEBMakeFirstAccounts(*this, *this, folder, entries);
    if (Group())
        SelectDocumentInAllWindows(kZEBGroupDocument);
    return made;
}

bool ZEBCocoaApplication::NewGroupFromQIFFolder(const CPFileSpec& chosen, const CPFileSpec& folder)
{
    const bool made = ZEBMakeGroupFromQIFFolder(*this, chosen, folder);
    if (Group())
        SelectDocumentInAllWindows(kZEBGroupDocument);
    return made;
}

bool ZEBCocoaApplication::NewGroupFromXMD(const CPFileSpec& file, const CPFileSpec& folder)
{
    const bool made = ZEBMakeGroupFromXMD(*this, file, folder);
    if (Group())
        SelectDocumentInAllWindows(kZEBGroupDocument);
    return made;
}

bool ZEBCocoaApplication::NewGroupInFolder(const CPFileSpec& folder)
{
    ZEBUserPreferences* group = ZEBMakeGroupInNewFolder(*this, folder);
    if (!group)
        return false;
    SelectDocumentInAllWindows(kZEBGroupDocument);
    // Groups the phone uploaded: offered before the new-group assistant.
    std::vector<ZEBSynchroiOSUploadItem> uploads;
    if (ZEBSyncListUploads(uploads) && !uploads.empty()
        && CPAskYesNo(PString::FromUTF8("Voulez-vous synchroniser ce groupe de comptes avec ZEB Money ?"))) {
        ZEBSyncOpenAssistant(group, true);
        return true;
    }
    ZEBNewGroupAssistantForm::Open(group);
    return true;
}

bool ZEBCocoaApplication::OpenAccountWithPanel(bool create)
{
    if (!Group()) {
        CPAlertFromList(351, 6);
        return false;
    }
    CPFilePanelRequest request;
    CPFileSpec groupFile{};
    Group()->GetFileSpec(groupFile);
    request.startFolder = std::filesystem::path(StringWithFileSpec(groupFile)).parent_path().string();
    if (create) {
        request.prompt = ShellText(18);
        request.defaultName = ShellText(19);
    }
    CPFileSpec file{};
    bool replacing = false;
    if (!ChooseDocument(request, 'CPT3', create, "zebcompte", file, replacing))
        return false;
    if (!create)
        return OpenDocument(file);
    ZEBCompte* open = nullptr;
    if (CPFileExists(file) && (!replacing || FindOpenAccountByFile(file, open)))
        return false;
    ZEBCompte* account = nullptr;
    if (!CreateAccountFile(file, false, false, account))
        return false;
    SInt16 position = 0;
    if (!Group()->GetAccounts().FindAccountByFileSpec(file, position))
        Group()->GetAccounts().AddAccount(file, 0);
    RebuildTrees();
    ShowAccount(account);
    return true;
}

std::unique_ptr<ZEBUserPreferences> ZEBCocoaApplication::NewGroupDocument(const CPFileSpec& file)
{
    return std::make_unique<ZEBSyncGroupDocument>(this, file, GetGroupOwner());
}
