// Panels 1, 2 and 5 of the phone synchronisation assistant: the welcome panel (the
// companion application, or the phones already synchronised, which can be removed),
// the Dropbox panel that waits for the cloud folder, and the list of the groups the
// phone uploaded.
#pragma once

#include <vector>

#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSUploads.h"
#include "ui/forms/CPAssistantFormItems.h"

class ZEBSynchroiOSAssistantForm;

class ZEBSynchroiOSWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ZEBSynchroiOSWelcomePanel(ZEBSynchroiOSAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    // The phones read again, one line each (names cleaned for display).
    void Refresh();

    bool HasPhones() const { return !mNoPhone; }
    CPAssistantFormList* GetList() const { return mList; }
    CPAssistantFormButton* GetRemove() const { return mRemove; }
    CPAssistantFormButton* GetStore() const { return mStore; }

private:
    ZEBSynchroiOSAssistantForm* mForm;
    std::vector<ZEBSynchroiOSSynchro> mPhones;
    bool mNoPhone = true;
    CPAssistantFormList* mList = nullptr;
    CPAssistantFormButton* mRemove = nullptr;
    CPAssistantFormButton* mStore = nullptr;
};

class ZEBSynchroiOSDropBoxPanel : public CPAssistantFormPanel {
public:
    explicit ZEBSynchroiOSDropBoxPanel(ZEBSynchroiOSAssistantForm* form);
    // "Suite" only once the cloud folder exists; then "ZEB Money/Synchro/Groupes" is made.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* GetSite() const { return mSite; }

private:
    ZEBSynchroiOSAssistantForm* mForm;
    CPAssistantFormButton* mSite;
};

class ZEBSynchroiOSUploadPanel : public CPAssistantFormPanel {
public:
    explicit ZEBSynchroiOSUploadPanel(ZEBSynchroiOSAssistantForm* form);
    // "Suite" only with a line selected: the form takes that upload.
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    void Refresh();

    const std::vector<ZEBSynchroiOSUploadItem>& GetUploads() const { return mUploads; }
    CPAssistantFormList* GetList() const { return mList; }
    CPAssistantFormButton* GetRefresh() const { return mRefresh; }

private:
    ZEBSynchroiOSAssistantForm* mForm;
    std::vector<ZEBSynchroiOSUploadItem> mUploads;
    CPAssistantFormList* mList;
    CPAssistantFormButton* mRefresh;
};
