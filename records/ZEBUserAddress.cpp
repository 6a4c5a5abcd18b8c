#include "records/ZEBUserAddress.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

using A = ZEBUserAddress;

constexpr RecordText kTexts[] = {
    {offsetof(A, company), 31},  {offsetof(A, lastName), 31}, {offsetof(A, firstName), 31},
    {offsetof(A, address1), 31}, {offsetof(A, address2), 31}, {offsetof(A, cp), 31},
    {offsetof(A, town), 31},     {offsetof(A, country), 31},  {offsetof(A, phone), 31},
    {offsetof(A, fax), 31},      {offsetof(A, email), 63},    {offsetof(A, siren), 9},
    {offsetof(A, etablissement), 5}, {offsetof(A, codeAPE), 5},
};
constexpr RecordLayout kLayout = {kTexts, {}, {}};

} // namespace

void ZEBUserAddress::Init(ZEBUserAddress& address)
{
    std::memset(static_cast<void*>(&address), 0, sizeof address);
}

void ZEBUserAddress::ToFormat(ZEBUserAddress& address, const CPDataEncoding& context)
{
    RecordToFormat(&address, kLayout, context);
}

void ZEBUserAddress::FromFormat(ZEBUserAddress& address, const CPDataEncoding& context)
{
    RecordFromFormat(&address, kLayout, context);
}

bool ZEBUserAddress::IsEmpty(const ZEBUserAddress& address)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    for (const RecordText& t : kTexts)
        if (bytes[t.offset] != 0)
            return false;
    return true;
}
