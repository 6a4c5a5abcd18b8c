// The cheque-book dialog (1210 "Chéquier").
#pragma once

#include "core/text/PString.h"
#include "records/Chequier.h"

namespace ZEBEditors {

// Name and record edited in place; true when the user confirmed.
bool ZEBEditChequier(StringPtr name, Chequier& record);

} // namespace ZEBEditors
