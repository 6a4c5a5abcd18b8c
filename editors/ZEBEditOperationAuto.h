// The dialogs of an account's scheduled and predefined records: the automatic operation
// (1204), the predefined operation (1206) and sub-operation (1207), the cash-flow
// simulation (1205). Each writes the caller's record only on OK.
#pragma once

#include <memory>
#include <vector>

#include "core/collections/CPIdArray.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/PlacementEmprunt.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"
#include "core/CPDate.h"

class CPResourceSetListItem;
class ZEBCompte;
class ZEBDepRecComboItem;

constexpr SInt16 kZEBOperationAutoDialog = 1204;
constexpr SInt16 kZEBSimulationDialog = 1205;
constexpr SInt16 kZEBOpPredefinieDialog = 1206;
constexpr SInt16 kZEBSousOpPredefinieDialog = 1207;

namespace ZEBEditors {

// sousOps: the predefined sub-operations' ids, on OK those selected; hasLoan and loan:
// the linked loan or investment, set on OK when one existed or was computed.
bool ZEBEditOperationAuto(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps,
                                bool& hasLoan, PlacementEmprunt& loan);
bool ZEBEditOpPredefinie(ZEBCompte* account, StringPtr name, OpPredefinie& record, CPIdArray& sousOps);
bool ZEBEditSousOpPredefinie(ZEBCompte* account, StringPtr name, SousOpPredefinie& record);
// A computed loan record is stored in the account's loan set under placementEmpruntID
// (a new id when it was 0), named after the simulation.
bool ZEBEditSimulation(ZEBCompte* account, StringPtr name, Simulation& record);

} // namespace ZEBEditors

// The record combos' fixed entries.
constexpr SInt16 kZEBModesMenu = 15;
constexpr SInt16 kZEBCategoriesMenu = 16;
constexpr SInt16 kZEBVirementsMenu = 55;
constexpr SInt16 kZEBAffectationsMenu = 70;

// The pop-up entry of a time unit (3 day to 7 year; any other shows "Mois").
SInt32 ZEBTimeUnitEntry(UInt8 unit);
// "Ajouter": a new predefined sub-operation through the account's set and its dialog;
// it stays even when the calling dialog is cancelled.
void ZEBAddSousOpPredefinie(ZEBCompte& account);

// The record combos of a dialog over the account's payment modes, transfer destinations,
// categories and allocations; an index of 0 leaves that combo out.
struct ZEBRecordCombos {
    struct Spec {
        SInt16 index;
        ResID id;
    };
    ZEBRecordCombos(CPDialog& dialog, ZEBCompte& account, SInt32* position, Spec mode, Spec virement,
                    Spec categorie, Spec affectation);
    // The combo's record id, 0 without the combo.
    static CPResID Value(const std::unique_ptr<CPResourceSetComboItem>& combo);

    std::unique_ptr<CPResourceSetComboItem> mode, virement, categorie, affectation;
};

// The schedule of an automatic operation or a simulation: the next date, the period
// (three items from nextIndex + 2), the twelve month boxes (from nextIndex + 5), the date
// limit's box and field, the count limit's box and field (the two after them).
class ZEBScheduleFields {
public:
    template <class Record>
    ZEBScheduleFields(CPDialog& dialog, SInt16 nextIndex, SInt16 dateLimitBox, const Record& record);
    // Before each wait: the date limit is required and not before the next date exactly
    // while its box is ticked.
    void UpdateDateLimit();
    // The box of the date limit was hit: a ticked box selects the date.
    void DateLimitHit();
    template <class Record>
    void Write(Record& out);

    CPDialogDateTextItem next;
    CPDialogMinMaxLongTextItem periode;
    CPDialogPopUpItem periodeUnit;
    std::vector<std::unique_ptr<CPDialogCheckBox>> months;
    CPDialogCheckBox hasDateLimit;
    CPDialogDateTextItem dateLimit;
    CPDialogCheckBox hasNbrLimit;
    CPDialogMinMaxLongTextItem numberLimit;
};

// The list of predefined sub-operations: marks the rows of the ids; the marked ids.
void ZEBMarkSousOps(CPResourceSetListItem& list, const CPIdArray& ids);
void ZEBGetMarkedSousOps(CPResourceSetListItem& list, CPIdArray& ids);

// The schedule of a confirmed calculator run: every 1 month, at most the loan's duration
// in months, "Recette" for an investment with monthly income and "Dépense" otherwise, the
// result as the amount.
void ZEBApplyLoanToSchedule(ZEBCompte& account, const PlacementEmprunt& loan, ZEBScheduleFields& schedule,
                            ZEBDepRecComboItem& debCred, CPDialogTextItem& montant);

// The amount text of a loan's result: the group's decimals and thousands setting.
PString ZEBScheduleAmountText(ZEBCompte& account, double amount);

template <class Record>
ZEBScheduleFields::ZEBScheduleFields(CPDialog& dialog, SInt16 nextIndex, SInt16 dateLimitBox, const Record& record)
    : next(dialog, nextIndex, record.next, false),
      periode(dialog, SInt16(nextIndex + 2), record.periode, 1, 32000, false),
      periodeUnit(dialog, SInt16(nextIndex + 3), 19, ZEBTimeUnitEntry(record.periodeUnit)),
      hasDateLimit(dialog, dateLimitBox, record.hasDateLimit),
      dateLimit(dialog, SInt16(dateLimitBox + 1), record.dateLimit, false),
      hasNbrLimit(dialog, SInt16(dateLimitBox + 2), record.hasNbrLimit),
      numberLimit(dialog, SInt16(dateLimitBox + 3), record.numberLimit, 0, 32000, false)
{
    for (SInt16 m = 1; m <= 12; ++m)
        months.push_back(
            std::make_unique<CPDialogCheckBox>(dialog, SInt16(nextIndex + 4 + m), IsMonthInFilter(record, m)));
}

template <class Record>
void ZEBScheduleFields::Write(Record& out)
{
    out.next = next.GetDate();
    out.nextDay = out.next ? CPGetDay(out.next) : 0;
    out.periode = SInt16(periode.GetValue());
    out.periodeUnit = TimeUnit(periodeUnit.GetValue() + 2);
    for (SInt16 m = 1; m <= 12; ++m)
        SetMonthInFilter(out, m, months[size_t(m - 1)]->GetValue());
    out.hasDateLimit = hasDateLimit.GetValue();
    out.dateLimit = dateLimit.GetDate();
    out.hasNbrLimit = hasNbrLimit.GetValue();
    out.numberLimit = SInt16(numberLimit.GetValue());
}
