// CPHMACSHA256: the keyed digest HMAC-SHA-256 (RFC 2104) over CPSHA256, and the
// password-based key derivation PBKDF2-HMAC-SHA-256 (RFC 8018) built on it, for
// verifiers of passwords that must never be stored in a readable form.
#pragma once

#include <string_view>
#include <vector>

#include "core/CPSHA256.h"

class CPHMACSHA256 {
public:
    using Digest = CPSHA256::Digest;

    CPHMACSHA256(const void* key, size_t keyLength);
    void Update(const void* bytes, size_t count) { mInner.Update(bytes, count); }
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything given; the object is then spent.
    Digest Finish();

    static Digest Of(std::string_view key, std::string_view message);

private:
    CPSHA256 mInner;   // has absorbed the key XOR ipad
    CPSHA256 mOuter;   // has absorbed the key XOR opad
};

// length bytes derived from the password and the salt in that many iterations (at
// least 1).
std::vector<UInt8> CPPBKDF2SHA256(std::string_view password, const void* salt, size_t saltLength,
                                  UInt32 iterations, size_t length);
