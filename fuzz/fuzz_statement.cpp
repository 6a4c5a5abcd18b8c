// A statement file: every probe in order, then the converter of the format that took
// it (or the QIF fallback), in normal and in card mode; the lines written must read
// back from the store.
#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStream.h"
#include "fuzz/FuzzStatementSink.h"
#include "fuzz/FuzzSupport.h"
#include "statements/ZEBStatementImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    for (const bool card : {false, true}) {
        CPHandleBytesStream file;
        if (size)
            CPStreamWriteBytes(file, data, UInt32(size));
        file.SetPosition(0, kCPFromStart);
        ZEBStatementStreams streams(file);
        FuzzStatementSink sink;
        sink.cardMode = card;
        ZEBQIFFindings findings;
        // The formats that test the name first see one that ends with ".csv" once and one
        // that ends with ".txt" once.
        const CPFileSpec name = CPFileSpecFromString(card ? "/tmp/releve.csv" : "/tmp/releve.txt");
        const SInt16 format = ZEBFindStatementFormat(name, streams, findings);
        UInt32 written = 0;
        try {
            ZEBRunStatementConverter(format, sink, streams, findings, card, true, written);
        } catch (const CPException&) {
            // a date or an amount that does not convert ends the import
        }
        ZEBInternetLines lines;
        ZEBStatementPurgeList purge;
        if (!ZEBStatementLineStore::Read(sink.store, lines, purge, CPMakeDate(20, 3, 2024), nullptr))
            __builtin_trap();   // the converters write well-formed records only
    }
    return 0;
}
