// CPResourceSetEntries: what the resource-set pop-up and combo share. The entries of a
// native pop-up or combo box (CPDialogItemPeer's entry operations) from the top: the
// command entries (new, modify, choose, sort) the set allows, one separator (an empty
// entry in a combo box), the fixed entries of the menu (the last one standing for no
// record when there is a none entry), then the set's records in its order. Entry
// numbers count from 1.
#pragma once

#include <optional>
#include <vector>

#include "core/text/PString.h"

class CPDialogItemPeer;
class CPResourceSet;

class CPResourceSetEntries {
public:
    enum Command { kNew = 0, kModify, kChoose, kSort, kCommandCount, kNoCommand = -1 };

    CPResourceSetEntries(CPResourceSet& set, bool newWanted, bool modifyWanted, bool chooseWanted, bool sortWanted);

    // Removes the command entries, their separator and every entry past the fixed ones.
    void RemoveAdded(CPDialogItemPeer* peer, SInt16 fixedCount);
    // Rebuilds the entries; with a none entry the last fixed entry stands for no record.
    // separatorIsEntry: a combo box gets an empty entry for the separator.
    void Rebuild(CPDialogItemPeer* peer, SInt16 fixedCount, bool withNone, bool separatorIsEntry);
    // Whether a message of the set calls for a rebuild (the end of a batch, an addition, a
    // rename, a removal, the end of a reordering, a sort).
    static bool RebuildsOn(OSType kind, SInt32 code);
    // Every stored position of position or after it grows by one (an entry inserted there).
    void Shift(SInt16 position);

    // The record shown at an entry, 0 for any other entry (as the last rebuild listed them,
    // so a record the set just lost is still known until the rebuild that follows).
    ResID RecordAt(SInt32 entry);
    // The entry of a record; the none entry (or fallback without one) for 0 or an id the
    // set lacks.
    SInt32 EntryOf(ResID id, SInt32 fallback);
    SInt32 GetMinValue() const;
    SInt32 GetMaxValue() const;
    // The command at an entry, kNoCommand for the others.
    Command CommandAt(SInt32 entry) const;
    bool IsPresent(Command command) const { return mPresent[command]; }
    SInt16 PositionOf(Command command) const { return mPosition[command]; }
    SInt16 NonePosition() const { return mNonePosition; }
    size_t RecordCount() const { return mIds.size(); }
    SInt16 FirstRecordPosition() const { return mFirstRecordPosition; }
    void SetNonePosition(SInt16 position) { mNonePosition = position; }
    void SetFirstRecordPosition(SInt16 position) { mFirstRecordPosition = position; }

    // "Modifier ^1..." with the name of previous, or "Modifier..." without a record.
    PString ModifyText(ResID previous);
    // Runs a picked command from the record selected before the pick: the record to
    // select afterwards, or none to select the entry of before again (a cancelled or
    // failed new record).
    std::optional<ResID> Run(Command command, ResID previous, bool allowNone);

private:
    CPResourceSet& mSet;
    bool mWanted[kCommandCount];
    bool mPresent[kCommandCount] = {};
    SInt16 mPosition[kCommandCount] = {};
    SInt16 mNonePosition = 0;
    SInt16 mFirstRecordPosition = 1;
    std::vector<ResID> mIds;   // the records listed, in entry order
};

// A text for a native pop-up or combo box: cut at 255 bytes.
PString CPDialogEntryText(ConstStr255Param text);
