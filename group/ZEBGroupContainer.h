// ZEBGroupContainer: the application object's side of the group, it owns the single
// open group and answers what the group asks (its broadcaster for 'CONT' messages, the
// open account documents, the services below).
//
// 'CONT' codes: 1 opened and 2 closing (group as parameter), 3 closed (none), 6 account
// opened and 7 account closed (account as parameter, recovered via GetMessageAccount).
#pragma once

#include <functional>
#include <memory>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "records/Montant.h"

class CPBroadcaster;
struct CPSMTPSettings;
class ZEBGroupAccount;
class ZEBUserPreferences;
struct ZEBSmallNote;
struct ZEBSmallNoteInfos;

constexpr OSType kZEBContainerKind = 'CONT';

enum : SInt32 {
    kContGroupOpened = 1,
    kContGroupWillClose = 2,
    kContGroupClosed = 3,
    kContAccountsWillClose = 4,
    kContAccountAdded = 6,
    kContAccountRemoved = 7,
};

class ZEBGroupContainer {
public:
    ZEBGroupContainer();
    // Deletes a group still open, without broadcasting.
    virtual ~ZEBGroupContainer();
    ZEBGroupContainer(const ZEBGroupContainer&) = delete;
    ZEBGroupContainer& operator=(const ZEBGroupContainer&) = delete;

    // The broadcaster of the 'CONT' messages.
    virtual CPBroadcaster& GetContainerBroadcaster() = 0;
    // The SMTP settings of the application, password included (asked when none is
    // kept); false without any. None here.
    virtual bool GetSMTPSettings(CPSMTPSettings&) { return false; }
    // A new key of the phone balances service; false when none can be had. None here.
    virtual bool RequestPhoneBalancesKey(PString&) { return false; }
    // The phone balances service's upload address and body template for a key; false
    // when it gives none. None here.
    virtual bool GetPhoneBalancesService(PString&, PString&, ConstStr255Param) { return false; }
    // Whether the service acknowledges the key. None here.
    virtual bool CheckPhoneKey(ConstStr255Param) { return false; }
    // The open account documents, 1-based.
    virtual UInt32 CountOpenAccountDocuments() = 0;
    virtual ZEBGroupAccount* GetOpenAccountDocument(UInt32 index) = 0;
    // The open account document of a file, not closing; null when none.
    virtual ZEBGroupAccount* FindOpenAccountDocument(const CPFileSpec& file);
    // Opens (or finds) the account document of a file; false, after the container's
    // own alert, when it cannot. None here.
    virtual bool OpenAccountDocument(const CPFileSpec&, ZEBGroupAccount*&) { return false; }
    // Closes an open account document (its changes written). Nothing here.
    virtual void CloseAccountDocument(ZEBGroupAccount*) {}
    // Whether what a group's entry keeps of an account file (its balances carried over
    // and by status) is behind the file: a session cut before the account closed, or an
    // entry never summed up. False here.
    virtual bool AccountFiguresLag(const CPFileSpec&, const MontantSet& /*reports*/, const MontantSet& /*sums*/)
    {
        return false;
    }
    // The account named by the parameter of a 'CONT' 6 or 7 message.
    virtual ZEBGroupAccount* GetMessageAccount(void* param) { return static_cast<ZEBGroupAccount*>(param); }
    // Remembers the group file as the last group; nothing here.
    virtual void RememberGroup(const CPFileSpec&) {}
    // Closes the small-note windows of a group; nothing here.
    virtual void CloseNoteWindows(ZEBUserPreferences*) {}
    // Makes a new account document on the file (an existing file is never replaced)
    // and opens it; false when it cannot. None here.
    virtual bool CreateAccountDocument(const CPFileSpec&, ZEBGroupAccount*&) { return false; }
    // At the group's opening: the changes held for accounts built aside kept when the
    // group names the account (takenIn), else left to be put back.
    virtual void SettleHeldChanges(const CPFileSpec& /*groupFile*/,
                                   const std::function<bool(const CPFileSpec&)>& /*takenIn*/)
    {
    }
    // An account it just created that could not join the group taken away, closed with
    // its files (nobody here creates one).
    virtual void DiscardAccountDocument(ZEBGroupAccount*) {}
    // Closes every open account document (through the main window when there is
    // one); false when one would not close. Nothing here.
    virtual bool CloseAllAccountDocuments() { return true; }
    // True while the application is quitting: nothing is recomputed then.
    virtual bool IsShuttingDown() { return false; }
    // Closes the window of one small note of a group (kind, owner record, key); nothing
    // here.
    virtual void CloseNoteWindow(ZEBUserPreferences*, OSType, ResID, UInt32) {}
    // Opens the window of one small note of a group (kind, owner record, key, its
    // note id, title, text and frame), or brings forward the one open; false here.
    virtual bool OpenNoteWindow(ZEBUserPreferences*, OSType, ResID, UInt32, ResID, const PString&,
                                const ZEBSmallNote&, const ZEBSmallNoteInfos&)
    {
        return false;
    }
    // Closes the small-note windows of one kind of a group; nothing here.
    virtual void CloseNoteWindows(ZEBUserPreferences*, OSType) {}
    // The owner value handed to the groups this container makes; none here nor in the
    // program, whose groups only hand it on to their copies.
    virtual void* GetGroupOwner() { return nullptr; }

    // The open group (owned), null when none.
    ZEBUserPreferences* GetGroup() const { return mGroup.get(); }
    // Opens the group file, created when absent. The file already open only gets
    // NotifyChanged. Otherwise the new group is made, the previous one closed, the new
    // one opened (currencies normalised, remembered when asked), made current, the
    // figures of the accounts whose files its entries lag read again from them, and
    // 'CONT' 1 broadcast. A failure is shown, the previous group opened again, and the
    // answer is false.
    virtual bool OpenGroupFile(const CPFileSpec& file, bool remember = true);
    // 'CONT' 2, the group deleted and no longer current, 'CONT' 3; nothing without one.
    virtual void CloseGroup();

protected:
    // Makes the group object of a file (nothing opened yet): a 'USR3' group.
    virtual std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file);

private:
    void Broadcast(SInt32 code, void* param);
    // The group opened and made current; false (shown) on failure.
    bool OpenNewGroup(const CPFileSpec& file, bool remember, bool showFailure);

    std::unique_ptr<ZEBUserPreferences> mGroup;
};
