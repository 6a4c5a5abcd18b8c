// The page-format block stored in documents: read with every length and field checked;
// a block that is read writes back byte for byte.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "ui/printing/CPPrintFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::vector<char> block(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    CPPageFormatRecord record;
    if (CPPrintFormat::Unflatten(block, record)) {
        if (CPPrintFormat::Flatten(record) != block)
            std::abort();
        const unsigned across = record.landscape ? record.height : record.width;
        if (record.width < 1 || record.width > 14400 || unsigned(record.left) + record.right >= across)
            std::abort();
    }
    return 0;
}
