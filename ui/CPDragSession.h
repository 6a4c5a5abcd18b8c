// CPDragSession: the data of a drag that came from outside the framework, item by item,
// each offering its flavours as bytes. The platform fills one for a drop from another
// program; CPDroppable's reading operations answer from it.
//
// A file travels in the 'hfs ' flavour: type (bytes 0-3), creator (4-7), Finder flags
// (8-9), then the whole CPFileSpec (10-269). The first 80 bytes keep the classic record's
// places, so a reader asking for 80 bytes gets the type and creator as before.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/CPTypes.h"

constexpr UInt32 kCPFileFlavorFullSize = 10 + sizeof(CPFileSpec);

struct CPDragFlavor {
    OSType type = 0;
    std::vector<UInt8> bytes;
};

struct CPDragSession {
    std::vector<std::vector<CPDragFlavor>> items;

    // A new item offering text (Mac Roman, lines ended by CR).
    void AddText(const std::vector<UInt8>& macRoman);
    // A new item offering one file.
    void AddFile(const CPFileSpec& file, OSType type, OSType creator);
    // The flavour of a 1-based item, null when absent.
    const CPDragFlavor* Find(UInt32 item, OSType type) const;
};

// The file of a 'hfs ' flavour's bytes (either size); false when too short.
bool CPFileSpecFromFileFlavor(const void* bytes, UInt32 size, CPFileSpec& out);
