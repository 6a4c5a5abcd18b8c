#include "core/files/CPFilesPack.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/CPHandle.h"
#include "core/text/CPMacRoman.h"

// ---------------------------------------------------------------------------
// Index items

void CPFilesPackItem::FromFormat(CPFilesPackItem& item, const CPDataEncoding& context)
{
    if (context.NeedsSwap()) {
        item.depth = CPSwap(item.depth);
        item.offset = CPSwap(item.offset);
        item.size = CPSwap(item.size);
        UInt32 low = UInt32(item.useCount);
        item.useCount = UInt64(SInt64(SInt32(CPSwap(low))));
    }
    DecodeString(item.name, context);
    item.lastUse = DecodeDate(item.lastUse, context);
}

void CPFilesPackItem::ToFormat(CPFilesPackItem& item, const CPDataEncoding& context)
{
    EncodeString(item.name, context, 255);
    item.lastUse = EncodeDate(item.lastUse, context);
    if (context.NeedsSwap()) {
        item.depth = CPSwap(item.depth);
        item.offset = CPSwap(item.offset);
        item.size = CPSwap(item.size);
        UInt32 low = UInt32(item.useCount);
        item.useCount = UInt64(SInt64(SInt32(CPSwap(low))));
    }
}

// ---------------------------------------------------------------------------
// Opening

namespace {

CPFileSpec PackSpecInFolder(const CPFileSpec& folder, ConstStr255Param name)
{
    CPFileSpec spec;
    CPMakeFileSpec(folder, name, spec);
    return spec;
}

UInt32 BudgetBytes(UInt32 cacheKB)
{
    UInt64 bytes = UInt64(cacheKB) * 1024;
    return UInt32(std::min<UInt64>(bytes, std::numeric_limits<UInt32>::max()));
}

} // namespace

CPFilesPack::CPFilesPack(const CPFileSpec& packFile, UInt32 cacheKB)
    : mFile(packFile), mFormat(CPDataEncoding::Native()), mIndex(5), mBudget(BudgetBytes(cacheKB))
{
    Load();
}

// The same file form as from a spec: a pack from the other byte order is {2, 1, 1}
// whichever way it was named.
CPFilesPack::CPFilesPack(const CPFileSpec& folder, ConstStr255Param name, UInt32 cacheKB)
    : CPFilesPack(PackSpecInFolder(folder, name), cacheKB)
{
}

CPFilesPack::~CPFilesPack()
{
    for (SInt16 i = 1; i <= mItemCount; ++i) {
        CPFilesPackItem item = Item(i);
        if (item.content)
            DisposeHandle(item.content);
    }
}

void CPFilesPack::Load()
{
    mFile.Open(kCPReadPermission);
    UInt32 version = 0;
    CPStreamReadInt32(mFile, version);
    bool swapped = (version & 0xFFFF) == 0;
    if (swapped) {
        version = CPSwap(version);
        mFormat = CPDataEncoding::BigEndian();
    }
    if (version != 1)
        return;
    UInt32 indexOffset = 0;
    CPStreamReadInt32(mFile, indexOffset);
    if (swapped)
        indexOffset = CPSwap(indexOffset);
    mFile.SetPosition(SInt32(indexOffset), kCPFromStart);
    mIndex.Read(mFile, mFormat);
    mItemCount = SInt16(std::min<UInt32>(mIndex.GetCount(), 32767));
    // What the file holds at these places means nothing here: no content is loaded yet
    // and nobody holds one (a stored count would keep a content cached for ever).
    for (SInt16 i = 1; i <= mItemCount; ++i) {
        CPFilesPackItem item = Item(i);
        item.content = nullptr;
        item.useCount = 0;
        mIndex.SetItem(UInt32(i), item);
    }
}

// ---------------------------------------------------------------------------
// Finding

PString CPFilesPack::ItemName(const CPFilesPackItem& item) const
{
    PString name(item.name);
    if (!item.isFolder && mFormat.charSet == kCPCharSetWindows)
        name += PString::FromRawBytes(item.kind);
    return name;
}

namespace {

// Walks the children of parent (0: the top level) in order until pick takes one.
template <class ItemAt, class Pick>
bool FindChild(SInt16 parent, SInt16 count, ItemAt itemAt, Pick pick, SInt16& outIndex, bool& outIsFolder)
{
    UInt16 parentDepth = 0;
    if (parent != 0) {
        if (parent < 1 || parent > count)
            return false;
        const CPFilesPackItem p = itemAt(parent);
        if (p.isFolder != 1)
            return false;
        parentDepth = p.depth;
    }
    for (SInt16 i = SInt16(parent + 1); i >= 1 && i <= count; ++i) {
        const CPFilesPackItem item = itemAt(i);
        if (item.depth <= parentDepth)
            return false;
        if (item.depth == parentDepth + 1 && pick(item)) {
            outIndex = i;
            outIsFolder = item.isFolder == 1;
            return true;
        }
    }
    return false;
}

} // namespace

bool CPFilesPack::FindItem(SInt16 parent, ConstStr255Param name, SInt16& outIndex, bool& outIsFolder) const
{
    return FindChild(
        parent, mItemCount, [this](SInt16 i) { return Item(i); },
        [&](const CPFilesPackItem& item) { return CPEqualStrings(ItemName(item), name, false); }, outIndex,
        outIsFolder);
}

bool CPFilesPack::FindNthChild(SInt16 parent, SInt16 n, SInt16& outIndex, bool& outIsFolder) const
{
    if (n < 1)
        return false;
    SInt16 seen = 0;
    return FindChild(
        parent, mItemCount, [this](SInt16 i) { return Item(i); },
        [&](const CPFilesPackItem&) { return ++seen == n; }, outIndex, outIsFolder);
}

bool CPFilesPack::GetNthChildName(SInt16 parent, SInt16 n, StringPtr outName, bool& outIsFolder) const
{
    SInt16 index = 0;
    if (!FindNthChild(parent, n, index, outIsFolder))
        return false;
    CPCopyPString(ItemName(Item(index)), outName);
    return true;
}

bool CPFilesPack::FindEnclosingFolder(SInt16 index, SInt16& outFolder) const
{
    if (!ValidIndex(index))
        return false;
    CPFilesPackItem item = Item(index);
    if (item.depth == 1) {
        outFolder = 0;
        return true;
    }
    for (SInt16 i = SInt16(index - 1); i >= 1; --i) {
        CPFilesPackItem f = Item(i);
        if (f.isFolder == 1 && f.depth + 1 == item.depth) {
            outFolder = i;
            return true;
        }
    }
    return false;
}

UInt32 CPFilesPack::GetItemKind(SInt16 index) const
{
    return ValidIndex(index) ? Item(index).kind : 0;
}

UInt64 CPFilesPack::GetUseCount(SInt16 index) const
{
    return ValidIndex(index) ? Item(index).useCount : 0;
}

bool CPFilesPack::IsCached(SInt16 index) const
{
    return ValidIndex(index) && Item(index).content != nullptr;
}

// ---------------------------------------------------------------------------
// Contents and the cache

Handle CPFilesPack::GetItemContent(SInt16 index)
{
    if (!ValidIndex(index))
        return nullptr;
    CPFilesPackItem item = Item(index);
    if (item.isFolder == 1)
        return nullptr;
    if (!item.content) {
        // A content said to lie beyond the end of the file is a damaged index: refuse it
        // before allocating what it claims.
        if (UInt64(item.offset) + item.size > mFile.GetLength())
            throw CPException(eofErr);
        if (UInt64(mCachedBytes) + item.size > mBudget)
            EvictCache(item.size);   // loaded even when not enough could be freed
        Handle h = nullptr;
        if (item.kind == kCPFilesPackPlainAllocationKind)
            h = NewHandleClear(item.size);
        else
            h = CPNewHandle(item.size);
        if (h) {
            try {
                mFile.SetPosition(SInt32(item.offset), kCPFromStart);
                if (item.size) {
                    CPHandleLock lock(h);
                    CPStreamReadBytes(mFile, *h, item.size);
                }
            } catch (...) {
                DisposeHandle(h);
                throw;
            }
            item.content = h;
            mCachedBytes += item.size;
        }
    }
    ++item.useCount;
    item.lastUse = UInt32(++mClock);
    mIndex.SetItem(UInt32(index), item);
    return item.content;
}

Handle CPFilesPack::FindItemContent(SInt16 parent, ConstStr255Param name, SInt16& outIndex)
{
    bool isFolder = false;
    outIndex = 0;
    if (!FindItem(parent, name, outIndex, isFolder))
        return nullptr;
    return GetItemContent(outIndex);
}

void CPFilesPack::ReleaseItemContent(SInt16 index, Handle content)
{
    if (!ValidIndex(index))
        return;
    CPFilesPackItem item = Item(index);
    if (item.isFolder == 1 || item.content != content)
        return;
    item.useCount = item.useCount < 2 ? 0 : item.useCount - 1;
    mIndex.SetItem(UInt32(index), item);
}

bool CPFilesPack::EvictCache(UInt32 needed)
{
    CPArray_T<CPFilesPackFree> candidates(16);
    for (SInt16 i = 1; i <= mItemCount; ++i) {
        CPFilesPackItem item = Item(i);
        if (item.content && item.useCount == 0) {
            CPFilesPackFree f{};
            f.index = i;
            f.lastUse = item.lastUse;
            candidates.AddItem(f);
        }
    }
    if (candidates.GetCount() > 1)
        candidates.Sort(nullptr, [](const void* key, const CPFilesPackFree* item, UInt32, void*) -> SInt32 {
            UInt64 a = static_cast<const CPFilesPackFree*>(key)->lastUse;
            return a > item->lastUse ? 1 : (a < item->lastUse ? -1 : 0);
        });
    UInt64 freed = 0;
    for (UInt32 c = 1; c <= candidates.GetCount() && freed < needed; ++c) {
        SInt16 index = candidates.GetItem(c).index;
        CPFilesPackItem item = Item(index);
        DisposeHandle(item.content);
        item.content = nullptr;
        mCachedBytes -= std::min(mCachedBytes, item.size);
        freed += item.size;
        mIndex.SetItem(UInt32(index), item);
    }
    return freed >= needed;
}

// ---------------------------------------------------------------------------
// Items on disk

namespace {

// A name from the index that may stand as one path component.
bool IsPlainComponent(const PString& name)
{
    std::string_view bytes = name.Bytes();
    if (bytes.empty() || bytes == "." || bytes == "..")
        return false;
    return bytes.find('/') == std::string_view::npos && bytes.find('\0') == std::string_view::npos;
}

} // namespace

bool CPFilesPack::GetItemSpec(SInt16 index, CPFileSpec& out) const
{
    CPFileSpec packFile;
    mFile.GetFileSpec(packFile);
    CPFileSpec folder;
    if (!CPGetParentFolder(packFile, folder))
        return false;
    if (index <= 0) {
        out = folder;
        return true;
    }
    if (!ValidIndex(index))
        return false;
    std::vector<SInt16> chain{index};
    for (SInt16 current = index; Item(current).depth > 1;) {
        SInt16 parent = 0;
        if (!FindEnclosingFolder(current, parent) || parent <= 0)
            return false;
        chain.push_back(parent);
        current = parent;
    }
    try {
        CPFileSpec spec = folder;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            CPFilesPackItem item = Item(*it);
            PString name = ItemName(item);
            if (!IsPlainComponent(name))
                return false;
            CPFileSpec next;
            CPMakeFileSpec(spec, name, next);
            bool wantFolder = *it != index || item.isFolder == 1;
            if (wantFolder ? !CPFolderExists(next) : !CPFileExists(next))
                return false;
            spec = next;
        }
        out = spec;
        return true;
    } catch (const CPException&) {
        return false;   // a path that does not fit a file spec
    }
}

// ---------------------------------------------------------------------------
// Writing packs

namespace {

namespace fs = std::filesystem;

struct PackEntry {
    std::string path;   // UTF-8
    PString name;       // Mac Roman
    bool isFolder;
};

OSErr ErrorOf(const std::error_code& ec) { return CPErrnoToOSErr(ec.value()); }

class PackWriter {
public:
    PackWriter(CPFileStream& out, const fs::path& packPath) : mOut(out), mPackPath(packPath) {}

    void Walk(const std::string& folderPath, UInt16 depth)
    {
        std::vector<PackEntry> entries;
        std::error_code ec;
        for (fs::directory_iterator it(folderPath, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            fs::file_status st = it->symlink_status(ec);
            if (ec)
                throw CPException(ErrorOf(ec));
            if (fs::is_symlink(st) || !(fs::is_regular_file(st) || fs::is_directory(st)))
                continue;
            if (fs::equivalent(it->path(), mPackPath, ec))
                continue;
            ec.clear();
            std::string mac;
            if (!CPUTF8ToMacRoman(name, mac) || mac.size() > 255)
                throw CPBadPathException();
            PackEntry e{it->path().string(), PString(), fs::is_directory(st)};
            CPSetPString(e.name, mac);
            entries.push_back(std::move(e));
        }
        if (ec)
            throw CPException(ErrorOf(ec));
        std::sort(entries.begin(), entries.end(),
                  [](const PackEntry& a, const PackEntry& b) { return CPCompareStrings(a.name, b.name) < 0; });
        for (const PackEntry& e : entries) {
            if (mIndex.GetCount() >= 32767 || depth == 0xFFFF)
                throw CPException(paramErr);
            CPFileSpec spec = CPFileSpecFromString(e.path);
            CPFilesPackItem item{};
            CPCopyPString(e.name, item.name);
            item.isFolder = e.isFolder ? 1 : 0;
            item.depth = depth;
            item.lastUse = CPGetFileModificationDate(spec);
            if (e.isFolder) {
                mIndex.AddItem(item);
                Walk(e.path, UInt16(depth + 1));
            } else {
                item.kind = CPGetFileTypeOrKind(spec);
                CopyContent(spec, item);
                mIndex.AddItem(item);
            }
        }
    }

    CPEncodableArray_T<CPFilesPackItem>& Index() { return mIndex; }

private:
    void CopyContent(const CPFileSpec& spec, CPFilesPackItem& item)
    {
        CPFileStream in(spec);
        in.Open(kCPReadPermission);
        UInt32 size = in.GetLength();
        UInt32 offset = mOut.GetPosition();
        if (UInt64(offset) + size > 0x7FFFFFFF)   // positions are signed 32 bits
            throw CPException(paramErr);
        std::vector<char> buffer(64 * 1024);
        for (UInt32 left = size; left > 0;) {
            UInt32 n = std::min<UInt32>(left, UInt32(buffer.size()));
            CPStreamReadBytes(in, buffer.data(), n);
            CPStreamWriteBytes(mOut, buffer.data(), n);
            left -= n;
        }
        in.Close();
        item.offset = offset;
        item.size = size;
    }

    CPFileStream& mOut;
    fs::path mPackPath;
    CPEncodableArray_T<CPFilesPackItem> mIndex;
};

} // namespace

SInt16 CPWritePackFile(const CPFileSpec& folder, const CPFileSpec& packFile, OSType creator, OSType type)
{
    if (!CPFolderExists(folder))
        throw CPException(kCPFileNotResolvedError);
    CPFileStream out(packFile);
    out.Create(creator, type, true, false);
    try {
        out.Open(kCPReadWritePermission);
        CPStreamWriteInt32(out, 1);
        CPStreamWriteInt32(out, 0);
        PackWriter writer(out, fs::path(StringWithFileSpec(packFile)));
        writer.Walk(StringWithFileSpec(folder), 1);
        if (writer.Index().GetCount() == 0)
            throw CPException(fnfErr);
        UInt32 indexOffset = out.GetPosition();
        writer.Index().Write(out, CPDataEncoding::Native());
        out.SetPosition(0, kCPFromStart);
        CPStreamWriteInt32(out, 1);
        CPStreamWriteInt32(out, SInt32(indexOffset));
        out.Close();
        return SInt16(writer.Index().GetCount());
    } catch (...) {
        try {
            out.Close();
        } catch (...) {
        }
        out.Delete();
        throw;
    }
}

bool CreatePackFile(OSType creator, OSType type, ConstStr255Param defaultName)
{
    CPFileSpec picked;
    if (!CPChooseFileToSelect(CPGetIndString(283, 1), nullptr, nullptr, 0, 0, picked))
        return false;
    CPFileSpec packFile;
    bool replacing = false;
    if (!CPChooseSaveFile(CPGetIndString(283, 2), defaultName, nullptr, type, packFile, replacing))
        return false;
    CPFileSpec folder;
    if (!CPGetParentFolder(picked, folder))
        throw CPException(kCPFileNotResolvedError);
    CPWritePackFile(folder, packFile, creator, type);
    return true;
}
