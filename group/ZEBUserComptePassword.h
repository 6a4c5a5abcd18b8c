// ZEBUserComptePassword: the form in which the group keeps the password of an account
// in the account's entry. The entry never holds the password itself: its password
// field holds a salted verifier (PBKDF2-HMAC-SHA-256, in hex) and its crypt byte says
// so (kZEBCryptVerifier). Entries written by earlier versions (the password scrambled,
// crypt 1, or as typed, crypt 0) are still checked, and get a verifier the next time
// they are written.
//
// Verifier text: 8 hex digits of the iteration count, 32 of the salt, 64 of the key.
#pragma once

#include "records/UserCompte.h"

constexpr CPCryptStringVersion kZEBCryptVerifier = 2;

class ZEBUserComptePassword {
public:
    static constexpr UInt32 kIterations = 100000;

    // A new verifier of the password (hasPassword set), or no password (empty text,
    // crypt 1 as for a new entry).
    static void Store(UserCompte& entry, ConstStr255Param clear);
    // Whether the candidate is exactly the entry's password; false when it has none.
    // One key derivation per call.
    static bool Matches(const UserCompte& entry, ConstStr255Param candidate);
    // Whether the entry holds a password; an entry whose flag is set with an empty
    // stored text counts as none.
    static bool HasPassword(const UserCompte& entry);
    // An entry of an earlier version that holds a password gets a verifier of it; true
    // when the entry changed.
    static bool Upgrade(UserCompte& entry);
    // The form of the entry in an export: no password text at all.
    static void ClearForExport(UserCompte& entry);
};
