#include "editors/ZEBOpenEventsDialog.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "core/CPDate.h"
#include "core/CPRect.h"
#include "dialogs/CPDialog.h"
#include "ui/CPGraphicEnv.h"

#include <algorithm>

namespace {

constexpr SInt32 kEventsDialog = 1200;
constexpr SInt16 kOK = 1;
constexpr SInt16 kLater = 2;
constexpr SInt16 kList = 3;
constexpr SInt16 kPostpone = 4;
constexpr SInt16 kDelete = 5;
constexpr SInt16 kActivate = 6;

// Group colours of the statuses: 3 planned, 4 committed, 5 reconciled.
constexpr SInt16 kStatusColour = 3;

bool SameChain(const ZEBOpenEvent& a, const ZEBOpenEvent& b) { return a.kind == b.kind && a.id == b.id; }

// Rows count from 0, the array from 1.
ZEBOpenEvent At(const ZEBOpenEvents& events, UInt32 row) { return events.GetItem(row + 1); }
void Put(ZEBOpenEvents& events, UInt32 row, const ZEBOpenEvent& event) { events.SetItem(row + 1, event); }

// Reactivates the earlier, not deleted, occurrences of the chain of a chained event,
// up to and including the first one that is not chained.
void ReactivateEarlier(ZEBOpenEvents& events, UInt32 row)
{
    const ZEBOpenEvent event = At(events, row);
    if (!event.later)
        return;
    for (UInt32 r = row; r-- > 0;) {
        ZEBOpenEvent earlier = At(events, r);
        if (!SameChain(earlier, event))
            continue;
        if (!earlier.deleted) {
            earlier.postponed = 0;
            Put(events, r, earlier);
        }
        if (!earlier.later)
            return;
    }
}

} // namespace

void ZEBPostponeOpenEvent(ZEBOpenEvents& events, UInt32 row)
{
    if (row >= events.GetCount())
        return;
    ZEBOpenEvent first = At(events, row);
    first.deleted = 0;
    first.postponed = 1;
    Put(events, row, first);
    for (UInt32 r = row + 1; r < events.GetCount(); ++r) {
        ZEBOpenEvent later = At(events, r);
        if (!SameChain(later, first))
            continue;
        if (!later.later)
            return;
        later.deleted = 0;
        later.postponed = 1;
        Put(events, r, later);
    }
}

namespace {

// Deleted or active, then the earlier ones of its chain active again.
void MarkAndReactivate(ZEBOpenEvents& events, UInt32 row, bool deleted)
{
    if (row >= events.GetCount())
        return;
    ZEBOpenEvent event = At(events, row);
    event.deleted = deleted ? 1 : 0;
    event.postponed = 0;
    Put(events, row, event);
    ReactivateEarlier(events, row);
}

} // namespace

void ZEBDeleteOpenEvent(ZEBOpenEvents& events, UInt32 row) { MarkAndReactivate(events, row, true); }

void ZEBActivateOpenEvent(ZEBOpenEvents& events, UInt32 row) { MarkAndReactivate(events, row, false); }

ZEBOpenEventsListItem::ZEBOpenEventsListItem(CPDialog& dialog, SInt16 index, ZEBOpenEvents& events,
                                             ZEBCompte* account)
    : CPDialogListItem(dialog, index), mEvents(events), mAccount(account)
{
    SetSingleSelection(false);
    SetMarksMode(false);
    Reload();
}

void ZEBOpenEventsListItem::Reload()
{
    DeleteAllRows();
    AddEmptyRows(SInt32(mEvents.GetCount()));
    ReloadList();
}

void ZEBOpenEventsListItem::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    if (row < 0 || UInt32(row) >= mEvents.GetCount())
        return;
    const ZEBOpenEvent event = At(mEvents, UInt32(row));
    if (highlighted)
        HighlightRow(env, rect);
    env.SetFont(0, 12, 0, 0);
    RGBColor colour = env.GetDefaultForeColor();
    if (highlighted)
        colour = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    else if (event.kind != kOpenEventQuotes && !env.IsDarkMode() && mAccount && mAccount->GetGroup()) {
        CPRGBColor group{};
        if (mAccount->GetGroup()->GetColor(SInt16(kStatusColour + std::min<int>(event.status, 2)), group))
            colour = RGBColor{group.red, group.green, group.blue};
    }
    env.RGBForeColor(colour);
    const SInt16 baseline = SInt16(rect.bottom - 5);
    PString today = CPDateToString(CPGetCurrentDate());
    const SInt16 dateWidth = SInt16(env.StringWidth(today) + 10);
    SInt16 h = SInt16(rect.left + 5);
    env.DrawStringAt(h, baseline, CPDateToString(event.date));
    h = SInt16(h + dateWidth);

    Str255 state = {};
    event.GetStateText(state);
    const SInt16 stateWidth = env.StringWidth(state);
    const SInt16 stateLeft = SInt16(rect.right - 5 - stateWidth);

    Str255 line = {};
    event.GetLineText(line);
    PString text(line);
    env.TruncateText(text, SInt16(std::max<int>(0, stateLeft - 10 - h)));
    env.DrawStringAt(h, baseline, text);
    env.DrawStringAt(stateLeft, baseline, state);
}

bool ZEBOpenEventsDialog(ZEBCompte* account, ZEBOpenEvents& events)
{
    CPDialog dialog(kEventsDialog, nullptr, kOK, kLater);
    ZEBOpenEventsListItem list(dialog, kList, events, account);
    dialog.Show();
    for (;;) {
        SInt32 first = -1;
        const bool selected = list.GetFirstSelectedRow(first);
        dialog.EnableControl(kPostpone, selected);
        dialog.EnableControl(kDelete, selected);
        dialog.EnableControl(kActivate, selected);
        const SInt16 item = dialog.WaitForAction();
        switch (item) {
        case kPostpone:
        case kDelete:
        case kActivate: {
            SInt32 row = -1;
            for (bool more = list.GetFirstSelectedRow(row); more; more = list.GetNextSelectedRow(row)) {
                if (item == kPostpone)
                    ZEBPostponeOpenEvent(events, UInt32(row));
                else if (item == kDelete)
                    ZEBDeleteOpenEvent(events, UInt32(row));
                else
                    ZEBActivateOpenEvent(events, UInt32(row));
            }
            list.Refresh();
            break;
        }
        default:
            if (dialog.HandleItemHit(item))
                return item == kOK;
            break;
        }
    }
}
