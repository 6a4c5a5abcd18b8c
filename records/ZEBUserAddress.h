// A postal and company address: the group owner's (group preference 1014) or an
// account holder's (account preference 1014). Texts only.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using CPSocieteNumeroSIREN = CPText_N<9>;

#pragma pack(push, 2)

struct ZEBUserAddress {
    Str31 company;
    Str31 lastName;
    Str31 firstName;
    Str31 address1;
    Str31 address2;
    Str31 cp;            // postcode
    Str31 town;
    Str31 country;
    Str31 phone;
    Str31 fax;
    Str63 email;
    CPSocieteNumeroSIREN siren;
    CPText_N<5> etablissement;
    CPText_N<5> codeAPE;

    ZEBUserAddress() { Init(*this); }
    static void Init(ZEBUserAddress& address);
    static void ToFormat(ZEBUserAddress& address, const CPDataEncoding& context);
    static void FromFormat(ZEBUserAddress& address, const CPDataEncoding& context);
    static void Swap(ZEBUserAddress&) {}
    // True when all fourteen texts are empty.
    static bool IsEmpty(const ZEBUserAddress& address);
};

struct ZEBUserAddressPrefs {
    ZEBUserAddress userAddress;

    ZEBUserAddressPrefs() { Init(*this); }
    static void Init(ZEBUserAddressPrefs& prefs) { ZEBUserAddress::Init(prefs.userAddress); }
    static void ToFormat(ZEBUserAddressPrefs& prefs, const CPDataEncoding& context)
    {
        ZEBUserAddress::ToFormat(prefs.userAddress, context);
    }
    static void FromFormat(ZEBUserAddressPrefs& prefs, const CPDataEncoding& context)
    {
        ZEBUserAddress::FromFormat(prefs.userAddress, context);
    }
    static void Swap(ZEBUserAddressPrefs&) {}
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBUserAddress> && std::is_standard_layout_v<ZEBUserAddress>);
static_assert(std::is_trivially_copyable_v<ZEBUserAddressPrefs> && std::is_standard_layout_v<ZEBUserAddressPrefs>);

static_assert(sizeof(ZEBUserAddress) == 406);
static_assert(offsetof(ZEBUserAddress, lastName) == 32);
static_assert(offsetof(ZEBUserAddress, cp) == 160);
static_assert(offsetof(ZEBUserAddress, fax) == 288);
static_assert(offsetof(ZEBUserAddress, email) == 320);
static_assert(offsetof(ZEBUserAddress, siren) == 384);
static_assert(offsetof(ZEBUserAddress, etablissement) == 394);
static_assert(offsetof(ZEBUserAddress, codeAPE) == 400);
static_assert(sizeof(ZEBUserAddressPrefs) == 406);
