#include "core/files/CPDocLocation.h"

#include <cstdlib>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFilesPack.h"
#include "core/CPServices.h"

CPDocLocation::CPDocLocation() = default;

CPDocLocation::CPDocLocation(const CPFileSpec& folder) : mKind(kCPDocLocationFolder), mFolder(folder) {}

CPDocLocation::CPDocLocation(CPFilesPack* pack, SInt16 item) : mKind(kCPDocLocationPack), mPack(pack), mItem(item)
{
}

CPDocLocation::CPDocLocation(ConstStr255Param base) : mKind(kCPDocLocationWeb), mBase(base) {}

CPDocLocation::CPDocLocation(const CPDocLocation& parent, ConstStr255Param name) : CPDocLocation(parent)
{
    switch (mKind) {
    case kCPDocLocationFolder: {
        CPFileSpec sub;
        CPGetSubfolder(parent.mFolder, name, sub);
        mFolder = sub;
        break;
    }
    case kCPDocLocationWeb:
        mBase = PString(parent.mBase, name);
        break;
    case kCPDocLocationPack:
        if (mPack) {
            SInt16 found = 0;
            bool isFolder = false;
            if (mPack->FindItem(parent.mItem, name, found, isFolder))
                mItem = found;
        }
        break;
    default:
        break;
    }
}

bool CPDocLocation::ChildExists(ConstStr255Param name) const
{
    switch (mKind) {
    case kCPDocLocationFolder: {
        CPFileSpec spec;
        try {
            return CPMakeFileSpec(mFolder, name, spec);
        } catch (const CPException&) {
            return false;
        }
    }
    case kCPDocLocationPack: {
        SInt16 found = 0;
        bool isFolder = false;
        return mPack && mPack->FindItem(mItem, name, found, isFolder);
    }
    case kCPDocLocationWeb:
        CPBeep();
        return false;
    default:
        return false;
    }
}

bool CPDocLocation::GetChildSpec(ConstStr255Param name, CPFileSpec& out) const
{
    switch (mKind) {
    case kCPDocLocationFolder:
        try {
            return CPMakeFileSpec(mFolder, name, out);
        } catch (const CPException&) {
            return false;
        }
    case kCPDocLocationPack: {
        SInt16 found = 0;
        bool isFolder = false;
        return mPack && mPack->FindItem(mItem, name, found, isFolder) && mPack->GetItemSpec(found, out);
    }
    default:
        return false;
    }
}

bool CPDocLocation::IsChildVisible(ConstStr255Param name) const
{
    switch (mKind) {
    case kCPDocLocationPack:
        return true;
    case kCPDocLocationFolder: {
        CPFileSpec spec;
        try {
            return CPMakeFileSpec(mFolder, name, spec) && CPIsFileVisible(spec);
        } catch (const CPException&) {
            return false;
        }
    }
    default:
        return false;
    }
}

bool CPDocLocation::GetNthChildName(SInt16 n, StringPtr outName, bool& outIsFolder) const
{
    switch (mKind) {
    case kCPDocLocationFolder: {
        CPFileSpec spec;
        if (!CPGetFolderItem(mFolder, n, spec, outIsFolder))
            return false;
        CPGetFileName(spec, outName, true);
        return true;
    }
    case kCPDocLocationPack:
        return mPack && mPack->GetNthChildName(mItem, n, outName, outIsFolder);
    default:
        return false;
    }
}

bool CPDocLocation::GetNthChildSpec(SInt16 n, CPFileSpec& out, bool& outIsFolder) const
{
    switch (mKind) {
    case kCPDocLocationFolder:
        return CPGetFolderItem(mFolder, n, out, outIsFolder);
    case kCPDocLocationPack: {
        SInt16 found = 0;
        return mPack && mPack->FindNthChild(mItem, n, found, outIsFolder) && mPack->GetItemSpec(found, out);
    }
    default:
        return false;
    }
}

namespace {

std::string RealPath(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    std::string out = real;
    std::free(real);
    return out;
}

} // namespace

std::string CPRealPathInside(const CPFileSpec& folder, const CPFileSpec& file)
{
    const std::string root = RealPath(StringWithFileSpec(folder));
    const std::string real = RealPath(StringWithFileSpec(file));
    if (root.empty() || real.size() <= root.size() + 1 || real.compare(0, root.size(), root) != 0 ||
        (root != "/" && real[root.size()] != '/'))
        return {};
    return real;
}
