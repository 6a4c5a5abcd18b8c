// Automatic operations ('AUTO'): the operations an account generates by itself on a
// schedule, with the sub-operations they create.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"
#include "records/TimeUnit.h"

// Bit m - 1 set when month m may receive an occurrence.
using AutoMonthFilter = UInt32;
using OpAutoMonth = UInt16;   // month code, see kDefaultMonthNext...

constexpr AutoMonthFilter kAutoEveryMonth = 0xFFFFFFFF;

#pragma pack(push, 2)

struct OperationAuto {
    CPDate next;                  // date of the next occurrence
    UInt16 nextDay;               // preferred day of the month; 0 not yet known
    SInt16 periode;               // units between occurrences
    TimeUnit periodeUnit;
    UInt8 pad9;
    AutoMonthFilter monthFilter;
    Boolean hasDateLimit;
    UInt8 pad15;
    CPDate dateLimit;             // last allowed date
    Boolean hasNbrLimit;
    UInt8 pad21;
    SInt16 numberLimit;           // most occurrences
    SInt16 number;                // occurrences generated so far
    Boolean createBefore;         // create ahead of the date
    UInt8 pad27;
    SInt16 before;                // how far ahead
    TimeUnit beforeUnit;
    UInt8 pad31;
    Str255 libelle;
    MontantType debCred;
    UInt8 pad289;
    Str255 montant;               // a number or a formula
    CPResID tva;
    CPResID mode;
    CPResID categorie;
    OpAutoMonth mois;
    CPResID sousOpsID;            // the sub-operations created with it
    CPResID placementEmpruntID;   // linked loan or investment plan
    Boolean fictive;
    UInt8 pad559;
    CPResID tiers;
    CPResID affaire;
    CPResID virement;             // transfer destination
    CPResID affectation;
    Boolean doNotConvert;
    UInt8 pad569;
    CPResID virementDestID;

    OperationAuto() { Init(*this, 0); }
    static void Init(OperationAuto& op, CPResID sousOpsID);
    static void ToFormat(OperationAuto& op, const CPDataEncoding& context);
    static void FromFormat(OperationAuto& op, const CPDataEncoding& context);
    static void Swap(OperationAuto& op);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<OperationAuto> && std::is_standard_layout_v<OperationAuto>);

static_assert(sizeof(OperationAuto) == 572);
static_assert(offsetof(OperationAuto, next) == 0);
static_assert(offsetof(OperationAuto, nextDay) == 4);
static_assert(offsetof(OperationAuto, periode) == 6);
static_assert(offsetof(OperationAuto, periodeUnit) == 8);
static_assert(offsetof(OperationAuto, monthFilter) == 10);
static_assert(offsetof(OperationAuto, hasDateLimit) == 14);
static_assert(offsetof(OperationAuto, dateLimit) == 16);
static_assert(offsetof(OperationAuto, hasNbrLimit) == 20);
static_assert(offsetof(OperationAuto, numberLimit) == 22);
static_assert(offsetof(OperationAuto, number) == 24);
static_assert(offsetof(OperationAuto, createBefore) == 26);
static_assert(offsetof(OperationAuto, before) == 28);
static_assert(offsetof(OperationAuto, beforeUnit) == 30);
static_assert(offsetof(OperationAuto, libelle) == 32);
static_assert(offsetof(OperationAuto, debCred) == 288);
static_assert(offsetof(OperationAuto, montant) == 290);
static_assert(offsetof(OperationAuto, tva) == 546);
static_assert(offsetof(OperationAuto, mode) == 548);
static_assert(offsetof(OperationAuto, categorie) == 550);
static_assert(offsetof(OperationAuto, mois) == 552);
static_assert(offsetof(OperationAuto, sousOpsID) == 554);
static_assert(offsetof(OperationAuto, placementEmpruntID) == 556);
static_assert(offsetof(OperationAuto, fictive) == 558);
static_assert(offsetof(OperationAuto, tiers) == 560);
static_assert(offsetof(OperationAuto, affaire) == 562);
static_assert(offsetof(OperationAuto, virement) == 564);
static_assert(offsetof(OperationAuto, affectation) == 566);
static_assert(offsetof(OperationAuto, doNotConvert) == 568);
static_assert(offsetof(OperationAuto, virementDestID) == 570);

// Month filter and limits of a schedule. A month outside 1 to 12 selects bit
// (month - 1) modulo 32.
bool IsMonthInFilter(const OperationAuto& schedule, SInt16 month);
void SetMonthInFilter(OperationAuto& schedule, SInt16 month, bool on);
// False once next is past the date limit, or the number limit is reached.
bool IsWithinLimits(const OperationAuto& schedule);
// True when the amount text holds anything but digits, signs, blanks, points and commas.
bool HasFormulaAmount(const OperationAuto& op);

// The bit of a month in a month filter.
constexpr AutoMonthFilter MonthFilterBit(SInt16 month)
{
    return AutoMonthFilter(1) << (((month - 1) % 32 + 32) % 32);
}
