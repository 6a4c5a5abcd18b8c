// Transfer destinations ('DEST'): the account a transfer goes to, through the alias
// record of its file.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct CompteTarget {
    CPResID aliasID;

    CompteTarget() { Init(*this); }
    static void Init(CompteTarget& t) { t.aliasID = 0; }
    static void ToFormat(CompteTarget& t, const CPDataEncoding& context);
    static void FromFormat(CompteTarget& t, const CPDataEncoding& context);
    static void Swap(CompteTarget& t);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<CompteTarget> && std::is_standard_layout_v<CompteTarget>);
static_assert(sizeof(CompteTarget) == 2);
