// CPResourceStructure: the descriptor of the records of a resource set. Field 1 is the
// record's name, kept by the store ('name', 'pstr', offset -1, size 256): its record
// argument is a pointer to the record's 16-bit id, read through GetName and written
// through Rename of the set. Field names come from string list 274 unless a derived
// descriptor gives its own.
#pragma once

#include "storage/CPDataStructure.h"

class CPResourceSet;

class CPResourceStructure : public CPDataStructure {
public:
    CPResourceStructure(SInt16 fieldCount, CPResourceSet* set);

    void FieldName(SInt16 n, StringPtr name) const override;
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override;
    void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const override;
    void SetField(void* record, SInt16 n, const void* value) const override;
    // The set's record size (0 for variable records).
    SInt32 RecordSize() const override;

    CPResourceSet* GetSet() const { return mSet; }

private:
    CPResourceSet* mSet;
};
