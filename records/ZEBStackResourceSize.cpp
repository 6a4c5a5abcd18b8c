#include "records/ZEBStackResourceSize.h"

ZEBStackResourceSize::ZEBStackResourceSize(CPResourceSet& set) : mSet(set), mSavedSize(set.GetRecordSizeRaw())
{
    mSet.SetRecordSize(mSize);
}

ZEBStackResourceSize::~ZEBStackResourceSize() { mSet.SetRecordSize(mSavedSize); }
