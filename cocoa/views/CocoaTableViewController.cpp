#include "cocoa/views/CocoaTableViewController.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaPlatform.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPKeyMap.h"
#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPTableView.h"

namespace {
CocoaNativeView* NativeOf(CPPane* pane)
{
    return pane ? dynamic_cast<CocoaNativeView*>(pane->GetView()) : nullptr;
}

UInt32 NowTicks()
{
    return UInt32(QDateTime::currentMSecsSinceEpoch() * 60 / 1000);
}

// The environment clicks and drags are handled in: the platform's measuring one.
std::unique_ptr<CPGraphicEnv> ClickEnv()
{
    return CPGetPlatform().newMeasuringEnv();
}
} // namespace

CocoaTableViewBackground::CocoaTableViewBackground(CocoaTableViewController* controller) : mController(controller)
{
    setAutoFillBackground(false);
}

void CocoaTableViewBackground::paint(QPaintEvent* e)
{
    QPainter painter(this);
    painter.fillRect(e->rect(), QColor(Qt::lightGray));
}

CocoaTableViewScrollView::CocoaTableViewScrollView(CocoaTableViewController* controller) : mController(controller)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}

void CocoaTableViewScrollView::scrollContentsBy(int, int)
{
    if (mController)
        mController->viewBoundsChanged();
}

void CocoaTableViewScrollView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (mController)
        mController->viewFrameChanged();
}

bool CocoaTableViewScrollView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Paint) {
        if (auto* background = qobject_cast<CocoaTableViewBackground*>(viewport()))
            background->paint(static_cast<QPaintEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::Resize) {
        const bool handled = QAbstractScrollArea::viewportEvent(e);
        if (mController)
            mController->viewFrameChanged();
        return handled;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void CocoaTableViewScrollView::mousePressEvent(QMouseEvent* e)
{
    if (mController && e->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        mController->mouseDown(e, 1);
        e->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void CocoaTableViewScrollView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (mController && e->button() == Qt::LeftButton) {
        mController->mouseDown(e, 2);
        e->accept();
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(e);
}

void CocoaTableViewScrollView::mouseMoveEvent(QMouseEvent* e)
{
    if (mController && (e->buttons() & Qt::LeftButton)) {
        mController->mouseDragged(e);
        e->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void CocoaTableViewScrollView::mouseReleaseEvent(QMouseEvent* e)
{
    if (mController && e->button() == Qt::LeftButton) {
        mController->mouseUp(e);
        e->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void CocoaTableViewScrollView::keyPressEvent(QKeyEvent* e)
{
    if (mController && mController->keyDown(e)) {
        e->accept();
        return;
    }
    // Arrows and pages not taken by the table scroll the area (snapped).
    QAbstractScrollArea::keyPressEvent(e);
}

CocoaTableViewController::CocoaTableViewController(CPTableView& table, const Rect& frame)
    : CocoaViewController(nullptr), mTable(&table)
{
    auto* area = new CocoaTableViewScrollView(this);
    area->setGeometry(CocoaToQRect(frame));
    mArea = area;
    auto* background = new CocoaTableViewBackground(this);
    area->setViewport(background);
    mBackground = background;
    mBackgroundView = std::make_unique<CocoaNativeView>(background);
    setView(area);
    mHoldTimer.setSingleShot(true);
    mHoldTimer.setInterval(1000);
    QObject::connect(&mHoldTimer, &QTimer::timeout, this, [this] {
        CPPane* pane = mTracked;
        if (!pane || !mTracker.IsDown())
            return;
        auto env = ClickEnv();
        if (env)
            CocoaGuard("tableHeld", [&] { mTracker.Elapsed(*pane, *env, mPressTicks + CPClickTracker::kHoldTicks); });
    });
    updateScrollBars();
}

CocoaTableViewController::~CocoaTableViewController()
{
    mTable = nullptr;
    mTracked = nullptr;
}

void CocoaTableViewController::setCPPane(CPPane* pane)
{
    // The base keeps no pane for a grid; only the detachment reaches it.
    if (!pane)
        CocoaViewController::setCPPane(nullptr);
    if (!pane) {
        mTable = nullptr;
        mTracked = nullptr;
        mTracker.Cancel();
        mHoldTimer.stop();
    }
}

CPPane* CocoaTableViewController::cp_pane() const
{
    return mTable;
}

bool CocoaTableViewController::hasPanes() const
{
    return mTable && mTable->GetTopLeftView() && mTable->GetHeaderView(0) && mTable->GetHeaderView(1) &&
           mTable->GetCellsView();
}

void CocoaTableViewController::updateScrollBars()
{
    if (!mArea)
        return;
    const QSize clip = mArea->viewport()->size();
    mArea->horizontalScrollBar()->setRange(0, qMax(0, mDocWidth - clip.width()));
    mArea->horizontalScrollBar()->setPageStep(qMax(1, clip.width()));
    mArea->verticalScrollBar()->setRange(0, qMax(0, mDocHeight - clip.height()));
    mArea->verticalScrollBar()->setPageStep(qMax(1, clip.height()));
}

void CocoaTableViewController::setAllViews(bool add)
{
    if (!hasPanes() || !mArea || mLayingOut)
        return;
    mLayingOut = true;
    CPTableView* table = mTable;
    CocoaGuard("setAllViews", [&] {
        const CPTableViewSizes s = CPTableViewSizes::Of(*table);
        const QSize clip = mArea->viewport()->size();
        // The grid takes the keys when its panes are put in, not at every later layout.
        if (add)
            mArea->setFocus(Qt::OtherFocusReason);
        mDontChangeBounds = true;
        CPTableViewLayout::DocumentSize(s, clip.width(), clip.height(), mDrag.offsetBoundsX(), mDrag.offsetBoundsY(),
                                        mDocWidth, mDocHeight);
        struct Place {
            CPPane* pane;
            SInt32 x, y, w, h;
        };
        const Place places[] = {
            {table->GetTopLeftView(), 0, 0, s.rowHeaderWidth, s.columnHeaderHeight},
            {table->GetHeaderView(0), 0, s.columnHeaderHeight, s.rowHeaderWidth, s.cellsHeight},
            {table->GetHeaderView(1), s.rowHeaderWidth, 0, s.cellsWidth, s.columnHeaderHeight},
            {table->GetCellsView(), s.rowHeaderWidth, s.columnHeaderHeight, s.cellsWidth, s.cellsHeight},
        };
        for (const Place& p : places) {
            CocoaNativeView* native = NativeOf(p.pane);
            if (!native)
                continue;
            const Rect frame = CPRectFromFrame(p.x, p.y, p.w, p.h);
            if (add) {
                native->setAutoresizingMask(0);
                native->setHandleMouseDown(true);
                mBackgroundView->addSubview(*native, frame);
            } else
                native->setFrame(frame);
        }
        table->GetHeaderView(1)->SetContentSize(s.cellsWidth, s.columnHeaderHeight, false);
        table->GetHeaderView(0)->SetContentSize(s.rowHeaderWidth, s.cellsHeight, false);
        table->GetCellsView()->SetContentSize(s.cellsWidth, s.cellsHeight, false);
        updateScrollBars();
        mDontChangeBounds = false;
    });
    mLayingOut = false;
    repositionViews();
}

void CocoaTableViewController::repositionViews()
{
    if (!hasPanes() || !mArea)
        return;
    const SInt32 bx = mArea->horizontalScrollBar()->value(), by = mArea->verticalScrollBar()->value();
    CocoaNativeView* corner = NativeOf(mTable->GetTopLeftView());
    const QSize cornerSize = corner && corner->widget() ? corner->widget()->size() : QSize();
    const CPTableViewPlacement p = CPTableViewLayout::Place(bx, by, cornerSize.width(), cornerSize.height());
    // The panes never move in the viewport: the document's frame origins are the scroll
    // plus these fixed places, so only the bounds origins change.
    if (CocoaNativeView* v = NativeOf(mTable->GetHeaderView(1)))
        v->setBoundsOrigin(p.columnsBounds.h, p.columnsBounds.v);
    if (CocoaNativeView* v = NativeOf(mTable->GetHeaderView(0)))
        v->setBoundsOrigin(p.rowsBounds.h, p.rowsBounds.v);
    if (CocoaNativeView* v = NativeOf(mTable->GetCellsView()))
        v->setBoundsOrigin(p.cellsBounds.h, p.cellsBounds.v);
    refresh();
}

void CocoaTableViewController::refresh()
{
    if (mBackground)
        mBackground->update();
    if (mTable)
        for (CPPane* pane : {static_cast<CPPane*>(mTable->GetTopLeftView()), static_cast<CPPane*>(mTable->GetHeaderView(0)),
                             static_cast<CPPane*>(mTable->GetHeaderView(1)), static_cast<CPPane*>(mTable->GetCellsView())})
            if (CocoaNativeView* v = NativeOf(pane))
                if (QWidget* w = v->widget())
                    w->update();
}

void CocoaTableViewController::setHorizontalLine(float step)
{
    if (mArea)
        mArea->horizontalScrollBar()->setSingleStep(qMax(1, int(step)));
}

void CocoaTableViewController::setVerticalLine(float step)
{
    if (mArea)
        mArea->verticalScrollBar()->setSingleStep(qMax(1, int(step)));
}

Point CocoaTableViewController::scrollPosition()
{
    if (!mArea)
        return Point{0, 0};
    return Point{CPSaturate16(int64_t(mArea->verticalScrollBar()->value())),
                 CPSaturate16(int64_t(mArea->horizontalScrollBar()->value()))};
}

void CocoaTableViewController::setScroll(SInt32 x, SInt32 y, bool snap)
{
    if (!mArea)
        return;
    if (snap && mTable) {
        const QSize clip = mArea->viewport()->size();
        CPTableViewLayout::ConstrainScrollPoint(float(x), float(y), mDocWidth, mDocHeight, clip.width(), clip.height(),
                                                mTable->GetColumnWidth(1), mTable->GetRowHeight(1), mMagnetized, x, y);
    }
    const bool wasSnapping = mSnapping;
    mSnapping = !snap;   // a scroll asked unsnapped stays where it was put
    mArea->horizontalScrollBar()->setValue(x);
    mArea->verticalScrollBar()->setValue(y);
    mSnapping = wasSnapping;
    repositionViews();
}

void CocoaTableViewController::scrollTo(Point position)
{
    setScroll(position.h, position.v, true);
}

void CocoaTableViewController::scrollToOffset(SInt32 dx, SInt32 dy)
{
    if (!mArea)
        return;
    const QSize clip = mArea->viewport()->size();
    SInt32 x, y;
    CPTableViewLayout::ScrollToOffset(mArea->horizontalScrollBar()->value(), mArea->verticalScrollBar()->value(),
                                      clip.width(), clip.height(), mDocWidth, mDocHeight, dx, dy, x, y);
    setScroll(x, y, true);
}

void CocoaTableViewController::initDragging(SInt32 index, SInt32)
{
    mDrag.InitDragging(index);
}

void CocoaTableViewController::viewBoundsChanged()
{
    if (!hasPanes() || mDontChangeBounds || !mArea)
        return;
    QScrollBar* h = mArea->horizontalScrollBar();
    QScrollBar* v = mArea->verticalScrollBar();
    if (!mSnapping) {
        // A user scroll (bar, wheel, keys): snapped to whole columns and rows.
        const QSize clip = mArea->viewport()->size();
        SInt32 x, y;
        CPTableViewLayout::ConstrainScrollPoint(float(h->value()), float(v->value()), mDocWidth, mDocHeight,
                                                clip.width(), clip.height(), mTable->GetColumnWidth(1),
                                                mTable->GetRowHeight(1), mMagnetized, x, y);
        if (x != h->value() || y != v->value()) {
            mSnapping = true;
            h->setValue(x);
            v->setValue(y);
            mSnapping = false;
        }
    }
    mDrag.setOffsetBoundsX(h->value());
    if (h->value() != 0)
        repositionViews();
    else {
        setAllViews(false);
        refresh();
    }
}

void CocoaTableViewController::viewFrameChanged()
{
    if (!hasPanes() || mLayingOut || !mArea)
        return;
    setAllViews(false);
    scrollTo(scrollPosition());
}

Rect CocoaTableViewController::paneFrame(CPPane* pane) const
{
    CocoaNativeView* native = NativeOf(pane);
    QWidget* w = native ? native->widget() : nullptr;
    return w ? CocoaToRect(w->geometry()) : Rect{0, 0, 0, 0};
}

SInt16 CocoaTableViewController::whichHeader(QPoint where) const
{
    if (!hasPanes())
        return -1;
    return CPTableWhichHeader(CocoaToPoint(where), paneFrame(mTable->GetHeaderView(1)),
                              paneFrame(mTable->GetHeaderView(0)));
}

bool CocoaTableViewController::isTopLeftView(QPoint where) const
{
    return hasPanes() && CPPointInRectEdges(CocoaToPoint(where), paneFrame(mTable->GetTopLeftView()));
}

CPPane* CocoaTableViewController::whichView(QPoint where) const
{
    if (!hasPanes())
        return nullptr;
    for (CPPane* pane : {static_cast<CPPane*>(mTable->GetHeaderView(1)), static_cast<CPPane*>(mTable->GetHeaderView(0)),
                         static_cast<CPPane*>(mTable->GetCellsView()), static_cast<CPPane*>(mTable->GetTopLeftView())})
        if (CPPointInRectEdges(CocoaToPoint(where), paneFrame(pane)))
            return pane;
    return nullptr;
}

Point CocoaTableViewController::convertInLocalView(CPPane* pane, QPoint where) const
{
    CocoaNativeView* native = NativeOf(pane);
    QWidget* w = native ? native->widget() : nullptr;
    if (!w)
        return CocoaToPoint(where);
    return CocoaToPoint(where - w->pos() + native->boundsOrigin());
}

void CocoaTableViewController::mouseDown(QMouseEvent* e, SInt16 clicks)
{
    if (!hasPanes())
        return;
    auto env = ClickEnv();
    if (!env)
        return;
    const QPoint at = e->position().toPoint();
    const UInt32 modifiers = CocoaClassicModifiers(e->modifiers());
    const SInt16 kind = whichHeader(at);
    CPPane* pane = nullptr;
    if (kind == 1)
        pane = mTable->GetHeaderView(1);
    else if (kind == 0)
        pane = mTable->GetHeaderView(0);
    else if (isTopLeftView(at))
        pane = mTable->GetTopLeftView();
    else
        pane = mTable->GetCellsView();
    CocoaNativeView* strip = NativeOf(pane);
    mDrag.Pressed(kind, at.x(), at.y(), strip ? strip->boundsOrigin().x() : 0, strip ? strip->boundsOrigin().y() : 0);
    const Point local = convertInLocalView(pane, at);
    QPointer<CocoaTableViewController> self(this);
    mTracked = pane;
    mTracker.Pressed(local, modifiers, mPressTicks = NowTicks());
    CocoaGuard("tableMouseDown", [&] { pane->HandleClick(*env, local, 1, clicks, modifiers); });
    if (!self)
        return;
    setMagnetized(false);
    if (mDrag.IsDragging())
        mTracker.Cancel();   // a divider drag is the background's alone
    else
        mHoldTimer.start();
    refresh();
}

void CocoaTableViewController::mouseDragged(QMouseEvent* e)
{
    if (!hasPanes())
        return;
    auto env = ClickEnv();
    if (!env)
        return;
    const QPoint at = e->position().toPoint();
    QPointer<CocoaTableViewController> self(this);
    if (mDrag.IsDragging()) {
        CPTableView* table = mTable;
        CocoaGuard("tableDividerDrag", [&] {
            SInt32 cur, minimum, maximum;
            mDrag.CurrentLimits(*table, cur, minimum, maximum);
            const CPTableDividerDrag::Step step = mDrag.Dragged(at.x(), at.y(), cur, minimum, maximum);
            if (!step.resize)
                return;
            table->GetHeaderView(step.strip)->ResizeEntry(SInt16(step.index), step.size);
            if (self && step.scroll)
                setScroll(step.scrollX, mArea ? mArea->verticalScrollBar()->value() : 0, false);
        });
        return;
    }
    if (CPPane* pane = mTracked; pane && mTracker.IsDown()) {
        const Point local = convertInLocalView(pane, at);
        CocoaGuard("tableMouseDragged", [&] { mTracker.Moved(*pane, *env, local); });
        if (self)
            refresh();
    }
}

void CocoaTableViewController::mouseUp(QMouseEvent* e)
{
    mDrag.Released();
    setMagnetized(true);
    mHoldTimer.stop();
    CPPane* pane = mTracked;
    mTracked = nullptr;
    if (!pane || !mTracker.IsDown() || !hasPanes())
        return;
    auto env = ClickEnv();
    if (!env)
        return;
    const Point local = convertInLocalView(pane, e->position().toPoint());
    QPointer<CocoaTableViewController> self(this);
    CocoaGuard("tableMouseUp", [&] { mTracker.Released(*pane, *env, local); });
    if (self)
        refresh();
}

bool CocoaTableViewController::keyDown(QKeyEvent* e)
{
    CPTableView* table = mTable;
    if (!table)
        return false;
    const CPKeyEvent key = CocoaKeyEventFrom(*e);
    return CocoaGuard(
        "tableKeyDown",
        [&] { return CPDispatchViewKey(key, [table](UInt16 code, UInt32 modifiers) { return table->HandleKey(code, modifiers); }); },
        false);
}

std::unique_ptr<CPTablePeer> CocoaPlatform::initWithCPTableView(CPTableView& table, const Rect& frame)
{
    return std::make_unique<CocoaTableViewController>(table, frame);
}
