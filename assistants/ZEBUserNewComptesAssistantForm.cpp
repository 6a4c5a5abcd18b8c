#include "assistants/ZEBUserNewComptesAssistantForm.h"

#include "assistants/ZEBGroupMaker.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

constexpr SInt16 kNewComptesStrings = 423;
constexpr SInt16 kImportStrings = 424;

PString Text(SInt16 index) { return CPGetIndString(kNewComptesStrings, index); }
PString ImportText(SInt16 index) { return CPGetIndString(kImportStrings, index); }
PString U(const char* utf8) { return PString::FromUTF8(utf8); }

bool IsNext(CPFormViewItem* item) { return item && item->GetId() == kCPAssistantNextItem; }

// A field's text (a PString holds at most 255 characters).
PString FieldText(CPAssistantFormEditText* field) { return field->GetFieldText(); }

// Title, description, balance label of the account panels 2 to 5.
struct EntryTexts {
    SInt16 title, description, balance;
};
constexpr EntryTexts kEntryTexts[kZEBFirstAccountsCount] = {{2, 3, 20}, {4, 5, 20}, {6, 7, 20}, {8, 9, 21}};

} // namespace

ZEBUserNewComptesData& ZEBGetNewComptesData()
{
    static ZEBUserNewComptesData data;
    return data;
}

ZEBUserImportComptesData& ZEBGetImportComptesData()
{
    static ZEBUserImportComptesData data;
    return data;
}

// ---- the first accounts --------------------------------------------------------------------

ZEBUserNewComptesAssistantForm* ZEBUserNewComptesAssistantForm::Open(void* ownerData)
{
    auto* form = new ZEBUserNewComptesAssistantForm(ownerData);
    form->Run(true);
    return form;
}

ZEBUserNewComptesAssistantForm::ZEBUserNewComptesAssistantForm(void* ownerData)
    : CPAssistantForm(ownerData, Text(1))
{
    ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    data.baseFolderName = U("Comptes");
    data.folderName = Text(28);
    data.entries[0].create = 1;
    data.entries[0].name = PString();
    data.entries[1].create = 0;
    data.entries[1].name = PString();
    data.entries[2].create = 0;
    data.entries[2].name = PString();
    data.entries[3].create = 1;
    data.entries[3].name = Text(8);
}

CPAssistantFormPanel* ZEBUserNewComptesAssistantForm::CreatePanel(SInt16 panel)
{
    ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    switch (panel) {
    case 1: return new ZEBUserNewComptesAssistantWelcomePanel(this);
    case 2:
    case 3:
    case 4:
    case 5: return new ZEBUserNewComptesAssistantCompteSetupPanel(this, panel - 2);
    case 6:
        return new ZEBUserNewComptesAssistantDoItPanel(this, data.baseFolderName, data.folderName, data.targetFolder,
                                                       mInDocuments);
    default: return nullptr;
    }
}

bool ZEBUserNewComptesAssistantForm::GetNextPanel(SInt16& panel)
{
    const ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    if (panel == 6) {
        panel = -1;
        return true;
    }
    if (panel < 1 || panel > 5)
        return false;
    for (SInt16 n = SInt16(panel + 1); n <= 5; ++n)
        if (data.entries[n - 2].create) {
            panel = n;
            return true;
        }
    panel = 6;
    return true;
}

bool ZEBUserNewComptesAssistantForm::GetPreviousPanel(SInt16& panel)
{
    const ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    if (panel < 2 || panel > 6)
        return false;
    for (SInt16 n = SInt16(panel - 1); n >= 2; --n)
        if (data.entries[n - 2].create) {
            panel = n;
            return true;
        }
    panel = 1;
    return true;
}

void ZEBUserNewComptesAssistantForm::End(bool finished)
{
    CPAssistantForm::End(finished);
    if (!finished)
        return;
    const ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    if (ZEBContainer* container = ZEBContainer::GetCurrent())
        container->CreateFirstAccounts(data.targetFolder, data.entries);
}

ZEBUserNewComptesAssistantWelcomePanel::ZEBUserNewComptesAssistantWelcomePanel(ZEBUserNewComptesAssistantForm* form)
    : CPAssistantFormPanel(form, 54)
{
    const ZEBUserNewComptesData& data = ZEBGetNewComptesData();
    SetTitle(Text(10));
    SetDescription(Text(11));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 36, Text(12));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 18, Text(13));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 18, Text(17));
    for (int i = 0; i < kZEBFirstAccountsCount; ++i)
        mBoxes[i] = new CPAssistantFormCheckBox(this, 2, 10, 0, 10, SInt16(i == 0 ? 10 : 2), 20,
                                                Text(kEntryTexts[i].title), data.entries[i].create != 0);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, Text(18));
    UpdateNext();
}

void ZEBUserNewComptesAssistantWelcomePanel::UpdateNext()
{
    bool any = false;
    for (CPAssistantFormCheckBox* box : mBoxes)
        any = any || box->GetValue() != 0;
    SetButtonEnabled(kCPAssistantNextItem, any);
}

void ZEBUserNewComptesAssistantWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (IsNext(item)) {
        ZEBUserNewComptesData& data = ZEBGetNewComptesData();
        for (int i = 0; i < kZEBFirstAccountsCount; ++i)
            data.entries[i].create = mBoxes[i]->GetValue() != 0 ? 1 : 0;
    }
    UpdateNext();
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBUserNewComptesAssistantCompteSetupPanel::ZEBUserNewComptesAssistantCompteSetupPanel(
    ZEBUserNewComptesAssistantForm* form, int entry)
    : CPAssistantFormPanel(form, 36), mEntry(entry)
{
    ZEBUserNewCompteEntry& data = ZEBGetNewComptesData().entries[entry];
    const EntryTexts& texts = kEntryTexts[entry];
    SetTitle(Text(texts.title));
    SetDescription(Text(texts.description));
    if (data.name.IsEmpty())
        data.name = Text(texts.title);
    new CPAssistantFormStaticText(this, 3, 10, 115, 10, 30, 18, Text(19));
    mName = new CPAssistantFormEditText(this, 3, 130, 220, 12, 1, 22, data.name, true);
    new CPAssistantFormStaticText(this, 3, 10, 230, 10, 20, 18, Text(texts.balance));
    mBalance = new CPAssistantFormNumEditText(this, 3, 250, 100, 12, 1, 22, data.balance, 2, false, false);
    SetButtonEnabled(kCPAssistantNextItem, !data.name.IsEmpty());
}

void ZEBUserNewComptesAssistantCompteSetupPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (IsNext(item)) {
        ZEBUserNewCompteEntry& data = ZEBGetNewComptesData().entries[mEntry];
        data.name = FieldText(mName);
        data.balance = mBalance->GetNumber();
    }
    SetButtonEnabled(kCPAssistantNextItem, !mName->GetFieldText().IsEmpty());
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

// ---- the destination -----------------------------------------------------------------------

ZEBUserNewComptesAssistantDoItPanel::ZEBUserNewComptesAssistantDoItPanel(CPAssistantForm* form,
                                                                         const PString& baseName,
                                                                         PString& folderName, CPFileSpec& target,
                                                                         bool inDocuments)
    : CPAssistantFormPanel(form, 36), mBaseName(baseName), mFolderName(folderName), mTarget(target)
{
    SetTitle(Text(22));
    SetDescription(Text(23));
    new CPAssistantFormStaticText(
        this, 2, 0, 0, 10, 20, 36,
        U("Veuillez indiquer à quel endroit et sous quel nom créer le dossier des comptes :"));
    PString inText = U("Dans le dossier ^1 de Documents");
    CPReplacePlaceholders(inText, baseName);
    mInDocuments = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, inText, 1, inDocuments);
    new CPAssistantFormStaticText(this, 2, 35, 100, 10, 10, 18, U("Nom du dossier"));
    mName = new CPAssistantFormEditText(this, 3, 150, 220, 12, 1, 22, folderName, false);
    mElsewhere = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, U("À un autre endroit…"), 1, !inDocuments);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 36,
                                  U("Attention : notez bien l'endroit où vous avez choisi de créer vos comptes."));
    UpdateNext();
}

void ZEBUserNewComptesAssistantDoItPanel::UpdateNext()
{
    SetButtonEnabled(kCPAssistantNextItem, mElsewhere->GetValue() != 0 || !mName->GetFieldText().IsEmpty());
}

void ZEBUserNewComptesAssistantDoItPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mElsewhere && mElsewhere->GetValue() != 0) {
        CPFileSpec chosen;
        bool replacing = false;
        if (CPChooseSaveFile(Text(27), Text(28), nullptr, 'USR3', chosen, replacing))
            mTarget = chosen;
        else
            mInDocuments->SetValue(1);
    }
    if (IsNext(item)) {
        mFolderName = FieldText(mName);
        if (mInDocuments->GetValue() != 0) {
            if (!ZEBIsFileNameComponent(mFolderName)) {
                CPAlert(U("Ce nom ne peut pas être un nom de fichier."));
                return;
            }
            CPFileSpec documents, base, target;
            bool exists = false;
            if (!CPGetDocumentsFolder(documents) ||
                !CPFalseOnFailure([&] { return CPGetOrCreateSubfolder(documents, mBaseName, base); }) ||
                !CPFalseOnFailure([&] {
                    exists = CPGetSubfolder(base, mFolderName, target);
                    return true;
                })) {
                CPAlert(U("Ce nom ne peut pas être un nom de fichier."));
                return;
            }
            if (exists) {
                PString message = U("Un dossier portant le nom ^1 existe déjà !");
                CPReplacePlaceholders(message, mFolderName);
                CPAlert(message);
                return;
            }
            mTarget = target;
        }
    }
    UpdateNext();
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

// ---- the accounts import -------------------------------------------------------------------

ZEBUserImportComptesAssistantForm* ZEBUserImportComptesAssistantForm::Open(void* ownerData)
{
    auto* form = new ZEBUserImportComptesAssistantForm(ownerData);
    form->Run(true);
    return form;
}

ZEBUserImportComptesAssistantForm::ZEBUserImportComptesAssistantForm(void* ownerData)
    : CPAssistantForm(ownerData, ImportText(1))
{
    ZEBGetImportComptesData().folderName = PString();
}

CPAssistantFormPanel* ZEBUserImportComptesAssistantForm::CreatePanel(SInt16 panel)
{
    ZEBUserImportComptesData& data = ZEBGetImportComptesData();
    switch (panel) {
    case 1: return new ZEBUserImportComptesAssistantWelcomePanel(this);
    case 2: return new ZEBUserImportComptesAssistantFilePanel(this, false);
    case 3: return new ZEBUserImportComptesAssistantFilePanel(this, true);
    case 4:
        if (data.folderName.IsEmpty())
            data.folderName = Text(28);
        return new ZEBUserNewComptesAssistantDoItPanel(this, U("Comptes"), data.folderName, data.targetFolder,
                                                       data.inDocuments != 0);
    default: return nullptr;
    }
}

bool ZEBUserImportComptesAssistantForm::GetNextPanel(SInt16& panel)
{
    const SInt32 kind = ZEBGetImportComptesData().importKind;
    switch (panel) {
    case 1: panel = kind == 2 ? 3 : 2; return true;
    case 2:
    case 3: panel = 4; return true;
    case 4: panel = -1; return true;
    default: return false;
    }
}

bool ZEBUserImportComptesAssistantForm::GetPreviousPanel(SInt16& panel)
{
    const SInt32 kind = ZEBGetImportComptesData().importKind;
    switch (panel) {
    case 2:
    case 3: panel = 1; return true;
    case 4: panel = kind == 2 ? 3 : 2; return true;
    default: return false;
    }
}

void ZEBUserImportComptesAssistantForm::End(bool finished)
{
    CPAssistantForm::End(finished);
    if (!finished)
        return;
    const ZEBUserImportComptesData& data = ZEBGetImportComptesData();
    ZEBContainer* container = ZEBContainer::GetCurrent();
    if (!container)
        return;
    if (data.importKind == 2)
        container->NewGroupFromXMD(data.chosenFile, data.targetFolder);
    else
        container->NewGroupFromQIFFolder(data.chosenFile, data.targetFolder);
}

ZEBUserImportComptesAssistantWelcomePanel::ZEBUserImportComptesAssistantWelcomePanel(
    ZEBUserImportComptesAssistantForm* form)
    : CPAssistantFormPanel(form, 54)
{
    const SInt32 kind = ZEBGetImportComptesData().importKind;
    SetTitle(ImportText(2));
    SetDescription(ImportText(3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 18, ImportText(4));
    mQIF = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, ImportText(5), 1, kind == 1);
    mXMD = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 2, 20, ImportText(6), 1, kind == 2);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, ImportText(7));
    SetButtonEnabled(kCPAssistantNextItem, mQIF->GetValue() != 0 || mXMD->GetValue() != 0);
}

void ZEBUserImportComptesAssistantWelcomePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (IsNext(item)) {
        ZEBUserImportComptesData& data = ZEBGetImportComptesData();
        if (mQIF->GetValue() != 0)
            data.importKind = 1;
        else if (mXMD->GetValue() != 0)
            data.importKind = 2;
    }
    SetButtonEnabled(kCPAssistantNextItem, mQIF->GetValue() != 0 || mXMD->GetValue() != 0);
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBUserImportComptesAssistantFilePanel::ZEBUserImportComptesAssistantFilePanel(
    ZEBUserImportComptesAssistantForm* form, bool xmd)
    : CPAssistantFormPanel(form, xmd ? 54 : 36), mXMD(xmd)
{
    SetTitle(ImportText(xmd ? 11 : 8));
    SetDescription(ImportText(xmd ? 12 : 9));
}

void ZEBUserImportComptesAssistantFilePanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (IsNext(item)) {
        CPFileSpec chosen;
        if (!CPChooseOpenFile(PString(), nullptr, nullptr, 0, 0, chosen))
            return;
        Str255 name = {};
        CPGetFileName(chosen, name, true);
        if (!CPStringEndsWith(name, U(mXMD ? ".xmd" : ".qif"), false)) {
            CPAlertFromList(kImportStrings, SInt16(mXMD ? 13 : 10));
            return;
        }
        ZEBGetImportComptesData().chosenFile = chosen;
    }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
