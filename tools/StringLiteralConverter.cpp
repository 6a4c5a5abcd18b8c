#include "tools/StringLiteralConverter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"

namespace {

constexpr char kCR = '\r';

// The first max characters of a UTF-8 text, never cutting a character.
std::string_view ClipCharacters(std::string_view text, size_t max)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;   // continuation byte
        if (chars == max)
            return text.substr(0, i);
        ++chars;
    }
    return text;
}

std::string FileNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Beside(const std::string& path, const std::string& name)
{
    std::string folder = FolderOf(path);
    return folder == "/" ? "/" + name : folder + "/" + name;
}

[[noreturn]] void Fail(SInt16 code, const std::string& utf8Message)
{
    throw CPException(code, PString::FromUTF8(utf8Message));
}

[[noreturn]] void FailErrno(int error, const std::string& what, const std::string& path)
{
    Fail(CPErrnoToOSErr(error), what + " « " + FileNameOf(path) + " ».");
}

// A file written completely under a temporary name beside its final place; removed on
// the way out unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const std::string& finalPath, const std::string& bytes, mode_t mode) : mFinal(finalPath)
    {
        std::string pattern = Beside(finalPath, "." + FileNameOf(finalPath) + ".XXXXXX");
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = ::mkstemp(name.data());
        if (fd < 0)
            FailErrno(errno, "Impossible de créer le fichier temporaire de", finalPath);
        mPath = name.data();
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                int error = errno;
                ::close(fd);
                FailErrno(error, "Impossible d'écrire", finalPath);
            }
            done += static_cast<size_t>(n);
        }
        if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
            int error = errno;
            ::close(fd);
            FailErrno(error, "Impossible d'écrire", finalPath);
        }
        if (::close(fd) != 0)
            FailErrno(errno, "Impossible d'écrire", finalPath);
    }
    ~TemporaryFile()
    {
        if (!mPath.empty())
            ::unlink(mPath.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Takes the final name, replacing a file of that name.
    void Install()
    {
        if (::rename(mPath.c_str(), mFinal.c_str()) != 0)
            FailErrno(errno, "Impossible de remplacer", mFinal);
        mPath.clear();
    }

private:
    std::string mFinal;
    std::string mPath;
};

std::string ReadWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        FailErrno(errno, "Impossible d'ouvrir", path);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            FailErrno(error, "Impossible de lire", path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

[[noreturn]] void FailExists(const std::string& path)
{
    Fail(CPErrnoToOSErr(EEXIST), "Le fichier « " + FileNameOf(path) + " » existe déjà.");
}

// Gives the original its "(old)" name, never replacing anything there. With a hard link
// the original also keeps its own name until the new source takes it; a file system
// without links gets a move. Answers whether the original was moved.
bool KeepOriginalAs(const std::string& path, const std::string& oldPath)
{
    if (::link(path.c_str(), oldPath.c_str()) == 0)
        return false;
    int error = errno;
    if (error == EEXIST)
        FailExists(oldPath);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, oldPath.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EEXIST)
            FailExists(oldPath);
        FailErrno(error, "Impossible de renommer", path);
    }
    return true;
}

// Undoes KeepOriginalAs after a failure, so that the source can be converted again.
void RestoreOriginal(const std::string& path, const std::string& oldPath, bool moved)
{
    if (moved)
        ::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    else
        ::unlink(oldPath.c_str());
}

} // namespace

StringLiteralConversion ConvertStringLiterals(std::string_view source, std::string_view baseName)
{
    StringLiteralConversion out;
    const std::string base(baseName);
    const std::string listName = "k" + base + "StrList";

    out.constants += "#pragma once";
    out.constants += kCR;
    out.constants += kCR;
    out.constants += kCR;
    out.constants += "#pragma mark " + listName + kCR + kCR;
    out.constants += "#define\t" + listName + "\t\t\tX + 1" + kCR;
    out.constants += "#define " + listName + "Name\t\t\t\"" + base + "\"" + kCR;

    out.resources += "#include \"" + std::string(kResourceTypesSource) + "\"" + kCR + kCR + kCR + kCR;
    out.resources += "resource 'STR#' (" + listName + ", " + listName + "Name, purgeable)" + kCR;
    out.resources += "{";
    out.resources += kCR;
    out.resources += "\t{";
    out.resources += kCR;

    out.source.reserve(source.size());
    bool inLiteral = false;
    bool escaped = false;        // the previous character of the literal is an escaping backslash
    std::string text;
    bool atLineStart = true;
    char firstOfLine = 0;
    int n = 1;

    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\r' || c == '\n') {
            atLineStart = true;
            firstOfLine = 0;
        } else if (atLineStart) {
            atLineStart = false;
            firstOfLine = c;
        }

        if (!inLiteral) {
            if (c == '"' && firstOfLine != '#') {
                inLiteral = true;
                escaped = false;
                text.clear();
                // The length-prefix marker of a Pascal literal.
                if (i + 2 < source.size() && source[i + 1] == '\\' && source[i + 2] == 'p')
                    i += 2;
            } else {
                out.source += c;
            }
            continue;
        }

        if (c == '"' && !escaped) {
            const std::string key(ClipCharacters(base + std::to_string(n), 255));
            out.source += listName + ", k" + key + "ID)";
            out.constants += "#define\tk" + key + "ID\t\t\t\t\t" + std::to_string(n) + kCR;
            out.constants += "#define\tk" + key + "Str\t\t\t\t\t\"" + text + "\"" + kCR;
            if (n >= 2)
                out.resources += std::string(",") + kCR;
            out.resources += "\t\tk" + key + "Str";
            inLiteral = false;
            ++n;
            continue;
        }
        escaped = c == '\\' && !escaped;
        if (text.size() < kLiteralTextMax)
            text += c;
    }

    if (n > 1)
        out.resources += kCR;
    out.resources += "\t}";
    out.resources += kCR;
    out.resources += "};";
    out.resources += kCR;
    out.literals = n - 1;
    return out;
}

bool GetSourceBaseName(std::string_view fileName, std::string& baseName)
{
    const std::string_view extension(kSourceFileExtension);
    if (fileName.size() <= extension.size() || fileName.substr(fileName.size() - extension.size()) != extension)
        return false;
    baseName.assign(fileName.substr(0, fileName.size() - extension.size()));
    return true;
}

std::string OldSourceName(std::string_view fileName)
{
    const std::string_view suffix(kOldSourceSuffix);
    return std::string(ClipCharacters(fileName, kOldSourceNameMax - suffix.size())) + std::string(suffix);
}

void ConvertStringLiteralFile(const std::string& utf8Path)
{
    struct stat info {};
    if (utf8Path.empty() || ::lstat(utf8Path.c_str(), &info) != 0) {
        int error = utf8Path.empty() ? ENOENT : errno;
        FailErrno(error, "Impossible de trouver", utf8Path);
    }
    const std::string name = FileNameOf(utf8Path);
    if (!S_ISREG(info.st_mode))
        Fail(kCPFileNotResolvedError, "« " + name + " » n'est pas un fichier ordinaire.");
    std::string base;
    if (!GetSourceBaseName(name, base))
        Fail(kCPFileNotResolvedError,
             "« " + name + " » n'est pas un fichier source " + kSourceFileExtension + ".");

    const std::string oldPath = Beside(utf8Path, OldSourceName(name));
    struct stat oldInfo {};
    if (::lstat(oldPath.c_str(), &oldInfo) == 0)
        FailExists(oldPath);

    const StringLiteralConversion result = ConvertStringLiterals(ReadWholeFile(utf8Path), base);

    const std::string resourcesPath = Beside(utf8Path, base + kResourceFileExtension);
    const std::string constantsPath = resourcesPath + kHeaderFileExtension;
    const mode_t newFileMode = 0644;
    TemporaryFile constants(constantsPath, result.constants, newFileMode);
    TemporaryFile resources(resourcesPath, result.resources, newFileMode);
    TemporaryFile source(utf8Path, result.source, info.st_mode & 07777);

    const bool moved = KeepOriginalAs(utf8Path, oldPath);
    try {
        constants.Install();
        resources.Install();
        source.Install();
    } catch (...) {
        RestoreOriginal(utf8Path, oldPath, moved);
        throw;
    }
}

void ConvertStringLists()
{
    const OSType types[] = {'TEXT'};
    for (;;) {
        CPFileSpec spec;
        if (!CPChooseFileToSelect(PString::FromUTF8("Source :"), nullptr, types, 1, 0, spec))
            return;
        std::string base;
        const std::string path = StringWithFileSpec(spec);
        if (!GetSourceBaseName(FileNameOf(path), base))
            continue;
        ConvertStringLiteralFile(path);
    }
}
