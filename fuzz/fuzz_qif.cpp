// The QIF reader over any bytes, their text decoded as the importers decode it: the
// probe, then every line in the calling order of the importers, in each layout and
// encoding the probe may choose.
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "fuzz/FuzzSupport.h"
#include "statements/ZEBQIFReader.h"
#include "statements/ZEBStatementReader.h"

namespace {

void ReadAll(CPTabCrStream& tab, SInt16 layout, SInt16 encoding, bool monthFirst)
{
    tab.SetPosition(0, kCPFromStart);
    ZEBQIFReader reader(tab, layout, encoding, monthFirst);
    SInt16 typeCode = kQIFTypeUnknown;
    SInt16 kind = 0;
    for (int steps = 0; reader.ReadLineKind(kind) && steps < 100000; ++steps) {
        try {
            if (kind == kQIFLineHeader) {
                Str255 text;
                const SInt16 header = reader.ReadHeader(text);
                if (header == kQIFHeaderType)
                    typeCode = ZEBQIFReader::AccountTypeCode(text);
                else if (header == kQIFHeaderAccount) {
                    QIFAccountBlock block;
                    reader.ReadAccountBlock(block);
                }
            } else if (kind == kQIFLineOption) {
                reader.SkipLine();
            } else {
                QIFTransaction transaction;
                bool hasSplits = false, openingBalance = false;
                reader.ReadTransaction(typeCode, transaction, hasSplits, openingBalance);
                for (int n = 0; hasSplits && n < 10000; ++n) {
                    QIFSplit split;
                    bool more = false;
                    if (!reader.ReadSplits(split, more))
                        break;
                    hasSplits = more;
                }
            }
        } catch (const CPException&) {
            // a bad date or amount: the statement's own message, which the importers show
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHandleStream handle;
    if (size)
        CPStreamWriteBytes(handle, data, UInt32(size));
    handle.SetPosition(0, kCPFromStart);
    ZEBStatementStreams streams(handle);
    CPTabCrStream& tab = streams.tab;
    SInt16 typeCode = 0, layout = kQIFLayoutStandard, encoding = kQIFEncodingWindows;
    bool monthFirst = false, investment = false;
    if (!ProbeQIF(tab, &typeCode, &layout, &encoding, &monthFirst, &investment))
        return 0;
    if (streams.named)
        encoding = kQIFEncodingWindows;
    ReadAll(tab, layout, encoding, monthFirst);
    ReadAll(tab, kQIFLayoutLabelInN, kQIFEncodingUTF8, !monthFirst);
    return 0;
}
