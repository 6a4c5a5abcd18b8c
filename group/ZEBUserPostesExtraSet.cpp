#include "group/ZEBUserPostesExtraSet.h"

#include <vector>

ZEBUserPostesExtraSet::ZEBUserPostesExtraSet(ZEBUserPreferences* group, CPResourceStorage* storage,
                                             CPResourceSet* postes)
    : ZEBUserRawSet_T(group, 0, 0, storage, kType), mPostes(postes)
{
    if (mPostes)
        mPostes->AttachListener(this);
}

ZEBUserPostesExtraSet::~ZEBUserPostesExtraSet() = default;

void ZEBUserPostesExtraSet::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster != mPostes || kind != kCPResourceSetMessage)
        return;
    if (code == kCPResourceSetRebuilt || code == kCPResourceSetRemoved) {
        std::vector<ResID> ids;
        const SInt16 count = Count();
        for (SInt16 i = 1; i <= count; ++i)
            ids.push_back(IdAt(i));
        for (ResID id : ids) {
            if (!mPostes->Exists(id)) {
                Remove(id);
                continue;
            }
            Str255 wanted = {}, current = {};
            mPostes->GetName(id, wanted);
            GetName(id, current);
            if (!CPEqualStrings(wanted, current, true))
                Rename(id, wanted);
        }
    } else if (code == kCPResourceSetRenamed && param) {
        const ResID id = *static_cast<const ResID*>(param);
        if (!Exists(id) || !mPostes->Exists(id))
            return;
        Str255 wanted = {};
        mPostes->GetName(id, wanted);
        Rename(id, wanted);
    }
}
