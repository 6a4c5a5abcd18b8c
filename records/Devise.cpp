#include "records/Devise.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using D = Devise;

constexpr RecordText kTexts[] = {{offsetof(D, symbol), 4}};
constexpr RecordNumber kNumbers[] = {{offsetof(D, taux), 8}, {offsetof(D, base), 8}};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

} // namespace

void Devise::Init(Devise& devise)
{
    std::memset(static_cast<void*>(&devise), 0, sizeof devise);
    devise.taux = 1.0;
    devise.base = 1.0;
}

void Devise::ToFormat(Devise& devise, const CPDataEncoding& context) { RecordToFormat(&devise, kLayout, context); }

void Devise::FromFormat(Devise& devise, const CPDataEncoding& context) { RecordFromFormat(&devise, kLayout, context); }

void Devise::Swap(Devise& devise) { RecordSwap(&devise, kLayout); }
