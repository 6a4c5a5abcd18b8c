#include "core/files/CPDropboxFolder.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/text/CPDataEncoding.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPTabCrStream.h"

namespace {

constexpr std::streamoff kMaxInfoSize = 1 << 20;

// The folder of ~/.dropbox/info.json: {"personal": {"path": ...}, "business": {...}}.
bool ReadInfoJSON(const CPFileSpec& home, CPFileSpec& out)
{
    CPFileSpec settings, info;
    if (!CPGetSubfolder(home, PString(".dropbox"), settings) || !CPMakeFileSpec(settings, PString("info.json"), info))
        return false;
    std::ifstream in(StringWithFileSpec(info), std::ios::binary);
    if (!in)
        return false;
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, size_t(in.gcount()));
        if (std::streamoff(text.size()) > kMaxInfoSize)
            return false;
    }
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object())
        return false;
    for (const char* account : {"personal", "business"}) {
        auto entry = root.find(account);
        if (entry == root.end() || !entry->is_object())
            continue;
        auto path = entry->find("path");
        if (path == entry->end() || !path->is_string())
            continue;
        const std::string utf8 = path->get<std::string>();
        if (!utf8.empty() && utf8[0] == '/' && StringToFileSpec(utf8, out))
            return true;
    }
    return false;
}

// The folder written in the client's configuration, if it names one.
bool ReadConfiguredFolder(const CPFileSpec& home, CPFileSpec& out)
{
    CPFileSpec settings, hostDB;
    if (!CPGetSubfolder(home, PString(".dropbox"), settings) || !CPMakeFileSpec(settings, PString("host.db"), hostDB))
        return false;
    CPFileStream file(hostDB);
    file.Open(kCPReadPermission);
    CPTabCrStream text(file, true);
    Str255 field;
    bool endOfLine = false;
    if (text.ReadField(field, endOfLine) || !endOfLine)
        return false;
    text.ReadField(field, endOfLine);
    if (field[0] == 0)
        return false;
    std::string_view encoded(reinterpret_cast<const char*>(field + 1), field[0]);
    std::vector<char> decoded(CPBase64DecodedSize(encoded));
    UInt32 n = CPBase64Decode(encoded, decoded.data());
    if (n == 0)
        return false;
    PString path;
    StringToPString(std::string_view(decoded.data(), n), path);
    return CPPathToFileSpec(path, out);
}

} // namespace

bool CPGetDropboxFolder(CPFileSpec& out)
{
    CPFileSpec home;
    if (!CPGetHomeFolder(home))
        return false;
    try {
        CPFileSpec configured;
        if (ReadInfoJSON(home, configured) || ReadConfiguredFolder(home, configured)) {
            out = configured;
            return true;
        }
    } catch (...) {
        // An unreadable configuration falls back like a missing one.
    }
    try {
        CPFileSpec folder;
        if (CPGetSubfolder(home, PString("Dropbox"), folder)) {
            out = folder;
            return true;
        }
        return CPGetSubfolder(home, PString("DropBox"), out);
    } catch (const CPException&) {
        return false;   // a home path too long for its sub-folders
    }
}
