// ZEBContainer: what the application object is to the documents: it keeps the open
// group and the open accounts, opens and creates account files, and announces with
// 'CONT' messages. The application shell derives its application object from it.
#pragma once

#include <memory>

#include "core/CPBroadcaster.h"
#include "core/CPCommandMenuBar.h"
#include "core/files/CPFileSpec.h"
#include "core/CPMemory.h"
#include "core/collections/CPObjectArray_T.h"
#include "core/text/PString.h"

class CPWindow;
struct CPWorkSpaceSettings;
class ZEBCompte;
class ZEBCompteGroup;

constexpr OSType kZEBContainerMessage = 'CONT';

enum : SInt32 {
    kContainerGroupOpened = 1,
    kContainerGroupWillClose = 2,
    kContainerGroupClosed = 3,
    kContainerAccountsWillClose = 4,
    kContainerAccountWillClose = 5,  // the account, before its modules go
    kContainerAccountAdded = 6,      // the account
    kContainerAccountRemoved = 7,    // the account
    kContainerAccountNotified = 8,   // the account
};

// One account of the first-accounts assistant: made when create is set, under its name,
// with its balance at the last statement.
struct ZEBUserNewCompteEntry {
    UInt8 create = 1;
    PString name;
    double balance = 0;
};
constexpr int kZEBFirstAccountsCount = 4;

class ZEBContainer : public CPBroadcaster {
public:
    ZEBContainer();
    ~ZEBContainer() override;
    ZEBContainer(const ZEBContainer&) = delete;
    ZEBContainer& operator=(const ZEBContainer&) = delete;

    // The container of the program (null before one starts).
    static ZEBContainer* GetCurrent();
    static void SetCurrent(ZEBContainer* container);

    // The open group (null when none); not owned.
    virtual ZEBCompteGroup* GetGroup() const { return mGroup; }
    virtual void SetGroup(ZEBCompteGroup* group) { mGroup = group; }
    // Handed to the accounts this container makes, which keep it. None here nor in the
    // program, whose accounts read none.
    virtual void* GetAccountOwner() const { return nullptr; }

    // --- Open accounts ----------------------------------------------------------------
    // Adds the account once and broadcasts 'CONT' 6 with it.
    virtual void RegisterAccount(ZEBCompte* account);
    // Closes the account's small notes, then removes it and broadcasts 'CONT' 7 when it
    // was registered.
    virtual void ForgetAccount(ZEBCompte* account);
    virtual void NotifyAccount(ZEBCompte* account);   // 'CONT' 8
    UInt32 CountOpenAccounts() const { return mAccounts.GetCount(); }
    ZEBCompte* GetOpenAccount(UInt32 index) const { return mAccounts.GetObjectAt(index); }
    virtual bool FindOpenAccountByFile(const CPFileSpec& spec, ZEBCompte*& out) const;

    // --- Opening and creating ---------------------------------------------------------
    // An account already open on the file is brought forward; else, with a group open,
    // a file that no other program holds and that is an account file, the account is
    // made and opened (it stays open and registered). Failures are shown: "Erreur : "
    // with code and message, a code 1 its message alone, the bare code 0 nothing.
    virtual bool OpenAccountFile(const CPFileSpec& spec, ZEBCompte*& out);
    // Deletes any document at the file spec, then makes and opens a new account file there;
    // a creation that fails leaves nothing of it there.
    virtual bool CreateAccountFile(const CPFileSpec& spec, bool skipHook, bool noTrailer, ZEBCompte*& out);
    // An account just made that cannot join its group (its store refused) taken away:
    // closed, its files and what their writes left beside them removed.
    virtual void DiscardNewAccount(ZEBCompte* account);
    // Closes and destroys an open account.
    virtual void CloseAccount(ZEBCompte* account);
    virtual void CloseAllAccounts();

    // --- New groups in new folders (the application object makes them; none here) ----
    // The folder, its group named like it, the ticked entries as accounts.
    virtual bool CreateFirstAccounts(const CPFileSpec&, const ZEBUserNewCompteEntry (&)[kZEBFirstAccountsCount])
    {
        return false;
    }
    // The folder and its group, then every QIF file beside the chosen one as an account.
    virtual bool NewGroupFromQIFFolder(const CPFileSpec&, const CPFileSpec&) { return false; }
    // The folder and its group, then the XMD file read into the group.
    virtual bool NewGroupFromXMD(const CPFileSpec&, const CPFileSpec&) { return false; }
    // The folder and its group, then the new-group assistant.
    virtual bool NewGroupInFolder(const CPFileSpec&) { return false; }
    // A command of the application (2: the new-account assistant); false when unknown.
    virtual bool RunApplicationCommand(SInt32) { return false; }

    // --- Documents with their side files ------------------------------------------------
    // The source takes the target's place.
    virtual bool ReplaceFile(const CPFileSpec& target, const CPFileSpec& source);
    // True when a document was deleted.
    virtual bool DeleteFileIfExists(const CPFileSpec& file);

    // Closes the small-note windows of the account; nothing here.
    virtual void CloseSmallNotes(ZEBCompte*) {}
    // The small-note window of an operation (kind 'repo', sousId 0) or a sub-operation
    // ('poss'), made or brought forward; noteId 0 for an owner without a note, text and
    // style null then. False when refused (always here).
    virtual bool OpenSmallNoteWindow(ZEBCompte*, OSType /*kind*/, UInt32 /*operationId*/, UInt32 /*sousId*/,
                                     ResID /*noteId*/, ConstStr255Param /*label*/, Handle /*text*/,
                                     Handle /*style*/)
    {
        return false;
    }
    // Closes that window without writing it back; nothing here.
    virtual void CloseSmallNoteWindow(ZEBCompte*, OSType /*kind*/, UInt32 /*operationId*/, UInt32 /*sousId*/) {}
    // The folder of a folder kind; none here.
    virtual bool GetFolder(SInt16, CPFileSpec&) { return false; }
    // The folder "Modèles" of the application's data ($XDG_DATA_HOME/zebmoney/Modèles,
    // else ~/.local/share/...), whether it exists or not; false when it makes no path.
    virtual bool GetModelsFolder(CPFileSpec& out);
    // Its subfolder for a kind, 1 "Devises" to 11 "RIBs" (string list 361 from 13); false
    // for another kind or when that subfolder is not a folder.
    virtual bool GetModelsSubfolder(SInt16 kind, CPFileSpec& out);
    // The same without a container (the application's default place).
    static bool DefaultModelsFolder(CPFileSpec& out);
    static bool DefaultModelsSubfolder(SInt16 kind, CPFileSpec& out);
    // The current container's subfolder of that kind, else the default place's.
    static bool CurrentModelsSubfolder(SInt16 kind, CPFileSpec& out);
    // The subfolder of a kind in that models folder.
    static bool ModelsSubfolderIn(const CPFileSpec& models, SInt16 kind, CPFileSpec& out);
    // Lets the user choose a template document of a kind (9 letters, 11 bank details);
    // false on cancel. None here.
    virtual bool ChooseTemplate(SInt16, CPFileSpec&) { return false; }
    // The address of the currency-rate script; none here.
    virtual bool GetCurrencyScriptURL(PString&) { return false; }
    // The maker's web service (address and keys) for the securities' quotes; the one
    // set here, empty (no service) until set.
    virtual void GetWorkSpaceSettings(CPWorkSpaceSettings& out);
    void SetWorkSpaceSettings(const CPWorkSpaceSettings& settings);

    // --- Module windows (the interface's windows, kept only as pointers) ---------------
    // Appends the window; the group's accounts window goes first when others are there.
    virtual void AddModuleWindow(CPWindow* window, bool groupAccounts);
    virtual void RemoveModuleWindow(CPWindow* window);
    virtual void SetMainModuleWindow(CPWindow* window) { mMainModuleWindow = window; }
    // Clears the current module window when it is this one.
    virtual void ResignMainModuleWindow(CPWindow* window);
    // Nothing here nor in the program: the main windows' trees name documents, not windows.
    virtual void ModuleWindowRetitled(CPWindow*) {}
    UInt32 CountModuleWindows() const { return mModuleWindows.GetCount(); }
    CPWindow* GetModuleWindow(UInt32 index) const { return mModuleWindows.GetObjectAt(index); }
    CPWindow* GetMainModuleWindow() const { return mMainModuleWindow; }
    // Command 100 of a module: disabled, and running it does nothing (the program's too).
    virtual bool GetModuleCommandState(SInt16 /*moduleID*/, CPCommand /*command*/) { return false; }
    virtual void RunModuleCommand(SInt16 /*moduleID*/, CPCommand /*command*/) {}

    // Shows a failure of an opening as the container does (see OpenAccountFile); call
    // inside a catch block.
    static void ShowOpeningFailure();

protected:
    // Makes the account object of a file (nothing opened yet).
    virtual ZEBCompte* NewAccount(const CPFileSpec& spec, bool noTrailer);

private:
    ZEBCompteGroup* mGroup = nullptr;
    CPObjectArray_T<ZEBCompte> mAccounts{5};
    CPObjectArray_T<CPWindow> mModuleWindows{5};
    CPWindow* mMainModuleWindow = nullptr;
    std::shared_ptr<CPWorkSpaceSettings> mWorkSpace;
};
