#include "cocoa/dialogs/CocoaDialogTabView.h"

#include <QTabBar>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/CocoaStrings.h"
#include "core/CPServices.h"

namespace {

QString TabText(ConstStr255Param title) { return CocoaControlText(title); }

} // namespace

CocoaDialogTabView::CocoaDialogTabView(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                       QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* tabs = new QTabWidget;
    tabs->setDocumentMode(false);
    SetView(tabs, container, position);
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int tab) {
        CPGetServices().Log("didSelectTabViewItem");
        if (QWidget* page = tabs->widget(tab))
            for (QObject* child : page->children())
                if (auto* w = qobject_cast<QWidget*>(child))
                    CPGetServices().Log(std::string(w->metaObject()->className()));
        mController.tabChanged(*this);
    });
}

SInt16 CocoaDialogTabView::countTabs()
{
    return tabView() ? SInt16(tabView()->count()) : 0;
}

void CocoaDialogTabView::removeTabAtIndex(SInt16 tab)
{
    if (QTabWidget* tabs = tabView(); tabs && tab >= 0 && tab < tabs->count())
        tabs->removeTab(tab);
}

void CocoaDialogTabView::setTabLabel(SInt16 tab, ConstStr255Param title)
{
    if (QTabWidget* tabs = tabView(); tabs && tab >= 0 && tab < tabs->count())
        tabs->setTabText(tab, TabText(title));
}

void CocoaDialogTabView::tabLabel(SInt16 tab, PString& title)
{
    QTabWidget* tabs = tabView();
    title = tabs && tab >= 0 && tab < tabs->count() ? CocoaDialogTextFrom(CocoaFromControlText(tabs->tabText(tab))) : PString();
}

void CocoaDialogTabView::selectTabAtIndex(SInt16 tab)
{
    if (QTabWidget* tabs = tabView(); tabs && tab >= 0 && tab < tabs->count())
        tabs->setCurrentIndex(tab);
}

SInt16 CocoaDialogTabView::selectedTab()
{
    return tabView() ? SInt16(tabView()->currentIndex()) : SInt16(-1);
}

CocoaDialogTabItem::CocoaDialogTabItem(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                       CocoaDialogTabView& tabView, QWidget* page, ConstStr255Param title)
    : CocoaDialogItem(controller, index, type), mPage(page)
{
    if (QTabWidget* tabs = tabView.tabView(); tabs && page) {
        const QSignalBlocker quiet(tabs);
        const int tab = tabs->addTab(page, TabText(title));
        tabs->tabBar()->setTabData(tab, int(index));
    }
}
