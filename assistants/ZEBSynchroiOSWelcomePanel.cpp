#include "assistants/ZEBSynchroiOSWelcomePanel.h"

#include <string_view>

#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "builtin/ZEBSynchroiOSAddresses.h"
#include "core/CPAlerts.h"
#include "core/files/CPDropboxFolder.h"
#include "web/CPOpenURL.h"

namespace {
PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
constexpr const char* kNext = "Cliquez sur Suite pour continuer...";

bool Selected(CPAssistantFormList* list, SInt32& line) { return list && list->GetFirstSelectedLine(line); }

// The companion application's page, only once it is an https address.
bool HasStorePage() { return std::string_view(kZEBCompanionAppPage).starts_with("https://"); }
} // namespace

ZEBSynchroiOSWelcomePanel::ZEBSynchroiOSWelcomePanel(ZEBSynchroiOSAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(Text("Synchronisation avec votre iPhone/iPad/iPod"));
    ZEBSyncReadPeers(form->GetGroup(), mPhones, true);
    mNoPhone = mPhones.empty();
    if (!mNoPhone) {
        SetDescription(Text("Liste de vos synchronisations en cours :"));
        mList = new CPAssistantFormList(this, 1, 0, 300, 10, 0, 150, Text("Synchronisations"));
        mRemove = new CPAssistantFormButton(this, 1, 0, 200, 10, 10, 24, Text("Supprimer"));
        Refresh();
    } else {
        SetDescription(Text("Grâce à ZEB Money, consultez vos comptes et saisissez vos opérations sur votre "
                            "iPhone/iPad/iPod."));
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54,
                                      Text("Vous devez installer l'application ZEB Money sur votre iPhone/iPad/iPod. "
                                           "Si ce n'est pas déjà fait, cliquez sur le bouton ci-dessous :"));
        mStore = new CPAssistantFormButton(this, 1, 0, 200, 10, 40, 24, Text("AppStore"));
        mStore->SetEnabled(HasStorePage());
    }
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, Text(kNext));
    if (mRemove)
        mRemove->SetEnabled(false);
}

void ZEBSynchroiOSWelcomePanel::Refresh()
{
    if (!mList)
        return;
    mList->RemoveAllLines();
    mPhones.clear();
    ZEBSyncReadPeers(mForm->GetGroup(), mPhones, true);
    for (const ZEBSynchroiOSSynchro& phone : mPhones)
        mList->AddLine(ZEBSyncShownPhoneName(phone.name), false);
}

void ZEBSynchroiOSWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    SInt32 line = 0;
    if (mNoPhone) {
        if (item && item == mStore && HasStorePage())
            CPOpenURL(PString(kZEBCompanionAppPage));
    } else {
        if (item && item == mRemove && Selected(mList, line) && size_t(line) < mPhones.size()) {
            PString question = Text("Supprimer la synchronisation avec ^1 ?");
            CPReplacePlaceholders(question, ZEBSyncShownPhoneName(mPhones[size_t(line)].name));
            if (CPConfirm(question) && ZEBSyncRemovePeer(mForm->GetGroup(), mPhones[size_t(line)]))
                Refresh();
        }
        mRemove->SetEnabled(Selected(mList, line));
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBSynchroiOSDropBoxPanel::ZEBSynchroiOSDropBoxPanel(ZEBSynchroiOSAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(Text("Compte DropBox"));
    SetDescription(Text("Pour synchroniser vos comptes, vous devez disposer d'un compte DropBox (gratuit)."));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36,
                                  Text("Cliquez sur le bouton ci-dessous qui vous amène sur la page d'accueil de "
                                       "DropBox :"));
    mSite = new CPAssistantFormButton(this, 1, 0, 200, 10, 15, 24, Text("DropBox"));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36,
                                  Text("Créez votre compte et installez l'application DropBox."));
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, Text(kNext));
}

void ZEBSynchroiOSDropBoxPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item && item == mSite) {
        CPOpenURL(PString(kZEBDropboxHomePage));
    } else if (item && item->GetId() == kCPAssistantNextItem) {
        CPFileSpec cloud, groups;
        if (!CPGetDropboxFolder(cloud)) {
            CPAlert(Text("Impossible de continuer, DropBox n'est pas installé !"));
            return;
        }
        ZEBSyncGroupsFolder(groups, true);
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBSynchroiOSUploadPanel::ZEBSynchroiOSUploadPanel(ZEBSynchroiOSAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(Text("Importation des comptes à partir de ZEB Money"));
    SetDescription(Text("Dans ZEB Money, synchronisez vos comptes et choisissez ensuite votre assistant dans la "
                        "liste :"));
    mList = new CPAssistantFormList(this, 1, 0, 300, 10, 20, 110, Text("Groupes de comptes à importer"));
    mRefresh = new CPAssistantFormButton(this, 1, 0, 120, 10, 15, 24, Text("Actualiser"));
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, Text(kNext));
    Refresh();
    SetButtonEnabled(kCPAssistantNextItem, false);
}

void ZEBSynchroiOSUploadPanel::Refresh()
{
    mUploads.clear();
    if (!ZEBSyncListUploads(mUploads))
        mUploads.clear();
    mList->RemoveAllLines();
    for (const ZEBSynchroiOSUploadItem& upload : mUploads)
        mList->AddLine(ZEBSyncShownPhoneName(upload.name), false);
}

void ZEBSynchroiOSUploadPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    SInt32 line = 0;
    if (item && item == mRefresh)
        Refresh();
    else if (item && item->GetId() == kCPAssistantNextItem) {
        if (!Selected(mList, line) || size_t(line) >= mUploads.size())
            return;
        mForm->SetChosenUpload(mUploads[size_t(line)]);
    }
    SetButtonEnabled(kCPAssistantNextItem, Selected(mList, line));
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
