// What the statement benchmarks share: an empty account file beside its line store, and
// a statement module over it without its page's pop-ups.
#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchAccounts.h"
#include "core/files/CPFileHead.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "modules/statements/ZEBCompteTel.h"

namespace bench {

class BenchTel : public ZEBCompteTel {
public:
    using ZEBCompteTel::ZEBCompteTel;
    CPPopUpButton* GetCardPopup() override { return nullptr; }
    CPPopUpButton* GetColorPopup() override { return nullptr; }
};

struct StatementAccount {
    fs::path folder;
    fs::path accountFile;
    fs::path storeFile;
    LoneGroup group;
    ZEBContainer container;
    std::unique_ptr<ZEB3Compte> account;

    explicit StatementAccount(const std::string& name)
        : folder(TempFolder(name)), accountFile(folder / "Courant.zebcompte"),
          storeFile(folder / "Courant.zebcompte (Tel)")
    {
        container.SetGroup(&group);
        MakeAccountFile(container, accountFile, 0);
        account.reset(ZEB3Compte::New(&container, nullptr, Spec(accountFile), false));
        account->Open(false, true, true);
    }
    ~StatementAccount()
    {
        account.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// The floor of the statement benchmarks: the file read whole, then every field of it
// through the tab reader, nothing kept.
// The file read whole into handle, its position at the start.
inline void ReadWholeFileInto(const CPFileSpec& file, CPHandleBytesStream& handle)
{
    std::string bytes;
    CPReadFileHead(file, 0xFFFFFFFFu, bytes);
    CPStreamWriteBytes(handle, bytes.data(), UInt32(bytes.size()));
    handle.SetPosition(0, kCPFromStart);
}

inline void ReadFieldsThroughTabReaderOnce(const CPFileSpec& file)
{
    CPHandleBytesStream handle;
    ReadWholeFileInto(file, handle);
    CPTabCrStream tab(handle, true);
    Str255 field;
    bool endOfLine = false;
    long fields = 0;
    while (!tab.ReadField(field, endOfLine))
        ++fields;
    benchmark::DoNotOptimize(fields);
}

inline void ReadFieldsThroughTabReader(const fs::path& path, benchmark::State& state)
{
    const CPFileSpec file = Spec(path);
    for (auto _ : state)
        ReadFieldsThroughTabReaderOnce(file);
}

} // namespace bench
