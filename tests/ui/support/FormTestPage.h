// A form page for the form tests: the group's display page (a check box "Séparateur de
// milliers", then three labels each with a whole-number field of 0 to 4, then the OK,
// "Annuler" and "Par défaut" buttons at the bottom right), editing a PageSettings.
// The label and field items here are the tests' own minimal ones (a static text and a
// text field joined with the item base), standing in for the field items.
#pragma once

#include "core/PString.h"
#include "ui/CPFormView.h"
#include "ui/CPFormViewButton.h"
#include "ui/CPFormViewItem.h"
#include "ui/CPStaticText.h"
#include "ui/CPTextField.h"

struct PageSettings {
    bool thousands = true;
    SInt32 decimals[3] = {2, 2, 2};
};

// The static text fits its text; placed is the frame the arranger gave it.
class TestLabelItem : public CPStaticText, public CPFormViewItem {
public:
    TestLabelItem(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param text, UInt32 id, SInt16 x,
                  SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    CPFormViewPlace placed;

private:
    TestLabelItem(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param text, UInt32 id,
                  const CPFormViewPlace& place, UInt32 autoresize);
};

// A whole number from min to max; modified while its text differs from the remembered one.
class TestNumberItem : public CPTextField, public CPFormViewItem {
public:
    TestNumberItem(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 min, SInt32 max, UInt32 id, SInt16 x,
                   SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
    SInt32 GetNumber();
    void SetNumber(SInt32 value);
    void ClearModified() override;
    bool IsModified() override;
    bool ValidateAll(PString& message) override;
    void TextChanged(ConstStr255Param text) override;

private:
    TestNumberItem(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 min, SInt32 max, UInt32 id,
                   const CPFormViewPlace& place, UInt32 autoresize);
    std::string Text();
    SInt32 mMin, mMax;
    std::string mRemembered;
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
    TestLabelItem* labels[3];
    TestNumberItem* fields[3];
    CPFormViewButton* ok;
    CPFormViewButton* cancel;
    CPFormViewButton* defaults;
    int writes = 0;
};
