#include "editors/ZEBEditOperationAuto.h"

#include <cmath>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPDate.h"
#include "core/CPNumberText.h"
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

void ZEBApplyLoanToSchedule(ZEBCompte& account, const PlacementEmprunt& loan, ZEBScheduleItems& items)
{
    items.periode.SetValue(1);
    items.periodeUnit.SetValue(kTimeMonths - 2);
    items.hasNbrLimit.SetValue(true);
    items.numberLimit.SetValue(loan.dureeUnit == kTimeYears ? loan.duree * 12 : loan.duree);
    items.debCred.SetValue(loan.type == kZEBKindRevenusMensuels ? 2 : 1);
    items.montant.SetText(ZEBScheduleAmountText(account, loan.resultat));
}

PString ZEBScheduleAmountText(ZEBCompte& account, double amount)
{
    ZEBCompteGroup* group = account.GetGroup();
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    const bool grouping = group ? group->GetThousandsSeparator() : true;
    return CPNumberToString(decimals, grouping, std::isfinite(amount) ? amount : 0.0);
}

bool ZEBEditOperationAutoDialog(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps,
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
    CPDialogDateTextItem next(d, kNext, record.next, false);
    CPDialogMinMaxLongTextItem periode(d, kPeriode, record.periode, 1, 32000, false);
    CPDialogPopUpItem periodeUnit(d, kPeriodeUnit, kZEBTimeUnitsMenu, ZEBTimeUnitEntry(record.periodeUnit));
    std::vector<std::unique_ptr<CPDialogCheckBox>> months;
    for (SInt16 m = 1; m <= 12; ++m)
        months.push_back(std::make_unique<CPDialogCheckBox>(d, SInt16(kFirstMonth + m - 1),
                                                            IsMonthInFilter(record, m)));
    CPDialogCheckBox createBefore(d, kCreateBefore, record.createBefore);
    CPDialogMinMaxLongTextItem before(d, kBefore, record.before, 1, 32000, false);
    CPDialogPopUpItem beforeUnit(d, kBeforeUnit, kZEBTimeUnitsMenu, ZEBTimeUnitEntry(record.beforeUnit));
    CPDialogCheckBox convert(d, kConvert, !record.doNotConvert);
    CPDialogCheckBox hasDateLimit(d, kHasDateLimit, record.hasDateLimit);
    CPDialogDateTextItem dateLimit(d, kDateLimit, record.dateLimit, false);
    CPDialogCheckBox hasNbrLimit(d, kHasNbrLimit, record.hasNbrLimit);
    CPDialogMinMaxLongTextItem numberLimit(d, kNumberLimit, record.numberLimit, 0, 32000, false);
    CPDialogMinMaxLongTextItem number(d, kNumber, record.number, 0, 32000, false);
    CPDialogTextItem libelle(d, kLibelle, PString(record.libelle), false, false, 255);
    ZEBVariablesButtonItem dicoButton(d, kDico, kLibelle, dico, *account->GetDico(), dicoName, position);
    ZEBDepRecComboItem debCred(d, kDebCred, kDebCred + 1, kZEBSideMenu, record.debCred + 1, &position);
    CPDialogTextItem montant(d, kMontant, PString(record.montant), false, true, 255);
    CPFunctionButtonItem fx(d, kFx, kMontant, functions, position);
    CPResourceSetComboItem mode(d, kMode, kMode + 1, kZEBModesMenu, *account->GetModes(), record.mode, false, false,
                                true, true, &position);
    CPResourceSetComboItem virement(d, kVirement, kVirement + 1, kZEBVirementsMenu, *account->GetTargets(),
                                    record.virement, false, false, true, true, &position);
    CPResourceSetComboItem categorie(d, kCategorie, kCategorie + 1, kZEBCategoriesMenu, *account->GetCategories(),
                                     record.categorie, false, false, true, true, &position);
    ZEBOpAutoMonthComboItem mois(d, kMois, kMois + 1, ZEBMonthCode(record.mois), &position);
    CPResourceSetComboItem affectation(d, kAffectation, kAffectation + 1, kZEBAffectationsMenu,
                                       *account->GetAffectations(), record.affectation, false, false, true, true,
                                       &position);
    CPDialogCheckBox fictive(d, kFictive, record.fictive);
    CPResourceSetListItem list(d, *account->GetSsOpPreds(), false, nullptr, kSousOps);
    ZEBMarkSousOps(list, sousOps);
    ZEBScheduleItems schedule{periode, periodeUnit, hasNbrLimit, numberLimit, debCred, montant};

    tabs.SetTabItems(1, 6, 35);
    tabs.SetTabItems(2, 36, 60);
    tabs.SetTabItems(3, 72, 73);
    tabs.SelectTab(1);
    tabs.RemoveTab(3);   // "Pro": never filled here
    d.Show();

    for (;;) {
        dateLimit.SetMinDate(hasDateLimit.GetValue() ? next.GetDate() : 0);
        dateLimit.SetNotEmpty(hasDateLimit.GetValue());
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
            OperationAuto out = record;
            out.next = next.GetDate();
            out.nextDay = out.next ? CPGetDay(out.next) : 0;
            out.periode = SInt16(periode.GetValue());
            out.periodeUnit = TimeUnit(periodeUnit.GetValue() + 2);
            for (SInt16 m = 1; m <= 12; ++m)
                SetMonthInFilter(out, m, months[size_t(m - 1)]->GetValue());
            out.createBefore = createBefore.GetValue();
            out.before = SInt16(before.GetValue());
            out.beforeUnit = TimeUnit(beforeUnit.GetValue() + 2);
            out.doNotConvert = !convert.GetValue();
            out.hasDateLimit = hasDateLimit.GetValue();
            out.dateLimit = dateLimit.GetDate();
            out.hasNbrLimit = hasNbrLimit.GetValue();
            out.numberLimit = SInt16(numberLimit.GetValue());
            out.number = SInt16(number.GetValue());
            PString text;
            libelle.GetText(text);
            text.CopyTo(out.libelle);
            out.debCred = MontantType(debCred.GetValue() - 1);
            montant.GetText(text);
            text.CopyTo(out.montant);
            out.mode = CPResID(mode.GetValue());
            out.virement = CPResID(virement.GetValue());
            out.categorie = CPResID(categorie.GetValue());
            out.mois = OpAutoMonth(SInt16(mois.GetValue()));
            out.affectation = CPResID(affectation.GetValue());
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
            case 1: next.SelectText(); break;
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
            if (hasDateLimit.GetValue())
                dateLimit.SelectText();
            break;
        case kDico:
            libelle.GetSelectedText(dicoName);
            d.HandleItemHit(item);
            break;
        case kPlacement:
            if (ZEBEditPlacementEmprunt(loanCopy, false)) {
                ZEBApplyLoanToSchedule(*account, loanCopy, schedule);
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
