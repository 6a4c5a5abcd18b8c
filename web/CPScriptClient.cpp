#include "web/CPScriptClient.h"

#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/files/CPDocSource.h"
#include "core/files/CPFileOperations.h"
#include "core/streams/CPStream.h"
#include "core/text/CPNumberText.h"
#include "web/CPWebAccess.h"

namespace {

PString Make(std::string_view bytes)
{
    PString out;
    CPSetPString(out.Data(), bytes);
    return out;
}

PString Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return Make(text);
}

bool IsPlain(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

CPDocLocation CPRefreshScriptCache(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                                   SInt64 maxAgeSeconds)
{
    const std::string_view bytes(reinterpret_cast<const char*>(name + 1), name[0]);
    if (!cache || !IsPlain(bytes))
        return location;
    CPFileSpec file;
    if (!CPMakeFileSpec(*cache, name, file))
        return location;
    const std::filesystem::path path = StringWithFileSpec(file);
    std::error_code ec;
    bool present = std::filesystem::is_regular_file(path, ec);
    bool fresh = false;
    struct stat status {};
    if (present && ::stat(path.c_str(), &status) == 0) {
        const auto when = std::chrono::system_clock::from_time_t(status.st_mtime);
        fresh = when + std::chrono::seconds(maxAgeSeconds) >= CPGetServices().Now();
    }
    if (!fresh) {
        try {
            CPDocSource source;
            source.Open(location, name);
            std::string content;
            if (CPStream* stream = source.GetStream()) {
                stream->SetPosition(0, kCPFromStart);
                content.resize(stream->GetLength());
                if (!content.empty())
                    content.resize(CPStreamReadBytes(*stream, content.data(), UInt32(content.size())));
            }
            source.Close();
            if (!content.empty()) {
                CPWriteWholeFile(file, content);
                present = true;
            }
        } catch (...) {
            // The older copy, if any, stays in use.
        }
    }
    return present ? CPDocLocation(*cache) : location;
}

bool CPRunScriptClient(CPWebAccess& client, ConstStr255Param name, CPWebBrowser* browser, CPStream* trace,
                       const std::function<void()>& prepare, PString* message)
{
    try {
        client.SetBrowser(browser);
        client.SetTraceStream(trace);
        client.SetDateVariables();
        if (prepare)
            prepare();
        client.RunNamedSource(name);
        return true;
    } catch (const CPException& e) {
        if (message)
            *message = e.GetMessage();
    } catch (...) {
    }
    return false;
}

PString CPCleanCallbackValue(ConstStr255Param value)
{
    std::string_view text(reinterpret_cast<const char*>(value + 1), value[0]);
    if (text.size() < 2)
        return Trimmed(text);
    std::string kept;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool ok = (c < 0x80 && std::isalnum(c)) || c == ' ' || c == ',' || c == '.' || c == '/';
        if (ok || i + 1 == text.size())
            kept += char(c);
    }
    return Trimmed(kept);
}

PString CPKeepCharacters(ConstStr255Param value, const char* extra, bool letters)
{
    std::string kept;
    for (int i = 1; i <= value[0]; ++i) {
        const unsigned char c = value[i];
        const bool ok = (c >= '0' && c <= '9') || (letters && c < 0x80 && std::isalpha(c)) ||
                        (c != 0 && std::strchr(extra, c) != nullptr);
        if (ok)
            kept += char(c);
    }
    return Trimmed(kept);
}

bool CPReadScriptNumber(ConstStr255Param text, double& value)
{
    if (CPLength(text) == 0)
        return false;
    if (CPStringToNumber(text, value))
        return true;
    PString point(text);
    const char decimal = CPGetServices().DecimalSeparator();
    for (int i = 1; i <= point.GetLength(); ++i)
        if (point[i] == '.')
            point[i] = static_cast<unsigned char>(decimal);
    return CPStringToNumber(point, value);
}
