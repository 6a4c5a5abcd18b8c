#include "group/ZEBUserPostesExtraSet.h"

#include <vector>

#include "core/collections/CPArray_T.h"
#include "group/ZEBUserBudgetNotes.h"
#include "group/ZEBUserPreferences.h"

ZEBUserPostesExtraSet::ZEBUserPostesExtraSet(ZEBUserPreferences* group, CPResourceStorage* storage,
                                             CPResourceSet* postes)
    : ZEBUserRawSet_T(group, 0, 0, storage, kType), mPostes(postes)
{
    if (mPostes)
        mPostes->AttachListener(this);
}

ZEBUserPostesExtraSet::~ZEBUserPostesExtraSet() = default;

void ZEBUserPostesExtraSet::RemoveNotes(ResID id)
{
    ZEBUserPreferences* group = GetGroup();
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!group || !SafeReadWithItems(id, header, items))
        return;
    for (UInt32 k = 1; k <= items.GetCount(); ++k) {
        const PosteExtraItem item = items.GetItem(k);
        if (item.note != 0)
            group->DeleteSmallNote(kZEBBudgetNoteKind, id, ZEBBudgetNoteKey(UInt16(item.month), UInt16(item.year)));
    }
}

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
                RemoveNotes(id);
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
