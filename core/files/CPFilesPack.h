// CPFilesPack: a folder tree packed into one read-only file. The index is loaded once;
// file contents are read on demand and cached up to a byte budget.
//
// Layout: 32-bit version (1), 32-bit index offset, the contents, then the index as a
// CPArray stream (count, 296-byte items in depth-first order, each folder before its
// contents). Numbers use the writer's byte order; a pack from the other order is read
// with the {2, 1, 1} context.
//
// Item numbers start at 1; a parent of 0 is the root.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/text/CPDataEncoding.h"
#include "core/collections/CPEncodableArray_T.h"
#include "core/files/CPFileStream.h"

#pragma pack(push, 2)
struct CPFilesPackItem {
    Str255 name;          // a file item of a Windows-charset pack lacks its suffix (in kind)
    UInt8 isFolder;       // 1: folder item, no content
    UInt8 unused1;
    UInt16 depth;         // 1 at the top of the tree
    UInt32 kind;          // four bytes as stored, never swapped
    UInt32 offset;        // content offset in the pack file
    UInt32 size;          // content size
    Handle content;       // memory only: the cached content, null when not loaded
    UInt32 lastUse;       // file: a date in the pack's epoch; memory: the use clock
    UInt32 unused2;
    UInt64 useCount;      // memory only: holders of the content

    // Conversion hooks of the index (called only outside the memory form).
    static void ToFormat(CPFilesPackItem& item, const CPDataEncoding& context);
    static void FromFormat(CPFilesPackItem& item, const CPDataEncoding& context);
};
#pragma pack(pop)

static_assert(sizeof(Handle) == 8, "the cached handle fills bytes 272 to 279");
static_assert(sizeof(CPFilesPackItem) == 296);
static_assert(offsetof(CPFilesPackItem, isFolder) == 256);
static_assert(offsetof(CPFilesPackItem, depth) == 258);
static_assert(offsetof(CPFilesPackItem, kind) == 260);
static_assert(offsetof(CPFilesPackItem, offset) == 264);
static_assert(offsetof(CPFilesPackItem, size) == 268);
static_assert(offsetof(CPFilesPackItem, content) == 272);
static_assert(offsetof(CPFilesPackItem, lastUse) == 280);
static_assert(offsetof(CPFilesPackItem, useCount) == 288);
static_assert(std::is_trivially_copyable_v<CPFilesPackItem>);

// An eviction candidate.
struct CPFilesPackFree {
    SInt16 index;
    UInt8 unused[6];
    UInt64 lastUse;
};
static_assert(sizeof(CPFilesPackFree) == 16 && offsetof(CPFilesPackFree, lastUse) == 8);

// Kind whose content comes from a plain allocation: when it cannot be made the item
// answers no content instead of throwing.
constexpr UInt32 kCPFilesPackPlainAllocationKind = 3;

class CPFilesPack {
public:
    // Opens the pack read-only and loads its index. An unknown version opens with no
    // items; stream failures throw the stream's CPException.
    CPFilesPack(const CPFileSpec& packFile, UInt32 cacheKB);
    CPFilesPack(const CPFileSpec& folder, ConstStr255Param name, UInt32 cacheKB);
    virtual ~CPFilesPack();
    CPFilesPack(const CPFilesPack&) = delete;
    CPFilesPack& operator=(const CPFilesPack&) = delete;

    // The child of parent whose name matches (ignoring case and diacritics).
    bool FindItem(SInt16 parent, ConstStr255Param name, SInt16& outIndex, bool& outIsFolder) const;
    // The n-th (1-based) child of parent in index order.
    bool FindNthChild(SInt16 parent, SInt16 n, SInt16& outIndex, bool& outIsFolder) const;
    bool GetNthChildName(SInt16 parent, SInt16 n, StringPtr outName, bool& outIsFolder) const;
    // The parent folder of an item, 0 for a top-level item.
    bool FindEnclosingFolder(SInt16 index, SInt16& outFolder) const;
    UInt32 GetItemKind(SInt16 index) const;   // 0 for a bad index

    // The content (owned by the pack, cached) or null for a bad index or a folder.
    // Every call counts one holder until ReleaseItemContent.
    Handle GetItemContent(SInt16 index);
    Handle FindItemContent(SInt16 parent, ConstStr255Param name, SInt16& outIndex);
    // The caller is done with a content: one holder less (for the item's own handle only).
    void ReleaseItemContent(SInt16 index, Handle content);
    // Where the item lies on disk beside the pack (index 0: the pack's folder); false
    // when a folder on the way or the item itself is missing, or a name cannot be a
    // path component.
    bool GetItemSpec(SInt16 index, CPFileSpec& out) const;
    // Frees unheld contents, least recently used first, until needed bytes are freed.
    bool EvictCache(UInt32 needed);

    SInt16 GetItemCount() const { return mItemCount; }
    UInt32 GetCacheBudget() const { return mBudget; }
    UInt32 GetCachedBytes() const { return mCachedBytes; }
    const CPDataEncoding& GetFormat() const { return mFormat; }
    UInt64 GetUseCount(SInt16 index) const;
    bool IsCached(SInt16 index) const;

private:
    void Load();
    bool ValidIndex(SInt16 index) const { return index >= 1 && index <= mItemCount; }
    CPFilesPackItem Item(SInt16 index) const { return mIndex.GetItem(UInt32(index)); }
    // The item's file name (with the suffix of a Windows-charset pack's file item).
    PString ItemName(const CPFilesPackItem& item) const;

    CPFileStream mFile;
    CPDataEncoding mFormat;
    CPEncodableArray_T<CPFilesPackItem> mIndex;
    SInt16 mItemCount = 0;
    UInt32 mBudget = 0;
    UInt32 mCachedBytes = 0;
    UInt64 mClock = 0;   // stands for the tick count of the last use
};

// The pack writer answers fnfErr for no file or folder to pack, paramErr beyond 32767
// items or 4 GB.
// Writes every visible file and folder under folder (depth first, names in order,
// links left out) into a new pack file in the memory form, replacing an existing one.
// Returns the number of items. Throws CPException on failure, the partial file deleted.
SInt16 CPWritePackFile(const CPFileSpec& folder, const CPFileSpec& packFile, OSType creator, OSType type);

// Asks for a file of the folder to pack, then for the pack file, and writes it. False
// when the user cancels; failures throw as CPWritePackFile.
bool CreatePackFile(OSType creator, OSType type, ConstStr255Param defaultName);
