// CPHierarchicTree: the tree of an outline pane as plain data, shared by every platform's
// peer of CPHierarchicView. Records are leaves, groups (which hold children and open and
// close) and spacers (an empty line of a given height). Each record gets a reference,
// handed out from 1 and never reused; the root is reference 0. Lookups search depth
// first and the first match wins. Lines are the 1-based rows visible now: a record has
// a line when every group above it is open.
#pragma once

#include <memory>
#include <vector>

#include "core/text/PString.h"

enum class CPHierarchicType : UInt8 { kLeaf, kGroup, kSpace };

struct CPHierarchicRecord {
    SInt32 ref = 0;
    SInt32 id = 0;                // the caller's id, low 32 bits
    CPHierarchicType type = CPHierarchicType::kLeaf;
    PString name;                 // empty for spacers
    bool selectable = true;       // false for spacers
    SInt32 icon = 0;              // 1-based in the icon list, 0 none
    SInt32 height = 0;            // spacers only
    bool expanded = false;        // groups only
    CPHierarchicRecord* parent = nullptr;   // none at the top level
    std::vector<std::unique_ptr<CPHierarchicRecord>> children;

    bool IsGroup() const { return type == CPHierarchicType::kGroup; }
    bool IsSpace() const { return type == CPHierarchicType::kSpace; }
};

class CPHierarchicTree {
public:
    using Record = CPHierarchicRecord;
    using Children = std::vector<std::unique_ptr<Record>>;

    CPHierarchicTree() = default;
    CPHierarchicTree(const CPHierarchicTree&) = delete;
    CPHierarchicTree& operator=(const CPHierarchicTree&) = delete;

    const Children& TopLevel() const { return mTop; }
    SInt32 LastRef() const { return mLastRef; }

    // The children of the group with that reference (the top level for 0); none when
    // the reference names no group.
    const Children* GroupForRef(SInt32 ref) const;
    // The group record itself, none for the root and for what is no group.
    Record* GroupRecord(SInt32 ref) const;

    // Where an insertion at index (0 appends, n inserts before the n-th child) under
    // parentRef goes: the 0-based position, -1 when the parent is no group or the
    // index is beyond the children plus one.
    int InsertPosition(SInt32 parentRef, SInt32 index) const;
    // Inserts a record of that kind (its ref and parent are set here) at a position
    // InsertPosition gave. Hands out the next reference.
    Record* Insert(std::unique_ptr<Record> record, SInt32 parentRef, int position);

    // Removes the record with its descendants; false when not held.
    bool Remove(SInt32 ref);

    Record* ItemForRef(SInt32 ref) const;
    Record* FindByID(SInt32 id) const;
    Record* FindByName(ConstStr255Param name) const;

    // The 0-based position of the record among its parent's children.
    int PositionOf(const Record* record) const;

    // Visible lines.
    SInt32 CountLines() const;
    Record* RecordAtLine(SInt32 line) const;     // none outside 1..CountLines
    SInt32 LineOf(const Record* record) const;   // 0 when inside a closed group
    bool IsVisible(const Record* record) const;
    // 0 for a top-level record.
    static SInt32 LevelOf(const Record* record);

    // Opens or closes a group (and with all, every group below it); the records whose
    // flag changed are appended to changed, parents first. True when the record itself
    // changed.
    bool SetExpanded(Record* record, bool expanded, bool all, std::vector<Record*>* changed);
    // Opens every group above record, outermost first (appended to changed).
    void Reveal(Record* record, std::vector<Record*>* changed);

private:
    Children& ChildrenOf(Record* parent) { return parent ? parent->children : mTop; }
    const Children& ChildrenOf(const Record* parent) const { return parent ? parent->children : mTop; }

    Children mTop;
    SInt32 mLastRef = 0;
};
