#include "modules/base/ZEBDevisesPopUpButton.h"

#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserPreferences.h"
#include "ui/CPPlatform.h"
#include "ui/views/CPViewToolbarView.h"

ZEBDevisesPopUpButton::ZEBDevisesPopUpButton(ZEBUserPreferences* group, CPCommandHandler* target,
                                             CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPPopUpButton(target, broadcaster, command, window, container, id, left, top, width, height, autoresize),
      mGroup(group)
{
    FillItems();
}

void ZEBFillCurrencyItems(CPPopUpButton& control, ZEBUserPreferences* group)
{
    control.RemoveNonFixedItems();
    if (!group)
        return;
    ZEBUserCurrencies currencies = group->GetCurrencies();
    Str255 name = {};
    for (SInt16 p = 1; currencies.GetCurrencyCodeAt(p) != 0; ++p) {
        currencies.GetCurrencyNameAt(p, name);
        control.AppendItem(name, true, false, false);
    }
    // As wide as its longest currency shows whole, its strip laid out again.
    if (CPControlPeer* peer = control.GetControlPeer())
        peer->sizeToFit();
    if (auto* strip = dynamic_cast<CPViewToolbarView*>(control.GetParent()))
        strip->LayoutItems();
}

void ZEBDevisesPopUpButton::FillItems()
{
    ZEBFillCurrencyItems(*this, mGroup);
}

DeviseCode ZEBDevisesPopUpButton::GetChosenCurrency() const
{
    if (!mGroup)
        return 0;
    return mGroup->GetCurrencies().GetCurrencyCodeAt(SInt16(const_cast<ZEBDevisesPopUpButton*>(this)->GetValue()));
}

void ZEBDevisesPopUpButton::ShowCurrency(DeviseCode code)
{
    if (mGroup)
        SetValue(mGroup->GetCurrencies().GetCurrencyIndex(code));
}
