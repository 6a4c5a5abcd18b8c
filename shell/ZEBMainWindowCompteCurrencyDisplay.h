// The currency pop-ups (9200) of an account's pages follow the group's currencies while
// the page shows: the pages listen to the group's currency set and refill their pop-up
// after a change, keeping the currency shown while the group still has it.
#pragma once

#include "core/CPListener.h"
#include "core/CPTypes.h"
#include "records/RecordTypes.h"

// Attaches the listener to the open group's currency set; that set, none without a group.
CPBroadcaster* ZEBListenToGroupCurrencies(CPListener& listener);
// After this message of the currency set the currencies may read otherwise (added,
// renamed, changed, removed, moved, sorted, rebuilt, or a batch of changes ended).
bool ZEBGroupCurrenciesChanged(OSType kind, SInt32 code);

// The group's record of the currency a page shows, so that a currency whose code was
// renamed stays the one shown.
class ZEBShownCurrency {
public:
    // Remembers the record of the currency now shown.
    void Shown(DeviseCode code);
    // What to show once the group's currencies changed: the record shown before, under
    // its code now, while the group still has it; else 0 (no choice: the group's
    // reference currency, as a page that never chose one).
    DeviseCode AfterChange() const;

private:
    ResID mId = 0;
};
