#include "records/descriptors/ZEBChequierDataStructure.h"

namespace {
constexpr SInt16 kNextField = 4;
}

ZEBChequierDataStructure::ZEBChequierDataStructure(CPResourceSet* set)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {2, 'pref', 'pstr', offsetof(Chequier, prefix), 7},
                                   {3, 'frst', 'long', offsetof(Chequier, first), 4},
                                   {4, 'next', 'long', offsetof(Chequier, next), 4},
                                   {5, 'nbr ', 'shrt', offsetof(Chequier, number), 2},
                               })
{
}

void ZEBChequierDataStructure::GetRecordField(ResID id, const Chequier& rec, SInt16 n, void* value,
                                              bool numeric) const
{
    if (n != kNextField) {
        ZEBRecordDataStructure_T::GetRecordField(id, rec, n, value, numeric);
        return;
    }
    const SInt32 number = SInt32(SInt64(rec.first) + rec.next - 1);
    std::memcpy(value, &number, sizeof number);
}

void ZEBChequierDataStructure::SetRecordField(ResID id, Chequier& rec, SInt16 n, const void* value) const
{
    if (n != kNextField) {
        ZEBRecordDataStructure_T::SetRecordField(id, rec, n, value);
        return;
    }
    SInt32 number = 0;
    std::memcpy(&number, value, sizeof number);
    rec.next = SInt16(SInt64(number) - rec.first + 1);
}
