// CPAliasResourceSet: the 'FILR' records of version-1 file references. A record keeps
// the file's creator and type and the id of the 'alis' record holding the reference's
// stored form (CPFileReferenceData); its name is the file's name.
#pragma once

#include <cstddef>
#include <type_traits>

#include "storage/CPResourceSet_T.h"

constexpr OSType kCPAliasResourceType = 'FILR';
constexpr OSType kCPAliasDataType = 'alis';

#pragma pack(push, 2)
struct CPAliasResource {
    UInt8 reserved[70];   // written as zeros
    OSType creator;       // stored as in memory (never swapped)
    OSType type;          // stored as in memory (never swapped)
    UInt8 hasAlias;       // 1 when an 'alis' record belongs to this reference
    UInt8 reserved79;
    ResID aliasId;        // the 'alis' record; swapped in a foreign byte order
};
#pragma pack(pop)

static_assert(sizeof(CPAliasResource) == 82);
static_assert(offsetof(CPAliasResource, creator) == 70);
static_assert(offsetof(CPAliasResource, type) == 74);
static_assert(offsetof(CPAliasResource, hasAlias) == 78);
static_assert(offsetof(CPAliasResource, reserved79) == 79);
static_assert(offsetof(CPAliasResource, aliasId) == 80);
static_assert(std::is_trivially_copyable_v<CPAliasResource> && std::is_standard_layout_v<CPAliasResource>);

class CPAliasResourceSet : public CPResourceSet_T<CPAliasResource> {
public:
    explicit CPAliasResourceSet(CPResourceStorage* storage);

    // A new record is all zeros (the template's default).
    void RecordToFormat(ResID id, CPAliasResource& record, const CPDataEncoding& context) override;
    void RecordFromFormat(ResID id, CPAliasResource& record, const CPDataEncoding& context) override;
};
