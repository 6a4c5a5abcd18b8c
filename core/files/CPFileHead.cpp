#include "core/files/CPFileHead.h"

#include <algorithm>

#include "core/CPException.h"
#include "core/files/CPFileStream.h"

bool CPReadFileHead(const CPFileSpec& file, UInt32 count, std::string& out)
{
    return CPFalseOnFailure([&] {
        CPFileStream stream(file);
        stream.Open(1);
        out.resize(std::min(count, stream.GetLength()));
        UInt32 n = UInt32(out.size());
        stream.Read(out.data(), n);
        out.resize(n);
        stream.Close();
        return true;
    });
}
