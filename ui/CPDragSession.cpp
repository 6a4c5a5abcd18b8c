#include "ui/CPDragSession.h"

#include <algorithm>
#include <cstring>

#include "ui/CPDroppable.h"

void CPDragSession::AddText(const std::vector<UInt8>& macRoman)
{
    items.push_back({CPDragFlavor{kCPTextFlavor, macRoman}});
}

void CPDragSession::AddFile(const CPFileSpec& file, OSType type, OSType creator)
{
    std::vector<UInt8> record(kCPFileFlavorFullSize, 0);
    for (int i = 0; i < 4; ++i) {
        record[size_t(i)] = UInt8(type >> (24 - 8 * i));
        record[size_t(4 + i)] = UInt8(creator >> (24 - 8 * i));
    }
    std::memcpy(record.data() + 10, &file, sizeof file);
    items.push_back({CPDragFlavor{kCPFileFlavor, std::move(record)}});
}

const CPDragFlavor* CPDragSession::Find(UInt32 item, OSType type) const
{
    if (item < 1 || item > items.size())
        return nullptr;
    for (const CPDragFlavor& flavor : items[item - 1])
        if (flavor.type == type)
            return &flavor;
    return nullptr;
}

bool CPFileSpecFromFileFlavor(const void* bytes, UInt32 size, CPFileSpec& out)
{
    if (!bytes || size < kCPFileFlavorSize)
        return false;
    CPFileSpec spec;
    const size_t room = std::min<size_t>(sizeof spec, size - 10);
    std::memcpy(&spec, static_cast<const UInt8*>(bytes) + 10, room);
    // A path longer than the classic record holds is only taken whole.
    if (4 + 1 + size_t(spec.path[0]) > room)
        return false;
    out = spec;
    return true;
}
