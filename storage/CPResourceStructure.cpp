#include "storage/CPResourceStructure.h"

#include <cstring>

#include "core/text/PString.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kFieldNamesList = 274;

ResID IdOf(const void* record)
{
    ResID id = 0;
    std::memcpy(&id, record, sizeof id);
    return id;
}

} // namespace

CPResourceStructure::CPResourceStructure(SInt16 fieldCount, CPResourceSet* set)
    : CPDataStructure(fieldCount), mSet(set)
{
}

SInt32 CPResourceStructure::RecordSize() const { return mSet ? mSet->GetRecordSize() : 0; }

void CPResourceStructure::FieldName(SInt16 n, StringPtr name) const { CPGetIndString(kFieldNamesList, n, name); }

void CPResourceStructure::FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const
{
    if (n == 1) {
        id = 'name';
        type = 'pstr';
        offset = -1;
        size = 256;
        return;
    }
    CPDataStructure::FieldInfo(n, id, type, offset, size);
}

void CPResourceStructure::GetField(const void* record, SInt16 n, void* value, bool numeric) const
{
    if (n == 1) {
        auto* text = static_cast<StringPtr>(value);
        text[0] = 0;
        if (mSet)
            mSet->GetName(IdOf(record), text);
        return;
    }
    CPDataStructure::GetField(record, n, value, numeric);
}

void CPResourceStructure::SetField(void* record, SInt16 n, const void* value) const
{
    if (n == 1) {
        if (mSet) {
            Str255 name;
            CPCopyPString(static_cast<ConstStr255Param>(value), name);
            mSet->Rename(IdOf(record), name);
        }
        return;
    }
    CPDataStructure::SetField(record, n, value);
}
