// CocoaDialogTabView: a dialog's tab view (type 14), a QTabWidget whose pages are the
// page views the dialog made for its tab items (CocoaDialogTabItem adds each one). A page
// the user selects ends the running wait with the tab view's index.
#pragma once

#include <QTabWidget>

#include "cocoa/dialogs/CocoaDialogItem.h"

class CocoaDialogTabView : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogTabView(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                       const Rect& position);
    SInt16 countTabs() override;
    void removeTabAtIndex(SInt16 tab) override;
    void setTabLabel(SInt16 tab, ConstStr255Param title) override;
    void tabLabel(SInt16 tab, PString& title) override;
    void selectTabAtIndex(SInt16 tab) override;
    SInt16 selectedTab() override;
    QTabWidget* tabView() const { return qobject_cast<QTabWidget*>(view()); }
};

// One page of a tab view: no view of its own, the page view goes into the tab view.
class CocoaDialogTabItem : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogTabItem(CocoaDialogController& controller, SInt32 index, SInt16 type, CocoaDialogTabView& tabView,
                       QWidget* page, ConstStr255Param title);
    QWidget* page() const { return mPage.data(); }

private:
    QPointer<QWidget> mPage;
};
