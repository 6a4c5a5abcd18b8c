// The accounting files: the probes and the readers of every layout, each over the whole
// input, the chart of accounts and the journal entries alike.
#include "core/streams/CPHandleStream.h"
#include "exchange/CPComptaFiles.h"
#include "fuzz/FuzzSupport.h"
#include "storage/CPImExStructure.h"

namespace {

// Reads until the input ends or a call leaves the position where it was.
template <typename Read>
void ReadAll(CPHandleStream& stream, Read read)
{
    stream.SetPosition(0, kCPFromStart);
    for (;;) {
        const UInt32 before = stream.GetPosition();
        read();
        const UInt32 after = stream.GetPosition();
        if (after > stream.GetLength())
            __builtin_trap();
        if (after == before || after >= stream.GetLength())
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHandleStream stream;
    if (size)
        CPStreamWriteBytes(stream, data, UInt32(size));
    const CPComptaCompteStructure accounts;
    const CPImExStructure columns(&accounts, true);
    for (UInt8 layout = 0; layout <= 20; ++layout) {
        CPComptaProbeAccounts(layout, stream);
        CPComptaProbeEntries(layout, stream);
        ReadAll(stream, [&] {
            CPComptaCompte account;
            CPComptaReadAccount(layout, stream, account, &columns);
        });
        ReadAll(stream, [&] {
            CPComptaEcriture entry;
            CPComptaReadEntry(layout, stream, entry);
        });
    }
    return 0;
}
