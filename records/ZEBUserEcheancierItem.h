// The group's schedule: a header record and one line per due operation.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using ZEBUserEcheancierType = UInt8;

#pragma pack(push, 2)

struct ZEBUserEcheancierHeader {
    SInt32 version;
    CPDate date;
    SInt32 reserved[8];

    ZEBUserEcheancierHeader() { Init(*this); }
    static void Init(ZEBUserEcheancierHeader& header);
    static void ToFormat(ZEBUserEcheancierHeader& header, const CPDataEncoding& context);
    static void FromFormat(ZEBUserEcheancierHeader& header, const CPDataEncoding& context);
    static void Swap(ZEBUserEcheancierHeader& header);
};

struct ZEBUserEcheancierItem {
    ZEBUserEcheancierType type;
    UInt8 pad1;
    CPResID compteID;      // the account's 'CPTE' record
    DataID dataID;         // the operation in that account
    CPDate date;
    CPText_N<32> libelle;
    UInt8 pad45;
    Montant montant;
    OpStatus status;
    UInt8 pad55;
    SInt16 position;
    SInt32 extra;
    SInt32 reserved;

    ZEBUserEcheancierItem() { Init(*this); }
    static void Init(ZEBUserEcheancierItem& item);
    static void ToFormat(ZEBUserEcheancierItem& item, const CPDataEncoding& context);
    static void FromFormat(ZEBUserEcheancierItem& item, const CPDataEncoding& context);
    static void Swap(ZEBUserEcheancierItem& item);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ZEBUserEcheancierHeader> && std::is_standard_layout_v<ZEBUserEcheancierHeader>);
static_assert(std::is_trivially_copyable_v<ZEBUserEcheancierItem> && std::is_standard_layout_v<ZEBUserEcheancierItem>);

static_assert(sizeof(ZEBUserEcheancierHeader) == 40);
static_assert(offsetof(ZEBUserEcheancierHeader, date) == 4 && offsetof(ZEBUserEcheancierHeader, reserved) == 8);
static_assert(sizeof(ZEBUserEcheancierItem) == 66);
static_assert(offsetof(ZEBUserEcheancierItem, compteID) == 2);
static_assert(offsetof(ZEBUserEcheancierItem, dataID) == 4);
static_assert(offsetof(ZEBUserEcheancierItem, date) == 8);
static_assert(offsetof(ZEBUserEcheancierItem, libelle) == 12);
static_assert(offsetof(ZEBUserEcheancierItem, montant) == 46);
static_assert(offsetof(ZEBUserEcheancierItem, status) == 54);
static_assert(offsetof(ZEBUserEcheancierItem, position) == 56);
static_assert(offsetof(ZEBUserEcheancierItem, extra) == 58);
static_assert(offsetof(ZEBUserEcheancierItem, reserved) == 62);
