// ZEBCocoaApplication: the application object. It is the container of the documents
// (AccountsContainer: the open group and the open accounts, 'CONT' messages), the
// last link of every command chain, the owner of the menu bar, the application
// preferences and the main windows.
//
// Start: the menu bar (the application menu, menus 1 and 2 filled from 129 and 130),
// the container made current, the preferences loaded, no sound unless the
// preferences ask for it, the update check when one is installed and due, then the
// first main window on its home page. No group is reopened without the user.
//
// Quit has no cancel path: waiting dialogs end as cancelled, every main window is
// closed and deleted, the accounts are closed, the group is closed with its
// broadcasts, the preferences deleted. Every change is already on disk.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/CPCommandHandler.h"
#include "shell/AccountsContainer.h"

class CPMenuBar;
class CPWindowOwner;
class ZEBGlobalPreferences;
class ZEBMainWindow;

// Application commands of the menus.
constexpr CPCommand kZEBNewAccountCommand = 2;
constexpr CPCommand kZEBOpenAccountCommand = 3;
constexpr CPCommand kZEBNewGroupCommand = 1024;
constexpr CPCommand kZEBOpenGroupCommand = 1025;
// The loan and investment calculator: on the application's record, on a new investment,
// on a new loan.
constexpr CPCommand kZEBPlacementsEmpruntsCommand = 1026;
constexpr CPCommand kZEBNewPlacementCommand = 1031;
// The first-accounts assistant and the accounts import assistant.
constexpr CPCommand kZEBFirstAccountsCommand = 1030;
constexpr CPCommand kZEBImportAccountsCommand = 1036;
constexpr CPCommand kZEBNewEmpruntCommand = 1032;
constexpr CPCommand kZEBPreferencesCommand = 99999;
constexpr CPCommand kZEBQuitCommand = 99998;
constexpr CPCommand kZEBNewMainWindowCommand = 99997;
constexpr CPCommand kZEBAboutCommand = 99996;

// The application menu's id (below the application's own menus).
constexpr SInt32 kZEBApplicationMenuID = 127;
// The shell's texts.
constexpr SInt16 kZEBShellStrings = 5000;

// The key of a small-note window: document, note kind ('repo', 'poss'...), operation
// id, sub-operation id.
using ZEBSmallNoteKey = std::tuple<const void*, OSType, SInt32, SInt32>;

class ZEBCocoaApplication : public AccountsContainer, public CPCommandHandler {
public:
    // preferencesPath: the preferences file ("" the default one).
    explicit ZEBCocoaApplication(const std::string& preferencesPath = std::string());
    // Quits first when that was not done.
    ~ZEBCocoaApplication() override;

    static ZEBCocoaApplication* Get();

    // The start-up sequence; then the first main window shows the home page.
    void Start();
    // The documents named on the command line, in order; of the accounts among them,
    // the last one still open is shown (the pages of the others are made when first shown).
    void OpenFiles(const std::vector<std::string>& paths);
    // Ends every waiting dialog as cancelled, then closes everything (see above). From
    // inside a waiting dialog it completes once the waits have returned.
    void Quit();
    bool IsQuitting() const { return mQuitting; }
    bool IsShuttingDown() override { return mQuitting; }
    bool HasQuit() const { return mQuit; }

    CPMenuBar* GetMenuBar() const { return mMenuBar.get(); }
    ZEBGlobalPreferences* GetPreferences() const { return mPreferences.get(); }
    // Command 99999: the application's settings in a modal dialog, "Préférences ZEB Money".
    void ShowPreferences();

    // --- Main windows -------------------------------------------------------------
    ZEBMainWindow* NewMainWindow();
    UInt32 CountMainWindows() const { return UInt32(mWindows.size()); }
    // Within OpenFiles: the windows' trees wait for the end to take the accounts added.
    bool IsOpeningFiles() const { return mOpeningFiles; }
    ZEBMainWindow* GetMainWindow(UInt32 index) const;   // 1-based
    // The window last made main (the last made when none was).
    ZEBMainWindow* GetCurrentMainWindow() const;
    // 1-based position of a window, 0 when it is not one of ours.
    UInt32 IndexOfMainWindow(const ZEBMainWindow* window) const;
    void MainWindowBecameCurrent(ZEBMainWindow* window);
    void MainWindowClosed(ZEBMainWindow* window);
    // Every main window shows that entry of its tree (1 home, 6 the group).
    void SelectDocumentInAllWindows(SInt32 documentId);

    // --- Opening documents --------------------------------------------------------
    // By content: a group file or an account file; any other file is refused with an
    // alert. A main window is made first when there is none.
    bool OpenDocument(const CPFileSpec& file);
    // The recent document at a 0-based index; a missing one is dropped from the list
    // with an alert.
    bool OpenRecentDocument(size_t index);
    // The last group, when it is still where it was.
    bool OpenLastGroup();
    bool OpenGroupFile(const CPFileSpec& file, bool remember = true) override;
    // Every open account is closed first ('CONT' 4), then the group.
    void CloseGroup() override;
    void RememberGroup(const CPFileSpec& file) override;
    // The account's notes are written back first, while the account is whole.
    void CloseAccount(ZEBCompte* account) override;
    // Adds the entry, then shows it in every main window's tree.
    bool AddGroupAccount(const CPFileSpec& file) override;
    // The entry refers to another file, then every main window's tree shows it so.
    void SetGroupAccountFile(SInt16 position, const CPFileSpec& file) override;
    // 'CONT' 8: the account asks to be shown (a new account, one opened again).
    void NotifyAccount(ZEBCompte* account) override;
    bool CloseAllAccountDocuments() override;

    // --- Services to the documents -------------------------------------------------
    // Copies a document into a folder under a name; false on any failure.
    bool CopyFileTo(const CPFileSpec& file, const CPFileSpec& folder, ConstStr255Param name);
    // Kind 7: the remittances folder "Remises" of the application's data folder.
    bool GetFolder(SInt16 kind, CPFileSpec& out) override;
    // The user's models folder, filled at first use with the lists installed with the
    // program (a file already there is never replaced).
    bool GetModelsFolder(CPFileSpec& out) override;
    // "Sélectionnez un modèle..." over the documents folder.
    bool ChooseTemplate(SInt16 kind, CPFileSpec& out) override;

    // Small-note windows, one per key (the window owner is the caller's; it deletes
    // itself when it closes, after forgetting its key).
    void RegisterSmallNote(const ZEBSmallNoteKey& key, CPWindowOwner* window);
    void ForgetSmallNote(CPWindowOwner* window);
    CPWindowOwner* FindSmallNote(const ZEBSmallNoteKey& key) const;
    // The note window of an operation or sub-operation (ZEBSmallNoteWindow), made or
    // brought to the front; false without an account or during quit.
    bool OpenSmallNoteWindow(ZEBCompte* account, OSType kind, UInt32 operationId, UInt32 sousId, ResID noteId,
                             ConstStr255Param label, Handle text, Handle style) override;
    // The window of a removed note goes without writing the note back.
    void CloseSmallNoteWindow(ZEBCompte* account, OSType kind, UInt32 operationId, UInt32 sousId) override;
    // Closing an account or a group closes its notes; they write themselves back.
    void CloseSmallNotes(ZEBCompte* account) override;
    void CloseNoteWindows(ZEBUserPreferences* group) override;
    void CloseNoteWindow(ZEBUserPreferences* group, OSType kind, ResID owner, UInt32 key) override;
    // A group's note window (a budget cell's), made or brought to the front.
    bool OpenNoteWindow(ZEBUserPreferences* group, OSType kind, ResID owner, UInt32 key, ResID noteId,
                        const PString& title, const ZEBSmallNote& note, const ZEBSmallNoteInfos& frame) override;
    void CloseNoteWindows(ZEBUserPreferences* group, OSType kind) override;
    size_t CountSmallNotes() const { return mNotes.size(); }

    // The SMTP settings of the preferences (the password asked when none is kept).
    bool GetSMTPSettings(CPSMTPSettings& settings) override;
    // The phone companion's calls to the maker's web service (its settings in the
    // preferences); the help book is not offered here.
    bool GetPhoneBalancesService(PString& address, PString& bodyTemplate, ConstStr255Param key) override;
    bool CheckPhoneKey(ConstStr255Param key) override;
    bool RequestPhoneBalancesKey(PString& key) override;
    bool ShowHelp(ConstStr255Param anchor);
    // New groups in new folders (assistants/ZEBGroupMaker.h); every main window then
    // shows the group. NewGroupInFolder ends with the new-group assistant.
    bool CreateFirstAccounts(const CPFileSpec& folder,
                             const ZEBUserNewCompteEntry (&entries)[kZEBFirstAccountsCount]) override;
    bool NewGroupFromQIFFolder(const CPFileSpec& chosen, const CPFileSpec& folder) override;
    bool NewGroupFromXMD(const CPFileSpec& file, const CPFileSpec& folder) override;
    bool NewGroupInFolder(const CPFileSpec& folder) override;
    bool RunApplicationCommand(SInt32 command) override { return RunCommand(CPCommand(command)); }
    // The preference "ZEBCurrencyScriptURL"; false when it is empty.
    bool GetCurrencyScriptURL(PString& address) override;
    // The web service from the preferences.
    void GetWorkSpaceSettings(CPWorkSpaceSettings& out) override;

    // --- Hooks of later subsystems -------------------------------------------------
    // The update check (silent at start when due).
    void SetUpdateCheck(std::function<void(bool silent)> check) { mUpdateCheck = std::move(check); }
    // Runs after a group opened and before it closes (the phone synchronisation).
    void SetGroupHooks(std::function<void(ZEBUserPreferences&)> opened, std::function<void(ZEBUserPreferences&)> closing)
    {
        mGroupOpened = std::move(opened);
        mGroupClosing = std::move(closing);
    }

    // --- The last link of the command chains ----------------------------------------
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

protected:
    // The application's groups own their phone synchronizer (sync/ZEBSyncGroupDocument.h).
    std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file) override;

private:
    void BuildMenuBar();
    void PlayWelcomeSound();
    void RunUpdateCheckWhenDue();
    void Shutdown();
    void ContinueQuit();
    // Shows an open account in the current main window.
    void ShowAccount(ZEBCompte* account);
    // Every main window's tree built again.
    void RebuildTrees();
    bool OpenGroupWithPanel(bool create);
    bool OpenAccountWithPanel(bool create);
    // discard: the notes' windows close without writing back.
    void CloseNotesWhere(const std::function<bool(const ZEBSmallNoteKey&)>& match, bool discard = false);

    std::string mPreferencesPath;
    std::unique_ptr<CPMenuBar> mMenuBar;
    std::unique_ptr<ZEBGlobalPreferences> mPreferences;
    std::vector<ZEBMainWindow*> mWindows;
    ZEBMainWindow* mCurrentWindow = nullptr;
    std::map<ZEBSmallNoteKey, CPWindowOwner*> mNotes;
    std::function<void(bool)> mUpdateCheck;
    std::function<void(ZEBUserPreferences&)> mGroupOpened;
    std::function<void(ZEBUserPreferences&)> mGroupClosing;
    SInt32 mApplicationMenu = 0;
    bool mStarted = false;
    // While the command line's files open: the account to show once they all are.
    bool mOpeningFiles = false;
    ZEBCompte* mAccountToShow = nullptr;
    bool mGroupToShow = false;   // its page waits for the end of the opening
    bool mQuitting = false;
    bool mQuit = false;
};
