// CocoaPageTabsViewController: the Qt peer of a CPPageTabsView, a plain white widget.
#pragma once

#include <QWidget>

#include "cocoa/views/CocoaViewController.h"

class CPPageTabsView;

class CocoaPageTabsView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CocoaPageTabsViewController : public CocoaViewController {
    Q_OBJECT
public:
    // initWithCPPageTabsView:withFrame:
    CocoaPageTabsViewController(CPPageTabsView& view, const Rect& frame);
    ~CocoaPageTabsViewController() override;
};
