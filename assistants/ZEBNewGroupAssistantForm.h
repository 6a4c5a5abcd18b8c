// The new-group assistant: the group's preferences, then currencies, categories and
// allocations taken from the ready-made lists of the models folder, each step acting at
// once on the current group. At its end, a group without accounts is offered its first.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormButton;
class CPAssistantFormList;
class ZEBUserPreferences;

class ZEBNewGroupAssistantForm : public CPAssistantForm {
public:
    static ZEBNewGroupAssistantForm* Open(ZEBUserPreferences* group);
    explicit ZEBNewGroupAssistantForm(ZEBUserPreferences* group);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Closed first; then, finished or not, "Souhaitez-vous créer un premier compte
    // maintenant ?" for a group without accounts, and command 2 on "Oui".
    void End(bool finished) override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }

private:
    ZEBUserPreferences* mGroup;
};

// A titled panel with no items (Welcome, Finish).
class ZEBNewGroupAssistantFormTextPanel : public CPAssistantFormPanel {
public:
    ZEBNewGroupAssistantFormTextPanel(ZEBNewGroupAssistantForm* form, const PString& title,
                                      const PString& description);
};
using ZEBNewGroupAssistantFormWelcomePanel = ZEBNewGroupAssistantFormTextPanel;
using ZEBNewGroupAssistantFormFinishPanel = ZEBNewGroupAssistantFormTextPanel;

class ZEBNewGroupAssistantFormIdentityPanel : public CPAssistantFormPanel {
public:
    ZEBNewGroupAssistantFormIdentityPanel(ZEBNewGroupAssistantForm* form, SInt16 step, SInt16 count);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* GetButton() const { return mButton; }

private:
    ZEBNewGroupAssistantForm* mForm;
    CPAssistantFormButton* mButton;
};

// Panels 3 (currencies, kind 1), 4 (categories, 2) and 5 (allocations, 3).
class ZEBNewGroupAssistantFormListPanel : public CPAssistantFormPanel {
public:
    ZEBNewGroupAssistantFormListPanel(ZEBNewGroupAssistantForm* form, SInt16 kind, SInt16 step, SInt16 count);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormList* GetList() const { return mList; }
    CPAssistantFormButton* GetButton() const { return mButton; }
    const std::vector<CPFileSpec>& GetFiles() const { return mFiles; }

private:
    void Import(const CPFileSpec& file);

    ZEBNewGroupAssistantForm* mForm;
    SInt16 mKind;
    std::vector<CPFileSpec> mFiles;
    CPAssistantFormList* mList;
    CPAssistantFormButton* mButton;
};
using ZEBNewGroupAssistantFormDevisesPanel = ZEBNewGroupAssistantFormListPanel;
using ZEBNewGroupAssistantFormCategoriesPanel = ZEBNewGroupAssistantFormListPanel;
using ZEBNewGroupAssistantFormAffectationsPanel = ZEBNewGroupAssistantFormListPanel;
