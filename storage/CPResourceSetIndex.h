// CPResourceSetIndex: the ordering a set delegates to (SetIndex): display order, where
// new records land, whether moving and sorting are allowed, and the record/sub-record
// tree when there is a sub set. The base answers neutrally; sorted, sortable and
// hierarchic orders refine it. It points at its set without owning it.
#pragma once

#include "core/text/PString.h"

class CPResourceSet;

class CPResourceSetIndex {
public:
    explicit CPResourceSetIndex(CPResourceSet* set) : mSet(set) {}
    CPResourceSetIndex(const CPResourceSetIndex&) = delete;
    CPResourceSetIndex& operator=(const CPResourceSetIndex&) = delete;
    virtual ~CPResourceSetIndex();

    CPResourceSet* GetSet() const { return mSet; }

    virtual void Load() {}
    virtual void Save() {}
    virtual void Rebuild(CPResourceSet* subSet, SInt32 option);
    virtual SInt16 Ensure() { return 0; }
    virtual SInt16 Count() { return 0; }
    virtual ResID IdAt(SInt16 position);
    virtual SInt16 PositionOf(ResID id);
    // Called before a record is stored; outPosition receives where it goes.
    virtual void OnAdd(ResID id, ConstStr255Param name, SInt16 wantedPosition, SInt16* outPosition);
    // Called before a record is removed.
    virtual void OnRemove(ResID id);
    virtual bool CanMove(SInt16 from, SInt16 to);
    // True when the order changed.
    virtual bool Move(SInt16 from, SInt16 to);
    virtual bool CanSort() { return false; }
    virtual void Sort() {}
    virtual SInt16 CountSub(ResID id);
    virtual ResID SubAt(ResID id, SInt16 n);
    virtual bool SubPosition(ResID id, ResID subId, SInt16* outN);
    // The record whose sub-records hold subId (walks the set's records in display
    // order; false without a sub set or when none holds it).
    virtual bool FindParent(ResID subId, ResID* outParent);
    virtual bool FindSubPosition(ResID subId, SInt16* outN);
    // The set's Count, plus every record's sub-records when asked and a sub set exists.
    virtual SInt16 CountAll(bool withSubs);
    // Position among records and their sub-records; the bare code 1 when absent.
    virtual SInt16 PositionOfFlat(ResID id, bool withSubs);
    // The record or sub-record at a flat position; the bare code 1 past the end.
    virtual ResID IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub);
    virtual bool FindSubItem(ResID subId, SInt16* outPosition);

protected:
    // The parent and rank of a sub-record, walking the records of the set.
    bool WalkForSub(ResID subId, ResID* outParent, SInt16* outN);

    CPResourceSet* mSet;
};
