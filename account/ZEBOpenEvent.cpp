#include "account/ZEBOpenEvent.h"

#include "core/CPDate.h"

namespace {

constexpr SInt16 kEventTextsList = 375;

SInt16 LineTextIndex(const ZEBOpenEvent& event)
{
    if (event.kind == kOpenEventQuotes)
        return 75;
    if (event.kind == kOpenEventSync)
        return 58;
    switch (event.subkind) {
    case kOpenEventCreatePlanned:
        return 51;
    case kOpenEventCreateCommitted:
        return 52;
    case kOpenEventCommitGenerated:
        return 53;
    case kOpenEventTransferCreate:
        return 54;
    case kOpenEventTransferModify:
        return 55;
    case kOpenEventTransferCommit:
        return 57;
    case kOpenEventTransferDelete:
        return 56;
    default:
        return 0;
    }
}

} // namespace

void ZEBOpenEvent::GetLineText(StringPtr out) const
{
    const SInt16 index = LineTextIndex(*this);
    PString text;
    if (index)
        text = PString(kEventTextsList, index);
    CPReplacePlaceholders(text, label);
    text.CopyTo(out);
}

void ZEBOpenEvent::GetStateText(StringPtr out) const
{
    CPGetIndString(kEventTextsList, deleted ? 61 : postponed ? 60 : 59, out);
}

int ZEBOpenEvent::Compare(const ZEBOpenEvent& a, const ZEBOpenEvent& b)
{
    if (SInt32 d = CPCompareDates(a.date, b.date, false))
        return d < 0 ? -1 : 1;
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    return CPCompareStrings(a.label, b.label);
}

void ZEBInsertOpenEvent(ZEBOpenEvents& events, const ZEBOpenEvent& event)
{
    const UInt32 count = events.GetCount();
    for (UInt32 i = 1; i <= count; ++i) {
        if (ZEBOpenEvent::Compare(event, events.GetItem(i)) < 0) {
            events.InsertItemAt(i, event);
            return;
        }
    }
    events.AddItem(event);
}
