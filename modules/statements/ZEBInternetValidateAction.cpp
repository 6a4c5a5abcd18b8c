#include "modules/statements/ZEBInternetValidateAction.h"

#include <cmath>
#include <cstring>

#include "account/ZEBCompte.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "core/collections/CPBroadcastArray.h"
#include "core/text/CPNumberText.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/statements/ZEBCompteTel.h"

namespace {

constexpr SInt16 kMessages = 353;
constexpr double kEpsilon = 1e-4;

bool SameSign(double a, double b) { return (a < -kEpsilon && b < -kEpsilon) || (a > kEpsilon && b > kEpsilon); }

} // namespace

ZEBInternetValidateAction::ZEBInternetValidateAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID,
                                                     SInt16 redoIndex, ZEBCompteTel& module, UInt8 mode)
    : ZEBCompteTelAction(undoListID, undoIndex, redoListID, redoIndex, module), mMode(mode)
{
}

bool ZEBInternetValidateAction::Do()
{
    return DoSteps([this] { return Steps(); });
}

OpStatus ZEBInternetValidateAction::SettlementStatus() const
{
    if (!mModule.IsCardMode())
        return kOpPointe;
    return mModule.IsCardReconciliation() ? kOpPointe : kOpEngage;
}

bool ZEBInternetValidateAction::SettleDifference(UInt32 id, const Operation& op, const ZEBInternetDataItem& line,
                                                 double lines, double ops, double difference, bool& replaceAmount,
                                                 bool& replaceNumber)
{
    switch (mMode) {
    case kZEBValidatePaymentError: {
        if (!SameSign(lines, ops)) {
            CPBeep();
            return false;
        }
        Operation error;
        Operation::Init(error);
        PString label = PString::FromUTF8("Erreur de règlement sur ");
        label += PString(op.libelle);
        ZEBSetLabel(error.libelle, label);
        error.date = line.date;
        error.datePointe = line.date;
        error.mois = CPMonth(CPGetMonth(line.date));
        error.tiers = op.tiers;
        error.montant = difference;
        error.status = SettlementStatus();
        UInt32 first = 0;
        AddOperation(error, first);
        Operation planned = error;
        planned.montant = -difference;
        planned.status = kOpPrevu;
        UInt32 second = 0;
        AddOperation(planned, second);
        return true;
    }
    case kZEBValidateDownPayment: {
        const bool smaller = (lines < -kEpsilon && ops < -kEpsilon && lines > ops + kEpsilon) ||
                             (lines > kEpsilon && ops > kEpsilon && lines < ops - kEpsilon);
        if (!smaller) {
            CPBeep();
            return false;
        }
        return AddAcompte(id, 0, nullptr, 0, 0, lines, nullptr);
    }
    case kZEBValidateWithFees: {
        if (!SameSign(lines, ops)) {
            CPBeep();
            return false;
        }
        Operation fee;
        Operation::Init(fee);
        fee.montant = difference;
        fee.status = SettlementStatus();
        fee.date = line.date;
        fee.datePointe = line.date;
        fee.mois = CPMonth(CPGetMonth(line.date));
        std::unique_ptr<ZEBOperationEntry> dialog = ZEBOperationEntry::Make(mAccount.GetGroup(), mAccount, false);
        if (!dialog)
            return false;
        bool keepEditing = false, enterSousOperations = false;
        CPResID chosen = 0;
        ZEBOperationAttachments attachments;
        CPArray_T<ZEBTVAMultipleItem> vatLines;
        PString text;
        if (!dialog->Run(ZEBEntryMode::kNew, 0, fee, keepEditing, enterSousOperations, chosen, attachments, 0,
                         vatLines, text, nullptr))
            return false;
        UInt32 feeId = 0;
        AddOperation(fee, feeId);
        if (PropagateTransfer(feeId, fee, true, false, true, true))
            ModifyOperation(feeId, fee, true);
        return true;
    }
    default: {
        if (!CPConfirmFromList(kMessages, 20))
            return false;
        replaceAmount = true;
        if (!mModule.IsCardReconciliation() && !CPEqualStringsOptions(op.noCheque, line.number, false, false) &&
            CPAskYesNoFromList(kMessages, 21))
            replaceNumber = true;
        return true;
    }
    }
}

bool ZEBInternetValidateAction::Steps()
{
    const auto& selectedLines = GetSelectedLines();
    const auto& selectedRows = GetSelectedRows();
    const size_t L = selectedLines.size(), R = selectedRows.size();
    if (L == 0 || R == 0)
        return false;
    const ZEBCompteInternetPrefs prefs = mModule.GetPrefs();
    const bool take = IsReconciliation() || prefs.deleteAfterDater;
    if (take) {
        // The lines' fate reaches the store just before the account's first change.
        std::vector<ZEBInternetDataItem> after;
        for (const ZEBInternetDataItem& line : selectedLines)
            after.push_back(TakenLine(line));
        ExpectLines(std::move(after));
    }
    const SInt16 decimals = ZEBGroupDecimals(mAccount);
    double lines = 0, ops = 0;
    for (const ZEBInternetDataItem& line : selectedLines)
        lines += line.amount;
    for (const ZEBStdListData& row : selectedRows) {
        Operation op;
        mAccount.GetOperation(RowOperationId(row), op);
        ops += op.montant;
    }
    lines = CPRoundToDecimals(decimals, lines);
    ops = CPRoundToDecimals(decimals, ops);
    const double difference = lines - ops;
    bool replaceAmount = false, replaceNumber = false;
    if (!(difference > -kEpsilon && difference < kEpsilon)) {
        if (L >= 2 && R >= 2) {
            CPAlertFromList(kMessages, 17);
            return false;
        }
        if (R >= 2) {
            CPAlertFromList(kMessages, 18);
            return false;
        }
        if (L >= 2) {
            if (!CPConfirmFromList(kMessages, 19))
                return false;
            replaceAmount = true;
        } else {
            const UInt32 id = RowOperationId(selectedRows.front());
            Operation op;
            mAccount.GetOperation(id, op);
            if (!SettleDifference(id, op, selectedLines.front(), lines, ops, difference, replaceAmount,
                                  replaceNumber))
                return false;
        }
    }

    const ZEBInternetDataItem& first = selectedLines.front();
    for (const ZEBStdListData& row : selectedRows) {
        const UInt32 id = RowOperationId(row);
        Operation op;
        mAccount.GetOperation(id, op);
        if (IsReconciliation()) {
            if (!mModule.IsCardMode()) {
                op.datePointe = first.date;
            } else if (mModule.IsCardReconciliation()) {
                op.datePointe = mModule.GetCardLineDate();
                SubtractCardDone(op.montant);
            }
            op.status = kOpPointe;
        } else if (!mModule.IsCardMode()) {
            op.datePointe = first.date;
        } else if (!mModule.IsCardReconciliation()) {
            CPDate debit = 0;
            op.datePointe =
                mAccount.GetDeferredDebitDate(first.date, ResID(prefs.encoursMode), false, debit) ? debit : first.date;
        }
        if (replaceAmount)
            op.montant = lines;
        if (replaceNumber)
            ZEBCompteTel::ChequeNumberOfLine(first, mModule.IsCardMode(), op.noCheque);
        PString("@").CopyTo(op.releve);
        ModifyOperation(id, op, true);
    }

    {
        CPStackArrayLoad batch(mModule.GetDisplayedLines());
        if (take)
            for (const ZEBInternetDataItem& line : selectedLines)
                TakeLine(line);
    }
    if (take)
        mModule.SelectNextLineToCheck(true);
    else
        mModule.SelectNextLineAfterDating(true);
    return true;
}
