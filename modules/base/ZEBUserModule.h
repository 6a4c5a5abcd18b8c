// ZEBUserModule: the base of the group's window modules (the accounts list, the group
// reports). It lives and dies with the group (a life dependant registered with it and
// in its list of open group windows), works on the accounts whose inclusion flag for
// its module number is set, follows their opening and closing, and hands the commands
// it does not answer on to the group.
#pragma once

#include "core/CPLifeControler.h"
#include "modules/base/ZEBModule.h"

class ZEBGroupAccount;
class ZEBUserComptesSet;
class ZEBUserPreferences;

constexpr OSType kZEBUserModuleMessage = 'UMOD';
enum : SInt32 {
    kUserModuleChanged = 1,       // the module's accounts are about to be walked again
    kUserModuleAccountsDone = 2,  // the walk of the open accounts ended
};

class ZEBUserModule : public ZEBModule, public CPLifeDependant {
public:
    ZEBUserModule(ZEBUserPreferences* group, UInt8 moduleNumber, SInt16 moduleId);
    ~ZEBUserModule() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    ZEBUserComptesSet* GetComptesSet() const { return mComptes; }
    UInt8 GetModuleNumber() const { return mModuleNumber; }

    // Takes the current group, listens to its accounts set, then the base attach.
    void AttachToGroup() override;
    // The base window, then listening to the container, the group, its currencies and
    // its accounts set, then NotifyModuleChanged and ForEachOpenAccount.
    void OpenWindow(CPWindow* window) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // 'USER' 1, 7 and 8 of the module's own group; everything goes on to the base.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // 'UMOD' 1.
    virtual void NotifyModuleChanged();
    // ApplyToAccount for every included account that is open and not closing, then
    // 'UMOD' 2.
    virtual void ForEachOpenAccount();
    virtual void ApplyToAccount(ZEBGroupAccount*) {}
    virtual void AccountOpened(ZEBGroupAccount*) {}
    virtual void AccountClosing(ZEBGroupAccount*) {}
    virtual SInt16 CountAccounts();
    // The position in the accounts list of the i-th included account (1-based).
    virtual bool GetAccountAt(SInt16 index, SInt16& outPosition);
    // 1-based among the group's open group windows.
    virtual bool GetModuleIndex(UInt32& outIndex);

    // The preview in a window of its own, titled by the module (else by the group's
    // file), a dependant of the module and so of the group.
    CPWindowOwner* CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format) override;

private:
    void StopListeningToGroupParts();

    ZEBUserPreferences* mGroup;
    ZEBUserComptesSet* mComptes;
    UInt8 mModuleNumber;
};
