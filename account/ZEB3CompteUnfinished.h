// ZEB3CompteUnfinished: the record of a whole change of an account under way, beside
// its file ("<folder>/.<name>.unfinished"): the data file's identity, the size of its
// records area and its header block when the change began, then each slot as it was
// before the change first rewrote it, each part with its digest. A kill inside the
// change leaves it; the next opening puts the header and those slots back and cuts the
// area at that size, which undoes the change whole. A change that ends removes it.
//
// Nothing is flushed: like the slots it keeps, the record is written before the call
// that needs it returns, which a killed process cannot undo.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "account/ZEB3CompteFormat.h"
#include "core/CPTypes.h"

class ZEB3CompteUnfinished {
public:
    // What a record read back holds: the parts whose digests hold, in order.
    struct Found {
        UInt64 device = 0;
        UInt64 inode = 0;
        UInt32 areaSize = 0;
        std::array<unsigned char, kZEB3HeaderSize> header{};
        std::vector<std::pair<UInt32, std::array<unsigned char, kZEB3SlotSize>>> kept;
    };

    ZEB3CompteUnfinished() = default;
    ~ZEB3CompteUnfinished();
    ZEB3CompteUnfinished(const ZEB3CompteUnfinished&) = delete;
    ZEB3CompteUnfinished& operator=(const ZEB3CompteUnfinished&) = delete;

    // The record's path beside the account file's.
    static std::string PathFor(const std::string& accountPath);

    // The record made (replacing any) with its head; false, nothing left, when it cannot
    // be written.
    bool Begin(const std::string& accountPath, UInt64 device, UInt64 inode, UInt32 areaSize,
               const unsigned char (&header)[kZEB3HeaderSize]);
    bool IsOpen() const { return mFD >= 0; }
    // A slot as it was, at its offset in the area; false when it could not be written
    // (the record is then removed: the change goes on without one).
    bool Keep(UInt32 offset, const unsigned char* slot);
    // The change is over: the record goes (made unreadable when it cannot be removed).
    void End();

    // The record beside the account file, when there is one with a whole head.
    static bool Read(const std::string& accountPath, Found& out);
    // The record removed.
    static void Remove(const std::string& accountPath);

private:
    int mFD = -1;
    std::string mPath;
    UInt64 mEnd = 0;
    std::array<UInt8, 32> mHeadDigest{};
};
