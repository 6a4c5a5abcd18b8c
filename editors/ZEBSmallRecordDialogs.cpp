#include "editors/ZEBSmallRecordDialogs.h"

#include <cmath>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/CPFinance.h"
#include "core/CPServices.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBColorNameChoice.h"
#include "editors/ZEBEditorsSupport.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"

namespace {

enum : SInt16 { kOK = 1, kCancel = 2, kName = 4 };

// The loop with the colour choice taking its hits.
bool RunUntilOK(CPDialog& dialog, ZEBColorNameChoice* color)
{
    if (!color)
        return ZEBRunDialog(dialog);
    return ZEBRunDialog(dialog, [color] { color->Update(); }, [color](SInt16 hit) { return color->HandleHit(hit); });
}

void ShowDialog(CPDialog& dialog, SInt32 position = -1)
{
    dialog.MoveTo(position);
    dialog.Show();
}

void WriteText(CPDialogTextItem& item, StringPtr field, UInt8 maxLength)
{
    PString text;
    item.GetText(text);
    ZEBCopyCut(text, field, maxLength);
}

constexpr OSType kAccountTypes[] = {'CPT2', 'CPT3'};

} // namespace

namespace ZEBEditors {

bool ZEBEditColor(StringPtr name, CPRGBColor& color)
{
    CPDialog dialog(1105, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, name, true, true, 255);
    CPDialogColorSelectorItem selector(dialog, 6, RGBColor{color.red, color.green, color.blue});
    ShowDialog(dialog);
    if (!RunUntilOK(dialog, nullptr))
        return false;
    WriteText(nameItem, name, 255);
    RGBColor chosen{0, 0, 0};
    selector.GetColor(chosen);
    color = {chosen.red, chosen.green, chosen.blue};
    return true;
}

bool ZEBEditPoste(StringPtr name, Poste& record, SInt32* position)
{
    CPDialog dialog(1102, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, name, true, true, 255);
    ZEBColorNameChoice color(dialog, 5, 6, record.colorID, position);
    ShowDialog(dialog);
    if (!RunUntilOK(dialog, &color))
        return false;
    WriteText(nameItem, name, 255);
    record.colorID = color.GetColorID();
    return true;
}

bool ZEBEditAffectation(StringPtr name, Affectation& record, bool thousands, SInt32* position)
{
    CPDialog dialog(1003, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, name, true, true, 255);
    CPDialogNumTextItem objectif(dialog, 6, 0, thousands, false, record.objectif);
    ZEBColorNameChoice color(dialog, 7, 8, record.colorID, position);
    ShowDialog(dialog);
    if (!RunUntilOK(dialog, &color))
        return false;
    WriteText(nameItem, name, 255);
    record.objectif = objectif.GetValue();
    record.colorID = color.GetColorID();
    return true;
}

bool ZEBEditDevise(ZEBUserPreferences* group, StringPtr name, Devise& record)
{
    enum : SInt16 { kSymbol = 7, kMonnaie = 9, kRate = 11, kPer = 12, kBase = 13, kSymbolEcho = 14 };
    ZEBUserDevisesSet* devises = group ? group->GetDevises() : nullptr;
    bool reference = false;
    PString referenceSymbol;
    if (devises && devises->Exists(1)) {
        PString referenceName;
        devises->GetName(1, referenceName);
        reference = CPEqualStringsOptions(referenceName, name, true, true);
        Devise first;
        if (devises->SafeReadRecord(1, first))
            referenceSymbol = PString(first.symbol);
    }
    PString code(name);
    if (CPEqualStringsOptions(code, PString(359, 17), true, true))   // "Nouvelle devise"
        code = PString(359, 16);                                     // "DEV"

    CPDialog dialog(1101, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, code, true, true, 3);
    CPDialogTextItem symbol(dialog, kSymbol, record.symbol, false, 4);
    CPDialogTextItem monnaie(dialog, kMonnaie, record.monnaie, false, 31);
    CPDialogNumTextItem rate(dialog, kRate, 5, false, false, record.taux);
    CPDialogNotNullLongTextItem base(dialog, kBase, SInt32(std::lround(record.base)), false);
    PString per = ZEBListText(443, 12, " ^1 /");
    CPReplacePlaceholders(per, referenceSymbol);
    dialog.SetStaticText(kPer, per);
    ShowDialog(dialog);

    SInt16 previous = 0;
    for (;;) {
        PString text;
        symbol.GetText(text);
        dialog.SetStaticText(kSymbolEcho, text);
        const SInt16 hit = dialog.WaitForAction();
        if (reference && previous == kRate && hit != kRate && std::fabs(rate.GetValue() - 1) > 0.0001) {
            CPBeep();
            rate.SetValue(1);
        }
        if (reference && previous == kBase && hit != kBase && base.GetValue() != 1) {
            CPBeep();
            base.SetValue(1);
        }
        previous = hit;
        if (hit == kOK) {
            if (!dialog.ValidateItems())
                continue;
            break;
        }
        if (dialog.HandleItemHit(hit))
            return false;
    }

    PString typed;
    nameItem.GetText(typed);
    CPCopyPString(typed, name);
    WriteText(monnaie, record.monnaie, 31);
    WriteText(symbol, record.symbol, 4);
    const DeviseCode t = ZEBUserCurrencies::CurrencyCodeFromText(typed);
    const DeviseCode r = group ? group->GetReferenceCurrency() : DeviseCode('EUR ');
    double euroRate = 0;
    if (r == 'EUR ' && CPEuroRate(t, euroRate) && euroRate != 0) {
        record.taux = 1 / euroRate;
        record.base = 1;
    } else if (t == 'EUR ' && CPEuroRate(r, euroRate)) {
        record.taux = euroRate;
        record.base = 1;
    } else if (reference) {
        record.taux = 1;
        record.base = 1;
    } else {
        record.taux = rate.GetValue();
        record.base = base.GetValue();
    }
    return true;
}

bool ZEBEditApplyBudget(ZEBUserPreferences* group, StringPtr formula, SInt32* position)
{
    enum : SInt16 { kFormula = 4, kFunctions = 5, kRealise = 6, kBudgete = 7 };
    CPDialog dialog(1104, nullptr, kOK, kCancel);
    CPDialogTextItem formulaItem(dialog, kFormula, formula, true, true, 255);
    ShowDialog(dialog);
    const bool confirmed = ZEBRunDialog(dialog, {}, [&](SInt16 hit) {
        if (hit == kFunctions) {
            if (group) {
                SInt16 index = 0;
                PString text;
                SInt32 scratch = -1;
                if (CPChooseFunction(nullptr, *group, index, text, position ? *position : scratch, 0, 0))
                    formulaItem.InsertText(text);
            }
            return true;
        }
        if (hit == kRealise || hit == kBudgete) {
            PString text = hit == kRealise ? ZEBListText(350, 64, "Réalisé") : ZEBListText(350, 66, "Budgété");
            text += hit == kRealise ? ZEBListText(443, 13, "()") : ZEBListText(443, 14, "()");
            formulaItem.InsertText(text);
            return true;
        }
        return false;
    });
    if (!confirmed)
        return false;
    WriteText(formulaItem, formula, 255);
    return true;
}

bool ZEBEditUserCompte(ZEBUserPreferences* group, StringPtr name, UserCompte& entry, SInt32* position)
{
    enum : SInt16 { kFile = 3 };
    if (!group)
        return false;
    const PString prompt(353, 82);   // "Veuillez indiquer le compte :"
    CPFileSpec file;
    const bool hasReference = entry.alias != 0 && group->FileReferenceExists(entry.alias);
    if (hasReference) {
        PString where(270, 15);   // "Indiquez où se trouve “^1”"
        CPReplacePlaceholders(where, name);
        if (!group->ResolveFileReference(entry.alias, true, where, kAccountTypes, 2, file))
            return false;
    } else if (!CPChooseOpenFile(prompt, nullptr, kAccountTypes, 2, 0, file))
        return false;

    static constexpr SInt16 kFlags[] = {5, 6, 7, 8, 9, 10, 11, 12};
    Boolean* const fields[] = {&entry.solde,   &entry.tresor, &entry.bilan,      &entry.filters,
                               &entry.titres,  &entry.budget, &entry.echeancier, &entry.save};
    CPDialog dialog(1100, nullptr, kOK, kCancel);
    std::vector<std::unique_ptr<CPDialogCheckBox>> boxes;
    for (size_t i = 0; i < 8; ++i)
        boxes.push_back(std::make_unique<CPDialogCheckBox>(dialog, kFlags[i], bool(*fields[i])));
    auto showTitle = [&] {
        Str255 fileName;
        CPGetFileName(file, fileName, true);
        dialog.SetTitle(fileName);
    };
    showTitle();
    SInt32 scratch = -1;
    SInt32& place = position ? *position : scratch;
    ShowDialog(dialog, place);
    const bool confirmed = ZEBRunDialog(dialog, {}, [&](SInt16 hit) {
        if (hit != kFile)
            return false;
        const OSType type = 'CPT3';
        CPFileSpec other;
        if (CPChooseOpenFile(prompt, nullptr, &type, 1, 0, other)) {
            file = other;
            showTitle();
        }
        return true;
    });
    place = dialog.GetPosition();
    if (!confirmed)
        return false;
    for (size_t i = 0; i < 8; ++i)
        *fields[i] = boxes[i]->GetValue();
    if (hasReference)
        group->UpdateFileReference(entry.alias, file);
    else {
        ResID id = 0;
        if (group->AddFileReference(file, id))
            entry.alias = id;
    }
    CPGetFileName(file, name, true);
    return true;
}

bool ZEBEditBankContact(ZEBCompteBanqueContact& contact)
{
    CPDialog dialog(1208, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, 4, contact.Name, false, 30);
    CPDialogTextItem function(dialog, 6, contact.Function, true, 40);
    CPDialogTextItem phone(dialog, 8, contact.Phone, false, 20);
    ShowDialog(dialog);
    if (!RunUntilOK(dialog, nullptr))
        return false;
    WriteText(nameItem, contact.Name, 30);
    WriteText(function, contact.Function, 40);
    WriteText(phone, contact.Phone, 20);
    return true;
}

} // namespace ZEBEditors
