// CocoaBoxViewController: the Qt peer of a CPBoxView. The box is a QGroupBox (types 0
// and 1 framed, 2 flat, others Qt's default) whose content widget, kept over the box's
// contents rectangle, holds the box's children. An empty title shows no title line.
#pragma once

#include <QGroupBox>

#include "cocoa/views/CocoaViewController.h"

class CPBoxView;

class CocoaBoxView : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
};

class CocoaBoxViewController : public CocoaViewController, public CPBoxPeer {
    Q_OBJECT
public:
    // initWithCPBoxView:withFrame:withType:
    CocoaBoxViewController(CPBoxView& box, const Rect& frame, SInt16 type);
    ~CocoaBoxViewController() override;

    void setTitle(ConstStr255Param title) override;
    void setFontSize(UInt16 size) override;
    CPNativeView* contentView() override { return mContentNative.get(); }
    SInt16 boxType() const override { return mType; }

    QGroupBox* box() const;
    QWidget* contentWidget() const { return mContent.data(); }
    // Lays the content widget over the box's contents rectangle.
    void placeContent();

private:
    QPointer<QWidget> mContent;
    std::unique_ptr<CocoaNativeView> mContentNative;
    SInt16 mType;
};
