// CocoaScrollerViewController: the Qt peer of a CPScrollerView. The scroll area's
// viewport is the clip area (its bounds origin is the scroll offset); its document is a
// large background widget holding the main scrolling view and the other scrolling views,
// which the controller keeps sized to the content and placed after every scroll
// (CPScrollerLayout). Primary clicks on the main view and on the empty background reach
// the scrolled view's HandleClick.
#pragma once

#include <vector>

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>

#include "cocoa/views/CocoaViewController.h"
#include "ui/CPGeometry.h"
#include "ui/views/CPScrollerLayout.h"

class CPScrollerView;
class CocoaScrollerViewController;
class CPScrollingView;

class CocoaScrollerView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CocoaScrollerView(CocoaScrollerViewController* controller);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPointer<CocoaScrollerViewController> mController;
};

class CocoaScrollerBackground : public QWidget {
    Q_OBJECT
public:
    explicit CocoaScrollerBackground(CocoaScrollerViewController* controller, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The drag and the release of a press the scrolled view took.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<CocoaScrollerViewController> mController;
    bool mTracking = false;
};

// The clip area as a native view: its bounds origin is the scroll bars' position.
class CocoaClipNativeView : public CocoaNativeView {
public:
    CocoaClipNativeView(QAbstractScrollArea* area);
    Rect bounds() const override;
    void setBoundsOrigin(SInt32 x, SInt32 y) override;

private:
    QPointer<QAbstractScrollArea> mArea;
};

class CocoaScrollerViewController : public CocoaViewController, public CPScrollerPeer {
    Q_OBJECT
public:
    // initWithCPScrollerView:withFrame:
    CocoaScrollerViewController(CPScrollerView& scroller, const Rect& frame);
    ~CocoaScrollerViewController() override;

    CPNativeView* clipView() override { return mClip.get(); }
    CPNativeView* documentView() override { return mBackgroundView.get(); }
    void setMainScrollingView(CPPane& view, SInt32 x, SInt32 y) override;
    void addOtherScrollingView(CPPane& view, SInt32 x, SInt32 y) override;
    void setBackgroundColor(double red, double green, double blue, double alpha) override;
    void refresh() override;
    void setAllViews() override;
    void repositionViews() override;
    void scrollToOrigin() override;
    void scrollToPoint(SInt32 x, SInt32 y) override;

    QColor backgroundColor() const { return mBackgroundColor; }
    CocoaScrollerView* scrollArea() const { return mArea.data(); }
    QWidget* background() const { return mBackground.data(); }

    // From the widgets.
    void viewBoundsChanged();
    void viewFrameChanged();
    void backgroundMouseDown(QMouseEvent* event);
    // The scrolled view told of the drag (kind 1) and the release (2) of that press.
    void backgroundMouseTracked(QMouseEvent* event, int kind);

private:
    // The scrolled view under a background event and the point in its coordinates.
    bool backgroundTarget(QMouseEvent* event, CPScrollingView*& scrolled, Point& where, UInt32& modifiers);
    // kind 0 the press, 1 a drag, 2 the release.
    void backgroundMouse(QMouseEvent* event, int kind);
    CPScrollerViews Views() const;
    void updateScrollBars();

    CPScrollerView* mScroller;
    QPointer<CocoaScrollerView> mArea;
    QPointer<CocoaScrollerBackground> mBackground;
    std::unique_ptr<CocoaClipNativeView> mClip;
    std::unique_ptr<CocoaNativeView> mBackgroundView;
    CPPane* mMain = nullptr;
    SInt32 mMainX = 0, mMainY = 0;
    struct Other {
        CPPane* view;
        SInt32 x, y;
    };
    std::vector<Other> mOthers;
    QColor mBackgroundColor;
    bool mDontChangeBounds = false;
};
