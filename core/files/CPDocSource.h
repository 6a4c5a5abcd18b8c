// CPDocSource: a named document at a CPDocLocation, opened as a stream: a file stream on
// disk, a handle stream for downloads and pack items.
//
// Web documents are scripts (or things scripts pull in), so only https:// is fetched;
// http:// yields nothing and a log line. Close before the pack goes away, so the pack is
// free to evict the item afterwards.
#pragma once

#include "core/files/CPDocLocation.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"

constexpr UInt8 kCPDocSourceNone = 0;
constexpr UInt8 kCPDocSourceFile = 1;
constexpr UInt8 kCPDocSourceDownload = 2;
constexpr UInt8 kCPDocSourcePackItem = 3;

class CPDocSource {
public:
    CPDocSource();
    ~CPDocSource();
    CPDocSource(const CPDocSource&) = delete;
    CPDocSource& operator=(const CPDocSource&) = delete;

    // Each Open closes what was open first. A file that cannot be opened throws the
    // file stream's CPException (11 when missing) and leaves the source closed.
    void OpenFile(const CPFileSpec& spec);
    void OpenFileInFolder(const CPFileSpec& folder, ConstStr255Param name);
    // A folder item or a missing item gives an empty content.
    void OpenPackItem(CPFilesPack* pack, SInt16 item);
    void OpenPackItemByName(CPFilesPack* pack, SInt16 parent, ConstStr255Param name);
    // Nothing downloaded gives an empty content.
    void OpenURL(ConstStr255Param address);
    void OpenURLWithName(ConstStr255Param base, ConstStr255Param name);
    void Open(const CPDocLocation& location, ConstStr255Param name);
    // Releases a pack item, disposes downloaded data and closes the file.
    void Close();

    // The file stream (file), the content stream (download, pack item), else null.
    CPStream* GetStream();

    UInt8 GetKind() const { return mKind; }
    const PString& GetName() const { return mName; }
    SInt16 GetItem() const { return mItem; }
    CPFilesPack* GetPack() const { return mPack; }

private:
    void Reset();

    UInt8 mKind = kCPDocSourceNone;
    CPFileStream mFile;
    CPFilesPack* mPack = nullptr;
    SInt16 mItem = 0;
    PString mName;
    CPHandleStream mContent;
};
