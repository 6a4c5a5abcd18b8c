#include "builtin/dialogs/ZEBDialogTables.h"

namespace ZEBDialogTables {

CPDialogItemEntry TabItem(const char* title, int32_t tab, int32_t hOffset, int32_t vOffset)
{
    CPDialogItemEntry e;
    e.type = 15;
    e.title = title;
    e.tab = tab;
    e.hOffset = hOffset;
    e.vOffset = vOffset;
    return e;
}

CPDialogItemEntry TabEnd(int32_t index, int32_t tab)
{
    CPDialogItemEntry e;
    e.index = index;
    e.type = 16;
    e.tab = tab;
    return e;
}

CPDialogItemEntry PopUp(int32_t index, int16_t type, const char* title, int32_t left, int32_t top, int32_t width,
                        int32_t height, int32_t offset)
{
    CPDialogItemEntry e = CPMakeDialogItemEntry(index, type, title, left, top, width, height);
    e.offset = offset;
    return e;
}

CPDialogItemEntry List(int32_t index, int16_t type, const char* title, int32_t left, int32_t top, int32_t width,
                       int32_t height, bool marks)
{
    CPDialogItemEntry e = CPMakeDialogItemEntry(index, type, title, left, top, width, height);
    e.marks = marks;
    return e;
}

} // namespace ZEBDialogTables
