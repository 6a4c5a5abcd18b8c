#include "storage/CPModelObject.h"

CPModelObjectPtr CPModelObjectPtr::Own(CPModelObject* object)
{
    CPModelObjectPtr p;
    p.mOwned.reset(object);
    p.mObject = object;
    return p;
}

CPModelObjectPtr CPModelObjectPtr::Borrowed(CPModelObject& object)
{
    CPModelObjectPtr p;
    p.mObject = &object;
    return p;
}

void CPModelObjectPtr::reset()
{
    mOwned.reset();
    mObject = nullptr;
}

CPModelObject::~CPModelObject() = default;

OSType CPModelObject::GetClassCode() const
{
    return mClassCode;
}

void CPModelObject::GetName(PString& name)
{
    name = PString();
}

bool CPModelObject::GetId(SInt32&)
{
    return false;
}

bool CPModelObject::GetIndex(SInt32&)
{
    return false;
}

bool CPModelObject::CountElements(OSType, SInt32&)
{
    return false;
}

bool CPModelObject::GetElement(OSType, SInt32, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::GetElementByName(OSType, ConstStr255Param, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::SetProperty(OSType, const CPModelValue&)
{
    return false;
}

bool CPModelObject::GetProperty(OSType property, CPModelValue& value)
{
    switch (property) {
    case kCPPropertyId: {
        SInt32 id = 0;
        if (!GetId(id))
            return false;
        value.SetInteger(id);
        return true;
    }
    case kCPPropertyIndex: {
        SInt32 index = 0;
        if (!GetIndex(index))
            return false;
        value.SetInteger(index);
        return true;
    }
    case kCPPropertyName: {
        PString name;
        GetName(name);
        value.SetText(name);
        return true;
    }
    default:
        return false;
    }
}

bool CPModelObject::GetPropertyObject(OSType, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::CreateElement(OSType, CPModelObjectPtr&)
{
    return false;
}

bool CPModelObject::Delete()
{
    return false;
}

PString CPModelObject::PropertyText(OSType property)
{
    CPModelValue v;
    return GetProperty(property, v) ? v.AsText() : PString();
}

CPModelValue CPModelObject::Property(OSType property)
{
    CPModelValue v;
    if (!GetProperty(property, v))
        v.Clear();
    return v;
}

CPCustomModelObject::CPCustomModelObject(CPModelObject*, OSType classCode) : CPModelObject(classCode) {}
