// What the benchmarks share: a group stand-in for lone accounts, the operations they
// add and the account files they make once per run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "account/ZEB3Compte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"

namespace bench {

namespace fs = std::filesystem;

class LoneGroup : public ZEBCompteGroup {
public:
    DeviseCode GetReferenceCurrency() override { return 'EUR '; }
    SInt16 GetDecimals() override { return 2; }
    bool GetThousandsSeparator() override { return true; }
    double ConvertToReferenceCurrency(DeviseCode, double amount) override { return amount; }
    double ConvertFromReferenceCurrency(DeviseCode, double amount) override { return amount; }
    void GetRememberedPassword(StringPtr out) override { out[0] = 0; }
    void SetRememberedPassword(ConstStr255Param) override {}
    void SetAccountCurrency(ZEBCompte*, DeviseCode) override {}
};

inline CPFileSpec Spec(const fs::path& p) { return CPFileSpecFromString(p.string()); }

// The test command runs every benchmark once (ZEB_BENCH_ONCE set): a benchmark of a
// fixed number of iterations then makes one.
inline bool RunOnce() { return std::getenv("ZEB_BENCH_ONCE") != nullptr; }
inline int Iterations(int normal) { return RunOnce() ? 1 : normal; }

inline fs::path TempFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// The floor of the sorts: every operation of the account read once, its amount and first
// letter summed; the mean of an iteration, in seconds.
inline double PlainWalk(benchmark::State& state, ZEBCompte& account)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        double sum = 0;
        Operation op;
        UInt32 id = 0;
        for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
            sum += op.montant + op.libelle[0];
        benchmark::DoNotOptimize(sum);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

inline Operation MakeOperation(int i, ResID category = 0)
{
    Operation op;
    Operation::Init(op);
    const std::string label = "Opération " + std::to_string(i);
    op.libelle[0] = UInt8(label.size());
    std::memcpy(op.libelle + 1, label.data(), label.size());
    op.montant = (i % 7 == 0 ? 1500.0 : -12.5) + i % 100;
    op.status = OpStatus(i % 3);
    op.categorie = category;
    op.date = CPMakeDate(SInt16(1 + i % 28), SInt16(1 + i / 28 % 12), SInt16(2015 + i / 3000));
    return op;
}

// count operations, every fifth with two sub-operations; categories (when given) taken
// in turn by the operations and their sub-operations.
inline void FillAccount(ZEBCompte& account, int count, const std::vector<ResID>& categories = {})
{
    auto category = [&](int k) { return categories.empty() ? ResID(0) : categories[size_t(k) % categories.size()]; };
    for (int i = 0; i < count; ++i) {
        Operation op = MakeOperation(i, category(i));
        UInt32 id = 0;
        account.AddOperation(op, id);
        if (i % 5 == 0) {
            for (int s = 0; s < 2; ++s) {
                SousOperation sop;
                SousOperation::Init(sop);
                sop.montant = op.montant / 4;
                sop.categorie = category(i + s + 1);
                UInt32 sid = 0;
                account.AddSousOperation(id, sop, sid);
            }
        }
    }
}

// A closed account file (with its trailer) of count operations.
inline void MakeAccountFile(ZEBContainer& container, const fs::path& file, int count)
{
    std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, Spec(file), false));
    account->Open(true, true, false);
    FillAccount(*account, count);
}

// A document's files (data and resources) copied over another's.
inline void CopyDocument(const fs::path& from, const fs::path& to)
{
    for (const char* suffix : {"", ".rsrc"}) {
        const fs::path a = from.string() + suffix, b = to.string() + suffix;
        if (fs::exists(a))
            fs::copy_file(a, b, fs::copy_options::overwrite_existing);
    }
}

// The file's bytes, in one read.
inline std::vector<unsigned char> ReadBytes(const fs::path& file)
{
    std::vector<unsigned char> bytes;
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

} // namespace bench
