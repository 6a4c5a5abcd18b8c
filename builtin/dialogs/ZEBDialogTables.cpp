#include "builtin/dialogs/ZEBDialogTables.h"

namespace ZEBDialogTables {

CPDialogDescription Dialog(const char* title, int32_t count, int32_t left, int32_t top, int32_t width, int32_t height,
                           bool convert, std::vector<CPDialogItemEntry> items)
{
    CPDialogDescription d;
    d.title = title;
    d.count = count;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.convert = convert;
    d.items = std::move(items);
    return d;
}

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

const CPDialogDescription* Find(const std::map<int32_t, CPDialogDescription>& dialogs, int32_t theDialogID)
{
    auto it = dialogs.find(theDialogID);
    return it == dialogs.end() ? nullptr : &it->second;
}

} // namespace ZEBDialogTables
