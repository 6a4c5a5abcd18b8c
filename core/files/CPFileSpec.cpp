#include "core/files/CPFileSpec.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/files/CPFilePrivate.h"
#include "core/text/CPMacRoman.h"

namespace cpfile {

// The file spec must name these very bytes: a text that Mac Roman only holds after
// recomposing its accents (or folding a look-alike) names another file.
bool ExactMacRoman(std::string_view utf8, std::string& mac)
{
    return CPUTF8ToMacRoman(utf8, mac) && CPMacRomanToUTF8(mac) == utf8;
}

} // namespace cpfile

PString CPBadPathMessage()
{
    return PString::FromUTF8("Ce chemin ne peut pas être utilisé : il dépasse 255 caractères ou contient "
                             "des caractères non pris en charge.");
}

CPException CPBadPathException() { return CPException(bdNamErr, CPBadPathMessage()); }

bool CPEqualFileSpecs(const CPFileSpec& a, const CPFileSpec& b)
{
    return a.word == b.word && CPEqualStrings(a.path, b.path, true);
}

bool CPIsEmptyFileSpec(const CPFileSpec& spec) { return spec.path[0] == 0; }

std::string StringWithFileSpec(const CPFileSpec& spec)
{
    std::string_view bytes(reinterpret_cast<const char*>(spec.path + 1), spec.path[0]);
    return CPMacRomanToUTF8(bytes);
}

bool StringToFileSpec(std::string_view utf8Path, CPFileSpec& out)
{
    if (utf8Path.empty())
        return false;
    std::string path(utf8Path);
    if (path.find('\0') != std::string::npos)
        return false;
    if (path[0] != '/') {
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        if (ec)
            return false;
        path = (cwd / path).string();
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string mac;
    if (!cpfile::ExactMacRoman(path, mac) || mac.size() > 255)
        return false;
    out.word = 0;
    CPSetPString(out.path, mac);
    return true;
}

CPFileSpec CPFileSpecFromString(std::string_view utf8Path)
{
    CPFileSpec spec;
    if (!StringToFileSpec(utf8Path, spec))
        throw CPBadPathException();
    return spec;
}

std::string_view CPFileSpecLastComponent(const CPFileSpec& spec)
{
    std::string_view path(reinterpret_cast<const char*>(spec.path + 1), spec.path[0]);
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return path;
    if (path.size() == 1)
        return {};
    return path.substr(slash + 1);
}

bool CPFileHasExtensionPString(const CPFileSpec& spec, ConstStr255Param extension)
{
    std::string_view name = CPFileSpecLastComponent(spec);
    size_t n = CPLength(extension);
    if (name.size() <= n)
        return false;
    Str255 tail, dotted;
    CPSetPString(tail, name.substr(name.size() - n - 1));
    dotted[0] = UInt8(n + 1);
    dotted[1] = '.';
    std::memcpy(dotted + 2, extension + 1, n);
    return CPEqualStrings(tail, dotted, false);
}

PString::PString(const CPFileSpec& spec) : PString(spec.path) {}
