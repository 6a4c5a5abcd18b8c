// Layouts whose columns name the account and the heading: NomRubrique (probe 4, exact
// Windows Latin-1 titles) and NomRubrique2 (probe 20, the same titles loosely), both
// with the balance after each operation; Communication (probe 19, the label joined
// from four columns); NumeroMouvement (probe 21, three layouts read from a copy of the
// file with runs of blanks made one).
#pragma once

#include <memory>

#include "core/CPDate.h"
#include "core/streams/CPHandleStream.h"
#include "statements/ZEBDatedFormats.h"

struct CommunicationHeader {
    Str255 account = {};
    Str255 second = {};
};

struct HeadingReader {
    explicit HeadingReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
};

bool ProbeNomRubrique(CPCSVStream& semicolon);
bool CheckNomRubriqueHeader(HeadingReader& reader);
bool ReadNomRubriqueRecord(HeadingReader& reader, DatedRecord& record);
UInt32 ZEBImportNomRubrique(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeNomRubrique2(CPCSVStream& semicolon);
bool CheckNomRubrique2Header(HeadingReader& reader);
bool ReadNomRubrique2Record(HeadingReader& reader, DatedRecord& record);
UInt32 ZEBImportNomRubrique2(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeCommunication(CPCSVStream& semicolon);
bool CheckCommunicationHeader(HeadingReader& reader, CommunicationHeader& header);
bool ReadCommunicationRecord(HeadingReader& reader, const CommunicationHeader& header, DatedRecord& record);
UInt32 ZEBImportCommunication(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);

// The memory copy with its reader; the layout, 1 to 3, found by the header check.
struct NumeroMouvementReader {
    explicit NumeroMouvementReader(ZEBStatementStreams& streams);
    CPHandleBytesStream copy;
    std::unique_ptr<CPCSVStream> stream;
};

// The header checked on the copy of the file.
bool ProbeNumeroMouvement(ZEBStatementStreams& streams);
bool CheckNumeroMouvementHeader(NumeroMouvementReader& reader, SInt16& layout);
bool ReadNumeroMouvementRecord(NumeroMouvementReader& reader, SInt16 layout, DatedRecord& record);
UInt32 ZEBImportNumeroMouvement(ZEBStatementSink& sink, ZEBStatementStreams& streams);
