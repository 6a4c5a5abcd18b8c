#include "storage/CPAliasResourceSet.h"

CPAliasResourceSet::CPAliasResourceSet(CPResourceStorage* storage)
    : CPResourceSet_T<CPAliasResource>(storage, kCPAliasResourceType)
{
}

void CPAliasResourceSet::RecordToFormat(ResID, CPAliasResource& record, const CPDataEncoding& context)
{
    if (context.NeedsSwap())
        record.aliasId = ResID(CPSwap16(UInt16(record.aliasId)));
}

void CPAliasResourceSet::RecordFromFormat(ResID, CPAliasResource& record, const CPDataEncoding& context)
{
    if (context.NeedsSwap())
        record.aliasId = ResID(CPSwap16(UInt16(record.aliasId)));
}
