#include "group/ZEBGroupContainer.h"

#include <unistd.h>

#include "core/CPBroadcaster.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPTemporaryFiles.h"
#include "group/ZEB3UserPreferences.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"

ZEBGroupContainer::ZEBGroupContainer() = default;

ZEBGroupContainer::~ZEBGroupContainer() { mGroup.reset(); }

void ZEBGroupContainer::Broadcast(SInt32 code, void* param)
{
    GetContainerBroadcaster().NotifyListeners(kZEBContainerKind, code, param);
}

ZEBGroupAccount* ZEBGroupContainer::FindOpenAccountDocument(const CPFileSpec& file)
{
    for (UInt32 i = 1, count = CountOpenAccountDocuments(); i <= count; ++i)
        if (ZEBGroupAccount* account = GetOpenAccountDocument(i);
            account && !account->IsClosing() && account->IsFile(file))
            return account;
    return nullptr;
}

std::unique_ptr<ZEBUserPreferences> ZEBGroupContainer::NewGroupDocument(const CPFileSpec& file)
{
    return std::make_unique<ZEB3UserPreferences>(this, file, GetGroupOwner());
}

bool ZEBGroupContainer::OpenGroupFile(const CPFileSpec& file, bool remember)
{
    if (mGroup && mGroup->IsFile(file)) {
        mGroup->NotifyChanged();
        return true;
    }
    CPFileSpec previous{};
    const bool hadGroup = mGroup != nullptr;
    if (hadGroup)
        mGroup->GetFileSpec(previous);
    if (OpenNewGroup(file, remember, true))
        return true;
    if (hadGroup && !mGroup)
        OpenNewGroup(previous, false, true);
    return false;
}

namespace {

// What a group's creation that failed made: its files, the journal and the temporaries
// of their writes.
void RemoveUnmadeGroup(const CPFileSpec& file)
{
    const std::string path = StringWithFileSpec(file);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    for (const std::string& each : {path, path + kCPResourceSideSuffix, path + kCPAliasSideSuffix}) {
        ::unlink(each.c_str());
        CPRemoveStaleTemporaries(each);
        ::unlink((folder + "/." + CPTemporaryNamePart(each.substr(folder.size() + 1)) + ".journal").c_str());
    }
}

} // namespace

bool ZEBGroupContainer::OpenNewGroup(const CPFileSpec& file, bool remember, bool showFailure)
{
    std::unique_ptr<ZEBUserPreferences> group;
    const bool existed = CPFileExists(file);
    try {
        group = NewGroupDocument(file);
        CloseGroup();
        // Current while it opens, so that what it runs meanwhile sees it.
        ZEBUserPreferences::SetCurrent(group.get());
        group->Open(false, false, true, remember, true);
    } catch (...) {
        if (showFailure)
            CPAlertCurrentException();
        group.reset();
        ZEBUserPreferences::SetCurrent(nullptr);
        // A group made here and refused part-way (a full disk) leaves nothing.
        if (!existed)
            RemoveUnmadeGroup(file);
        return false;
    }
    mGroup = std::move(group);
    // Figures a killed session left behind are read again from their accounts.
    try {
        mGroup->GetAccounts().RefreshLaggingSummaries();
    } catch (...) {
    }
    Broadcast(kContGroupOpened, mGroup.get());
    return true;
}

void ZEBGroupContainer::CloseGroup()
{
    if (!mGroup)
        return;
    Broadcast(kContGroupWillClose, mGroup.get());
    mGroup.reset();
    ZEBUserPreferences::SetCurrent(nullptr);
    Broadcast(kContGroupClosed, nullptr);
}
