#include "modules/list/ZEBModeWithChequierSet.h"

ZEBModeWithChequierSet::ZEBModeWithChequierSet(CPResourceSet* modes) : CPSubResourceSet_T<Mode>(modes) {}

bool ZEBModeWithChequierSet::MatchesRecord(ConstStr255Param, const Mode& record) { return Accepts(record); }
