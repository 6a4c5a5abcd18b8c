// The instalments dialog (1301): the date of the first new instalment, the period
// between two of them and their number.
#pragma once

#include "modules/list/ZEBCompteListDialogs.h"

constexpr SInt16 kZEBEcheancesDialog = 1301;
constexpr SInt16 kZEBTimeUnitsMenu = 19;

// True on OK with the four values written; OK stays disabled while they cannot give two
// instalments.
ZEBEcheancesDialogProc ZEBEditEchelonnementDialog;
