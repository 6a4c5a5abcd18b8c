#include "editors/ZEBEditMode.h"

#include <memory>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/CPDate.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBColorNameChoice.h"
#include "editors/ZEBEditorsSupport.h"

namespace {

constexpr SInt32 kModeDialog = 1211;
enum : SInt16 {
    kOK = 1, kCancel = 2, kName = 4, kTabs = 5, kKind = 6,
    kDebitBox = 7, kDebitTiming = 8, kDebitDaysLabel = 9, kDebitOnLabel = 10, kDebitDay = 11,
    kDebitStopLabel = 12, kDebitStop = 13,
    kCreditBox = 14, kCreditTiming = 15, kCreditDaysLabel = 16, kCreditOnLabel = 17, kCreditDay = 18,
    kCreditStopLabel = 19, kCreditStop = 20,
    kChequierBox = 21, kChequier = 22, kChequierButton = 23,
    kVirementBox = 24, kVirement = 25, kVirementButton = 26,
    kHolder = 29, kCardNumber = 31, kExpiry = 33, kSeparate = 34, kPhone = 36,
    kColorBox = 38, kColorName = 39,
};
constexpr SInt16 kModeKindsMenu = 31;
constexpr SInt16 kTimingsMenu = 30;
// Entries of the timing pop-ups.
enum : SInt32 { kImmediate = 1, kRelative = 2, kDeferred = 3, kLastWorkingDay = 4 };

// The pop-up entry of a stored timing.
SInt32 TimingEntry(const ModeTypeInfo& info)
{
    if (!info.Enabled)
        return kImmediate;
    if (info.ModeType == kDebitCreditDiffered && info.Types.Differed.MonthDay == -1)
        return kLastWorkingDay;
    return SInt32(info.ModeType) + 1;
}

// One side's items: box, pop-up, "Jours", "... le", day, "arrêt le", stop.
struct TimingSide {
    SInt16 box, timing, daysLabel, onLabel, day, stopLabel, stop;
};
constexpr TimingSide kDebitSide{kDebitBox, kDebitTiming, kDebitDaysLabel, kDebitOnLabel, kDebitDay,
                                kDebitStopLabel, kDebitStop};
constexpr TimingSide kCreditSide{kCreditBox, kCreditTiming, kCreditDaysLabel, kCreditOnLabel, kCreditDay,
                                 kCreditStopLabel, kCreditStop};

class TimingItems {
public:
    TimingItems(CPDialog& dialog, const TimingSide& side, const ModeTypeInfo& info)
        : mDialog(dialog),
          mSide(side),
          box(dialog, side.box, bool(info.Enabled)),
          timing(dialog, side.timing, kTimingsMenu, TimingEntry(info)),
          day(dialog, side.day, 31, false),
          stop(dialog, side.stop, 25, false)
    {
        timing.AddItem(ZEBEditorsText("Différé le dernier jour ouvré du mois"));
        timing.SetValue(TimingEntry(info));
        if (info.ModeType == kDebitCreditDiffered) {
            if (info.Types.Differed.MonthDay != -1)
                day.SetValue(info.Types.Differed.MonthDay);
            stop.SetValue(info.Types.Differed.StopDay);
        } else if (info.ModeType == kDebitCreditDelta)
            day.SetValue(info.Types.Delta.DeltaDay);
        mShift = dialog.GetItemHDistance(side.onLabel, side.stopLabel);
    }

    void SetDefault(SInt32 entry, SInt32 dayValue, SInt32 stopValue)
    {
        timing.SetValue(entry);
        day.SetValue(dayValue);
        if (stopValue >= 0)
            stop.SetValue(stopValue);
    }

    // The stop items stand in the day field's place for the last working day.
    void Layout()
    {
        const bool last = timing.GetValue() == kLastWorkingDay;
        if (last != mShifted) {
            const SInt16 dh = last ? SInt16(-mShift) : mShift;
            mDialog.MoveItemBy(mSide.stopLabel, dh, 0);
            mDialog.MoveItemBy(mSide.stop, dh, 0);
            mShifted = last;
        }
    }

    void ShowFor(bool allowed)
    {
        const SInt32 entry = timing.GetValue();
        mDialog.SetItemVisible(mSide.daysLabel, allowed && entry == kRelative);
        mDialog.SetItemVisible(mSide.onLabel, allowed && entry == kDeferred);
        mDialog.SetItemVisible(mSide.day, allowed && (entry == kRelative || entry == kDeferred));
        const bool stopShown = allowed && (entry == kDeferred || entry == kLastWorkingDay);
        mDialog.SetItemVisible(mSide.stopLabel, stopShown);
        mDialog.SetItemVisible(mSide.stop, stopShown);
    }

    void Write(ModeTypeInfo& info)
    {
        info.Enabled = box.GetValue();
        const SInt32 entry = timing.GetValue();
        if (entry == kLastWorkingDay) {
            info.ModeType = kDebitCreditDiffered;
            info.Types.Differed.MonthDay = -1;
            info.Types.Differed.StopDay = SInt16(stop.GetValue());
            return;
        }
        info.ModeType = TypeOfDebitCredit(entry >= 1 ? entry - 1 : 0);
        if (info.ModeType == kDebitCreditDelta)
            info.Types.Delta.DeltaDay = SInt16(day.GetValue());
        else if (info.ModeType == kDebitCreditDiffered) {
            info.Types.Differed.MonthDay = SInt16(day.GetValue());
            info.Types.Differed.StopDay = SInt16(stop.GetValue());
        }
    }

private:
    CPDialog& mDialog;
    TimingSide mSide;
    SInt16 mShift = 0;
    bool mShifted = false;

public:
    CPDialogCheckBox box;
    CPDialogPopUpItem timing;
    CPDialogLongTextItem day;
    CPDialogLongTextItem stop;
};

// "05/27" (a month and a year) read as the last day of that month; false otherwise.
bool ReadExpiryMonth(const PString& text, CPDate& date)
{
    if (text.GetLength() == 0 || text.GetLength() >= 6)
        return false;
    PString full(PString("1/"), text);
    CPDate first = 0;
    if (!CPStringToDate(full, first) || first == 0)
        return false;
    SInt16 month = 0, year = 0;
    CPAddMonths(SInt16(CPGetMonth(first)), SInt16(CPGetYear(first)), 1, month, year);
    date = CPMakeDate(1, month, year) - 86400;
    return true;
}

} // namespace

ZEBModeKindRules ZEBGetModeKindRules(TypeOfMode kind)
{
    switch (kind) {
    case kModeCheque: return {true, false, true, false, false};
    case kModeCarteCredit: return {true, true, false, false, true};
    case kModeCarteMagasin: return {true, false, false, false, true};
    case kModeVirement: return {true, true, false, true, false};
    case kModeRemise: return {false, true, false, false, false};
    default: return {true, true, true, true, true};
    }
}

namespace ZEBEditors {

bool ZEBEditMode(ZEBCompte* account, StringPtr name, Mode& record, SInt16, bool, SInt32* position)
{
    CPDialog dialog(kModeDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, name, true, true, 255);
    CPDialogTabItem tabs(dialog, kTabs);
    tabs.SetTabItems(1, 6, 26);
    tabs.SetTabItems(2, 28, 36);
    CPDialogPopUpItem kindItem(dialog, kKind, kModeKindsMenu, SInt32(record.type) + 1);
    TimingItems debit(dialog, kDebitSide, record.debitModeType);
    TimingItems credit(dialog, kCreditSide, record.creditModeType);

    CPDialogCheckBox chequierBox(dialog, kChequierBox, record.askForChequier || record.chequierID != 0);
    CPDialogCheckBox virementBox(dialog, kVirementBox, record.askForVirement || record.virementID != 0);
    std::unique_ptr<CPResourceSetComboItem> chequier, virement;
    if (account && account->GetChequiers())
        chequier = std::make_unique<CPResourceSetComboItem>(dialog, kChequier, kChequierButton, 0,
                                                            *account->GetChequiers(),
                                                            record.askForChequier ? 0 : record.chequierID, true,
                                                            true, true, false, position);
    if (account && account->GetTargets())
        virement = std::make_unique<CPResourceSetComboItem>(dialog, kVirement, kVirementButton, 0,
                                                            *account->GetTargets(),
                                                            record.askForVirement ? 0 : record.virementID, true,
                                                            true, true, false, position);

    CPDialogTextItem holder(dialog, kHolder, record.titulaireCarte, false, 30);
    CPDialogTextItem cardNumber(dialog, kCardNumber, record.noCarte, false, 20);
    CPDialogDateTextItem expiry(dialog, kExpiry, record.expirationCarte, false);
    CPDialogCheckBox separate(dialog, kSeparate, bool(record.releveSepare));
    CPDialogTextItem phone(dialog, kPhone, record.noAppelCarte, false, 14);
    ZEBColorNameChoice color(dialog, kColorBox, kColorName, record.colorID, position);

    tabs.SelectTab(1);
    dialog.MoveTo(-1);
    dialog.Show();

    SInt32 lastKind = -1;
    SInt16 previous = 0;
    bool hitSeen = false;
    for (;;) {
        const TypeOfMode kind = TypeOfMode(kindItem.GetValue() >= 1 ? kindItem.GetValue() - 1 : 0);
        const ZEBModeKindRules rules = ZEBGetModeKindRules(kind);
        if (SInt32(kind) != lastKind) {
            ZEBEnableItems(dialog, kDebitBox, kDebitStop, rules.debit);
            ZEBEnableItems(dialog, kCreditBox, kCreditStop, rules.credit);
            ZEBEnableItems(dialog, kChequierBox, kChequierButton, rules.chequier);
            ZEBEnableItems(dialog, kVirementBox, kVirementButton, rules.virement);
            if (hitSeen && kind != kModeAutre) {
                debit.box.SetValue(rules.debit);
                credit.box.SetValue(rules.credit);
            }
            if (previous == kKind) {
                chequierBox.SetValue(rules.chequier && kind != kModeAutre);
                virementBox.SetValue(rules.virement && kind != kModeAutre);
                switch (kind) {
                case kModeCheque:
                    debit.SetDefault(kRelative, 5, -1);
                    separate.SetValue(false);
                    break;
                case kModeCarteCredit:
                    debit.SetDefault(kDeferred, 31, 25);
                    credit.SetDefault(kDeferred, 31, 25);
                    break;
                case kModeCarteMagasin:
                    debit.SetDefault(kDeferred, 31, 25);
                    separate.SetValue(true);
                    break;
                case kModeVirement:
                    debit.SetDefault(kRelative, 5, -1);
                    credit.SetDefault(kRelative, 5, -1);
                    separate.SetValue(false);
                    break;
                case kModeRemise:
                    credit.SetDefault(kRelative, 5, -1);
                    separate.SetValue(false);
                    break;
                default:
                    break;
                }
            }
            lastKind = kind;
        }
        debit.Layout();
        credit.Layout();
        ZEBEnableItems(dialog, 28, 36, rules.card);
        if (tabs.GetSelectedTab() != 2) {
            debit.ShowFor(rules.debit);
            credit.ShowFor(rules.credit);
        }
        color.Update();

        SInt16 hit = dialog.WaitForAction();
        hitSeen = true;
        if (previous == kExpiry && hit != kExpiry) {
            PString text;
            expiry.GetText(text);
            CPDate date = 0;
            if (ReadExpiryMonth(text, date))
                expiry.SetDate(date);
        }
        previous = hit;

        if (hit == kOK) {
            if (!dialog.ValidateItems())
                continue;
            PString text;
            nameItem.GetText(text);
            ZEBCopyCut(text, name, 255);
            record.type = kind;
            debit.Write(record.debitModeType);
            credit.Write(record.creditModeType);
            const ResID chequierID = chequier ? ResID(chequier->GetValue()) : 0;
            const ResID virementID = virement ? ResID(virement->GetValue()) : 0;
            record.chequierID = chequierBox.GetValue() ? chequierID : 0;
            record.askForChequier = chequierBox.GetValue() && chequierID == 0;
            record.virementID = virementBox.GetValue() ? virementID : 0;
            record.askForVirement = virementBox.GetValue() && virementID == 0;
            record.releveSepare = separate.GetValue();
            record.expirationCarte = expiry.GetDate();
            holder.GetText(text);
            ZEBCopyCut(text, record.titulaireCarte, 30);
            cardNumber.GetText(text);
            ZEBCopyCut(text, record.noCarte, 20);
            phone.GetText(text);
            ZEBCopyCut(text, record.noAppelCarte, 14);
            record.colorID = color.GetColorID();
            return true;
        }
        if (color.HandleHit(hit))
            continue;
        if (hit == kTabs) {
            tabs.HandleMouseDown();
            if (tabs.GetSelectedTab() == 2)
                holder.SelectText();
            else
                nameItem.SelectText();
            continue;
        }
        if (hit == kDebitTiming || hit == kCreditTiming) {
            TimingItems& side = hit == kDebitTiming ? debit : credit;
            const SInt32 before = side.timing.GetValue();
            dialog.HandleItemHit(hit);
            if (side.timing.GetValue() != before)
                side.box.SetValue(true);
            continue;
        }
        if (hit == kChequier || hit == kChequierButton || hit == kVirement || hit == kVirementButton) {
            const bool isChequier = hit == kChequier || hit == kChequierButton;
            CPResourceSetComboItem* combo = isChequier ? chequier.get() : virement.get();
            const SInt32 before = combo ? combo->GetValue() : 0;
            if (dialog.HandleItemHit(hit))
                return false;
            if (combo && before == 0 && combo->GetValue() != 0)
                (isChequier ? chequierBox : virementBox).SetValue(true);
            continue;
        }
        if (dialog.HandleItemHit(hit))
            return false;
    }
}

} // namespace ZEBEditors
