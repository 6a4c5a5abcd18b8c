#include "sync/ZEBSynchroiOSUploads.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "storage/CPPropertyList.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSFiles.h"

namespace fs = std::filesystem;

namespace {

bool IsRealFolder(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRealFile(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The phone's name when the folder is an upload.
bool ReadUpload(const std::string& folder, PString& name)
{
    const std::string synchros = folder + "/Synchros";
    if (Exists(folder + "/data.plist") || !IsRealFolder(synchros) || !IsRealFile(synchros + "/synchros.plist") ||
        !IsRealFolder(folder + "/Upload") || !IsRealFile(folder + "/Upload/data.plist"))
        return false;
    CPFileSpec file{};
    if (!StringToFileSpec(synchros + "/synchros.plist", file))
        return false;
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    if (!root || root->Kind() != CPPlistKind::Dictionary || root->Entries().size() < 2)
        return false;
    for (const auto& [key, value] : root->Entries()) {
        if (!value || value->Kind() != CPPlistKind::Dictionary)
            continue;
        SInt64 id = 0;
        if (!ZEBSyncIntegerOf(value->Get("id"), INT64_MIN, INT64_MAX, id) || id == 1)
            continue;
        // The first phone decides.
        return ZEBSyncIsPlainName(key) && IsRealFolder(synchros + "/" + key) && ZEBSyncGetText(value, "name", name);
    }
    return false;
}

} // namespace

bool ZEBSyncListUploads(std::vector<ZEBSynchroiOSUploadItem>& out)
{
    out.clear();
    CPFileSpec groups{};
    if (!ZEBSyncGroupsFolder(groups, false))
        return false;
    const std::string root = StringWithFileSpec(groups);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (ZEBSyncIsPlainName(name) && IsRealFolder(root + "/" + name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string folder = root + "/" + name;
        ZEBSynchroiOSUploadItem item;
        if (!ReadUpload(folder, item.name) || !StringToFileSpec(folder, item.folder) ||
            !StringToFileSpec(folder + "/Upload/data.plist", item.data))
            continue;
        out.push_back(item);
    }
    return true;
}

PString ZEBSyncShownPhoneName(const PString& name)
{
    PString shown;
    for (int i = 1; i <= name.GetLength() && shown.GetLength() < 63; ++i) {
        const unsigned char c = name.At(i);
        if (c >= 0x20 && c != 0x7F)
            shown += c;
    }
    return shown;
}
