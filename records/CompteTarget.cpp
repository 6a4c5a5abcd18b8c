#include "records/CompteTarget.h"

#include "records/RecordConversion.h"

namespace {

constexpr RecordNumber kNumbers[] = {{offsetof(CompteTarget, aliasID), 2}};
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void CompteTarget::ToFormat(CompteTarget& t, const CPDataEncoding& context) { RecordToFormat(&t, kLayout, context); }
void CompteTarget::FromFormat(CompteTarget& t, const CPDataEncoding& context) { RecordFromFormat(&t, kLayout, context); }
void CompteTarget::Swap(CompteTarget& t) { RecordSwap(&t, kLayout); }
