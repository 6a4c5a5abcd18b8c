#include "group/ZEBUserComptePassword.h"

#include <cstring>
#include <random>
#include <string>

#include "core/CPHMACSHA256.h"
#include "core/CPPasswordScrambler.h"

namespace {

constexpr size_t kSaltLength = 16;
constexpr size_t kKeyLength = 32;
constexpr size_t kTextLength = 8 + 2 * kSaltLength + 2 * kKeyLength;

void AppendHex(std::string& out, const UInt8* bytes, size_t count)
{
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
}

bool ReadHex(const unsigned char* text, size_t count, UInt8* out)
{
    auto value = [](unsigned char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < count; ++i) {
        const int hi = value(text[2 * i]), lo = value(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[i] = UInt8(hi << 4 | lo);
    }
    return true;
}

std::string_view Chars(ConstStr255Param s) { return {reinterpret_cast<const char*>(s + 1), s[0]}; }

void Wipe(UserCompte& entry) { CPWipeSecret(entry.password, sizeof entry.password); }

} // namespace

void ZEBUserComptePassword::Store(UserCompte& entry, ConstStr255Param clear)
{
    Wipe(entry);
    entry.hasPassword = clear[0] != 0;
    entry.crypt = entry.hasPassword ? kZEBCryptVerifier : kCPCryptScrambled;
    if (!entry.hasPassword)
        return;

    UInt8 salt[kSaltLength];
    std::random_device random;
    for (size_t i = 0; i < kSaltLength; i += 4) {
        const UInt32 r = random();
        std::memcpy(salt + i, &r, 4);
    }
    const std::vector<UInt8> key = CPPBKDF2SHA256(Chars(clear), salt, kSaltLength, kIterations, kKeyLength);
    const UInt8 count[4] = {UInt8(kIterations >> 24), UInt8(kIterations >> 16), UInt8(kIterations >> 8),
                            UInt8(kIterations)};
    std::string text;
    AppendHex(text, count, 4);
    AppendHex(text, salt, kSaltLength);
    AppendHex(text, key.data(), key.size());
    entry.password[0] = UInt8(text.size());
    std::memcpy(entry.password + 1, text.data(), text.size());
}

bool ZEBUserComptePassword::HasPassword(const UserCompte& entry) { return entry.hasPassword && entry.password[0]; }

bool ZEBUserComptePassword::Matches(const UserCompte& entry, ConstStr255Param candidate)
{
    if (!HasPassword(entry))
        return false;
    if (entry.crypt != kZEBCryptVerifier) {
        Str255 clear;
        UserCompte::GetPassword(entry, clear);
        const bool same = clear[0] != 0 && CPEqualSecrets(clear, candidate);
        CPWipeSecret(clear, sizeof clear);
        return same;
    }
    if (entry.password[0] != kTextLength)
        return false;
    UInt8 count[4], salt[kSaltLength], stored[kKeyLength];
    const unsigned char* text = entry.password + 1;
    if (!ReadHex(text, 4, count) || !ReadHex(text + 8, kSaltLength, salt) ||
        !ReadHex(text + 8 + 2 * kSaltLength, kKeyLength, stored))
        return false;
    const UInt32 iterations = UInt32(count[0]) << 24 | UInt32(count[1]) << 16 | UInt32(count[2]) << 8 | count[3];
    if (iterations == 0 || iterations > 10 * kIterations)
        return false;
    const std::vector<UInt8> key = CPPBKDF2SHA256(Chars(candidate), salt, kSaltLength, iterations, kKeyLength);
    UInt8 difference = 0;
    for (size_t i = 0; i < kKeyLength; ++i)
        difference |= UInt8(key[i] ^ stored[i]);
    return difference == 0;
}

bool ZEBUserComptePassword::Upgrade(UserCompte& entry)
{
    if (entry.crypt == kZEBCryptVerifier || !HasPassword(entry))
        return false;
    Str255 clear = {0};
    UserCompte::GetPassword(entry, clear);
    const bool readable = clear[0] != 0;   // a mode this program does not know stays as it is
    if (readable)
        Store(entry, clear);
    CPWipeSecret(clear, sizeof clear);
    return readable;
}

void ZEBUserComptePassword::ClearForExport(UserCompte& entry) { Wipe(entry); }
