// The operations list's display settings, its click totals, its host controls and the
// template variables of its rows.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBOperationVariables.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "core/CPPlatformBridges.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/actions/ZEBCompteListApplyAction.h"
#include "modules/list/actions/ZEBCompteListMoveSousOpsAction.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "records/PopUpMenus.h"
#include "storage/CPResourceSet.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/tables/CPTableView.h"

namespace {

PString Amount(double value)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return CPNumberToString(group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
}

}  // namespace

PString ZEBCompteList::RecordName(CPResourceSet* set, ResID id)
{
    PString name;
    if (!set || id == 0)
        return name;
    try {
        if (set->Exists(id))
            set->GetName(id, name);
    } catch (...) {
        name = PString();
    }
    return name;
}

void ZEBCompteList::BroadcastList(SInt32 code, void* param) { NotifyListeners(kListMessage, code, param); }

ZEBCompteListHeader& ZEBCompteList::GetHeader()
{
    if (!mHeader)
        mHeader = std::make_unique<ZEBCompteListHeader>(mAccount, *this);
    return *mHeader;
}

// --- Display currency ----------------------------------------------------------------------

bool ZEBCompteList::ShowsOtherCurrency()
{
    return GetStoredCurrency() != 0 && GetStoredCurrency() != mAccount.GetCurrency();
}

// --- Settings --------------------------------------------------------------------------------

void ZEBCompteList::SetSoldesMode(SInt16 mode)
{
    mPrefs.soldesMode = mode;
    BroadcastList(kListSoldesChanged, &mPrefs);
}

void ZEBCompteList::SetColorMode(ColorMode mode)
{
    mPrefs.colorMode = mode;
    ShowColorModeInControl();
    BroadcastList(kListDisplayChanged, &mPrefs);
}

void ZEBCompteList::SetTotauxDisplay(bool shown, ListTotauxViewMode mode)
{
    mPrefs.showTotaux = shown;
    mPrefs.showMode = mode;
    BroadcastList(kListTotauxChanged, &mPrefs);
}

void ZEBCompteList::SetPrintOptions(bool break1, bool break2, CPTextFont font, CPTextSize size, bool totals)
{
    mPrefs.rupture1 = break1;
    mPrefs.rupture2 = break2;
    mPrefs.printFont = font;
    mPrefs.printSize = size;
    mPrefs.printTotaux = totals;
    BroadcastList(kListPrintChanged, &mPrefs);
}

void ZEBCompteList::SetSettleDate(bool keep, CPDate date)
{
    mPrefs.pointageKeepDate = keep;
    mPrefs.pointageDate = date;
    BroadcastList(kListPointageChanged, &mPrefs);
}

void ZEBCompteList::SetReconcilePrefs(bool hideReconciled, bool keepDate, CPDate date, ConstStr255Param statement)
{
    mPrefs.pointageRemoveOp = hideReconciled;
    mPrefs.pointageKeepDate = keepDate;
    mPrefs.pointageDate = date;
    std::memset(mPrefs.pointageReleve, 0, sizeof mPrefs.pointageReleve);
    if (statement) {
        const size_t n = std::min<size_t>(statement[0], sizeof mPrefs.pointageReleve - 1);
        std::memcpy(mPrefs.pointageReleve, statement, n + 1);
        mPrefs.pointageReleve[0] = UInt8(n);
    }
    BroadcastList(kListPointageChanged, &mPrefs);
}

void ZEBCompteList::ToggleSoldes()
{
    ZEBCompteListPrefs prefs = mPrefs;
    prefs.showSoldes = prefs.showSoldes ? 0 : 1;
    SetListPrefs(prefs);
    BroadcastList(kListSoldesChanged, &mPrefs);   // the strip
    BroadcastList(kListStripsChanged, &mPrefs);   // the page lays its panes out
}

void ZEBCompteList::ToggleTotaux()
{
    ZEBCompteListPrefs prefs = mPrefs;
    prefs.showTotaux = prefs.showTotaux ? 0 : 1;
    SetListPrefs(prefs);
    BroadcastList(kListTotauxChanged, &mPrefs);   // the strip and the page
}

// --- Click mode and its totals -----------------------------------------------------------------

void ZEBCompteList::SetClickMode(ListClickMode mode)
{
    mPrefs.clickMode = mode;
    if (mView)
        mView->CursorChanged();
    BroadcastList(kListClickModeChanged, &mPrefs.clickMode);
    NotifyListeners('CMDN', 1, nullptr);
}

ExtMontant ZEBCompteList::GetClickTotal()
{
    switch (mPrefs.clickMode) {
    case 0: return mAccount.GetAllSides();
    case 1: return mAccount.GetReconciledSides();
    case 2: return SumSelectedLines();
    case 4: return mSettleTotal;
    default: return ExtMontant();
    }
}

void ZEBCompteList::ResetClickTotal()
{
    switch (mPrefs.clickMode) {
    case 0: mAccount.ResetAllSides(); break;
    case 1: mAccount.ResetReconciledSides(); break;
    case 4: mSettleTotal.Init(); break;
    default:
        if (mView)
            mView->DeselectAll();
        break;
    }
    BroadcastList(kListClickModeChanged, &mPrefs.clickMode);
}

void ZEBCompteList::CopyClickTotal()
{
    PString text = mPrefs.clickMode == 3 ? CPNumberToString(0, false, double(CountSelectedOperationLines()))
                                         : Amount(GetClickTotal().Solde());
    CPPutScrap('TEXT', &text[1], text.GetLength());
}

ExtMontant ZEBCompteList::SumSelectedLines()
{
    ExtMontant sum;
    if (!mView)
        return sum;
    std::vector<long> lines;
    mView->GetSelectedLines(lines);
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= CountRows())
            continue;
        const ListDataItem row = GetRow(UInt32(line + 1));
        double amount = 0;
        if ((row.type == kListDataGroup && row.data.group.extended) || !GetLineAmount(UInt32(line + 1), amount))
            continue;
        sum.AddSigned(amount);
    }
    return sum;
}

UInt32 ZEBCompteList::CountSelectedOperationLines()
{
    if (!mView)
        return 0;
    std::vector<long> lines;
    mView->GetSelectedLines(lines);
    UInt32 count = 0;
    for (long line : lines)
        if (line >= 0 && UInt32(line) < CountRows() && GetRowType(UInt32(line + 1)) == kListDataOperation)
            ++count;
    return count;
}

// --- Template variables ---------------------------------------------------------------------------

bool ZEBCompteList::ResolveTemplateVariable(ConstStr255Param name, PString& out, const ListDataItem& row)
{
    out = PString();
    SInt16 item = 0;
    for (SInt16 i = 27; i <= 36 && item == 0; ++i)
        if (CPEqualStrings(name, PString(400, i), false))
            item = i;
    const UInt32 id = ZEBRowOperationId(row);
    if (item == 0 || id == 0) {
        // The account's own variables, then those of its labels.
        if (mAccount.GetTemplateVariable(name, out))
            return true;
        Operation op;
        if (id != 0)
            mAccount.GetOperation(id, op);
        ZEBOperationVariables operation(mAccount, op);
        ZEBCompteVariables account(mAccount);
        Str255 value = {};
        if (!(id != 0 ? operation.GetValue(name, false, value) : account.GetValue(name, false, value)))
            return false;
        out = PString(value);
        return true;
    }
    Operation op;
    SousOperation sop;
    const bool sub = row.type == kListDataSousOperation;
    mAccount.GetOperation(id, op);
    if (sub)
        mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
    switch (item) {
    case 27: out = CPDateToString(op.date); break;
    case 28:
        out = row.type == kListDataOperationRow ? PString(437, 4) : PString(sub ? sop.libelle : op.libelle);
        break;
    case 29:
        out = Amount(sub ? double(sop.montant)
                         : row.type == kListDataOperationRow ? double(op.montant) - double(op.montantSousOp)
                                                            : double(op.montant));
        break;
    case 30: out = RecordName(mAccount.GetModes(), op.mode); break;
    case 31: out = PString(op.noCheque); break;
    case 32: out = RecordName(mAccount.GetCategories(), op.categorie); break;
    case 33: out = RecordName(mAccount.GetAffectations(), op.affectation); break;
    case 34: out = CPGetMonthName(sub ? sop.mois : op.mois); break;
    case 35: out = CPDateToString(Operation::EffectiveDate(op)); break;
    case 36: out = PString(op.releve); break;
    default: break;
    }
    return true;
}

// --- Fonts ------------------------------------------------------------------------------------------

void ZEBCompteList::SetListFont(UInt16 fontId)
{
    PString family;
    CPFontNameFromID(SInt16(fontId), family);
    GetHeader().SetListFont(family, UInt16(mListFontSize));
    SetListFont(SInt16(fontId), mListFontSize);
}

void ZEBCompteList::SetListFontByName(ConstStr255Param name) { SetListFont(UInt16(CPFontIDFromName(name))); }

void ZEBCompteList::SetListFontSize(UInt16 size)
{
    // The list's own font stays.
    PString family;
    CPFontNameFromID(mListFont, family);
    GetHeader().SetListFont(family, size);
    SetListFont(mListFont, SInt16(size));
}

// --- Host controls ----------------------------------------------------------------------------------

CPPopUpButton* ZEBCompteList::GetCurrencyControl() { return mHost ? mHost->GetCurrencyControl() : nullptr; }
CPPopUpButton* ZEBCompteList::GetSelectionsControl() { return mHost ? mHost->GetSelectionsControl() : nullptr; }
CPPopUpButton* ZEBCompteList::GetColorModeControl() { return mHost ? mHost->GetColorModeControl() : nullptr; }
CPPopUpButton* ZEBCompteList::GetPredefinedControl() { return mHost ? mHost->GetPredefinedControl() : nullptr; }
CPPopUpButton* ZEBCompteList::GetPredefinedSsOpControl()
{
    return mHost ? mHost->GetPredefinedSsOpControl() : nullptr;
}
CPPopUpButton* ZEBCompteList::GetMenuControl(SInt16 which) { return mHost ? mHost->GetMenuControl(which) : nullptr; }

SInt32 ZEBCompteList::TakeMenuChoice(SInt16 which)
{
    CPPopUpButton* control = GetMenuControl(which);
    if (!control)
        return 0;
    const SInt32 item = control->GetValue();
    control->ClearChoice();
    return item;
}

DeviseCode ZEBCompteList::GetChosenCurrency()
{
    CPPopUpButton* control = GetCurrencyControl();
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!control || !group)
        return 0;
    return group->GetCurrencies().GetCurrencyCodeAt(SInt16(control->GetValue()));
}

void ZEBCompteList::ShowCurrencyInControl(DeviseCode code)
{
    CPPopUpButton* control = GetCurrencyControl();
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (!control || !group)
        return;
    control->SetValue(group->GetCurrencies().GetCurrencyIndex(code));
}

void ZEBCompteList::FillSelectionsControl()
{
    CPPopUpButton* control = GetSelectionsControl();
    if (!control)
        return;
    control->RemoveNonFixedItems();
    CPResourceSet* selections = mAccount.GetSelections();
    if (selections && selections->Count() > 0) {
        control->AppendSeparator(false);
        control->AppendItemsFromList(*selections, false);
        control->AppendSeparator(false);
        control->AppendItem(PString(271, 9), true, false, false);
    }
}

void ZEBCompteList::ShowColorModeInControl()
{
    if (CPPopUpButton* control = GetColorModeControl())
        control->SetValue(ColorModeToMenuItem(mPrefs.colorMode));
}

namespace {

ResID TakePredefined(CPPopUpButton* control, CPResourceSet* set)
{
    if (!control || !set)
        return 0;
    // Item 1 is the plain entry; the records follow it.
    const SInt32 item = control->GetValue();
    if (item < 2)
        return 0;
    control->ClearChoice();
    return item - 1 <= set->Count() ? set->IdAt(SInt16(item - 1)) : 0;
}

void FillPredefined(CPPopUpButton* control, CPResourceSet* set)
{
    if (!control)
        return;
    control->RemoveNonFixedItems();
    if (set && set->Count() > 0)
        control->AppendItemsFromList(*set, false);
}

}  // namespace

ResID ZEBCompteList::GetChosenPredefined()
{
    return TakePredefined(GetPredefinedControl(), mAccount.GetOpPreds());
}

void ZEBCompteList::FillPredefinedControl()
{
    FillPredefined(GetPredefinedControl(), mAccount.GetOpPreds());
}

ResID ZEBCompteList::GetChosenPredefinedSsOp()
{
    return TakePredefined(GetPredefinedSsOpControl(), mAccount.GetSsOpPreds());
}

void ZEBCompteList::FillPredefinedSsOpControl()
{
    FillPredefined(GetPredefinedSsOpControl(), mAccount.GetSsOpPreds());
}

// --- Waiting for the list actions and the grouping ----------------------------------------------

bool ZEBCompteList::ApplyToSelection(SInt16 field, SInt32 value)
{
    ZEBApplyToInfos infos;
    switch (field) {
        case 1: infos.applyMode = true; infos.mode = CPResID(value); break;
        case 2: infos.applyCategorie = true; infos.categorie = CPResID(value); break;
        case 3: infos.applyAffectation = true; infos.affectation = CPResID(value); break;
        case 4: infos.applyMois = true; infos.mois = UInt16(value); break;
        default: return false;
    }
    return PostAction(new ZEBCompteListApplyRecordAction(*this, infos));
}

bool ZEBCompteList::MoveSousOperation(const ListDataItem& row, UInt32 targetOperation)
{
    if (row.type != kListDataSousOperation || targetOperation == 0)
        return false;
    return PostAction(new ZEBCompteListMoveSousOpsAction(*this, {row}, targetOperation));
}

// --- Common values of rows ------------------------------------------------------------------------

bool ZEBCompteList::CollectApplyToInfos(const std::vector<ListDataItem>& rows, ZEBApplyToInfos& infos)
{
    infos.Clear();
    bool first = true;
    for (const ListDataItem& row : rows) {
        if (row.type != kListDataOperation && row.type != kListDataSousOperation)
            continue;
        const bool sub = row.type == kListDataSousOperation;
        Operation op;
        SousOperation sop;
        if (sub)
            mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
        else
            mAccount.GetOperation(row.data.op.op, op);
        const unsigned char* label = sub ? sop.libelle : op.libelle;
        const double amount = sub ? double(sop.montant) : op.montant;
        const CPResID category = sub ? sop.categorie : op.categorie;
        const CPResID allocation = sub ? sop.affectation : op.affectation;
        const UInt16 month = UInt16(sub ? sop.mois : op.mois);
        const CPResID tva = sub ? sop.tva : op.tva, tiers = sub ? sop.tiers : op.tiers;
        const CPResID affaire = sub ? sop.affaire : op.affaire;
        // A sub-operation keeps a flag only while its value is set.
        auto keep = [sub](Boolean& flag, bool same, bool hasValue) { flag = flag && same && (!sub || hasValue); };
        if (first) {
            first = false;
            std::memcpy(infos.label, label, size_t(label[0]) + 1);
            infos.kind = amount > 0 ? 1 : 0;
            infos.categorie = category, infos.affectation = allocation, infos.mois = month;
            infos.tva = tva, infos.tiers = tiers, infos.affaire = affaire;
            infos.applyLabel = infos.applyKind = infos.applyCategorie = infos.applyAffectation = true;
            infos.applyMois = infos.applyTva = infos.applyTiers = infos.applyAffaire = true;
            if (!sub) {
                infos.status = op.status, infos.mode = op.mode, infos.date = op.date;
                infos.datePointe = op.datePointe, infos.virementId = op.virementId;
                std::memcpy(infos.releve, op.releve, sizeof infos.releve);
                infos.applyStatus = infos.applyMode = infos.applyDate = infos.applyDatePointe = true;
                infos.applyReleve = true;
                infos.applyVirement = op.virementId != 0;
            }
            continue;
        }
        keep(infos.applyLabel, CPEqualStrings(infos.label, label, false), true);
        keep(infos.applyKind, infos.kind == (amount > 0 ? 1 : 0), true);
        keep(infos.applyCategorie, infos.categorie == category, category != 0);
        keep(infos.applyAffectation, infos.affectation == allocation, allocation != 0);
        keep(infos.applyMois, infos.mois == month, month != 0);
        keep(infos.applyTva, infos.tva == tva, tva != 0);
        keep(infos.applyTiers, infos.tiers == tiers, tiers != 0);
        keep(infos.applyAffaire, infos.affaire == affaire, affaire != 0);
        if (sub) {
            infos.applyStatus = infos.applyMode = infos.applyDate = infos.applyDatePointe = false;
            infos.applyReleve = infos.applyVirement = false;
            continue;
        }
        infos.applyStatus = infos.applyStatus && infos.status == op.status;
        infos.applyMode = infos.applyMode && infos.mode == op.mode;
        infos.applyDate = infos.applyDate && infos.date == op.date;
        infos.applyDatePointe = infos.applyDatePointe && infos.datePointe == op.datePointe;
        infos.applyReleve = infos.applyReleve && std::memcmp(infos.releve, op.releve, sizeof infos.releve) == 0;
        infos.applyVirement = infos.applyVirement && infos.virementId == op.virementId;
    }
    return !first;
}
