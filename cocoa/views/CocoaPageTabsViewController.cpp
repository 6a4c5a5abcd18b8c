#include "cocoa/views/CocoaPageTabsViewController.h"

#include <QPaintEvent>
#include <QPainter>

#include "cocoa/CocoaGeometry.h"
#include "ui/views/CPPageTabsView.h"

void CocoaPageTabsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
}

CocoaPageTabsViewController::CocoaPageTabsViewController(CPPageTabsView& view, const Rect& frame)
    : CocoaViewController(&view)
{
    auto* widget = new CocoaPageTabsView;
    widget->setGeometry(CocoaToQRect(frame));
    setView(widget);
}

CocoaPageTabsViewController::~CocoaPageTabsViewController() = default;
