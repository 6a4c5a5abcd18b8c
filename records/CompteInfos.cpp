#include "records/CompteInfos.h"

#include <cstring>

#include "core/CPPasswordScrambler.h"
#include "records/RecordConversion.h"

namespace {

using C = CompteInfos;

constexpr RecordText kTexts[] = {{offsetof(C, passWord), 255}};
constexpr UInt16 kDates[] = {offsetof(C, historiqueDate), offsetof(C, lastReloadDate),
                             offsetof(C, reservedDate), offsetof(C, lockDate)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(C, autoIncrement), 2},
    {offsetof(C, nbOfOperations), 2},
    {offsetof(C, linkID), 2},
    {offsetof(C, historiqueDate), 4},
    {offsetof(C, historiqueOffset), 4},
    {offsetof(C, lastReloadDate), 4},
    {offsetof(C, reservedDate), 4},
    {offsetof(C, lockDate), 4},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

// The eight doubles of report, total and tvaTotaux, from offset 278 to 341.
constexpr size_t kDoublesOffset = offsetof(C, report);
constexpr size_t kDoublesCount = 8;
static_assert(offsetof(C, autoIncrement) - kDoublesOffset == 8 * kDoublesCount);

} // namespace

void CompteInfos::Init(CompteInfos& infos)
{
    const UInt8 pad365 = infos.pad365;
    const UInt8 pad381 = infos.pad381;
    std::memset(static_cast<void*>(&infos), 0, sizeof infos);
    infos.pad365 = pad365;
    infos.pad381 = pad381;

    CompteDataHeader::Init(infos.header, kCompteDataInfos);
    infos.creatorAppVersion = 9;
    infos.modificationAppVersion = 9;
    infos.crypt = kCPCryptScrambled;
    infos.autoGenerate = 1;
    infos.compteNoPiece = 1;
}

void CompteInfos::ToFormat(CompteInfos& infos, const CPDataEncoding& context)
{
    CompteDataHeader::ToFormat(infos.header, context);
    RecordToFormat(&infos, kLayout, context);
    if (CPDataEncoding::NeedsSwap(context))
        RecordSwapDoubles(reinterpret_cast<unsigned char*>(&infos) + kDoublesOffset, kDoublesCount);
}

void CompteInfos::FromFormat(CompteInfos& infos, const CPDataEncoding& context)
{
    CompteDataHeader::FromFormat(infos.header, context);
    if (CPDataEncoding::NeedsSwap(context))
        RecordSwapDoubles(reinterpret_cast<unsigned char*>(&infos) + kDoublesOffset, kDoublesCount);
    RecordFromFormat(&infos, kLayout, context);
}

void CompteInfos::Swap(CompteInfos& infos)
{
    CompteDataHeader::Swap(infos.header);
    RecordSwap(&infos, kLayout);
    RecordSwapDoubles(reinterpret_cast<unsigned char*>(&infos) + kDoublesOffset, kDoublesCount);
}

void CompteInfos::GetPassword(const CompteInfos& infos, StringPtr clear)
{
    CPUnscramblePassword(infos.passWord, infos.crypt, clear);
}

void CompteInfos::SetPassword(CompteInfos& infos, ConstStr255Param clear)
{
    CPScramblePassword(clear, kCPCryptScrambled, infos.passWord);
    infos.crypt = kCPCryptScrambled;
    // Nothing of an earlier, longer password stays behind the new one.
    const size_t used = size_t(infos.passWord[0]) + 1;
    CPWipeSecret(infos.passWord + used, sizeof infos.passWord - used);
}

bool CompteInfos::CheckPassword(const CompteInfos& infos, ConstStr255Param candidate)
{
    Str255 stored;
    GetPassword(infos, stored);
    const bool same = CPEqualSecrets(stored, candidate);
    CPWipeSecret(stored, sizeof stored);
    return same;
}
