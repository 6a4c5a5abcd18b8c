#include "ui/CPDroppable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/streams/CPStream.h"
#include "ui/CPDragSession.h"

CPDroppable::~CPDroppable() = default;

bool CPDroppable::AcceptsDrag(CPDragSession*) { return false; }
bool CPDroppable::ReceiveDrop(CPDragSession*) { return false; }
void CPDroppable::DragEntered(CPDragSession*) {}
void CPDroppable::DragMoved(CPDragSession*) {}
void CPDroppable::DragLeft(CPDragSession*) {}
UInt32 CPDroppable::CountDragItems(CPDragSession* drag) { return drag ? UInt32(drag->items.size()) : 0; }

UInt32 CPDroppable::CountFlavors(CPDragSession* drag, UInt32 item)
{
    return drag && item >= 1 && item <= drag->items.size() ? UInt32(drag->items[item - 1].size()) : 0;
}

bool CPDroppable::GetFlavorType(CPDragSession* drag, UInt32 item, UInt32 index, OSType& type)
{
    if (index < 1 || index > CountFlavors(drag, item))
        return false;
    type = drag->items[item - 1][index - 1].type;
    return true;
}

bool CPDroppable::GetFlavorSize(CPDragSession* drag, UInt32 item, OSType type, UInt32& size)
{
    const CPDragFlavor* flavor = drag ? drag->Find(item, type) : nullptr;
    if (!flavor)
        return false;
    size = UInt32(flavor->bytes.size());
    return true;
}

bool CPDroppable::GetFlavorData(CPDragSession* drag, UInt32 item, OSType type, UInt32& size, void* data)
{
    const CPDragFlavor* flavor = drag ? drag->Find(item, type) : nullptr;
    if (!flavor || (!data && size > 0))
        return false;
    size = std::min<UInt32>(size, UInt32(flavor->bytes.size()));
    if (size > 0)
        std::memcpy(data, flavor->bytes.data(), size);
    return true;
}

bool CPDroppable::ReadFlavorIntoStream(CPDragSession* drag, UInt32 item, OSType type, CPStream& stream)
{
    UInt32 size = 0;
    if (!GetFlavorSize(drag, item, type, size))
        return false;
    std::vector<UInt8> bytes(size);
    UInt32 delivered = size;
    if (!GetFlavorData(drag, item, type, delivered, bytes.data()))
        return false;
    CPStreamWriteBytes(stream, bytes.data(), delivered < size ? delivered : size);
    return true;
}

namespace {
OSType BigEndianAt(const UInt8* p)
{
    return (OSType(p[0]) << 24) | (OSType(p[1]) << 16) | (OSType(p[2]) << 8) | OSType(p[3]);
}
} // namespace

bool CPDroppable::FindFileInDrag(CPDragSession* drag, UInt32 item, OSType& creator, OSType& type)
{
    UInt32 count = CountFlavors(drag, item);
    for (UInt32 i = 1; i <= count; ++i) {
        OSType flavor = 0;
        if (!GetFlavorType(drag, item, i, flavor) || flavor != kCPFileFlavor)
            continue;
        UInt8 record[kCPFileFlavorSize] = {};
        UInt32 size = kCPFileFlavorSize;
        if (!GetFlavorData(drag, item, flavor, size, record) || size < kCPFileFlavorSize)
            continue;
        type = BigEndianAt(record);
        creator = BigEndianAt(record + 4);
        return true;
    }
    return false;
}
