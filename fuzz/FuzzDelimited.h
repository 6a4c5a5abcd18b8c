// The walk of a delimited text shared by the tab and CSV targets.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "core/streams/CPFormattedStream.h"
#include "fuzz/FuzzSupport.h"

inline void FuzzReadDelimited(CPFormattedStream& s)
{
    const UInt32 all = s.CountAllLines(true);
    const UInt16 lines = s.CountLines(true);
    // The line counts and the walk from line to line agree.
    if (lines != std::min<UInt32>(all, 0xFFFF))
        std::abort();
    s.SetPosition(0, kCPFromStart);
    UInt32 walked = 1;
    for (UInt32 before = s.GetPosition(); s.NextLine(); before = s.GetPosition()) {
        if (s.GetPosition() <= before)
            std::abort();   // a step that does not move would never end
        ++walked;
    }
    if (walked != all)
        std::abort();

    s.SetPosition(0, kCPFromStart);
    bool endOfStream = false;
    for (int fields = 0; !endOfStream && fields < 200000; ++fields) {
        Str255 field = {};
        bool endOfLine = false;
        endOfStream = s.ReadField(field, endOfLine);
    }
    for (UInt32 n : {UInt32(1), UInt32(2), all / 2 + 1, all, all + 1}) {
        if (n > 0xFFFF)
            continue;
        if (s.GoToLine(UInt16(n)) != (n <= all))
            std::abort();
        if (n > all)
            continue;
        bool eos = false;
        const UInt16 count = s.CountFieldsInLine(true, eos);
        s.SkipFields(count);
        Str255 field = {};
        bool endOfLine = false;
        s.ReadField(field, endOfLine);
    }
}
