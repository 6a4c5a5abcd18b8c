#include "records/UserCompte.h"

#include <cstring>

#include "core/CPPasswordScrambler.h"
#include "records/RecordConversion.h"

namespace {

using U = UserCompte;

constexpr RecordText kTexts[] = {
    {offsetof(U, password), 255},
    {offsetof(U, ownerName), 32},
    {offsetof(U, bankName), 50},
};
constexpr UInt16 kDates[] = {offsetof(U, historique), offsetof(U, lockDate)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(U, historique), 4},
    {offsetof(U, lockDate), 4},
    {offsetof(U, alias), 2},
    {offsetof(U, devise), 2},
    {offsetof(U, encours), 8},
    {offsetof(U, soldeInternet), 8},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

// The nine doubles of reports, sums and plusValues.
constexpr size_t kDoublesOffset = offsetof(U, reports);
constexpr size_t kDoublesCount = 9;
static_assert(offsetof(U, devise) - kDoublesOffset == 8 * kDoublesCount);

void SwapDoubles(UserCompte& c)
{
    RecordSwapDoubles(reinterpret_cast<unsigned char*>(&c) + kDoublesOffset, kDoublesCount);
}

} // namespace

void UserCompte::Init(UserCompte& compte)
{
    std::memset(static_cast<void*>(&compte), 0, sizeof compte);
    compte.save = 1;
    compte.solde = 1;
    compte.bilan = 1;
    compte.filters = 1;
    compte.budget = 1;
    compte.tresor = 1;
    compte.titres = 1;
    compte.pro = 1;
    compte.crypt = kCPCryptScrambled;
    compte.echeancier = 1;
    compte.type = 1;
}

void UserCompte::ToFormat(UserCompte& compte, const CPDataEncoding& context)
{
    RecordToFormat(&compte, kLayout, context);
    if (CPDataEncoding::NeedsSwap(context))
        SwapDoubles(compte);
}

void UserCompte::FromFormat(UserCompte& compte, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        SwapDoubles(compte);
    RecordFromFormat(&compte, kLayout, context);
}

void UserCompte::Swap(UserCompte& compte)
{
    RecordSwap(&compte, kLayout);
    SwapDoubles(compte);
}

void UserCompte::GetPassword(const UserCompte& compte, StringPtr clear)
{
    CPUnscramblePassword(compte.password, compte.crypt, clear);
}

void UserCompte::SetPassword(UserCompte& compte, ConstStr255Param clear)
{
    CPScramblePassword(clear, kCPCryptScrambled, compte.password);
    compte.crypt = kCPCryptScrambled;
    compte.hasPassword = compte.password[0] != 0;
    const size_t used = size_t(compte.password[0]) + 1;
    CPWipeSecret(compte.password + used, sizeof compte.password - used);
}

bool UserCompte::CheckPassword(const UserCompte& compte, ConstStr255Param candidate)
{
    Str255 stored;
    GetPassword(compte, stored);
    const bool same = CPEqualSecrets(stored, candidate);
    CPWipeSecret(stored, sizeof stored);
    return same;
}
