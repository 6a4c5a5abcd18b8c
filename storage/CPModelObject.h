// CPModelObject: the scripting-style object tree. Generic code (descriptors, imports,
// formulas) walks documents, records and values through four-character class and
// property codes, so it needs no knowledge of the concrete classes: 'pnam' name,
// 'ID  ' id, 'pidx' index, element classes like 'Cate'.
//
// CPModelObjectPtr says who frees a node: nodes built for one question belong to the
// caller, long-lived ones (documents, windows, the container) are only lent.
#pragma once

#include <memory>
#include <type_traits>

#include "core/text/PString.h"
#include "storage/CPModelValue.h"

// Property codes every object understands.
constexpr OSType kCPPropertyName = 'pnam';
constexpr OSType kCPPropertyId = 'ID  ';
constexpr OSType kCPPropertyIndex = 'pidx';

class CPModelObject;

class CPModelObjectPtr {
public:
    CPModelObjectPtr() = default;
    // An owned element converts.
    template <class T>
        requires std::is_base_of_v<CPModelObject, T>
    CPModelObjectPtr(std::unique_ptr<T> owned) : CPModelObjectPtr(Own(owned.release()))
    {
    }
    static CPModelObjectPtr Borrowed(CPModelObject& object);

    CPModelObject* get() const { return mObject; }
    CPModelObject* operator->() const { return mObject; }
    CPModelObject& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool IsOwned() const { return mOwned != nullptr; }
    void reset();
    // The object as T (nullptr when it is not one).
    template <class T>
    T* As() const
    {
        return dynamic_cast<T*>(mObject);
    }

private:
    static CPModelObjectPtr Own(CPModelObject* object);

    std::unique_ptr<CPModelObject> mOwned;
    CPModelObject* mObject = nullptr;
};

class CPModelObject {
public:
    virtual ~CPModelObject();
    CPModelObject(const CPModelObject&) = delete;
    CPModelObject& operator=(const CPModelObject&) = delete;

    // The object this model object stands for.
    virtual CPModelObject* GetObject() = 0;
    // The class code the object was built with (0 for objects built without one).
    virtual OSType GetClassCode() const;
    virtual void GetName(PString& name);               // empty
    virtual bool GetId(SInt32& id);                    // false
    virtual bool GetIndex(SInt32& index);              // false
    virtual bool CountElements(OSType classCode, SInt32& count);
    virtual bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element);
    virtual bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element);
    virtual bool SetProperty(OSType property, const CPModelValue& value);
    // 'ID  ' and 'pidx' as GetId and GetIndex answer, 'pnam' always; others false.
    virtual bool GetProperty(OSType property, CPModelValue& value);
    virtual bool GetPropertyObject(OSType property, CPModelObjectPtr& object);
    virtual bool CreateElement(OSType classCode, CPModelObjectPtr& element);
    virtual bool Delete();

    // Conveniences over GetProperty.
    PString PropertyText(OSType property);
    CPModelValue Property(OSType property);

protected:
    explicit CPModelObject(OSType classCode = 0) : mClassCode(classCode) {}

private:
    OSType mClassCode;
};

// A mix-in of objects that exist on their own (the container, documents, windows):
// their class answers GetObject with the document, window or container itself.
class CPDefinedModelObject : public CPModelObject {
protected:
    explicit CPDefinedModelObject(OSType classCode = 0) : CPModelObject(classCode) {}
};

// An object that is its own model object (modules, the creators of modules).
// parent: the model object it was reached through; not kept.
class CPCustomModelObject : public CPModelObject {
public:
    CPCustomModelObject(CPModelObject* parent, OSType classCode);
    CPModelObject* GetObject() override { return this; }
};

// A model object made on demand for a value (an amount, a month, a year) and deleted by
// whoever asked for it.
class CPTempModelObject : public CPCustomModelObject {
public:
    CPTempModelObject(CPModelObject* parent, OSType classCode) : CPCustomModelObject(parent, classCode) {}
};
