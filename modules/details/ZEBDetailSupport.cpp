#include "modules/details/ZEBDetailSupport.h"

#include "core/CPAlerts.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "ui/controls/CPPopUpButton.h"

PString ZEBDetailAmountText(double value)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    Str255 text = {};
    CPNumberToString(text, group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
    return PString(text);
}

SInt32 ZEBTakePullDownChoice(CPPopUpButton* control)
{
    if (!control)
        return 0;
    const SInt32 item = control->GetValue();
    control->ClearChoice();
    return item;
}

void ZEBRunDetailNoteChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item)
{
    if (owners.empty())
        return;
    if (item == 1)
        ZEBShowNotes(account, owners);
    else if (item == 2)
        ZEBRemoveNotes(account, owners);
}

void ZEBRunDetailEnclosureChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item)
{
    if (owners.empty())
        return;
    switch (item) {
    case 1: ZEBSetEnclosures(account, owners); break;
    case 2: ZEBShowEnclosures(account, owners); break;
    case 3: ZEBOpenEnclosures(account, owners); break;
    case 4: ZEBRemoveEnclosures(account, owners); break;
    default: break;
    }
}

SInt32 ZEBFindDetailLine(size_t count, const std::function<const PString&(size_t)>& labelOf, SInt32 start,
                         const PString& text)
{
    if (count == 0 || text.GetLength() == 0)
        return -1;
    for (size_t n = 1; n <= count; ++n) {
        const size_t line = size_t(SInt64(start) + SInt64(n)) % count;
        if (CPFindString(labelOf(line).Data(), text.Data(), false) > 0)
            return SInt32(line);
    }
    return -1;
}

bool ZEBAskDetailFindText(PString& text)
{
    PString answer = text;
    if (!CPAskText(PString::FromUTF8("Atteindre le libellé :").Data(), answer) || answer.GetLength() == 0)
        return false;
    text = answer;
    return true;
}
