// The walk of a delimited text shared by the tab and CSV targets.
#pragma once

#include "core/CPFormattedStream.h"
#include "fuzz/FuzzSupport.h"

inline void FuzzReadDelimited(CPFormattedStream& s)
{
    const UInt16 lines = s.CountLines(true);
    s.SetPosition(0, kCPFromStart);
    bool endOfStream = false;
    for (int fields = 0; !endOfStream && fields < 200000; ++fields) {
        Str255 field = {};
        bool endOfLine = false;
        endOfStream = s.ReadField(field, endOfLine);
    }
    for (UInt16 n : {UInt16(1), UInt16(2), UInt16(lines / 2 + 1), lines, UInt16(lines + 1)}) {
        if (!s.GoToLine(n))
            continue;
        bool eos = false;
        const UInt16 count = s.CountFieldsInLine(true, eos);
        s.SkipFields(count);
        Str255 field = {};
        bool endOfLine = false;
        s.ReadField(field, endOfLine);
    }
}
