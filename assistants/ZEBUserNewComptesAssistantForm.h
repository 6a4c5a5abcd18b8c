// The two assistants that make a new group in a new folder without a group open: the
// first accounts (four standard accounts, their names and balances) and the accounts
// import (a folder of QIF files or one XMD file). Their values live for the whole
// process; the container makes everything once the window is gone.
#pragma once

#include "account/ZEBContainer.h"
#include "core/files/CPFileSpec.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormCheckBox;
class CPAssistantFormEditText;
class CPAssistantFormNumEditText;
class CPAssistantFormRadioBtn;

struct ZEBUserNewComptesData {
    CPFileSpec targetFolder;
    PString baseFolderName;
    PString folderName;
    ZEBUserNewCompteEntry entries[kZEBFirstAccountsCount];
};
// The process-wide first-accounts data.
ZEBUserNewComptesData& ZEBGetNewComptesData();

struct ZEBUserImportComptesData {
    SInt32 importKind = 1;   // 1 QIF files, 2 XMD file
    CPFileSpec chosenFile;
    PString folderName;
    CPFileSpec targetFolder;
    SInt32 inDocuments = 1;
};
ZEBUserImportComptesData& ZEBGetImportComptesData();

class ZEBUserNewComptesAssistantForm : public CPAssistantForm {
public:
    static ZEBUserNewComptesAssistantForm* Open(void* ownerData);
    explicit ZEBUserNewComptesAssistantForm(void* ownerData);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: the container's CreateFirstAccounts.
    void End(bool finished) override;

    bool mInDocuments = true;
};

class ZEBUserNewComptesAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBUserNewComptesAssistantWelcomePanel(ZEBUserNewComptesAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormCheckBox* GetBox(int entry) const { return mBoxes[entry]; }

private:
    void UpdateNext();
    CPAssistantFormCheckBox* mBoxes[kZEBFirstAccountsCount] = {};
};

// Panels 2 to 5: one entry each (0 to 3).
class ZEBUserNewComptesAssistantCompteSetupPanel : public CPAssistantFormPanel {
public:
    ZEBUserNewComptesAssistantCompteSetupPanel(ZEBUserNewComptesAssistantForm* form, int entry);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormEditText* GetName() const { return mName; }
    CPAssistantFormNumEditText* GetBalance() const { return mBalance; }

private:
    int mEntry;
    CPAssistantFormEditText* mName;
    CPAssistantFormNumEditText* mBalance;
};
using ZEBUserNewComptesAssistantCompteChequeMrSetupPanel = ZEBUserNewComptesAssistantCompteSetupPanel;
using ZEBUserNewComptesAssistantCompteChequeMmeSetupPanel = ZEBUserNewComptesAssistantCompteSetupPanel;
using ZEBUserNewComptesAssistantCompteEpargneSetupPanel = ZEBUserNewComptesAssistantCompteSetupPanel;
using ZEBUserNewComptesAssistantCompteTitresSetupPanel = ZEBUserNewComptesAssistantCompteSetupPanel;

// Where the new folder goes: in Documents/<base> under the typed name, or a place
// chosen with the save panel.
class ZEBUserNewComptesAssistantDoItPanel : public CPAssistantFormPanel {
public:
    ZEBUserNewComptesAssistantDoItPanel(CPAssistantForm* form, const PString& baseName, PString& folderName,
                                        CPFileSpec& target, bool inDocuments);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormRadioBtn* GetDocumentsRadio() const { return mInDocuments; }
    CPAssistantFormRadioBtn* GetElsewhereRadio() const { return mElsewhere; }
    CPAssistantFormEditText* GetName() const { return mName; }

private:
    void UpdateNext();
    PString mBaseName;
    PString& mFolderName;
    CPFileSpec& mTarget;
    CPAssistantFormRadioBtn* mInDocuments;
    CPAssistantFormEditText* mName;
    CPAssistantFormRadioBtn* mElsewhere;
};

class ZEBUserImportComptesAssistantForm : public CPAssistantForm {
public:
    static ZEBUserImportComptesAssistantForm* Open(void* ownerData);
    explicit ZEBUserImportComptesAssistantForm(void* ownerData);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    // Finished: the container's NewGroupFromQIFFolder or NewGroupFromXMD.
    void End(bool finished) override;
};

class ZEBUserImportComptesAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBUserImportComptesAssistantWelcomePanel(ZEBUserImportComptesAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormRadioBtn* GetRadio(int kind) const { return kind == 1 ? mQIF : mXMD; }

private:
    CPAssistantFormRadioBtn* mQIF;
    CPAssistantFormRadioBtn* mXMD;
};

// Panels 2 (QIF) and 3 (XMD): "Suite" asks for the file.
class ZEBUserImportComptesAssistantFilePanel : public CPAssistantFormPanel {
public:
    ZEBUserImportComptesAssistantFilePanel(ZEBUserImportComptesAssistantForm* form, bool xmd);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

private:
    bool mXMD;
};
using ZEBUserImportComptesAssistantImportQIFPanel = ZEBUserImportComptesAssistantFilePanel;
using ZEBUserImportComptesAssistantImportXMDPanel = ZEBUserImportComptesAssistantFilePanel;
using ZEBUserImportComptesAssistantGroupPanel = ZEBUserNewComptesAssistantDoItPanel;
