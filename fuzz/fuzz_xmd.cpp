// The XMD line reader: the header, then every line to the end, in the header's
// character set and in the others.
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/formats/CPXMD.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHandleStream stream;
    if (size)
        CPStreamWriteBytes(stream, data, UInt32(size));
    for (UInt8 forced : {UInt8(0), UInt8(1), UInt8(2), UInt8(3)}) {
        stream.SetPosition(0, kCPFromStart);
        PString creator, type, version;
        UInt8 charSet = 0;
        CPDate date = 0;
        const bool header = XMDReadHeader(stream, &creator, &type, &version, &charSet, &date);
        if (forced)
            charSet = forced;
        bool end = !header;
        for (int lines = 0; !end && lines < 100000; ++lines) {
            PString name, value;
            bool bare = false, close = false;
            UInt32 count = 0;
            if (lines % 7 == 3 && XMDReadCount(stream, charSet, &count, &end))
                continue;
            XMDReadTag(stream, charSet, &name, &bare, &close, &value, &end);
        }
        XMDReadEnd(stream);
    }
    return 0;
}
