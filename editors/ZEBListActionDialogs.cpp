#include "editors/ZEBListActionDialogs.h"

#include <cmath>
#include <memory>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBEditorsSupport.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/ZEBCompteList.h"
#include "records/prefs/ZEBCompteListPrefs.h"

namespace {

enum : SInt16 { kOK = 1, kCancel = 2 };

struct NumberFormat {
    SInt16 decimals = 2;
    bool thousands = false;
};

NumberFormat GroupFormat(ZEBCompte& account)
{
    NumberFormat format;
    format.decimals = account.GetDecimals();
    if (ZEBUserPreferences* group = ZEBEditorsGroup()) {
        format.decimals = group->GetDecimals();
        format.thousands = group->GetThousandsSeparator();
    }
    return format;
}

// "Règlement (-120,00)": the description's title, " (", the signed total, ")".
void SetTotalTitle(CPDialog& dialog, Montant total, const NumberFormat& format)
{
    PString title;
    dialog.GetTitle(title);
    title += ZEBListText(443, 17, " (");
    title += CPNumberToString(format.decimals, format.thousands, total);
    if (title.GetLength() < 255)
        title += PString(")");
    dialog.SetTitle(title);
}

// The shared window place of the list dialogs, kept back when the dialog closes.
class ListDialogPlace {
public:
    explicit ListDialogPlace(CPDialog& dialog) : mDialog(dialog) { dialog.MoveTo(*ZEBEditorsListDialogPosition()); }
    ~ListDialogPlace() { *ZEBEditorsListDialogPosition() = mDialog.GetPosition(); }

private:
    CPDialog& mDialog;
};

std::unique_ptr<CPResourceSetComboItem> ResourceCombo(CPDialog& dialog, SInt16 index, CPResourceSet* set, ResID id)
{
    if (!set)
        return nullptr;
    return std::make_unique<CPResourceSetComboItem>(dialog, index, SInt16(index + 1), 0, *set, id, true, true,
                                                    true, false, ZEBEditorsComboPosition());
}

ResID ComboID(const std::unique_ptr<CPResourceSetComboItem>& combo)
{
    return combo ? ResID(combo->GetValue()) : 0;
}

bool TextEmpty(CPDialogTextItem& item)
{
    PString text;
    item.GetText(text);
    return text.GetLength() == 0;
}

} // namespace

namespace ZEBEditors {

Montant ZEBSignedAmount(double typed, Montant total)
{
    return total > 0 ? std::fabs(typed) : -std::fabs(typed);
}

bool ZEBSettleDialog(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode, ZEBSettleAnswer& out)
{
    enum : SInt16 {
        kDate = 4, kKeep = 5, kMode = 7, kNumber = 10, kSolde = 11, kAcompte = 12, kAmount = 13, kTotal = 14,
        kEstimated = 16, kTeletransmission = 17, kApply = 18,
    };
    ZEBCompte& account = list.GetCompte();
    const NumberFormat format = GroupFormat(account);
    ZEBCompteListPrefs prefs = *list.GetListPrefs();

    CPDialog dialog(1300, nullptr, kOK, kCancel);
    const CPDate today = CPGetCurrentDate();
    CPDialogDateTextItem date(dialog, kDate, prefs.pointageKeepDate ? CPDate{prefs.pointageDate} : today, false);
    date.SetNotEmpty(true);
    CPDialogCheckBox keep(dialog, kKeep, bool(prefs.pointageKeepDate));
    auto modeItem = ResourceCombo(dialog, kMode, account.GetModes(), mode);
    CPDialogTextItem number(dialog, kNumber, PString(), false, 7);
    CPDialogRadioButton solde(dialog, kSolde, kSolde, kAcompte, true);
    CPDialogRadioButton acompte(dialog, kAcompte, kSolde, kAcompte, false);
    CPDialogNumTextItem amount(dialog, kAmount, format.decimals, format.thousands, false, std::fabs(total));
    CPDialogStaticTextItem totalText(dialog, kTotal, CPNumberToString(format.decimals, format.thousands,
                                                                      std::fabs(total)),
                                     true);
    dialog.SetItemVisible(kAmount, count == 1);
    dialog.SetItemVisible(kTotal, count >= 2);
    ZEBEnableItems(dialog, kAcompte, kAcompte, count == 1);
    CPDialogDateTextItem estimated(dialog, kEstimated, 0, false);
    estimated.SetText(PString());
    CPDialogCheckBox teletransmission(dialog, kTeletransmission, false);
    CPDialogCheckBox apply(dialog, kApply, false);
    ZEBEnableItems(dialog, kTeletransmission, kApply, false);
    SetTotalTitle(dialog, total, format);
    ListDialogPlace place(dialog);
    dialog.Show();

    ResID chequier = 0;
    ResID lastMode = 0;
    CPDate lastDate = 0;
    SInt16 previous = 0;
    for (;;) {
        const ResID currentMode = ComboID(modeItem);
        const CPDate currentDate = date.GetDate();
        if (currentMode != lastMode || currentDate != lastDate) {
            CPDate bankDate = 0;
            if (currentMode != 0 && account.GetModeDate(currentDate, currentMode, total >= 0 ? 1 : 0, bankDate))
                estimated.SetDate(bankDate);
            Str255 proposed = {};
            ResID book = 0;
            if (currentMode != 0 && account.GetModeNextChequeNumber(currentMode, book, proposed, 0) && book != 0) {
                UInt32 used = 0;
                for (int guard = 0; guard < 32001 && account.FindOperationByChequeNumber(proposed, used, 0);
                     ++guard) {
                    account.UseChequeNumber(book, proposed, false);
                    if (!account.GetNextChequeNumber(book, proposed))
                        break;
                }
                chequier = book;
                number.SetText(proposed);
            } else {
                chequier = 0;
                number.SetText(PString());
            }
            lastMode = currentMode;
            lastDate = currentDate;
        }

        SInt16 hit = dialog.WaitForAction();
        if (previous == kNumber && hit != kCancel && hit != kNumber && !TextEmpty(number)) {
            PString text;
            number.GetText(text);
            UInt32 used = 0;
            if (account.FindOperationByChequeNumber(text, used, 0)) {
                if (hit == kOK) {
                    if (!CPConfirm(ZEBListText(
                            443, 18, "Attention, ce numéro de chèque est déjà utilisé, voulez-vous continuer ?")))
                        hit = 0;
                } else
                    CPAlert(ZEBListText(443, 19, "Attention, ce numéro de chèque est déjà utilisé !"));
            }
        }
        if (previous == kDate && hit != kDate)
            date.SetDate(date.GetDate());
        previous = hit;
        if (hit == 0)
            continue;

        if (hit == kOK) {
            if (!dialog.ValidateItems())
                continue;
            break;
        }
        if (hit == kKeep) {
            dialog.HandleItemHit(hit);
            if (!keep.GetValue())
                date.SetDate(CPGetCurrentDate());
            continue;
        }
        if (dialog.HandleItemHit(hit))
            return false;
    }

    ZEBSettleAnswer answer;
    answer.date = date.GetDate();
    mode = ComboID(modeItem);
    answer.chequier = chequier;
    answer.partial = acompte.GetValue();
    answer.estimatedDate = estimated.GetDate();
    number.GetText(answer.chequeNumber);
    if (answer.chequeNumber.GetLength() && chequier != 0) {
        SInt16 position = 0;
        if (account.ParseChequeNumber(chequier, answer.chequeNumber, &position))
            account.UseChequeNumber(chequier, answer.chequeNumber, false);
        else if (CPAskYesNoFromList(353, 92))   // "Souhaitez-vous mettre à jour le chéquier ?"
            account.RestartChequier(chequier, answer.chequeNumber);
    }
    CPDate last = 0;
    if (account.GetLastReconciledDate(last) && last != 0 &&
        (answer.estimatedDate == 0 || answer.estimatedDate <= last) && CPAskYesNoFromList(353, 93))
        answer.estimatedDate = last + 86400;
    answer.amount = ZEBSignedAmount(amount.GetValue(), total);
    out = answer;

    prefs = *list.GetListPrefs();
    prefs.pointageDate = answer.date;
    prefs.pointageKeepDate = keep.GetValue();
    list.SetListPrefs(prefs);
    return true;
}

bool ZEBReconcileDialog(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total, Montant& amount)
{
    enum : SInt16 {
        kDate = 4, kReleve = 6, kDebitLabel = 7, kCreditLabel = 8, kAmount = 9, kTotal = 10, kKeep = 11, kRemove = 12,
    };
    ZEBCompte& account = list.GetCompte();
    const NumberFormat format = GroupFormat(account);
    const ZEBCompteListPrefs prefs = *list.GetListPrefs();

    CPDialog dialog(1203, nullptr, kOK, kCancel);
    CPDialogDateTextItem date(dialog, kDate, prefs.pointageKeepDate ? CPDate{prefs.pointageDate} : defaultDate, false);
    date.SetNotEmpty(true);
    CPDialogTextItem releve(dialog, kReleve, prefs.pointageReleve, false, 5);
    CPDialogNumTextItem amountItem(dialog, kAmount, format.decimals, format.thousands, false, std::fabs(total));
    CPDialogStaticTextItem totalText(dialog, kTotal, CPNumberToString(format.decimals, format.thousands,
                                                                      std::fabs(total)),
                                     true);
    CPDialogCheckBox keep(dialog, kKeep, bool(prefs.pointageKeepDate));
    CPDialogCheckBox remove(dialog, kRemove, bool(prefs.pointageRemoveOp));
    dialog.SetItemVisible(kAmount, count == 1);
    dialog.SetItemVisible(kTotal, count >= 2);
    dialog.SetItemVisible(kDebitLabel, total < 0);
    dialog.SetItemVisible(kCreditLabel, total >= 0);
    SetTotalTitle(dialog, total, format);
    ListDialogPlace place(dialog);
    dialog.Show();

    if (!ZEBRunDialog(dialog))
        return false;
    ZEBCompteListPrefs changed = *list.GetListPrefs();
    PString text;
    releve.GetText(text);
    ZEBCopyCut(text, changed.pointageReleve, 5);
    changed.pointageRemoveOp = remove.GetValue();
    changed.pointageKeepDate = keep.GetValue();
    changed.pointageDate = date.GetDate();
    list.SetListPrefs(changed);
    amount = ZEBSignedAmount(amountItem.GetValue(), total);
    return true;
}

bool ZEBRemiseDialog(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label, CPDate& date,
                     CPResID& mode)
{
    enum : SInt16 {
        kNumber = 4, kTotal = 6, kGroup = 7, kLabel = 9, kDate = 11, kMode = 13, kCopyNumber = 15, kCopyCheque = 16,
        kDocument = 17,
    };
    const NumberFormat format = GroupFormat(account);
    CPDialog dialog(1307, nullptr, kOK, kCancel);
    CPDialogTextItem number(dialog, kNumber, infos.no, true, 7);
    CPDialogNumStaticItem totalText(dialog, kTotal, format.decimals, format.thousands, total);
    CPDialogCheckBox group(dialog, kGroup, bool(infos.group));
    CPDialogTextItem labelItem(dialog, kLabel, label, false, 255);
    CPDialogDateTextItem dateItem(dialog, kDate, date, false);
    auto modeItem = ResourceCombo(dialog, kMode, account.GetModes(), 0);
    CPDialogCheckBox copyNumber(dialog, kCopyNumber, bool(infos.copyNoRemise));
    CPDialogCheckBox copyCheque(dialog, kCopyCheque, bool(infos.copyNoPiece));
    CPDialogCheckBox document(dialog, kDocument, bool(infos.edit));
    dialog.SetTitle(label);
    ListDialogPlace place(dialog);
    dialog.Show();

    auto okAllowed = [&] { return group.GetValue() || document.GetValue(); };
    auto update = [&] {
        ZEBEnableItems(dialog, kOK, kOK, okAllowed());
        ZEBEnableItems(dialog, kCopyCheque, kCopyCheque, copyNumber.GetValue());
    };
    if (!ZEBRunDialog(dialog, update, [&](SInt16 hit) { return hit == kOK && !okAllowed(); }))
        return false;
    PString text;
    number.GetText(text);
    ZEBCopyCut(text, infos.no, 7);
    labelItem.GetText(label);
    date = dateItem.GetDate();
    mode = ComboID(modeItem);
    infos.group = group.GetValue();
    infos.copyNoRemise = copyNumber.GetValue();
    infos.copyNoPiece = copyCheque.GetValue();
    infos.edit = document.GetValue();
    return true;
}

bool ZEBGroupOperationsDialog(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode)
{
    enum : SInt16 { kLabel = 4, kDate = 6, kMode = 8 };
    CPDialog dialog(1305, nullptr, kOK, kCancel);
    CPDialogTextItem labelItem(dialog, kLabel, label, true, 255);
    CPDialogDateTextItem dateItem(dialog, kDate, date, false);
    auto modeItem = ResourceCombo(dialog, kMode, account.GetModes(), mode);
    dialog.SetTitle(label);
    ListDialogPlace place(dialog);
    dialog.Show();
    if (!ZEBRunDialog(dialog))
        return false;
    labelItem.GetText(label);
    date = dateItem.GetDate();
    mode = ComboID(modeItem);
    return true;
}

bool ZEBApplyToDialog(ZEBCompte& account, ZEBApplyToInfos& infos)
{
    enum : SInt16 {
        kLabelBox = 3, kLabel = 4, kDateBox = 5, kDate = 6, kPointeBox = 7, kPointe = 8, kReleveBox = 9,
        kReleve = 10, kKindBox = 11, kKind = 12, kCategorieBox = 14, kCategorie = 15, kModeBox = 17, kMode = 18,
        kVirementBox = 20, kVirement = 21, kStatusBox = 23, kStatus = 24, kAffectationBox = 26, kAffectation = 27,
        kMoisBox = 29, kMois = 30, kFirstHidden = 32, kLastHidden = 40, kHiddenRow = 35,
    };
    SInt32* position = ZEBEditorsComboPosition();
    CPDialog dialog(1304, nullptr, kOK, kCancel);
    CPDialogTextItem label(dialog, kLabel, infos.applyLabel ? infos.label : PString().Data(), false, 255);
    CPDialogDateTextItem date(dialog, kDate, infos.applyDate ? infos.date : 0, false);
    CPDialogDateTextItem pointe(dialog, kPointe, infos.applyDatePointe ? infos.datePointe : 0, false);
    if (!infos.applyDate)
        date.SetText(PString());
    if (!infos.applyDatePointe)
        pointe.SetText(PString());
    CPDialogTextItem releve(dialog, kReleve, infos.applyReleve ? infos.releve : PString().Data(), false, 5);
    ZEBDepRecComboItem kind(dialog, kKind, SInt16(kKind + 1), kZEBSideMenu, infos.applyKind ? infos.kind + 1 : 0,
                            position);
    ZEBOpStatusComboItem status(dialog, kStatus, SInt16(kStatus + 1), kZEBStatusMenu,
                                infos.applyStatus ? infos.status + 1 : 0, position);
    CPMonthsComboItem mois(dialog, kMois, SInt16(kMois + 1), 14, infos.applyMois ? infos.mois : 0, position);
    auto categorie = ResourceCombo(dialog, kCategorie, account.GetCategories(),
                                   infos.applyCategorie ? infos.categorie : 0);
    auto modeItem = ResourceCombo(dialog, kMode, account.GetModes(), infos.applyMode ? infos.mode : 0);
    auto virement = ResourceCombo(dialog, kVirement, account.GetTargets(), infos.applyVirement ? infos.virementId : 0);
    auto affectation = ResourceCombo(dialog, kAffectation, account.GetAffectations(),
                                     infos.applyAffectation ? infos.affectation : 0);

    struct Field {
        SInt16 box;
        SInt16 first;
        SInt16 last;
    };
    const Field fields[] = {
        {kLabelBox, kLabel, kLabel},       {kDateBox, kDate, kDate},
        {kPointeBox, kPointe, kPointe},    {kReleveBox, kReleve, kReleve},
        {kKindBox, kKind, 13},             {kCategorieBox, kCategorie, 16},
        {kModeBox, kMode, 19},             {kVirementBox, kVirement, 22},
        {kStatusBox, kStatus, 25},         {kAffectationBox, kAffectation, 28},
        {kMoisBox, kMois, 31},
    };
    std::vector<std::unique_ptr<CPDialogCheckBox>> boxes;
    for (const Field& f : fields)
        boxes.push_back(std::make_unique<CPDialogCheckBox>(dialog, f.box, false));

    // The value an item shows, to tell a change made by the user.
    auto valueOf = [&](SInt16 item) -> std::string {
        PString text;
        switch (item) {
        case kLabel: label.GetText(text); break;
        case kDate: date.GetText(text); break;
        case kPointe: pointe.GetText(text); break;
        case kReleve: releve.GetText(text); break;
        case kKind: case 13: return std::to_string(kind.GetValue());
        case kStatus: case 25: return std::to_string(status.GetValue());
        case kMois: case 31: return std::to_string(mois.GetValue());
        case kCategorie: case 16: return std::to_string(ComboID(categorie));
        case kMode: case 19: return std::to_string(ComboID(modeItem));
        case kVirement: case 22: return std::to_string(ComboID(virement));
        case kAffectation: case 28: return std::to_string(ComboID(affectation));
        default: break;
        }
        return text.ToStdString();
    };

    dialog.SetItemRangeVisible(kFirstHidden, kLastHidden, false);
    const SInt16 d = dialog.GetItemVDistance(kMoisBox, kHiddenRow);
    const SInt16 up = SInt16(-(3 * d) / 2);
    dialog.MoveItemBy(kOK, 0, up);
    dialog.MoveItemBy(kCancel, 0, up);
    dialog.ResizeBy(0, up);
    ListDialogPlace place(dialog);
    dialog.Show();

    std::vector<std::string> shown(41);
    for (;;) {
        date.SetNotEmpty(boxes[1]->GetValue());
        pointe.SetNotEmpty(boxes[2]->GetValue());
        for (const Field& f : fields)
            shown[size_t(f.first)] = valueOf(f.first);
        const SInt16 hit = dialog.WaitForAction();
        if (hit == kOK) {
            ZEBCompteListPrefs prefs;
            account.GetListPrefs(prefs);
            if (boxes[1]->GetValue() && prefs.dateParDefautPassee && !TextEmpty(date) &&
                CPCompareDates(date.GetDate(), CPGetCurrentDate(), false) > 0)
                date.SetDate(date.GetDate(true));
            if (!dialog.ValidateItems())
                continue;
            break;
        }
        if (dialog.HandleItemHit(hit))
            return false;
        for (size_t i = 0; i < std::size(fields); ++i) {
            const Field& f = fields[i];
            if (hit >= f.first && hit <= f.last && valueOf(f.first) != shown[size_t(f.first)])
                boxes[i]->SetValue(true);
        }
    }

    ZEBApplyToInfos result = infos;
    result.applyLabel = boxes[0]->GetValue();
    PString text;
    label.GetText(text);
    CPCopyPString(text, result.label);
    result.applyDate = boxes[1]->GetValue();
    result.date = date.GetDate();
    result.applyDatePointe = boxes[2]->GetValue();
    result.datePointe = pointe.GetDate();
    result.applyReleve = boxes[3]->GetValue();
    releve.GetText(text);
    ZEBCopyCut(text, result.releve, 5);
    result.applyKind = boxes[4]->GetValue();
    result.kind = UInt8(kind.GetValue() > 0 ? kind.GetValue() - 1 : 0);
    result.applyCategorie = boxes[5]->GetValue();
    result.categorie = ComboID(categorie);
    result.applyMode = boxes[6]->GetValue();
    result.mode = ComboID(modeItem);
    result.applyVirement = boxes[7]->GetValue();
    result.virementId = ComboID(virement);
    result.applyStatus = boxes[8]->GetValue();
    result.status = UInt8(status.GetValue() > 0 ? status.GetValue() - 1 : 0);
    result.applyAffectation = boxes[9]->GetValue();
    result.affectation = ComboID(affectation);
    result.applyMois = boxes[10]->GetValue();
    result.mois = UInt16(mois.GetValue());
    result.applyTva = false;
    result.applyTiers = false;
    result.applyAffaire = false;
    infos = result;
    return true;
}

bool ZEBEditVirement(bool& keepAmounts, bool& settle)
{
    enum : SInt16 { kKeep = 3, kSettle = 4 };
    CPDialog dialog(1213, nullptr, kOK, kCancel);
    CPDialogCheckBox keep(dialog, kKeep, keepAmounts);
    CPDialogCheckBox link(dialog, kSettle, settle);
    dialog.MoveTo(-1);
    dialog.Show();
    auto update = [&] {
        if (keep.GetValue())
            link.SetValue(false);
        ZEBEnableItems(dialog, kSettle, kSettle, !keep.GetValue());
    };
    if (!ZEBRunDialog(dialog, update))
        return false;
    keepAmounts = keep.GetValue();
    settle = link.GetValue();
    return true;
}

} // namespace ZEBEditors
