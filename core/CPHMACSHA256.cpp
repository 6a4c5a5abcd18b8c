#include "core/CPHMACSHA256.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kBlock = 64;
}

CPHMACSHA256::CPHMACSHA256(const void* key, size_t keyLength)
{
    UInt8 block[kBlock] = {};
    if (keyLength > kBlock) {
        const Digest digest = CPSHA256::Of(std::string_view(static_cast<const char*>(key), keyLength));
        std::memcpy(block, digest.data(), digest.size());
    } else if (keyLength > 0) {
        std::memcpy(block, key, keyLength);
    }
    UInt8 pad[kBlock];
    for (size_t i = 0; i < kBlock; ++i)
        pad[i] = block[i] ^ 0x36;
    mInner.Update(pad, kBlock);
    for (size_t i = 0; i < kBlock; ++i)
        pad[i] = block[i] ^ 0x5C;
    mOuter.Update(pad, kBlock);
    std::memset(block, 0, sizeof block);
    std::memset(pad, 0, sizeof pad);
}

CPHMACSHA256::Digest CPHMACSHA256::Finish()
{
    const Digest inner = mInner.Finish();
    mOuter.Update(inner.data(), inner.size());
    return mOuter.Finish();
}

CPHMACSHA256::Digest CPHMACSHA256::Of(std::string_view key, std::string_view message)
{
    CPHMACSHA256 mac(key.data(), key.size());
    mac.Update(message);
    return mac.Finish();
}

std::vector<UInt8> CPPBKDF2SHA256(std::string_view password, const void* salt, size_t saltLength,
                                  UInt32 iterations, size_t length)
{
    iterations = std::max<UInt32>(iterations, 1);
    // The keyed states are made once; every round starts from copies of them.
    const CPHMACSHA256 keyed(password.data(), password.size());
    std::vector<UInt8> out;
    out.reserve(length);
    for (UInt32 blockIndex = 1; out.size() < length; ++blockIndex) {
        const UInt8 counter[4] = {UInt8(blockIndex >> 24), UInt8(blockIndex >> 16), UInt8(blockIndex >> 8),
                                  UInt8(blockIndex)};
        CPHMACSHA256 mac = keyed;
        mac.Update(salt, saltLength);
        mac.Update(counter, sizeof counter);
        CPHMACSHA256::Digest u = mac.Finish();
        CPHMACSHA256::Digest t = u;
        for (UInt32 i = 1; i < iterations; ++i) {
            CPHMACSHA256 round = keyed;
            round.Update(u.data(), u.size());
            u = round.Finish();
            for (size_t j = 0; j < t.size(); ++j)
                t[j] ^= u[j];
        }
        const size_t n = std::min(t.size(), length - out.size());
        out.insert(out.end(), t.begin(), t.begin() + std::ptrdiff_t(n));
    }
    return out;
}
