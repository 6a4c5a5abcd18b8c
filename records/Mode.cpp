#include "records/Mode.h"

#include <cstring>

#include "records/RecordConversion.h"

namespace {

constexpr RecordText kTexts[] = {
    {offsetof(Mode, noCarte), 20},
    {offsetof(Mode, titulaireCarte), 30},
    {offsetof(Mode, noAppelCarte), 14},
};
constexpr UInt16 kDates[] = {offsetof(Mode, expirationCarte)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(Mode, chequierID), 2},
    {offsetof(Mode, virementID), 2},
    {offsetof(Mode, colorID), 2},
    {offsetof(Mode, expirationCarte), 4},
};
constexpr RecordLayout kLayout = {kTexts, kDates, kNumbers};

void SwapTypeInfos(Mode& m)
{
    ModeTypeInfo::Swap(m.debitModeType);
    ModeTypeInfo::Swap(m.creditModeType);
}

} // namespace

void ModeTypeInfo::Init(ModeTypeInfo& info) { std::memset(static_cast<void*>(&info), 0, sizeof info); }

void ModeTypeInfo::Swap(ModeTypeInfo& info)
{
    unsigned char* p = reinterpret_cast<unsigned char*>(&info);
    if (info.ModeType == kDebitCreditDelta) {
        CPSwapBytes(p + 2, 2);
    } else if (info.ModeType == kDebitCreditDiffered) {
        CPSwapBytes(p + 2, 2);
        CPSwapBytes(p + 4, 2);
    }
}

void Mode::Init(Mode& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

void Mode::ToFormat(Mode& m, const CPDataEncoding& context)
{
    RecordToFormat(&m, kLayout, context);
    if (CPDataEncoding::NeedsSwap(context))
        SwapTypeInfos(m);
}

void Mode::FromFormat(Mode& m, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        SwapTypeInfos(m);
    RecordFromFormat(&m, kLayout, context);
}

void Mode::Swap(Mode& m)
{
    RecordSwap(&m, kLayout);
    SwapTypeInfos(m);
}

bool Mode::DeriveType(Mode& m)
{
    if (m.type != 0)
        return false;
    if (m.chequierID != 0)
        m.type = kModeCheque;
    else if (m.virementID != 0)
        m.type = kModeVirement;
    else if (m.debitModeType.Enabled && m.debitModeType.ModeType == kDebitCreditDiffered)
        m.type = kModeCarteCredit;
    else if (m.creditModeType.Enabled)
        m.type = kModeRemise;
    else
        return false;
    return true;
}
