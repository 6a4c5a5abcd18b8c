// The OFX reader over any bytes: in the calling order of the message sets and statement
// headers, then as the converter reads a file (the sign-on's status, every statement
// response, the transactions and balance of those that hold a statement).
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "fuzz/FuzzSupport.h"
#include "statements/ZEBOFXReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHandleBytesStream file;
    if (size)
        CPStreamWriteBytes(file, data, UInt32(size));
    file.SetPosition(0, kCPFromStart);
    CPTabCrStream tab(file, true);
    if (!ProbeOFX(tab))
        return 0;
    ZEBOFXReader reader(tab);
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

    ZEBOFXReader again(tab);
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
        bool converted = false;
        again.ReadLedgerBalance(balance, &converted);
        again.LeaveResponse(response);
    }
    return 0;
}
