// ListDataItem: one 10-byte row of the operations list, which is an operation, a split,
// a continuation row of a split operation, or a heading.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "records/RecordTypes.h"

using ListDataType = UInt8;
using OpRefnum = UInt32;

constexpr ListDataType kListDataOperation = 1;
constexpr ListDataType kListDataSousOperation = 2;
constexpr ListDataType kListDataOperationRow = 3;   // laid out as 2, known by its operation
constexpr ListDataType kListDataGroup = 4;

#pragma pack(push, 2)

struct ListDataItem {
    struct Op {
        OpRefnum op;
        Boolean extended;
        UInt8 pad;
    };
    struct SousOp {
        OpRefnum sousOp;
        OpRefnum op;
    };
    struct Group {
        OpRefnum op;
        Boolean extended;
        UInt8 pad;
    };
    union Data {
        Op op;
        SousOp sousOp;
        Group group;
    };

    ListDataType type;
    UInt8 pad1;
    Data data;

    ListDataItem() { Init(*this); }
    static void Init(ListDataItem& item) { std::memset(static_cast<void*>(&item), 0, sizeof item); }
    // Rows of types 1 to 4 only: type 3 compares the operations at 6, the others the
    // references at 2.
    static bool IsSame(const ListDataItem& a, const ListDataItem& b);
    static void ToFormat(ListDataItem& item, const CPDataEncoding& context);
    static void FromFormat(ListDataItem& item, const CPDataEncoding& context);
    static void Swap(ListDataItem& item);
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ListDataItem> && std::is_standard_layout_v<ListDataItem>);
static_assert(sizeof(ListDataItem) == 10);
static_assert(offsetof(ListDataItem, data) == 2);
static_assert(offsetof(ListDataItem::SousOp, op) == 4);
static_assert(offsetof(ListDataItem::Op, extended) == 4);
