// The phone synchronisation assistant of a group: it starts, changes, resets or stops
// the synchronisation, or imports a group entered on the phone. The panels only
// collect choices in the form; End hands them to the activation once the window is gone.
#pragma once

#include <vector>

#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSUploads.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormRadioBtn;
class ZEBSynchroiOSAssistantFormNoSyncList;
class ZEBSynchroiOSAssistantFormSyncList;
class ZEBUserPreferences;

// Opens the assistant; with uploads first and exactly one upload, that upload is
// imported at once and no window is made. Answers the assistant when it runs.
class ZEBSynchroiOSAssistantForm;
ZEBSynchroiOSAssistantForm* ZEBSyncOpenAssistant(ZEBUserPreferences* group, bool uploadsFirst);

// Past months of operations sent to the phones.
constexpr SInt16 kZEBSyncMinMonths = 1;
constexpr SInt16 kZEBSyncMaxMonths = 120;
SInt16 ZEBSyncClampMonths(SInt32 months);

class ZEBSynchroiOSAssistantForm : public CPAssistantForm {
public:
    enum Action : UInt8 { kNone = 0, kStart = 1, kChange = 2, kReset = 3, kStop = 4, kImport = 5 };

    // The first panel from the settings and the cloud folder; does not run.
    ZEBSynchroiOSAssistantForm(ZEBUserPreferences* group, bool uploadsFirst);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    void End(bool finished) override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }
    bool IsActive() const;
    UInt8 GetAction() const { return mAction; }
    void SetAction(UInt8 action) { mAction = action; }
    std::vector<ZEBSynchroiOSGroupeCompte>& SyncAccounts() { return mSync; }
    std::vector<ZEBSynchroiOSGroupeCompte>& OtherAccounts() { return mOther; }
    bool GetUseShortNames() const { return mShortNames; }
    void SetUseShortNames(bool on) { mShortNames = on; }
    SInt16 GetMonths() const { return mMonths; }
    void SetMonths(SInt32 months) { mMonths = ZEBSyncClampMonths(months); }
    const ZEBSynchroiOSUploadItem& GetChosenUpload() const { return mUpload; }
    void SetChosenUpload(const ZEBSynchroiOSUploadItem& item) { mUpload = item; }

    // The lists of panel 4 register here while they exist.
    void SetSyncList(ZEBSynchroiOSAssistantFormSyncList* list) { mSyncList = list; }
    void SetNoSyncList(ZEBSynchroiOSAssistantFormNoSyncList* list) { mNoSyncList = list; }
    ZEBSynchroiOSAssistantFormSyncList* GetSyncList() const { return mSyncList; }
    ZEBSynchroiOSAssistantFormNoSyncList* GetNoSyncList() const { return mNoSyncList; }
    // The default accounts, then the stored choice over them.
    void LoadLists();
    void RefreshLists();
    // Line from 0 of the synchronised list (sync) or of the other one.
    void DoubleClicked(bool sync, SInt32 line, UInt32 modifiers);
    // A synchronised account moved, counted from 0.
    void MoveSyncAccount(SInt32 from, SInt32 to);

private:
    ZEBUserPreferences* mGroup;
    UInt8 mAction = kNone;
    std::vector<ZEBSynchroiOSGroupeCompte> mSync;
    std::vector<ZEBSynchroiOSGroupeCompte> mOther;
    bool mShortNames = false;
    SInt16 mMonths = 24;
    ZEBSynchroiOSUploadItem mUpload;
    ZEBSynchroiOSAssistantFormSyncList* mSyncList = nullptr;
    ZEBSynchroiOSAssistantFormNoSyncList* mNoSyncList = nullptr;
};

// Panel 3: the action.
class ZEBSynchroiOSChooseActionPanel : public CPAssistantFormPanel {
public:
    explicit ZEBSynchroiOSChooseActionPanel(ZEBSynchroiOSAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    // Choice 1 to 5.
    CPAssistantFormRadioBtn* GetChoice(SInt16 n) const { return mChoices[n - 1]; }

private:
    ZEBSynchroiOSAssistantForm* mForm;
    CPAssistantFormRadioBtn* mChoices[5] = {};
};
