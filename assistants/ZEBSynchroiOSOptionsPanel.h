// Panel 4 of the phone synchronisation assistant: the accounts left out on the left,
// the synchronised ones on the right in the order the phone shows them, the short
// names and the months of operations sent. The data lives in the form.
#pragma once

#include "ui/forms/CPAssistantFormItems.h"

class ZEBSynchroiOSAssistantForm;

// Double-click moves the account to the other list; with Option, asks its short name.
class ZEBSynchroiOSAssistantFormSyncList : public CPAssistantFormList {
public:
    ZEBSynchroiOSAssistantFormSyncList(ZEBSynchroiOSAssistantForm* form, CPAssistantFormPanel* panel, SInt16 h,
                                       SInt16 hOffset, SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height);
    ~ZEBSynchroiOSAssistantFormSyncList() override;
    bool HandleLineClick(SInt32 line, Point where, SInt16 kind, UInt32 modifiers) override;
    // A drag reorders the form's synchronised accounts with the lines.
    void MoveLine(SInt32 from, SInt32 to) override;

private:
    ZEBSynchroiOSAssistantForm* mForm;
};

class ZEBSynchroiOSAssistantFormNoSyncList : public CPAssistantFormList {
public:
    ZEBSynchroiOSAssistantFormNoSyncList(ZEBSynchroiOSAssistantForm* form, CPAssistantFormPanel* panel, SInt16 h,
                                         SInt16 hOffset, SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height);
    ~ZEBSynchroiOSAssistantFormNoSyncList() override;
    bool HandleLineClick(SInt32 line, Point where, SInt16 kind, UInt32 modifiers) override;

private:
    ZEBSynchroiOSAssistantForm* mForm;
};

class ZEBSynchroiOSOptionsPanel : public CPAssistantFormPanel {
public:
    explicit ZEBSynchroiOSOptionsPanel(ZEBSynchroiOSAssistantForm* form);
    // The check box takes the short names; "Suite" takes the months (1 to 120), after
    // the reset is confirmed on an active group.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    ZEBSynchroiOSAssistantFormSyncList* GetSyncList() const { return mSync; }
    ZEBSynchroiOSAssistantFormNoSyncList* GetNoSyncList() const { return mNoSync; }
    CPAssistantFormCheckBox* GetShortNames() const { return mShortNames; }
    CPAssistantFormLongEditText* GetMonths() const { return mMonths; }

private:
    ZEBSynchroiOSAssistantForm* mForm;
    ZEBSynchroiOSAssistantFormNoSyncList* mNoSync = nullptr;
    ZEBSynchroiOSAssistantFormSyncList* mSync = nullptr;
    CPAssistantFormStaticText* mNote = nullptr;
    CPAssistantFormCheckBox* mShortNames = nullptr;
    CPAssistantFormStaticText* mMonthsLabel = nullptr;
    CPAssistantFormLongEditText* mMonths = nullptr;
};
