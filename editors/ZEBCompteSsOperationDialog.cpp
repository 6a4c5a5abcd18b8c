#include "editors/ZEBCompteSsOperationDialog.h"

#include <cmath>

#include "account/ZEBCompte.h"
#include "account/ZEBOperationFunctions.h"
#include "account/ZEBOperationVariables.h"
#include "core/CPAlerts.h"
#include "core/CPEvaluateExpression.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "core/text/CPVariablesProvider.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBEntryAmounts.h"
#include "editors/ZEBEntryChoosers.h"
#include "editors/ZEBOpLibelleTextItem.h"
#include "editors/ZEBVariablesButtonItem.h"
#include "records/SousOpPredefinie.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteListPrefs.h"

namespace {

constexpr SInt32 kSousOperationDialog = 1202;
enum : SInt16 {
    kOK = 1,
    kCancel = 2,
    kPredefinedButton = 3,
    kLabel = 5,
    kDico = 6,
    kSide = 8,
    kSideArrow = 9,
    kAmount = 11,
    kComplement = 12,
    kCategory = 22,
    kCategoryArrow = 23,
    kMonth = 25,
    kMonthArrow = 26,
    kAffectation = 28,
    kAffectationArrow = 29,
    kPredefinedPopUp = 36,
};

void CopyLabel(const PString& text, Libelle& out)
{
    PString cut = text;
    if (cut.GetLength() > 99)
        cut.SetLength(99);
    std::memcpy(out, cut.Data(), size_t(cut.GetLength()) + 1);
}

CPMonth MonthAround(UInt16 code, CPMonth parent)
{
    if (code >= 0xFFFD || (code >= 1 && code <= 12))
        return ZEBCompteDefaultValues::ResolveMonth(code == 0xFFFD ? kDefaultMonthPrevious : code, parent);
    return parent;
}

} // namespace

ZEBCompteSsOperationDialog::ZEBCompteSsOperationDialog(ZEBCompteGroup* group, ZEBCompte& account, SInt32* position)
    : mGroup(group), mAccount(account), mPosition(position ? position : &mOwnPosition)
{
    mDialog = std::make_unique<CPDialog>(kSousOperationDialog, nullptr, kOK, kCancel);
    mLabel = std::make_unique<ZEBSsOpLibelleTextItem>(*this, *mDialog, kLabel, PString(), true, 99, account);
    mSide = std::make_unique<ZEBDepRecComboItem>(*mDialog, kSide, kSideArrow, kZEBSideMenu, 1, mPosition);
    mAmount = std::make_unique<CPDialogTextItem>(*mDialog, kAmount, PString(), false, 255);
    mCategory = std::make_unique<CPResourceSetComboItem>(*mDialog, kCategory, kCategoryArrow, 16,
                                                         *static_cast<CPResourceSet*>(account.GetCategories()), 0,
                                                         true, true, true, false, mPosition);
    mMonth = std::make_unique<CPMonthsComboItem>(*mDialog, kMonth, kMonthArrow, 14, 1, mPosition);
    mAffectation = std::make_unique<CPResourceSetComboItem>(
        *mDialog, kAffectation, kAffectationArrow, 70, *static_cast<CPResourceSet*>(account.GetAffectations()), 0,
        true, true, true, false, mPosition);
    mPredefined = std::make_unique<CPResourceSetPopUpItem>(
        *mDialog, kPredefinedPopUp, *static_cast<CPResourceSet*>(account.GetSsOpPreds()), 27, 0, false, false,
        false, false, false);
}

ZEBCompteSsOperationDialog::~ZEBCompteSsOperationDialog()
{
    mPredefined.reset();
    mAffectation.reset();
    mMonth.reset();
    mCategory.reset();
    mAmount.reset();
    mSide.reset();
    mLabel.reset();
    mDialog.reset();
}

void ZEBCompteSsOperationDialog::SwitchCompletionOff() { mLabel->SetCompletion(false, false); }

void ZEBCompteSsOperationDialog::SetSousOperation(const Operation& parent, const SousOperation& sop,
                                                  bool fromCompletion)
{
    mAbsAmount = std::fabs(sop.montant);
    mTva = sop.tva;
    SInt16 side;
    if (sop.montant > 0)
        side = 1;
    else if (sop.montant < 0)
        side = 0;
    else
        side = (parent.montant > 0 || (parent.isATitre && parent.montant >= 0)) ? 1 : 0;
    PString amount;
    if (sop.deviseOrigine == 0 ||
        !ZEBEntryFormatWithCurrency(mGroup, sop.deviseOrigine, std::fabs(sop.montantOrigine), amount))
        amount = ZEBEntryAmountText(mGroup, std::fabs(sop.montant));
    mAmount->SetText(amount);
    mLabel->SetText(sop.libelle);
    mSide->SetSide(side);
    mCategory->SetValue(sop.categorie);
    mAffectation->SetValue(sop.affectation);
    if (!fromCompletion) {
        mMonth->SetValue(sop.mois >= 1 && sop.mois <= 12 ? sop.mois : 1);
        mLabel->SelectText();
    }
}

bool ZEBCompteSsOperationDialog::ApplySousOpPredefinie(const Operation& parent, const SousOpPredefinie& record)
{
    PString amount(record.montant);
    if (record.askForMontant) {
        amount = PString();
        if (!CPAskTextFromList(353, 4, amount) || amount.IsEmpty()) {
            CPBeep();
            return false;
        }
    }
    SInt16 side;
    if (record.debCred <= 1)
        side = SInt16(record.debCred);
    else
        side = parent.montant > 0 ? 1 : 0;
    mAmount->SetText(amount);
    mSide->SetSide(side);
    mMonth->SetValue(MonthAround(record.mois, parent.mois >= 1 && parent.mois <= 12 ? parent.mois : 1));
    mCategory->SetValue(record.opCategorie ? parent.categorie : record.categorie);
    mAffectation->SetValue(record.opAffectation ? parent.affectation : record.affectation);
    mTva = record.tva;
    PString label(record.libelle);
    ZEBCompteVariables variables(mAccount);
    CPExpandVariables(label.Data(), true, &variables);
    mLabel->SetText(label);
    mLabel->SelectText();
    return true;
}

bool ZEBChooseSousOpPredefinie(ZEBCompte& account, ResID& outId, SInt32& position)
{
    return ZEBChooseEntryRecord(account.GetSsOpPreds(), outId, position);
}

bool ZEBCompteSsOperationDialog::Run(ZEBEntryMode mode, const Operation& op, SousOperation& sop,
                                     CPResID predefinedId)
{
    const bool isNew = mode != ZEBEntryMode::kModify;
    const bool duplicate = mode == ZEBEntryMode::kDuplicate;
    CPDialog& dialog = *mDialog;
    ZEBCompteListPrefs prefs;
    mAccount.GetListPrefs(prefs);

    // Providers of this run: the formulas see the parent and this sub-operation.
    SousOperation current = sop;
    ZEBOperationFunctions opFunctions(mAccount, op);
    ZEBSsOperationFunctions functions(&opFunctions, op, current, isNew ? 0.0 : double(sop.montant));
    ZEBOperationVariables opVariables(mAccount, op);
    ZEBSsOperationVariables variables(&opVariables, op, current);
    ZEBDicoVariables dico(mAccount, &variables);
    PString dicoName;
    ZEBVariablesButtonItem dicoButton(dialog, kDico, kLabel, dico,
                                      *static_cast<CPResourceSet*>(mAccount.GetDico()), dicoName, *mPosition);

    double remainder = double(op.montant) - double(op.montantSousOp);
    if (!isNew)
        remainder += double(sop.montant);

    dialog.SetTitle(PString(443, duplicate ? 6 : isNew ? 5 : 7));

    // The Tiers/Affaire rows and the VAT row close up (distances are zero once done).
    SInt16 dv = dialog.GetItemVDistance(28, 34);
    if (dv > 0) {
        dialog.MoveItemRangeBy(30, 36, 0, SInt16(-dv));
        dialog.MoveItemRangeBy(1, 3, 0, SInt16(-dv));
        dialog.ResizeBy(0, SInt16(-dv));
    }
    dialog.SetItemRangeVisible(30, 35, false);
    dv = dialog.GetItemVDistance(8, 14);
    if (dv > 0) {
        dialog.MoveItemRangeBy(13, 36, 0, SInt16(-dv));
        dialog.MoveItemRangeBy(1, 3, 0, SInt16(-dv));
        dialog.ResizeBy(0, SInt16(-dv));
    }
    dialog.SetItemRangeVisible(13, 19, false);

    if (op.isATitre) {
        sop.tva = 0;
        sop.montantTva = 0;
    }
    SetSousOperation(op, sop, false);
    dialog.Show();
    const bool completion = prefs.saisieRapide && isNew && sop.libelle[0] == 0;
    mLabel->SetCompletion(completion, false);
    mLabel->SetSaved(op, sop);
    const SInt16 complementSide = remainder >= 0 ? 1 : 0;
    remainder = std::fabs(remainder);

    CPResID pending = predefinedId;
    SInt16 previous = 0;
    for (;;) {
        const SInt16 item = pending != 0 ? SInt16(kPredefinedButton) : dialog.WaitForAction();
        if (previous == kLabel && item != kLabel)
            SwitchCompletionOff();
        previous = item;
        switch (item) {
        case kOK: {
            if (!dialog.ValidateItems())
                break;
            const SInt16 side = mSide->GetSide();
            PString text;
            mAmount->GetText(text);
            double amount = 0;
            SInt16 code = 0, position = 0, length = 0;
            if (!CPEvaluateExpression(text, &functions, amount, code, position, length)) {
                mAmount->SelectText();
                mAmount->SetSelection(SInt16(position - 1), SInt16(position - 1 + length));
                PString message = PString(443, 8);   // "Erreur dans formule !"
                message += PString::FromUTF8(" \u00AB ");
                message += text;
                message += PString::FromUTF8(" \u00BB ");
                message += CPEvaluationErrorText(text, code, position, length);
                CPAlert(message);
                break;
            }
            double origin = 0;
            DeviseCode currency = 0;
            ZEBEntryParseAmountText(mGroup, text, origin, currency);
            if (currency != 0 && currency == mAccount.GetCurrency())
                amount = origin;
            if (side == 0) {
                amount = -amount;
                origin = -origin;
            }
            const SInt16 decimals = ZEBEntryDecimals(mGroup);
            sop.montant = CPRoundToDecimals(decimals, amount);
            sop.montantOrigine = CPRoundToDecimals(decimals, origin);
            sop.deviseOrigine = currency;
            sop.montantTva = 0;
            sop.tva = mTva;
            sop.categorie = CPResID(mCategory->GetValue());
            sop.mois = CPMonth(mMonth->GetValue());
            sop.affectation = CPResID(mAffectation->GetValue());
            current = sop;
            PString label;
            mLabel->GetText(label);
            CPExpandVariables(label.Data(), true, &variables);
            CopyLabel(label, sop.libelle);
            return true;
        }
        case kPredefinedButton: {
            ResID id = pending;
            pending = 0;
            if (id == 0 && !ZEBChooseSousOpPredefinie(mAccount, id, *mPosition))
                break;
            SousOpPredefinie record;
            CPResourceSet* set = static_cast<CPResourceSet*>(mAccount.GetSsOpPreds());
            if (set && set->SafeRead(id, &record, sizeof(record)))
                ApplySousOpPredefinie(op, record);
            SwitchCompletionOff();
            mLabel->SetSaved(op, sop);
            break;
        }
        case kPredefinedPopUp: {
            if (mPredefined->GetEntries().RecordCount() == 0)
                break;
            dialog.HandleItemHit(item);
            const ResID id = ResID(mPredefined->GetValue());
            mPredefined->SetValue(0);
            SousOpPredefinie record;
            CPResourceSet* set = static_cast<CPResourceSet*>(mAccount.GetSsOpPreds());
            if (id != 0 && set && set->SafeRead(id, &record, sizeof(record)))
                ApplySousOpPredefinie(op, record);
            SwitchCompletionOff();
            mLabel->SetSaved(op, sop);
            break;
        }
        case kDico: {
            CPDialogItemPeer* peer = dialog.GetCocoaItem(kLabel);
            PString selected;
            if (peer)
                peer->selectedText(selected);
            dicoName = selected;
            dicoButton.HandleMouseDown();
            break;
        }
        case kComplement:
            mAmount->SetText(ZEBEntryAmountText(mGroup, remainder));
            mSide->SetSide(complementSide);
            break;
        default:
            if (dialog.HandleItemHit(item))
                return false;
            break;
        }
    }
}
