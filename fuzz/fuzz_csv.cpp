// CSV text, quoted and not, with the separators the import offers.
#include "core/streams/CPCSVStream.h"
#include "core/streams/CPHandleStream.h"
#include "fuzz/FuzzDelimited.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    if (size == 0)
        return 0;
    // The first byte chooses the separator and the quoting.
    const unsigned char separators[] = {';', ',', '\t', '|'};
    const unsigned char separator = separators[data[0] & 3];
    const bool quoted = (data[0] & 4) == 0;
    CPHandleStream handle;
    if (size > 1)
        CPStreamWriteBytes(handle, data + 1, UInt32(size - 1));
    handle.SetPosition(0, kCPFromStart);
    CPCSVStream csv(handle, separator, quoted);
    FuzzReadDelimited(csv);
    return 0;
}
