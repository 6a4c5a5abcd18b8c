#include "records/Affectation.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr RecordNumber kNumbers[] = {{offsetof(Affectation, objectif), 8}, {offsetof(Affectation, colorID), 2}};
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void Affectation::Init(Affectation& a) { std::memset(static_cast<void*>(&a), 0, sizeof a); }
void Affectation::ToFormat(Affectation& a, const CPDataEncoding& context) { RecordToFormat(&a, kLayout, context); }
void Affectation::FromFormat(Affectation& a, const CPDataEncoding& context) { RecordFromFormat(&a, kLayout, context); }
void Affectation::Swap(Affectation& a) { RecordSwap(&a, kLayout); }
