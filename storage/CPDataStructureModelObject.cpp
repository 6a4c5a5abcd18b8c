#include "storage/CPDataStructureModelObject.h"

#include <cstring>
#include <limits>

namespace {

bool FindField(const CPDataStructure* d, OSType property, SInt16& n, OSType& type)
{
    if (d == nullptr || !d->FindFieldById(property, n))
        return false;
    OSType id = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    type = 0;
    d->FieldInfo(n, id, type, offset, size);
    return true;
}

}  // namespace

CPDataStructureModelObject::CPDataStructureModelObject(CPModelObject* parent, const CPDataStructure* descriptor,
                                                       OSType classCode)
    : CPTempModelObject(parent, classCode), mDescriptor(descriptor)
{
}

bool CPDataStructureModelObject::HasField(OSType property) const
{
    SInt16 n = 0;
    return mDescriptor != nullptr && mDescriptor->FindFieldById(property, n);
}

bool CPDataStructureModelObject::GetField(const void* record, OSType property, CPModelValue& value)
{
    SInt16 n = 0;
    OSType type = 0;
    if (!FindField(mDescriptor, property, n, type))
        return false;
    switch (type) {
    case 'bool':
    case 'pstr': {
        Str255 text = {0};
        mDescriptor->FieldToText(record, n, text, false);
        value.SetText(text);
        return true;
    }
    case 'date':
    case 'long':
    case 'num ':
    case 'shrt': {
        alignas(8) unsigned char buffer[256] = {0};
        mDescriptor->GetField(record, n, buffer, false);
        if (type == 'date') {
            CPDate d;
            std::memcpy(&d, buffer, sizeof d);
            value.SetDate(d);
        } else if (type == 'long') {
            SInt32 v;
            std::memcpy(&v, buffer, sizeof v);
            value.SetInteger(v);
        } else if (type == 'shrt') {
            SInt16 v;
            std::memcpy(&v, buffer, sizeof v);
            value.SetInteger(v);
        } else {
            double v;
            std::memcpy(&v, buffer, sizeof v);
            value.SetNumber(v);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CPDataStructureModelObject::SetField(void* record, OSType property, const CPModelValue& value)
{
    SInt16 n = 0;
    OSType type = 0;
    if (!FindField(mDescriptor, property, n, type))
        return false;
    switch (type) {
    case 'bool':
    case 'pstr': {
        PString text;
        if (!value.GetText(text))
            return false;
        Str255 buffer;
        CPCopyPString(text, buffer);
        mDescriptor->TextToField(record, n, buffer);
        return true;
    }
    case 'date': {
        CPDate d = 0;
        SInt64 seconds = 0;
        if (!value.GetDate(d)) {
            if (value.GetKind() != CPModelValue::Kind::Integer || !value.GetInteger(seconds) || seconds < 0 ||
                seconds > SInt64(std::numeric_limits<CPDate>::max()))
                return false;
            d = CPDate(seconds);
        }
        mDescriptor->SetField(record, n, &d);
        return true;
    }
    case 'long':
    case 'shrt': {
        SInt64 v = 0;
        if (!value.GetInteger(v))
            return false;
        if (type == 'long') {
            if (v < INT32_MIN || v > INT32_MAX)
                return false;
            SInt32 x = SInt32(v);
            mDescriptor->SetField(record, n, &x);
        } else {
            if (v < INT16_MIN || v > INT16_MAX)
                return false;
            SInt16 x = SInt16(v);
            mDescriptor->SetField(record, n, &x);
        }
        return true;
    }
    case 'num ': {
        double v = 0;
        if (!value.GetNumber(v))
            return false;
        mDescriptor->SetField(record, n, &v);
        return true;
    }
    default:
        return false;
    }
}
