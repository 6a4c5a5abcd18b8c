// CocoaMenuController: the Qt peer of a framework menu. It drives a QMenu (its own, or
// the menu of a pop-up or pull-down button), validates every item through the menu when
// the menu is about to show, and hands each choice to the menu's HandleItem (1-based
// positions). Contextual menus pop up with QMenu::exec, unless a test installed a
// chooser in its place. The back pointer is cleared on detach; every call into the
// framework is guarded.
#pragma once

#include <functional>

#include <QMenu>
#include <QObject>
#include <QPointer>

#include "ui/CPPlatform.h"

class CocoaMenuController : public QObject, public CPMenuPeer {
    Q_OBJECT
public:
    // initWithCPMenu: a menu of its own.
    explicit CocoaMenuController(CPMenu* menu);
    // initWithMenu:withCPMenu: over a menu that belongs to someone else.
    CocoaMenuController(QMenu* existing, CPMenu* menu);
    ~CocoaMenuController() override;

    QMenu* menu() const { return mMenu.data(); }
    CPMenu* cp_menu() const { return mCPMenu; }

    void setCPMenu(CPMenu* menu) override { mCPMenu = menu; }
    SInt32 addItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag) override;
    SInt32 addSubMenu(CPMenuPeer& subMenu, ConstStr255Param title, bool enabled, SInt32 tag) override;
    SInt32 addSeparator() override;
    SInt32 insertItem(ConstStr255Param title, SInt32 position, bool enabled, bool checked, SInt32 tag) override;
    SInt32 insertSubMenu(CPMenuPeer& subMenu, SInt32 position, ConstStr255Param title, bool enabled,
                         SInt32 tag) override;
    SInt32 insertSeparatorAtPosition(SInt32 position) override;
    void removeItemAtPosition(SInt32 position) override;
    void removeItems(SInt32 n) override;
    void removeAllItems() override;
    void enableItem(SInt32 position, bool enabled) override;
    void checkItem(SInt32 position, bool checked) override;
    void unCheckAllItems() override;
    void setItemText(SInt32 position, ConstStr255Param text) override;
    bool itemText(SInt32 position, PString& text) override;
    SInt32 tagForItemAtPosition(SInt32 position) override;
    SInt32 nbOfItems() override;
    SInt32 displayMenu(CPNativeView* view, SInt32& subMenuTag, SInt32& subMenuItem) override;

    // Asks the framework menu for every item (what aboutToShow runs).
    void validateItems();
    // An item was chosen (its triggered signal).
    void handleMenuAction(QAction* action);

    // Tests: chooses in place of QMenu::exec (the action to trigger, or none).
    using Chooser = std::function<QAction*(QMenu& menu)>;
    static void SetChooser(Chooser chooser);

private:
    QAction* MakeItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag);
    QAction* ActionAt(SInt32 position) const;   // 1-based; none past the end
    void Insert(QAction* action, SInt32 position);
    void Setup();

    CPMenu* mCPMenu;
    QPointer<QMenu> mMenu;
    bool mOwner;
};
