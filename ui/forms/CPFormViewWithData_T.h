// Record forms: CPFormViewWithData_T<T> edits one record of type T held in the form;
// CPFormViewWithDataOwner_T<Owner, T> adds the object the record comes from and goes
// back to (its GetRecord hands the record to the owner).
#pragma once

#include "ui/forms/CPFormView.h"

template <class T>
class CPFormViewWithData_T : public CPFormView {
public:
    CPFormViewWithData_T(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                         SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
        : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mRecord()
    {
    }

    // Record to controls / controls to record.
    virtual void ShowRecord(const T& record) = 0;
    virtual void GetRecord(T& record) = 0;

    void ReadData() override { ShowRecord(mRecord); }
    void WriteData() override { GetRecord(mRecord); }
    void RevertData() override { ShowRecord(mRecord); }
    // Shows T's defaults; the form's record is left as it is.
    void SetDefaultData() override
    {
        T defaults{};
        ShowRecord(defaults);
    }

    const T& GetFormRecord() const { return mRecord; }

protected:
    T mRecord;
};

template <class Owner, class T>
class CPFormViewWithDataOwner_T : public CPFormViewWithData_T<T> {
public:
    CPFormViewWithDataOwner_T(Owner* owner, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                              SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
        : CPFormViewWithData_T<T>(window, container, id, left, top, width, height, autoresize, parentForm),
          mOwner(owner)
    {
    }

    Owner* GetOwner() const { return mOwner; }

protected:
    Owner* mOwner;
};
