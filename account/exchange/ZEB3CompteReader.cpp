#include "account/exchange/ZEB3CompteReader.h"

#include <algorithm>

#include "account/ZEB3CompteFormat.h"
#include "account/ZEB3CompteSlotScan.h"
#include "account/exchange/ZEB3ScanSlots.h"
#include "account/sets/ZEBCompteReaderSets.h"
#include "storage/CMacFileStream.h"

ZEB3CompteReader::ZEB3CompteReader(const CPFileSpec& spec) : mStream(std::make_unique<CMacFileStream>(spec))
{
    mStream->Open(kCPReadPermission);
    SetRefNum(mStream->OpenResourceFork(kCPReadPermission));
    mStream->SetPosition(0, kCPFromStart);
    mCategories = std::make_unique<ZEBCompteReaderCategoriesSet>(this);
    mAffectations = std::make_unique<ZEBCompteReaderAffectationsSet>(this);
    mModes = std::make_unique<ZEBCompteReaderModesSet>(this);
    mTitres = std::make_unique<ZEBCompteReaderTitresSet>(this);
}

ZEB3CompteReader::~ZEB3CompteReader()
{
    mTitres.reset();
    mModes.reset();
    mAffectations.reset();
    mCategories.reset();
    mStream.reset();   // closes the resource file and the data fork
    SetRefNum(kResFileNotOpened);
}

void ZEB3CompteReader::ReadInfos(CompteInfos& out)
{
    ZEB3CompteInfos disk;
    mStream->SetPosition(0, kCPFromStart);
    UInt32 count = sizeof disk.bytes;
    mStream->Read(disk.bytes, count);
    ConvertHeaderFromDisk(disk, out);
}

DeviseCode ZEB3CompteReader::ReadHeader()
{
    CompteInfos infos;
    ReadInfos(infos);
    return infos.devise;
}

void ZEB3CompteReader::GetReport(MontantSet& out)
{
    CompteInfos infos;
    ReadInfos(infos);
    out = infos.report;
}

void ZEB3CompteReader::GetTotals(MontantSet& out)
{
    CompteInfos infos;
    ReadInfos(infos);
    out = infos.total;
}

bool ZEB3CompteReader::HoldsWholeRecords()
{
    CompteInfos infos;
    ReadInfos(infos);
    const UInt32 length = mStream->GetLength();
    const UInt64 first = UInt64(kZEB3HeaderSize) + UInt64(std::max<CPDataSize>(infos.historiqueOffset, 0));
    if (first > length)
        return false;
    std::vector<unsigned char> area(length - first);
    if (!area.empty()) {
        mStream->SetPosition(SInt32(first), kCPFromStart);
        UInt32 count = UInt32(area.size());
        mStream->Read(area.data(), count);
        if (count != area.size())
            return false;
    }
    ZEB3SlotScan scan;
    ZEB3ScanSlots(area.data(), UInt32(area.size()), scan, nullptr);
    if (scan.cutShort || (!scan.endRecord && !scan.broken.empty() && scan.broken.back() >= scan.wholeEnd))
        return false;
    const SInt64 difference = SInt64(scan.live) - SInt64(infos.nbOfOperations);
    return difference == 0 || infos.reload != 0 || (!scan.endRecord && (difference == 1 || difference == -1));
}

bool ZEB3CompteReader::Scan(UInt32 position, bool sousOperations, DataID number, UInt32& found) const
{
    // The slot after the one at position (the walks start one slot before the first).
    const UInt64 next = UInt64(position) + kZEB3SlotSize;
    UInt64 offset = 0;
    if (!ZEB3ScanSlots(mRecords, next < mFirst ? 0 : next - mFirst, sousOperations, number, offset))
        return false;
    found = mFirst + UInt32(offset);
    return true;
}

bool ZEB3CompteReader::FirstOperation(Operation& out, UInt32& position)
{
    CompteInfos infos;
    ReadInfos(infos);
    const UInt32 length = mStream->GetLength();
    const UInt64 first = UInt64(kZEB3HeaderSize) + UInt64(std::max<CPDataSize>(infos.historiqueOffset, 0));
    mRecords.clear();
    mFirst = UInt32(std::min<UInt64>(first, length));
    const UInt32 whole = (length - mFirst) / kZEB3SlotSize * kZEB3SlotSize;
    if (whole > 0) {
        mRecords.resize(whole);
        mStream->SetPosition(SInt32(mFirst), kCPFromStart);
        UInt32 count = whole;
        mStream->Read(mRecords.data(), count);
    }
    position = mFirst - kZEB3SlotSize;
    return NextOperation(out, position);
}

bool ZEB3CompteReader::NextOperation(Operation& out, UInt32& position)
{
    UInt32 found = 0;
    if (!Scan(position, false, 0, found))
        return false;
    ConvertOperationFromDisk(mRecords.data() + (found - mFirst), out);
    position = found;
    return true;
}

bool ZEB3CompteReader::FirstSousOperation(DataID operationNumber, SousOperation& out, UInt32& position)
{
    if (mFirst == 0)
        return false;   // nothing loaded yet
    position = mFirst - kZEB3SlotSize;
    return NextSousOperation(operationNumber, out, position);
}

bool ZEB3CompteReader::NextSousOperation(DataID operationNumber, SousOperation& out, UInt32& position)
{
    UInt32 found = 0;
    if (!Scan(position, true, operationNumber, found))
        return false;
    ConvertSousOperationFromDisk(mRecords.data() + (found - mFirst), out);
    position = found;
    return true;
}
