#include "editors/ZEBOpSelectionMaskDialog.h"

#include <vector>

#include "core/CPAlerts.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPStackDialog.h"
#include "editors/ZEBEditorsSupport.h"
#include "editors/ZEBSelectionHandler.h"
#include "editors/ZEBSelectionMaskItem.h"
#include "records/ZEBSelectionCriteria.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt32 kMaskSize = SInt32(sizeof(ZEBSelectionMask));

CPResourceSet& SelectionsOf(ZEBSelectionHandler& handler)
{
    CPResourceSet* set = handler.GetSelections();
    if (!set)
        throw CPException(7);
    return *set;
}

// The record of that name, 0 for none.
ResID IdNamed(CPResourceSet& set, ConstStr255Param name)
{
    return set.ExistsNamed(name) ? set.IdByName(name) : 0;
}

} // namespace

ZEBOpSelectionMaskDialog::ZEBOpSelectionMaskDialog(ZEBSelectionHandler& handler, bool renameMode, SInt32* position)
    : ZEBSelectionMaskDialog_T<ZEBSelectionMask>(SelectionsOf(handler), renameMode, position),
      mSet(SelectionsOf(handler)),
      mHandler(handler)
{
    Str255 name;
    mSet.GetDefaultName(name);
    mName = PString(name);
}

ZEBOpSelectionMaskDialog::~ZEBOpSelectionMaskDialog() = default;

void ZEBOpSelectionMaskDialog::MakeCriteria()
{
    mLibelle = new ZEBSelMaskLibelleItem(*this, kZEBSelectionStrings, 2);
    mMontant = new ZEBSelMaskDepRecItem(*this, 350, 1, 33, mHandler.GetDecimals());
    mDate = new ZEBSelMaskDateItem(*this, kZEBSelectionStrings, 5, 34);
    mModes = new ZEBSelMaskResItem(*this, kZEBSelectionStrings, 6, mHandler.GetModes());
    mCheque = new ZEBSelMaskNoChequeItem(*this, kZEBSelectionStrings, 7, 35);
    mCategories = new ZEBSelMaskResItem(*this, kZEBSelectionStrings, 8, mHandler.GetCategories());
    mAffectations = new ZEBSelMaskResItem(*this, kZEBSelectionStrings, 9, mHandler.GetAffectations());
    mMonths = new ZEBSelMaskMonthItem(*this, kZEBSelectionStrings, 10);
    mStatus = new ZEBSelMaskStatusOpItem(*this, kZEBSelectionStrings, 11);
    mDatePointe = new ZEBSelMaskDateItem(*this, kZEBSelectionStrings, 12, 36);
    mReleve = new ZEBSelMaskReleveItem(*this, kZEBSelectionStrings, 13, 37);
    mSearch = new ZEBSelMaskSearchItem(*this, kZEBSelectionStrings, 14, 40);
    RefreshList();
}

CPVariablesProvider* ZEBOpSelectionMaskDialog::GetVariablesProvider() { return mHandler.GetVariables(); }

CPResourceSet* ZEBOpSelectionMaskDialog::GetDicoSet() { return mHandler.GetDico(); }

void ZEBOpSelectionMaskDialog::SetToDialog(const ZEBSelectionMask& mask, bool forceSubOps)
{
    mLibelle->SetValue(mask.libelleOperator, mask.libelle);
    mMontant->SetValue(mask.montantType, mask.montantMode, mask.montantMin, mask.montantMax);
    mDate->SetValue(mask.dateMode, mask.dateMin, mask.dateMax);
    mModes->SetValue(mask.modes);
    mCheque->SetValue(mask.chequeMode, mask.chequeMin, mask.chequeMax);
    mCategories->SetValue(mask.categories);
    mAffectations->SetValue(mask.affectations);
    mMonths->SetValue(mask.mois);
    mStatus->SetValue(mask.prevu != 0, mask.engage != 0, mask.pointe != 0);
    mDatePointe->SetValue(mask.datePointeMode, mask.datePointeMin, mask.datePointeMax);
    mReleve->SetValue(mask.releveMode, mask.releveMin, mask.releveMax);
    mSearch->SetValue(mask.selectionMode, mask.sousOps != 0 || forceSubOps);
    RefreshList();
}

void ZEBOpSelectionMaskDialog::GetFromDialog(ZEBSelectionMask& mask)
{
    mLibelle->GetValue(mask.libelleOperator, mask.libelle, mHandler.GetVariables());
    // The mask is packed: its doubles and handles go through locals.
    double montantMin = 0, montantMax = 0;
    mMontant->GetValue(mask.montantType, mask.montantMode, montantMin, montantMax);
    mask.montantMin = montantMin;
    mask.montantMax = montantMax;
    auto ids = [](const ZEBSelMaskResItem* item, Handle held) {
        item->GetValue(held);
        return held;
    };
    Str255 a, b;
    mDate->GetValue(mask.dateMode, a, b);
    ZEBCopyCut(a, mask.dateMin, UInt8(sizeof mask.dateMin - 1));
    ZEBCopyCut(b, mask.dateMax, UInt8(sizeof mask.dateMax - 1));
    mask.modes = ids(mModes, mask.modes);
    mCheque->GetValue(mask.chequeMode, a, b);
    ZEBCopyCut(a, mask.chequeMin, UInt8(sizeof mask.chequeMin - 1));
    ZEBCopyCut(b, mask.chequeMax, UInt8(sizeof mask.chequeMax - 1));
    mask.categories = ids(mCategories, mask.categories);
    mask.affectations = ids(mAffectations, mask.affectations);
    mMonths->GetValue(mask.mois);
    bool planned = true, committed = true, reconciled = true;
    mStatus->GetValue(planned, committed, reconciled);
    mask.prevu = planned;
    mask.engage = committed;
    mask.pointe = reconciled;
    mDatePointe->GetValue(mask.datePointeMode, a, b);
    ZEBCopyCut(a, mask.datePointeMin, UInt8(sizeof mask.datePointeMin - 1));
    ZEBCopyCut(b, mask.datePointeMax, UInt8(sizeof mask.datePointeMax - 1));
    mReleve->GetValue(mask.releveMode, a, b);
    ZEBCopyCut(a, mask.releveMin, UInt8(sizeof mask.releveMin - 1));
    ZEBCopyCut(b, mask.releveMax, UInt8(sizeof mask.releveMax - 1));
    bool subOps = true;
    mSearch->GetValue(mask.selectionMode, subOps);
    mask.sousOps = subOps;
}

void ZEBOpSelectionMaskDialog::SaveCustomMask()
{
    if (!mCustom)
        mCustom = std::make_unique<ZEBSelectionMask>();
    GetFromDialog(*mCustom);
}

void ZEBOpSelectionMaskDialog::RestoreCustomMask()
{
    if (mCustom)
        SetToDialog(*mCustom, false);
}

void ZEBOpSelectionMaskDialog::SetTitleAndName(ConstStr255Param name, StringPtr callerName)
{
    if (callerName)
        PString(name).CopyTo(callerName);
    SetTitle(name);
}

bool ZEBOpSelectionMaskDialog::MemorizeSelection(StringPtr name)
{
    if (mName.IsEmpty()) {
        Str255 defaultName;
        mSet.GetDefaultName(defaultName);
        mName = PString(defaultName);
    }
    PString wanted = mName;
    ResID id = 0;
    // Declining to replace a record of the same name asks for another name.
    for (;;) {
        if (!CPAskTextFromList(kZEBSelectionStrings, 15, wanted) || wanted.IsEmpty())
            return false;
        id = IdNamed(mSet, wanted);
        if (id == 0 || CPConfirmFromList(kZEBSelectionStrings, 16))
            break;
    }
    ZEBSelectionMask mask;
    GetFromDialog(mask);
    if (id != 0) {
        mSet.Write(id, &mask, kMaskSize);
    } else {
        id = mSet.UniqueID();
        mSet.Add(id, wanted, &mask, kMaskSize, nullptr);
    }
    mPopUp->SetValue(id);
    mPopUp->SetDirty(false);
    mName = wanted;
    SetTitleAndName(wanted, name);
    return true;
}

bool ZEBOpSelectionMaskDialog::LoadSelection(ResID id)
{
    if (id == 0 || !mSet.Exists(id))
        return false;
    ZEBSelectionMask mask;
    // A stored record that does not decode opens as an empty mask.
    if (!mSet.SafeRead(id, &mask, kMaskSize))
        mask = ZEBSelectionMask();
    Str255 name;
    mSet.GetName(id, name);
    mName = PString(name);
    SetToDialog(mask, false);
    return true;
}

void ZEBOpSelectionMaskDialog::DeleteSelections()
{
    Str255 title;
    mSet.GetPluralName(title);
    std::vector<ResID> ids;
    if (CPChooseResourceSetItemEx(title, mSet, ids, 1, GetComboPosition()))
        for (ResID id : ids)
            if (id != 0 && mSet.Exists(id))
                mSet.Remove(id);
    mPopUp->SetEntry(kZEBSelPopUpCustom);
}

void ZEBOpSelectionMaskDialog::HandlePopUp()
{
    mPopUp->HandleMouseDown();
    mPopUp->SetDirty(false);
    const SInt32 entry = mPopUp->GetEntry();
    switch (entry) {
    case kZEBSelPopUpAll:
        SaveCustomMask();
        ResetCriteria();
        mPopUp->SetEntry(kZEBSelPopUpAll);
        break;
    case kZEBSelPopUpCustom:
        if (mCustom) {
            RestoreCustomMask();
            mCustom.reset();
            RefreshList();
        }
        break;
    case kZEBSelPopUpDelete:
        DeleteSelections();
        break;
    default:
        SaveCustomMask();
        if (LoadSelection(ResID(mPopUp->GetValue())))
            RefreshList();
        break;
    }
}

bool ZEBOpSelectionMaskDialog::Run(StringPtr name, ZEBSelectionMask& mask, bool listModes, bool subOpsAllowed,
                                   bool forceSubOps)
{
    CPStackDialogPos position(*this, mPosition);
    if (name) {
        SetTitle(name);
        const ResID id = IdNamed(mSet, name);
        if (id != 0)
            mPopUp->SetValue(id);
        else
            mPopUp->SetEntry(kZEBSelPopUpCustom);
        mPopUp->SetDirty(false);
    }
    EnableControl(kZEBSelItemMemorize, mHandler.CanStoreSelections());
    mSearch->SetModes(listModes, subOpsAllowed);
    SetToDialog(mask, forceSubOps);
    mList->SelectOnly(0);
    Show();
    for (;;) {
        SInt32 row = -1;
        SInt16 hit;
        if (mList->GetFirstSelectedRow(row) && GetCriterion(SInt16(row))) {
            hit = GetCriterion(SInt16(row))->Edit();
            InvalidateItem(kZEBSelItemBox);
        } else {
            hit = WaitForAction();
        }
        switch (hit) {
        case kZEBSelItemOK:
            if (ValidateItems()) {
                GetFromDialog(mask);
                return true;
            }
            break;
        case kZEBSelItemCancel:
            return false;
        case kZEBSelItemMemorize:
            if (!mRenameMode && mHandler.CanStoreSelections())
                MemorizeSelection(name);
            break;
        case kZEBSelItemRename:
            if (mRenameMode && name) {
                PString wanted(name);
                if (CPAskTextFromList(kZEBSelectionStrings, 15, wanted) && !wanted.IsEmpty())
                    SetTitleAndName(wanted, name);
            }
            break;
        case kZEBSelItemList:
            break;
        case kZEBSelItemPopUp:
            HandlePopUp();
            break;
        case kZEBSelItemReset:
            SaveCustomMask();
            ResetCriteria();
            mPopUp->SetEntry(kZEBSelPopUpAll);
            break;
        default:
            if (hit > 0 && HandleItemHit(hit))
                return false;
            break;
        }
    }
}

ZEBCompteSelectionMaskDialog::ZEBCompteSelectionMaskDialog(ZEBSelectionHandler& handler, bool renameMode)
    : ZEBOpSelectionMaskDialog(handler, renameMode, ZEBEditorsListDialogPosition())
{
    MakeCriteria();
}

ZEBUserSelectionMaskDialog::ZEBUserSelectionMaskDialog(ZEBSelectionHandler& handler, bool renameMode)
    : ZEBOpSelectionMaskDialog(handler, renameMode, ZEBEditorsListDialogPosition())
{
    MakeCriteria();
}
