// Thresholds of an account's schedule alerts (account preference 1044).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct ZEBCompteEcheancierPrefs {
    Boolean hasSeuilOpPositif;
    UInt8 pad1;
    Montant seuilOpPositif;
    Boolean hasSeuilOpNegatif;
    UInt8 pad11;
    Montant seuilOpNegatif;
    Boolean hasSeuilSoldePositif;
    UInt8 pad21;
    Montant seuilSoldePositif;
    Boolean hasSeuilSoldeNegatif;
    UInt8 pad31;
    Montant seuilSoldeNegatif;

    ZEBCompteEcheancierPrefs() { Init(*this); }
    static void Init(ZEBCompteEcheancierPrefs& prefs);
    static void ToFormat(ZEBCompteEcheancierPrefs& prefs, const CPDataEncoding& context);
    static void FromFormat(ZEBCompteEcheancierPrefs& prefs, const CPDataEncoding& context);
    static void Swap(ZEBCompteEcheancierPrefs& prefs);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBCompteEcheancierPrefs> && std::is_standard_layout_v<ZEBCompteEcheancierPrefs>);

static_assert(sizeof(ZEBCompteEcheancierPrefs) == 40);
static_assert(offsetof(ZEBCompteEcheancierPrefs, seuilOpPositif) == 2);
static_assert(offsetof(ZEBCompteEcheancierPrefs, hasSeuilOpNegatif) == 10);
static_assert(offsetof(ZEBCompteEcheancierPrefs, seuilOpNegatif) == 12);
static_assert(offsetof(ZEBCompteEcheancierPrefs, hasSeuilSoldePositif) == 20);
static_assert(offsetof(ZEBCompteEcheancierPrefs, seuilSoldePositif) == 22);
static_assert(offsetof(ZEBCompteEcheancierPrefs, hasSeuilSoldeNegatif) == 30);
static_assert(offsetof(ZEBCompteEcheancierPrefs, seuilSoldeNegatif) == 32);
