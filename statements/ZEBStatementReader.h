// Helpers shared by the statement file readers: amount-text cleaning and the two
// exceptions of a text that does not convert.
#pragma once

#include "core/CPTypes.h"

// CPException code 1 with "Date incorrecte !" (list 258, 9) or "Montant incorrect !"
// (list 258, 11).
[[noreturn]] void ThrowStatementDateError();
[[noreturn]] void ThrowStatementAmountError();

// Clean an amount text, then convert it; on failure the system beeps and the answer is
// false. CleanAmountText looks for the decimal mark from the second-to-last character
// on, CleanQIFAmount from the last one, and also drops the no-break spaces.
bool CleanAmountText(ConstStr255Param text, double& out);
bool CleanQIFAmount(ConstStr255Param text, double& out);
