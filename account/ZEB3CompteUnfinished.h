// ZEB3CompteUnfinished: the record of a whole change of an account under way, beside
// its file ("<folder>/.<name>.unfinished"): the data file's identity, the size of its
// records area and its header block when the change began, then each slot as it was
// before the change first rewrote it, each part with its digest. A kill inside the
// change leaves it; the next opening puts the header and those slots back and cuts the
// area at that size, which undoes the change whole. A change that ends removes it.
//
// A change that writes several accounts (a transfer's counterpart) gives each of them a
// record naming one commit marker, "<folder of the first>/.zeb-joint-<unique>": its list
// of the accounts is written as "<marker>.pending" (each time aside, then renamed over
// it) before the second account's first write, renamed "<marker>.committed" when the
// change ends, then the records go. At an
// opening, a record whose marker is committed is kept data (the record goes), any other
// is undone; a marker goes once none of the records it lists names it.
//
// The marker also lists the events the change posts into closed accounts (a transfer's
// counterpart to make there), each before it is posted. An account's opening takes away
// the events an uncommitted marker lists for it (no longer listed once taken); a pending
// marker stays while an account it lists events for still exists.
//
// The change of an account built aside for its group (a new account's import with
// transfers to the group's accounts) puts its marker beside the group and names there
// the account's place: it is committed only once the group took the account in, by the
// program then or by the group's next opening, which finds the account named.
//
// Nothing is flushed: like the slots it keeps, the record is written before the call
// that needs it returns, which a killed process cannot undo.
#pragma once

#include <array>
#include <functional>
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
        // The commit marker the record names; empty for a record that names none.
        std::string marker;
    };

    // An event posted into an account's file: its id and name there.
    struct MarkerEvent {
        std::string account;
        SInt32 id = 0;
        std::string name;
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
               const unsigned char (&header)[kZEB3HeaderSize], const std::string& marker = std::string());
    bool IsOpen() const { return mFD >= 0; }
    // A slot as it was, at its offset in the area; false, the record kept as it was, when
    // it could not be written (the slot is then not to be written either).
    bool Keep(UInt32 offset, const unsigned char* slot);
    // The change is over: the record goes (made unreadable when it cannot be removed).
    void End();
    // The record closed and left in place (its account goes away inside a change that
    // writes several: the marker decides at its next opening).
    void Leave();

    // The record beside the account file, when there is one with a whole head.
    static bool Read(const std::string& accountPath, Found& out);
    // The record removed.
    static void Remove(const std::string& accountPath);

    // --- Commit markers ----------------------------------------------------------------
    // A marker never named before, beside the account file; it is kept from settling
    // until forgotten (its change has ended).
    static std::string NewMarker(const std::string& accountPath);
    static void ForgetMarker(const std::string& marker);
    // The pending marker written with the accounts it serves, aside and renamed over the
    // list it replaces; false, with errno and the list as it was, when it could not be.
    static bool WriteMarker(const std::string& marker, const std::vector<std::string>& accountPaths,
                            const std::vector<MarkerEvent>& events = {}, const std::string& awaited = {});
    // The change committed: the pending marker renamed; false when it could not be.
    static bool CommitMarker(const std::string& marker);
    static bool IsCommitted(const std::string& marker);
    // The marker removed (pending or committed) when none of the accounts it lists has a
    // record naming it.
    static void SettleMarker(const std::string& marker);
    // At the group's opening: the markers beside it that wait for an account the group
    // took in committed, the others settled (undone at their accounts' openings).
    static void TakeInMarkersBeside(const std::string& groupPath,
                                    const std::function<bool(const std::string&)>& takenIn);
    // Every marker in the account file's folder settled.
    static void SettleMarkersBeside(const std::string& accountPath);
    // The events that uncommitted markers beside the account file (of no change under
    // way) list for it, by marker.
    static std::vector<std::pair<std::string, std::vector<MarkerEvent>>> UncommittedEventsFor(
        const std::string& accountPath);
    // The marker's list rewritten (whole, by a rename) without the account's events.
    static void ForgetMarkerEvents(const std::string& marker, const std::string& accountPath);

private:
    int mFD = -1;
    std::string mPath;
    UInt64 mEnd = 0;
    std::array<UInt8, 32> mHeadDigest{};
};
