// The repair assistant: one panel asking which repair of an account the user wants.
// Finishing it performs no repair: it closes.
#pragma once

#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormRadioBtn;
class ZEBUserPreferences;

// String list of the repair assistant.
constexpr SInt16 kZEBRepairStrings = 445;

class ZEBRepairAssistantForm : public CPAssistantForm {
public:
    // Creates and runs the assistant (modal); it deletes itself when it ends.
    static ZEBRepairAssistantForm* Open(ZEBUserPreferences* group);

    explicit ZEBRepairAssistantForm(ZEBUserPreferences* group);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    bool GetOpenAndRecompute() const { return mOpenAndRecompute; }
    void SetOpenAndRecompute(bool flag) { mOpenAndRecompute = flag; }

private:
    ZEBUserPreferences* mGroup;
    bool mOpenAndRecompute = true;
};

class ZEBRepairAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBRepairAssistantWelcomePanel(ZEBRepairAssistantForm* form);
    // "Suite" stores the radio's state in the form first.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormRadioBtn* GetOpenRadio() const { return mOpen; }

private:
    ZEBRepairAssistantForm* mForm;
    CPAssistantFormRadioBtn* mOpen;
};
