// A QIF file of 20,000 bank transactions (every tenth with two splits), in memory:
// the probe, then one reading pass in the calling order of the imports.

#include <benchmark/benchmark.h>

#include <string>

#include "core/CPHandleStream.h"
#include "core/CPTabCrStream.h"
#include "statements/ZEBQIFReader.h"

namespace {

std::string MakeQIF(int count)
{
    std::string text = "!Type:Bank\r\n";
    for (int i = 0; i < count; ++i) {
        const int day = 1 + i % 28;
        const int month = 1 + (i / 28) % 12;
        text += "D" + std::to_string(day) + "/" + std::to_string(month) + "/2023\r\n";
        text += "T-" + std::to_string(10 + i % 900) + ",25\r\n";
        text += "PPaiement carte " + std::to_string(i) + "\r\n";
        text += "MMagasin du centre\r\n";
        text += "LAlimentation\r\n";
        if (i % 10 == 0) {
            text += "SAlimentation\r\n$-5,25\r\nSLoisirs\r\n$-5,00\r\n";
        }
        text += "^\r\n";
    }
    return text;
}

void BM_QIFProbeAndRead(benchmark::State& state)
{
    const std::string text = MakeQIF(int(state.range(0)));
    CPHandleStream handle;
    CPStreamWriteBytes(handle, text.data(), UInt32(text.size()));
    for (auto _ : state) {
        handle.SetPosition(0, kCPFromStart);
        CPTabCrStream tab(handle, true);
        SInt16 type = 0, layout = 0, encoding = 0;
        bool monthFirst = false, investment = false;
        if (!ProbeQIF(tab, &type, &layout, &encoding, &monthFirst, &investment)) {
            state.SkipWithError("probe refused the file");
            return;
        }
        ZEBQIFReader reader(tab, layout, encoding, monthFirst);
        SInt16 kind = 0, current = 0;
        long transactions = 0;
        while (reader.ReadLineKind(kind)) {
            if (kind == kQIFLineHeader) {
                Str255 header = {};
                if (reader.ReadHeader(header) == kQIFHeaderType)
                    current = ZEBQIFReader::AccountTypeCode(header);
            } else if (kind == kQIFLineOption) {
                reader.SkipLine();
            } else {
                QIFTransaction t;
                bool hasSplits = false, opening = false;
                if (reader.ReadTransaction(current, t, hasSplits, opening))
                    ++transactions;
                bool more = hasSplits;
                while (more) {
                    QIFSplit split;
                    if (!reader.ReadSplits(split, more))
                        break;
                }
            }
        }
        benchmark::DoNotOptimize(transactions);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

BENCHMARK(BM_QIFProbeAndRead)->Arg(20000)->Unit(benchmark::kMillisecond);
