// Object-tree nodes for a record of a resource set. A node remembers the id only and
// goes to the set for every access, so two nodes on one record always agree; its
// descriptor receives a pointer to that id.
//
// Looking up a position or name that has no record yields id 0, which stands for the
// place of a record yet to be made ("Non défini", index Count + 1).
#pragma once

#include "storage/CPDataStructureModelObject.h"
#include "storage/CPResourceSet.h"

// Selectors of the constructors.
struct CPAtPosition {
    SInt16 position;   // 1-based, display order
};
struct CPNewRecordTag {};
inline constexpr CPNewRecordTag kCPNewRecord{};

class CPResourceModelObject : public CPDataStructureModelObject {
public:
    CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, ResID id, const CPDataStructure* descriptor,
                          OSType classCode);
    // Id 0 outside 1 .. Count.
    CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, CPAtPosition at,
                          const CPDataStructure* descriptor, OSType classCode);
    // Id 0 when no record has the name.
    CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, ConstStr255Param name,
                          const CPDataStructure* descriptor, OSType classCode);
    // Adds a new record with the set's defaults under a unique default name.
    CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, CPNewRecordTag,
                          const CPDataStructure* descriptor, OSType classCode);

    CPResourceSet& GetSet() const { return *mSet; }
    ResID GetRecordId() const { return mId; }
    bool RecordExists() const;

    // Id 0: the set's undefined name; a record: its name; otherwise empty.
    void GetName(PString& name) override;
    bool GetId(SInt32& id) override;
    // Id 0: Count + 1; a record: its display position; otherwise false.
    bool GetIndex(SInt32& index) override;
    bool GetProperty(OSType property, CPModelValue& value) override;
    // False when the record does not exist. 'pnam' renames (a name another record has
    // takes its unique form); other codes set the field of that id.
    bool SetProperty(OSType property, const CPModelValue& value) override;
    bool GetPropertyObject(OSType property, CPModelObjectPtr& object) override;
    // Removes the record when it exists and the set allows it.
    bool Delete() override;

protected:
    void SetRecordId(ResID id) { mId = id; }

private:
    CPResourceSet* mSet;
    ResID mId;
};

// A sub-record (a filter under its filter set): the parent set's hierarchical order
// holds the sub-records of each record.
class CPSubResourceModelObject : public CPResourceModelObject {
public:
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId, CPResourceSet& subSet,
                             ResID id, const CPDataStructure* descriptor, OSType classCode);
    // The n-th sub-record of parentId; id 0 outside 1 .. CountSub.
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId, CPResourceSet& subSet,
                             CPAtPosition n, const CPDataStructure* descriptor, OSType classCode);
    // The sub-record of that name under parentId; id 0 when none of its sub-records has it.
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId, CPResourceSet& subSet,
                             ConstStr255Param name, const CPDataStructure* descriptor, OSType classCode);
    // A new record of the sub set, placed under parentId.
    CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId, CPResourceSet& subSet,
                             CPNewRecordTag, const CPDataStructure* descriptor, OSType classCode);

    CPResourceSet& GetParentSet() const { return *mParentSet; }
    ResID GetParentId() const { return mParentId; }
    // The 1-based rank of the sub-record under its parent.
    bool GetSubIndex(SInt16& n);

private:
    CPResourceSet* mParentSet;
    ResID mParentId;
};
