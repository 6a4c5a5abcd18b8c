#include "core/CPMachineIdentifier.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/CPSHA256.h"
#include "core/text/PString.h"

namespace {

// Mixed into every hash so the identifier matches no other use of the same source.
constexpr std::string_view kSalt = "ZEBMoney machine identifier 1\n";

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text(256, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return text;
}

std::string Trimmed(std::string text)
{
    auto blank = [](unsigned char c) { return c <= ' '; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

bool ParseAddress(const std::string& text, UInt8 out[6])
{
    unsigned v[6];
    char tail = 0;
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                    &tail) < 6)
        return false;
    bool nonZero = false;
    for (int i = 0; i < 6; ++i) {
        out[i] = UInt8(v[i]);
        nonZero |= v[i] != 0;
    }
    return nonZero;
}

} // namespace

CPMachineIdentifierSources CPMachineIdentifierSources::System()
{
    return {{"/etc/machine-id", "/var/lib/dbus/machine-id"}, "/sys/class/net"};
}

std::vector<std::string> CPFindPrimaryEthernetInterfaces(const std::string& networkClassFolder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(networkClassFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string folder = it->path().string();
        if (!fs::exists(folder + "/device", ec) || Trimmed(ReadSmallFile(folder + "/type")) != "1")
            continue;
        UInt8 address[6];
        if (ParseAddress(Trimmed(ReadSmallFile(folder + "/address")), address))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

SInt32 CPGetEthernetAddress(const std::string& networkClassFolder, UInt8* buffer, UInt32 bufferSize)
{
    std::fill(buffer, buffer + bufferSize, UInt8(0));
    std::vector<std::string> names = CPFindPrimaryEthernetInterfaces(networkClassFolder);
    if (names.empty())
        return kCPNoEthernetInterfaceError;
    UInt8 address[6];
    if (!ParseAddress(Trimmed(ReadSmallFile(networkClassFolder + "/" + names.front() + "/address")), address))
        return kCPNoEthernetInterfaceError;
    std::copy(address, address + std::min<UInt32>(6, bufferSize), buffer);
    return 0;
}

std::string CPDeriveMachineIdentifier(std::string_view source)
{
    CPSHA256 hash;
    hash.Update(kSalt);
    hash.Update(source);
    CPSHA256::Digest digest = hash.Finish();
    char text[13];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3],
                  digest[4], digest[5]);
    return text;
}

std::string CPGetMachineAddressString(const CPMachineIdentifierSources& sources)
{
    for (const std::string& file : sources.machineIDFiles) {
        std::string id = Trimmed(ReadSmallFile(file));
        if (!id.empty() && id != "uninitialized")
            return CPDeriveMachineIdentifier("machine-id:" + id);
    }
    UInt8 address[6];
    if (CPGetEthernetAddress(sources.networkClassFolder, address, sizeof address) != 0)
        return {};
    return CPDeriveMachineIdentifier("ether:" + std::string(reinterpret_cast<const char*>(address), 6));
}

namespace {
std::unique_ptr<CPMachineIdentifierSources> gSources;   // null: the system's
} // namespace

void CPSetMachineIdentifierSources(const CPMachineIdentifierSources* sources)
{
    gSources = sources ? std::make_unique<CPMachineIdentifierSources>(*sources) : nullptr;
}

std::string CPGetMachineAddressString()
{
    return CPGetMachineAddressString(gSources ? *gSources : CPMachineIdentifierSources::System());
}

bool CPGetMachineIdentifier(StringPtr out)
{
    std::string id = CPGetMachineAddressString();
    CPSetPString(out, id);
    return !id.empty();
}
