#include "modules/list/actions/ZEBCompteListTeletransmissionAction.h"

#include <vector>

#include "core/CPServices.h"

ZEBCompteListTeletransmissionAction::ZEBCompteListTeletransmissionAction(ZEBCompteList& list, UInt8 kind)
    : ZEBCompteListAction(409, 7, 409, 6, list), mKind(kind)
{
    if (mKind != 0)
        return;
    const std::vector<PString> kinds{PString::FromUTF8("Virements"), PString::FromUTF8("Prélèvements"),
                                     PString::FromUTF8("LCR")};
    int choice = 0;
    if (CPGetServices().ChooseItem(PString::FromUTF8("Type de télétransmission"), kinds, choice) && choice >= 1 &&
        choice <= 3)
        mKind = UInt8(choice);
}

ZEBCompteListTeletransmissionAction::~ZEBCompteListTeletransmissionAction() = default;
