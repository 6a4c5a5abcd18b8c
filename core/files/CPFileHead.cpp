#include "core/files/CPFileHead.h"

#include <algorithm>

#include "core/CPException.h"
#include "core/CPHandle.h"
#include "core/files/CPFileStream.h"

void CPReadFileHeadOrThrow(const CPFileSpec& file, UInt32 count, std::string& out)
{
    out.clear();
    CPFileStream stream(file);
    stream.Open(1);
    out.resize(std::min(count, stream.GetLength()));
    UInt32 n = UInt32(out.size());
    try {
        stream.Read(out.data(), n);
    } catch (...) {
        out.resize(n);
        throw;
    }
    out.resize(n);
    stream.Close();
}

Handle CPReadWholeFileOrThrow(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(1);
    const UInt32 length = stream.GetLength();
    UInt32 n = length;
    // Every byte is one of those read; the handle ends where the reading did.
    Handle h = CPNewHandleUncleared(length);
    try {
        stream.Read(*h, n);
        if (n != length)
            CPSetHandleSize(h, n);
        stream.Close();
    } catch (...) {
        CPDisposeHandle(&h);
        throw;
    }
    return h;
}

bool CPReadFileHead(const CPFileSpec& file, UInt32 count, std::string& out)
{
    return CPFalseOnFailure([&] {
        CPReadFileHeadOrThrow(file, count, out);
        return true;
    });
}
