// CocoaTableViewController: the Qt peer of a CPTableView. A scroll area
// (CocoaTableViewScrollView) whose viewport is the light grey CocoaTableViewBackground
// holds the four panes at fixed places: the corner at (0, 0), the column strip at
// (RW, 0), the row strip at (0, HH), the cells at (RW, HH). Scrolling changes only their
// bounds origins, so the headers stay frozen while the cells scroll; every user scroll
// snaps to whole columns and rows (CPTableViewLayout). The panes leave their presses to
// the viewport, where clicks reach the pane under the pointer, the strips' dividers are
// dragged and later click kinds are tracked; keys go to the table's HandleKey.
#pragma once

#include <memory>

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>

#include "cocoa/views/CocoaViewController.h"
#include "ui/CPClickTracker.h"
#include "ui/tables/CPTableViewLayout.h"

class CPTableView;
class CocoaTableViewController;

class CocoaTableViewBackground : public QWidget {
    Q_OBJECT
public:
    explicit CocoaTableViewBackground(CocoaTableViewController* controller);
    void paint(QPaintEvent* event);

private:
    QPointer<CocoaTableViewController> mController;
};

class CocoaTableViewScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CocoaTableViewScrollView(CocoaTableViewController* controller);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<CocoaTableViewController> mController;
};

class CocoaTableViewController : public CocoaViewController, public CPTablePeer {
    Q_OBJECT
public:
    // initWithCPTableView:withFrame: (the base keeps no pane: frames and idle are not
    // reported to grids).
    CocoaTableViewController(CPTableView& table, const Rect& frame);
    ~CocoaTableViewController() override;

    void setCPPane(CPPane* pane) override;
    // The grid, so that commands and keys of the focused grid find it (the base keeps no
    // pane: no frame or idle reports).
    CPPane* cp_pane() const override;
    void setAllViews(bool add) override;
    void repositionViews() override;
    void refresh() override;
    void setHorizontalLine(float step) override;
    void setVerticalLine(float step) override;
    Point scrollPosition() override;
    void scrollTo(Point position) override;
    void scrollToOffset(SInt32 dx, SInt32 dy) override;
    void initDragging(SInt32 index, SInt32 offset) override;

    bool isMagnetized() const { return mMagnetized; }
    void setMagnetized(bool) {}
    CocoaTableViewScrollView* scrollView() const { return mArea.data(); }
    CocoaTableViewBackground* tableView() const { return mBackground.data(); }
    const CPTableDividerDrag& dividerDrag() const { return mDrag; }
    QSize documentSize() const { return QSize(mDocWidth, mDocHeight); }

    // From the widgets (viewport coordinates).
    void viewBoundsChanged();
    void viewFrameChanged();
    void mouseDown(QMouseEvent* event, SInt16 clicks);
    void mouseDragged(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);
    bool keyDown(QKeyEvent* event);
    // The hit tests (inclusive edges): 1 the column strip, 0 the row strip, -1 elsewhere;
    // the pane under a viewport point and the point in its coordinates.
    SInt16 whichHeader(QPoint where) const;
    bool isTopLeftView(QPoint where) const;
    CPPane* whichView(QPoint where) const;
    Point convertInLocalView(CPPane* pane, QPoint where) const;

private:
    bool hasPanes() const;
    Rect paneFrame(CPPane* pane) const;
    void updateScrollBars();
    void setScroll(SInt32 x, SInt32 y, bool snap);

    CPTableView* mTable;
    QPointer<CocoaTableViewScrollView> mArea;
    QPointer<CocoaTableViewBackground> mBackground;
    std::unique_ptr<CocoaNativeView> mBackgroundView;
    CPTableDividerDrag mDrag;
    CPClickTracker mTracker;
    CPPane* mTracked = nullptr;   // the pane whose press is tracked
    QTimer mHoldTimer;
    UInt32 mPressTicks = 0;
    SInt32 mDocWidth = 0, mDocHeight = 0;
    bool mDontChangeBounds = false;
    bool mSnapping = false;
    bool mLayingOut = false;
    bool mMagnetized = true;
};
