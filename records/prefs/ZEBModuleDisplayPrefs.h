// Two small records that serve the windows of both documents: the display state of a
// main-window page ('MODD') and the frame and colour of a small note ('NotI').
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/CPRect.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct ZEBModuleDisplayPrefs {
    UInt8 kind;       // second pane of the page's split view shown (1) or collapsed (0)
    UInt8 pad1;
    SInt32 id;        // divider position of the split view in points; -1 none

    ZEBModuleDisplayPrefs() : pad1(0) { Init(*this); }
    // Flag 1 and position -1; the pad byte is left as it is.
    static void Init(ZEBModuleDisplayPrefs& prefs);
    static void ToFormat(ZEBModuleDisplayPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBModuleDisplayPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBModuleDisplayPrefs& prefs) { prefs.id = CPSwap(prefs.id); }
};

struct ZEBSmallNoteInfos {
    CPRect position;   // frame of the note's window
    SInt32 color;

    ZEBSmallNoteInfos() { Init(*this); }
    static void Init(ZEBSmallNoteInfos& infos);
    static void ToFormat(ZEBSmallNoteInfos& infos, const CPDataEncoding& context);
    static void FromFormat(ZEBSmallNoteInfos& infos, const CPDataEncoding& context);
    static void Swap(ZEBSmallNoteInfos& infos);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBModuleDisplayPrefs> && std::is_standard_layout_v<ZEBModuleDisplayPrefs>);
static_assert(std::is_trivially_copyable_v<ZEBSmallNoteInfos> && std::is_standard_layout_v<ZEBSmallNoteInfos>);

static_assert(sizeof(ZEBModuleDisplayPrefs) == 6);
static_assert(offsetof(ZEBModuleDisplayPrefs, id) == 2);
static_assert(sizeof(ZEBSmallNoteInfos) == 12);
static_assert(offsetof(ZEBSmallNoteInfos, color) == 8);
