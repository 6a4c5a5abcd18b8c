#include "editors/ZEBEntryAmounts.h"

#include "account/ZEBCompteGroup.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserPreferences.h"

namespace {

ZEBUserPreferences* UserPreferences(ZEBCompteGroup* group)
{
    auto* container = dynamic_cast<ZEBGroupContainer*>(group);
    return container ? container->GetGroup() : nullptr;
}

} // namespace

SInt16 ZEBEntryDecimals(ZEBCompteGroup* group) { return group ? group->GetDecimals() : 2; }

bool ZEBEntryGrouping(ZEBCompteGroup* group) { return group ? group->GetThousandsSeparator() : true; }

PString ZEBEntryAmountText(ZEBCompteGroup* group, double amount)
{
    return CPNumberToString(ZEBEntryDecimals(group), ZEBEntryGrouping(group), amount);
}

PString ZEBEntryZeroText(ZEBCompteGroup* group) { return ZEBEntryAmountText(group, 0); }

bool ZEBEntryFormatWithCurrency(ZEBCompteGroup* group, DeviseCode code, double amount, PString& out)
{
    ZEBUserPreferences* prefs = UserPreferences(group);
    if (!prefs || code == 0)
        return false;
    Str255 text = {};
    if (!prefs->GetCurrencies().FormatAmountWithCurrency(code, text, ZEBEntryDecimals(group), ZEBEntryGrouping(group),
                                                         amount))
        return false;
    out = PString(text);
    return true;
}

bool ZEBEntryParseAmountText(ZEBCompteGroup* group, ConstStr255Param text, double& amount, DeviseCode& code)
{
    amount = 0;
    code = 0;
    ZEBUserPreferences* prefs = UserPreferences(group);
    if (!prefs || !prefs->GetCurrencies().ParseAmountText(text, amount, code)) {
        amount = 0;
        code = 0;
        return false;
    }
    return true;
}
