#include "storage/CPResourceModelObject.h"

#include <vector>

namespace {

ResID IdAtPosition(CPResourceSet& set, SInt16 position)
{
    if (position < 1 || position > set.Count())
        return 0;
    return set.IdAt(position, true);
}

ResID IdNamed(CPResourceSet& set, ConstStr255Param name)
{
    if (name == nullptr || !set.ExistsNamed(name))
        return 0;
    return set.IdByName(name);
}

ResID AddNewRecord(CPResourceSet& set)
{
    const SInt32 size = set.GetRecordSize();
    std::vector<unsigned char> buffer(size > 0 ? size_t(size) : 1, 0);
    const ResID id = set.UniqueID();
    set.InitNewRecord(id, buffer.data());
    Str255 name = {0};
    set.GetDefaultName(name);
    set.MakeUniqueName(name);
    set.Add(id, name, buffer.data(), size, nullptr);
    return id;
}

ResID SubAtPosition(CPResourceSet& parentSet, ResID parentId, SInt16 n)
{
    if (n < 1 || n > parentSet.CountSub(parentId))
        return 0;
    return parentSet.SubAt(parentId, n);
}

bool IsSubOf(CPResourceSet& parentSet, ResID parentId, ResID id)
{
    if (id == 0)
        return false;
    try {
        SInt16 n = 0;
        return parentSet.SubPosition(parentId, id, &n);
    } catch (...) {
        return false;
    }
}

}  // namespace

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, ResID id,
                                             const CPDataStructure* descriptor, OSType classCode)
    : CPDataStructureModelObject(parent, descriptor, classCode), mSet(&set), mId(id)
{
}

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, CPAtPosition at,
                                             const CPDataStructure* descriptor, OSType classCode)
    : CPResourceModelObject(parent, set, IdAtPosition(set, at.position), descriptor, classCode)
{
}

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, ConstStr255Param name,
                                             const CPDataStructure* descriptor, OSType classCode)
    : CPResourceModelObject(parent, set, IdNamed(set, name), descriptor, classCode)
{
}

CPResourceModelObject::CPResourceModelObject(CPModelObject* parent, CPResourceSet& set, CPNewRecordTag,
                                             const CPDataStructure* descriptor, OSType classCode)
    : CPResourceModelObject(parent, set, AddNewRecord(set), descriptor, classCode)
{
}

bool CPResourceModelObject::RecordExists() const
{
    return mId != 0 && mSet->Exists(mId);
}

void CPResourceModelObject::GetName(PString& name)
{
    Str255 text = {0};
    if (mId == 0)
        mSet->GetUndefinedName(text);
    else if (RecordExists())
        mSet->GetName(mId, text);
    name = PString(text);
}

bool CPResourceModelObject::GetId(SInt32& id)
{
    id = mId;
    return true;
}

bool CPResourceModelObject::GetIndex(SInt32& index)
{
    if (mId == 0) {
        index = mSet->Count() + 1;
        return true;
    }
    if (!RecordExists())
        return false;
    try {
        index = mSet->PositionOf(mId);
        return true;
    } catch (SInt16) {
        return false;
    }
}

bool CPResourceModelObject::GetProperty(OSType property, CPModelValue& value)
{
    if (RecordExists()) {
        ResID id = mId;
        if (GetField(&id, property, value))
            return true;
    }
    return CPDataStructureModelObject::GetProperty(property, value);
}

bool CPResourceModelObject::SetProperty(OSType property, const CPModelValue& value)
{
    if (!RecordExists())
        return false;
    if (property == kCPPropertyName) {
        PString text;
        if (!value.GetText(text))
            return false;
        // The set makes a changed name unique; the record's own name is kept as it is.
        Str255 name;
        CPCopyPString(text, name);
        mSet->Rename(mId, name);
        return true;
    }
    ResID id = mId;
    return SetField(&id, property, value);
}

bool CPResourceModelObject::GetPropertyObject(OSType, CPModelObjectPtr&)
{
    return false;
}

bool CPResourceModelObject::Delete()
{
    if (!RecordExists() || !mSet->CanRemoveRecord(mId))
        return false;
    mSet->RemoveAt(mId, mSet->PositionOf(mId));
    return true;
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId,
                                                   CPResourceSet& subSet, ResID id,
                                                   const CPDataStructure* descriptor, OSType classCode)
    : CPResourceModelObject(parent, subSet, id, descriptor, classCode), mParentSet(&parentSet), mParentId(parentId)
{
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId,
                                                   CPResourceSet& subSet, CPAtPosition n,
                                                   const CPDataStructure* descriptor, OSType classCode)
    : CPSubResourceModelObject(parent, parentSet, parentId, subSet, SubAtPosition(parentSet, parentId, n.position),
                               descriptor, classCode)
{
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId,
                                                   CPResourceSet& subSet, ConstStr255Param name,
                                                   const CPDataStructure* descriptor, OSType classCode)
    : CPSubResourceModelObject(parent, parentSet, parentId, subSet, ResID(0), descriptor, classCode)
{
    // Only a sub-record of this parent answers to the name.
    const ResID id = IdNamed(subSet, name);
    if (IsSubOf(parentSet, parentId, id))
        SetRecordId(id);
}

CPSubResourceModelObject::CPSubResourceModelObject(CPModelObject* parent, CPResourceSet& parentSet, ResID parentId,
                                                   CPResourceSet& subSet, CPNewRecordTag,
                                                   const CPDataStructure* descriptor, OSType classCode)
    : CPSubResourceModelObject(parent, parentSet, parentId, subSet, AddNewRecord(subSet), descriptor, classCode)
{
    if (parentId != 0)
        parentSet.MoveSubRecord(GetRecordId(), parentId);
}

bool CPSubResourceModelObject::GetSubIndex(SInt16& n)
{
    return mParentSet->SubPosition(mParentId, GetRecordId(), &n);
}
