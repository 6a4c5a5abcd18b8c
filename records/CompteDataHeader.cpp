#include "records/CompteDataHeader.h"

#include "records/RecordConversion.h"

namespace {

constexpr UInt16 kDates[] = {offsetof(CompteDataHeader, creation), offsetof(CompteDataHeader, modification)};
constexpr RecordNumber kNumbers[] = {
    {offsetof(CompteDataHeader, marker), 4},
    {offsetof(CompteDataHeader, creation), 4},
    {offsetof(CompteDataHeader, modification), 4},
    {offsetof(CompteDataHeader, dataID), 4},
};
constexpr RecordLayout kLayout = {{}, kDates, kNumbers};

static_assert(offsetof(UserDataHeader, creation) == offsetof(CompteDataHeader, creation) &&
              offsetof(UserDataHeader, modification) == offsetof(CompteDataHeader, modification) &&
              offsetof(UserDataHeader, marker) == offsetof(CompteDataHeader, marker));

template <class H>
void InitHeader(H& header)
{
    header.marker = kCompteDataMarker;
    header.deleted = 0;
    header.creation = header.modification = CPGetCurrentDate();
    header.dataID = 0;
}

} // namespace

void CompteDataHeader::Init(CompteDataHeader& header) { InitHeader(header); }

void CompteDataHeader::Init(CompteDataHeader& header, CompteFileDataType kind)
{
    InitHeader(header);
    header.type = kind;
}

void CompteDataHeader::ToFormat(CompteDataHeader& header, const CPDataEncoding& context)
{
    RecordToFormat(&header, kLayout, context);
}

void CompteDataHeader::FromFormat(CompteDataHeader& header, const CPDataEncoding& context)
{
    RecordFromFormat(&header, kLayout, context);
}

void CompteDataHeader::Swap(CompteDataHeader& header) { RecordSwap(&header, kLayout); }

void UserDataHeader::Init(UserDataHeader& header) { InitHeader(header); }

void UserDataHeader::Init(UserDataHeader& header, UserFileDataType kind)
{
    InitHeader(header);
    header.type = kind;
}

void UserDataHeader::ToFormat(UserDataHeader& header, const CPDataEncoding& context)
{
    RecordToFormat(&header, kLayout, context);
}

void UserDataHeader::FromFormat(UserDataHeader& header, const CPDataEncoding& context)
{
    RecordFromFormat(&header, kLayout, context);
}

void UserDataHeader::Swap(UserDataHeader& header) { RecordSwap(&header, kLayout); }
