// The group's "Listes" section (code 12): column separators, line separators and
// alternating rows of the list views, three boxes on one line. A save writes all three.
#pragma once

#include "ui/forms/CPFormViewButton.h"

class ZEBUserPreferences;

class ZEBUserPrefsListsFormView : public CPFormView {
public:
    ZEBUserPrefsListsFormView(ZEBUserPreferences* group, CPWindow* window, CPPaneContainer* container, SInt32 id,
                              SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                              CPFormView* parentForm);

    void ReadData() override;
    void WriteData() override;
    void RevertData() override { ReadData(); }
    void SetDefaultData() override;

private:
    ZEBUserPreferences* mGroup;
    CPFormViewCheckBox* mColumns;
    CPFormViewCheckBox* mLines;
    CPFormViewCheckBox* mAlternate;
};
