#include "records/GenerateAuto.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using G = GenerateAuto;

constexpr RecordText kTexts[] = {{offsetof(G, libelle), 255}};
constexpr UInt16 kDates[] = {offsetof(G, dateEngage)};
constexpr RecordNumber kNumbers[] = {{offsetof(G, dateEngage), 4}, {offsetof(G, dataID), 2}};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

} // namespace

void GenerateAuto::Init(GenerateAuto& g) { std::memset(static_cast<void*>(&g), 0, sizeof g); }
void GenerateAuto::ToFormat(GenerateAuto& g, const CPDataEncoding& context) { RecordToFormat(&g, kLayout, context); }
void GenerateAuto::FromFormat(GenerateAuto& g, const CPDataEncoding& context) { RecordFromFormat(&g, kLayout, context); }
void GenerateAuto::Swap(GenerateAuto& g) { RecordSwap(&g, kLayout); }
