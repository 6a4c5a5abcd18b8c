// On-disk layout of a 'CPT3' account: a 512-byte header, 256-byte slots in the order
// they were made (history slots first when present), and, only while closed, an 18-byte
// end record and the saved totals.
//
// All big-endian {2, 1, 1}, with two exceptions: currency codes are stored from their
// in-memory value (so their letters appear reversed on disk) and the totals stream is
// in host order. The structures here are raw disk bytes; records/ holds the memory
// forms.
#pragma once

#include <cstddef>

#include "core/text/CPDataEncoding.h"
#include "records/CompteDataHeader.h"
#include "records/CompteInfos.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

constexpr UInt32 kZEB3HeaderSize = 512;       // header block at offset 0
constexpr UInt32 kZEB3InfosSize = 382;        // bytes of the header record read at opening
constexpr UInt32 kZEB3InfosWritten = 381;     // bytes 0 to 380 are written, the rest zeros
constexpr UInt32 kZEB3SlotSize = 256;         // one operation or sub-operation
constexpr UInt32 kZEB3HeadSize = 18;          // record head; also the whole end record
constexpr UInt32 kZEB3OperationSize = 252;
constexpr UInt32 kZEB3SousOperationSize = 168;

constexpr FileVersion kZEB3FileVersion = 0;          // the only version read
constexpr ApplicationVersion kZEB3AppVersion = 9;    // written as creator and modifier

constexpr OSType kZEB3FileType = 'CPT3';
constexpr OSType kZEB3FileCreator = 'Zeb3';

// The data-format context of the data fork (the totals stream excepted).
constexpr CPDataEncoding kZEB3DiskFormat = CPDataEncoding::BigEndian();

struct ZEB3CompteDataHeader {
    unsigned char bytes[kZEB3HeadSize];
};
struct ZEB3CompteInfos {
    unsigned char bytes[kZEB3InfosSize];
};
struct ZEB3Operation {
    unsigned char bytes[kZEB3OperationSize];
};
struct ZEB3SousOperation {
    unsigned char bytes[kZEB3SousOperationSize];
};

static_assert(sizeof(ZEB3CompteDataHeader) == 18 && sizeof(ZEB3CompteInfos) == 382);
static_assert(sizeof(ZEB3Operation) == 252 && sizeof(ZEB3SousOperation) == 168);
static_assert(sizeof(CompteInfos) == kZEB3InfosSize && sizeof(Operation) == kZEB3OperationSize &&
              sizeof(SousOperation) == kZEB3SousOperationSize);

// Defaults of the disk forms, in memory form.
void InitRecordHead(CompteDataHeader& head, CompteFileDataType type);
// Header at creation: marker, type 1, both dates now, versions 0 / 9 / 9, scramble 1,
// autoGenerate 1, compteNoPiece 1, everything else 0.
void InitHeaderRecord(CompteInfos& infos);
void InitOperationRecord(Operation& op);            // month 1, status 1, quantity 1.0
void InitSousOperationRecord(SousOperation& sop);

// Memory form <-> disk form. Texts are clipped to their fields and the zero bytes of
// the tables are written as zeros; they read back as zeros.
void ConvertRecordHeadToDisk(const CompteDataHeader& head, ZEB3CompteDataHeader& disk);
void ConvertRecordHeadFromDisk(const ZEB3CompteDataHeader& disk, CompteDataHeader& head);
void ConvertRecordHeadFromDisk(const void* bytes, CompteDataHeader& head);   // 18 bytes
void ConvertHeaderToDisk(const CompteInfos& infos, ZEB3CompteInfos& disk);
void ConvertHeaderFromDisk(const ZEB3CompteInfos& disk, CompteInfos& infos);
void ConvertOperationToDisk(const Operation& op, ZEB3Operation& disk);
void ConvertOperationFromDisk(const ZEB3Operation& disk, Operation& op);
void ConvertOperationFromDisk(const void* bytes, Operation& op);             // 252 bytes
void ConvertSousOperationToDisk(const SousOperation& sop, ZEB3SousOperation& disk);
void ConvertSousOperationFromDisk(const ZEB3SousOperation& disk, SousOperation& sop);
void ConvertSousOperationFromDisk(const void* bytes, SousOperation& sop);    // 168 bytes

// The 512-byte block written at offset 0: the header's bytes 0 to 380 in disk form,
// then zeros.
void MakeHeaderBlock(const CompteInfos& infos, unsigned char (&block)[kZEB3HeaderSize]);
// Reads the header of an account file without opening it as a document (read only):
// false when the file does not start with an account header; read errors throw.
struct CPFileSpec;
bool ZEB3ReadFileHeader(const CPFileSpec& spec, CompteInfos& out);

// An end record written now (marker, type 4, not deleted, both dates now, number 0).
void MakeEndRecord(ZEB3CompteDataHeader& disk);
