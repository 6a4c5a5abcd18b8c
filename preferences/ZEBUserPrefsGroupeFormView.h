// The group's "Nombres" section (code 2): the thousands separator and the decimals of
// amounts (0 to 4), of analysis amounts (0 to 4) and of security quantities (0 to 5).
// A save writes all four, in that order.
#pragma once

#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewTextField.h"

class ZEBUserPreferences;

class ZEBUserPrefsGroupeFormView : public CPFormView {
public:
    ZEBUserPrefsGroupeFormView(ZEBUserPreferences* group, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                               CPFormView* parentForm);

    void ReadData() override;
    void WriteData() override;
    void RevertData() override { ReadData(); }
    void SetDefaultData() override;

private:
    ZEBUserPreferences* mGroup;
    CPFormViewCheckBox* mThousands;
    CPFormViewMinMaxLongField* mDecimals;
    CPFormViewMinMaxLongField* mReportDecimals;
    CPFormViewMinMaxLongField* mQuantityDecimals;
};
