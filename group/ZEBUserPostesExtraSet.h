// ZEBUserPostesExtraSet ('PBDX'): the budget extras, at most one record per budget item
// (same id and name): a 20-byte PosteExtra header followed by 84-byte PosteExtraItem
// months. It follows the budget items set: a rebuilt set or a removal drops the extras
// of gone items, with their notes (whose windows close unwritten), and renames the
// others after their item; a renamed item renames its extras.
#pragma once

#include "core/CPListener.h"
#include "group/ZEBUserRecordSet_T.h"
#include "records/Poste.h"
#include "storage/CPResourceSetArray_T.h"

class ZEBUserPostesExtraSet : public ZEBUserRawSet_T<CPResourceSetArray_T<PosteExtra, PosteExtraItem>>,
                              public CPListener {
public:
    static constexpr OSType kType = 'PBDX';

    // Listens to the budget items set from now on.
    ZEBUserPostesExtraSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* postes);
    ~ZEBUserPostesExtraSet() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    // The notes of an item's months, removed.
    void RemoveNotes(ResID id);

    CPResourceSet* mPostes;
};
