// CPSHA256: the SHA-256 digest (FIPS 180-4), for identifiers derived from values that
// must not be shown as they are.
#pragma once

#include <array>
#include <string_view>

#include "core/CPTypes.h"

class CPSHA256 {
public:
    using Digest = std::array<UInt8, 32>;

    CPSHA256();
    void Update(const void* bytes, size_t count);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything given; the object is then spent.
    Digest Finish();

    static Digest Of(std::string_view bytes);

private:
    void Block(const UInt8* block);

    UInt32 mState[8];
    UInt8 mBuffer[64];
    size_t mBuffered = 0;
    UInt64 mLength = 0;   // bytes
};
