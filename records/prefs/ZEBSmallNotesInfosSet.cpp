#include "records/prefs/ZEBSmallNotesInfosSet.h"

#include "core/CPHandle.h"

ZEBSmallNotesInfosSet::~ZEBSmallNotesInfosSet() = default;
ZEBSmallNotesTextSet::~ZEBSmallNotesTextSet() = default;
ZEBSmallNotesStyleSet::~ZEBSmallNotesStyleSet() = default;

bool ZEBSmallNotes::Store(ResID id, ConstStr255Param label, Handle text, Handle style,
                          const ZEBSmallNoteInfos& infos)
{
    if (id == 0)
        return false;
    if (text == nullptr || CPGetHandleSize(text) == 0) {
        Remove(id);
        return false;
    }
    Str255 name;
    name[0] = label[0] > kNameLength ? kNameLength : label[0];
    for (int i = 1; i <= name[0]; ++i)
        name[i] = label[i];
    bool stored = mText.WriteHandle(id, name, text);
    if (style != nullptr && CPGetHandleSize(style) != 0)
        stored = mStyle.WriteHandle(id, name, style) && stored;
    else if (mStyle.Exists(id))
        mStyle.Remove(id);
    return mInfos.WriteOrAddRecord(id, name, infos) && stored;
}

bool ZEBSmallNotes::Read(ResID id, Handle* text, Handle* style, ZEBSmallNoteInfos& infos)
{
    if (id == 0 || !mText.ReadHandle(id, text))
        return false;
    mStyle.ReadHandle(id, style);
    mInfos.SafeReadRecord(id, infos);
    return true;
}

void ZEBSmallNotes::Remove(ResID id)
{
    if (id == 0)
        return;
    CPResourceSet* sets[] = {&mText, &mStyle, &mInfos};
    for (CPResourceSet* set : sets)
        if (set->Exists(id))
            set->Remove(id);
}
