// A QIF file of 20,000 bank transactions (every tenth with two splits adding up to its
// amount), in memory: the probe, then one reading pass in the calling order of the
// imports, beside the count of its line ends. Then files of 10,000 and 30,000
// transactions imported into an empty account through its operations list (each size
// once untimed before it is measured, so that both sizes report warm iterations).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "statements/ZEBQIFReader.h"
#include "bench/BenchAccounts.h"
#include "bench/BenchQIF.h"
#include "modules/list/ZEBCompteList.h"

namespace {

using bench::MakeQIF;

void BM_QIFProbeAndRead(benchmark::State& state)
{
    const std::string text = MakeQIF(int(state.range(0)));
    CPHandleBytesStream handle;   // as the import reads a file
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

// The floor of the reading: the line ends of the same buffer counted.
void BM_ScanQIF20000(benchmark::State& state)
{
    const std::string text = MakeQIF(20000);
    CPHandleStream handle;
    CPStreamWriteBytes(handle, text.data(), UInt32(text.size()));
    for (auto _ : state) {
        CPHandleLock lock(handle.GetHandle());
        const char* bytes = lock.Ptr();
        benchmark::DoNotOptimize(std::count(bytes, bytes + handle.GetLength(), '\n'));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

struct ImportFiles {
    bench::fs::path folder = bench::TempFolder("zeb-qif-bench");
    bench::fs::path empty = folder / "Vide.zebcompte";
    bench::fs::path work = folder / "Import.zebcompte";
    bench::LoneGroup group;
    ZEBContainer container;

    ImportFiles()
    {
        container.SetGroup(&group);
        bench::MakeAccountFile(container, empty, 0);
    }
    ~ImportFiles()
    {
        std::error_code ec;
        bench::fs::remove_all(folder, ec);
    }
    bench::fs::path QIF(int count)
    {
        const bench::fs::path file = folder / ("Banque " + std::to_string(count) + ".qif");
        if (!bench::fs::exists(file)) {
            std::ofstream out(file, std::ios::binary);
            out << MakeQIF(count);
        }
        return file;
    }
};

// One import into a fresh copy of the empty account; false with the reason when it fails.
bool ImportOnce(ImportFiles& files, const CPFileSpec& qif, int count, benchmark::State& state, bool timed)
{
    if (timed)
        state.PauseTiming();
    bench::CopyDocument(files.empty, files.work);
    std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&files.container, nullptr, bench::Spec(files.work), false));
    account->Open(false, true, true);
    auto* list = new ZEBCompteList(*account);   // the account deletes it
    if (timed)
        state.ResumeTiming();
    if (!list->ImportFile(qif, false)) {
        state.SkipWithError("import refused");
        return false;
    }
    if (timed)
        state.PauseTiming();
    const bool complete = account->CountOperations() == count;
    if (!complete)
        state.SkipWithError("operations missing");
    account.reset();
    if (timed)
        state.ResumeTiming();
    return complete;
}

// Each size is imported once untimed before its first measure, so that every reported
// iteration, the first included, runs in a process that has already done that import.
void ImportQIF(benchmark::State& state, int count)
{
    static ImportFiles files;
    static std::set<int> warmed;
    const CPFileSpec qif = bench::Spec(files.QIF(count));
    if (warmed.insert(count).second && !ImportOnce(files, qif, count, state, false))
        return;
    for (auto _ : state) {
        if (!ImportOnce(files, qif, count, state, true))
            return;
    }
}

void BM_ImportQIF10000(benchmark::State& state) { ImportQIF(state, 10000); }
void BM_ImportQIF30000(benchmark::State& state) { ImportQIF(state, 30000); }

} // namespace

BENCHMARK(BM_ScanQIF20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QIFProbeAndRead)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportQIF10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportQIF30000)->Unit(benchmark::kMillisecond);
