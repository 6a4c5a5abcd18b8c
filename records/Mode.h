// Payment modes ('MODE') of an account or of the group.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using TypeOfMode = UInt8;
using TypeOfDebitCredit = UInt8;
using CPComptaNoCarte = CPText_N<20>;
using CPComptaTitulaireCarte = CPText_N<30>;
using CPComptaNoAppelCarte = CPText_N<14>;

// Kinds of payment mode, in the order of pop-up menu 31.
constexpr TypeOfMode kModeAutre = 0;
constexpr TypeOfMode kModeCheque = 1;
constexpr TypeOfMode kModeCarteCredit = 2;
constexpr TypeOfMode kModeCarteMagasin = 3;
constexpr TypeOfMode kModeVirement = 4;
constexpr TypeOfMode kModeRemise = 5;

constexpr TypeOfDebitCredit kDebitCreditDelta = 1;      // offset in days
constexpr TypeOfDebitCredit kDebitCreditDiffered = 2;   // deferred to a day of the month

#pragma pack(push, 2)

// When a debit or a credit of the mode is booked.
struct ModeTypeInfo {
    Boolean Enabled;
    TypeOfDebitCredit ModeType;
    union {
        struct {
            SInt16 DeltaDay;    // number of days
        } Delta;
        struct {
            SInt16 MonthDay;    // day of the month
            SInt16 StopDay;     // closing day
        } Differed;
    } Types;

    static void Init(ModeTypeInfo& info);
    // Only the values the kind uses: the one at 2 for kind 1, both for kind 2.
    static void Swap(ModeTypeInfo& info);
};

struct Mode {
    Boolean askForChequier;        // ask for a cheque book on entry
    UInt8 pad1;
    CPResID chequierID;            // 'CHQS'
    Boolean askForVirement;        // ask for a transfer destination
    UInt8 pad5;
    CPResID virementID;
    CPResID colorID;
    ModeTypeInfo debitModeType;
    ModeTypeInfo creditModeType;
    TypeOfMode type;
    Boolean releveSepare;          // separate statement
    CPComptaNoCarte noCarte;
    UInt8 pad45;
    CPDate expirationCarte;
    CPComptaTitulaireCarte titulaireCarte;
    UInt8 pad81;
    CPComptaNoAppelCarte noAppelCarte;
    UInt8 pad97;

    Mode() { Init(*this); }
    static void Init(Mode& m);
    static void ToFormat(Mode& m, const CPDataEncoding& context);
    static void FromFormat(Mode& m, const CPDataEncoding& context);
    static void Swap(Mode& m);

    // When the kind is not set, derives it from the older settings; true when it did.
    static bool DeriveType(Mode& m);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ModeTypeInfo> && std::is_standard_layout_v<ModeTypeInfo>);
static_assert(std::is_trivially_copyable_v<Mode> && std::is_standard_layout_v<Mode>);

static_assert(sizeof(ModeTypeInfo) == 6);
static_assert(offsetof(ModeTypeInfo, Enabled) == 0);
static_assert(offsetof(ModeTypeInfo, ModeType) == 1);
static_assert(offsetof(ModeTypeInfo, Types) == 2);

static_assert(sizeof(Mode) == 98);
static_assert(offsetof(Mode, askForChequier) == 0);
static_assert(offsetof(Mode, chequierID) == 2);
static_assert(offsetof(Mode, askForVirement) == 4);
static_assert(offsetof(Mode, virementID) == 6);
static_assert(offsetof(Mode, colorID) == 8);
static_assert(offsetof(Mode, debitModeType) == 10);
static_assert(offsetof(Mode, creditModeType) == 16);
static_assert(offsetof(Mode, type) == 22);
static_assert(offsetof(Mode, releveSepare) == 23);
static_assert(offsetof(Mode, noCarte) == 24);
static_assert(offsetof(Mode, expirationCarte) == 46);
static_assert(offsetof(Mode, titulaireCarte) == 50);
static_assert(offsetof(Mode, noAppelCarte) == 82);
