#include "group/ZEBUserComptesEventsSet.h"

#include <vector>

ZEBUserComptesEventsSet::ZEBUserComptesEventsSet(ZEBUserPreferences* group, CPResourceStorage* storage,
                                                 CPResourceSet* comptes)
    : ZEBUserRawSet_T(group, 0, 0, storage, kType), mComptes(comptes)
{
    if (mComptes)
        mComptes->AttachListener(this);
}

ZEBUserComptesEventsSet::~ZEBUserComptesEventsSet() = default;

void ZEBUserComptesEventsSet::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32, void*)
{
    if (broadcaster == mComptes && kind == kCPResourceSetMessage)
        DropOrphans();
}

void ZEBUserComptesEventsSet::DropOrphans()
{
    if (!mComptes)
        return;
    // Collect first: removing shifts the positions.
    std::vector<ResID> gone;
    const SInt16 count = Count();
    for (SInt16 i = 1; i <= count; ++i) {
        const ResID id = IdAt(i);
        if (!mComptes->Exists(id))
            gone.push_back(id);
    }
    for (ResID id : gone)
        Remove(id);
}
