// The QIF reader over any bytes, their text decoded as the importers decode it: the
// probe, then every line in the calling order of the importers, in each layout and
// encoding the probe may choose; the whole records of the importers' walk with their
// parts settled; the cut of a file of several accounts into one text each.
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "fuzz/FuzzSupport.h"
#include "group/ZEBQIFAccountParts.h"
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

// The walk of the importers: every record whole, its parts settled or refused.
class Walk final : public ZEBQIFVisitor {
public:
    void Record(SInt16, QIFRecord& record, bool, UInt32 number) override
    {
        if (record.splits.size() > 100000)
            __builtin_trap();
        if (!ZEBSettleQIFParts(record)) {
            try {
                ZEBRefuseQIFParts(record, number);
            } catch (const CPException& e) {
                if (e.GetCode() != 0 || e.GetMessage().IsEmpty())
                    __builtin_trap();   // a refusal names the record
            }
        }
    }
};

void WalkAll(CPTabCrStream& tab, SInt16 typeCode, SInt16 layout, SInt16 encoding, bool monthFirst)
{
    tab.SetPosition(0, kCPFromStart);
    ZEBQIFReader reader(tab, layout, encoding, monthFirst);
    Walk walk;
    try {
        ZEBReadQIF(reader, typeCode, walk);
    } catch (const CPException&) {
        // a bad date or amount, as above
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
    WalkAll(tab, typeCode, layout, encoding, monthFirst);
    // Each account's part begins with its block, after the file's mark.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (const ZEBQIFAccountPart& part : ZEBCutQIFAccounts(bytes))
        if (part.name.IsEmpty() || part.text.size() < mark + 8 || part.text.size() > size + mark)
            __builtin_trap();
    return 0;
}
