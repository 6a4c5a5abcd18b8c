// ZEBInternetValidateAction: the selected bank lines and the selected operations put
// together: dated (mode 0), reconciled (1), reconciled with a fee operation for the
// difference (2), as a partial payment (3) or with a payment error (4). Amounts that
// differ are refused, confirmed or settled as the mode says; then the operations take
// the bank's date, the reconciliation and "@", and the lines leave the lines to check.
#pragma once

#include "modules/statements/ZEBCompteTelAction.h"

enum : UInt8 {
    kZEBValidateDate = 0,
    kZEBValidateReconcile = 1,
    kZEBValidateWithFees = 2,
    kZEBValidateDownPayment = 3,
    kZEBValidatePaymentError = 4,
};

class ZEBInternetValidateAction : public ZEBCompteTelAction {
public:
    ZEBInternetValidateAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                              ZEBCompteTel& module, UInt8 mode);
    // False, nothing changed, when refused or cancelled.
    bool Do() override;
    bool IsReconciliation() const { return mMode >= kZEBValidateReconcile && mMode <= kZEBValidatePaymentError; }
    UInt8 GetMode() const { return mMode; }

private:
    bool Steps();
    // The settlement of one line against one operation whose amounts differ; false when
    // refused.
    bool SettleDifference(UInt32 id, const Operation& op, const ZEBInternetDataItem& line, double lines,
                          double ops, double difference, bool& replaceAmount, bool& replaceNumber);
    // The status of an operation the action makes to settle a difference.
    OpStatus SettlementStatus() const;

    UInt8 mMode;
};
