#include "core/collections/CPCollection.h"

#include "core/streams/CPStream.h"

CPPersistent::~CPPersistent() = default;

void CPCollection::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPStreamReadInt32Swapped(stream, mCount, context);
}

void CPCollection::Write(CPStream& stream, const CPDataEncoding& context)
{
    CPStreamWriteInt32Swapped(stream, SInt32(mCount), context);
}
