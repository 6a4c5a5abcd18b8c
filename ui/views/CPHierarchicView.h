// CPHierarchicView: the outline pane (the main window's document and display trees stand
// on it). The tree, the references and the selection live in its peer
// (CPHierarchicPeer, ui/CPPlatform.h); nearly every operation is one call to it. Its own
// logic: the searches by child and the saving and restoring of open groups into an
// expansion-state array that the owner keeps in its document. Subclasses override the
// hooks SelectionChanged, ContextualClick and GetToolTip.
//
// Items are known by reference (handed out by the peer from 1, never reused, 0 the
// root), by id (the caller's, 0 none) and by line (1-based among the visible rows).
#pragma once

#include <cstddef>

#include "core/collections/CPEncodableArray_T.h"
#include "core/CPRect.h"
#include "core/text/PString.h"
#include "ui/views/CPPane.h"

class CPHierarchicPeer;

// An item as exchanged with the peer.
struct CPHierarchicItem {
    SInt64 id;            // the peer keeps the low 32 bits
    Str255 name;
    SInt32 icon;          // 1-based in the icon list, 0 none
    UInt8 selectable;
    UInt8 reserved[7];    // emptied, read by nothing
    Str255 reservedText;

    static void Clear(CPHierarchicItem& item);
    // The name is cut to 255 characters.
    static void Set(CPHierarchicItem& item, SInt64 id, ConstStr255Param name, SInt32 icon, bool selectable);
};

static_assert(offsetof(CPHierarchicItem, name) == 8 && offsetof(CPHierarchicItem, icon) == 264 &&
              offsetof(CPHierarchicItem, selectable) == 268 && offsetof(CPHierarchicItem, reservedText) == 276);

// One item of the expansion-state array.
struct CPHierViewItemState {
    SInt64 id;            // holds a 32-bit value
    UInt8 expanded;
    UInt8 pad[7];

    static void Clear(CPHierViewItemState& state);
    // With a swapping context: the low 32 bits of id swapped, then sign-extended; the
    // flag is left. Answers whether it swapped.
    static bool ToFormat(CPHierViewItemState& state, const CPDataEncoding& context);
    static bool FromFormat(CPHierViewItemState& state, const CPDataEncoding& context);
};

static_assert(sizeof(CPHierViewItemState) == 16 && offsetof(CPHierViewItemState, expanded) == 8);

using CPHierViewStateArray = CPEncodableArray_T<CPHierViewItemState>;

// One record of an icon list: a number (not consulted) and a NUL-terminated image name.
struct CPHierarchicIcon {
    SInt32 number;
    char name[256];
};

// The owner's icon list, by pointer with its count (the owner keeps the records alive
// for the life of the view). Icon n is the n-th record; numbers beyond count have none.
struct CPHierarchicIconList {
    const CPHierarchicIcon* icons = nullptr;
    SInt32 count = 0;
};

// Header title alignments.
constexpr SInt32 kCPHierAlignNatural = 0;
constexpr SInt32 kCPHierAlignLeft = 1;
constexpr SInt32 kCPHierAlignRight = 2;
constexpr SInt32 kCPHierAlignCenter = 3;
constexpr SInt32 kCPHierAlignJustified = 4;

class CPHierarchicView : public CPPane {
public:
    CPHierarchicView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                     SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPHierarchicView() override;

    CPHierarchicPeer* GetHierarchicPeer() const { return mPeer; }

    // Display settings.
    virtual void SetBackgroundColor(const CPRGBColor& color);
    virtual void SetTransparentBackground();
    virtual void SetLineHeight(SInt32 height);
    virtual void SetIconHeight(SInt32 height);
    virtual void SetTitle(ConstStr255Param title, SInt32 alignment);
    virtual void SetIconList(const CPHierarchicIconList& list);

    // Filling. Index 0 appends; outRef gets the new reference. False when the parent
    // is no group or the index is beyond its children plus one.
    virtual bool AddGroup(SInt32 parentRef, const CPHierarchicItem& item, SInt32& outRef);
    virtual bool InsertGroup(SInt32 parentRef, SInt32 index, const CPHierarchicItem& item, SInt32& outRef);
    virtual bool AddItem(SInt32 parentRef, const CPHierarchicItem& item, SInt32& outRef);
    virtual bool InsertItem(SInt32 parentRef, SInt32 index, const CPHierarchicItem& item, SInt32& outRef);
    virtual bool AddSpace(SInt32 parentRef, SInt32 height, SInt32& outRef);
    virtual bool InsertSpace(SInt32 parentRef, SInt32 index, SInt32 height, SInt32& outRef);
    virtual bool RemoveItem(SInt32 ref);

    // Lines and children.
    virtual SInt32 CountItems();
    virtual bool GetNthItem(SInt32 line, CPHierarchicItem& item, SInt32& level, bool& expanded, SInt32& ref);
    virtual SInt32 CountChildren(SInt32 groupRef);
    virtual bool GetNthChild(SInt32 groupRef, SInt32 index, CPHierarchicItem& item, bool& expanded, SInt32& ref);
    virtual bool FindChildByRef(SInt32 groupRef, SInt32 ref, SInt32& outIndex, CPHierarchicItem* outItem,
                                bool* outExpanded);
    virtual bool FindChildByID(SInt32 groupRef, SInt64 id, SInt32& outIndex, CPHierarchicItem* outItem,
                               bool* outExpanded, SInt32* outRef);
    virtual void SetItemName(SInt32 ref, const CPHierarchicItem& item);
    // Fills the item's id and name.
    virtual bool GetItem(SInt32 ref, CPHierarchicItem& item);

    // Groups.
    virtual bool ExpandItem(SInt32 ref, bool expand);
    virtual bool ExpandAll(SInt32 ref, bool expand);
    virtual bool IsExpanded(SInt32 ref);

    // Searches from the root. FindByRef gives the item's line plus one (2 for the first).
    virtual bool FindByRef(SInt32 ref, SInt32& outNumber);
    virtual bool FindByID(SInt64 id, SInt32& outRef, SInt32* outLine);
    virtual bool FindByName(ConstStr255Param name, SInt32& outRef, SInt32* outLine);

    // Selection. Selecting an item inside closed groups opens them first.
    virtual bool SelectByRef(SInt32 ref);
    virtual bool SelectByID(SInt64 id);
    virtual bool SelectLine(SInt32 line);
    virtual bool GetSelectedRef(SInt32& outRef, SInt32* outLine);
    virtual bool GetSelectedID(SInt64& outID, SInt32* outLine);
    virtual void ClearSelection();
    virtual void ShowSelection();

    // Hooks, empty in the base. SelectionChanged: (reference, false, 0) on every change of
    // the selected line; (reference, true, modifiers) on a double click of a selectable
    // item. ContextualClick: a right click or a control-click, at the point in the
    // outline's coordinates.
    virtual void SelectionChanged(SInt32 ref, bool doubleClick, UInt32 modifiers);
    virtual void ContextualClick(SInt32 ref, Point where, UInt32 modifiers);
    // The tip of the item under the mouse; false for none.
    using CPPane::GetToolTip;
    virtual bool GetToolTip(SInt32 ref, PString& text);

    virtual void SetFontSize(SInt32 size);

    // Expansion states: the open groups with an id, parents before their children.
    virtual void SaveExpansionState(CPHierViewStateArray& states);
    virtual void RestoreExpansionState(const CPHierViewStateArray& states);
    virtual void SaveGroupExpansionState(SInt32 groupRef, CPHierViewStateArray& states);

private:
    // The peer's selected line (0 none), also given out when asked.
    SInt32 SelectedLine(SInt32* outLine);

    CPHierarchicPeer* mPeer = nullptr;   // owned through the pane
};
