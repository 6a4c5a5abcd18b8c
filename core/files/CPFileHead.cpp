#include "core/files/CPFileHead.h"

#include <algorithm>

#include "core/CPException.h"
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

bool CPReadFileHead(const CPFileSpec& file, UInt32 count, std::string& out)
{
    return CPFalseOnFailure([&] {
        CPReadFileHeadOrThrow(file, count, out);
        return true;
    });
}
