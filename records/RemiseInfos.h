// Two small settings records kept inside other records: the cheque-deposit settings
// (inside the list preferences) and the reconciliation settings. Never converted on
// their own.
#pragma once

#include <cstddef>
#include <type_traits>

#include "records/RecordTypes.h"

#pragma pack(push, 2)

struct RemiseInfos {
    NoCheque no;
    Boolean group;
    Boolean copyNoRemise;
    Boolean copyNoPiece;
    Boolean edit;

    RemiseInfos() { Init(*this); }
    static void Init(RemiseInfos& infos);
};

struct PointageInfos {
    Boolean removeOp;
    Boolean keepDate;
    CPDate date;
    Releve releve;

    PointageInfos() { Init(*this); }
    static void Init(PointageInfos& infos);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<RemiseInfos> && std::is_standard_layout_v<RemiseInfos>);
static_assert(std::is_trivially_copyable_v<PointageInfos> && std::is_standard_layout_v<PointageInfos>);

static_assert(sizeof(RemiseInfos) == 12);
static_assert(offsetof(RemiseInfos, group) == 8);
static_assert(offsetof(RemiseInfos, copyNoRemise) == 9);
static_assert(offsetof(RemiseInfos, copyNoPiece) == 10);
static_assert(offsetof(RemiseInfos, edit) == 11);
static_assert(sizeof(PointageInfos) == 12);
static_assert(offsetof(PointageInfos, keepDate) == 1);
static_assert(offsetof(PointageInfos, date) == 2);
static_assert(offsetof(PointageInfos, releve) == 6);
