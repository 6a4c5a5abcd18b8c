#include "sync/ZEBSyncGroupDocument.h"

#include "sync/ZEBSynchroiOSActivation.h"

ZEBSyncGroupDocument::~ZEBSyncGroupDocument()
{
    // While the whole group still stands (the synchronizer rewrites groupe.plist).
    try {
        mSynchronizer.reset();
    } catch (...) {
    }
}

void ZEBSyncGroupDocument::StartPhoneSync()
{
    if (!mSynchronizer)
        mSynchronizer = std::make_unique<ZEBSynchroiOSSynchronizer>(this);
}

void ZEBSyncGroupDocument::StopPhoneSync() { mSynchronizer.reset(); }

void ZEBSyncGroupDocument::SynchronizeNow()
{
    if (mSynchronizer)
        mSynchronizer->Synchronize(true, true);
    else
        ZEB3UserPreferences::SynchronizeNow();
}

bool ZEBSyncGroupDocument::CheckPhoneSync() { return ZEBSyncCheckStation(this); }

ZEBSynchroiOSSynchronizer* ZEBSyncGetSynchronizer(ZEBUserPreferences* group)
{
    auto* document = dynamic_cast<ZEBSyncGroupDocument*>(group);
    return document ? document->GetSynchronizer() : nullptr;
}
