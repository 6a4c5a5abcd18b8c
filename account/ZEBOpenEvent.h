// ZEBOpenEvent: one event an account offers when it opens (or when asked): an
// occurrence of an automatic operation to create, a planned generated operation to
// commit, a transfer event left by another account, or the refresh of the securities
// quotes. Held in memory only; the opening-events dialog marks each one deleted or
// postponed before the account applies the list.
#pragma once

#include <type_traits>

#include "core/collections/CPArray_T.h"
#include "core/text/PString.h"
#include "records/OperationAuto.h"
#include "records/RecordTypes.h"

enum : UInt8 {
    kOpenEventAuto = 0,       // an automatic operation's occurrence or a generated operation
    kOpenEventTransfer = 1,   // a transfer event of the 'VRMT' set
    kOpenEventQuotes = 2,     // the refresh of the securities quotes
    kOpenEventSync = 3,       // a mobile synchronisation
};

// Subkinds; each is also the index (from 51) of the line text in string list 375,
// except the transfer commit and delete, which come in the other order there.
enum : UInt8 {
    kOpenEventCreatePlanned = 0,
    kOpenEventCreateCommitted = 1,
    kOpenEventCommitGenerated = 2,
    kOpenEventTransferCreate = 3,    // 'A'
    kOpenEventTransferModify = 4,    // 'M'
    kOpenEventTransferCommit = 5,    // 'C'
    kOpenEventTransferDelete = 6,    // 'D'
};

struct ZEBOpenEvent {
    UInt8 kind = kOpenEventAuto;
    UInt8 subkind = 0;
    UInt8 later = 0;        // a second or further occurrence of the same automatic operation
    UInt8 deleted = 0;      // set by the dialog: drop the event
    UInt8 postponed = 0;    // set by the dialog: keep it for a later check
    CPDate date = 0;
    Str255 label = {};
    OpStatus status = 0;    // the colour of the line: 0 planned, 1 committed, 2 reconciled
    SInt16 id = 0;          // the 'AUTO', 'GNRT' or 'VRMT' record
    SInt32 key = 0;         // transfer events: the key of the record's name
    Str255 text = {};       // kept empty

    // The dialog's line: the text of the event with the label in it.
    void GetLineText(StringPtr out) const;
    // "Activé", "Reporté" or "Supprimé".
    void GetStateText(StringPtr out) const;
    // Negative, 0 or positive: by day, then kind, then label (platform order).
    static int Compare(const ZEBOpenEvent& a, const ZEBOpenEvent& b);
};

static_assert(std::is_trivially_copyable_v<ZEBOpenEvent>);

using ZEBOpenEvents = CPArray_T<ZEBOpenEvent>;

// Most events one automatic operation gives in one listing.
constexpr UInt32 kZEBMaxEventsPerRecord = 1000;

// Whether an automatic operation gives occurrences at all: a period of at least one
// day (units of seconds to hours would flood the account), at most one year, and at
// least one month allowed by its filter. The others are left alone.
bool ZEBIsScheduleActive(const OperationAuto& record);

// Inserts the event in order, after the events that compare equal.
void ZEBInsertOpenEvent(ZEBOpenEvents& events, const ZEBOpenEvent& event);
