#include "modules/base/ZEBUserModule.h"

#include <vector>

#include "account/ZEBContainer.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "modules/base/ZEBPrintPreview.h"
#include "records/prefs/ZEBWindowPosSet.h"

ZEBUserModule::ZEBUserModule(ZEBUserPreferences* group, UInt8 moduleNumber, SInt16 moduleId)
    : ZEBModule(group, nullptr, moduleId, group ? group->GetWindowPositions() : nullptr,
                group ? group->GetPageSetups() : nullptr),
      CPLifeDependant(group),
      mGroup(group),
      mComptes(group ? group->GetComptes() : nullptr),
      mModuleNumber(moduleNumber)
{
    if (mGroup)
        mGroup->AddModule(this);
}

ZEBUserModule::~ZEBUserModule()
{
    if (mGroup)
        mGroup->RemoveModule(this);
}

void ZEBUserModule::AttachToGroup()
{
    mGroup = ZEBUserPreferences::GetCurrent();
    mComptes = mGroup ? mGroup->GetComptes() : nullptr;
    if (mComptes && !IsListeningTo(mComptes))
        mComptes->AttachListener(this);
    ZEBModule::AttachToGroup();
}

void ZEBUserModule::OpenWindow(CPWindow* window)
{
    ZEBModule::OpenWindow(window);
    if (mGroup) {
        if (CPWindow* own = GetWindow()) {
            CPFileSpec file;
            mGroup->GetFileSpec(file);
            (void)own;   // the windows of this system take no action on the group's file
        }
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->AttachListener(this);
        mGroup->AttachListener(this);
        if (ZEBUserDevisesSet* devises = mGroup->GetDevises())
            devises->AttachListener(this);
        if (mComptes)
            mComptes->AttachListener(this);
    }
    NotifyModuleChanged();
    ForEachOpenAccount();
}

void ZEBUserModule::NotifyModuleChanged() { NotifyListeners(kZEBUserModuleMessage, kUserModuleChanged, nullptr); }

void ZEBUserModule::ForEachOpenAccount()
{
    // The included accounts found in one walk of the list, not one walk each.
    std::vector<SInt16> positions;
    if (mGroup)
        positions = mGroup->GetModuleAccountPositions(mModuleNumber);
    for (SInt16 position : positions) {
        ZEBGroupAccount* account = nullptr;
        if (mGroup->FindOpenAccount(position, account, false) && account && !account->IsClosing())
            ApplyToAccount(account);
    }
    NotifyListeners(kZEBUserModuleMessage, kUserModuleAccountsDone, nullptr);
}

SInt16 ZEBUserModule::CountAccounts() { return mGroup ? mGroup->CountModuleAccounts(mModuleNumber) : 0; }

bool ZEBUserModule::GetAccountAt(SInt16 index, SInt16& outPosition)
{
    return mGroup && mGroup->GetModuleAccountAt(index, mModuleNumber, outPosition);
}

bool ZEBUserModule::GetModuleIndex(UInt32& outIndex)
{
    outIndex = mGroup ? mGroup->FindModule(this) : 0;
    return outIndex != 0;
}

bool ZEBUserModule::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    // The group's modules leave the mark of "Tout" and of save as it was.
    if (GetStatusCommandState(command, enabled, marked, false))
        return true;
    if (command == kZEBSaveCommand) {
        enabled = true;
        return true;
    }
    if (ZEBModule::GetCommandState(command, enabled, marked))
        return true;
    return mGroup && mGroup->GetCommandState(command, enabled, marked);
}

bool ZEBUserModule::RunCommand(CPCommand command)
{
    if (RunStatusCommand(command))
        return true;
    if (ZEBModule::RunCommand(command))
        return true;
    return mGroup && mGroup->RunCommand(command);
}

void ZEBUserModule::StopListeningToGroupParts()
{
    if (ZEBContainer* container = ZEBContainer::GetCurrent())
        DetachFromBroadcaster(container);
    if (mGroup && mGroup->GetDevises())
        DetachFromBroadcaster(mGroup->GetDevises());
    if (mComptes)
        DetachFromBroadcaster(mComptes);
}

void ZEBUserModule::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBUserMessage && mGroup && broadcaster == static_cast<CPBroadcaster*>(mGroup)) {
        switch (code) {
        case kUserClosing:
            StopListeningToGroupParts();
            mComptes = nullptr;
            return;
        case kUserAccountOpened:
        case kUserAccountClosing: {
            auto* account = static_cast<ZEBGroupAccount*>(param);
            if (account && mGroup->GetModuleFlagOf(account, mModuleNumber)) {
                if (code == kUserAccountOpened)
                    AccountOpened(account);
                else
                    AccountClosing(account);
            }
            break;
        }
        default:
            break;
        }
    }
    ZEBModule::ReceiveMessage(broadcaster, kind, code, param);
}

CPWindowOwner* ZEBUserModule::CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format)
{
    PString title;
    printable.GetPrintTitle(title);
    if (title.IsEmpty() && mGroup) {
        Str255 name = {};
        mGroup->GetShownName(name);
        title = PString(name);
    }
    return ZEBPrintPreview::OpenInOwnWindow(mGroup, this, printable, format, title,
                                            mGroup ? mGroup->GetWindowPositions() : nullptr);
}
