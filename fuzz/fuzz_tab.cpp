// Tab-separated text: lines counted, fields counted and read, lines reached by number.
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "fuzz/FuzzDelimited.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    for (bool crOnly : {false, true}) {
        CPHandleStream handle;
        if (size)
            CPStreamWriteBytes(handle, data, UInt32(size));
        handle.SetPosition(0, kCPFromStart);
        CPTabCrStream tab(handle, crOnly);
        FuzzReadDelimited(tab);
    }
    return 0;
}
