// CocoaSplitViewController: the Qt peer of a CPSplitView. CocoaSplitView is its own
// widget: the two sides are its first two child views, laid out by the controller from
// the wanted size and the minimum sizes (CPSplitLayout), with a 1-pixel dark grey divider
// that can be dragged from a 4-pixel strip. A collapse with animation runs a
// QVariantAnimation in a local loop that excludes user input, so the call returns when
// the animation has run.
#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "cocoa/views/CocoaViewController.h"
#include "ui/views/CPSplitLayout.h"

class CPSplitView;
class CocoaSplitViewController;


class CocoaSplitView : public QWidget {
    Q_OBJECT
public:
    CocoaSplitView(CocoaSplitViewController* controller, bool vertical);

    SInt32 wantedSubViewSizeAtIndex(int index) const { return index == 0 ? mWanted : -1; }
    void setWantedSubViewSize(SInt32 size, int index)
    {
        if (index == 0)
            mWanted = size;
    }
    bool subViewCollapsedAtIndex(int index) const { return (index == 0 || index == 1) && mCollapsed[index]; }
    void setSubViewCollapsed(bool collapsed, int index);
    static constexpr int dividerThickness() { return 1; }
    void setCollapsing(bool collapsing) { mCollapsing = collapsing; }
    bool isCollapsing() const { return mCollapsing; }
    bool isVertical() const { return mVertical; }
    // The two sides (none when there are not exactly two).
    QWidget* side(int index) const;
    int countSides() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleMouse(QWidget* source, QEvent* event);
    QPointer<CocoaSplitViewController> mController;
    bool mVertical;
    SInt32 mWanted = -1;
    bool mCollapsed[2] = {false, false};
    bool mCollapsing = false;
    bool mDragging = false;
};

class CocoaSplitViewController : public CocoaViewController, public CPSplitPeer {
    Q_OBJECT
public:
    // initWithCPSplitView:withFrame:withDirection:
    CocoaSplitViewController(CPSplitView& split, const Rect& frame, UInt8 direction);
    ~CocoaSplitViewController() override;

    SInt32 dividerPositionAtIndex(int index) override;
    void setDividerPositionAtIndex(SInt32 position, int index) override;
    bool isSubviewCollapsed(int index) override;
    void collapseSubView(int index, bool animate) override;
    void uncollapseSubView(int index, bool animate) override;
    void setCollapsing(bool collapsing) override { mCollapsing = collapsing; }
    bool displayCollapsedDivider() override { return mDisplayCollapsedDivider; }
    void setDisplayCollapsedDivider(bool display) override;
    void repositionSubViews() override;
    void startCollapseAnimation(int index, bool collapsing, double duration) override;
    void stopCollapseAnimation() override;

    CocoaSplitView* splitView() const { return mSplit.data(); }
    // The divider's hit strip, in the split view.
    QRect dividerHitRect();
    // A drag of the divider to position (along the split axis).
    void dragDivider(int position);
    bool animating() const { return mAnimation != nullptr; }

    // Tests: animation durations are multiplied by this (1 by default).
    static void SetAnimationScale(double scale);

private:
    CPSplitState State();
    CPSplitView* mCPSplit;
    QPointer<CocoaSplitView> mSplit;
    bool mDisplayCollapsedDivider = false;
    bool mCollapsing = false;
    QPointer<QVariantAnimation> mAnimation;
};
