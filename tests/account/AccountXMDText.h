// An account's XMD text as the group's export nests it, written into memory and read
// back from it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "core/formats/CPXMD.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPHandleStreamBytes.h"

inline std::string StreamText(CPHandleStream& stream) { return CPHandleStreamBytes(stream); }

// The "COMPTE" block of the account, as the group's export nests it (Mac Roman).
inline std::string AccountBlock(ZEBCompte& a, bool olderLayout = false)
{
    CPHandleStream stream;
    SInt16 level = 1;
    a.WriteXMD(stream, level, kXMDCharSetMac, olderLayout);
    EXPECT_EQ(level, 1);
    return StreamText(stream);
}

inline bool ReadBlock(ZEBCompte& a, const std::string& macRoman)
{
    CPHandleStream stream;
    UInt32 n = UInt32(macRoman.size());
    if (n)
        stream.Write(macRoman.data(), n);
    stream.SetPosition(0, kCPFromStart);
    return a.ReadXMD(stream, kXMDCharSetMac);
}

