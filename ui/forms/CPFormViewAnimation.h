// CPFormViewAnimation: a batch of changes to the panes of a form's items (move, resize,
// show, hide, cross-fade). Animated, the changes are collected and Run starts them
// together as one platform view animation, then forgets them; not animated (not asked,
// or the platform animates no views), each change happens when it is asked for and Run
// does nothing.
#pragma once

#include <memory>
#include <vector>

#include "ui/CPGeometry.h"
#include "ui/CPPlatform.h"

class CPFormView;
class CPFormViewItem;
class CPNativeView;

// Effects: the pane ends visible (fade in) or hidden (fade out); others leave it.
constexpr SInt16 kCPAnimationNoEffect = 0;
constexpr SInt16 kCPAnimationFadeIn = 1;
constexpr SInt16 kCPAnimationFadeOut = 2;

class CPFormViewAnimation {
public:
    // The owner is not used.
    CPFormViewAnimation(CPFormView* owner, bool animate);
    virtual ~CPFormViewAnimation();
    CPFormViewAnimation(const CPFormViewAnimation&) = delete;
    CPFormViewAnimation& operator=(const CPFormViewAnimation&) = delete;

    virtual void MoveBy(CPFormViewItem* item, SInt16 dx, SInt16 dy, SInt16 effect);
    virtual void MoveTo(CPFormViewItem* item, SInt16 x, SInt16 y, SInt16 effect);
    virtual void ResizeBy(CPFormViewItem* item, SInt16 dw, SInt16 dh, SInt16 effect);
    virtual void SetSize(CPFormViewItem* item, SInt16 width, SInt16 height, SInt16 effect);
    virtual void SetFrame(CPFormViewItem* item, const Rect& frame, SInt16 effect);
    // Only the effect.
    virtual void ShowOrHide(CPFormViewItem* item, SInt16 effect);
    // The outgoing pane fades out, the incoming one in.
    virtual void Swap(CPFormViewItem* outgoing, CPFormViewItem* incoming);
    virtual void Run();

    bool IsAnimated() const { return mAnimate; }
    size_t CountEntries() const { return mEntries.size(); }

private:
    enum class Change { kMoveBy, kMoveTo, kResizeBy, kSetSize, kSetFrame };
    // One geometry change: collected, or done at once with its effect.
    void Apply(CPFormViewItem* item, Change change, const Rect& argument, SInt16 effect);
    void Add(CPFormViewItem* item, bool hasStart, const Rect& end, SInt16 effect);

    bool mAnimate;
    std::unique_ptr<CPViewAnimationPeer> mPeer;
    std::vector<CPViewAnimationEntry> mEntries;
};
