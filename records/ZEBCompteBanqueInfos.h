// The account's bank details (its preference record 900, 657 bytes): texts only.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using ContactFunction = CPText_N<40>;
using ContactName = CPText_N<30>;
using PhoneNumber = CPText_N<20>;
using CPBanqueName = CPText_N<50>;
using CPBanqueEtablissement = CPText_N<5>;
using CPBanqueGuichet = CPText_N<5>;
using CPBanqueNumeroCompte = CPText_N<11>;
using CPBanqueCleRIB = CPText_N<2>;
using Adresse = CPText_N<70>;
using CodePostal = CPText_N<8>;
using Ville = CPText_N<30>;
using Horaires = CPText_N<100>;
using CBNumber = unsigned char[20];   // raw bytes, not a text: never converted
using CPBanqueBIC = CPText_N<11>;
using CPBanquePrefixIBAN = CPText_N<4>;
using CPBanqueNumeroEmetteur = CPText_N<13>;

#pragma pack(push, 2)

struct ZEBCompteBanqueContact {
    ContactFunction Function;
    UInt8 unused41;
    ContactName Name;
    UInt8 unused73;
    PhoneNumber Phone;
    UInt8 unused95;

    ZEBCompteBanqueContact() { Init(*this); }
    static void Init(ZEBCompteBanqueContact& contact);
};

struct ZEBCompteBanqueInfos {
    CPBanqueName banque;
    UInt8 unused51;
    CPBanqueEtablissement etablissement;   // bank code
    CPBanqueGuichet guichet;               // branch code
    CPBanqueNumeroCompte numeroCompte;
    CPBanqueCleRIB cleRIB;
    UInt8 unused79;
    Adresse adresse;
    UInt8 unused151;
    CodePostal cp;
    UInt8 unused161;
    Ville ville;
    UInt8 unused193;
    Horaires horaires;                     // opening hours
    UInt8 unused295;
    CBNumber oldCB1;
    CBNumber oldCB2;
    ZEBCompteBanqueContact contacts[3];
    CPBanqueBIC bic;
    CPBanquePrefixIBAN prefixIBAN;
    UInt8 unused641;
    CPBanqueNumeroEmetteur noEmetteur;     // transfer issuer number
    UInt8 unused656;

    ZEBCompteBanqueInfos() { Init(*this); }
    static void Init(ZEBCompteBanqueInfos& infos);
    static void ToFormat(ZEBCompteBanqueInfos& infos, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteBanqueInfos& infos, const CPDataEncoding& context);
    static void Swap(ZEBCompteBanqueInfos&) {}   // no numbers
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteBanqueInfos> && std::is_standard_layout_v<ZEBCompteBanqueInfos>);

static_assert(sizeof(ZEBCompteBanqueContact) == 96);
static_assert(offsetof(ZEBCompteBanqueContact, Function) == 0);
static_assert(offsetof(ZEBCompteBanqueContact, Name) == 42);
static_assert(offsetof(ZEBCompteBanqueContact, Phone) == 74);

static_assert(sizeof(ZEBCompteBanqueInfos) == 657);
static_assert(alignof(ZEBCompteBanqueInfos) == 1);
static_assert(offsetof(ZEBCompteBanqueInfos, banque) == 0);
static_assert(offsetof(ZEBCompteBanqueInfos, etablissement) == 52);
static_assert(offsetof(ZEBCompteBanqueInfos, guichet) == 58);
static_assert(offsetof(ZEBCompteBanqueInfos, numeroCompte) == 64);
static_assert(offsetof(ZEBCompteBanqueInfos, cleRIB) == 76);
static_assert(offsetof(ZEBCompteBanqueInfos, adresse) == 80);
static_assert(offsetof(ZEBCompteBanqueInfos, cp) == 152);
static_assert(offsetof(ZEBCompteBanqueInfos, ville) == 162);
static_assert(offsetof(ZEBCompteBanqueInfos, horaires) == 194);
static_assert(offsetof(ZEBCompteBanqueInfos, oldCB1) == 296);
static_assert(offsetof(ZEBCompteBanqueInfos, oldCB2) == 316);
static_assert(offsetof(ZEBCompteBanqueInfos, contacts) == 336);
static_assert(offsetof(ZEBCompteBanqueInfos, bic) == 624);
static_assert(offsetof(ZEBCompteBanqueInfos, prefixIBAN) == 636);
static_assert(offsetof(ZEBCompteBanqueInfos, noEmetteur) == 642);
