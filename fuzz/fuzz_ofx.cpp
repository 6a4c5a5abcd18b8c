// The OFX reader over any bytes, their text decoded as the import decodes it: in the
// calling order of the message sets and statement headers, then as the converter reads
// a file (the sign-on's status, every statement response, the transactions and balance
// of those that hold a statement).
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "fuzz/FuzzSupport.h"
#include "statements/ZEBOFXReader.h"
#include "statements/ZEBStatementReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHandleBytesStream file;
    if (size)
        CPStreamWriteBytes(file, data, UInt32(size));
    file.SetPosition(0, kCPFromStart);
    ZEBStatementStreams streams(file);
    CPTabCrStream& tab = streams.tab;
    if (!ProbeOFX(tab))
        return 0;
    ZEBOFXReader reader(tab, streams.named);
    if (!CheckOFXHeader(reader))
        return 0;
    SInt16 kind = 0;
    for (int sets = 0; sets < 1000 && reader.FindMessageSet(kind); ++sets) {
        OFXStatementHeader header;
        for (int statements = 0; statements < 1000 && reader.ReadStatementHeader(kind, header); ++statements) {
            OFXRecord record;
            for (int n = 0; n < 100000 && ReadOFXRecord(reader, record); ++n) {
            }
            double balance = 0;
            reader.ReadLedgerBalance(balance);
            if (!reader.FindStatementEnd(kind))
                break;
        }
    }

    ZEBOFXReader again(tab, streams.named);
    if (!CheckOFXHeader(again))
        return 0;
    OFXStatus signOn;
    again.ReadSignOnStatus(signOn);
    (void)signOn.Succeeded();
    (void)again.HoldsInvestmentStatements();
    for (const OFXStatementResponse& response : again.ReadStatementResponses()) {
        if (!response.holdsStatement)
            continue;
        again.EnterResponse(response);
        OFXStatementHeader header;
        if (again.ReadStatementHeader(response.kind, header)) {
            OFXRecord record;
            for (int n = 0; n < 100000 && ReadOFXRecord(again, record); ++n) {
            }
        }
        double balance = 0;
        SInt16 read = kOFXBalanceEmpty;
        again.ReadLedgerBalance(balance, &read);
        again.LeaveResponse(response);
    }
    return 0;
}
