#include "core/CPSHA256.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UInt32 kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr UInt32 Rotr(UInt32 x, int n) { return (x >> n) | (x << (32 - n)); }

} // namespace

CPSHA256::CPSHA256()
    : mState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void CPSHA256::Block(const UInt8* block)
{
    UInt32 w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = UInt32(block[4 * i]) << 24 | UInt32(block[4 * i + 1]) << 16 | UInt32(block[4 * i + 2]) << 8 |
               UInt32(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        UInt32 s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        UInt32 s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    UInt32 a = mState[0], b = mState[1], c = mState[2], d = mState[3];
    UInt32 e = mState[4], f = mState[5], g = mState[6], h = mState[7];
    for (int i = 0; i < 64; ++i) {
        UInt32 t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        UInt32 t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    mState[0] += a;
    mState[1] += b;
    mState[2] += c;
    mState[3] += d;
    mState[4] += e;
    mState[5] += f;
    mState[6] += g;
    mState[7] += h;
}

void CPSHA256::Update(const void* bytes, size_t count)
{
    const UInt8* p = static_cast<const UInt8*>(bytes);
    mLength += count;
    while (count > 0) {
        size_t n = std::min(count, sizeof(mBuffer) - mBuffered);
        std::memcpy(mBuffer + mBuffered, p, n);
        mBuffered += n;
        p += n;
        count -= n;
        if (mBuffered == sizeof(mBuffer)) {
            Block(mBuffer);
            mBuffered = 0;
        }
    }
}

CPSHA256::Digest CPSHA256::Finish()
{
    UInt64 bits = mLength * 8;
    UInt8 pad = 0x80;
    Update(&pad, 1);
    UInt8 zero = 0;
    while (mBuffered != 56)
        Update(&zero, 1);
    UInt8 length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = UInt8(bits >> (56 - 8 * i));
    Update(length, 8);
    Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = UInt8(mState[i] >> (24 - 8 * j));
    return digest;
}

CPSHA256::Digest CPSHA256::Of(std::string_view bytes)
{
    CPSHA256 h;
    h.Update(bytes);
    return h.Finish();
}
