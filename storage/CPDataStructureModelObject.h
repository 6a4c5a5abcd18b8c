// CPDataStructureModelObject: a model object whose properties are the fields of a
// record, reached through the record's descriptor by field id (the property code).
// 'bool' and 'pstr' fields travel as text (FieldToText / TextToField), 'date', 'long',
// 'num ' and 'shrt' fields as their values; other field types are not properties.
#pragma once

#include "storage/CPDataStructure.h"
#include "storage/CPModelObject.h"

class CPDataStructureModelObject : public CPTempModelObject {
public:
    // descriptor: not owned; it must outlive the object.
    CPDataStructureModelObject(CPModelObject* parent, const CPDataStructure* descriptor, OSType classCode);

    const CPDataStructure* GetDescriptor() const { return mDescriptor; }

    // The field whose id is the property code, out of record (what the descriptor takes
    // as its record argument). False for a code that is no field id and for a field
    // type that is no property.
    virtual bool GetField(const void* record, OSType property, CPModelValue& value);
    // Stores the value into that field. False as GetField, and for a value that does not
    // convert to the field's type (a number for a 'shrt' field beyond 16 bits, a text
    // that is no number for a 'num ' field ...); the record is then unchanged.
    virtual bool SetField(void* record, OSType property, const CPModelValue& value);

    // True when the descriptor has a field of that id.
    bool HasField(OSType property) const;

protected:
    void SetDescriptor(const CPDataStructure* descriptor) { mDescriptor = descriptor; }

private:
    const CPDataStructure* mDescriptor;
};
