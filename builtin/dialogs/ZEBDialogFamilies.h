// One lookup per family of built-in dialog descriptions (one source each); each answers
// nullptr for the ids it does not hold. CPGetDialogDescription asks them in turn.
#pragma once

#include "builtin/dialogs/ZEBCocoaDialogs.h"

// 900 to 910: alert, question, confirmation, information, message, password, progress,
// list choices, pictures.
const CPDialogDescription* ZEBStockDialogDescription(int32_t theDialogID);
