// CPDateZoneStamp: the zone local dates are taken apart in, as a number that changes
// whenever TZ names another zone than before (on this thread); 0 when nothing computed
// from local dates may be kept.
#pragma once

unsigned CPDateZoneStamp();
