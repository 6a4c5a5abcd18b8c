// Which of an account's 'CPTE' messages may change what it reports to the group's
// schedule and forecasts: its operations (6 to 8) and sub-operations (9 to 11), its
// initial balances (12), its schedule settings (25) and its automatic operations (27).
#pragma once

#include "records/RecordTypes.h"

inline bool ZEBReachesSchedule(SInt32 code) { return (code >= 6 && code <= 12) || code == 25 || code == 27; }
