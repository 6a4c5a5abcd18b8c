#include "sync/ZEBStackSynchroiOSTempFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kPrefix[] = "temp01-";

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}

// The same folder, another last component.
std::string WithName(const std::string& path, const std::string& name)
{
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CPFileSpec ZEBStackSynchroiOSTempFile::TemporaryFor(const CPFileSpec& file)
{
    const std::string path = StringWithFileSpec(file);
    std::string temporary = kPrefix + NameOf(path);
    if (temporary.size() > 255)
        temporary.resize(255);
    CPFileSpec out{};
    if (!StringToFileSpec(WithName(path, temporary), out))
        return file;
    return out;
}

ZEBStackSynchroiOSTempFile::ZEBStackSynchroiOSTempFile(ZEBSynchroiOSSynchronizer* synchronizer,
                                                       const CPFileSpec& file)
    : mSynchronizer(synchronizer), mFile(file), mTemporary(TemporaryFor(file))
{
    if (CPEqualFileSpecs(mTemporary, mFile))
        return;   // no room for the longer path: work on the file itself
    // A file or a folder is moved aside (a link is left alone).
    const std::string path = StringWithFileSpec(file);
    if (Exists(path))
        std::rename(path.c_str(), StringWithFileSpec(mTemporary).c_str());
}

ZEBStackSynchroiOSTempFile::~ZEBStackSynchroiOSTempFile()
{
    if (CPEqualFileSpecs(mTemporary, mFile))
        return;
    // Back to the name it had (also when the temporary one had to be cut).
    const std::string temporary = StringWithFileSpec(mTemporary);
    if (Exists(temporary))
        std::rename(temporary.c_str(), StringWithFileSpec(mFile).c_str());
}
