// ZEBUserComptesEventsSet: the schedule events cache of the group ('CEVT'): for each
// account in the group schedule, the account's schedule items as they stood when it
// last closed or announced a change, so the schedule can show it while it is closed.
// A record is a 40-byte header (version 1, the date written) and 66-byte items; its id
// is the account's entry id in 'CPTE', its name the account's name.
//
// It listens to the accounts set: on every 'RSRC' message of it, the records whose
// entry is gone are removed.
#pragma once

#include "core/CPListener.h"
#include "records/ZEBUserEcheancierItem.h"
#include "storage/CPResourceSetArray_T.h"

constexpr OSType kZEBComptesEventsType = 'CEVT';
constexpr SInt32 kZEBComptesEventsVersion = 1;

class ZEBUserComptesEventsSet : public CPResourceSetArray_T<ZEBUserEcheancierHeader, ZEBUserEcheancierItem>,
                                public CPListener {
public:
    // Listens to the accounts set, which must outlive it.
    ZEBUserComptesEventsSet(CPResourceStorage* storage, CPResourceSet* comptes);
    ~ZEBUserComptesEventsSet() override;

    void InitRecord(ResID id, ZEBUserEcheancierHeader& header) override;
    void RecordToFormat(ResID id, ZEBUserEcheancierHeader& header, const CPDataEncoding& context) override;
    void RecordFromFormat(ResID id, ZEBUserEcheancierHeader& header, const CPDataEncoding& context) override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Removes the records whose id the accounts set does not have.
    void DropOrphans();

private:
    CPResourceSet* mComptes;
};
