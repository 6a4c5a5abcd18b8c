#include "records/prefs/CPWindowPos.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr RecordNumber kNumbers[] = {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}};
constexpr RecordLayout kLayout = {{}, {}, kNumbers};

} // namespace

void CPWindowPos::Init(CPWindowPos& pos) { std::memset(static_cast<void*>(&pos), 0, sizeof pos); }

void CPWindowPos::ToFormat(CPWindowPos& pos, const CPDataEncoding& context) { RecordToFormat(&pos, kLayout, context); }

void CPWindowPos::FromFormat(CPWindowPos& pos, const CPDataEncoding& context) { RecordFromFormat(&pos, kLayout, context); }

void CPWindowPos::Swap(CPWindowPos& pos) { RecordSwap(&pos, kLayout); }
