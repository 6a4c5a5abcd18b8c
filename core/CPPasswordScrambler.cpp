#include "core/CPPasswordScrambler.h"

#include <cstring>

namespace {

CPPasswordScramblerKey gKey = kCPDefaultPasswordScramblerKey;

UInt8 MaskAt(const CPPasswordScramblerKey& key, int position)   // 1-based
{
    return (position % 2 == 1) ? key.mask : UInt8(~key.mask);
}

} // namespace

CPPasswordScramblerKey CPGetPasswordScramblerKey()
{
    return gKey;
}

void CPSetPasswordScramblerKey(const CPPasswordScramblerKey& key)
{
    gKey = key;
}

void CPResetPasswordScramblerKey()
{
    gKey = kCPDefaultPasswordScramblerKey;
}

void CPScramblePassword(ConstStr255Param clear, UInt8 mode, StringPtr out)
{
    if (mode == kCPCryptNone) {
        if (out != clear)
            std::memmove(out, clear, size_t(clear[0]) + 1);
        return;
    }
    if (mode != kCPCryptScrambled) {
        out[0] = 0;
        return;
    }
    const CPPasswordScramblerKey key = CPGetPasswordScramblerKey();
    const int n = clear[0];
    UInt8 previous = 0;
    for (int i = 1; i <= n; ++i) {
        const UInt8 c = clear[i];
        const UInt8 chained = UInt8(c + (i == 1 ? key.start : previous));
        previous = c;
        out[i] = UInt8(chained ^ MaskAt(key, i));
    }
    out[0] = UInt8(n);
}

void CPUnscramblePassword(ConstStr255Param scrambled, UInt8 mode, StringPtr out)
{
    if (mode == kCPCryptNone) {
        if (out != scrambled)
            std::memmove(out, scrambled, size_t(scrambled[0]) + 1);
        return;
    }
    if (mode != kCPCryptScrambled) {
        out[0] = 0;
        return;
    }
    const CPPasswordScramblerKey key = CPGetPasswordScramblerKey();
    const int n = scrambled[0];
    UInt8 previous = 0;
    for (int i = 1; i <= n; ++i) {
        const UInt8 chained = UInt8(scrambled[i] ^ MaskAt(key, i));
        const UInt8 c = UInt8(chained - (i == 1 ? key.start : previous));
        out[i] = c;
        previous = c;
    }
    out[0] = UInt8(n);
}

bool CPEqualSecrets(ConstStr255Param a, ConstStr255Param b)
{
    const unsigned la = a[0];
    const unsigned lb = b[0];
    unsigned diff = la ^ lb;
    for (unsigned i = 1; i <= 255; ++i) {
        // Characters beyond a text's length count as zero; no branch on the texts.
        const unsigned inA = 0u - unsigned(i <= la);
        const unsigned inB = 0u - unsigned(i <= lb);
        diff |= (a[i & inA] & inA & 0xFFu) ^ (b[i & inB] & inB & 0xFFu);
    }
    return diff == 0;
}

void CPWipeSecret(void* buffer, size_t size)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(buffer);
    while (size--)
        *p++ = 0;
}
