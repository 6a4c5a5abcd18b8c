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
    if (!mSynchronizer) {
        ZEB3UserPreferences::SynchronizeNow();
        return;
    }
    // Asked by the user, who is told when the folders cannot be written: nothing is read
    // then, as nothing read could be marked done.
    PString problem;
    if (ZEBSyncFolderProblem(this, problem)) {
        ZEBSyncAlertFolderProblem(this, "Impossible de synchroniser le groupe de comptes avec ZEB Money !");
        return;
    }
    mSynchronizer->Synchronize(true, true);
    if (mSynchronizer && mSynchronizer->GroupInfoFailed())
        ZEBSyncAlertFolderProblem(this, "Impossible de créer le fichier d'informations du groupe !");
}

bool ZEBSyncGroupDocument::CheckPhoneSync() { return ZEBSyncCheckStation(this); }

ZEBSynchroiOSSynchronizer* ZEBSyncGetSynchronizer(ZEBUserPreferences* group)
{
    auto* document = dynamic_cast<ZEBSyncGroupDocument*>(group);
    return document ? document->GetSynchronizer() : nullptr;
}
