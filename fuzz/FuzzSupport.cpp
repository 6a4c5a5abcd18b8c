#include "fuzz/FuzzSupport.h"

#include "core/CPMailSender.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::chrono::system_clock::time_point FuzzServices::Now()
{
    // 15 March 2024, 12:00 UTC.
    return std::chrono::system_clock::time_point(std::chrono::seconds(1710504000));
}

bool FuzzServices::ChooseOpenFile(const CPFilePanelRequest&, std::string& path)
{
    path = openPath;
    return !path.empty();
}

bool FuzzServices::ChooseSaveFile(const CPFilePanelRequest&, std::string& path, bool& replacing)
{
    path = savePath;
    replacing = true;
    return !path.empty();
}

FuzzServices& FuzzGetServices()
{
    static FuzzServices services;
    return services;
}

void FuzzInit()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ::setenv("TZ", "Europe/Paris", 1);
    ::tzset();
    CPSetServices(&FuzzGetServices());
    // No mail leaves a fuzzed group's closing.
    CPSetMailTransport([](const CPSMTPSettings&, const std::string&, const std::vector<std::string>&,
                          const std::string&, std::string& error) {
        error = "no mail while fuzzing";
        return false;
    });
}

const std::string& FuzzScratch()
{
    static const std::string path = [] {
        std::error_code ec;
        std::string base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/zebfuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::string made = pattern;
        // Removed when the process ends normally.
        static struct Remover {
            std::string path;
            ~Remover()
            {
                std::error_code e;
                fs::remove_all(path, e);
            }
        } remover{made};
        return made;
    }();
    return path;
}

std::string FuzzFreshFolder(const std::string& name)
{
    const std::string path = FuzzScratch() + "/" + name;
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
    return path;
}

void FuzzWriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string FuzzReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::pair<std::string_view, std::string_view> FuzzSplitBundle(const uint8_t* data, size_t size)
{
    if (size < 4)
        return {{}, {}};
    size_t n = (size_t(data[0]) << 24) | (size_t(data[1]) << 16) | (size_t(data[2]) << 8) | size_t(data[3]);
    const char* rest = reinterpret_cast<const char*>(data + 4);
    size -= 4;
    if (n > size)
        n = size;
    return {std::string_view(rest, n), std::string_view(rest + n, size - n)};
}

std::string FuzzMakeBundle(std::string_view dataFile, std::string_view sideFile)
{
    const size_t n = dataFile.size();
    std::string out;
    out += char(n >> 24);
    out += char(n >> 16);
    out += char(n >> 8);
    out += char(n);
    out += dataFile;
    out += sideFile;
    return out;
}

void FuzzWriteBundle(const std::string& path, const uint8_t* data, size_t size)
{
    auto [dataFile, sideFile] = FuzzSplitBundle(data, size);
    FuzzWriteFile(path, dataFile);
    if (!sideFile.empty())
        FuzzWriteFile(path + ".rsrc", sideFile);
}

std::string FuzzReadBundle(const std::string& path)
{
    return FuzzMakeBundle(FuzzReadFile(path), FuzzReadFile(path + ".rsrc"));
}
