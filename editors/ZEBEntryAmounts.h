// What the entry dialogs ask of the group about amounts: decimals, the thousands
// setting, amounts written with a currency and read back ("12,50 €").
#pragma once

#include "core/text/PString.h"
#include "records/RecordTypes.h"

class ZEBCompteGroup;

SInt16 ZEBEntryDecimals(ZEBCompteGroup* group);
bool ZEBEntryGrouping(ZEBCompteGroup* group);
// The amount with the group's decimals and thousands setting.
PString ZEBEntryAmountText(ZEBCompteGroup* group, double amount);
// "0" written with the group's decimals ("0,00").
PString ZEBEntryZeroText(ZEBCompteGroup* group);
// The amount followed by the currency's symbol; false when the group can not.
bool ZEBEntryFormatWithCurrency(ZEBCompteGroup* group, DeviseCode code, double amount, PString& out);
// An amount followed by a currency of the group; false (0 and 0) otherwise.
bool ZEBEntryParseAmountText(ZEBCompteGroup* group, ConstStr255Param text, double& amount, DeviseCode& code);
