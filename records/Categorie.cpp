#include "records/Categorie.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr RecordText kTexts[] = {{offsetof(Categorie, noCompte), 14}};
constexpr RecordNumber kNumbers[] = {{offsetof(Categorie, objectif), 8}, {offsetof(Categorie, colorID), 2}};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

} // namespace

void Categorie::Init(Categorie& c)
{
    // Every byte but the reserved ones.
    unsigned char* p = reinterpret_cast<unsigned char*>(&c);
    const size_t after = offsetof(Categorie, objectif);
    std::memset(p + after, 0, sizeof c - after);
    c.type = kCategorieDepense;
}

void Categorie::ToFormat(Categorie& c, const CPDataEncoding& context) { RecordToFormat(&c, kLayout, context); }
void Categorie::FromFormat(Categorie& c, const CPDataEncoding& context) { RecordFromFormat(&c, kLayout, context); }
void Categorie::Swap(Categorie& c) { RecordSwap(&c, kLayout); }

