#include "account/ZEB3CompteFormat.h"

#include <cstring>

#include "core/files/CPFileStream.h"

namespace {

void ClipText(unsigned char* field, UInt8 capacity)
{
    if (field[0] > capacity)
        field[0] = capacity;
}

void ClearOperationPads(Operation& op)
{
    op.pad123 = 0;
    op.pad167 = 0;
    op.pad179 = 0;
    op.pad249 = 0;
}

} // namespace

void InitRecordHead(CompteDataHeader& head, CompteFileDataType type) { CompteDataHeader::Init(head, type); }

void InitHeaderRecord(CompteInfos& infos)
{
    CompteInfos::Init(infos);
    infos.pad365 = 0;
    infos.pad381 = 0;
    infos.fileVersion = kZEB3FileVersion;
    infos.creatorAppVersion = kZEB3AppVersion;
    infos.modificationAppVersion = kZEB3AppVersion;
}

void InitOperationRecord(Operation& op) { Operation::Init(op); }

void InitSousOperationRecord(SousOperation& sop) { SousOperation::Init(sop); }

void ConvertRecordHeadToDisk(const CompteDataHeader& head, ZEB3CompteDataHeader& disk)
{
    CompteDataHeader copy = head;
    CompteDataHeader::ToFormat(copy, kZEB3DiskFormat);
    std::memcpy(disk.bytes, &copy, sizeof disk.bytes);
}

void ConvertRecordHeadFromDisk(const void* bytes, CompteDataHeader& head)
{
    std::memcpy(static_cast<void*>(&head), bytes, kZEB3HeadSize);
    CompteDataHeader::FromFormat(head, kZEB3DiskFormat);
}

void ConvertRecordHeadFromDisk(const ZEB3CompteDataHeader& disk, CompteDataHeader& head)
{
    ConvertRecordHeadFromDisk(disk.bytes, head);
}

void ConvertHeaderToDisk(const CompteInfos& infos, ZEB3CompteInfos& disk)
{
    CompteInfos copy = infos;
    copy.pad365 = 0;
    copy.pad381 = 0;
    CompteInfos::ToFormat(copy, kZEB3DiskFormat);
    std::memcpy(disk.bytes, &copy, sizeof disk.bytes);
}

void ConvertHeaderFromDisk(const ZEB3CompteInfos& disk, CompteInfos& infos)
{
    std::memcpy(static_cast<void*>(&infos), disk.bytes, sizeof disk.bytes);
    CompteInfos::FromFormat(infos, kZEB3DiskFormat);
    infos.pad365 = 0;
    infos.pad381 = 0;
}

void ConvertOperationToDisk(const Operation& op, ZEB3Operation& disk)
{
    Operation copy = op;
    ClipText(copy.libelle, 99);
    ClipText(copy.noCheque, 7);
    ClipText(copy.releve, 5);
    ClipText(copy.noPiece, 12);
    ClearOperationPads(copy);
    Operation::ToFormat(copy, kZEB3DiskFormat);
    std::memcpy(disk.bytes, &copy, sizeof disk.bytes);
}

void ConvertOperationFromDisk(const void* bytes, Operation& op)
{
    std::memcpy(static_cast<void*>(&op), bytes, kZEB3OperationSize);
    Operation::FromFormat(op, kZEB3DiskFormat);
    ClearOperationPads(op);
}

void ConvertOperationFromDisk(const ZEB3Operation& disk, Operation& op) { ConvertOperationFromDisk(disk.bytes, op); }

void ConvertSousOperationToDisk(const SousOperation& sop, ZEB3SousOperation& disk)
{
    SousOperation copy = sop;
    ClipText(copy.libelle, 99);
    copy.pad143 = 0;
    SousOperation::ToFormat(copy, kZEB3DiskFormat);
    std::memcpy(disk.bytes, &copy, sizeof disk.bytes);
}

void ConvertSousOperationFromDisk(const void* bytes, SousOperation& sop)
{
    std::memcpy(static_cast<void*>(&sop), bytes, kZEB3SousOperationSize);
    SousOperation::FromFormat(sop, kZEB3DiskFormat);
    sop.pad143 = 0;
}

void ConvertSousOperationFromDisk(const ZEB3SousOperation& disk, SousOperation& sop)
{
    ConvertSousOperationFromDisk(disk.bytes, sop);
}

void MakeHeaderBlock(const CompteInfos& infos, unsigned char (&block)[kZEB3HeaderSize])
{
    std::memset(block, 0, sizeof block);
    ZEB3CompteInfos disk;
    ConvertHeaderToDisk(infos, disk);
    std::memcpy(block, disk.bytes, kZEB3InfosWritten);
}

void MakeEndRecord(ZEB3CompteDataHeader& disk)
{
    CompteDataHeader head;
    InitRecordHead(head, kCompteDataEnd);
    ConvertRecordHeadToDisk(head, disk);
}

bool ZEB3ReadFileHeader(const CPFileSpec& spec, CompteInfos& out)
{
    CPFileStream stream(spec);
    stream.Open(kCPReadPermission);
    ZEB3CompteInfos disk;
    UInt32 count = sizeof disk.bytes;
    stream.Read(disk.bytes, count);
    CompteInfos infos;
    ConvertHeaderFromDisk(disk, infos);
    if (infos.header.marker != kCompteDataMarker || infos.header.type != kCompteDataInfos)
        return false;
    out = infos;
    return true;
}
