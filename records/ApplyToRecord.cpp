#include "records/ApplyToRecord.h"

#include <cstring>

void ApplyToRecord::Init(ApplyToRecord& record)
{
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    record.status = kOpEngage;
    record.mois = 1;
}
