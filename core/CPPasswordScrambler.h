// The reversible scrambler of the passwords the documents store, and the helpers
// that keep clear passwords from lingering or leaking through timing.
#pragma once

#include "core/CPTypes.h"

// Scrambler modes, as documents record them.
constexpr UInt8 kCPCryptNone = 0;        // stored as typed
constexpr UInt8 kCPCryptScrambled = 1;

// The two values the scrambler is built from. Every document written with one pair
// can only be read back with the same pair, so the setting is process-wide.
struct CPPasswordScramblerKey {
    UInt8 start;   // added to the first character
    UInt8 mask;    // XORed on odd positions, its complement on even ones
};

constexpr CPPasswordScramblerKey kCPDefaultPasswordScramblerKey = {0x5C, 0xA7};

// The pair in use: kCPDefaultPasswordScramblerKey until a start-up setting replaces it.
CPPasswordScramblerKey CPGetPasswordScramblerKey();
void CPSetPasswordScramblerKey(const CPPasswordScramblerKey& key);
void CPResetPasswordScramblerKey();

// Mode 0 copies the text, mode 1 scrambles or unscrambles it, any other mode gives the
// empty text. The input and output may be the same buffer.
void CPScramblePassword(ConstStr255Param clear, UInt8 mode, StringPtr out);
void CPUnscramblePassword(ConstStr255Param scrambled, UInt8 mode, StringPtr out);

// Equality of two length-prefixed secrets in a time that depends on neither text.
bool CPEqualSecrets(ConstStr255Param a, ConstStr255Param b);

// Overwrites a length-prefixed buffer of size bytes with zeros (not optimised away).
void CPWipeSecret(void* buffer, size_t size);
