// The form of the field tests: a date (15/02/24), a whole number of 0 to 4, a decimal
// of 1 to 5 with 2 decimals, then a box "Répartition" holding a sub-form whose nested
// form has one share, positive or null.
#pragma once

#include <vector>

#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewSubForm.h"
#include "ui/forms/CPFormViewTextField.h"

// A form recording its data-changed notices.
class NoticeForm : public CPFormView {
public:
    using CPFormView::CPFormView;
    struct Notice {
        CPFormViewItem* item;
        SInt16 code;
    };
    std::vector<Notice> notices;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    // How many notices of that code.
    int Count(SInt16 code, CPFormViewItem* item = nullptr) const;
};

class ShareSubForm : public CPFormViewSubForm {
public:
    ShareSubForm(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y, SInt16 width,
                 SInt16 height, UInt32 autoresize);
    ~ShareSubForm() override;
    CPFormView* GetNestedForm() override { return nested; }

    NoticeForm* nested = nullptr;
    CPFormViewStaticText* label = nullptr;
    CPFormViewPosOrNullNumField* share = nullptr;
};

class FieldsTestForm : public NoticeForm {
public:
    FieldsTestForm(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                   SInt32 height, UInt32 autoresize, CPFormView* parentForm);

    CPFormViewStaticText* dateLabel;
    CPFormViewDateField* date;
    CPFormViewStaticText* countLabel;
    CPFormViewMinMaxLongField* count;
    CPFormViewStaticText* amountLabel;
    CPFormViewMinMaxNumField* amount;
    CPFormViewBox* box;
    ShareSubForm* sub;
};
