// Field types used by the account, group and preference records.
//
// Records are packed on 2 bytes, so a double may sit at an address that is not 8-byte
// aligned: copy such fields by value, never take a reference or pointer to them.
#pragma once

#include "core/CPDate.h"
#include "core/CPTypes.h"

using Montant = double;        // signed amount: positive income, negative expense
using numeric = double;        // rates, quantities, prices
using CPResID = SInt16;        // id of a record in a resource set; 0 none
using DataID = UInt32;         // number of a record in an account file's record area
using CPMonth = UInt16;        // 1 to 12
using CPYear = UInt16;
using Boolean = UInt8;         // 0 or 1
using CPDataSize = SInt32;
using VirementKey = SInt32;

// A currency code: its value read as a big-endian four-character code spells the code
// with a trailing blank ('EUR ' is 0x45555220). Never byte-swapped by a conversion.
using DeviseCode = UInt32;

// Texts: a length byte then up to N Mac Roman characters, N + 1 bytes in all.
template <int N>
using CPText_N = unsigned char[N + 1];

using Libelle = CPText_N<99>;
using NoCheque = CPText_N<7>;
using Releve = CPText_N<5>;
using NumeroPiece = CPText_N<12>;

// One-byte enumerations.
using OpStatus = UInt8;        // 0 planned, 1 committed, 2 reconciled
using MontantType = UInt8;     // 0 expense, 1 income
using DefaultMonth = UInt16;   // month code of defaults, below

constexpr OpStatus kOpPrevu = 0;
constexpr OpStatus kOpEngage = 1;
constexpr OpStatus kOpPointe = 2;

// Month codes of defaults and templates.
constexpr DefaultMonth kDefaultMonthNext = 0xFFFF;
constexpr DefaultMonth kDefaultMonthCurrent = 0xFFFE;
constexpr DefaultMonth kDefaultMonthPrevious = 0xFFFD;
