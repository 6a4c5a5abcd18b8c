// ZEBSyncGroupDocument: the group document of the application, which owns its phone
// synchronizer while the group's synchronisation is on: made at the end of opening
// when the station check agrees, and when the settings are switched on; deleted when
// they are switched off and before the group closes.
#pragma once

#include <memory>

#include "group/ZEB3UserPreferences.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

class ZEBSyncGroupDocument : public ZEB3UserPreferences {
public:
    using ZEB3UserPreferences::ZEB3UserPreferences;
    ~ZEBSyncGroupDocument() override;

    void StartPhoneSync() override;
    void StopPhoneSync() override;
    bool IsPhoneSyncActive() const override { return mSynchronizer != nullptr; }
    // Reads and writes again with a synchronizer; the assistant without.
    void SynchronizeNow() override;
    ZEBSynchroiOSSynchronizer* GetSynchronizer() const { return mSynchronizer.get(); }

protected:
    // The station check (sync/ZEBSynchroiOSActivation.h).
    bool CheckPhoneSync() override;

private:
    std::unique_ptr<ZEBSynchroiOSSynchronizer> mSynchronizer;
};

// The synchronizer of a group, when it is one of these and has one.
ZEBSynchroiOSSynchronizer* ZEBSyncGetSynchronizer(ZEBUserPreferences* group);
