// CocoaCustomView: the widget of a CPView, and CocoaCustomViewController, its peer.
// Paint draws the whole view (PrepareDraw, Draw) on a CPQuartzGraphicEnv translated by
// the bounds origin; presses become HandleClick (mouse points offset by the bounds
// origin), keys HandleKey through the key map (unhandled keys go on to the parent), mouse
// moves UpdateCursor and GetToolTip with their cached areas. The widget holds only a
// QPointer to its controller. CocoaContainerView is the widget of a CPContainerView: it
// draws nothing and passes clicks and keys on.
#pragma once

#include <QPointer>
#include <QWidget>

#include "cocoa/views/CocoaViewController.h"
#include "ui/views/CPViewEvents.h"

class CPContainerView;
class CPView;
class CocoaCustomViewController;

class CocoaCustomView : public QWidget {
    Q_OBJECT
public:
    CocoaCustomView(CocoaCustomViewController* controller, QWidget* parent = nullptr);
    CocoaCustomViewController* controller() const { return mController.data(); }
    void cursorChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Whole wheel notches (120 units, partial turns added up) become HandleScroll; the
    // event goes on to the enclosing widgets.
    void wheelEvent(QWheelEvent* event) override;

private:
    CPView* framework() const;
    QPoint mWheelRest;
    void press(QMouseEvent* event, SInt16 clicks);
    QPointer<CocoaCustomViewController> mController;
    CPViewEvents::ToolTipState mToolTip;
};

class CocoaCustomViewController : public CocoaViewController {
    Q_OBJECT
public:
    // initWithCPCustomView:withFrame:
    CocoaCustomViewController(CPView& view, const Rect& frame);
    ~CocoaCustomViewController() override;
    void setCPPane(CPPane* pane) override;
    CPView* cp_view() const { return mView; }

private:
    CPView* mView;
};

class CocoaContainerView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class CocoaContainerViewController : public CocoaViewController {
    Q_OBJECT
public:
    // initWithCPContainerView:withFrame:
    CocoaContainerViewController(CPContainerView& view, const Rect& frame);
    ~CocoaContainerViewController() override;
};
