// A form page for the form tests: the group's display page (a check box "Séparateur de
// milliers", then three labels each with a whole-number field of 0 to 4, then the OK,
// "Annuler" and "Par défaut" buttons at the bottom right), editing a PageSettings.
// The labels are static text items, the fields whole-number fields of 0 to 4.
#pragma once

#include "core/text/PString.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/forms/CPFormViewTextField.h"

struct PageSettings {
    bool thousands = true;
    SInt32 decimals[3] = {2, 2, 2};
};

class TestPageForm : public CPFormView {
public:
    TestPageForm(PageSettings* settings, CPCommandHandler* target, CPWindow* window, CPPaneContainer* container,
                 SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                 CPFormView* parentForm);

    void ReadData() override;
    void WriteData() override;
    void SetDefaultData() override;

    PageSettings* settings;
    CPFormViewCheckBox* thousands;
    CPFormViewStaticText* labels[3];
    // The frames the arranger gave the labels, before they fitted their texts.
    CPFormViewPlace placed[3];
    CPFormViewMinMaxLongField* fields[3];
    CPFormViewButton* ok;
    CPFormViewButton* cancel;
    CPFormViewButton* defaults;
    int writes = 0;
};
