// CompteDataHeader: the 18 bytes at the front of every record in an account's record
// area (file header, operations, splits, end record).
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using DataMarker = UInt32;
using CompteFileDataType = UInt8;
using UserFileDataType = UInt8;

constexpr DataMarker kCompteDataMarker = 0xA5B1C91D;

constexpr CompteFileDataType kCompteDataInfos = 1;       // file header record
constexpr CompteFileDataType kCompteDataOperation = 2;
constexpr CompteFileDataType kCompteDataSousOperation = 3;
constexpr CompteFileDataType kCompteDataEnd = 4;

#pragma pack(push, 2)

struct CompteDataHeader {
    DataMarker marker;
    CompteFileDataType type;
    Boolean deleted;
    CPDate creation;
    CPDate modification;
    DataID dataID;        // a sub-operation's number is its rank under its operation

    CompteDataHeader() : type(0) { Init(*this); }
    // Marker, not deleted, both dates now, dataID 0; type is left as it is.
    static void Init(CompteDataHeader& header);
    static void Init(CompteDataHeader& header, CompteFileDataType kind);
    static void ToFormat(CompteDataHeader& header, const CPDataEncoding& context);
    static void FromFormat(CompteDataHeader& header, const CPDataEncoding& context);
    static void Swap(CompteDataHeader& header);
};

// Same layout; no record of the program starts with it.
struct UserDataHeader {
    DataMarker marker;
    UserFileDataType type;
    Boolean deleted;
    CPDate creation;
    CPDate modification;
    DataID dataID;

    UserDataHeader() : type(0) { Init(*this); }
    static void Init(UserDataHeader& header);
    static void Init(UserDataHeader& header, UserFileDataType kind);
    static void ToFormat(UserDataHeader& header, const CPDataEncoding& context);
    static void FromFormat(UserDataHeader& header, const CPDataEncoding& context);
    static void Swap(UserDataHeader& header);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<CompteDataHeader> && std::is_standard_layout_v<CompteDataHeader>);
static_assert(std::is_trivially_copyable_v<UserDataHeader> && std::is_standard_layout_v<UserDataHeader>);

static_assert(sizeof(CompteDataHeader) == 18);
static_assert(offsetof(CompteDataHeader, marker) == 0);
static_assert(offsetof(CompteDataHeader, type) == 4);
static_assert(offsetof(CompteDataHeader, deleted) == 5);
static_assert(offsetof(CompteDataHeader, creation) == 6);
static_assert(offsetof(CompteDataHeader, modification) == 10);
static_assert(offsetof(CompteDataHeader, dataID) == 14);
static_assert(sizeof(UserDataHeader) == 18);
static_assert(offsetof(UserDataHeader, dataID) == 14);
