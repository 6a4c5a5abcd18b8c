// Generated operations waiting for the user ('GNRT').
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct GenerateAuto {
    Boolean toBeDeleted;
    UInt8 pad1;
    CPDate dateEngage;
    Boolean confirmation;
    UInt8 pad7;
    SInt16 dataID;
    Str255 libelle;

    GenerateAuto() { Init(*this); }
    static void Init(GenerateAuto& g);
    static void ToFormat(GenerateAuto& g, const CPDataEncoding& context);
    static void FromFormat(GenerateAuto& g, const CPDataEncoding& context);
    static void Swap(GenerateAuto& g);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<GenerateAuto> && std::is_standard_layout_v<GenerateAuto>);

static_assert(sizeof(GenerateAuto) == 266);
static_assert(offsetof(GenerateAuto, toBeDeleted) == 0);
static_assert(offsetof(GenerateAuto, dateEngage) == 2);
static_assert(offsetof(GenerateAuto, confirmation) == 6);
static_assert(offsetof(GenerateAuto, dataID) == 8);
static_assert(offsetof(GenerateAuto, libelle) == 10);
