#include "ui/CPDroppable.h"

#include <vector>

#include "core/CPStream.h"

CPDroppable::~CPDroppable() = default;

bool CPDroppable::AcceptsDrag(CPDragSession*) { return false; }
bool CPDroppable::ReceiveDrop(CPDragSession*) { return false; }
void CPDroppable::DragEntered(CPDragSession*) {}
void CPDroppable::DragMoved(CPDragSession*) {}
void CPDroppable::DragLeft(CPDragSession*) {}
UInt32 CPDroppable::CountDragItems(CPDragSession*) { return 0; }
UInt32 CPDroppable::CountFlavors(CPDragSession*, UInt32) { return 0; }
bool CPDroppable::GetFlavorType(CPDragSession*, UInt32, UInt32, OSType&) { return false; }
bool CPDroppable::GetFlavorSize(CPDragSession*, UInt32, OSType, UInt32&) { return false; }
bool CPDroppable::GetFlavorData(CPDragSession*, UInt32, OSType, UInt32&, void*) { return false; }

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
