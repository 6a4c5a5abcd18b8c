// The user's standard folders, after the XDG base-directory and user-dirs conventions.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePrivate.h"
#include "core/CPPlatformBridges.h"

using namespace cpfile;

namespace {

std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return (value && value[0] == '/') ? std::string(value) : std::string();
}

std::string HomePath()
{
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty())
        return home;
    struct passwd pw;
    struct passwd* result = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir &&
        result->pw_dir[0] == '/')
        return result->pw_dir;
    return {};
}

std::string BaseDir(const char* variable, const char* fallback)
{
    std::string dir = AbsoluteEnv(variable);
    if (!dir.empty())
        return dir;
    std::string home = HomePath();
    return home.empty() ? std::string() : home + "/" + fallback;
}

// An entry of user-dirs.dirs ("XDG_DOCUMENTS_DIR="$HOME/Documents""), else ~/fallback.
std::string UserDir(const std::string& key, const char* fallback)
{
    std::string home = HomePath();
    if (home.empty())
        return {};
    std::string config = BaseDir("XDG_CONFIG_HOME", ".config");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return home + "/" + fallback;
}

bool Fill(const std::string& path, CPFileSpec& out) { return !path.empty() && StringToFileSpec(path, out); }

// The application's identifier (from the bundle), UTF-8; empty when there is none.
std::string Identifier()
{
    Str255 id;
    if (!CPGetBundleIdentifier(id))
        return {};
    std::string text = StringWithPString(id);
    return (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) ? std::string() : text;
}

} // namespace

bool CPGetBundleFolder(CPFileSpec& out)
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return false;
    return Fill(ParentPath(std::string(buffer, size_t(n))), out);
}

bool CPGetHomeFolder(CPFileSpec& out) { return Fill(HomePath(), out); }

bool CPGetDocumentsFolder(CPFileSpec& out) { return Fill(UserDir("XDG_DOCUMENTS_DIR", "Documents"), out); }

bool CPGetDesktopFolder(CPFileSpec& out) { return Fill(UserDir("XDG_DESKTOP_DIR", "Desktop"), out); }

bool CPGetApplicationSupportFolder(CPFileSpec& out) { return Fill(BaseDir("XDG_DATA_HOME", ".local/share"), out); }

bool CPGetAppDataFolder(CPFileSpec& out, bool)
{
    // Made whenever missing, whatever the flag says.
    std::string base = BaseDir("XDG_DATA_HOME", ".local/share");
    std::string id = Identifier();
    CPFileSpec spec;
    std::string path = base + "/" + id;
    if (base.empty() || id.empty() || !StringToFileSpec(path, spec))
        return false;
    if (!Exists(path))
        CPCreateFolder(spec);
    if (!IsFolder(path))
        return false;
    out = spec;
    return true;
}

bool CPGetCachesFolder(CPFileSpec& out)
{
    std::string base = BaseDir("XDG_CACHE_HOME", ".cache");
    std::string id = Identifier();
    return !base.empty() && !id.empty() && Fill(base + "/" + id, out);
}

bool CPGetPreferencesFolder(CPFileSpec& out) { return Fill(BaseDir("XDG_CONFIG_HOME", ".config"), out); }

bool CPGetTemporaryFolder(CPFileSpec& out)
{
    std::string base = AbsoluteEnv("TMPDIR");
    if (base.empty())
        base = "/tmp";
    std::string path = base + "/zeb-" + std::to_string(::getuid());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return false;
    return Fill(path, out);
}
