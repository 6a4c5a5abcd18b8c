#include "editors/ZEBEntryChoosers.h"

#include "dialogs/CPChooseResourceSetDialog.h"
#include "storage/CPResourceSet.h"

bool ZEBChooseEntryRecord(CPResourceSet* set, ResID& outId, SInt32& position, bool withEdit)
{
    if (!set)
        return false;
    Str255 prompt = {};
    set->GetPluralName(prompt);
    ResID id = 0;
    const bool chosen = withEdit ? CPChooseResourceSetItemWithEdit(prompt, *set, id, 0, position)
                                 : CPChooseResourceSetItem(prompt, *set, id, 0, position);
    if (!chosen || id == 0)
        return false;
    outId = id;
    return true;
}
