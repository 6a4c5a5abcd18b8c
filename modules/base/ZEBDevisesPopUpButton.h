// ZEBDevisesPopUpButton: the currency pop-up of the pages and reports: one item per
// currency record of the group, titled with the currency's name, in the set's order.
#pragma once

#include "records/RecordTypes.h"
#include "ui/controls/CPPopUpButton.h"

class ZEBUserPreferences;

// Any pop-up emptied and filled with the group's currencies (nothing without a group).
void ZEBFillCurrencyItems(CPPopUpButton& control, ZEBUserPreferences* group);

class ZEBDevisesPopUpButton : public CPPopUpButton {
public:
    // The items are filled at once (none without a group).
    ZEBDevisesPopUpButton(ZEBUserPreferences* group, CPCommandHandler* target, CPBroadcaster* broadcaster,
                          CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                          SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);

    // Empties the pop-up and fills it again from the group's currencies.
    void FillItems();
    // The group whose currencies the items are from now on (the items stay until
    // FillItems); none: no currency is chosen or shown.
    void SetGroup(ZEBUserPreferences* group) { mGroup = group; }
    ZEBUserPreferences* GetGroup() const { return mGroup; }
    // The currency of the chosen item, 0 for none; the item of a currency (0 none).
    DeviseCode GetChosenCurrency() const;
    void ShowCurrency(DeviseCode code);

private:
    ZEBUserPreferences* mGroup;
};
