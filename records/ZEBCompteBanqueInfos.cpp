#include "records/ZEBCompteBanqueInfos.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using B = ZEBCompteBanqueInfos;
using K = ZEBCompteBanqueContact;

constexpr UInt16 Contact(int i, size_t field) { return UInt16(offsetof(B, contacts) + i * sizeof(K) + field); }

// Every text; the two card numbers are raw bytes and stay as they are.
constexpr RecordText kTexts[] = {
    {offsetof(B, banque), 50},
    {offsetof(B, etablissement), 5},
    {offsetof(B, guichet), 5},
    {offsetof(B, numeroCompte), 11},
    {offsetof(B, cleRIB), 2},
    {offsetof(B, adresse), 70},
    {offsetof(B, cp), 8},
    {offsetof(B, ville), 30},
    {offsetof(B, horaires), 100},
    {Contact(0, offsetof(K, Function)), 40},
    {Contact(0, offsetof(K, Name)), 30},
    {Contact(0, offsetof(K, Phone)), 20},
    {Contact(1, offsetof(K, Function)), 40},
    {Contact(1, offsetof(K, Name)), 30},
    {Contact(1, offsetof(K, Phone)), 20},
    {Contact(2, offsetof(K, Function)), 40},
    {Contact(2, offsetof(K, Name)), 30},
    {Contact(2, offsetof(K, Phone)), 20},
    {offsetof(B, bic), 11},
    {offsetof(B, prefixIBAN), 4},
    {offsetof(B, noEmetteur), 13},
};
constexpr RecordLayout kLayout = {kTexts, {}, {}};

} // namespace

void ZEBCompteBanqueContact::Init(ZEBCompteBanqueContact& contact)
{
    std::memset(static_cast<void*>(&contact), 0, sizeof contact);
}

void ZEBCompteBanqueInfos::Init(ZEBCompteBanqueInfos& infos)
{
    std::memset(static_cast<void*>(&infos), 0, sizeof infos);
}

void ZEBCompteBanqueInfos::ToFormat(ZEBCompteBanqueInfos& infos, const CPDataEncoding& context)
{
    RecordToFormat(&infos, kLayout, context);
}

void ZEBCompteBanqueInfos::FromFormat(ZEBCompteBanqueInfos& infos, const CPDataEncoding& context)
{
    RecordFromFormat(&infos, kLayout, context);
}
