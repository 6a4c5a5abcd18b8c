// The new-account assistant: an empty account, an empty account followed by the set-up
// assistant, a copy of a model account, or a new account taking chosen parts of an
// existing one. Nothing is created before "Suite" on the last panel; the work is done
// in End once the window is gone.
#pragma once

#include <vector>

#include "account/ZEBCopySettingsOptions.h"
#include "core/files/CPFileSpec.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormCheckBox;
class CPAssistantFormEditText;
class CPAssistantFormPopUp;
class CPAssistantFormRadioBtn;
class ZEBCompte;
class ZEBUserPreferences;

constexpr SInt16 kZEBNewCompteEmpty = 1;
constexpr SInt16 kZEBNewCompteWithSetup = 2;
constexpr SInt16 kZEBNewCompteFromModel = 3;
constexpr SInt16 kZEBNewCompteFromAccount = 4;

class ZEBNewCompteAssistantForm : public CPAssistantForm {
public:
    // Creates and runs it (modal) over the group; it deletes itself when it ends.
    static ZEBNewCompteAssistantForm* Open(ZEBUserPreferences* group);

    explicit ZEBNewCompteAssistantForm(ZEBUserPreferences* group);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: CreateCompteFile with copies of the choices.
    void End(bool finished) override;

    // Creates the account of that mode (the out account cleared first); false when
    // nothing was made.
    static bool CreateCompteFile(SInt16 mode, const CPFileSpec& newFile, const CPFileSpec& modelFile,
                                 const ZEBCopySettingsOptions& copy, bool addToGroup, ZEBCompte*& out);

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    SInt16 mMode = kZEBNewCompteWithSetup;
    CPFileSpec mNewFile{};
    CPFileSpec mModelFile{};
    ZEBCopySettingsOptions mCopy{};
    bool mAddToGroup = true;
    bool mSameFolder = true;
    // The name typed for the new file (its spec is made on "Suite").
    PString mNewName;
    // The account chosen through "Autre..." (kept across the panels).
    bool mHasOtherAccount = false;
    CPFileSpec mOtherAccount{};

private:
    ZEBUserPreferences* mGroup;
};

// Panel 1.
class ZEBUserNewCompteAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBUserNewCompteAssistantWelcomePanel(ZEBNewCompteAssistantForm* form);
};

// Panel 2: the kind of account, the model, the source account.
class ZEBUserNewCompteAssistantNewStep1Panel : public CPAssistantFormPanel {
public:
    explicit ZEBUserNewCompteAssistantNewStep1Panel(ZEBNewCompteAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormRadioBtn* GetRadio(SInt16 mode) const { return mRadios[mode - 1]; }
    CPAssistantFormPopUp* GetModels() const { return mModels; }
    CPAssistantFormPopUp* GetAccounts() const { return mAccounts; }

private:
    ZEBNewCompteAssistantForm* mForm;
    CPAssistantFormRadioBtn* mRadios[4];
    CPAssistantFormPopUp* mModels;
    CPAssistantFormPopUp* mAccounts;
    std::vector<CPFileSpec> mModelFiles, mAccountFiles;
    SInt32 mLastAccount = 1;
    SInt32 mOtherIndex = 1;
};

// Panels 3, 4, 5 and 7: where and under which name.
class ZEBUserNewCompteAssistantNamePanel : public CPAssistantFormPanel {
public:
    ZEBUserNewCompteAssistantNamePanel(ZEBNewCompteAssistantForm* form, const PString& title,
                                       const PString& bottom, bool copyOnNextOnly);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    CPAssistantFormRadioBtn* GetSameFolderRadio() const { return mSameFolder; }
    CPAssistantFormRadioBtn* GetElsewhereRadio() const { return mElsewhere; }
    CPAssistantFormEditText* GetNameField() const { return mName; }
    CPAssistantFormCheckBox* GetAddToGroup() const { return mAdd; }

private:
    // The new file from the choices; false (with its message) when the panel stays.
    bool MakeNewFile();

    ZEBNewCompteAssistantForm* mForm;
    bool mCopyOnNextOnly;
    CPAssistantFormRadioBtn* mSameFolder;
    CPAssistantFormEditText* mName;
    CPAssistantFormRadioBtn* mElsewhere;
    CPAssistantFormCheckBox* mAdd;
};

class ZEBUserNewCompteAssistantNewEmptyStep2Panel : public ZEBUserNewCompteAssistantNamePanel {
public:
    explicit ZEBUserNewCompteAssistantNewEmptyStep2Panel(ZEBNewCompteAssistantForm* form);
};
class ZEBUserNewCompteAssistantNewSetupStep2Panel : public ZEBUserNewCompteAssistantNamePanel {
public:
    explicit ZEBUserNewCompteAssistantNewSetupStep2Panel(ZEBNewCompteAssistantForm* form);
};
class ZEBUserNewCompteAssistantNewModelStep2Panel : public ZEBUserNewCompteAssistantNamePanel {
public:
    explicit ZEBUserNewCompteAssistantNewModelStep2Panel(ZEBNewCompteAssistantForm* form);
};
class ZEBUserNewCompteAssistantNewCopyStep3Panel : public ZEBUserNewCompteAssistantNamePanel {
public:
    explicit ZEBUserNewCompteAssistantNewCopyStep3Panel(ZEBNewCompteAssistantForm* form);
};

// Panel 6: what the new account takes over.
class ZEBUserNewCompteAssistantNewCopyStep2Panel : public CPAssistantFormPanel {
public:
    explicit ZEBUserNewCompteAssistantNewCopyStep2Panel(ZEBNewCompteAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

    // 0 categories, 1 allocations, 2 modes, 3 cheque books, 4 automatic, 5 predefined,
    // 6 bank labels, 7 predefined sub-operations, 8 selections, 9 filters, 10 bank and
    // identity preferences, 11 balance as report (the order on the panel).
    CPAssistantFormCheckBox* GetBox(int index) const { return mBoxes[index]; }

private:
    ZEBNewCompteAssistantForm* mForm;
    CPAssistantFormCheckBox* mBoxes[12];
};
