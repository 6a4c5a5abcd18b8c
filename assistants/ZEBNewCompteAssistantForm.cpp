#include "assistants/ZEBNewCompteAssistantForm.h"

#include <filesystem>
#include <system_error>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "assistants/ZEBCompteSetupAssistantForm.h"
#include "assistants/ZEBGroupMaker.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPTemporaryFolder.h"
#include "group/ZEBUserPreferences.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

constexpr SInt16 kNewCompteStrings = 435;
constexpr SInt16 kModelsAccountsKind = 8;
constexpr OSType kAccountType = 'CPT3';

PString Text(SInt16 index) { return CPGetIndString(kNewCompteStrings, index); }
PString U(const char* utf8) { return PString::FromUTF8(utf8); }

PString FileName(const CPFileSpec& file)
{
    Str255 name = {};
    CPGetFileName(file, name, false);
    return PString(name);
}

// A plain file (no link) that is an account by its content.
bool IsAccountFile(const CPFileSpec& file)
{
    std::error_code error;
    const std::filesystem::path path(StringWithFileSpec(file));
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) || error)
        return false;
    return CPFalseOnFailure([&] { return CPGetFileContentType(file) == kAccountType; });
}

// A typed name that can be a file's name here: no "/", NUL or control character, not
// beginning with ".", at most 255 bytes as the file system writes it.
bool IsFileName(const PString& name) { return ZEBIsFileNameComponent(name); }

// The name with the account files' extension.
PString WithExtension(const PString& name)
{
    static const PString extension(".zebcompte");
    if (CPStringEndsWith(name, extension, false))
        return name;
    PString out = name;
    out += extension;
    return out;
}

ZEBCompteGroup* AccountsGroup()
{
    ZEBContainer* container = ZEBContainer::GetCurrent();
    return container ? container->GetGroup() : nullptr;
}

} // namespace

// ---- the form ------------------------------------------------------------------------------

ZEBNewCompteAssistantForm* ZEBNewCompteAssistantForm::Open(ZEBUserPreferences* group)
{
    auto* form = new ZEBNewCompteAssistantForm(group);
    form->Run(true);
    return form;
}

ZEBNewCompteAssistantForm::ZEBNewCompteAssistantForm(ZEBUserPreferences* group)
    : CPAssistantForm(group, CPGetIndString(423, 1)), mNewName(U("Compte chèque")), mGroup(group)
{
    ZEBCopySettingsOptions& c = mCopy;
    c.categories = c.affectations = c.modes = c.chequiers = c.autos = c.preds = c.sousOps = c.libelles = true;
    c.selections = c.filters = c.bankAndAddress = true;
    c.report = false;
}

CPAssistantFormPanel* ZEBNewCompteAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBUserNewCompteAssistantWelcomePanel(this);
    case 2: return new ZEBUserNewCompteAssistantNewStep1Panel(this);
    case 3: return new ZEBUserNewCompteAssistantNewEmptyStep2Panel(this);
    case 4: return new ZEBUserNewCompteAssistantNewSetupStep2Panel(this);
    case 5: return new ZEBUserNewCompteAssistantNewModelStep2Panel(this);
    case 6: return new ZEBUserNewCompteAssistantNewCopyStep2Panel(this);
    case 7: return new ZEBUserNewCompteAssistantNewCopyStep3Panel(this);
    default: return nullptr;
    }
}

bool ZEBNewCompteAssistantForm::GetNextPanel(SInt16& panel)
{
    switch (panel) {
    case 1: panel = 2; return true;
    case 2:
        if (mMode >= 1 && mMode <= 4)
            panel = SInt16(2 + mMode);
        return true;
    case 6: panel = 7; return true;
    case 3:
    case 4:
    case 5:
    case 7: panel = -1; return true;
    default: return false;
    }
}

bool ZEBNewCompteAssistantForm::GetPreviousPanel(SInt16& panel)
{
    switch (panel) {
    case 2: panel = 1; return true;
    case 3:
    case 4:
    case 5:
    case 6: panel = 2; return true;
    case 7: panel = 6; return true;
    default: return false;
    }
}

void ZEBNewCompteAssistantForm::End(bool finished)
{
    const SInt16 mode = mMode;
    const CPFileSpec newFile = mNewFile, modelFile = mModelFile;
    const ZEBCopySettingsOptions copy = mCopy;
    const bool add = mAddToGroup;
    CPAssistantForm::End(finished);
    if (!finished)
        return;
    ZEBCompte* account = nullptr;
    if (CreateCompteFile(mode, newFile, modelFile, copy, add, account) && account)
        account->NotifyContainer();
}

bool ZEBNewCompteAssistantForm::CreateCompteFile(SInt16 mode, const CPFileSpec& newFile, const CPFileSpec& modelFile,
                                                 const ZEBCopySettingsOptions& copy, bool addToGroup,
                                                 ZEBCompte*& out)
{
    out = nullptr;
    ZEBContainer* container = ZEBContainer::GetCurrent();
    if (!container) {
        CPAlertFromList(351, 6);
        return false;
    }
    ZEBCompteGroup* group = AccountsGroup();
    const bool joins = addToGroup && group;
    bool made = false;
    CPCatchAndAlert([&] {
        // Made whole in a hidden folder beside its place, then moved there; joining the
        // group, it stays only once the group's write took it in (a kill meanwhile: the
        // group's next opening takes it away), else it goes again.
        Str255 name = {};
        CPGetFileName(newFile, name, true);
        switch (mode) {
        case kZEBNewCompteEmpty:
        case kZEBNewCompteWithSetup:
        case kZEBNewCompteFromAccount: {
            CPTemporaryFolder aside(StringWithFileSpec(newFile));
            const CPFileSpec built = CPFileSpecFromString(aside.Path() + "/" + PString(name).ToUTF8());
            ZEBCompte* account = nullptr;
            if (!container->CreateAccountFile(built, false, false, account) || !account)
                return;
            // The other account's records keep their ids: copied before the group's join
            // them in the account.
            const bool copied = CPCatchAndAlert([&] {
                if (mode == kZEBNewCompteFromAccount)
                    account->CopySettingsFromFile(copy);
            });
            container->CloseAccount(account);
            if (!copied)
                return;
            // Open at its place before it joins the group, which gives it the group's
            // records.
            aside.PublishDocuments(false, joins);
            if (!container->OpenAccountFile(newFile, out) || !out)
                return;
            if (joins && !group->AddGroupAccount(newFile)) {
                container->DiscardNewAccount(out);   // said by the group
                out = nullptr;
                return;
            }
            aside.Keep();
            made = true;
            if (mode == kZEBNewCompteWithSetup)
                ZEBCompteSetupAssistantForm::Open(*out);
            return;
        }
        case kZEBNewCompteFromModel: {
            // An account model only, and never over a file that is there.
            if (!IsAccountFile(modelFile) || CPFileExists(newFile))
                return;
            CPTemporaryFolder aside(StringWithFileSpec(newFile));
            // With its side files.
            if (!CPCopyFile(modelFile, CPFileSpecFromString(aside.Path()), name))
                return;
            aside.PublishDocuments(false, joins);
            if (joins && !group->AddGroupAccount(newFile))
                return;
            aside.Keep();
            made = true;
            if (group)
                group->OpenGroupAccountFile(newFile);
            return;
        }
        default: return;
        }
    });
    return made;
}

// ---- panel 1 -------------------------------------------------------------------------------

ZEBUserNewCompteAssistantWelcomePanel::ZEBUserNewCompteAssistantWelcomePanel(ZEBNewCompteAssistantForm* form)
    : CPAssistantFormPanel(form, 54)
{
    SetTitle(Text(2));
    SetDescription(Text(3));
}

// ---- panel 2 -------------------------------------------------------------------------------

ZEBUserNewCompteAssistantNewStep1Panel::ZEBUserNewCompteAssistantNewStep1Panel(ZEBNewCompteAssistantForm* form)
    : CPAssistantFormPanel(form, 54), mForm(form)
{
    SetTitle(Text(4));
    SetDescription(Text(5));
    const SInt16 mode = form->mMode;
    mRadios[0] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 15, 20, Text(6), 1, mode == 1);
    mRadios[1] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, Text(7), 1, mode == 2);
    mRadios[2] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, Text(8), 1, mode == 3);
    mModels = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 5, 24);
    mRadios[3] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, Text(9), 1, mode == 4);
    mAccounts = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 5, 24);

    CPFileSpec folder;
    if (ZEBContainer::CurrentModelsSubfolder(kModelsAccountsKind, folder)) {
        CPFileSpec entry;
        bool isFolder = false;
        for (SInt32 i = 1; CPGetFolderItem(folder, i, entry, isFolder); ++i) {
            if (isFolder || !CPIsFileVisible(entry) || !IsAccountFile(entry))
                continue;
            mModelFiles.push_back(entry);
            Str255 name = {};
            CPGetFileName(entry, name, true);
            mModels->AppendItem(name, true, false, false);
        }
    }
    if (mModels->CountItems() > 0) {
        mModels->SetValue(1);
        SInt16 item = 0;
        if (form->mModelFile.path[0] != 0) {
            Str255 name = {};
            CPGetFileName(form->mModelFile, name, true);
            if (mModels->FindItemByText(name, item) && item > 0)
                mModels->SetValue(item);
        }
    }
    if (ZEBUserPreferences* group = form->GetGroup()) {
        for (SInt16 i = 1, n = group->CountAccounts(); i <= n; ++i) {
            CPFileSpec file;
            if (!group->ResolveAccountFile(i, file, false))
                continue;
            mAccountFiles.push_back(file);
            mAccounts->AppendItem(FileName(file), true, false, false);
        }
    }
    mOtherIndex = mAccounts->CountItems() + 1;
    PString other = U("Autre...");
    if (form->mHasOtherAccount) {
        other = U("Autre : ^1");
        CPReplacePlaceholders(other, FileName(form->mOtherAccount));
    }
    mAccounts->AppendItem(other, true, false, false);
    mAccounts->SetValue(1);
    mLastAccount = 1;
}

void ZEBUserNewCompteAssistantNewStep1Panel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    for (SInt16 mode = 1; mode <= 4; ++mode)
        if (mRadios[mode - 1]->GetValue() != 0)
            mForm->mMode = mode;
    if (item == mModels && mRadios[2]->GetValue() == 0) {
        mRadios[2]->SetValue(1);
        mForm->mMode = kZEBNewCompteFromModel;
    } else {
        if (item == mAccounts) {
            if (mRadios[3]->GetValue() == 0) {
                mRadios[3]->SetValue(1);
                mForm->mMode = kZEBNewCompteFromAccount;
            }
            if (mAccounts->GetValue() == mOtherIndex) {
                const OSType types[] = {kAccountType};
                CPFileSpec chosen;
                if (CPChooseFileToSelect(U("Veuillez indiquer le compte"), nullptr, types, 1, 0, chosen)) {
                    mForm->mOtherAccount = chosen;
                    mForm->mHasOtherAccount = true;
                    PString text = U("Autre : ^1");
                    CPReplacePlaceholders(text, FileName(chosen));
                    mAccounts->SetItemText(SInt16(mOtherIndex), text);
                } else if (!mForm->mHasOtherAccount) {
                    mAccounts->SetValue(mLastAccount);
                    mAccounts->SetItemText(SInt16(mOtherIndex), U("Autre..."));
                }
            }
            mLastAccount = mAccounts->GetValue();
        }
        if (item && item->GetId() == kCPAssistantNextItem) {
            const SInt32 model = mModels->GetValue();
            if (model > 0 && size_t(model) <= mModelFiles.size())
                mForm->mModelFile = mModelFiles[size_t(model - 1)];
            if (mForm->mMode == kZEBNewCompteFromAccount) {
                const SInt32 account = mAccounts->GetValue();
                if (account == mOtherIndex && mForm->mHasOtherAccount)
                    mForm->mCopy.file = mForm->mOtherAccount;
                else if (account > 0 && size_t(account) <= mAccountFiles.size())
                    mForm->mCopy.file = mAccountFiles[size_t(account - 1)];
            }
        }
    }
    const SInt32 account = mAccounts->GetValue();
    const bool source = (account > 0 && account < mOtherIndex) || (account == mOtherIndex && mForm->mHasOtherAccount);
    SetButtonEnabled(kCPAssistantNextItem, mRadios[3]->GetValue() == 0 || source);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

// ---- panels 3, 4, 5 and 7 ------------------------------------------------------------------

ZEBUserNewCompteAssistantNamePanel::ZEBUserNewCompteAssistantNamePanel(ZEBNewCompteAssistantForm* form,
                                                                       const PString& title, const PString& bottom,
                                                                       bool copyOnNextOnly)
    : CPAssistantFormPanel(form, 36), mForm(form), mCopyOnNextOnly(copyOnNextOnly)
{
    PString shown = title;
    CPReplacePlaceholders(shown, form->mNewName);
    SetTitle(shown);
    SetDescription(U("Veuillez indiquer à quel endroit et sous quel nom créer le compte :"));
    mSameFolder = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20,
                                              U("Dans le même dossier que le groupe de comptes"), 1, form->mSameFolder);
    new CPAssistantFormStaticText(this, 2, 35, 100, 10, 10, 18, U("Nom du compte :"));
    mName = new CPAssistantFormEditText(this, 3, 160, 220, 12, 1, 22, form->mNewName, false);
    mElsewhere = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, U("À un autre endroit"), 1,
                                             !form->mSameFolder);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 36,
                                  U("Attention : notez bien l'endroit où vous aurez choisi de créer le compte."));
    mAdd = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 15, 20, Text(12), form->mAddToGroup);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, bottom);
}

bool ZEBUserNewCompteAssistantNamePanel::MakeNewFile()
{
    if (mSameFolder->GetValue() == 0) {
        CPFileSpec file;
        bool replacing = false;
        if (!CPChooseSaveFile(CPGetIndString(407, 3), CPGetIndString(359, 27), nullptr, kAccountType, file,
                              replacing))
            return false;
        mForm->mNewFile = file;
        return true;
    }
    const PString name = mName->GetFieldText();
    if (!IsFileName(name)) {
        CPAlert(Text(100));
        return false;
    }
    CPFileSpec groupFile, folder, file;
    ZEBUserPreferences* group = mForm->GetGroup();
    if (!group) {
        CPAlertFromList(351, 6);
        return false;
    }
    group->GetFileSpec(groupFile);
    bool exists = false;
    if (!CPGetParentFolder(groupFile, folder) ||
        !CPFalseOnFailure([&] {
            exists = CPMakeFileSpec(folder, WithExtension(name), file);
            return true;
        })) {
        CPAlert(Text(100));
        return false;
    }
    if (exists || CPFolderExists(file)) {
        PString message = U("Un fichier portant le nom ^1 existe déjà !");
        CPReplacePlaceholders(message, name);
        CPAlert(message);
        return false;
    }
    mForm->mNewFile = file;
    return true;
}

void ZEBUserNewCompteAssistantNamePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    const bool next = item && item->GetId() == kCPAssistantNextItem;
    if (!mCopyOnNextOnly || next) {
        mForm->mAddToGroup = mAdd->GetValue() != 0;
        mForm->mSameFolder = mSameFolder->GetValue() != 0;
    }
    if (next) {
        mForm->mNewName = mName->GetFieldText();
        if (!MakeNewFile())
            return;   // the panel stays
    }
    SetButtonEnabled(kCPAssistantNextItem, mElsewhere->GetValue() != 0 || !mName->GetFieldText().IsEmpty());
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBUserNewCompteAssistantNewEmptyStep2Panel::ZEBUserNewCompteAssistantNewEmptyStep2Panel(
    ZEBNewCompteAssistantForm* form)
    : ZEBUserNewCompteAssistantNamePanel(form, Text(10), Text(11), false)
{
}

ZEBUserNewCompteAssistantNewSetupStep2Panel::ZEBUserNewCompteAssistantNewSetupStep2Panel(
    ZEBNewCompteAssistantForm* form)
    : ZEBUserNewCompteAssistantNamePanel(form, Text(13), Text(14), true)
{
}

ZEBUserNewCompteAssistantNewModelStep2Panel::ZEBUserNewCompteAssistantNewModelStep2Panel(
    ZEBNewCompteAssistantForm* form)
    : ZEBUserNewCompteAssistantNamePanel(form, Text(16), Text(17), false)
{
}

namespace {
PString WithSource(const char* utf8, const ZEBNewCompteAssistantForm* form)
{
    PString text = U(utf8);
    CPReplacePlaceholders(text, FileName(form->mCopy.file));
    return text;
}
} // namespace

ZEBUserNewCompteAssistantNewCopyStep3Panel::ZEBUserNewCompteAssistantNewCopyStep3Panel(
    ZEBNewCompteAssistantForm* form)
    : ZEBUserNewCompteAssistantNamePanel(
          form, U("Étape 3 : Création du compte..."),
          WithSource("Cliquez sur Suite pour créer le nouveau compte à partir du compte ^1.", form), false)
{
}

// ---- panel 6 -------------------------------------------------------------------------------

namespace {
// The boxes in creation order and the options they carry.
bool ZEBCopySettingsOptions::*const kFlags[12] = {
    &ZEBCopySettingsOptions::categories, &ZEBCopySettingsOptions::affectations,
    &ZEBCopySettingsOptions::modes,      &ZEBCopySettingsOptions::chequiers,
    &ZEBCopySettingsOptions::autos,      &ZEBCopySettingsOptions::preds,
    &ZEBCopySettingsOptions::libelles,   &ZEBCopySettingsOptions::sousOps,
    &ZEBCopySettingsOptions::selections, &ZEBCopySettingsOptions::filters,
    &ZEBCopySettingsOptions::bankAndAddress, &ZEBCopySettingsOptions::report,
};
const char* const kTitles[12] = {
    "Catégories",         "Affectations",          "Modes",      "Chéquiers",
    "Opérations automatiques", "Opérations prédéfinies", "Libellés bancaires", "Sous-opérations prédéfinies",
    "Sélections",         "Filtres",
    "Préférences Banque, Identité et Relevé Internet", "Solde du compte comme report du nouveau compte",
};
enum { kCategories = 0, kAffectations = 1, kModes = 2, kSelections = 8, kFilters = 9 };
} // namespace

ZEBUserNewCompteAssistantNewCopyStep2Panel::ZEBUserNewCompteAssistantNewCopyStep2Panel(
    ZEBNewCompteAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(U("Étape 2 : Choix des informations à recopier..."));
    SetDescription(WithSource("Cochez les éléments que vous souhaitez récupérer à partir du compte ^1 :", form));
    for (int i = 0; i < 12; ++i) {
        const bool checked = form->mCopy.*kFlags[i];
        const PString title = U(kTitles[i]);
        if (i >= 10)
            mBoxes[i] = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 20, title, checked);
        else if (i % 2 == 0)
            mBoxes[i] = new CPAssistantFormCheckBox(this, 3, 0, 180, 10, SInt16(i == 0 ? 20 : 10), 20, title, checked);
        else
            mBoxes[i] = new CPAssistantFormCheckBox(this, 14, 10, 200, 19, 0, 20, title, checked);
    }
}

void ZEBUserNewCompteAssistantNewCopyStep2Panel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if ((item == mBoxes[kSelections] && mBoxes[kSelections]->GetValue() != 0) ||
        (item == mBoxes[kFilters] && mBoxes[kFilters]->GetValue() != 0))
        for (int i : {kCategories, kModes, kAffectations})
            mBoxes[i]->SetValue(1);
    if (mBoxes[kCategories]->GetValue() == 0 || mBoxes[kModes]->GetValue() == 0 ||
        mBoxes[kAffectations]->GetValue() == 0) {
        mBoxes[kSelections]->SetValue(0);
        mBoxes[kFilters]->SetValue(0);
    }
    if (item && item->GetId() == kCPAssistantNextItem)
        for (int i = 0; i < 12; ++i)
            mForm->mCopy.*kFlags[i] = mBoxes[i]->GetValue() != 0;
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
