// CPPaneContainer: what holds child panes (every pane and every window). It records
// (id, pane) in the order of adding and places the panes' native views into its content
// view. It does not own its children: a pane is removed from its container before it
// is destroyed.
#pragma once

#include <vector>

#include "ui/CPGeometry.h"

class CPPane;
class CPNativeView;
class CPWindow;

// The framework's binding bits (autoresize flags of AddPane), in flipped containers:
// 12 keeps a pane at its left and top distances, 2 at its right distance, 16 lets its
// width follow the container.
constexpr UInt32 kCPFlexibleTopMargin = 1;
constexpr UInt32 kCPFlexibleLeftMargin = 2;
constexpr UInt32 kCPFlexibleBottomMargin = 4;
constexpr UInt32 kCPFlexibleRightMargin = 8;
constexpr UInt32 kCPFlexibleWidth = 16;
constexpr UInt32 kCPFlexibleHeight = 32;

// The native autoresizing mask of binding bits, and back (other bits are ignored).
UInt32 CPAutoresizingMaskOf(UInt32 bindings);
UInt32 CPBindingsOfAutoresizingMask(UInt32 mask);

class CPPaneContainer {
public:
    CPPaneContainer();
    virtual ~CPPaneContainer();
    CPPaneContainer(const CPPaneContainer&) = delete;
    CPPaneContainer& operator=(const CPPaneContainer&) = delete;

    // Records (id, pane), adds the pane's view into the content view with that frame
    // (a width or height of -1 takes the rest of the container rectangle), applies the
    // bindings and becomes the pane's parent.
    virtual void AddPane(CPPane* pane, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                         SInt32 height, UInt32 autoresize);
    // Takes the pane's view out of its superview; when this is its parent, drops it from
    // the children and clears its parent.
    virtual void RemovePane(CPPane* pane);
    // The rectangle in which children are laid out.
    virtual Rect GetContainerRect();
    // The native view into which child panes go.
    virtual CPNativeView* GetContentView();
    // The native view that receives the child recorded under id (GetContentView() here;
    // a tab view answers the view of that tab).
    virtual CPNativeView* GetContentView(SInt32 id);
    // Hook after the content size changed.
    virtual void ContentResized(SInt16 width, SInt16 height);

    // Type tests: the container as a pane or as a window, else none.
    virtual CPPane* AsPane() { return nullptr; }
    virtual CPWindow* AsWindow() { return nullptr; }

    SInt32 CountPanes() const { return SInt32(mPanes.size()); }
    CPPane* GetPaneAt(SInt32 index) const;      // 1-based; none out of range
    CPPane* FindPane(SInt32 id) const;          // a direct child by id
    SInt32 GetPaneID(const CPPane* pane) const; // 0 when not a child
    bool Contains(const CPPane* pane) const;
    // Drops the child from the list only (a pane being destroyed).
    void ForgetPane(CPPane* pane);

    // Searches; each writes its output only when it answers true. Positions are 1-based.
    bool FindPaneById(SInt32 id, CPPane*& pane) const;
    bool FindIdOfPane(const CPPane* pane, SInt32& id) const;
    bool FindIndexOfPane(const CPPane* pane, SInt32& index) const;
    bool GetPaneAt(SInt32 index, CPPane*& pane) const;
    bool FindIndexOfId(SInt32 id, SInt32& index) const;
    bool GetIdAt(SInt32 index, SInt32& id) const;
    // Every child removes itself (RemoveFromParent), first to last.
    virtual void RemoveAllPanes();
    // Replaces a shown child by another with a cross-fade; without animations (duration
    // 0 or none on the platform) hides the old one and shows the new one at once.
    virtual void SwapPanesAnimated(CPPane* oldPane, CPPane* newPane);

protected:
    // Resolves -1 extents against the container rectangle.
    void ResolveExtents(SInt32 left, SInt32 top, SInt32& width, SInt32& height);
    // Records the child and makes this its parent.
    void RecordPane(CPPane* pane, SInt32 id);

private:
    struct Child {
        SInt32 id;
        CPPane* pane;
    };
    std::vector<Child> mPanes;
};
