#include "group/ZEBUserComptesEventsSet.h"

#include <vector>

ZEBUserComptesEventsSet::ZEBUserComptesEventsSet(CPResourceStorage* storage, CPResourceSet* comptes)
    : CPResourceSetArray_T<ZEBUserEcheancierHeader, ZEBUserEcheancierItem>(storage, kZEBComptesEventsType),
      mComptes(comptes)
{
    mComptes->AttachListener(this);
}

ZEBUserComptesEventsSet::~ZEBUserComptesEventsSet() { DetachFromBroadcaster(mComptes); }

void ZEBUserComptesEventsSet::InitRecord(ResID, ZEBUserEcheancierHeader& header)
{
    ZEBUserEcheancierHeader::Init(header);
}

void ZEBUserComptesEventsSet::RecordToFormat(ResID, ZEBUserEcheancierHeader& header, const CPDataEncoding& context)
{
    ZEBUserEcheancierHeader::ToFormat(header, context);
}

void ZEBUserComptesEventsSet::RecordFromFormat(ResID, ZEBUserEcheancierHeader& header,
                                               const CPDataEncoding& context)
{
    ZEBUserEcheancierHeader::FromFormat(header, context);
}

void ZEBUserComptesEventsSet::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32, void*)
{
    if (broadcaster == mComptes && kind == kCPResourceSetMessage)
        DropOrphans();
}

void ZEBUserComptesEventsSet::DropOrphans()
{
    // Collected first: removing shifts the positions being walked.
    std::vector<ResID> orphans;
    const SInt16 count = Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = IdAt(p);
        if (!mComptes->Exists(id))
            orphans.push_back(id);
    }
    for (ResID id : orphans)
        Remove(id);
}
