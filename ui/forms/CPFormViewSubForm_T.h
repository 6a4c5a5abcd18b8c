// CPFormViewSubForm_T<Owner, Form>: a sub-form item that builds and owns one nested
// form of type Form over an owner. The nested form is made in the sub-form (id 1, at the
// origin, filling it, autoresize 12) with the outer form as its parent form, so that its
// changes reach the outer form; it is fitted to its items, the sub-form takes its size
// and the outer arranger goes on below it.
//
// Form's constructor takes (owner, window, container, id, left, top, width, height,
// autoresize, parent form).
#pragma once

#include "ui/forms/CPFormViewSubForm.h"

template <class Owner, class Form>
class CPFormViewSubForm_T : public CPFormViewSubForm {
public:
    CPFormViewSubForm_T(Owner* owner, CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x,
                        SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
        : CPFormViewSubForm(form, parent, id, x, y, width, height, autoresize)
    {
        mNested = new Form(owner, form->GetWindow(), this, 1, 0, 0, -1, -1, 12, form);
        AdoptNestedForm(*mNested);
    }
    ~CPFormViewSubForm_T() override
    {
        CPFormView* nested = mNested;
        mNested = nullptr;
        ReleaseNestedForm(nested);
    }

    virtual Form* GetForm() const { return mNested; }
    CPFormView* GetNestedForm() override { return mNested; }

private:
    Form* mNested = nullptr;
};
