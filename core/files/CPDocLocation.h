// CPDocLocation: where documents are looked up by name, a disk folder, a web base
// address or a folder inside a files pack. Copyable value; it only points at the pack,
// which must live longer.
#pragma once

#include <string>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class CPFilesPack;

constexpr UInt8 kCPDocLocationNone = 0;
constexpr UInt8 kCPDocLocationFolder = 1;
constexpr UInt8 kCPDocLocationWeb = 2;
constexpr UInt8 kCPDocLocationPack = 3;

class CPDocLocation {
public:
    CPDocLocation();
    explicit CPDocLocation(const CPFileSpec& folder);
    CPDocLocation(CPFilesPack* pack, SInt16 item);   // item 0: the top of the pack
    explicit CPDocLocation(ConstStr255Param base);
    // The sub-place name of parent: its sub-folder, the base followed by the name as it
    // stands (no separator added, at most 255 characters), or the pack's child item of
    // that name (the item unchanged when there is none). Throws CPBadPathException()
    // for a sub-folder path that does not fit.
    CPDocLocation(const CPDocLocation& parent, ConstStr255Param name);

    // Folder: the file exists; pack: the item exists; web: a beep and false.
    bool ChildExists(ConstStr255Param name) const;
    bool GetChildSpec(ConstStr255Param name, CPFileSpec& out) const;
    bool IsChildVisible(ConstStr255Param name) const;
    bool GetNthChildName(SInt16 n, StringPtr outName, bool& outIsFolder) const;
    bool GetNthChildSpec(SInt16 n, CPFileSpec& out, bool& outIsFolder) const;

    UInt8 GetKind() const { return mKind; }
    const CPFileSpec& GetFolder() const { return mFolder; }
    CPFilesPack* GetPack() const { return mPack; }
    SInt16 GetItem() const { return mItem; }
    const PString& GetBase() const { return mBase; }

private:
    UInt8 mKind = kCPDocLocationNone;
    CPFileSpec mFolder{};
    CPFilesPack* mPack = nullptr;
    SInt16 mItem = 0;
    PString mBase;
};

// The real path of file, its links resolved, when it lands strictly inside folder (also
// resolved); empty when it does not, or when either cannot be resolved.
std::string CPRealPathInside(const CPFileSpec& folder, const CPFileSpec& file);
