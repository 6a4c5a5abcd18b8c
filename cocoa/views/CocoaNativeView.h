// CocoaNativeView: a framework native view over a QWidget (held by QPointer: a widget
// that is gone answers empty values). It keeps the bounds origin the widget draws from
// and the autoresizing mask, applied by CocoaAutoresizer when the parent is resized.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "ui/CPPlatform.h"

class CocoaNativeView : public CPNativeView {
public:
    explicit CocoaNativeView(QWidget* widget);
    ~CocoaNativeView() override;

    QWidget* widget() const { return mWidget.data(); }
    // The native view of a widget made by the bridge, none for others.
    static CocoaNativeView* Of(const QWidget* widget);

    Rect frame() const override;
    void setFrame(const Rect& frame) override;
    Rect bounds() const override;
    void setBoundsOrigin(SInt32 x, SInt32 y) override;
    QPoint boundsOrigin() const { return mBoundsOrigin; }
    Rect visibleRect() const override;
    void addSubview(CPNativeView& child, const Rect& frame) override;
    void removeFromSuperview() override;
    CPNativeView* superview() const override;
    int countSubviews() const override;
    void moveToBack() override;
    void setHidden(bool hidden) override;
    bool isHidden() const override;
    void setNeedsDisplay() override;
    // QWidget::repaint: drawn before the call returns.
    void display() override;
    void setAutoresizingMask(UInt32 mask) override;
    UInt32 autoresizingMask() const override { return mMask; }
    Point mouseLocation() const override;
    void cursorChanged() override;
    void setNeedsDisplayInRect(const Rect& r) override;
    // The focus widget of the widget's window is the widget.
    bool isFirstResponder() const override;
    // QWidget::grab() of the widget.
    std::unique_ptr<CPNativeImage> captureImage() override;
    void setHandleMouseDown(bool flag) override { mHandleMouseDown = flag; }
    bool handleMouseDown() const { return mHandleMouseDown; }

private:
    QPointer<QWidget> mWidget;
    QMetaObject::Connection mForget;   // drops the widget from the registry when it goes
    QPoint mBoundsOrigin;
    UInt32 mMask = 0;
    bool mHandleMouseDown = false;
    bool mHiddenByFramework = false;
};

// Sends now the resize event Qt keeps for a hidden widget until it is shown, so that what
// watches its size (the autoresizer, the framework) sees each change when it is made.
void CocoaSendPendingResize(QWidget* widget);

// Applies the autoresizing masks of a widget's children when it is resized.
class CocoaAutoresizer : public QObject {
    Q_OBJECT
public:
    static void Watch(QWidget* parent);
    // The new frame of a child with that mask when its parent went from oldSize to newSize
    // (ApplyResizeRule).
    static QRect Resize(const QRect& frame, UInt32 mask, const QSize& oldSize, const QSize& newSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
