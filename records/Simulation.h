// Simulated flows of the cash-flow forecast ('SIMU'): a schedule with a label and an
// amount text.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/OperationAuto.h"
#include "records/RecordTypes.h"
#include "records/TimeUnit.h"

using TresorSimuDataType = UInt8;

#pragma pack(push, 2)

struct Simulation {
    TresorSimuDataType type;
    Boolean enabled;
    CPResID resID;                // the record it is attached to
    CPDate next;
    UInt16 nextDay;
    SInt16 periode;
    TimeUnit periodeUnit;
    UInt8 pad13;
    AutoMonthFilter monthFilter;
    Boolean hasDateLimit;
    UInt8 pad19;
    CPDate dateLimit;
    Boolean hasNbrLimit;
    UInt8 pad25;
    SInt16 numberLimit;
    SInt16 number;
    Str255 libelle;
    MontantType debCred;
    UInt8 pad287;
    Str255 montant;
    CPResID placementEmpruntID;

    Simulation() { Init(*this); }
    static void Init(Simulation& s);
    static void ToFormat(Simulation& s, const CPDataEncoding& context);
    static void FromFormat(Simulation& s, const CPDataEncoding& context);
    static void Swap(Simulation& s);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<Simulation> && std::is_standard_layout_v<Simulation>);

static_assert(sizeof(Simulation) == 546);
static_assert(offsetof(Simulation, type) == 0);
static_assert(offsetof(Simulation, enabled) == 1);
static_assert(offsetof(Simulation, resID) == 2);
static_assert(offsetof(Simulation, next) == 4);
static_assert(offsetof(Simulation, nextDay) == 8);
static_assert(offsetof(Simulation, periode) == 10);
static_assert(offsetof(Simulation, periodeUnit) == 12);
static_assert(offsetof(Simulation, monthFilter) == 14);
static_assert(offsetof(Simulation, hasDateLimit) == 18);
static_assert(offsetof(Simulation, dateLimit) == 20);
static_assert(offsetof(Simulation, hasNbrLimit) == 24);
static_assert(offsetof(Simulation, numberLimit) == 26);
static_assert(offsetof(Simulation, number) == 28);
static_assert(offsetof(Simulation, libelle) == 30);
static_assert(offsetof(Simulation, debCred) == 286);
static_assert(offsetof(Simulation, montant) == 288);
static_assert(offsetof(Simulation, placementEmpruntID) == 544);

bool IsMonthInFilter(const Simulation& schedule, SInt16 month);
void SetMonthInFilter(Simulation& schedule, SInt16 month, bool on);
bool IsWithinLimits(const Simulation& schedule);
