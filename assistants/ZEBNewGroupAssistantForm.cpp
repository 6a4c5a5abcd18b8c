#include "assistants/ZEBNewGroupAssistantForm.h"

#include <memory>

#include "account/ZEBContainer.h"
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "core/CPAlerts.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBDeviseDataStructure.h"
#include "storage/CPResourceSet.h"
#include "ui/CPPlatform.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {

constexpr SInt16 kStrings = 423;
constexpr SInt16 kSteps = 5;
constexpr SInt16 kNewAccountCommand = 2;
constexpr SInt16 kArrowCursor = 1, kBusyCursor = 2;

PString Text(SInt16 index) { return CPGetIndString(kStrings, index); }
PString U(const char* utf8) { return PString::FromUTF8(utf8); }

PString StepText(SInt16 index, SInt16 step)
{
    PString text = Text(index);
    Str255 a = {}, b = {};
    CPIntToString(step, a);
    CPIntToString(kSteps, b);
    CPReplacePlaceholders(text, a, b);
    return text;
}

struct ListKind {
    SInt16 description, title, descriptionText;
    const char* header;
    SInt16 height, button, confirmation;
};
// By kind 1 currencies, 2 categories, 3 allocations.
constexpr ListKind kKinds[3] = {{36, 37, 38, "Devises", 126, 39, 42},
                                {54, 43, 44, "Catégories", 143, 45, 46},
                                {54, 47, 48, "Affectations", 143, 49, 50}};

} // namespace

ZEBNewGroupAssistantForm* ZEBNewGroupAssistantForm::Open(ZEBUserPreferences* group)
{
    auto* form = new ZEBNewGroupAssistantForm(group);
    form->Run(true);
    return form;
}

ZEBNewGroupAssistantForm::ZEBNewGroupAssistantForm(ZEBUserPreferences* group)
    : CPAssistantForm(group, Text(31)), mGroup(group)
{
}

CPAssistantFormPanel* ZEBNewGroupAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBNewGroupAssistantFormTextPanel(this, Text(32), Text(33));
    case 2: return new ZEBNewGroupAssistantFormIdentityPanel(this, 1, kSteps);
    case 3:
    case 4:
    case 5: return new ZEBNewGroupAssistantFormListPanel(this, SInt16(panel - 2), SInt16(panel - 1), kSteps);
    case 6: return new ZEBNewGroupAssistantFormTextPanel(this, StepText(51, 5), Text(52));
    default: return nullptr;
    }
}

bool ZEBNewGroupAssistantForm::GetNextPanel(SInt16& panel)
{
    if (panel < 1 || panel > 5)
        return false;
    ++panel;
    return true;
}

bool ZEBNewGroupAssistantForm::GetPreviousPanel(SInt16& panel)
{
    if (panel < 2 || panel > 6)
        return false;
    --panel;
    return true;
}

void ZEBNewGroupAssistantForm::End(bool finished)
{
    ZEBUserPreferences* group = mGroup;
    CPAssistantForm::End(finished);
    if (!group || group != ZEBUserPreferences::GetCurrent() || group->CountAccounts() != 0)
        return;
    if (CPAskYesNo(U("Souhaitez-vous créer un premier compte maintenant ?")))
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->RunApplicationCommand(kNewAccountCommand);
}

ZEBNewGroupAssistantFormTextPanel::ZEBNewGroupAssistantFormTextPanel(ZEBNewGroupAssistantForm* form,
                                                                     const PString& title,
                                                                     const PString& description)
    : CPAssistantFormPanel(form, 54)
{
    SetTitle(title);
    SetDescription(description);
}

ZEBNewGroupAssistantFormIdentityPanel::ZEBNewGroupAssistantFormIdentityPanel(ZEBNewGroupAssistantForm* form,
                                                                             SInt16 step, SInt16)
    : CPAssistantFormPanel(form, 54), mForm(form)
{
    SetTitle(StepText(35, step));
    SetDescription(Text(36));
    mButton = new CPAssistantFormButton(this, 7, 0, 200, 7, 0, 24, Text(34));
}

void ZEBNewGroupAssistantFormIdentityPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mButton)
        if (ZEBUserPreferences* group = mForm->GetGroup()) {
            group->SetPreferencesTab(1);
            group->OpenPreferences(1);
        }
    CPAssistantFormPanel::DataChanged(origin, item, code);
}

ZEBNewGroupAssistantFormListPanel::ZEBNewGroupAssistantFormListPanel(ZEBNewGroupAssistantForm* form, SInt16 kind,
                                                                     SInt16 step, SInt16)
    : CPAssistantFormPanel(form, kKinds[kind - 1].description), mForm(form), mKind(kind)
{
    const ListKind& k = kKinds[kind - 1];
    SetTitle(StepText(k.title, step));
    SetDescription(Text(k.descriptionText));
    if (kind == 1)
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 36, Text(40));
    mList = new CPAssistantFormList(this, 1, 0, 300, 10, 15, k.height, U(k.header));
    mButton = new CPAssistantFormButton(this, 1, 0, 200, 10, 20, 24, Text(k.button));
    ZEBFillSetFileList(kind, *mList, mFiles);
    if (kind == 1) {
        mList->SelectAllLines(false);
        mList->SetSingleSelection(false);
        ZEBUserDevisesSet* devises = form->GetGroup() ? form->GetGroup()->GetDevises() : nullptr;
        for (SInt32 line = 0, n = mList->CountLines(); devises && line < n; ++line) {
            Str255 text = {}, code = {};
            mList->GetLine(line, text);
            ZEBUserCurrencies::CurrencyCodeToText(ZEBUserCurrencies::CurrencyCodeFromText(text), code);
            PString name(code);
            while (name.GetLength() > 0 && name[name.GetLength()] == ' ')
                name.SetLength(UInt8(name.GetLength() - 1));
            if (devises->ExistsNamed(name))
                mList->SelectLine(line, true);
        }
    } else {
        mList->SetSingleSelection(true);
    }
}

void ZEBNewGroupAssistantFormListPanel::Import(const CPFileSpec& file)
{
    ZEBUserPreferences* group = mForm->GetGroup();
    if (!group)
        return;
    std::unique_ptr<CPDataStructure> structure;
    CPResourceSet* set = nullptr;
    switch (mKind) {
    case 1: set = group->GetDevises(); structure = std::make_unique<ZEBDeviseDataStructure>(set); break;
    case 2: set = group->GetCategories(); structure = std::make_unique<ZEBCategorieDataStructure>(set); break;
    default: set = group->GetAffectations(); structure = std::make_unique<ZEBAffectationDataStructure>(set); break;
    }
    if (set)
        ZEBImportSetFile(*set, *structure, file);
}

void ZEBNewGroupAssistantFormListPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mButton) {
        SInt32 line = -1;
        const bool any = mList->GetFirstSelectedLine(line);
        if (mKind == 1) {
            if (any) {
                for (bool more = true; more; more = mList->GetNextSelectedLine(line))
                    if (line >= 0 && size_t(line) < mFiles.size())
                        Import(mFiles[size_t(line)]);
            } else {
                for (const CPFileSpec& file : mFiles)
                    Import(file);
            }
            CPSetCursor(kArrowCursor);
        } else {
            CPPushCursor(kBusyCursor);
            try {
                if (any && line >= 0 && size_t(line) < mFiles.size())
                    Import(mFiles[size_t(line)]);
            } catch (...) {
                CPPopCursor();
                throw;
            }
            CPPopCursor();
        }
        CPNoteFromList(kStrings, kKinds[mKind - 1].confirmation);
    }
    // The button keeps its first state until the list or the button itself changes.
    SInt32 first = -1;
    if (item == mList || item == mButton)
        mButton->SetEnabled(mList->GetFirstSelectedLine(first));
    CPAssistantFormPanel::DataChanged(origin, item, code);
}
