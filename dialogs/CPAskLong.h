// The number questions: dialog 901 with the prompt over a whole-number field. True on OK
// with the field's number in the caller's; Cancel leaves it.
#pragma once

#include "core/text/PString.h"

bool CPAskLong(ConstStr255Param prompt, SInt32& number);
bool CPAskLongFromList(SInt16 listID, SInt16 index, SInt32& number);
// The field refuses a number outside minimum..maximum (its message, the dialog stays).
bool CPAskLongInRange(ConstStr255Param prompt, SInt32& number, SInt32 minimum, SInt32 maximum);
bool CPAskLongInRangeFromList(SInt16 listID, SInt16 index, SInt32& number, SInt32 minimum, SInt32 maximum);
