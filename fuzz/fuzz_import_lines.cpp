// The lines of a text the import dialogs step through: counted, every line's fields
// read by number (in order, then back from the end), and the fields read in one walk;
// the text read into Mac Roman, never longer than its bytes.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/streams/CPHandleStream.h"
#include "exchange/CPImportTextLines.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string macRoman = CPImportTextAsMacRoman(std::string_view(reinterpret_cast<const char*>(data), size));
    if (macRoman.size() > size)
        __builtin_trap();
    CPHandleStream handle;
    if (size)
        CPStreamWriteBytes(handle, data, UInt32(size));
    handle.SetPosition(0, kCPFromStart);
    CPImportTextLines lines(handle);
    const SInt32 count = lines.CountLines();
    if (count < 1)
        __builtin_trap();
    const SInt32 last = std::min<SInt32>(count, 4000);
    std::vector<std::vector<PString>> forward;
    for (SInt32 n = 1; n <= last; ++n)
        forward.push_back(lines.ReadLine(n));
    for (SInt32 n = last; n >= 1; --n)
        if (lines.ReadLine(n).size() != forward[size_t(n - 1)].size())
            __builtin_trap();
    if (!lines.ReadLine(0).empty() || !lines.ReadLine(count + 1).empty())
        __builtin_trap();
    handle.SetPosition(0, kCPFromStart);
    for (SInt32 n = 1; n <= last && handle.GetPosition() < handle.GetLength(); ++n)
        if (CPImportTextLines::ReadFields(handle).size() != forward[size_t(n - 1)].size())
            __builtin_trap();
    return 0;
}
