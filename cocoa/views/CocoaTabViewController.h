// CocoaTabViewController: the Qt peer of a CPTabView, over a QTabWidget. Each tab keeps
// its 32-bit id as the tab bar's data and has a page widget (its content view, made of
// the content rectangle's size) that holds the tab's child panes. A change of the
// current tab, by the user or the program, calls the pane's TabSelected.
#pragma once

#include <vector>

#include <QTabWidget>

#include "cocoa/views/CocoaViewController.h"

class CPTabView;

class CocoaTabView : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
    // The area the pages show, from the style (also before the widget is shown).
    QRect contentRect() const;
};

class CocoaTabViewController : public CocoaViewController, public CPTabPeer {
    Q_OBJECT
public:
    // initWithCPTabView:withFrame: (the frame is the pane's to set)
    CocoaTabViewController(CPTabView& tabs, const Rect& frame);
    ~CocoaTabViewController() override;
    void setCPPane(CPPane* pane) override;

    void addTabItem(ConstStr255Param title, SInt32 id) override;
    bool insertTabItem(ConstStr255Param title, SInt32 id, SInt32 before) override;
    bool removeTabItemWithID(SInt32 id) override;
    SInt32 nbOfTabItems() override;
    SInt32 nthTabItemID(SInt32 n) override;
    SInt32 tabItemIndexWithID(SInt32 id) override;
    void setTabItemTitle(ConstStr255Param title, SInt32 id) override;
    CPNativeView* tabItemViewWithID(SInt32 id) override;
    void selectTabItemWithID(SInt32 id) override;
    void selectTabItemWithIndex(SInt32 n) override;
    SInt32 selectedTabItemID() override;
    SInt32 selectedTabItemIndex() override;
    Rect contentRect() override;

    CocoaTabView* tabView() const;

private:
    QWidget* makePage();
    void tabSelected();

    CPTabView* mTabs;
    std::vector<std::unique_ptr<CocoaNativeView>> mPages;
};
