#include "records/Chequier.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr RecordText kTexts[] = {{offsetof(Chequier, prefix), 6}};
constexpr RecordNumber kNumbers[] = {
    {offsetof(Chequier, first), 4},
    {offsetof(Chequier, number), 2},
    {offsetof(Chequier, next), 2},
};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

} // namespace

void Chequier::Init(Chequier& c)
{
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.first = 1000000;
    c.number = 50;
    c.next = 1;
}

void Chequier::ToFormat(Chequier& c, const CPDataEncoding& context) { RecordToFormat(&c, kLayout, context); }
void Chequier::FromFormat(Chequier& c, const CPDataEncoding& context) { RecordFromFormat(&c, kLayout, context); }
void Chequier::Swap(Chequier& c) { RecordSwap(&c, kLayout); }
