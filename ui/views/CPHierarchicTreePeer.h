// CPHierarchicTreePeer: what every platform's peer of a CPHierarchicView shares: the tree
// operations over a CPHierarchicTree, the icon lookup rules, and the event rules (what a
// click, a key, a selection change or a tool tip request does to the pane). A platform
// peer derives from it, mirrors the tree in its native outline through the hooks
// (insertions, removals, changes, expansion) and keeps the selection.
//
// The event rules call the pane at most once each and only while the back pointer is
// set (cleared by setHierarchicView when the pane detaches); a platform checks that
// it still lives after each of them.
#pragma once

#include "ui/views/CPHierarchicTree.h"
#include "ui/views/CPHierarchicView.h"
#include "ui/CPKeyMap.h"
#include "ui/CPPlatform.h"

class CPHierarchicTreePeer : public virtual CPHierarchicPeer {
public:
    using Record = CPHierarchicRecord;

    explicit CPHierarchicTreePeer(CPHierarchicView* pane);
    ~CPHierarchicTreePeer() override;

    CPHierarchicView* cp_hierarchicView() const { return mHierarchicView; }
    // From setCPPane: the pane again, or none (detached).
    void setHierarchicView(CPPane* pane) { mHierarchicView = dynamic_cast<CPHierarchicView*>(pane); }
    const CPHierarchicTree& tree() const { return mTree; }

    void setIconHeight(SInt32 height) override { mIconHeight = height; }
    SInt32 iconHeight() override { return mIconHeight; }
    void setIconList(const CPHierarchicIconList& list) override { mIcons = list; }

    bool insertItem(const CPHierarchicItem& item, SInt32 index, SInt32 groupRef, SInt32& outRef) override;
    bool insertGroup(const CPHierarchicItem& item, SInt32 index, SInt32 groupRef, SInt32& outRef) override;
    bool insertSpace(SInt32 height, SInt32 index, SInt32 groupRef, SInt32& outRef) override;
    bool removeItem(SInt32 ref) override;
    bool itemForRef(SInt32 ref, CPHierarchicItem& item) override;
    void setItemName(ConstStr255Param name, SInt32 ref) override;

    SInt32 nbOfItems() override;
    SInt32 getNthItemRef(SInt32 line) override;
    SInt32 getNthItemID(SInt32 line) override;
    bool getNthItem(SInt32 line, CPHierarchicItem& item, SInt32& level, bool& expanded, SInt32& ref) override;
    SInt32 nbOfChildItemsForGroup(SInt32 groupRef) override;
    bool getNthChildItemForGroup(SInt32 groupRef, SInt32 index, CPHierarchicItem& item, bool& expanded,
                                 SInt32& ref) override;

    bool expandItem(SInt32 ref) override;
    bool collapseItem(SInt32 ref) override;
    bool expandAllItems(SInt32 ref) override;
    bool collapseAllItems(SInt32 ref) override;
    bool itemIsExpanded(SInt32 ref) override;
    bool revealItem(SInt32 ref) override;

    bool findByRef(SInt32 ref, SInt32& outLine) override;
    bool findByID(SInt32 id, SInt32& outRef, SInt32* outLine) override;
    bool findByName(ConstStr255Param name, SInt32& outRef, SInt32* outLine) override;

    void selectLine(SInt32 line, bool state) override;
    SInt32 selectedLine() override;
    void clearSelection() override;

    // The name a line shows: a group's in upper case (Mac Roman letters).
    static PString DisplayName(const Record& record);
    // The image name of a record's icon: empty without an icon list, for icon 0, a
    // number beyond the list's count, and a name that is not a bare name (empty, or
    // holding "/" or "..").
    std::string IconName(const Record& record) const;
    static bool IsBareImageName(const std::string& name);

    // Event rules. The native outline reports:
    // - its selection changed (the record now selected, none when no row is):
    void SelectionDidChange(const Record* selected);
    // - a primary press, before its own handling: true when it was a control-click on a
    //   record, which then went to ContextualClick and the native outline must not see;
    bool MouseDownBefore(const Record* record, Point where, UInt32 modifiers);
    // - then, after its own handling: a double click (clicks 2 or more) of a selectable
    //   record goes to SelectionChanged (true);
    void MouseDownDoubleClick(SInt32 ref, SInt16 clicks, UInt32 modifiers);
    //   a non-selectable group that the click did not toggle (wasOpen is its state
    //   before the click) opens or closes;
    void MouseDownToggle(SInt32 ref, bool wasOpen);
    // - a secondary press, after its own handling;
    void RightMouseDown(SInt32 ref, Point where, UInt32 modifiers);
    // - a key: true when the pane handled it (else the outline's own navigation runs);
    bool KeyDown(const CPKeyEvent& key);
    // - a tool tip request for a record; false for none;
    bool ToolTip(SInt32 ref, PString& text);
    // - the user opened or closed a group in the native outline.
    void ExpansionDidChange(Record* record, bool expanded);

protected:
    // Native mirror hooks, around the tree's own change.
    virtual void beginInsertRecord(const Record* parent, int position) = 0;
    virtual void endInsertRecord() = 0;
    virtual void beginRemoveRecord(const Record* parent, int position) = 0;
    virtual void endRemoveRecord() = 0;
    virtual void recordChanged(const Record* record) = 0;
    // The tree opened or closed the group: the native outline follows.
    virtual void expansionChanged(const Record* record, bool expanded) = 0;
    // The native selection: the selected record (none), and selecting one (none clears).
    virtual const Record* selectedRecord() = 0;
    virtual void selectRecord(const Record* record) = 0;

private:
    bool Insert(std::unique_ptr<Record> record, SInt32 index, SInt32 groupRef, SInt32& outRef);
    bool Expand(SInt32 ref, bool expand, bool all);
    bool ExpandAll(SInt32 ref, bool expand);
    bool Found(const Record* record, SInt32& outRef, SInt32* outLine) const;
    void ApplyExpansion(const std::vector<Record*>& changed);
    static void Fill(const Record& record, CPHierarchicItem& item);

    CPHierarchicView* mHierarchicView;
    CPHierarchicTree mTree;
    CPHierarchicIconList mIcons;
    SInt32 mIconHeight = 0;
};
