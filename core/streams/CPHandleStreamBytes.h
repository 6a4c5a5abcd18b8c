// The whole content of an in-memory stream as bytes (its position ends at the end).
#pragma once

#include <string>

#include "core/streams/CPHandleStream.h"

inline std::string CPHandleStreamBytes(CPHandleStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.SetPosition(0, kCPFromStart);
    UInt32 count = UInt32(bytes.size());
    if (count)
        stream.Read(bytes.data(), count);
    bytes.resize(count);
    return bytes;
}
