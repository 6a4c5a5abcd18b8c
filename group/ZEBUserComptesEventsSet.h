// ZEBUserComptesEventsSet ('CEVT'): the cached schedule events of the group's accounts,
// one record per account entry (same id): a 40-byte header followed by 66-byte items.
// It follows the accounts set: on every 'RSRC' message of that set, the records whose
// entry has gone are removed.
#pragma once

#include "core/CPListener.h"
#include "group/ZEBUserRecordSet_T.h"
#include "records/ZEBUserEcheancierItem.h"
#include "storage/CPResourceSetArray_T.h"

// Version of a usable cache record.
constexpr SInt32 kZEBComptesEventsVersion = 1;
// The most items a record keeps of an account's schedule (ZEBUserAccounts::ItemsToCache).
constexpr UInt32 kZEBMaxCachedScheduleItems = 500;

class ZEBUserComptesEventsSet
    : public ZEBUserRawSet_T<CPResourceSetArray_T<ZEBUserEcheancierHeader, ZEBUserEcheancierItem>>,
      public CPListener {
public:
    static constexpr OSType kType = 'CEVT';

    // Listens to the accounts set from now on.
    ZEBUserComptesEventsSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* comptes);
    ~ZEBUserComptesEventsSet() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Removes the records whose id the accounts set does not have.
    void DropOrphans();

private:
    CPResourceSet* mComptes;
};
