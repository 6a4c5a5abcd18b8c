// Statement files of 10,000 transactions imported into an empty line store by the
// statement module: an OFX file, a QIF file without header that every probe refuses
// before the QIF fallback reads it, and a CodeEnregistrement file. The floor of each: the file's lines read through the
// tab reader. A NumeroMouvement file is copied whole into memory, its runs of blanks
// made one, before its lines are read; the probe of a CommaSeparated file reads all its
// records before the import reads them again. Compare each import with its floor as a ratio.
// The OFX file is also read alone by the OFX reader, in the converter's calling order,
// against the same floor (bytes a second given for both).
//
// BM_ImportOFX10000 is the import as the statement page runs it: the module open as the
// page opens it (its rows, its lines sorted by date), the page's command 3418 with
// the file picked in the open panel, the lines read, shown and the first one to check
// sought. Each iteration also reads the file through the tab reader, timed apart:
// x_floor is the import's time over the floor's, x_floor_cpu the same in the thread's
// processor time (the disk's flushes aside); flushes and renames are those of one import.
// Goal: x_floor at most 3 (150 MB/s or more), one durable write of the line store.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "bench/BenchStatements.h"
#include "core/CPServices.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileSync.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"
#include "statements/ZEBOFXReader.h"
#include "tests/statements/OFXFixtures.h"

namespace {

std::string Date(int i, const char* format)
{
    char text[16];
    std::snprintf(text, sizeof text, format, 2021 + (i / 336) % 3, 1 + (i / 28) % 12, 1 + i % 28);
    return text;
}

std::string MakeOFX(int count)
{
    std::vector<ofxfixtures::Transaction> transactions;
    for (int i = 0; i < count; ++i)
        transactions.push_back({"DEBIT", Date(i, "%04d%02d%02d"), "-" + std::to_string(10 + i % 900) + ".25",
                                "PAIEMENT CB " + std::to_string(i), "MAGASIN DU CENTRE", ""});
    return ofxfixtures::SGML({ofxfixtures::BankStatement("00012345678", transactions, "1000.00", false)}, "\r\n");
}

std::string MakeHeaderlessQIF(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string date = Date(i, "%04d%02d%02d");
        text += "D" + date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4) + "\r\n";
        text += "T-" + std::to_string(10 + i % 900) + ",25\r\nPPaiement carte " + std::to_string(i) + "\r\n^\r\n";
    }
    return text;
}

// Twenty columns a line: a balance, then operations with a label continued on a second
// line, and the end line.
std::string MakeCodeEnregistrement(int count)
{
    std::string text = "Code Enregistrement;;;;;;;;;;;;;;;;;;;\r\n7;;;;EUR;;;0012345;;01/01/2021;;;;;;;;1000,00;;\r\n";
    for (int i = 0; i < count; ++i) {
        std::string date = Date(i, "%04d%02d%02d");
        date = date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4);
        text += (i % 2 ? "5;;;;;;;;;;;;SUITE " : "4;;;;EUR;;;;;" + date + ";;;PAIEMENT CB ") + std::to_string(i) +
                (i % 2 ? ";;;;;;;\r\n" : ";;;;;-" + std::to_string(10 + i % 900) + ",25;;\r\n");
    }
    return text + "Fin du Relev\xE9;;;;;;;;;;;;;;;;;;;\r\n";
}

// The layout with the account's and the counter-value currencies, labels padded with blanks.
std::string MakeNumeroMouvement(int count)
{
    std::string text = "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;"
                       "Montant dans la devise du compte;Devise du compte;Montant dans la devise de contre-valeur;"
                       "Devise de contre-valeur;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;"
                       "Date de comptabilisation en budget\r\n";
    for (int i = 0; i < count; ++i) {
        std::string date = Date(i, "%04d%02d%02d");
        date = date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4);
        text += "0012345;COMPTE COURANT;" + std::to_string(i) + ";" + date + ";" + date + ";-1\xCA" +
                std::to_string(100 + i % 900) + ",25;EUR;;;Divers;PAIEMENT   CB    " + std::to_string(i) +
                ";MAGASIN    DU    CENTRE;;" + date + "\r\n";
    }
    return text;
}

// Two lines an operation, no titles; the probe reads every record before the import.
std::string MakeCommaSeparated(int count)
{
    std::string text = "\r\n";
    for (int i = 0; i < count; ++i) {
        std::string date = Date(i, "%04d/%02d/%02d");
        text += "Compte\r\nACME,COMPTE COURANT,x," + date + ",1,PAIEMENT  CB " + std::to_string(i) + ",x,-" +
                std::to_string(10 + i % 900) + ".25,,,,,," + std::to_string(1000 + i) + ".00\r\n";
    }
    return text;
}

struct ImportFiles : bench::StatementAccount {
    bench::fs::path ofx = folder / "releve.ofx";
    bench::fs::path qif = folder / "releve.txt";
    bench::fs::path code = folder / "releve.csv";
    bench::fs::path movement = folder / "mouvements.csv";
    std::string movementText = MakeNumeroMouvement(10000);
    bench::fs::path comma = folder / "virgules.csv";
    std::string commaText = MakeCommaSeparated(10000);
    std::string codeText = MakeCodeEnregistrement(20000);
    std::string ofxText = MakeOFX(10000);
    std::string qifText = MakeHeaderlessQIF(10000);
    ImportFiles() : bench::StatementAccount("zeb-import-bench")
    {
        std::ofstream(ofx, std::ios::binary) << ofxText;
        std::ofstream(qif, std::ios::binary) << qifText;
        std::ofstream(code, std::ios::binary) << codeText;
        std::ofstream(movement, std::ios::binary) << movementText;
        std::ofstream(comma, std::ios::binary) << commaText;
    }
};

ImportFiles& Files()
{
    static ImportFiles files;
    return files;
}

void Import(const bench::fs::path& path, benchmark::State& state, UInt32 expected = 10000)
{
    ImportFiles& files = Files();
    bench::BenchTel module(*files.account);
    const CPFileSpec store = bench::Spec(files.storeFile), file = bench::Spec(path);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(files.storeFile, std::ios::binary | std::ios::trunc);
        module.ResetFilterDate();
        module.ReadLineStoreFile(store);
        state.ResumeTiming();
        module.ImportStatementFile(store, file, false, false);
    }
    if (module.GetAllLines().GetCount() != expected)
        state.SkipWithError(("lines missing: " + std::to_string(module.GetAllLines().GetCount())).c_str());
}

void BM_OFXLinesThroughTabReader(benchmark::State& state)
{
    bench::ReadFieldsThroughTabReader(Files().ofx, state);
    state.SetBytesProcessed(SInt64(state.iterations()) * SInt64(Files().ofxText.size()));
}

void BM_ReadOFX10000(benchmark::State& state)
{
    const CPFileSpec file = bench::Spec(Files().ofx);
    long records = 0;
    for (auto _ : state) {
        CPHandleBytesStream handle;
        bench::ReadWholeFileInto(file, handle);
        CPTabCrStream tab(handle, true);
        ZEBOFXReader reader(tab);
        records = 0;
        double balance = 0, sum = 0;
        SInt16 kind = 0;
        if (CheckOFXHeader(reader)) {
            while (reader.FindMessageSet(kind)) {
                OFXStatementHeader header;
                while (reader.ReadStatementHeader(kind, header)) {
                    OFXRecord record;
                    while (ReadOFXRecord(reader, record)) {
                        sum += record.amount;
                        ++records;
                    }
                    reader.ReadLedgerBalance(balance);
                    reader.FindStatementEnd(kind);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(SInt64(state.iterations()) * SInt64(Files().ofxText.size()));
    if (records != 10000)
        state.SkipWithError(("records missing: " + std::to_string(records)).c_str());
}
// The open panel answers the statement file.
class PickedFile : public CPHeadlessServices {
public:
    explicit PickedFile(std::string path) : mPath(std::move(path)) {}
    bool ChooseOpenFile(const CPFilePanelRequest&, std::string& path) override
    {
        path = mPath;
        return true;
    }
    void Log(const std::string&) override {}

private:
    std::string mPath;
};

struct Clocks {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = ThreadSeconds();
    static double ThreadSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    double Wall() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(); }
    double Cpu() const { return ThreadSeconds() - cpu; }
};

void BM_ImportOFX10000(benchmark::State& state)
{
    ImportFiles& files = Files();
    PickedFile picked(files.ofx.string());
    CPServicesScope services(&picked);
    const CPFileSpec store = bench::Spec(files.storeFile), ofx = bench::Spec(files.ofx);
    bench::BenchTel module(*files.account);
    module.RebuildRows();
    ZEBLineSortKeys byDate;
    byDate.key1 = 1;
    module.SetLinesSort(byDate);
    double importWall = 0, importCpu = 0, floorWall = 0, floorCpu = 0;
    CPFileSyncCounts disk;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const Clocks floor;
            bench::ReadFieldsThroughTabReaderOnce(ofx);
            floorWall += floor.Wall();
            floorCpu += floor.Cpu();
        }
        std::ofstream(files.storeFile, std::ios::binary | std::ios::trunc);
        module.ResetFilterDate();
        module.ReadLineStoreFile(store);
        module.RebuildDisplayedLines();
        const CPFileSyncCounts before = CPGetFileSyncCounts();
        state.ResumeTiming();
        const Clocks import;
        module.TryCommand(3418);
        importWall += import.Wall();
        importCpu += import.Cpu();
        const CPFileSyncCounts after = CPGetFileSyncCounts();
        disk.flushes += after.flushes - before.flushes;
        disk.renames += after.renames - before.renames;
    }
    state.SetBytesProcessed(SInt64(state.iterations()) * SInt64(files.ofxText.size()));
    state.counters["x_floor"] = floorWall > 0 ? importWall / floorWall : 0;
    state.counters["x_floor_cpu"] = floorCpu > 0 ? importCpu / floorCpu : 0;
    state.counters["flushes"] = benchmark::Counter(double(disk.flushes), benchmark::Counter::kAvgIterations);
    state.counters["renames"] = benchmark::Counter(double(disk.renames), benchmark::Counter::kAvgIterations);
    if (module.GetDisplayedLines().GetCount() != 10000)
        state.SkipWithError(("lines missing: " + std::to_string(module.GetDisplayedLines().GetCount())).c_str());
}
void BM_FallbackLinesThroughTabReader(benchmark::State& state) { bench::ReadFieldsThroughTabReader(Files().qif, state); }
void BM_ImportThroughEveryProbe10000(benchmark::State& state) { Import(Files().qif, state); }
void BM_CodeLinesThroughTabReader(benchmark::State& state) { bench::ReadFieldsThroughTabReader(Files().code, state); }
// 20,000 lines, 10,000 operations: the header check reads them all before the records.
void BM_ImportCodeEnregistrement10000(benchmark::State& state) { Import(Files().code, state); }
void BM_MovementLinesThroughTabReader(benchmark::State& state)
{
    bench::ReadFieldsThroughTabReader(Files().movement, state);
}
void BM_ImportNumeroMouvement10000(benchmark::State& state) { Import(Files().movement, state); }
void BM_CommaLinesThroughTabReader(benchmark::State& state) { bench::ReadFieldsThroughTabReader(Files().comma, state); }
void BM_ImportCommaSeparated10000(benchmark::State& state) { Import(Files().comma, state); }

} // namespace

BENCHMARK(BM_OFXLinesThroughTabReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOFX10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOFX10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FallbackLinesThroughTabReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportThroughEveryProbe10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeLinesThroughTabReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCodeEnregistrement10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovementLinesThroughTabReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportNumeroMouvement10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommaLinesThroughTabReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommaSeparated10000)->Unit(benchmark::kMillisecond);
