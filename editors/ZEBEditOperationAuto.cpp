#include "editors/ZEBEditOperationAuto.h"

#include <cmath>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPEvaluateExpression.h"
#include "core/text/CPNumberText.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "dialogs/CPVariablesButtonItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBOpAutoMonthComboItem.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "editors/ZEBVariablesButtonItem.h"
#include "records/Operation.h"

namespace {

enum : SInt16 {
    kOK = 1,
    kCancel = 2,
    kName = 4,
    kTabs = 5,
    kNext = 7,
    kPeriode = 9,
    kPeriodeUnit = 10,
    kFirstMonth = 12,
    kCreateBefore = 24,
    kBefore = 25,
    kBeforeUnit = 26,
    kConvert = 28,
    kHasDateLimit = 29,
    kDateLimit = 30,
    kHasNbrLimit = 31,
    kNumberLimit = 32,
    kNumber = 34,
    kLibelle = 37,
    kDico = 38,
    kDebCred = 39,
    kMontant = 42,
    kFx = 43,
    kMode = 45,
    kVirement = 48,
    kCategorie = 51,
    kMois = 54,
    kAffectation = 57,
    kFictive = 59,
    kPlacement = 61,
    kSousOps = 72,
    kAjouter = 74,
};



} // namespace

SInt32 ZEBTimeUnitEntry(UInt8 unit) { return unit >= 3 && unit <= 7 ? unit - 2 : 3; }

void ZEBAddSousOpPredefinie(ZEBCompte& account)
{
    constexpr SInt16 kSetNames = 359;
    constexpr SInt16 kNewSsOpPredName = 14;   // "Nouvelle sous-opération prédéfinie"
    ResID id = 0;
    Str255 name = {};
    CPGetIndString(kSetNames, kNewSsOpPredName, name);
    SInt16 at = 0;
    account.GetSsOpPreds()->NewRecord(&id, name, &at);
}

void ZEBMarkSousOps(CPResourceSetListItem& list, const CPIdArray& ids)
{
    list.SetMarksMode(true);
    list.SetSingleSelection(false);
    std::vector<ResID> selected;
    for (UInt32 i = 1; i <= ids.GetCount(); ++i)
        selected.push_back(ids.GetItem(i));
    list.SelectRecords(selected);
}

void ZEBGetMarkedSousOps(CPResourceSetListItem& list, CPIdArray& ids)
{
    std::vector<ResID> marked;
    list.GetSelectedRecords(marked);
    ids.RemoveAll();
    for (ResID id : marked)
        ids.AddItem(SInt16(id));
}

void ZEBApplyLoanToSchedule(ZEBCompte& account, const PlacementEmprunt& loan, ZEBScheduleFields& schedule,
                            ZEBDepRecComboItem& debCred, CPDialogTextItem& montant)
{
    schedule.periode.SetValue(1);
    schedule.periodeUnit.SetValue(kTimeMonths - 2);
    schedule.hasNbrLimit.SetValue(true);
    schedule.numberLimit.SetValue(loan.dureeUnit == kTimeYears ? loan.duree * 12 : loan.duree);
    debCred.SetValue(loan.type == kZEBKindRevenusMensuels ? 2 : 1);
    montant.SetText(ZEBScheduleAmountText(account, loan.resultat));
}

ZEBRecordCombos::ZEBRecordCombos(CPDialog& dialog, ZEBCompte& account, SInt32* position, Spec modeSpec,
                                 Spec virementSpec, Spec categorieSpec, Spec affectationSpec)
{
    auto make = [&](Spec spec, SInt16 menu, CPResourceSet* set) -> std::unique_ptr<CPResourceSetComboItem> {
        if (spec.index <= 0 || !set)
            return nullptr;
        return std::make_unique<CPResourceSetComboItem>(dialog, spec.index, SInt16(spec.index + 1), menu, *set,
                                                        spec.id, false, false, true, true, position);
    };
    mode = make(modeSpec, kZEBModesMenu, account.GetModes());
    virement = make(virementSpec, kZEBVirementsMenu, account.GetTargets());
    categorie = make(categorieSpec, kZEBCategoriesMenu, account.GetCategories());
    affectation = make(affectationSpec, kZEBAffectationsMenu, account.GetAffectations());
}

CPResID ZEBRecordCombos::Value(const std::unique_ptr<CPResourceSetComboItem>& combo)
{
    return combo ? CPResID(combo->GetValue()) : 0;
}

void ZEBScheduleFields::UpdateDateLimit()
{
    dateLimit.SetMinDate(hasDateLimit.GetValue() ? next.GetDate() : 0);
    dateLimit.SetNotEmpty(hasDateLimit.GetValue());
}

void ZEBScheduleFields::DateLimitHit()
{
    if (hasDateLimit.GetValue())
        dateLimit.SelectText();
}

namespace {

// The amount's formula as the generation evaluates it: one that cannot be read (an
// operator without its operand, a parenthesis, a name) is refused here with where it is
// wrong, its characters selected. Faults that depend on the values of the day (a
// division by zero, refused arguments) are the generation's to tell.
bool AmountFormulaReads(ZEBCompte& account, const OperationAuto& record, CPDialogTextItem& montant)
{
    PString text;
    montant.GetText(text);
    Operation dummy;
    Operation::InitForCompte(dummy, account, false);
    ZEBOperationFunctions operationFunctions(account, dummy);
    ZEBOpAutoFunctions functions(account, record);
    functions.SetNext(&operationFunctions);
    double value = 0;
    SInt16 code = 0, position = 0, length = 0;
    if (CPEvaluateExpression(text, &functions, value, code, position, length) || code == kCPEvalCalculationError ||
        code == kCPEvalBadArguments)
        return true;
    montant.SelectText();
    montant.SetSelection(SInt16(position - 1), SInt16(position - 1 + length));
    PString message(443, 8);   // "Erreur dans formule !"
    message += PString::FromUTF8(" \u00AB ");
    message += text;
    message += PString::FromUTF8(" \u00BB ");
    message += CPEvaluationErrorText(text, code, position, length);
    CPAlert(message);
    return false;
}

} // namespace

PString ZEBScheduleAmountText(ZEBCompte& account, double amount)
{
    ZEBCompteGroup* group = account.GetGroup();
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    const bool grouping = group ? group->GetThousandsSeparator() : true;
    return CPNumberToString(decimals, grouping, std::isfinite(amount) ? amount : 0.0);
}

bool ZEBEditors::ZEBEditOperationAuto(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps,
                                bool& hasLoan, PlacementEmprunt& loan)
{
    if (!account || !name)
        return false;
    // The run's copies: the loan, its flag, and a dummy operation for the providers.
    PlacementEmprunt loanCopy = loan;
    bool loanFlag = hasLoan;
    OperationAuto current = record;
    Operation dummy;
    Operation::InitForCompte(dummy, *account, false);
    ZEBOperationVariables operationVariables(*account, dummy);
    ZEBOpAutoVariables autoVariables(&operationVariables, current);
    ZEBDicoVariables dico(*account, &autoVariables);
    ZEBOpAutoFunctions functions(*account, current);

    SInt32 position = -1;
    PString dicoName;
    CPDialog d(kZEBOperationAutoDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(d, kName, PString(name), true, true, 255);
    CPDialogTabItem tabs(d, kTabs);
    ZEBScheduleFields schedule(d, kNext, kHasDateLimit, record);
    CPDialogCheckBox createBefore(d, kCreateBefore, record.createBefore);
    CPDialogMinMaxLongTextItem before(d, kBefore, record.before, 1, 32000, false);
    CPDialogPopUpItem beforeUnit(d, kBeforeUnit, kZEBTimeUnitsMenu, ZEBTimeUnitEntry(record.beforeUnit));
    CPDialogCheckBox convert(d, kConvert, !record.doNotConvert);
    CPDialogMinMaxLongTextItem number(d, kNumber, record.number, 0, 32000, false);
    CPDialogTextItem libelle(d, kLibelle, PString(record.libelle), false, false, 255);
    ZEBVariablesButtonItem dicoButton(d, kDico, kLibelle, dico, *account->GetDico(), dicoName, position);
    ZEBDepRecComboItem debCred(d, kDebCred, kDebCred + 1, kZEBSideMenu, record.debCred + 1, &position);
    CPDialogTextItem montant(d, kMontant, PString(record.montant), false, true, 255);
    CPFunctionButtonItem fx(d, kFx, kMontant, functions, position);
    ZEBOpAutoMonthComboItem mois(d, kMois, kMois + 1, ZEBMonthCode(record.mois), &position);
    ZEBRecordCombos combos(d, *account, &position, {kMode, record.mode}, {kVirement, record.virement},
                           {kCategorie, record.categorie}, {kAffectation, record.affectation});
    CPDialogCheckBox fictive(d, kFictive, record.fictive);
    CPResourceSetListItem list(d, *account->GetSsOpPreds(), false, nullptr, kSousOps);
    ZEBMarkSousOps(list, sousOps);

    tabs.SetTabItems(1, 6, 35);
    tabs.SetTabItems(2, 36, 60);
    tabs.SetTabItems(3, 72, 73);
    tabs.SelectTab(1);
    tabs.RemoveTab(3);   // "Pro": never filled here
    d.Show();

    for (;;) {
        schedule.UpdateDateLimit();
        d.EnableControl(kConvert, createBefore.GetValue());
        const SInt16 tab = tabs.GetSelectedTab();
        d.SetItemVisible(kPlacement, tab == 2);
        d.SetItemVisible(kAjouter, tab == 3);

        const SInt16 item = d.WaitForAction();
        switch (item) {
        case kOK: {
            if (!d.ValidateItemRange(6, 34)) {
                tabs.SelectTab(1);
                break;
            }
            if (!d.ValidateItemRange(36, 59)) {
                tabs.SelectTab(2);
                break;
            }
            if (!d.ValidateItemRange(kName, kName)) {
                tabs.SelectTab(1);
                break;
            }
            if (!fictive.GetValue() && !AmountFormulaReads(*account, current, montant)) {
                tabs.SelectTab(2);
                break;
            }
            OperationAuto out = record;
            schedule.Write(out);
            out.createBefore = createBefore.GetValue();
            out.before = SInt16(before.GetValue());
            out.beforeUnit = TimeUnit(beforeUnit.GetValue() + 2);
            out.doNotConvert = !convert.GetValue();
            out.number = SInt16(number.GetValue());
            PString text;
            libelle.GetText(text);
            text.CopyTo(out.libelle);
            out.debCred = MontantType(debCred.GetValue() - 1);
            montant.GetText(text);
            text.CopyTo(out.montant);
            out.mode = ZEBRecordCombos::Value(combos.mode);
            out.virement = ZEBRecordCombos::Value(combos.virement);
            out.categorie = ZEBRecordCombos::Value(combos.categorie);
            out.mois = OpAutoMonth(SInt16(mois.GetValue()));
            out.affectation = ZEBRecordCombos::Value(combos.affectation);
            out.fictive = fictive.GetValue();
            nameItem.GetText(text);
            text.CopyTo(name);
            record = out;
            ZEBGetMarkedSousOps(list, sousOps);
            if (loanFlag) {
                hasLoan = true;
                loan = loanCopy;
            }
            return true;
        }
        case kTabs:
            d.HandleItemHit(item);
            switch (tabs.GetSelectedTab()) {
            case 1: schedule.next.SelectText(); break;
            case 2: libelle.SelectText(); break;
            default: nameItem.SelectText(); break;
            }
            break;
        case kCreateBefore:
            d.HandleItemHit(item);
            if (createBefore.GetValue())
                before.SelectText();
            break;
        case kHasDateLimit:
            d.HandleItemHit(item);
            schedule.DateLimitHit();
            break;
        case kDico:
            libelle.GetSelectedText(dicoName);
            d.HandleItemHit(item);
            break;
        case kPlacement:
            if (ZEBEditPlacementEmprunt(loanCopy, false)) {
                ZEBApplyLoanToSchedule(*account, loanCopy, schedule, debCred, montant);
                loanFlag = true;
            }
            break;
        case kAjouter:
            ZEBAddSousOpPredefinie(*account);
            break;
        default:
            if (d.HandleItemHit(item))
                return false;
            if (item == kCancel)
                return false;
            break;
        }
    }
}
