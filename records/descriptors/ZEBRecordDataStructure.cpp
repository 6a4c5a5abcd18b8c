#include "records/descriptors/ZEBRecordDataStructure.h"

#include <algorithm>

ZEBResourceDataStructure::ZEBResourceDataStructure(SInt16 fieldCount, CPResourceSet* set, SInt16 namesList,
                                                   std::initializer_list<ZEBFieldRow> fields)
    : CPResourceStructure(fieldCount, set), mNamesList(namesList), mFields(fields)
{
}

const ZEBFieldRow* ZEBResourceDataStructure::Row(SInt16 n) const
{
    for (const ZEBFieldRow& row : mFields)
        if (row.n == n)
            return row.type != 0 ? &row : nullptr;
    return nullptr;
}

void ZEBResourceDataStructure::FieldName(SInt16 n, StringPtr name) const
{
    name[0] = 0;
    if (n >= 1 && n <= FieldCount())
        CPGetIndString(mNamesList, n, name);
}

void ZEBResourceDataStructure::FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const
{
    const ZEBFieldRow* row = n >= 2 && n <= FieldCount() ? Row(n) : nullptr;
    if (!row) {
        CPResourceStructure::FieldInfo(n, id, type, offset, size);
        return;
    }
    id = row->id;
    type = row->type;
    offset = row->offset;
    size = row->size;
}

namespace ZEBFieldText {

namespace {

void Append(StringPtr out, ConstStr255Param text)
{
    const UInt8 room = UInt8(255 - out[0]);
    const UInt8 n = std::min<UInt8>(room, CPLength(text));
    std::memcpy(out + 1 + out[0], text + 1, n);
    out[0] = UInt8(out[0] + n);
}

} // namespace

void ReferenceName(CPResourceSet* set, ResID id, StringPtr out)
{
    out[0] = 0;
    if (set && id != 0 && set->Exists(id))
        set->GetName(id, out);
}

ResID ReferenceId(CPResourceSet* set, ConstStr255Param name)
{
    if (!set || CPLength(name) == 0 || !set->ExistsNamed(name))
        return 0;
    return set->IdByName(name);
}

void MonthFilterToText(UInt32 filter, StringPtr out)
{
    out[0] = 12;
    for (int m = 1; m <= 12; ++m)
        out[m] = (filter & (UInt32(1) << (m - 1))) ? 'O' : 'N';
}

UInt32 TextToMonthFilter(ConstStr255Param text, UInt32 filter)
{
    for (int m = 1; m <= 12; ++m) {
        const UInt32 bit = UInt32(1) << (m - 1);
        if (CPLength(text) >= m && text[m] != 'N')
            filter |= bit;
        else
            filter &= ~bit;
    }
    return filter;
}

void IdListToText(CPResourceSet* set, const CPArray& ids, StringPtr out)
{
    out[0] = 0;
    if (!set)
        return;
    for (UInt32 i = 1; i <= ids.GetCount(); ++i) {
        ResID id = 0;
        ids.GetItem(i, &id);
        if (id == 0 || !set->Exists(id))
            continue;
        if (i > 1)
            Append(out, PString(","));
        Str255 name;
        set->GetName(id, name);
        Append(out, name);
    }
}

void TextToIdList(CPResourceSet* set, ConstStr255Param text, CPArray& ids)
{
    ids.RemoveAll();
    if (!set)
        return;
    const UInt8 length = CPLength(text);
    int start = 1;
    for (int i = 1; i <= length + 1; ++i) {
        if (i <= length && text[i] != ',')
            continue;
        const PString part(text, SInt16(start), SInt16(i - start));
        const ResID id = ReferenceId(set, part);
        if (id != 0)
            ids.AddItem(&id);
        start = i + 1;
    }
}

} // namespace ZEBFieldText
