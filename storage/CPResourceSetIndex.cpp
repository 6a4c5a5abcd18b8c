#include "storage/CPResourceSetIndex.h"

#include "core/CPException.h"
#include "storage/CPResourceSet.h"

CPResourceSetIndex::~CPResourceSetIndex() = default;

void CPResourceSetIndex::Rebuild(CPResourceSet*, SInt32) {}

ResID CPResourceSetIndex::IdAt(SInt16) { return 0; }

SInt16 CPResourceSetIndex::PositionOf(ResID) { return 0; }

void CPResourceSetIndex::OnAdd(ResID, ConstStr255Param, SInt16, SInt16*) {}

void CPResourceSetIndex::OnRemove(ResID) {}

bool CPResourceSetIndex::CanMove(SInt16, SInt16) { return false; }

bool CPResourceSetIndex::Move(SInt16, SInt16) { return false; }

SInt16 CPResourceSetIndex::CountSub(ResID) { return 0; }

ResID CPResourceSetIndex::SubAt(ResID, SInt16) { return 0; }

bool CPResourceSetIndex::SubPosition(ResID, ResID, SInt16*) { return false; }

bool CPResourceSetIndex::WalkForSub(ResID subId, ResID* outParent, SInt16* outN)
{
    if (!mSet->HasSubSet())
        return false;
    const SInt16 count = mSet->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = mSet->IdAt(p, true);
        const SInt16 subs = CountSub(id);
        for (SInt16 n = 1; n <= subs; ++n)
            if (SubAt(id, n) == subId) {
                if (outParent)
                    *outParent = id;
                if (outN)
                    *outN = n;
                return true;
            }
    }
    return false;
}

bool CPResourceSetIndex::FindParent(ResID subId, ResID* outParent) { return WalkForSub(subId, outParent, nullptr); }

bool CPResourceSetIndex::FindSubPosition(ResID subId, SInt16* outN) { return WalkForSub(subId, nullptr, outN); }

SInt16 CPResourceSetIndex::CountAll(bool withSubs)
{
    SInt32 total = mSet->Count();
    if (withSubs && mSet->HasSubSet()) {
        const SInt16 count = mSet->Count();
        for (SInt16 p = 1; p <= count; ++p)
            total += CountSub(mSet->IdAt(p, true));
    }
    return SInt16(total);
}

SInt16 CPResourceSetIndex::PositionOfFlat(ResID id, bool withSubs)
{
    if (!withSubs || !mSet->HasSubSet())
        return mSet->PositionOf(id);
    SInt32 position = 0;
    const SInt16 count = mSet->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID record = mSet->IdAt(p, true);
        ++position;
        if (record == id)
            return SInt16(position);
        position += CountSub(record);
    }
    throw SInt16(kCPNotFoundError);
}

ResID CPResourceSetIndex::IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub)
{
    if (!withSubs || !mSet->HasSubSet()) {
        if (outIsSub)
            *outIsSub = false;
        return mSet->IdAt(position, true);
    }
    SInt32 e = 1;
    const SInt16 count = mSet->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID record = mSet->IdAt(p, true);
        const SInt16 subs = CountSub(record);
        if (e == position) {
            if (outIsSub)
                *outIsSub = false;
            return record;
        }
        if (e + subs >= position) {
            if (outIsSub)
                *outIsSub = true;
            return SubAt(record, SInt16(position - e));
        }
        e += subs + 1;
    }
    throw SInt16(kCPNotFoundError);
}

bool CPResourceSetIndex::FindSubItem(ResID, SInt16*) { return false; }
