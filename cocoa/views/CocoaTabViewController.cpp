#include "cocoa/views/CocoaTabViewController.h"

#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaStrings.h"
#include "ui/views/CPTabView.h"

QRect CocoaTabView::contentRect() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    QRect r = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    return QStyle::visualRect(layoutDirection(), rect(), r);
}

CocoaTabViewController::CocoaTabViewController(CPTabView& tabs, const Rect& frame)
    : CocoaViewController(&tabs), mTabs(&tabs)
{
    auto* widget = new CocoaTabView;
    widget->setGeometry(CocoaToQRect(frame));
    widget->setFocusPolicy(Qt::TabFocus);
    setView(widget);
    connect(widget, &QTabWidget::currentChanged, this, [this](int) { tabSelected(); });
}

CocoaTabViewController::~CocoaTabViewController()
{
    mTabs = nullptr;
    mPages.clear();
}

void CocoaTabViewController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    if (!pane)
        mTabs = nullptr;
}

CocoaTabView* CocoaTabViewController::tabView() const
{
    return static_cast<CocoaTabView*>(widget());
}

void CocoaTabViewController::tabSelected()
{
    if (CPTabView* tabs = mTabs)
        CocoaGuard("tabView:didSelectTabViewItem:", [tabs] { tabs->TabSelected(); });
}

QWidget* CocoaTabViewController::makePage()
{
    auto* page = new QWidget;
    page->setGeometry(QRect(QPoint(0, 0), tabView()->contentRect().size()));
    mPages.push_back(std::make_unique<CocoaNativeView>(page));
    return page;
}

void CocoaTabViewController::addTabItem(ConstStr255Param title, SInt32 id)
{
    CocoaTabView* tabs = tabView();
    if (!tabs)
        return;
    int index = tabs->addTab(makePage(), CocoaControlText(title));
    tabs->tabBar()->setTabData(index, id);
}

bool CocoaTabViewController::insertTabItem(ConstStr255Param title, SInt32 id, SInt32 before)
{
    CocoaTabView* tabs = tabView();
    SInt32 position = tabItemIndexWithID(before);
    if (!tabs || position == 0)
        return false;
    int index = tabs->insertTab(position - 1, makePage(), CocoaControlText(title));
    tabs->tabBar()->setTabData(index, id);
    return true;
}

bool CocoaTabViewController::removeTabItemWithID(SInt32 id)
{
    CocoaTabView* tabs = tabView();
    SInt32 position = tabItemIndexWithID(id);
    if (!tabs || position == 0)
        return false;
    QWidget* page = tabs->widget(position - 1);
    tabs->removeTab(position - 1);
    // The panes of the tab keep their views until their owners remove them.
    for (QObject* child : page->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && CocoaNativeView::Of(w)) {
            w->hide();
            w->setParent(nullptr);
        }
    mPages.erase(std::remove_if(mPages.begin(), mPages.end(),
                                [page](const std::unique_ptr<CocoaNativeView>& v) { return v->widget() == page; }),
                 mPages.end());
    page->deleteLater();
    return true;
}

SInt32 CocoaTabViewController::nbOfTabItems()
{
    CocoaTabView* tabs = tabView();
    return tabs ? tabs->count() : 0;
}

SInt32 CocoaTabViewController::nthTabItemID(SInt32 n)
{
    CocoaTabView* tabs = tabView();
    if (!tabs || n < 1 || n > tabs->count())
        return 0;
    return tabs->tabBar()->tabData(n - 1).toInt();
}

SInt32 CocoaTabViewController::tabItemIndexWithID(SInt32 id)
{
    CocoaTabView* tabs = tabView();
    if (!tabs)
        return 0;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabBar()->tabData(i).toInt() == id)
            return i + 1;
    return 0;
}

void CocoaTabViewController::setTabItemTitle(ConstStr255Param title, SInt32 id)
{
    if (SInt32 position = tabItemIndexWithID(id))
        tabView()->setTabText(position - 1, CocoaControlText(title));
}

CPNativeView* CocoaTabViewController::tabItemViewWithID(SInt32 id)
{
    SInt32 position = tabItemIndexWithID(id);
    return position ? CocoaNativeView::Of(tabView()->widget(position - 1)) : nullptr;
}

void CocoaTabViewController::selectTabItemWithID(SInt32 id)
{
    selectTabItemWithIndex(tabItemIndexWithID(id));
}

void CocoaTabViewController::selectTabItemWithIndex(SInt32 n)
{
    CocoaTabView* tabs = tabView();
    if (tabs && n >= 1 && n <= tabs->count())
        tabs->setCurrentIndex(n - 1);
}

SInt32 CocoaTabViewController::selectedTabItemID()
{
    return nthTabItemID(selectedTabItemIndex());
}

SInt32 CocoaTabViewController::selectedTabItemIndex()
{
    CocoaTabView* tabs = tabView();
    return tabs ? tabs->currentIndex() + 1 : 0;
}

Rect CocoaTabViewController::contentRect()
{
    CocoaTabView* tabs = tabView();
    return tabs ? CocoaToRect(tabs->contentRect()) : Rect{0, 0, 0, 0};
}
