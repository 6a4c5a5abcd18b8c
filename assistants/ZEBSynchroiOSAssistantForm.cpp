#include "assistants/ZEBSynchroiOSAssistantForm.h"

#include <algorithm>

#include "assistants/ZEBSynchroiOSOptionsPanel.h"
#include "assistants/ZEBSynchroiOSWelcomePanel.h"
#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "core/files/CPDropboxFolder.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "sync/ZEBSynchroiOSActivation.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {
PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

bool HasCloudFolder()
{
    CPFileSpec folder;
    return CPGetDropboxFolder(folder);
}

void ListedAccount(ZEBSynchroiOSGroupeCompte& account, bool shortNames, Str255 out)
{
    CPCopyPString(shortNames ? account.shortName : account.name, out);
}
} // namespace

SInt16 ZEBSyncClampMonths(SInt32 months)
{
    return SInt16(std::clamp<SInt32>(months, kZEBSyncMinMonths, kZEBSyncMaxMonths));
}

ZEBSynchroiOSAssistantForm* ZEBSyncOpenAssistant(ZEBUserPreferences* group, bool uploadsFirst)
{
    if (!group)
        return nullptr;
    // One upload asked for first: imported at once, no window.
    if (uploadsFirst && HasCloudFolder()) {
        std::vector<ZEBSynchroiOSUploadItem> uploads;
        if (ZEBSyncListUploads(uploads) && uploads.size() == 1) {
            ZEBSyncImportUploads(group, uploads.front());
            return nullptr;
        }
    }
    auto* form = new ZEBSynchroiOSAssistantForm(group, uploadsFirst);
    form->Run(true);
    return form;
}

ZEBSynchroiOSAssistantForm::ZEBSynchroiOSAssistantForm(ZEBUserPreferences* group, bool uploadsFirst)
    : CPAssistantForm(group, Text("Assistant de synchronisation ZEB Money")), mGroup(group)
{
    if (!HasCloudFolder())
        return;
    std::vector<ZEBSynchroiOSUploadItem> uploads;
    if (uploadsFirst && ZEBSyncListUploads(uploads)) {
        SetFirstPanel(5);
        mAction = kImport;
    } else if (IsActive()) {
        SetFirstPanel(3);
    }
}

bool ZEBSynchroiOSAssistantForm::IsActive() const
{
    ZEBUserSynchroiOSPrefs prefs;
    mGroup->GetSynchroiOSPrefs(prefs);
    return prefs.on;
}

CPAssistantFormPanel* ZEBSynchroiOSAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBSynchroiOSWelcomePanel(this);
    case 2: return new ZEBSynchroiOSDropBoxPanel(this);
    case 3: return new ZEBSynchroiOSChooseActionPanel(this);
    case 4: return new ZEBSynchroiOSOptionsPanel(this);
    case 5: return new ZEBSynchroiOSUploadPanel(this);
    default: return nullptr;
    }
}

bool ZEBSynchroiOSAssistantForm::GetNextPanel(SInt16& panel)
{
    switch (panel) {
    case 1: panel = HasCloudFolder() ? 3 : 2; return true;
    case 2: panel = 3; return true;
    case 3:
        switch (mAction) {
        case kNone: case kStart: case kChange: case kReset: panel = 4; break;
        case kStop: panel = -1; break;
        case kImport: panel = 5; break;
        default: break;   // the same panel again
        }
        return true;
    case 4: case 5: panel = -1; return true;
    default: return false;
    }
}

bool ZEBSynchroiOSAssistantForm::GetPreviousPanel(SInt16& panel)
{
    switch (panel) {
    case 2: case 3: panel = 1; return true;
    case 4: case 5: panel = 3; return true;
    default: return false;
    }
}

void ZEBSynchroiOSAssistantForm::End(bool finished)
{
    ZEBUserPreferences* group = mGroup;
    const UInt8 action = mAction;
    const std::vector<ZEBSynchroiOSGroupeCompte> accounts = mSync;
    const SInt16 months = mMonths;
    const bool shortNames = mShortNames;
    const ZEBSynchroiOSUploadItem upload = mUpload;
    CPAssistantForm::End(finished);   // the form is gone from here on
    if (!finished)
        return;
    switch (action) {
    case kStart: ZEBSyncStart(group, accounts, months, shortNames); break;
    case kChange: case kReset: ZEBSyncSendData(group, accounts, months, shortNames); break;
    case kStop:
        if (CPConfirm(Text("Vous confirmez ne plus vouloir synchroniser votre groupe de comptes ?"))) {
            ZEBSyncStop(group);
            ZEBUserSynchroiOSPrefs prefs;
            group->GetSynchroiOSPrefs(prefs);
            prefs.on = false;
            prefs.groupe[0] = 0;
            group->SetSynchroiOSPrefs(prefs);
        }
        break;
    case kImport: ZEBSyncImportUploads(group, upload); break;
    default: break;
    }
}

void ZEBSynchroiOSAssistantForm::LoadLists()
{
    mSync.clear();
    mOther.clear();
    ZEBSyncDefaultAccountList(mGroup, mSync);
    SInt16 months = mMonths;
    bool shortNames = mShortNames;
    std::vector<ZEBSynchroiOSGroupeCompte> stored;
    if (!ZEBSyncReadAccountList(mGroup, months, stored, shortNames))
        return;
    SetMonths(months);
    mShortNames = shortNames;
    for (size_t i = 0; i < mSync.size();) {
        auto found = std::find_if(stored.begin(), stored.end(),
                                  [&](const ZEBSynchroiOSGroupeCompte& a) { return a.id == mSync[i].id; });
        if (found != stored.end()) {
            mSync[i] = *found;
            ++i;
        } else {
            mOther.push_back(mSync[i]);
            mSync.erase(mSync.begin() + SInt32(i));
        }
    }
}

void ZEBSynchroiOSAssistantForm::RefreshLists()
{
    auto fill = [this](CPFormViewSimpleTextList* list, std::vector<ZEBSynchroiOSGroupeCompte>& accounts) {
        if (!list)
            return;
        list->RemoveAllLines();
        for (ZEBSynchroiOSGroupeCompte& account : accounts) {
            Str255 text = {};
            ListedAccount(account, mShortNames, text);
            list->AddLine(text, false);
        }
    };
    fill(mSyncList, mSync);
    fill(mNoSyncList, mOther);
    // The short-names box of panel 4 follows the flag.
    if (auto* options = dynamic_cast<ZEBSynchroiOSOptionsPanel*>(GetCurrentPanel()))
        if (CPAssistantFormCheckBox* box = options->GetShortNames())
            box->SetValue(mShortNames ? 1 : 0);
}

void ZEBSynchroiOSAssistantForm::DoubleClicked(bool sync, SInt32 line, UInt32 modifiers)
{
    CPFormViewSimpleTextList* list = sync ? static_cast<CPFormViewSimpleTextList*>(mSyncList)
                                          : static_cast<CPFormViewSimpleTextList*>(mNoSyncList);
    std::vector<ZEBSynchroiOSGroupeCompte>& mine = sync ? mSync : mOther;
    std::vector<ZEBSynchroiOSGroupeCompte>& other = sync ? mOther : mSync;
    if (!list || line < 0 || line >= list->CountLines() || size_t(line) >= mine.size())
        return;
    ZEBSynchroiOSGroupeCompte account = mine[size_t(line)];
    if (modifiers & kCPOptionKey) {
        PString prompt = Text(sync ? "Veuillez indiquer le nom court pour ^1 :"
                                   : "Veuillez indiquer le nom court pour le compte ^1 :");
        CPReplacePlaceholders(prompt, account.name);
        PString answer = account.shortName;
        if (!CPAskText(prompt, answer))
            return;
        mine[size_t(line)].shortName = answer;
        mShortNames = true;
    } else {
        other.push_back(account);
        mine.erase(mine.begin() + line);
    }
    RefreshLists();
}

void ZEBSynchroiOSAssistantForm::MoveSyncAccount(SInt32 from, SInt32 to)
{
    if (from < 0 || size_t(from) >= mSync.size() || to < 0)
        return;
    ZEBSynchroiOSGroupeCompte account = mSync[size_t(from)];
    mSync.erase(mSync.begin() + from);
    mSync.insert(mSync.begin() + std::min<SInt32>(to, SInt32(mSync.size())), account);
}

ZEBSynchroiOSChooseActionPanel::ZEBSynchroiOSChooseActionPanel(ZEBSynchroiOSAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(Text("Synchronisation de votre groupe de comptes"));
    SetDescription(Text("Vous pouvez activer, modifier ou arrêter la synchronisation de votre groupe de comptes."));
    static const char* const kChoices[5] = {
        "Synchroniser le groupe de comptes", "Modifier les réglages de synchronisation",
        "Réinitialiser la synchronisation", "Ne plus synchroniser le groupe de comptes",
        "Importer les comptes saisis sur l'iPhone/iPad/iPod"};
    for (SInt16 n = 1; n <= 5; ++n)
        mChoices[n - 1] = new CPAssistantFormRadioBtn(this, 2, 0, 200, 10, n == 1 ? 20 : 10, 20, Text(kChoices[n - 1]),
                                                      1, form->GetAction() == n);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, Text("Cliquez sur Suite pour continuer..."));

    const bool active = form->IsActive();
    const SInt16 accounts = form->GetGroup()->CountAccounts();
    mChoices[0]->SetEnabled(!active && accounts > 0);
    for (SInt16 n = 2; n <= 4; ++n)
        mChoices[n - 1]->SetEnabled(active);
    mChoices[4]->SetEnabled(!active && accounts == 0);
    // Active, the default keeps the synchronisation: its settings, or, when its folder is
    // gone, everything sent again.
    SInt16 ticked = 1;
    if (active) {
        CPFileSpec folder;
        ticked = ZEBSyncGroupFolder(form->GetGroup(), folder, false) ? 2 : 3;
    }
    mChoices[ticked - 1]->SetValue(1);
    SetButtonEnabled(kCPAssistantNextItem, true);
}

void ZEBSynchroiOSChooseActionPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (code == kCPFormDataBroadcast) {
        // A disabled selection moves down to the first enabled choice.
        for (SInt16 n = 0; n < 4; ++n)
            if (!mChoices[n]->IsEnabled() && mChoices[n]->GetValue() != 0)
                mChoices[n + 1]->SetValue(1);
    } else if (item && item->GetId() == kCPAssistantNextItem) {
        for (SInt16 n = 1; n <= 5; ++n) {
            if (mChoices[n - 1]->GetValue() == 0)
                continue;
            if (n == ZEBSynchroiOSAssistantForm::kChange && mForm->IsActive()
                && !CPConfirm(Text("Si vous modifiez les options, la synchronisation sera réinitialisée et les "
                                   "modifications perdues. Synchronisez vos comptes avant. Continuer ?")))
                return;
            mForm->SetAction(UInt8(n));
            break;
        }
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
