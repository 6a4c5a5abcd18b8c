#include "records/prefs/ZEBWindowPosSet.h"

ZEBWindowPosSet::~ZEBWindowPosSet() = default;

bool ZEBWindowPosSet::SaveFrame(ResID kind, const CPRect& frame, ConstStr255Param title)
{
    CPWindowPos pos;
    pos.frame = frame;
    return WriteOrAddRecord(kind, title, pos);
}

bool ZEBWindowPosSet::RestoreFrame(ResID kind, CPRect& frame)
{
    CPWindowPos pos;
    if (!SafeReadRecord(kind, pos))
        return false;
    frame = pos.frame;
    return true;
}
