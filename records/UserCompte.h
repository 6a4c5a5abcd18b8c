// The group's entry for one of its accounts ('CPTE', 456 bytes), and the in-memory
// link of a group security to an account.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"
#include "records/CompteInfos.h"
#include "records/Montant.h"
#include "records/ZEBCompteBanqueInfos.h"

using Str32 = CPText_N<32>;

#pragma pack(push, 2)

struct UserCompte {
    CPDate historique;            // history kept from this date
    CPResID alias;                // file reference of the account file
    Boolean save;
    Boolean solde;                // counts in the balances
    Boolean bilan;                // in the category reports
    Boolean filters;              // in the filter reports
    Boolean budget;
    Boolean tresor;               // in the cash-flow forecast
    Boolean titres;               // in the portfolio
    Boolean pro;                  // business account
    MontantSet reports;           // balances carried over
    MontantSet sums;              // balances by status
    MontantSet plusValues;        // capital gains
    CPResID devise;               // 'DEVI' record
    Boolean hasPassword;
    CPCryptStringVersion crypt;   // mode password is stored in
    Str255 password;              // read and set through the functions below
    Montant encours;              // outstanding card amount
    Boolean echeancier;           // shown in the schedule
    ZEBTypeOfCompte type;
    Str32 ownerName;
    UInt8 pad389;
    CPBanqueName bankName;
    UInt8 pad441;
    CPDate lockDate;              // nothing changes on or before it
    Montant soldeInternet;        // last balance read from the bank
    UInt8 flag454;
    UInt8 pad455;

    UserCompte() { Init(*this); }
    static void Init(UserCompte& compte);
    static void ToFormat(UserCompte& compte, const CPDataEncoding& context);
    static void FromFormat(UserCompte& compte, const CPDataEncoding& context);
    static void Swap(UserCompte& compte);

    // The password in clear, whatever mode it is stored in. Never log, show or export it.
    static void GetPassword(const UserCompte& compte, StringPtr clear);
    // Stores the password, always scrambled (crypt 1); hasPassword follows the text.
    static void SetPassword(UserCompte& compte, ConstStr255Param clear);
    static bool CheckPassword(const UserCompte& compte, ConstStr255Param candidate);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<UserCompte> && std::is_standard_layout_v<UserCompte>);

static_assert(sizeof(UserCompte) == 456);
static_assert(offsetof(UserCompte, alias) == 4);
static_assert(offsetof(UserCompte, save) == 6);
static_assert(offsetof(UserCompte, solde) == 7);
static_assert(offsetof(UserCompte, bilan) == 8);
static_assert(offsetof(UserCompte, filters) == 9);
static_assert(offsetof(UserCompte, budget) == 10);
static_assert(offsetof(UserCompte, tresor) == 11);
static_assert(offsetof(UserCompte, titres) == 12);
static_assert(offsetof(UserCompte, pro) == 13);
static_assert(offsetof(UserCompte, reports) == 14);
static_assert(offsetof(UserCompte, sums) == 38);
static_assert(offsetof(UserCompte, plusValues) == 62);
static_assert(offsetof(UserCompte, devise) == 86);
static_assert(offsetof(UserCompte, hasPassword) == 88);
static_assert(offsetof(UserCompte, crypt) == 89);
static_assert(offsetof(UserCompte, password) == 90);
static_assert(offsetof(UserCompte, encours) == 346);
static_assert(offsetof(UserCompte, echeancier) == 354);
static_assert(offsetof(UserCompte, type) == 355);
static_assert(offsetof(UserCompte, ownerName) == 356);
static_assert(offsetof(UserCompte, bankName) == 390);
static_assert(offsetof(UserCompte, lockDate) == 442);
static_assert(offsetof(UserCompte, soldeInternet) == 446);
static_assert(offsetof(UserCompte, flag454) == 454);

class ZEBCompte;

// A group security as held by one account; never stored.
struct UserTitre {
    ZEBCompte* compte;   // not owned
    CPResID titre;       // the security's id in that account

    UserTitre() { Init(*this); }
    static void Init(UserTitre& t)
    {
        t.compte = nullptr;
        t.titre = 0;
    }
};
