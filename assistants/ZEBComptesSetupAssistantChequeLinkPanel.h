// The set-up assistant's link of a payment mode (normally "Chèque") to one of the
// account's cheque books, or to the choice of a cheque book at entry.
#pragma once

#include "assistants/ZEBCompteSetupAssistantForm.h"

class CPAssistantFormList;
class CPResourceSet;

class ZEBComptesSetupAssistantChequeLinkPanel : public ZEBComptesSetupAssistantStepPanel {
public:
    ZEBComptesSetupAssistantChequeLinkPanel(ZEBCompte& account, ZEBCompteSetupAssistantForm* form, SInt16 step,
                                            SInt16 total);
    // "Lier" and "Lier à la saisie" write the selected mode; both enabled as their lines
    // are selected.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormList* GetModesList() const { return mModesList; }
    CPAssistantFormList* GetChequiersList() const { return mChequiersList; }
    CPAssistantFormButton* GetLinkButton() const { return mLink; }
    CPAssistantFormButton* GetAskButton() const { return mAsk; }

private:
    // The mode of the selected line written with the two fields; false when none.
    bool WriteMode(bool askForChequier, ResID chequier, PString& modeName);

    CPResourceSet* mChequiers;
    CPResourceSet* mModes;
    CPAssistantFormList* mModesList;
    CPAssistantFormList* mChequiersList;
    CPAssistantFormButton* mLink;
    CPAssistantFormButton* mAsk;
};
