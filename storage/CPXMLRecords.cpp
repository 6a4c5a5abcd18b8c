#include "storage/CPXMLRecords.h"

#include <algorithm>
#include <vector>

#include "core/CPException.h"
#include "core/formats/CPXMLWriter.h"
#include "storage/CPDataStructure.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStructure.h"

void CPXMLWriteRecord(CPXMLWriterNode& parent, const void* record, const CPDataStructure& descriptor,
                      bool fieldIds)
{
    CPXMLWriterNode data(&parent, PString("data"), true, false);
    data.Build();
    for (SInt16 n = 1; n <= descriptor.FieldCount(); ++n) {
        Str255 name = {}, text = {};
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        descriptor.FieldName(n, name);
        descriptor.FieldInfo(n, id, type, offset, size);
        descriptor.FieldToText(record, n, text, false);
        const PString elementName = fieldIds ? PString::FromCode(id) : PString(name);
        CPXMLWriterValue value(&data, elementName, text, true, false);
        value.WriteElement();
    }
}

void CPXMLWriteResources(CPXMLWriterNode& parent, OSType type, const CPResourceStructure& descriptor)
{
    CPXMLWriterNode section(&parent, PString::FromCode(type), true, false);
    section.Build();
    CPResourceSet* set = descriptor.GetSet();
    const SInt16 count = set ? set->Count() : 0;
    for (SInt16 position = 1; position <= count; ++position) {
        // A record that cannot be read (a damaged file) is left out.
        ResID id = 0;
        Str255 name = {};
        if (!CPFalseOnFailure([&] {
                id = set->IdAt(position, true);
                set->GetName(id, name);
                const SInt32 size = SInt32(set->GetSize(id));
                std::vector<unsigned char> bytes(std::max<size_t>({size_t(size), size_t(set->GetRecordSize()), 1}), 0);
                return set->SafeRead(id, bytes.data(), size);
            }))
            continue;
        CPXMLWriterNode resource(&section, PString("resource"), true, false);
        resource.Build();
        CPXMLWriterValue idValue(&resource, PString("id"), SInt32(id), true, false);
        idValue.WriteElement();
        CPXMLWriterValue nameValue(&resource, PString("name"), name, true, false);
        nameValue.WriteElement();
        CPXMLWriteRecord(resource, &id, descriptor, true);
    }
}
