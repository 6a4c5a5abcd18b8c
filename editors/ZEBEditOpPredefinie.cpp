// The predefined operation (1206) and predefined sub-operation (1207) dialogs.
#include <memory>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPDate.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "dialogs/CPVariablesButtonItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBEditOperationAuto.h"
#include "editors/ZEBOpAutoMonthComboItem.h"
#include "editors/ZEBVariablesButtonItem.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

namespace {

constexpr SInt16 kPredStatusMenu = 21;

namespace pred {
enum : SInt16 {
    kOK = 1, kCancel = 2, kName = 4, kTabs = 5, kLibelle = 7, kDico = 8, kHasDate = 9, kDate = 10, kDateRect = 11,
    kDebCred = 12, kStatus = 15, kHasMontant = 17, kMontant = 18, kZero = 19, kMontantRect = 20, kFx = 21,
    kMode = 23, kVirement = 26, kCategorie = 29, kMois = 32, kAffectation = 35, kFictive = 37, kSousOps = 49,
    kAjouter = 51,
};
} // namespace pred

namespace sous {
enum : SInt16 {
    kOK = 1, kCancel = 2, kName = 4, kTabs = 5, kLibelle = 7, kDico = 8, kHasType = 9, kDebCred = 10, kTypeRect = 12,
    kMois = 14, kHasMontant = 16, kMontant = 17, kMontantRect = 18, kFx = 19, kHasCategorie = 20,
    kCategorieText = 21, kCategorie = 22, kHasAffectation = 24, kAffectationText = 25, kAffectation = 26,
};
} // namespace sous

} // namespace

bool ZEBEditors::ZEBEditOpPredefinie(ZEBCompte* account, StringPtr name, OpPredefinie& record, CPIdArray& sousOps)
{
    using namespace pred;
    if (!account || !name)
        return false;
    Operation dummy;
    Operation::InitForCompte(dummy, *account, false);
    ZEBOperationVariables operationVariables(*account, dummy);
    ZEBDicoVariables dico(*account, &operationVariables);
    ZEBOperationFunctions functions(*account, dummy);

    SInt32 position = -1;
    PString dicoName;
    CPDialog d(kZEBOpPredefinieDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(d, kName, PString(name), true, true, 255);
    CPDialogTabItem tabs(d, kTabs);
    CPDialogTextItem libelle(d, kLibelle, PString(record.libelle), false, false, 255);
    ZEBVariablesButtonItem dicoButton(d, kDico, kLibelle, dico, *account->GetDico(), dicoName, position);
    CPDialogCheckBox hasDate(d, kHasDate, !record.askForDate);
    CPDialogDateTextItem date(d, kDate, record.date, false);
    CPDialogRectItem dateRect(d, kDateRect, true);
    ZEBDepRecComboItem debCred(d, kDebCred, kDebCred + 1, kZEBSideMenu, record.debCred + 1, &position);
    ZEBOpStatusComboItem status(d, kStatus, kStatus + 1, kPredStatusMenu, record.status + 1, &position);
    CPDialogCheckBox hasMontant(d, kHasMontant, !record.askForMontant);
    CPDialogTextItem montant(d, kMontant, PString(record.montant), false, false, 255);
    CPDialogRectItem montantRect(d, kMontantRect, true);
    CPFunctionButtonItem fx(d, kFx, kMontant, functions, position);
    ZEBOpPredMonthComboItem mois(d, kMois, kMois + 1, ZEBMonthCode(record.mois), &position);
    ZEBRecordCombos combos(d, *account, &position, {kMode, record.mode}, {kVirement, record.virement},
                           {kCategorie, record.categorie}, {kAffectation, record.affectation});
    CPDialogCheckBox fictive(d, kFictive, record.fictive);
    CPResourceSetListItem list(d, *account->GetSsOpPreds(), false, nullptr, kSousOps);
    ZEBMarkSousOps(list, sousOps);
    dateRect.CopyRectFrom(date);
    montantRect.CopyRectFrom(montant);
    tabs.SetTabItems(1, 6, 38);
    tabs.SetTabItems(2, 39, 48);
    tabs.SetTabItems(3, 49, 50);
    tabs.SelectTab(1);
    tabs.RemoveTab(2);   // "Pro": never filled here
    d.Show();

    for (;;) {
        const bool first = tabs.GetSelectedTab() == 1;
        const bool D = hasDate.GetValue(), M = hasMontant.GetValue(), N = fictive.GetValue();
        d.SetItemVisible(kDate, first && D);
        d.SetItemVisible(kDateRect, first && !D);
        date.SetNotEmpty(D);
        d.SetItemVisible(kMontant, first && M && !N);
        d.SetItemVisible(kZero, first && M && N);
        d.SetItemVisible(kMontantRect, first && !M);
        montant.SetNotEmpty(M && !N);
        d.EnableControl(kFictive, M);
        d.EnableControl(kFx, M);
        d.SetItemVisible(kAjouter, tabs.GetSelectedTab() == 2);

        const SInt16 item = d.WaitForAction();
        switch (item) {
        case kOK: {
            if (!d.ValidateItemRange(6, 37) || !d.ValidateItemRange(kName, kName)) {
                tabs.SelectTab(1);
                break;
            }
            OpPredefinie out = record;
            PString text;
            nameItem.GetText(text);
            text.CopyTo(name);
            libelle.GetText(text);
            text.CopyTo(out.libelle);
            out.debCred = MontantType(debCred.GetValue() - 1);
            out.askForMontant = !M;
            montant.GetText(text);
            if (N)
                text = ZEBScheduleAmountText(*account, 0);
            text.CopyTo(out.montant);
            out.fictive = N;
            out.askForDate = !D;
            out.date = date.GetDate();
            out.status = OpStatus(status.GetValue() - 1);
            out.mode = ZEBRecordCombos::Value(combos.mode);
            out.virement = ZEBRecordCombos::Value(combos.virement);
            out.categorie = ZEBRecordCombos::Value(combos.categorie);
            out.affectation = ZEBRecordCombos::Value(combos.affectation);
            out.mois = OpPredMonth(SInt16(mois.GetValue()));
            record = out;
            ZEBGetMarkedSousOps(list, sousOps);
            return true;
        }
        case kTabs:
            d.HandleItemHit(item);
            if (tabs.GetSelectedTab() == 1)
                libelle.SelectText();
            else
                nameItem.SelectText();
            break;
        case kDico:
            libelle.GetSelectedText(dicoName);
            d.HandleItemHit(item);
            break;
        case kAjouter:
            ZEBAddSousOpPredefinie(*account);
            break;
        default:
            if (d.HandleItemHit(item) || item == kCancel)
                return false;
            break;
        }
    }
}

bool ZEBEditors::ZEBEditSousOpPredefinie(ZEBCompte* account, StringPtr name, SousOpPredefinie& record)
{
    using namespace sous;
    if (!account || !name)
        return false;
    Operation dummy;
    Operation::InitForCompte(dummy, *account, false);
    SousOperation dummySous;
    SousOperation::Init(dummySous);
    ZEBOperationVariables operationVariables(*account, dummy);
    ZEBSsOperationVariables sousVariables(&operationVariables, dummy, dummySous);
    ZEBDicoVariables dico(*account, &sousVariables);
    ZEBOperationFunctions operationFunctions(*account, dummy);
    ZEBSsOperationFunctions functions(&operationFunctions, dummy, dummySous, 0);

    SInt32 position = -1;
    PString dicoName;
    const bool hasType = record.debCred != kMontantTypeOfOperation;
    CPDialog d(kZEBSousOpPredefinieDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(d, kName, PString(name), true, true, 255);
    CPDialogTabItem tabs(d, kTabs);
    CPDialogTextItem libelle(d, kLibelle, PString(record.libelle), false, false, 255);
    ZEBVariablesButtonItem dicoButton(d, kDico, kLibelle, dico, *account->GetDico(), dicoName, position);
    CPDialogCheckBox typeBox(d, kHasType, hasType);
    ZEBDepRecComboItem debCred(d, kDebCred, kDebCred + 1, kZEBSideMenu, hasType ? record.debCred + 1 : 1,
                               &position);
    CPDialogRectItem typeRect(d, kTypeRect, true);
    ZEBSsOpPredMonthComboItem mois(d, kMois, kMois + 1, ZEBMonthCode(record.mois), &position);
    CPDialogCheckBox montantBox(d, kHasMontant, !record.askForMontant);
    CPDialogTextItem montant(d, kMontant, PString(record.montant), false, false, 255);
    CPDialogRectItem montantRect(d, kMontantRect, true);
    CPFunctionButtonItem fx(d, kFx, kMontant, functions, position);
    CPDialogCheckBox categorieBox(d, kHasCategorie, !record.opCategorie);
    CPResourceSetComboItem categorie(d, kCategorie, kCategorie + 1, kZEBCategoriesMenu, *account->GetCategories(),
                                     record.categorie, false, false, true, true, &position);
    CPDialogCheckBox affectationBox(d, kHasAffectation, !record.opAffectation);
    CPResourceSetComboItem affectation(d, kAffectation, kAffectation + 1, kZEBAffectationsMenu,
                                       *account->GetAffectations(), record.affectation, false, false, true, true,
                                       &position);
    tabs.SetTabItems(1, 6, 28);
    tabs.SetTabItems(2, 29, 41);
    tabs.SelectTab(1);
    tabs.SetTabLabel(2, PString());   // its items are never filled
    d.Show();

    for (;;) {
        if (tabs.GetSelectedTab() == 1) {
            d.SetItemVisible(kDebCred, typeBox.GetValue());
            d.SetItemVisible(kTypeRect, !typeBox.GetValue());
            d.SetItemVisible(kCategorie, categorieBox.GetValue());
            d.SetItemVisible(kCategorieText, !categorieBox.GetValue());
            d.SetItemVisible(kAffectation, affectationBox.GetValue());
            d.SetItemVisible(kAffectationText, !affectationBox.GetValue());
            d.SetItemVisible(kMontant, montantBox.GetValue());
            d.SetItemVisible(kMontantRect, !montantBox.GetValue());
            d.EnableControl(kFx, montantBox.GetValue());
        }
        const SInt16 item = d.WaitForAction();
        switch (item) {
        case kOK: {
            if (!d.ValidateItems())
                break;
            SousOpPredefinie out = record;
            PString text;
            nameItem.GetText(text);
            text.CopyTo(name);
            libelle.GetText(text);
            text.CopyTo(out.libelle);
            montant.GetText(text);
            text.CopyTo(out.montant);
            out.debCred = typeBox.GetValue() ? MontantType(debCred.GetValue() - 1) : kMontantTypeOfOperation;
            out.askForMontant = !montantBox.GetValue();
            out.opCategorie = !categorieBox.GetValue();
            out.categorie = CPResID(categorie.GetValue());
            out.opAffectation = !affectationBox.GetValue();
            out.affectation = CPResID(affectation.GetValue());
            out.mois = SsOpPredMonth(SInt16(mois.GetValue()));
            record = out;
            return true;
        }
        case kTabs:
            d.HandleItemHit(item);
            if (tabs.GetSelectedTab() == 1)
                libelle.SelectText();
            break;
        case kDico:
            libelle.GetSelectedText(dicoName);
            d.HandleItemHit(item);
            break;
        case kCategorieText:
            categorieBox.SetValue(!categorieBox.GetValue());
            break;
        case kAffectationText:
            affectationBox.SetValue(!affectationBox.GetValue());
            break;
        default:
            if (d.HandleItemHit(item) || item == kCancel)
                return false;
            break;
        }
    }
}
